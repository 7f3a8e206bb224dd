// PTX1 and PMD1 packs in module memory. A pack is checked whole before anything is created or
// allocated: a bad pack creates nothing and changes nothing the caller holds. Addresses the caller
// gives (pack, handle list, model record, id list, path) are checked against module memory, and
// the heap blocks of a model are freed only as the loader recorded them, never from a record's
// words, so a forged or copied record cannot free foreign memory or a block twice.
#include "port/hal/picture_packs.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "port/hal/graphics_entries.h"
#include "port/hal/picture_packs_parse.h"
#include "port/hal/texture_records.h"
#include "port/records/module_range.h"

namespace {

bool overlaps(uint32_t a, uint64_t a_len, uint32_t b, uint64_t b_len) {
  return uint64_t{a} < uint64_t{b} + b_len && uint64_t{b} < uint64_t{a} + a_len;
}

void put_word(uint32_t list, uint32_t i, uint32_t word) { memcpy(port_at<uint8_t>(list + 4 * i), &word, 4); }
uint32_t get_word(uint32_t list, uint32_t i) {
  uint32_t w;
  memcpy(&w, port_at<const uint8_t>(list + 4 * i), 4);
  return w;
}

// Creates the texture of one checked picture; the handle-list word, 0 when none was made.
uint32_t create_picture(const uint8_t* pack, const ptx_picture& pic, uint32_t i) {
  if (!ptx_texture_side(pic.width) || !ptx_texture_side(pic.height)) {
    fprintf(stderr, "port_load_ptx: picture %u: %dx%d not a 32..1024 power of two\n", i,
            static_cast<int>(pic.width), static_cast<int>(pic.height));
    return 0;
  }
  uint32_t bytes = pic.pixel_bytes + pic.palette_bytes;
  void* block = malloc(bytes ? bytes : 1);
  if (!block) {
    fprintf(stderr, "port_load_ptx: picture %u: out of memory\n", i);
    return 0;
  }
  memcpy(block, pack + pic.offset + ptx_picture_header_bytes, bytes);
  THD_REC thd;
  thd.width = static_cast<int16_t>(pic.width);
  thd.height = static_cast<int16_t>(pic.height);
  thd.format_flags = pic.format;
  thd.pixels = port_addr(block);
  uint32_t word = flCreateTextureFromMemory(&thd, 4);
  free(block);
  // The list keeps 0 for a picture that was not created, never the search's 257.
  if ((word & 0xFFFF) == fl_no_texture_slot) {
    fprintf(stderr, "port_load_ptx: picture %u: no free texture slot\n", i);
    return 0;
  }
  return word;
}

// ---- Loaded models ----

// What the loader allocated for one model: the record as it wrote it and every vertex and face
// block (two per mesh).
struct live_model {
  live_model* next;
  port_pmd_model record;
  uint32_t blocks[];
};

live_model* live_models;

port_pmd_model read_record(uint32_t model) {
  port_pmd_model r;
  memcpy(&r, port_at<const uint8_t>(model), sizeof r);
  return r;
}

void write_record(uint32_t model, const port_pmd_model& r) { memcpy(port_at<uint8_t>(model), &r, sizeof r); }

bool is_zero(const port_pmd_model& r) {
  static const port_pmd_model zero{};
  return memcmp(&r, &zero, sizeof r) == 0;
}

// The entry whose record matches every word of r, and the link pointing at it.
live_model** find_model(const port_pmd_model& r) {
  for (live_model** link = &live_models; *link; link = &(*link)->next)
    if (memcmp(&(*link)->record, &r, sizeof r) == 0) return link;
  return nullptr;
}

void free_model(live_model* m) {
  for (uint32_t i = 0; i < 2 * m->record.meshes; i++) free(port_at<void>(m->blocks[i]));
  free(port_at<void>(m->record.reference_table));
  free(port_at<void>(m->record.material_table));
  free(port_at<void>(m->record.mesh_table));
  free(m);
}

// A model record the caller names: in memory and loaded by us. A zero record is a model that
// failed to load or was freed: no message.
live_model** known_model(const char* who, uint32_t model, port_pmd_model* r) {
  if (!port_in_module(model, sizeof(port_pmd_model))) {
    fprintf(stderr, "%s: model record 0x%x lies outside module memory\n", who, model);
    return nullptr;
  }
  *r = read_record(model);
  live_model** link = find_model(*r);
  if (!link && !is_zero(*r)) fprintf(stderr, "%s: 0x%x is not a loaded model\n", who, model);
  return link;
}

// Copies a checked pack into heap tables; false with *fault at the table that could not be had.
bool copy_model(const uint8_t* pack, const pmd_layout& L, live_model** out, uint64_t* fault) {
  uint64_t node_bytes = sizeof(live_model) + 8ull * L.meshes;
  live_model* m = node_bytes <= 0x7FFFFFF0u ? static_cast<live_model*>(calloc(1, node_bytes)) : nullptr;
  void* refs = calloc(uint64_t{L.references} + 1, pmd_reference_bytes);
  void* mats = calloc(uint64_t{L.materials} + 1, sizeof(port_pmd_material));
  void* meshes = calloc(uint64_t{L.meshes} + 1, sizeof(port_pmd_mesh));
  if (!m || !refs || !mats || !meshes) {
    *fault = !refs ? L.references_at : !mats ? L.materials_at : L.meshes_at;
    free(m);
    free(refs);
    free(mats);
    free(meshes);
    return false;
  }
  m->record = {L.references, L.materials, L.meshes, port_addr(refs), port_addr(mats), port_addr(meshes)};
  memcpy(refs, pack + L.references_at, uint64_t{L.references} * pmd_reference_bytes);
  auto* mat = static_cast<port_pmd_material*>(mats);
  for (uint32_t i = 0; i < L.materials; i++)
    memcpy(&mat[i], pack + L.materials_at + uint64_t{i} * pmd_material_bytes, pmd_material_bytes);
  auto* mesh = static_cast<port_pmd_mesh*>(meshes);
  uint64_t at = L.meshes_at;
  bool ok = true;
  for (uint32_t s = 0; s < L.meshes && ok; s++) {
    port_pmd_mesh& d = mesh[s];
    d.vertices = pack_u32(pack + at);
    d.faces = pack_u32(pack + at + 4);
    d.third = pack_u32(pack + at + 8);
    at += pmd_mesh_header_bytes;
    void* v = calloc(uint64_t{d.vertices} + 1, pmd_vertex_bytes);
    if (!v) {
      *fault = at;
      ok = false;
      break;
    }
    memcpy(v, pack + at, uint64_t{d.vertices} * pmd_vertex_bytes);
    m->blocks[2 * s] = d.vertex_data = port_addr(v);
    at += uint64_t{d.vertices} * pmd_vertex_bytes;
    void* f = calloc(uint64_t{d.faces} + 1, pmd_face_bytes);
    if (!f) {
      *fault = at;
      ok = false;
      break;
    }
    memcpy(f, pack + at, uint64_t{d.faces} * pmd_face_bytes);
    m->blocks[2 * s + 1] = d.face_data = port_addr(f);
    at += uint64_t{d.faces} * pmd_face_bytes;
  }
  if (!ok) {
    free_model(m);  // blocks not yet had are 0
    return false;
  }
  *out = m;
  return true;
}

// For binding: texture reference numbers with their positions, sorted by number then position,
// so the first position of a number is found by a binary search.
struct numbered {
  uint32_t number;
  uint32_t k;
};

int by_number(const void* a, const void* b) {
  const numbered& x = *static_cast<const numbered*>(a);
  const numbered& y = *static_cast<const numbered*>(b);
  if (x.number != y.number) return x.number < y.number ? -1 : 1;
  return x.k < y.k ? -1 : x.k > y.k ? 1 : 0;
}

}  // namespace

