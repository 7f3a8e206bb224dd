// AMO model blocks read in place. Every lookup repeats its walk; nothing is cached. Walks stay
// inside each chunk's size and inside module memory, and a group or element that would lie past its
// chunk counts as missing (accessors) or fails the conversion (converters).
#include "game/graphics/amo_model.h"

#include <math.h>
#include <string.h>

#include "game/graphics/amo_chunk.h"
#include "game/graphics/fl_memory.h"

namespace {

// Returns the first sub-chunk whose type equals key when exact is set, or shares a bit with key
// when it is not. The result is the sub-chunk's header, with at == 0 when nothing matches.
amo_chunk find(uint32_t container, uint32_t key, bool exact) {
  amo_chunk none{0, 0, 0, 0};
  amo_chunk c = amo_read_chunk(container);
  // The container's own type word has to share a bit with key, so a container whose type does not
  // announce such a sub-chunk is turned away without a walk.
  if (!c.at || !(c.type & key)) return none;
  amo_walk walk(c);
  for (amo_chunk sub = walk.step(); sub.at; sub = walk.step())
    if (exact ? sub.type == key : (sub.type & key) != 0) return sub;
  return none;
}

amo_chunk attribute(uint32_t mesh, uint32_t type) { return find(mesh, type, true); }

// Entry n of a top-level list.
amo_chunk list_entry(uint32_t image, uint32_t mask, uint32_t n) {
  amo_chunk none{0, 0, 0, 0};
  amo_chunk list = find(image, mask, false);
  // A negative index cast to unsigned by a caller becomes a huge n and is rejected here, before
  // the walk starts.
  if (!list.at || n >= list.count) return none;
  amo_walk walk(list);
  amo_chunk e = walk.step();
  // The first step already gave entry 0, so n more steps reach entry n. An unreadable sibling on
  // the way ends the loop with at == 0.
  for (uint32_t i = 0; i < n && e.at; i++) e = walk.step();
  return e;
}

// Variable-length groups of a data chunk: a u32 count, then count entries of entry bytes. The step
// to the next group is the count times the entry size in 32 bits, as the format has it.
struct group_walk {
  amo_chunk chunk;
  uint32_t at;
  uint32_t entry;
  group_walk(const amo_chunk& c, uint32_t entry_bytes) : chunk(c), at(c.data()), entry(entry_bytes) {}
  // Only the count word is checked here. A caller that reads the entries has to check their extent
  // itself.
  bool valid() const { return chunk.at && chunk.holds(at, 4); }
  uint32_t word() const { return port_read32(at); }
  void next() {
    // The 32-bit product also drops the flag in bit 31 of a primitive's count word: 0x80000003 * 4
    // wraps to 12, so the step is 16 bytes, the same as for a plain 3.
    uint32_t step = 4 + word() * entry;
    // Stopping at the chunk's end makes valid() false from then on, since four more bytes no
    // longer fit.
    at = static_cast<uint64_t>(at) + step > chunk.end ? chunk.end : at + step;
  }
};

// Group g (0 when it is missing).
uint32_t group_at(const amo_chunk& c, uint32_t entry, int32_t g) {
  if (!c.at || g < 0) return 0;
  group_walk w(c, entry);
  for (int32_t i = 0; i < g && w.valid(); i++) w.next();
  return w.valid() ? w.at : 0;
}

// Missing is -1 and an empty chunk is 0. The converters depend on the difference: they fail on a
// negative count but accept zero.
int32_t count_or_missing(uint32_t mesh, uint32_t type) {
  amo_chunk c = attribute(mesh, type);
  return c.at ? static_cast<int32_t>(c.count) : -1;
}

// Gives the module address of the element, not its value, and 0 when the mesh lacks the attribute.
uint32_t element(uint32_t mesh, uint32_t type, uint32_t stride, uint32_t i) {
  amo_chunk c = attribute(mesh, type);
  return c.at ? c.data() + stride * i : 0;
}

// Float to unsigned by truncation: negative and NaN give 0, 2^32 and above all ones.
uint32_t to_u32(float f) {
  // Written as a negated test so that NaN, which fails every comparison, also ends up here. The
  // two checks keep the cast in range, as C++ leaves an out-of-range float cast undefined.
  if (!(f > 0.0f)) return 0;
  if (f >= 4294967296.0f) return 0xFFFFFFFFu;
  return static_cast<uint32_t>(f);
}

// Float to signed by truncation: 2^31 and above give the largest value, NaN and below -2^31 give 0.
int32_t to_s32(float f) {
  if (f != f || f < -2147483648.0f) return 0;
  if (f >= 2147483648.0f) return 0x7FFFFFFF;
  return static_cast<int32_t>(f);
}

// Packs four floats stored as r, g, b, a into one word with alpha highest. The components are
// truncated and not scaled, so they are expected in 0 to 255: (255, 128, 0, 255) gives 0xFFFF8000.
uint32_t colour_word(uint32_t rgba) {
  uint32_t r = to_u32(port_readf(rgba)), g = to_u32(port_readf(rgba + 4));
  uint32_t b = to_u32(port_readf(rgba + 8)), a = to_u32(port_readf(rgba + 12));
  return a << 24 | r << 16 | g << 8 | b;
}

// The weights word of one vertex's group: a byte per matrix slot, slot 0 highest.
uint32_t weights_word(uint32_t group) {
  // Reads the whole group without checking its extent; the weighted converter does that before it
  // calls.
  uint32_t n = port_read32(group), word = 0;
  for (uint32_t k = 0; k < n; k++) {
    uint32_t slot = port_read32(group + 4 + 8 * k);
    if (slot > 3) continue;
    float w = port_readf(group + 8 + 8 * k) * 255.0f;
    float share = w / 100.0f;
    // Weights are percentages scaled to a byte and truncated: 50 in slot 1 becomes 127.5, then
    // 0x7F, and lands in the word as 0x007F0000.
    word |= (static_cast<uint32_t>(to_s32(share)) & 0xFFu) << (24 - 8 * slot);
  }
  return word;
}

// Stores the low 16 bits and moves the caller's pointer on by two, so successive calls append to
// the stream.
void put16(uint8_t*& p, uint32_t v) {
  uint16_t h = static_cast<uint16_t>(v);
  memcpy(p, &h, 2);
  p += 2;
}

struct vertex_chunks {
  amo_chunk position, normal, colour, st, weight;
};

// The chunks a conversion reads, each long enough for every vertex; false when one is not.
bool vertex_sources(uint32_t mesh, int32_t n, bool st, bool weights, vertex_chunks& v) {
  if (n < 0) return false;
  v.position = attribute(mesh, amo_vertices);
  v.normal = attribute(mesh, amo_normals);
  v.colour = attribute(mesh, amo_vertex_colours);
  v.st = st ? attribute(mesh, amo_texture_coordinates) : amo_chunk{0, 0, 0, 0};
  v.weight = weights ? attribute(mesh, amo_weights) : amo_chunk{0, 0, 0, 0};
  // n is not negative at this point, and the 64-bit products below cannot wrap, so a huge vertex
  // count fails the extent checks instead of slipping through them.
  uint64_t count = static_cast<uint32_t>(n);
  if (!v.position.at || !v.position.holds(v.position.data(), count * 12)) return false;
  if (!v.normal.at || !v.normal.holds(v.normal.data(), count * 12)) return false;
  if (!v.colour.at || !v.colour.holds(v.colour.data(), count * 16)) return false;
  if (st && (!v.st.at || !v.st.holds(v.st.data(), count * 8))) return false;
  // Weight groups vary in length, so only the chunk's presence can be tested here.
  // ConvertModelMeshAMO_WeightModel checks each group as it reaches it.
  if (weights && !v.weight.at) return false;
  return true;
}

bool take_vertex_array(CLAY_SOURCE* out, int32_t n, uint32_t size) {
  uint64_t bytes = static_cast<uint64_t>(static_cast<uint32_t>(n)) * size;
  // The allocator takes a signed 32-bit size, so anything larger is refused before the cast.
  if (bytes > 0x7FFFFFFFu) return false;
  uint32_t array = flAllocMemory(static_cast<int32_t>(bytes));
  out->vertex_array = array;
  if (!array) return false;
  out->vertex_bytes = static_cast<int32_t>(bytes);
  return true;
}

// One record's position, normal, colour and (when st) texture coordinates.
void write_vertex(uint8_t* rec, const vertex_chunks& v, uint32_t i, bool st) {
  // Record layout: position at 0, normal at 12, packed colour at 24, texture coordinates at 28.
  // The sources must already have passed vertex_sources, as nothing is checked here.
  memcpy(rec, port_at<const void>(v.position.data() + 12 * i), 12);
  memcpy(rec + 12, port_at<const void>(v.normal.data() + 12 * i), 12);
  uint32_t colour = colour_word(v.colour.data() + 16 * i);
  memcpy(rec + 24, &colour, 4);
  if (st) memcpy(rec + 28, port_at<const void>(v.st.data() + 8 * i), 8);
}

int32_t normal_conversion(CLAY_SOURCE* out, uint32_t mesh, uint32_t format, bool st) {
  out->kind = clay_kind_strips;
  // The primitive count and the kind bits have to be in out before ConvertPrimitiveAMO runs,
  // because it reads both from there.
  out->primitives = GetPrimitiveNumAMOModelMesh(mesh);
  if (CheckMaterialChangeAMO(mesh) == 1) out->kind += clay_kind_materials;
  if (!ConvertPrimitiveAMO(out, mesh, 0)) return 0;
  out->format = format;
  out->vertices = GetVertexNumAMOModelMesh(mesh);
  // 12 + 12 + 4 bytes for position, normal and colour, plus 8 for texture coordinates when
  // present.
  uint32_t size = st ? 36 : 28;
  vertex_chunks v;
  if (!vertex_sources(mesh, out->vertices, st, false, v)) return 0;
  if (!take_vertex_array(out, out->vertices, size)) return 0;
  uint8_t* rec = port_at<uint8_t>(out->vertex_array);
  for (uint32_t i = 0; i < static_cast<uint32_t>(out->vertices); i++, rec += size) write_vertex(rec, v, i, st);
  return 1;
}

// The conversion a model's sub-chunk bits call for (kind byte and bits 0x40000, 0x80000 aside).
int32_t convert_by_type(CLAY_SOURCE* out, uint32_t mesh, uint32_t type) {
  // The mask clears the low byte and bits 0x40000 and 0x80000, so 0xCDF01 is handled as 0xDF00. A
  // combination not listed returns 0 and leaves out untouched.
  switch (type & ~0xC00FFu) {
    case 0x9F00: return ConvertModelMeshAMO_NormalModel2(out, mesh);
    case 0xDF00: return ConvertModelMeshAMO_NormalModel(out, mesh);
    case 0x3DF00: return ConvertModelMeshAMO_WeightModel(out, mesh);
    default: return 0;
  }
}

}  // namespace

