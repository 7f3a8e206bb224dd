// AMO model blocks read in place: chunk lookups, model and mesh accessors, and the converters that
// turn one mesh into a clay source (vertex array and primitive stream from the graphics arena).
// Every address here is a module address; nothing changes the block.
#pragma once
#include <stdint.h>

#include "game/graphics/clay_display_list.h"
#include "port/records/amo.h"

extern "C" {

uint32_t GetFileHeadAMO(uint32_t image);
uint32_t GetDataHeadAMO(uint32_t chunk, uint32_t mask);
uint32_t GetDataHeadAMOExact(uint32_t chunk, uint32_t type);
uint32_t GetMeshAttrHeadAMOModelMesh(uint32_t mesh, uint32_t type);

int32_t plAMOGetModelNum(uint32_t image);
uint32_t plAMOGetModelHead(uint32_t image, uint32_t n);
uint32_t plAMOGetMaterialData(uint32_t image, uint32_t n);
uint32_t plAMOGetTextureData(uint32_t image, uint32_t n);
int32_t plAMOGetMaterialListNum(uint32_t image, uint32_t n);
int32_t plAMOGetMaterialList(uint32_t image, uint32_t n, uint32_t out);

int32_t GetVertexNumAMOModelMesh(uint32_t mesh);
uint32_t GetVertexAMOModelMesh(uint32_t mesh, uint32_t i);
uint32_t GetNormalAMOModelMesh(uint32_t mesh, uint32_t i);
uint32_t GetStAMOModelMesh(uint32_t mesh, uint32_t i);
uint32_t GetVertexColorAMOModelMesh(uint32_t mesh, uint32_t i);
int32_t GetPrimitiveNumAMOModelMesh(uint32_t mesh);
int32_t GetPrimVertexNumAMOModelMesh(uint32_t mesh, int32_t p);
int32_t GetPrimCullTypeAMOModelMesh(uint32_t mesh, int32_t p);
int32_t GetPrimVertexIndexAMOModelMesh(uint32_t mesh, int32_t p, uint32_t k);
int32_t GetMaterialIndexAMOModelMesh(uint32_t mesh, uint32_t p);
int32_t GetMatrixIndexNumAMOModelMesh(uint32_t mesh, int32_t p);
int32_t GetMatrixIndexAMOModelMesh(uint32_t mesh, int32_t p, uint32_t k);
int32_t GetWeightNumAMOModelMesh(uint32_t mesh, int32_t v);
uint32_t GetWeightAMOModelMesh(uint32_t mesh, int32_t v, uint32_t k);

int32_t CheckMaterialChangeAMO(uint32_t mesh);
int32_t ConvertModelMeshAMO(CLAY_SOURCE* out, uint32_t mesh);
int32_t ConvertModelMeshAMO_NormalModel(CLAY_SOURCE* out, uint32_t mesh);
int32_t ConvertModelMeshAMO_NormalModel2(CLAY_SOURCE* out, uint32_t mesh);
int32_t ConvertModelMeshAMO_WeightModel(CLAY_SOURCE* out, uint32_t mesh);
int32_t ConvertPrimitiveAMO(CLAY_SOURCE* out, uint32_t mesh, int32_t weighted);
int32_t plAMOCreateClayFromImage(CLAY_SOURCE* out, uint32_t image, int32_t n);

}  // extern "C"
