// Clay bookkeeping: the bounded primitive walk, the scan that counts a clay's primitives and
// materials, the material copies and their texture reloads, release, the size functions, and the
// baked-clay drawer of effect models.
#include "game/graphics/clay_display_list.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/clay_execute.h"
#include "game/graphics/flps0600.h"
#include "game/graphics/fl_memory.h"
#include "game/graphics/fl_system_memory.h"
#include "game/graphics/fl_texture_slots.h"
#include "game/graphics/module_range.h"
#include "port/runtime/ps2_float.h"

// ---- The walk ----

bool clay_walk_begin(clay_stream_walk* walk, uint32_t kind, uint32_t stream, int32_t bytes) {
  walk->kind = kind;
  walk->at = stream;
  walk->read = 0;
  // The stream is counted in 16-bit words, so an odd last byte is dropped: 7 bytes give 3 words.
  walk->words = bytes > 0 ? static_cast<uint32_t>(bytes) / 2 : 0;
  if (!stream || bytes < 0) return false;
  // A stream that leaves module memory is damaged; none of it is read.
  return port_in_module(stream, static_cast<uint32_t>(bytes));
}

// Works out the primitive's whole length before reading past its head word, so a primitive cut
// short is refused with the walk left where it was. The material and matrix fields are written
// only when the kind carries them; otherwise they keep what the caller had there.
bool clay_walk_next(clay_stream_walk* walk, clay_primitive* out) {
  if (walk->read >= walk->words) return false;
  uint32_t left = walk->words - walk->read;
  uint32_t head = port_read16(walk->at);
  out->count = head & 0x3FFF;
  uint32_t need = 1;
  if (walk->kind & clay_kind_materials) need++;
  if (walk->kind & clay_kind_skinned) need += 2;
  // With materials and index lists, a count of 5 needs 1 + 1 + 5 = 7 words, so the walk moves on
  // 14 bytes. Without index lists the count adds nothing to the length.
  if (walk->kind & clay_kind_index_lists) need += out->count;
  if (left < need) return false;
  uint32_t at = walk->at + 2;
  if (walk->kind & clay_kind_materials) {
    out->material = port_read16(at);
    at += 2;
  }
  if (walk->kind & clay_kind_skinned) {
    out->matrix[0] = port_read16(at);
    out->matrix[1] = port_read16(at + 2);
    at += 4;
  }
  out->indices = at;
  if (walk->kind & clay_kind_index_lists) at += 2 * out->count;
  walk->read += need;
  walk->at = at;
  return true;
}

// Cuts the count down to the whole vertices that fit before the end of module memory: with 100
// bytes left and a stride of 36, a count of 5 becomes 2. The stride must not be 0.
int32_t clay_vertices_in_memory(uint32_t array, int32_t count, uint32_t stride) {
  if (count <= 0 || !array || !port_in_module(array, 1)) return 0;
  uint64_t room = (port_memory_end() - array) / stride;
  return room < static_cast<uint64_t>(count) ? static_cast<int32_t>(room) : count;
}

namespace {

// Creation flags of a slot that keeps its pixels in console memory: nothing to reload.
constexpr int32_t resident = 3;

// Slot numbers start at 1, so number 1 is table entry 0 and number 0 names no slot.
bool resident_slot(const FL_TEXTURE_REC* table, uint32_t number) {
  return number >= 1 && number <= static_cast<uint32_t>(fl_texture_slots) && table[number - 1].flags == resident;
}

// The low half of the pair is the texture number and the high half the palette number, 0 for none:
// 0x00020005 is texture 5 with palette 2. One half that is not resident is enough to reload the
// pair.
bool needs_reload(uint32_t pair) {
  if (!resident_slot(flTexture, pair & 0xFFFF)) return true;
  return pair >= 0x10000 && !resident_slot(flPalette, pair >> 16);
}

}  // namespace

