// AHI hierarchy blocks: model trees with each model's rest position, the initial motion set built
// for one tree, its system-memory handle copy, and the hierarchy nodes with local, world and
// inverse world matrices.
#pragma once
#include <stdint.h>

#include "port/records/ahi.h"

// Nesting deeper than this would outrun the call stack of the matrix pass; such links are dropped.
constexpr int32_t ahi_max_depth = 1000;

extern "C" {

int32_t plAHIGetModelNum(uint32_t block);
int32_t plAHIGetTreeNum(uint32_t block);
int32_t plAHIGetTreeRootModel(uint32_t block, uint32_t tree);
int32_t plAHIGetTreeModelNum(uint32_t block, int32_t tree);
int32_t plAHICountTreeModels(uint32_t block, int32_t model);
uint32_t GetModelDataAHI(uint32_t block, uint32_t model);
int32_t plGetInitMotionSetSizeFromAHI(uint32_t block, int32_t tree);
int32_t plCreateInitMotionSetFromAHI(MOTION_SET_RECORD* record, uint8_t* buffer, uint32_t block, int32_t tree);
uint32_t flCreateInitMotionSetHandle(const MOTION_SET_RECORD* record);
int32_t flReleaseInitMotionSetHandle(uint32_t handle);
int32_t flGetHierarchy(HIERARCHY_NODE* first, uint32_t handle);
int32_t flGetHierarchyData(HIERARCHY_NODE* node, uint32_t set, int32_t k);
int32_t flGetHierarchyNum(uint32_t handle);
void flCalcHierarchyMatrix(HIERARCHY_NODE* node, const float* parent);
void plmatInvert(float* out, const float* in);

}  // extern "C"