extern "C" {

int32_t port_load_ptx(uint32_t pack, uint32_t size, uint32_t list, int32_t capacity) {
  if (size < ptx_header_bytes) return -1;
  if (!port_in_module(pack, size)) {
    fprintf(stderr, "port_load_ptx: pack 0x%x+%u lies outside module memory\n", pack, size);
    return -1;
  }
  const uint8_t* p = port_at<const uint8_t>(pack);
  if (!ptx_is_pack(p, size)) return -1;
  uint32_t n = pack_u32(p + 4);
  if (n == 0) return 0;
  ptx_picture pic;
  uint64_t e = ptx_header_bytes;
  for (uint32_t i = 0; i < n; i++, e = pic.next) {
    ptx_status status = ptx_read_picture(p, size, e, &pic);
    if (status == ptx_truncated) return -1;
    if (status == ptx_bad_format) {
      fprintf(stderr, "port_load_ptx: picture %u: bad format %#x / sizes\n", i, pic.format);
      return -1;
    }
  }
  uint32_t made = capacity <= 0 ? 0 : static_cast<uint32_t>(capacity) < n ? static_cast<uint32_t>(capacity) : n;
  if (made && (!port_in_module(list, 4ull * made) || overlaps(list, 4ull * made, pack, size))) {
    fprintf(stderr, "port_load_ptx: handle list 0x%x for %u pictures lies outside module memory or in the pack\n",
            list, made);
    return -1;
  }
  e = ptx_header_bytes;
  for (uint32_t i = 0; i < made; i++, e = pic.next) {
    ptx_read_picture(p, size, e, &pic);
    put_word(list, i, create_picture(p, pic, i));
  }
  return static_cast<int32_t>(n);
}

int32_t port_load_ptx_file(uint32_t path, uint32_t list, int32_t capacity) {
  uint64_t end = static_cast<uint64_t>(__builtin_wasm_memory_size(0)) * 65536u;
  if (!port_in_module(path, 1) || !memchr(port_at<const void>(path), 0, static_cast<size_t>(end - path))) {
    fprintf(stderr, "port_load_ptx_file: path 0x%x is not a string in module memory\n", path);
    return -1;
  }
  FILE* f = fopen(port_at<const char>(path), "rb");
  if (!f) return -1;
  int32_t result = -1;
  long long size = fseeko(f, 0, SEEK_END) == 0 ? ftello(f) : -1;
  if (size > 0x7FFFFFFF) {
    errno = EOVERFLOW;
  } else if (size > 0 && fseeko(f, 0, SEEK_SET) == 0) {
    void* block = malloc(static_cast<size_t>(size));
    if (block && fread(block, 1, static_cast<size_t>(size), f) == static_cast<size_t>(size))
      result = port_load_ptx(port_addr(block), static_cast<uint32_t>(size), list, capacity);
    free(block);
  }
  fclose(f);
  return result;
}

int32_t port_release_ptx(uint32_t list, int32_t count) {
  if (count <= 0) return 0;
  if (!port_in_module(list, 4ull * static_cast<uint32_t>(count))) {
    fprintf(stderr, "port_release_ptx: handle list 0x%x for %d pictures lies outside module memory\n", list, count);
    return 0;
  }
  for (uint32_t i = 0; i < static_cast<uint32_t>(count); i++) {
    uint32_t word = get_word(list, i);
    if (word & 0xFFFF) flReleaseTextureHandle(word & 0xFFFF);
    if (word > 0xFFFF) flReleasePaletteHandle(word >> 16);
  }
  return 0;
}

int32_t port_load_pmd(uint32_t pack, uint32_t size, uint32_t model) {
  if (!port_in_module(model, sizeof(port_pmd_model))) {
    fprintf(stderr, "port_load_pmd: model record 0x%x lies outside module memory\n", model);
    return 0;
  }
  bool in_memory = port_in_module(pack, size);
  if (in_memory && overlaps(model, sizeof(port_pmd_model), pack, size)) {
    fprintf(stderr, "port_load_pmd: the model record 0x%x lies in the pack\n", model);
    return 0;
  }
  write_record(model, port_pmd_model{});
  if (size < pmd_header_bytes) return 0;
  if (!in_memory) {
    fprintf(stderr, "port_load_pmd: pack 0x%x+%u lies outside module memory\n", pack, size);
    return 0;
  }
  const uint8_t* p = port_at<const uint8_t>(pack);
  if (!pmd_is_pack(p, size)) return 0;
  pmd_layout layout;
  uint64_t fault = 0;
  live_model* m = nullptr;
  if (!pmd_check(p, size, &layout, &fault) || !copy_model(p, layout, &m, &fault)) {
    fprintf(stderr, "port_load_pmd: malformed at %#zx\n", static_cast<size_t>(fault));
    return 0;
  }
  m->next = live_models;
  live_models = m;
  write_record(model, m->record);
  return 1;
}

int32_t port_pmd_bind(uint32_t model, uint32_t ids, int32_t n) {
  port_pmd_model r;
  live_model** link = known_model("port_pmd_bind", model, &r);
  if (!link) return 0;
  uint32_t count = n > 0 ? static_cast<uint32_t>(n) : 0;
  if (count && !port_in_module(ids, 4ull * count)) {
    fprintf(stderr, "port_pmd_bind: id list 0x%x for %d ids lies outside module memory\n", ids, n);
    return 0;
  }
  auto* mat = port_at<port_pmd_material>(r.material_table);
  const uint8_t* refs = port_at<const uint8_t>(r.reference_table);
  uint32_t k_end = count < r.references ? count : r.references;
  numbered* sorted = k_end > 8 ? static_cast<numbered*>(malloc(sizeof(numbered) * k_end)) : nullptr;
  if (sorted) {
    for (uint32_t k = 0; k < k_end; k++) sorted[k] = {pack_u32(refs + 12 * k), k};
    qsort(sorted, k_end, sizeof(numbered), by_number);
  }
  int32_t bound = 0;
  for (uint32_t i = 0; i < r.materials; i++) {
    mat[i].bound = 0;
    if (mat[i].reference < 0) continue;
    uint32_t number = static_cast<uint32_t>(mat[i].reference);
    uint32_t found = k_end;
    if (sorted) {
      uint32_t lo = 0, hi = k_end;
      while (lo < hi) {
        uint32_t mid = lo + (hi - lo) / 2;
        if (sorted[mid].number < number) lo = mid + 1;
        else hi = mid;
      }
      if (lo < k_end && sorted[lo].number == number) found = sorted[lo].k;
    } else {
      for (uint32_t k = 0; k < k_end && found == k_end; k++)
        if (pack_u32(refs + 12 * k) == number) found = k;
    }
    if (found == k_end) continue;
    mat[i].bound = get_word(ids, found);
    if (mat[i].bound) bound++;
  }
  free(sorted);
  return bound;
}

int32_t port_free_pmd(uint32_t model) {
  port_pmd_model r;
  live_model** link = known_model("port_free_pmd", model, &r);
  if (!link) return 0;
  live_model* m = *link;
  *link = m->next;
  free_model(m);
  write_record(model, port_pmd_model{});
  return 0;
}

}  // extern "C"