extern "C" {

void flClayNextPrimitive(CLAY_RECORD* r) {
  r->triangles = 0;
  r->vertex_references = 0;
  r->material_changes = 0;
  // Marking by number leaves the used list without duplicates and in ascending order, whatever the
  // order in the stream.
  bool marked[32] = {};
  if (r->source.primitives >= 1) {
    clay_stream_walk walk;
    bool ok = clay_walk_begin(&walk, r->kind, r->source.stream, r->source.stream_bytes);
    // No material equals -1, so the first primitive counts as a change. A clay without material
    // words stays on material 0 and ends with one change and one used material.
    int32_t previous = -1;
    uint32_t material = 0;
    for (int32_t i = 0; i < r->source.primitives; i++) {
      clay_primitive p;
      if (!ok || !clay_walk_next(&walk, &p)) {
        fprintf(stderr, "clay: truncated primitive %d\n", i);
        break;
      }
      r->vertex_references += static_cast<int32_t>(p.count);
      r->triangles += static_cast<int32_t>(p.count) - 2;
      if (r->kind & clay_kind_materials) material = p.material;
      // Counts runs, not distinct materials: 3, 3, 7, 3 makes three changes but two used
      // materials.
      if (static_cast<int32_t>(material) != previous) {
        r->material_changes++;
        if (material < 32)
          marked[material] = true;
        else
          fprintf(stderr, "clay: unsupported material %d (maximum 31)\n", static_cast<int32_t>(material));
      }
      previous = static_cast<int32_t>(material);
    }
  }
  int32_t n = 0;
  for (uint32_t m = 0; m < 32; m++)
    if (marked[m]) r->used[n++] = static_cast<uint8_t>(m);
  r->used_materials = n;
}

// Relies on the used list that flClayNextPrimitive leaves in the record, so that scan has to run
// first.
CLAY_RECORD* flClayCopyMaterials(CLAY_RECORD* r) {
  int32_t used = r->used_materials < 0 ? 0 : r->used_materials > 32 ? 32 : r->used_materials;
  for (int32_t k = 0; k < used; k++) memcpy(r->materials[k], &flMATERIAL[r->used[k] & 31], sizeof(FL_MATERIAL));
  r->reloads = 0;
  for (int32_t k = 0; k < used; k++) {
    uint32_t pair;
    memcpy(&pair, r->materials[k] + 68, 4);
    r->used_textures[k] = pair;
    // A pair of 0 has nothing to reload, but it is stored above all the same so that used_textures
    // keeps the same index as used.
    if (!pair) continue;
    bool listed = false;
    for (int32_t j = 0; j < r->reloads; j++) listed |= r->reload_textures[j] == pair;
    if (!listed && needs_reload(pair)) r->reload_textures[r->reloads++] = pair;
  }
  return r;
}

int32_t flReleaseClayHandle(uint32_t handle) {
  CLAY_RECORD* r = port_clay(handle);
  if (!r) return 0;
  // The block must go back before the record is zeroed, because the record holds the reference to
  // it.
  if (r->block) flPS2ReleaseSystemMemory(r->block);
  memset(r, 0, sizeof *r);
  return 1;
}

int32_t flCompactClay() { return 1; }

int32_t plClayGetPrimitiveSize(uint32_t source) {
  const CLAY_SOURCE* s = port_at<const CLAY_SOURCE>(source);
  uint32_t fixed;
  // Bytes ahead of the indices: 2 for the head word, 2 more with a material word, 4 more with the
  // two matrix words. These lengths must agree with clay_walk_next.
  switch (s->kind) {
    case 0x5000:
    case 0x21000: fixed = 2; break;
    case 0x421000: fixed = 4; break;
    case 0x121000: fixed = 6; break;
    case 0x521000: fixed = 8; break;
    default:
      fprintf(stderr, "assert: %s:%d: %s\n", "clay_display_list.cpp", 192, "known primitive kind");
      abort();
  }
  if (s->primitives <= 0) return 0;
  uint32_t at = s->stream, total = 0;
  // A head word outside module memory ends the measure: what follows cannot be copied anyway.
  for (int32_t i = 0; i < s->primitives && port_in_module(at, 2); i++) {
    // For kind 0x421000 and a count of 5 this is 4 + 10 = 14 bytes.
    uint32_t bytes = fixed + 2 * (port_read16(at) & 0x3FFFu);
    total += bytes;
    at += bytes;
  }
  return static_cast<int32_t>(total);
}

int32_t plVertexGetSize(uint32_t format_word) {
  uint32_t format = port_read32(format_word);
  if (format & 0x8) {
    fprintf(stderr, "plVertexGetSize: unsupported flag 0x8\n");
    return 0;
  }
  // Each format flag adds the bytes of its field: 0x35 gives 12 + 12 + 8 + 4 = 36, and 0x135 adds
  // one weight for 40.
  int32_t stride = 0;
  if (format & 0x1) stride += 12;
  if (format & 0x4) stride += 12;
  if (format & 0x10) stride += 8;
  if (format & 0x20) stride += 4;
  if (format & 0x80) stride += 16;
  uint32_t weights = (format >> 8) & 0xF;
  if (weights == 1 || weights == 2) stride += 4;
  // The vertex count is read 8 bytes after the format word, so the address must point into a whole
  // clay source.
  return stride * static_cast<int32_t>(port_read32(format_word + 8));
}

}  // extern "C"

// ---- Baked clays ----

