// AHI blocks read in place, initial motion sets and hierarchy nodes. Walks stay inside the block's
// size and module memory. Tree links must point forward (a later model, a later node of the set)
// and reach each node once, so counting and linking cannot loop however a file is damaged.
#include "game/graphics/ahi_hierarchy.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include "game/graphics/amo_chunk.h"
#include "game/graphics/fl_math.h"
#include "game/graphics/fl_system_memory.h"
#include "port/hal/texture_records.h"

namespace {

constexpr uint32_t model_bytes = 82;  // a model chunk up to its attribute halfword

bool has_table(const amo_chunk& block) { return (block.type & 0x80000000u) != 0; }

amo_chunk tree_table(uint32_t address) {
  amo_chunk none{0, 0, 0, 0};
  amo_chunk block = amo_read_chunk(address);
  if (!block.at) return none;
  amo_walk walk(block);
  for (amo_chunk c = walk.step(); c.at; c = walk.step())
    if ((c.type & 0xFF) == 0) return c;
  return none;
}

// Model chunk m (tree table not counted); none when it is not in the block or too short.
amo_chunk model_chunk(uint32_t address, uint32_t m) {
  amo_chunk none{0, 0, 0, 0};
  amo_walk walk(amo_read_chunk(address));
  uint32_t i = 0;
  for (amo_chunk c = walk.step(); c.at; c = walk.step()) {
    if ((c.type & 0xFF) == 0) continue;
    if (i++ == m) return static_cast<uint64_t>(c.at) + model_bytes <= c.end ? c : none;
  }
  return none;
}

int32_t s32_at(uint32_t address) { return static_cast<int32_t>(port_read32(address)); }
int16_t s16_at(uint32_t address) { return static_cast<int16_t>(port_read16(address)); }

// A link of model m that counts: a later model of the block.
bool forward(int32_t link, int32_t m, int32_t models) { return link != -1 && link > m && link < models; }

uint32_t set_address(uint32_t handle) {
  uint32_t set = flPS2GetSystemBuffAdrs(handle);
  return set && port_in_module(set, 16) ? set : 0;
}

}  // namespace

