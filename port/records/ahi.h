// AHI hierarchy records: a model's rest pose in an initial motion set, the set's header, the
// caller's record of a built set, and the hierarchy nodes with local, world and inverse matrices.
#pragma once
#include <stddef.h>
#include <stdint.h>

// One model's rest pose in a motion set; links are indices within the set (0 = the root).
struct INIT_MOTION_REC {
  int16_t id;
  int16_t attribute;
  uint8_t unused4[2];
  int16_t child;    // -1 = none
  int16_t sibling;  // -1 = none
  int16_t mesh;     // model of the companion AMO block, -1 = none
  uint8_t unused12[4];
  float first[4];        // carried into the nodes, not applied to their matrices
  float rotation[4];     // radians about x, y, z
  float translation[4];
};
static_assert(sizeof(INIT_MOTION_REC) == 64);
static_assert(offsetof(INIT_MOTION_REC, child) == 6);
static_assert(offsetof(INIT_MOTION_REC, mesh) == 10);
static_assert(offsetof(INIT_MOTION_REC, first) == 16);
static_assert(offsetof(INIT_MOTION_REC, translation) == 48);

// The set's header; the records follow at +16.
struct INIT_MOTION_SET {
  uint8_t unused0[2];
  int16_t records;
  uint32_t first_record;  // 16
  uint32_t zero;
  uint32_t size;          // 16 + 64 x records
};
static_assert(sizeof(INIT_MOTION_SET) == 16);

// The caller's record of a set built in its buffer.
struct MOTION_SET_RECORD {
  uint8_t head[8];  // the set's first 8 bytes
  uint32_t set;     // module address of the set
  uint32_t size;
};
static_assert(sizeof(MOTION_SET_RECORD) == 16);

struct HIERARCHY_NODE {
  uint8_t unused0[4];
  int16_t id;
  int16_t nodes;       // nodes of the tree
  int16_t sibling;     // index, -1 = none
  int16_t child;       // index, -1 = none
  uint8_t unused12[4];
  uint32_t next_node;  // address of the next sibling, 0 = none
  uint32_t child_node; // address of the first child, 0 = none
  int16_t mesh;
  int16_t attribute;
  float zero28;
  uint8_t unused32[64];
  float local[16];
  float world[16];
  float inverse[16];
  uint8_t cleared288[8];
  uint8_t unused296[4];
  float first[3];
  float rotation[3];
  float translation[3];
  uint8_t unused336[32];
};
static_assert(sizeof(HIERARCHY_NODE) == 368);
static_assert(offsetof(HIERARCHY_NODE, next_node) == 16);
static_assert(offsetof(HIERARCHY_NODE, mesh) == 24);
static_assert(offsetof(HIERARCHY_NODE, zero28) == 28);
static_assert(offsetof(HIERARCHY_NODE, local) == 96);
static_assert(offsetof(HIERARCHY_NODE, world) == 160);
static_assert(offsetof(HIERARCHY_NODE, inverse) == 224);
static_assert(offsetof(HIERARCHY_NODE, cleared288) == 288);
static_assert(offsetof(HIERARCHY_NODE, first) == 300);
static_assert(offsetof(HIERARCHY_NODE, rotation) == 312);
static_assert(offsetof(HIERARCHY_NODE, translation) == 324);