extern "C" {

uint32_t GetFileHeadAMO(uint32_t image) { return image; }

uint32_t GetDataHeadAMO(uint32_t chunk, uint32_t mask) { return find(chunk, mask, false).at; }

uint32_t GetDataHeadAMOExact(uint32_t chunk, uint32_t type) { return find(chunk, type, true).at; }

uint32_t GetMeshAttrHeadAMOModelMesh(uint32_t mesh, uint32_t type) { return GetDataHeadAMOExact(mesh, type); }

int32_t plAMOGetModelNum(uint32_t image) {
  amo_chunk list = find(image, amo_model_list, false);
  return list.at ? static_cast<int32_t>(list.count) : 0;
}

uint32_t plAMOGetModelHead(uint32_t image, uint32_t n) { return list_entry(image, amo_model_list, n).at; }

uint32_t plAMOGetMaterialData(uint32_t image, uint32_t n) {
  amo_chunk e = list_entry(image, amo_material_list, n);
  return e.at ? e.data() : 0;
}

uint32_t plAMOGetTextureData(uint32_t image, uint32_t n) {
  amo_chunk e = list_entry(image, amo_texture_list, n);
  return e.at ? e.data() : 0;
}

int32_t plAMOGetMaterialListNum(uint32_t image, uint32_t n) {
  amo_chunk model = list_entry(image, amo_model_list, n);
  // The low byte of the type tells the model's kind; other kinds report no materials.
  if (!model.at || (model.type & 0xFF) != amo_mesh_model) return 0;
  amo_chunk list = attribute(model.at, amo_materials);
  return list.at ? static_cast<int32_t>(list.count) : 0;
}

// Copies the model's material list to the module address out, which needs four bytes for each
// entry counted by plAMOGetMaterialListNum. Source and destination are both checked first, so a
// failure copies nothing.
int32_t plAMOGetMaterialList(uint32_t image, uint32_t n, uint32_t out) {
  amo_chunk model = list_entry(image, amo_model_list, n);
  if (!model.at || (model.type & 0xFF) != amo_mesh_model) return 0;
  amo_chunk list = attribute(model.at, amo_materials);
  uint64_t bytes = static_cast<uint64_t>(list.count) * 4;
  if (!list.at || !list.holds(list.data(), bytes) || !port_in_module(out, bytes)) return 0;
  memcpy(port_at<void>(out), port_at<const void>(list.data()), static_cast<size_t>(bytes));
  return 1;
}

int32_t GetVertexNumAMOModelMesh(uint32_t mesh) { return count_or_missing(mesh, amo_vertices); }
uint32_t GetVertexAMOModelMesh(uint32_t mesh, uint32_t i) { return element(mesh, amo_vertices, 12, i); }
uint32_t GetNormalAMOModelMesh(uint32_t mesh, uint32_t i) { return element(mesh, amo_normals, 12, i); }
uint32_t GetStAMOModelMesh(uint32_t mesh, uint32_t i) { return element(mesh, amo_texture_coordinates, 8, i); }
uint32_t GetVertexColorAMOModelMesh(uint32_t mesh, uint32_t i) { return element(mesh, amo_vertex_colours, 16, i); }
int32_t GetPrimitiveNumAMOModelMesh(uint32_t mesh) { return count_or_missing(mesh, amo_primitives); }

int32_t GetPrimVertexNumAMOModelMesh(uint32_t mesh, int32_t p) {
  uint32_t g = group_at(attribute(mesh, amo_primitives), 4, p);
  // Bit 31 of the count word is the cull flag, not part of the count: 0x80000005 is five vertices
  // with cull type 1.
  return g ? static_cast<int32_t>(port_read32(g) & 0x7FFFFFFFu) : -1;
}

int32_t GetPrimCullTypeAMOModelMesh(uint32_t mesh, int32_t p) {
  uint32_t g = group_at(attribute(mesh, amo_primitives), 4, p);
  return g ? static_cast<int32_t>(port_read32(g) >> 31) : -1;
}

int32_t GetPrimVertexIndexAMOModelMesh(uint32_t mesh, int32_t p, uint32_t k) {
  amo_chunk c = attribute(mesh, amo_primitives);
  uint32_t g = group_at(c, 4, p);
  if (!g || k >= (port_read32(g) & 0x7FFFFFFFu)) return -1;
  uint32_t at = g + 4 + 4 * k;
  // The count word can lie inside the chunk while its entries run past the end, so the entry
  // itself is checked too.
  return c.holds(at, 4) ? static_cast<int32_t>(port_read32(at)) : -1;
}

int32_t GetMaterialIndexAMOModelMesh(uint32_t mesh, uint32_t p) {
  amo_chunk c = attribute(mesh, amo_material_indices);
  uint64_t at = static_cast<uint64_t>(c.data()) + 4ull * p;
  if (!c.at || at + 4 > c.end) return -1;
  return static_cast<int32_t>(port_read32(static_cast<uint32_t>(at)));
}

int32_t GetMatrixIndexNumAMOModelMesh(uint32_t mesh, int32_t p) {
  uint32_t g = group_at(attribute(mesh, amo_matrix_indices), 4, p);
  // Here a missing group gives 0, not the -1 the primitive and weight counts use.
  return g ? static_cast<int32_t>(port_read32(g)) : 0;
}

int32_t GetMatrixIndexAMOModelMesh(uint32_t mesh, int32_t p, uint32_t k) {
  amo_chunk c = attribute(mesh, amo_matrix_indices);
  uint32_t g = group_at(c, 4, p);
  if (!g || k >= port_read32(g)) return 0;
  uint32_t at = g + 4 + 4 * k;
  return c.holds(at, 4) ? static_cast<int32_t>(port_read32(at)) : 0;
}

int32_t GetWeightNumAMOModelMesh(uint32_t mesh, int32_t v) {
  uint32_t g = group_at(attribute(mesh, amo_weights), 8, v);
  return g ? static_cast<int32_t>(port_read32(g)) : -1;
}

uint32_t GetWeightAMOModelMesh(uint32_t mesh, int32_t v, uint32_t k) {
  amo_chunk c = attribute(mesh, amo_weights);
  uint32_t g = group_at(c, 8, v);
  if (!g || k >= port_read32(g)) return 0;
  uint32_t at = g + 4 + 8 * k;
  // Returns the address of the 8-byte entry, a slot number followed by a float percentage, or 0
  // when it is missing.
  return c.holds(at, 8) ? at : 0;
}

// Returns 1 when some primitive's material differs from the first one's. The converters then add a
// material word per primitive to the stream; a mesh with a single material goes without.
int32_t CheckMaterialChangeAMO(uint32_t mesh) {
  int32_t n = GetPrimitiveNumAMOModelMesh(mesh);
  amo_chunk c = attribute(mesh, amo_material_indices);
  if (!c.at || n <= 1) return 0;
  // Entries past the chunk read as -1, as the accessor gives them.
  auto material = [&](uint32_t p) {
    uint64_t at = static_cast<uint64_t>(c.data()) + 4ull * p;
    return at + 4 > c.end ? -1 : static_cast<int32_t>(port_read32(static_cast<uint32_t>(at)));
  };
  int32_t first = material(0);
  for (int32_t p = 1; p < n; p++) {
    int32_t m = material(static_cast<uint32_t>(p));
    if (m != first) return 1;
    if (m == -1) return 0;  // past the chunk: every later entry is -1 too
  }
  return 0;
}

// Works in two passes: the first validates every group and adds up the indices, the second writes
// into a buffer of the size found. out->primitives and out->kind must be set beforehand.
int32_t ConvertPrimitiveAMO(CLAY_SOURCE* out, uint32_t mesh, int32_t weighted) {
  int32_t count = out->primitives;
  amo_chunk prims = attribute(mesh, amo_primitives);
  if (count < 0 || !prims.at) return 0;
  bool materials = (out->kind & clay_kind_materials) != 0;
  bool matrices = (out->kind & clay_kind_skinned) != 0;
  // Every group must lie inside the chunk, so the sum cannot run past memory; 64 bits all the same.
  uint64_t indices = 0;
  group_walk w(prims, 4);
  for (int32_t p = 0; p < count; p++, w.next()) {
    if (!w.valid()) return 0;
    uint32_t n = w.word() & 0x7FFFFFFFu;
    // The second pass reads these indices without checking again, so a group that overruns the
    // chunk has to fail here.
    if (!prims.holds(w.at + 4, 4ull * n)) return 0;
    indices += n;
  }
  uint64_t n_prims = static_cast<uint32_t>(count);
  // Two bytes each for a primitive's header, its indices and its optional material, four for its
  // matrices. Strips of 4 and 3 vertices with materials take 2 * (2 + 7 + 2) = 22 bytes, or 30
  // with matrices. Index space is counted whether or not index lists are written.
  uint64_t size = 2 * (n_prims + indices + (materials ? n_prims : 0)) + (matrices ? 4 * n_prims : 0);
  if (size > 0x7FFFFFFFu) return 0;
  uint32_t stream = flAllocMemory(static_cast<int32_t>(size));
  out->stream = stream;
  if (!stream) return 0;
  out->stream_bytes = static_cast<int32_t>(size);

  amo_chunk material_chunk = attribute(mesh, amo_material_indices);
  amo_chunk matrix_chunk = attribute(mesh, amo_matrix_indices);
  group_walk mw(matrix_chunk, 4);
  uint8_t* at = port_at<uint8_t>(stream);
  group_walk pw(prims, 4);
  for (int32_t p = 0; p < count; p++, pw.next()) {
    uint32_t word = pw.word();
    uint32_t n = word & 0x7FFFFFFFu;
    // The header word holds the vertex count plus one of two flags chosen by bit 31: five vertices
    // give 0x8005 when it is set and 0x4005 when it is clear.
    put16(at, n + ((word >> 31) ? 0x8000u : 0x4000u));
    if (materials) {
      // 0xFFFF stands in when the mesh has no material index chunk.
      uint32_t m = 0xFFFF;
      if (material_chunk.at) {
        uint32_t e = material_chunk.data() + 4 * static_cast<uint32_t>(p);
        if (!material_chunk.holds(e, 4)) return 0;
        m = port_read32(e);
      }
      put16(at, m);
    }
    if (weighted && matrices) {
      // Unused slots stay 0, and a mesh without a matrix chunk still gets both words, so the
      // stream layout does not change.
      uint32_t m[4] = {0, 0, 0, 0};
      if (matrix_chunk.at) {
        if (!mw.valid()) return 0;
        uint32_t k = mw.word();
        // The two words below have room for four matrix indices, so a larger group fails the
        // conversion.
        if (k > 4) return 0;
        if (!matrix_chunk.holds(mw.at + 4, 4 * k)) return 0;
        for (uint32_t j = 0; j < k; j++) m[j] = port_read32(mw.at + 4 + 4 * j);
        mw.next();
      }
      // Two indices share a word, the earlier one in the high byte: 3, 7, 1 is written as 0x0307,
      // 0x0100.
      put16(at, m[0] << 8 | m[1]);
      put16(at, m[2] << 8 | m[3]);
    }
    if (out->kind & clay_kind_index_lists)
      for (uint32_t k = 0; k < n; k++) put16(at, port_read32(pw.at + 4 + 4 * k));
  }
  return 1;
}

int32_t ConvertModelMeshAMO_NormalModel(CLAY_SOURCE* out, uint32_t mesh) {
  return normal_conversion(out, mesh, clay_format_textured, true);
}

int32_t ConvertModelMeshAMO_NormalModel2(CLAY_SOURCE* out, uint32_t mesh) {
  return normal_conversion(out, mesh, clay_format_lit, false);
}

int32_t ConvertModelMeshAMO_WeightModel(CLAY_SOURCE* out, uint32_t mesh) {
  out->kind = clay_kind_strips;
  out->primitives = GetPrimitiveNumAMOModelMesh(mesh);
  if (CheckMaterialChangeAMO(mesh) == 1) out->kind += clay_kind_materials;
  // Has to come before ConvertPrimitiveAMO, which reserves and writes the matrix words only when
  // this bit is set.
  out->kind += clay_kind_skinned;
  if (!ConvertPrimitiveAMO(out, mesh, 1)) return 0;
  out->format = clay_format_weighted;
  out->vertices = GetVertexNumAMOModelMesh(mesh);
  vertex_chunks v;
  if (!vertex_sources(mesh, out->vertices, true, true, v)) return 0;
  // 40 bytes are the 36 of a textured vertex plus the weights word at offset 36.
  if (!take_vertex_array(out, out->vertices, 40)) return 0;
  uint8_t* rec = port_at<uint8_t>(out->vertex_array);
  // Weight groups are matched to vertices by position, so this walk moves on in step with the
  // vertex loop and a mesh with too few groups fails.
  group_walk ww(v.weight, 8);
  for (uint32_t i = 0; i < static_cast<uint32_t>(out->vertices); i++, rec += 40, ww.next()) {
    if (!ww.valid() || !v.weight.holds(ww.at + 4, 8ull * ww.word())) return 0;
    write_vertex(rec, v, i, true);
    uint32_t weights = weights_word(ww.at);
    memcpy(rec + 36, &weights, 4);
  }
  return 1;
}

int32_t ConvertModelMeshAMO(CLAY_SOURCE* out, uint32_t mesh) {
  amo_chunk model = amo_read_chunk(mesh);
  if (!model.at) return 0;
  return convert_by_type(out, mesh, model.type);
}

int32_t plAMOCreateClayFromImage(CLAY_SOURCE* out, uint32_t image, int32_t n) {
  amo_chunk model = list_entry(image, amo_model_list, static_cast<uint32_t>(n));
  if (!model.at || (model.type & 0xFF) != amo_mesh_model) return 0;
  // Set before the conversion is chosen, so the material count is filled in even when the
  // conversion then returns 0.
  out->materials = static_cast<uint16_t>(plAMOGetMaterialListNum(image, static_cast<uint32_t>(n)));
  return convert_by_type(out, model.at, model.type);
}

}  // extern "C"