extern "C" {

int32_t plAHIGetModelNum(uint32_t block) {
  amo_chunk b = amo_read_chunk(block);
  if (!b.at) return 0;
  return static_cast<int32_t>(b.count - (has_table(b) ? 1 : 0));
}

int32_t plAHIGetTreeNum(uint32_t block) {
  amo_chunk t = tree_table(block);
  return t.at ? static_cast<int32_t>(t.count) : 0;
}

int32_t plAHIGetTreeRootModel(uint32_t block, uint32_t tree) {
  amo_chunk t = tree_table(block);
  if (!t.at || tree >= t.count) return -1;
  uint64_t at = static_cast<uint64_t>(t.data()) + 4ull * tree;
  return at + 4 <= t.end ? s32_at(static_cast<uint32_t>(at)) : -1;
}

int32_t plAHIGetTreeModelNum(uint32_t block, int32_t tree) {
  return plAHICountTreeModels(block, plAHIGetTreeRootModel(block, static_cast<uint32_t>(tree)));
}

// The model, its descendants and its later siblings with theirs. A model that is not there counts
// 0; links that do not point forward are not followed, and no walk counts more models than follow.
int32_t plAHICountTreeModels(uint32_t block, int32_t model) {
  int32_t models = plAHIGetModelNum(block);
  if (model < 0 || model >= models || !model_chunk(block, static_cast<uint32_t>(model)).at) return 0;
  int32_t budget = models - model, count = 0;
  constexpr int32_t pending_max = 1024;
  int32_t pending[pending_max];
  int32_t depth = 0;
  int32_t m = model;
  while (budget > 0) {
    amo_chunk c = model_chunk(block, static_cast<uint32_t>(m));
    int32_t child = -1, sibling = -1;
    if (c.at) {
      count++;
      child = s32_at(c.at + 20);
      sibling = s32_at(c.at + 24);
    }
    budget--;
    if (forward(sibling, m, models) && depth < pending_max) pending[depth++] = sibling;
    if (forward(child, m, models)) {
      m = child;
    } else if (depth > 0) {
      m = pending[--depth];
    } else {
      break;
    }
  }
  return count;
}

uint32_t GetModelDataAHI(uint32_t block, uint32_t model) {
  amo_chunk c = model_chunk(block, model);
  return c.at ? c.data() : 0;
}

int32_t plGetInitMotionSetSizeFromAHI(uint32_t block, int32_t tree) {
  amo_chunk t = tree_table(block);
  if (!t.at || static_cast<uint32_t>(tree) >= t.count) return 0;
  return 64 * plAHIGetTreeModelNum(block, tree) + 16;
}

int32_t plCreateInitMotionSetFromAHI(MOTION_SET_RECORD* record, uint8_t* buffer, uint32_t block, int32_t tree) {
  amo_chunk t = tree_table(block);
  if (!t.at || static_cast<uint32_t>(tree) >= t.count) return 0;
  INIT_MOTION_SET* set = reinterpret_cast<INIT_MOTION_SET*>(buffer);
  set->size = static_cast<uint32_t>(plGetInitMotionSetSizeFromAHI(block, tree));
  int32_t n = plAHIGetTreeModelNum(block, tree);
  set->first_record = 16;
  set->zero = 0;
  set->records = static_cast<int16_t>(n);
  INIT_MOTION_REC* recs = reinterpret_cast<INIT_MOTION_REC*>(buffer + 16);
  for (int32_t j = 0; j < n; j++) memset(recs[j].first, 0, 48);
  int32_t root = plAHIGetTreeRootModel(block, static_cast<uint32_t>(tree));
  for (int32_t j = 0; j < n; j++) {
    INIT_MOTION_REC& r = recs[j];
    amo_chunk c = model_chunk(block, static_cast<uint32_t>(root + j));
    if (!c.at) {
      r.id = r.attribute = 0;
      r.child = r.sibling = r.mesh = -1;
      continue;
    }
    int32_t child = s32_at(c.at + 20), sibling = s32_at(c.at + 24);
    r.id = s16_at(c.at + 12);
    r.attribute = s16_at(c.at + 80);
    r.child = static_cast<int16_t>((child & 0xFFFF) == 0xFFFF ? -1 : child - root);
    r.sibling = static_cast<int16_t>((sibling & 0xFFFF) == 0xFFFF ? -1 : sibling - root);
    r.mesh = s16_at(c.at + 76);
    memcpy(r.first, port_at<const void>(c.at + 28), 16);
    memcpy(r.rotation, port_at<const void>(c.at + 44), 16);
    memcpy(r.translation, port_at<const void>(c.at + 60), 16);
  }
  memcpy(record->head, buffer, 8);
  record->set = port_addr(buffer);
  record->size = set->size;
  return 1;
}

uint32_t flCreateInitMotionSetHandle(const MOTION_SET_RECORD* record) {
  uint32_t set = record->set;
  // A set outside memory has nothing to copy; no handle names it.
  if (!port_in_module(set, 16)) return 0;
  uint32_t size = port_read32(set + 12);
  if (!port_in_module(set, size)) return 0;
  uint32_t handle = flPS2GetSystemMemoryHandle(static_cast<int32_t>(size));
  memcpy(port_at<void>(flPS2GetSystemBuffAdrs(handle)), port_at<const void>(set), size);
  return handle;
}

int32_t flReleaseInitMotionSetHandle(uint32_t handle) {
  flPS2ReleaseSystemMemory(handle);
  return 1;
}

int32_t flGetHierarchyNum(uint32_t handle) {
  uint32_t set = set_address(handle);
  return set ? port_at<INIT_MOTION_SET>(set)->records : 0;
}

int32_t flGetHierarchyData(HIERARCHY_NODE* node, uint32_t set, int32_t k) {
  const INIT_MOTION_REC& r = port_at<INIT_MOTION_REC>(set + 16)[k];
  flmatInit(node->local);
  flmatRotX33(node->local, r.rotation[0]);
  flmatRotY33(node->local, r.rotation[1]);
  flmatRotZ33(node->local, r.rotation[2]);
  node->local[12] = r.translation[0];
  node->local[13] = r.translation[1];
  node->local[14] = r.translation[2];
  node->mesh = r.mesh;
  node->id = r.id;
  node->attribute = r.attribute;
  node->child = r.child;
  node->sibling = r.sibling;
  memcpy(node->first, r.first, 12);
  memcpy(node->rotation, r.rotation, 12);
  memcpy(node->translation, r.translation, 12);
  memset(node->cleared288, 0, sizeof node->cleared288);
  return 0;
}

int32_t flGetHierarchy(HIERARCHY_NODE* first, uint32_t handle) {
  uint32_t set = set_address(handle);
  if (!set) return 1;
  int32_t n = port_at<INIT_MOTION_SET>(set)->records;
  if (n <= 0) return 1;
  for (int32_t k = 0; k < n; k++) {
    HIERARCHY_NODE& node = first[k];
    node.nodes = static_cast<int16_t>(n);
    node.sibling = node.child = -1;
    node.next_node = node.child_node = 0;
    memset(node.cleared288, 0, sizeof node.cleared288);
    node.zero28 = 0.0f;
    flmatInit(node.local);
  }
  for (int32_t k = 0; k < n; k++) flGetHierarchyData(&first[k], set, k);

  // Bytes +288..+295 hold, while linking, whether a node is already linked and its nesting depth.
  // Every link that stays goes forward to a node not linked yet, so the nodes form trees; a node's
  // depth is final before its own links are looked at.
  auto linked = [&](int32_t k) -> uint8_t& { return first[k].cleared288[0]; };
  auto depth = [&](int32_t k) -> uint16_t& { return *reinterpret_cast<uint16_t*>(&first[k].cleared288[2]); };
  for (int32_t k = 0; k < n; k++) {
    HIERARCHY_NODE& node = first[k];
    int32_t child = node.child, sibling = node.sibling;
    if (child != -1) {
      if (child > k && child < n && !linked(child) && depth(k) + 1 < ahi_max_depth) {
        linked(child) = 1;
        depth(child) = static_cast<uint16_t>(depth(k) + 1);
        node.child_node = port_addr(&first[child]);
      } else {
        fprintf(stderr, "flGetHierarchy: link of node %d leaves the tree\n", k);
        node.child = -1;
      }
    }
    if (sibling != -1) {
      if (sibling > k && sibling < n && !linked(sibling)) {
        linked(sibling) = 1;
        depth(sibling) = depth(k);
        node.next_node = port_addr(&first[sibling]);
      } else {
        fprintf(stderr, "flGetHierarchy: link of node %d leaves the tree\n", k);
        node.sibling = -1;
      }
    }
  }
  for (int32_t k = 0; k < n; k++) memset(first[k].cleared288, 0, sizeof first[k].cleared288);

  float identity[16];
  flmatInit(identity);
  flCalcHierarchyMatrix(first, identity);
  return 1;
}

void flCalcHierarchyMatrix(HIERARCHY_NODE* node, const float* parent) {
  for (HIERARCHY_NODE* x = node; x; x = port_at<HIERARCHY_NODE>(x->next_node)) {
    flmatMul(x->world, x->local, parent);
    plmatInvert(x->inverse, x->world);
    if (x->child_node) flCalcHierarchyMatrix(port_at<HIERARCHY_NODE>(x->child_node), x->world);
  }
}

// Inverse of an affine matrix whose first three rows are orthogonal, in plain IEEE single precision.
void plmatInvert(float* out, const float* in) {
  float length[3];
  for (int i = 0; i < 3; i++) {
    float x = in[4 * i], y = in[4 * i + 1], z = in[4 * i + 2];
    float sum = x * x + y * y + z * z;
    length[i] = static_cast<float>(sqrt(static_cast<double>(sum)));
  }
  float m[16];
  flmatInit(m);
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) m[4 * j + i] = in[4 * i + j] / length[i];
  for (int i = 0; i < 3; i++)
    m[12 + i] = (m[4 + i] * -in[13]) - m[i] * in[12] - m[8 + i] * in[14];
  for (int r = 0; r < 4; r++) {
    for (int i = 0; i < 3; i++) out[4 * r + i] = m[4 * r + i] / length[i];
    out[4 * r + 3] = m[4 * r + 3];
  }
}

}  // extern "C"