namespace {

constexpr uint32_t baked_stride = 36;

struct baked_vertex {
  float x, y, z, w;
  uint8_t left[4];  // not written
  float s, t;
};
static_assert(sizeof(baked_vertex) == 28);

uint32_t unsigned_of(float f) {
  // Written as a negated test so that NaN also gives 0. Together with the upper bound it keeps the
  // cast in range, since converting a float outside it is undefined.
  if (!(f > 0.0f)) return 0;
  if (f >= 4294967296.0f) return 0xFFFFFFFFu;
  return static_cast<uint32_t>(f);
}

// Console float rules: the channel times the fade byte / 255, times 255; shifted unmasked.
uint32_t baked_colour(const FL_MATERIAL* m) {
  const float* channel = m->diffuse;
  static const uint32_t place[4] = {16, 8, 0, 24};  // red, green, blue, alpha
  uint32_t colour = 0;
  for (int c = 0; c < 4; c++) {
    float fade = static_cast<float>((flFadeColor >> place[c]) & 0xFF);
    float v = ps2_float_mul(ps2_float_mul(channel[c], ps2_float_div(fade, 255.0f)), 255.0f);
    // A channel above 255 spills into its neighbour: green at 300 is 0x12C, which shifted by 8
    // also sets bit 16, the lowest bit of red.
    colour |= unsigned_of(v) << place[c];
  }
  return colour;
}

void baked_material(const FL_MATERIAL* m, uint32_t* colour) {
  *colour = baked_colour(m);
  flSetRenderState(4, m->texture);
  flReloadTexture(1, &m->texture);
}

bool on_screen(const baked_vertex& v) { return v.x > -200.0f && v.x < 840.0f && v.y > -200.0f && v.y < 680.0f; }

}  // namespace

extern "C" {

// Transforms all vertices into a temporary block first, then walks the strips and draws triangles
// from that block by index.
void vorqExecuteClay(const CLAY_SOURCE* source, const float* matrix) {
  uint32_t at = port_addr(source);
  if (!port_in_module(at, sizeof(CLAY_SOURCE)) || !port_in_module(port_addr(matrix), 64)) return;
  CLAY_SOURCE s;
  memcpy(&s, source, sizeof s);
  int32_t count = s.vertices > 0 ? s.vertices : 0;
  clay_stream_walk walk;
  // Index lists are forced on because the strips below are always read through indices, and
  // masking the rest keeps the walk from expecting matrix words.
  bool walkable = clay_walk_begin(&walk, (s.kind & clay_kind_materials) | clay_kind_index_lists, s.stream,
                                  s.stream_bytes);
  // A clay whose arrays leave module memory draws nothing.
  if (!walkable || (count && !port_in_module(s.vertex_array, static_cast<uint64_t>(count) * baked_stride))) return;
  // The vertex block lives inside this memory frame, so each return after this point has to
  // release the mark.
  MEM_FRAME mark;
  flGetFrame(&mark);
  uint64_t bytes = static_cast<uint64_t>(count) * sizeof(baked_vertex);
  uint32_t block = bytes < 0x80000000u ? flAllocMemory(static_cast<int32_t>(bytes)) : 0;
  if (!block) {
    flReleaseFrame(&mark);
    return;
  }
  baked_vertex* out = port_at<baked_vertex>(block);
  FL_MATRIX m, t;
  memcpy(&m, matrix, 64);
  memcpy(&t, &flMATRIX[1], 64);
  for (int32_t i = 0; i < count; i++) {
    float p[4];
    memcpy(p, port_at<const void>(s.vertex_array + baked_stride * static_cast<uint32_t>(i)), 12);
    // The last component is 1 so that the texture matrix's translation applies to s and t.
    float st[4] = {0, 0, 0, 1};
    memcpy(st, port_at<const void>(s.vertex_array + baked_stride * static_cast<uint32_t>(i) + 28), 8);
    p[1] = -p[1];
    p[3] = 1.0f;
    float r[4], tr[4];
    flvecApplyMat(r, p, m.e);
    flvecApplyMat(tr, st, t.e);
    out[i].x = r[0];
    out[i].y = r[1];
    // Depth comes from the matrix's translation alone, so the whole clay lies at one depth.
    out[i].z = m.e[14];
    out[i].w = r[3];
    out[i].s = tr[0];
    out[i].t = tr[1];
  }
  uint32_t colour;
  // Material 0 stands until the stream names another, and for the whole clay when its kind has no
  // materials.
  baked_material(&flMATERIAL[0], &colour);
  for (int32_t i = 0; i < s.primitives; i++) {
    clay_primitive p;
    if (!clay_walk_next(&walk, &p)) break;
    if (s.kind & clay_kind_materials) {
      if (p.material >= 32) continue;  // no material record past the table
      baked_material(port_at<const FL_MATERIAL>(flGetRenderState(57 + p.material)), &colour);
    }
    // Adding to k, not subtracting from the unsigned count, makes counts of 0 to 2 draw nothing; a
    // count of 4 gives two triangles.
    for (uint32_t k = 0; k + 2 < p.count; k++) {
      uint16_t a = clay_index(p, k), b = clay_index(p, k + 1), c = clay_index(p, k + 2);
      // An index past the vertex array ends this strip only; the walk already stands at the next
      // primitive.
      if (a >= count || b >= count || c >= count) break;
      if (!on_screen(out[a]) && !on_screen(out[b]) && !on_screen(out[c])) continue;
      FL_TRIANGLE tri;
      const baked_vertex* v[3] = {&out[a], &out[b], &out[c]};
      for (int j = 0; j < 3; j++) {
        tri.vertex[j] = {v[j]->x, v[j]->y, v[j]->z, v[j]->w};
        tri.uv[j] = {v[j]->s, v[j]->t};
      }
      tri.colour = colour;
      flps0600(&tri);
    }
  }
  flReleaseFrame(&mark);
}

}  // extern "C"
