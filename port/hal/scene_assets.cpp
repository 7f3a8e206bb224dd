// Scene asset loading: an expanded scene block becomes textures, materials, clays and
// hierarchies in the resource lists. Scene blocks are disc data, so every walk stops at the end of
// the work area the block lies in and every list index is checked before it is used.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "port/hal/graphics_entries.h"
#include "port/hal/scene_assets.h"
#include "port/hal/texture_records.h"
#include "port/records/ahi.h"
#include "port/records/clay.h"
#include "port/records/fl_memory.h"
#include "port/records/fl_render_state.h"
#include "port/records/module_range.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/game_entry.h"
#include "port/runtime/module_address.h"

namespace {

// Offsets from the start of the free work area. Six member blocks of 0x15000 bytes run from
// 0x758000 to 0x7D6000, inside the 0x800000 bytes of free_work_size.
constexpr uint32_t member_blocks = 0x758000;
constexpr uint32_t member_block_size = 0x15000;
constexpr uint32_t mode_faces = 0x236000;
constexpr uint32_t select_faces = 0x2E9000;

uint32_t F() { return RAM_FREE_WORK_START; }
// An address outside module memory reads as 0, so a damaged offset ends a walk instead of
// faulting. wr has no such test: its callers check the address first.
uint32_t rd(uint32_t a) { return port_in_module(a, 4) ? port_read32(a) : 0; }
void wr(uint32_t a, uint32_t v) { memcpy(port_at<void>(a), &v, 4); }
int16_t rd16s(uint32_t a) { return port_in_module(a, 2) ? static_cast<int16_t>(port_read16(a)) : 0; }
uint8_t sys_byte(uint32_t offset) { return SystemWork[offset]; }
uint8_t pl_byte(int p, uint32_t offset) { return reinterpret_cast<const uint8_t*>(&player_work[p])[offset]; }

void expand(uint32_t source, uint32_t destination) { Meltw__as_i32i32_i32(source, destination); }
void light0() { light_set__as_i32_i32(0); }

// Header at B: its +8 holds the address the block was built for; it becomes B + 32 and the two
// data addresses move by the same amount. Then each table entry's picture offset becomes an
// address.
void rebase(uint32_t header, uint32_t table) {
  if (header && static_cast<uint64_t>(header) + 32 <= port_work_area_end(header)) {
    // Taken before +8 is overwritten. For a header at 0x1000 built for address 0, moved is 0x1020
    // and a stored 0x40 becomes 0x1060. Unsigned wrap makes a move to a lower address work too.
    uint32_t moved = header + 32 - rd(header + 8);
    wr(header + 8, header + 32);
    wr(header, rd(header) + moved);
    wr(header + 4, rd(header + 4) + moved);
  }
  uint32_t end = port_work_area_end(table);
  // The table address is added on each run, so a table may be rebased once per expansion. The
  // 64-bit sum keeps an entry near the top of the address range from wrapping past the end test.
  for (uint32_t e = table; static_cast<uint64_t>(e) + 16 <= end && rd16s(e) > 0; e += 16) wr(e + 8, rd(e + 8) + table);
}

// Sprite sets: no model block, entries while the picture offset is positive.
void rebase_sprites(uint32_t table) {
  uint32_t end = port_work_area_end(table);
  // The offset is tested as signed, so 0 or a value with the top bit set ends the set.
  for (uint32_t e = table; static_cast<uint64_t>(e) + 16 <= end && static_cast<int32_t>(rd(e + 8)) > 0; e += 16)
    wr(e + 8, rd(e + 8) + table);
}

// The flag belongs to the caller, one per message, so a fault repeated on each load prints once.
// The text must take exactly two ints.
void report_once(bool& said, const char* text, int32_t a, int32_t b) {
  if (said) return;
  said = true;
  fprintf(stderr, text, a, b);
}

// Texture entry e of the (not yet rebased) table at F gets the picture: expanded to F + its offset.
uint32_t entry_at(uint32_t e) { return F() + 16 * e; }
// Must run after the block is expanded to F() and before finish() rebases it, while +8 still holds
// an offset. Entry 5, for example, lies at F() + 80 and its offset at F() + 88.
void patch(uint32_t e, uint32_t picture) {
  uint32_t entry = entry_at(e);
  if (static_cast<uint64_t>(entry) + 16 > static_cast<uint64_t>(F()) + free_work_size) return;
  uint32_t offset = rd(entry + 8);
  if (offset >= free_work_size) return;  // a destination outside the work area
  expand(picture, F() + offset);
}
// Copies the offset and expands nothing, so both entries show one picture. Testing the higher
// index covers both entries.
void share_destination(uint32_t e, uint32_t from) {
  if (static_cast<uint64_t>(entry_at(e > from ? e : from)) + 16 > static_cast<uint64_t>(F()) + free_work_size) return;
  wr(entry_at(e) + 8, rd(entry_at(from) + 8));
}

// Picture w of member block m (m 0-2 player 1's team, 3-5 player 2's).
uint32_t member_picture(uint32_t m, uint32_t w) {
  // The block opens with a table of offsets from its own start. Member 4, picture 1: the block is
  // at F() + 0x7AC000 and the word at +4 gives the picture's place.
  uint32_t block = F() + member_blocks + m * member_block_size;
  return block + rd(block + 4 * w);
}

// Entries of a three-member list without a member of their own get the last patched one's place.
void fill(const uint8_t* x, uint32_t members) {
  // With no member there is no place to share, and three members need no filling. With one member,
  // x[1] and x[2] take the place of x[0].
  if (members < 1 || members > 2) return;
  for (uint32_t k = members; k < 3; k++) share_destination(x[k], x[members - 1]);
}

// Capped at 3 because the conversion lists have three entries per player and each team has three
// member blocks.
uint32_t team_count(int p) {
  uint32_t n = pl_byte(p, 1325);
  return n > 3 ? 3 : n;
}
// Maps a position in the team to a member number. The cap at 2 keeps 3 * p + order inside the
// team's own blocks.
uint32_t order(int p, uint32_t i) {
  uint32_t o = pl_byte(p, 1316 + i);
  return o > 2 ? 2 : o;
}

// Standard steps 2-4 for a use: light, rebase, textures, materials, models.
int32_t finish(uint32_t header, int32_t list, AR_MODEL_SET* set) {
  light0();
  // The order matters: loading reads picture addresses that rebase makes, materials look up the
  // textures just loaded, and models use the set's material records. The result is that of the
  // model step alone.
  rebase(header, F());
  AR_load_texture_memory(list, F());
  AR_set_material(set, header, list);
  return AR_set_model(set, header);
}

// The offset is in bytes and a set is 32 bytes, so 64 is slot 2 and 96 is slot 3, the same set
// load_arc_texture reaches with slot 3.
AR_MODEL_SET* model_set(uint32_t offset) { return reinterpret_cast<AR_MODEL_SET*>(reinterpret_cast<uint8_t*>(model_work) + offset); }

// r[1] is the offset of the packed stream in the free work area, and r[0] is the header's offset
// once the stream is expanded to the area's start.
int32_t standard(const uint32_t* r) {
  expand(F() + r[1], F());
  return finish(F() + r[0], list_scene, model_set(64));
}

int32_t team_from_result() { return sys_byte(273) & 1; }

// Per-model render states and the clay list entries shared by the two model builders.
struct model_lists {
  // Points into ClayWork itself, so what the builders store through it lands in the shared list.
  AR_CLAY_REC* first;
  int32_t count;
};

// Reserves one run of clay entries for the set and reads the material numbers of its models. On -1
// neither the set nor the list has changed.
int32_t take_clays(AR_MODEL_SET* set, uint32_t amo, model_lists& out) {
  int32_t c = plAMOGetModelNum(amo);
  // The sum must stay below the limit: with 800 entries used, 31 more models pass and 32 are
  // refused.
  if (c < 0 || ClayWorkPtr + c >= resource_list_limit) return -1;
  set->clay_count = static_cast<int16_t>(c);
  set->first_clay = static_cast<int16_t>(ClayWorkPtr);
  set->clays = port_addr(&ClayWork[ClayWorkPtr]);
  out.first = &ClayWork[ClayWorkPtr];
  out.count = c;
  ClayWorkPtr += c;
  for (int32_t i = 0; i < c; i++) {
    AR_CLAY_REC& rec = out.first[i];
    int32_t n = plAMOGetMaterialListNum(amo, static_cast<uint32_t>(i));
    // The full count is kept even above 32; model_states clips it when it walks the slots.
    rec.materials = static_cast<uint32_t>(n < 0 ? 0 : n);
    // The record has 32 slots, so a longer list is read into a temporary array and its first 32
    // numbers are kept.
    if (n <= 32) {
      plAMOGetMaterialList(amo, static_cast<uint32_t>(i), port_addr(rec.material));
    } else {
      uint32_t* all = static_cast<uint32_t*>(calloc(static_cast<size_t>(n), 4));
      if (all) {
        plAMOGetMaterialList(amo, static_cast<uint32_t>(i), port_addr(all));
        memcpy(rec.material, all, sizeof rec.material);
        free(all);
      }
    }
  }
  return 0;
}

// Needs the set's materials filled in by AR_set_material, since it checks numbers against
// material_count and passes on record addresses.
void model_states(AR_MODEL_SET* set, const AR_CLAY_REC& rec) {
  static bool said_slots, said_number;
  set_shader_status(static_cast<int32_t>(rec.flags));
  uint32_t n = rec.materials;
  if (n > 32) {
    report_once(said_slots, "AR_set_model: %d materials for 32 slots (model flags 0x%x)\n", static_cast<int32_t>(n),
                static_cast<int32_t>(rec.flags));
    n = 32;
  }
  for (uint32_t l = 0; l < n; l++) {
    uint32_t m = rec.material[l];
    // A number outside the set is skipped, and that slot's render state keeps its earlier value.
    if (m >= static_cast<uint32_t>(set->material_count)) {
      report_once(said_number, "AR_set_model: material %d of a set of %d\n", static_cast<int32_t>(m), set->material_count);
      continue;
    }
    // Slots 0 to 31 map to states 57 to 88. Records are 76 bytes, so material 3 is at materials +
    // 228.
    flSetRenderState(57 + l, set->materials + 76 * m);
  }
}

// Model k's flags (its word of the flag array, 0 past the block's work area) and its states.
void begin_model(AR_MODEL_SET* set, AR_CLAY_REC& rec, uint32_t flag_word, uint32_t end) {
  // Both builders call this before creating the clay, so the model's flags and materials are in
  // force by then.
  rec.zero = 0;
  rec.flags = static_cast<uint64_t>(flag_word) + 4 <= end ? rd(flag_word) : 0;
  model_states(set, rec);
}

// Reserves nodes for the whole image first, then packs the trees' nodes one after another into
// that run and records where each tree starts.
int32_t build_hierarchies(AR_MODEL_SET* set, uint32_t ahi) {
  int32_t h = plAHIGetModelNum(ahi);
  if (h < 0 || HierarchyWorkPtr + h >= resource_list_limit) return -1;
  set->hierarchy_count = static_cast<int16_t>(h);
  set->first_hierarchy = static_cast<int16_t>(HierarchyWorkPtr);
  set->hierarchy = port_addr(&HierarchyWork[HierarchyWorkPtr]);
  int32_t first_node = HierarchyWorkPtr;
  HierarchyWorkPtr += h;
  int32_t t = plAHIGetTreeNum(ahi);
  if (t < 0 || RootIDWorkPtr + t >= resource_list_limit) return -1;
  set->trees = t;
  set->roots = port_addr(&RootIDWork[RootIDWorkPtr]);
  uint32_t* roots = &RootIDWork[RootIDWorkPtr];
  RootIDWorkPtr += t;
  int32_t used = 0;
  for (int32_t i = 0; i < t; i++) {
    MEM_FRAME mark;
    // The motion set's memory is temporary: it is taken after this mark and given back as soon as
    // the handle has been made.
    flGetFrame(&mark);
    int32_t size = plGetInitMotionSetSizeFromAHI(ahi, i);
    uint32_t memory = flAllocMemory(size);
    MOTION_SET_RECORD motion;
    memset(&motion, 0, sizeof motion);
    plCreateInitMotionSetFromAHI(&motion, port_at<uint8_t>(memory), ahi, i);
    uint32_t handle = flCreateInitMotionSetHandle(&motion);
    flReleaseFrame(&mark);
    int32_t nodes = flGetHierarchyNum(handle);
    // The tree's nodes must fit the nodes the model count reserved.
    if (nodes < 0 || used + nodes > h) {
      static bool said;
      report_once(said, "AR_set_model: tree %d needs more than the %d nodes reserved\n", i, h);
      flReleaseInitMotionSetHandle(handle);
      roots[i] = 0;
      continue;
    }
    HIERARCHY_NODE* b = &HierarchyWork[first_node + used];
    flGetHierarchy(b, handle);
    // A root is the address of its tree's first node; 0 means the tree was not built.
    roots[i] = port_addr(b);
    used += nodes;
    flReleaseInitMotionSetHandle(handle);
  }
  return 0;
}

}  // namespace

extern "C" {

// Gives table entries consecutive list slots from list on, until a first halfword of 0 or less or
// the end of the work area. The table must already be rebased. An empty table is a success, and
// after -1 the entries loaded before stay listed.
int32_t AR_load_texture_memory(int32_t list, uint32_t table) {
  uint32_t end = port_work_area_end(table);
  if (static_cast<uint64_t>(table) + 16 > end || rd16s(table) <= 0) return 0;
  uint32_t entry = table;
  for (int32_t i = list;; i++) {
    if (i < 0 || i >= static_cast<int32_t>(tex_ctrl_bytes)) return -1;
    // 0xFF marks a free list slot, so loading over a list still in use fails. TexWork indices stay
    // below 128 and so never look like that mark.
    if (TexCtrlWork[i] != 0xFF || TexWorkPtr < 0 || TexWorkPtr >= 128) return -1;
    uint32_t flags = rd(entry + 4);
    uint32_t handle = 0;
    // Bits 16 and 17 choose the format and the low byte decides on a palette: 0x20013 is a PIC
    // picture with a palette entry, as 0x13 is above 15. Larger flags give handle 0 but still take
    // a slot, which keeps later texture numbers right.
    if (flags <= 0x3FFFF) {
      uint32_t picture = rd(entry + 8);
      switch ((flags >> 16) & 3) {
        // This format is given the table entry itself, the others the picture address.
        case 0: handle = flCreateTextureFromMemory(port_at<const THD_REC>(entry), 4); break;
        case 1: handle = flCreateTextureFromTIM2_2(port_at<const uint8_t>(picture), 4); break;
        case 2: handle = flCreateTextureFromPIC_2(port_at<const uint8_t>(picture), 4); break;
        default: handle = flCreateTextureFromBMP_2(port_at<const uint8_t>(picture), 4); break;
      }
    }
    TexWork[TexWorkPtr] = handle;
    if ((flags & 0xFF) > 15) {
      if (PalWorkPtr < 0 || PalWorkPtr >= 64) return -1;
      // PalWork holds pairs of texture handle and the entry's halfword at +14; -1 in the first
      // word marks a free pair.
      if (PalWork[2 * PalWorkPtr] != -1) return -1;
      PalWork[2 * PalWorkPtr] = static_cast<int32_t>(handle);
      PalWork[2 * PalWorkPtr + 1] = rd16s(entry + 14);
      PalWorkPtr++;
    }
    // The slot is listed last, so an entry that failed on its palette leaves it marked free.
    TexCtrlWork[i] = static_cast<uint8_t>(TexWorkPtr);
    TexWorkPtr++;
    entry += 16;
    if (static_cast<uint64_t>(entry) + 16 > end || rd16s(entry) <= 0) return 0;
  }
}

// Must follow AR_load_texture_memory for the same list, because texture numbers become handles
// here. Reserves a run of MaterialWork and returns -1 with the set untouched if it does not fit.
int32_t AR_set_material(AR_MODEL_SET* set, uint32_t block, int32_t list) {
  static bool said;
  uint32_t amo = rd(block);
  int32_t n = plAMOGetMaterialNum(amo), m = MaterialWorkPtr;
  if (n < 0 || n + m >= resource_list_limit) return -1;
  set->material_count = static_cast<int16_t>(n);
  set->first_material = static_cast<int16_t>(m);
  set->materials = port_addr(&MaterialWork[m]);
  MaterialWorkPtr = n + m;
  for (int32_t j = 0; j < n; j++) {
    FL_MATERIAL* rec = &MaterialWork[m + j];
    plAMOSetMaterialData(amo, j, rec);
    int16_t k;
    memcpy(&k, reinterpret_cast<uint8_t*>(rec) + 68, 2);
    // The number at +68 counts from the list's start: texture 3 of list_scene is looked up in
    // TexCtrlWork[2195].
    int32_t at = list + k;
    uint32_t handle = 0;
    // A free slot holds 0xFF and fails the test below 128. The material is then kept with texture
    // handle 0, and loading goes on.
    if (at >= 0 && at < static_cast<int32_t>(tex_ctrl_bytes) && TexCtrlWork[at] < 128 &&
        TexCtrlWork[at] < TexWorkPtr) {
      handle = TexWork[TexCtrlWork[at]];
    } else {
      report_once(said, "AR_set_material: texture %d of list %d is not loaded\n", k, list);
    }
    rec->texture = handle;
  }
  return 0;
}

// Needs a rebased block and a set already given its materials. A model whose clay cannot be built
// gets handle -1 and the others still follow; -1 is returned when a resource list has no room or a
// count is negative.
int32_t AR_set_model(AR_MODEL_SET* set, uint32_t block) {
  uint32_t amo = rd(block), ahi = rd(block + 4), flags_at = rd(block + 8);
  model_lists clays;
  if (take_clays(set, amo, clays) < 0) return -1;
  uint32_t end = port_work_area_end(block);
  for (int32_t k = 0; k < clays.count; k++) {
    AR_CLAY_REC& rec = clays.first[k];
    begin_model(set, rec, flags_at + 4u * k, end);
    uint32_t lighting = flGetRenderState(1);
    // State 1 is switched off while the clay is made if state 21 is 1, and afterwards put back to
    // the value read above.
    if (lighting && flGetRenderState(21) == 1) flSetRenderState(1, 0);
    MEM_FRAME mark;
    flGetFrame(&mark);
    CLAY_SOURCE source;
    memset(&source, 0, sizeof source);
    if (plAMOCreateClayFromImage(&source, amo, k))
      rec.handle = static_cast<int32_t>(flCreateClayHandle(&source, 6));
    else
      rec.handle = -1;
    flReleaseFrame(&mark);
    if (lighting) flSetRenderState(1, lighting);
  }
  return build_hierarchies(set, ahi);
}

// Unlike AR_set_model, this makes no clay handles: it packs copies of the clays into buffer and
// stores each copy's address as the handle.
int32_t AR_set_effect_model(AR_MODEL_SET* set, uint32_t block, uint32_t buffer) {
  uint32_t amo = rd(block), ahi = rd(block + 4), flags_at = rd(block + 8);
  model_lists clays;
  if (take_clays(set, amo, clays) < 0) return -1;
  uint32_t end = port_work_area_end(block);
  uint32_t buffer_end = port_work_area_end(buffer);
  for (int32_t k = 0; k < clays.count; k++) {
    AR_CLAY_REC& rec = clays.first[k];
    begin_model(set, rec, flags_at + 4u * k, end);
    MEM_FRAME mark;
    flGetFrame(&mark);
    CLAY_SOURCE source;
    memset(&source, 0, sizeof source);
    if (!plAMOCreateClayFromImage(&source, amo, k)) {
      // A failed clay takes no room, so the next copy starts at the same address.
      rec.handle = -1;
      flReleaseFrame(&mark);
      continue;
    }
    // Sizes round up to a multiple of 4 to keep the next copy aligned: 50 bytes of primitives and
    // 100 of vertices need 36 + 52 + 100 = 188.
    uint32_t prims = (static_cast<uint32_t>(plClayGetPrimitiveSize(port_addr(&source))) + 3) & ~3u;
    uint32_t verts = (static_cast<uint32_t>(plVertexGetSize(port_addr(&source.format))) + 3) & ~3u;
    uint64_t need = 36ull + prims + verts;
    if (static_cast<uint64_t>(buffer) + need > buffer_end) {
      flReleaseFrame(&mark);
      fprintf(stderr, "AR_set_effect_model: clay %d of %u bytes does not fit the effect area\n", k,
              static_cast<uint32_t>(need));
      return -1;
    }
    // The copy's two addresses are turned to the buffer while source keeps the old ones, which the
    // copying below still reads. The layout is record, primitives, vertices.
    CLAY_SOURCE copy = source;
    copy.stream = buffer + 36;
    copy.vertex_array = buffer + 36 + prims;
    memcpy(port_at<void>(buffer), &copy, 36);
    flMemcpy(port_at<void>(copy.stream), port_at<const void>(source.stream), prims);
    flMemcpy(port_at<void>(copy.vertex_array), port_at<const void>(source.vertex_array), verts);
    rec.handle = static_cast<int32_t>(buffer);
    buffer += static_cast<uint32_t>(need);
    flReleaseFrame(&mark);
  }
  return build_hierarchies(set, ahi);
}

// Expects the block to be expanded at F() already. The slot counts whole 32-byte sets in
// model_work.
int32_t load_nml_texture(int32_t list, const uint32_t* model_offset, int32_t slot) {
  light0();
  uint32_t file = F();
  uint32_t header = file + *model_offset;
  rebase(header, file);
  AR_load_texture_memory(list, file);
  AR_MODEL_SET* set = &reinterpret_cast<AR_MODEL_SET*>(model_work)[slot];
  AR_set_material(set, header, list);
  return AR_set_model(set, header);
}

// The record serves twice: its second word locates the stream, and its first is the header offset
// load_nml_texture reads. The result is 0 even if a step fails.
int32_t load_arc_texture(int32_t list, const uint32_t* record, int32_t slot) {
  expand(F() + record[1], F());
  load_nml_texture(list, record, slot);
  return 0;
}

// Sprite records have no header, so here the first word is the stream's offset.
int32_t load_arc_sprite(int32_t list, const uint32_t* record) {
  expand(F() + record[0], F());
  rebase_sprites(F());
  AR_load_texture_memory(list, F());
  return 0;
}

int32_t load_nml_sprite(int32_t list, uint32_t table) {
  rebase_sprites(table);
  return AR_load_texture_memory(list, F());
}

int32_t load_tex_stage() {
  light_set_stage__as__i32();
  expand(F() + 0x670000, F());
  uint32_t header = F() + 0x500000;
  rebase(header, F());
  AR_load_texture_memory(list_stage, F());
  AR_set_material(model_set(0), header, list_stage);
  // Stage type 4 enters the model step with state 1 on; the state is cleared afterwards for all
  // stages.
  if (stage_type == 4) flSetRenderState(1, 1);
  int32_t r = AR_set_model(model_set(0), header);
  flSetRenderState(1, 0);
  return r;
}

int32_t load_tex_effect(const uint32_t* r) {
  expand(F() + r[1], F());
  light0();
  uint32_t header = F() + r[0];
  rebase(header, F());
  AR_load_texture_memory(list_effect, F());
  AR_set_material(model_set(32), header, list_effect);
  // The clays are copied to the common effect area, so a later block expanded over F() does not
  // overwrite them.
  return AR_set_effect_model(model_set(32), header, RAM_COM_EFCT_START);
}

int32_t load_tex_dm00(const uint32_t* r) {
  expand(F() + r[1], F());
  for (int p = 0; p < 2; p++) {
    // Face 6 is the default. A player's own face is used when byte 259 or 260 is set, the player's
    // byte 1240 is set, and the value lies in 0 to 6.
    int32_t v = 6;
    if ((sys_byte(259) | sys_byte(260)) && pl_byte(p, 1240)) {
      v = static_cast<int8_t>(pl_byte(p, 1324));
      if (v < 0 || v > 6) v = 6;
    }
    uint32_t table = F() + mode_faces;
    patch(dm00_tex_conv[p], table + rd(table + 4 * v));
  }
  return finish(F() + r[0], list_scene, model_set(64));
}

int32_t load_tex_dm01(const uint32_t* r) {
  expand(F() + r[1], F());
  for (int p = 0; p < 2; p++) {
    for (int k = 0; k < 3; k++) {
      // The table has 48 faces per value of byte 1341: values 2 and 5 give index 101. A negative
      // index falls back to face 0.
      int32_t index = static_cast<int8_t>(pl_byte(p, 1341)) * 48 + static_cast<int8_t>(pl_byte(p, 1308 + k));
      if (index < 0) index = 0;
      uint32_t table = F() + select_faces;
      patch(dm01_tex_conv[3 * p + k], table + rd(table + 4 * static_cast<uint32_t>(index)));
    }
  }
  return finish(F() + r[0], list_scene, model_set(64));
}

namespace {
int32_t team_pictures(const uint32_t* r, const uint8_t* x, uint32_t picture) {
  expand(F() + r[1], F());
  for (int p = 0; p < 2; p++) {
    uint32_t n = team_count(p);
    // The entry follows the position and the block follows the order: for p = 1, a position 0
    // holding member 2 patches x[3] from block 5.
    for (uint32_t i = 0; i < n; i++) patch(x[3 * p + i], member_picture(3 * p + order(p, i), picture));
    fill(x + 3 * p, n);
  }
  return finish(F() + r[0], list_scene, model_set(64));
}
}  // namespace

int32_t load_tex_dm02(const uint32_t* r) { return team_pictures(r, dm02_tex_conv, 0); }
int32_t load_tex_dm04(const uint32_t* r) { return team_pictures(r, dm04_tex_conv, 2); }

int32_t load_tex_dm03(const uint32_t* r) {
  expand(F() + r[1], F());
  const uint8_t* x = dm03_tex_conv;
  for (int p = 0; p < 2; p++) {
    const uint8_t* e = x + 3 * p;
    uint32_t n = team_count(p);
    auto pic = [&](uint32_t i) { return member_picture(3 * p + order(p, i), 0); };
    // Two members take the outer entries and one takes the middle, so fill(), which packs from the
    // first entry, does not fit here. With no members the entries stay as expanded.
    if (n >= 3) {
      for (uint32_t i = 0; i < 3; i++) patch(e[i], pic(i));
    } else if (n == 2) {
      patch(e[0], pic(0));
      patch(e[2], pic(1));
      share_destination(e[1], e[2]);
    } else if (n == 1) {
      patch(e[1], pic(0));
      share_destination(e[0], e[1]);
      share_destination(e[2], e[1]);
    }
  }
  return finish(F() + r[0], list_scene, model_set(64));
}

namespace {
// Scenes whose data lie in the keep area, already rebased when it was loaded.
int32_t keep_scene(uint32_t table, uint32_t header, int32_t list, AR_MODEL_SET* set) {
  // There is no rebase here, as a second one would add the table address to the picture addresses
  // again.
  light0();
  AR_load_texture_memory(list, RAM_KEEP_WORK_START + table);
  AR_set_material(set, RAM_KEEP_WORK_START + header, list);
  return AR_set_model(set, RAM_KEEP_WORK_START + header);
}
}  // namespace

int32_t load_tex_dm05() { return keep_scene(66816, 267328, list_dm05, model_set(96)); }
int32_t load_tex_dm07() { return keep_scene(347584, 353024, list_dm07, model_set(192)); }
int32_t load_tex_dm18() { return keep_scene(278400, 296128, list_dm18, model_set(128)); }

int32_t load_tex_dm06(const uint32_t* r) {
  expand(F() + r[1], F());
  int p = team_from_result();
  uint32_t n = team_count(p), first = pl_byte(p, 1326);
  for (uint32_t j = 0; j < n; j++) {
    // Starts at the member in byte 1326 and wraps round: with three members and first = 2 the
    // order is 2, 0, 1. With n = 0 the loop never reaches the division.
    uint32_t member = (first + j) % n;
    patch(dm06_tex_conv[j], member_picture(3 * p + order(p, member), 1));
  }
  fill(dm06_tex_conv, n);
  return finish(F() + r[0], list_scene, model_set(64));
}

int32_t load_tex_dm20(const uint32_t* r) {
  expand(F() + r[1], F());
  int p = team_from_result();
  uint32_t n = team_count(p);
  // Blocks are taken in their stored sequence here, not through order(). The fourth entry then
  // gets picture 0 of the team's first block.
  for (uint32_t j = 0; j < n; j++) patch(dm20_tex_conv[j], member_picture(3 * p + j, 3));
  fill(dm20_tex_conv, n);
  patch(dm20_tex_conv[3], member_picture(3 * p, 0));
  return finish(F() + r[0], list_scene, model_set(64));
}

int32_t load_tex_dm29(const uint32_t* r) {
  expand(F() + r[1], F());
  int p = team_from_result();
  uint32_t n = team_count(p);
  for (uint32_t i = 0; i < n; i++) patch(dm29_tex_conv[i], member_picture(3 * p + order(p, i), 0));
  fill(dm29_tex_conv, n);
  return finish(F() + r[0], list_scene, model_set(64));
}

int32_t load_tex_dm30(const uint32_t* r) {
  expand(F() + r[1], F());
  uint32_t a = sys_byte(259) == 1 ? 0 : 3;
  // Blocks 0 and 3 are the first of each team, so 3 - a is always the other team's.
  patch(dm30_tex_conv[0], member_picture(a, 2));
  patch(dm30_tex_conv[1], member_picture(3 - a, 2));
  return finish(F() + r[0], list_scene, model_set(64));
}

int32_t load_tex_dc13(const uint32_t* r) {
  expand(F() + r[1], F());
  uint32_t t = sys_byte(45) & 1;
  // The low bit of byte 45 names a team, and either condition flips it: byte 45 = 1 with byte 264
  // = 0 and byte 259 = 1 keeps team 1, block 3.
  if (sys_byte(264) != 0 || sys_byte(259) == 0) t ^= 1;
  patch(dc13_tex_conv[0], member_picture(3 * t, 1));
  return finish(F() + r[0], list_scene, model_set(64));
}

int32_t load_tex_dc09(const uint32_t* r) {
  expand(F() + r[1], F());
  uint32_t pictures = F() + 0x700000;
  // A second stream goes to 0x700000, and its leading words are offsets: word 0 for the palettes,
  // word 1 for even ids, word 2 for odd ids. A zero word 2 makes odd ids reuse word 1.
  expand(F() + 0x5A0000, pictures);
  vorqsprpltset(pictures + rd(pictures), 0, 4);
  uint32_t odd = rd(pictures + 8) ? rd(pictures + 8) : rd(pictures + 4);
  for (int32_t id = 16; id < 20; id++) {
    uint8_t entry[32];
    // Works on a copy so the shared template stays unchanged. The picture is written as an
    // address, so no rebase is needed; id 18 gets page 0x20000.
    memcpy(entry, dc09_tex_entry, sizeof entry);
    uint32_t picture = pictures + ((id & 1) ? odd : rd(pictures + 4));
    uint32_t page = static_cast<uint32_t>(id - 16) << 16;
    memcpy(entry + 8, &picture, 4);
    memcpy(entry + 12, &page, 4);
    AR_load_texture_once_memory(id, entry);
  }
  return finish(F() + r[0], list_scene, model_set(64));
}

// Returns 0 whatever the loader reports, so a caller cannot tell a failed load from the result.
int32_t load_set(int32_t type) {
  if (type < 0 || type >= scene_load_count || (type >= 53 && type <= 55)) {
    port_asm_hole("load_set of a type without a loader (53-55, above 67)");
    return 0;
  }
  // Two words per type: type 23 uses words 46 and 47.
  const uint32_t* r = &load_adrs_tbl[type * 2];
  switch (type) {
    case 0: load_tex_stage(); break;
    case 1: load_tex_dm04(r); break;
    case 2: load_tex_effect(r); break;
    case 3: load_tex_dm00(r); break;
    case 4:
      // The flag is raised just for the duration of the load and must be cleared again before
      // leaving the case.
      AR_scissor_flag = 1;
      load_tex_dm01(r);
      AR_scissor_flag = 0;
      break;
    case 5: load_tex_dm02(r); break;
    case 6: load_tex_dm03(r); break;
    case 7: load_tex_dm05(); break;
    case 8: load_tex_dm06(r); break;
    case 9: load_tex_dm07(); break;
    // Uses the same list and model set as type 7, so the list's slots must be free again before
    // the other one loads.
    case 11: load_arc_texture(list_dm05, r, 3); break;
    case 12: case 13: case 14: case 15: case 16: case 17: case 18: case 26: case 30:
      AR_scissor_flag = 1;
      standard(r);
      AR_scissor_flag = 0;
      break;
    case 21: load_tex_dm18(); break;
    case 22: load_arc_texture(list_type22, r, 5); break;
    case 23: load_tex_dm20(r); break;
    case 32: load_tex_dm29(r); break;
    case 33: load_tex_dm30(r); break;
    case 34: break;
    case 35: load_arc_sprite(list_sprite, r); break;
    case 45: load_tex_dc09(r); break;
    case 49: load_tex_dc13(r); break;
    // Shares its list and model set with type 21 in the same way.
    case 61: load_arc_texture(list_dm18, r, 4); break;
    case 63: case 64: case 65: case 66: case 67: load_arc_sprite(list_sprite, r); break;
    default: standard(r); break;
  }
  return 0;
}

}  // extern "C"
