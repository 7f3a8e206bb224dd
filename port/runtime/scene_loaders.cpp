// Scene, player, face and message loaders: each knows the entries its scene or fighter needs
// and where in the free work area (RAM_FREE_WORK_START, "free" below) each goes.
#include "port/runtime/scene_loaders.h"

#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "port/host_imports.h"
#include "port/plugins/plugin_dispatch.h"
#include "port/records/sys.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/game_entry.h"
#include "port/runtime/load_queue.h"
#include "port/runtime/lz_ext3_decode.h"
#include "port/runtime/module_address.h"

namespace {

struct load_pair {
  uint32_t file_id;
  uint32_t destination;  // offset from free
};

constexpr int32_t scene_pairs_max = 12;

uint32_t free_at(uint32_t offset) { return RAM_FREE_WORK_START + offset; }

// The two ids of a scene's entry record are signed 16-bit, widened as the game loads them.
uint32_t scene_id(int32_t number, int32_t which) {
  return static_cast<uint32_t>(int32_t{load_file_eng[number * 2 + which]});
}

// The (entry, place) pairs of scene load `number`, for the queued or the waiting loader; -1 for a
// number that has no entries.
int32_t scene_pairs(int32_t number, bool queued, load_pair* out) {
  if (number < 0 || number >= scene_load_count || (number >= 53 && number <= 55)) {
    port_asm_hole("scene load number without entries (53-55, above 67)");
    return -1;
  }
  uint32_t e1 = scene_id(number, 0), e2 = scene_id(number, 1);
  uint32_t a1 = load_adrs_tbl[number * 2], a2 = load_adrs_tbl[number * 2 + 1];
  int32_t n = 0;
  switch (number) {
    case 0:
      if (stage_type >= stage_type_count) {
        port_asm_hole("stage_type of 12 or more");
        return -1;
      }
      out[n++] = {static_cast<uint32_t>(int32_t{stg_bin_eng[stage_type * 2]}), 0x500000};
      out[n++] = {static_cast<uint32_t>(int32_t{stg_bin_eng[stage_type * 2 + 1]}), 0x670000};
      return n;
    case 1:
      out[n++] = {238, a1};
      out[n++] = {240, a2};
      return n;
    case 3:
    case 4:
      out[n++] = {e1, a1};
      out[n++] = {e2, a2};
      out[n++] = number == 3 ? load_pair{225, 0x236000} : load_pair{229, 0x2E9000};
      return n;
    case 8:
      if (!queued) break;
      out[n++] = {e1, 0xA2000};
      out[n++] = {e2, 0x60000};
      return n;
    case 22:
      if (!queued) break;
      out[n++] = {e1, 0xDD000};
      out[n++] = {e2, 0xD5000};
      return n;
    case 34: {
      static const load_pair menu[12] = {{253, 0x22E000}, {254, 0x200000}, {255, 0x2B4000}, {256, 0x254000},
                                         {257, 0x32A000}, {258, 0x2E0000}, {259, 0x3CA000}, {260, 0x35A000},
                                         {261, 0x456000}, {262, 0x3FC000}, {263, 0x798000}, {264, 0x742000}};
      n = queued ? 10 : 12;
      memcpy(out, menu, sizeof(load_pair) * n);
      return n;
    }
    case 35:
    case 63:
    case 64:
    case 65:
    case 66:
    case 67:
      out[n++] = {e1, a1};
      return n;
    case 7:
    case 9:
    case 21:
      return 0;
    default:
      break;
  }
  out[n++] = {e1, a1};
  out[n++] = {e2, a2};
  return n;
}

// Scene 45 (the edit screens) loads at once even when asked to queue.
bool scene_loads_at_once(int32_t number) { return number == 45; }

void scene_load(int32_t number, bool queued) {
  load_pair pairs[scene_pairs_max];
  int32_t n = scene_pairs(number, queued, pairs);
  bool at_once = !queued || scene_loads_at_once(number);
  for (int32_t i = 0; i < n; i++) {
    if (at_once) {
      LoadBin(pairs[i].file_id, free_at(pairs[i].destination));
    } else {
      LoadBinReq(pairs[i].file_id, free_at(pairs[i].destination));
    }
  }
  if (scene_loads_at_once(number)) load_player_edit();
}

uint32_t side_base(uint32_t side) { return RAM_FREE_WORK_START + side * player_data_stride; }

uint32_t word_at(uint32_t address) {
  uint32_t v;
  memcpy(&v, port_at<void>(address), 4);
  return v;
}

// Player 2's face file for character c and face variant v: six characters have faces of their
// own past the 48 common ones.
uint32_t face_p2(uint32_t c, int32_t v) {
  static const uint8_t own[6] = {8, 9, 18, 25, 35, 47};
  for (uint32_t i = 0; i < 6; i++) {
    if (own[i] == c) return v < 0 ? 48 + i : 96 + 2 * i + static_cast<uint32_t>(v);
  }
  return v == 0 || v < 0 ? c : c + 48;
}

// A fighter's data (its entry, at b + 0x200000 up to its tables at b + 0x350000) begins with the
// offsets of its parts: the motion packs, the palettes (eight sets of six) and the effects. One
// that leads out of the area would have the palettes and the decoder read whatever lies past it,
// up to past the end of memory: the run stops instead, naming the entry and the pack that
// replaces it.
constexpr uint32_t fighter_data_size = 0x150000;
constexpr uint32_t fighter_palettes_size = 8 * 192;

const char* fighter_offsets_fault(uint32_t d) {
  constexpr uint32_t parts[] = {4, 12, 28};
  for (uint32_t at : parts)
    if (word_at(d + at) >= fighter_data_size) return "a part's offset leads outside the fighter's area";
  if (word_at(d + 20) > fighter_data_size - fighter_palettes_size) return "its palettes lie outside the fighter's area";
  return nullptr;
}


}  // namespace

extern "C" {

uint32_t player_face_number(uint32_t side, uint32_t character, int32_t variant) {
  return side == 0 ? (variant <= 0 ? character : character + 48) : face_p2(character, variant);
}

void load_req(int32_t number) { scene_load(number, true); }

void load_sub(int32_t number) { scene_load(number, false); }

void load(int32_t number) {
  load_sub(number);
  load_set(number);
}

int32_t load_feplib() { return LoadBin(2, free_at(0x470000)); }

int32_t load_demo_message() { return LoadBin(6, free_at(0x4A9000)); }

void load_win_message() { LoadBin(7, free_at(0x300000)); }

void load_req_win_message() { LoadBinReq(7, free_at(0)); }

void load_player_edit() {
  LoadBin(static_cast<uint32_t>(int32_t{sys_work()->edit_player} + 125), free_at(0x5A0000));
}

void load_player(PLW* p) {
  p->wk.list = work_list_player;
  p->wk.char_id = p->sel_char;
  uint32_t s = p->side_no;
  p->wk.pal_base = s == 1 ? 8 : 0;
  p->wk.char_data = port_data_addr_pl_table_bin + s * 64;
  uint32_t b = side_base(s);
  p->char_data_start = b + 0x200000;
  uint32_t c = p->wk.char_id;
  if (c >= character_count) {
    port_asm_hole("character id above 0x2f");
    return;
  }
  LoadBin(pl_pak_tbl[c], b + 0x200000);
  LoadBin(pl_tbl_tbl[c], b + 0x350000);
  LoadBin(pl_hit_tbl[c], b + 0x35A000);
  LoadBin(em_tbl_tbl[c], b + 0x367000);
  load_tex_player(p);
}


void load_tex_player(PLW* p) {
  uint32_t d = p->char_data_start;
  uint32_t* t = port_at<uint32_t>(p->wk.char_data);
  net_patch_overlay_tbl(d, p->wk.char_id);
  if (const char* fault = fighter_offsets_fault(d)) {
    uint32_t c = p->wk.char_id;
    uint32_t file = c < character_count ? pl_pak_tbl[c] : 0;
    char what[160];
    snprintf(what, sizeof what, "is fighter data the game cannot use: %s", fault);
    fflush(stdout);
    if (!port_gameplay_entry_stop(load_archive_of(file), load_entry_of(file), what))
      fprintf(stderr, "load_tex_player: fighter data, entry %d of AFS%02d.AFS: %s\n", load_entry_of(file),
              load_archive_of(file), fault);
    port_host_exit(2);
  }
  t[0] = d + word_at(d + 4);
  t[1] = d + word_at(d + 12);
  t[4] = 0;
  t[2] = d + word_at(d + 20);
  t[3] = d + word_at(d + 28);
  int32_t k = p->wk.colour;
  int32_t slot = static_cast<uint16_t>(p->wk.pal_base);
  if (k <= 7) {
    vorqsprpltset(t[2] + static_cast<uint32_t>(k * 192), slot, 6);
  } else {
    vorqsprpltset(t[2], slot, 6);
    vorqsprpltset(port_addr(sys_work()->edit_palette), slot, 1);
  }
  uint32_t s = p->side_no;
  uint32_t b = side_base(s);
  t[5] = b + 0x350000;
  t[6] = b + 0x35A000;
  t[7] = b + 0x367000;
  for (uint32_t i = 0; i < 8; i++) t[8 + i] = b + 0x367000 + word_at(b + 0x367000 + 4 * i);
  PL_MT& m = pl_mt[s];
  m.data = d;
  m.pak0 = t[0];
  m.pak1 = t[1];
  m.cache = port_data_addr_MeltCache + s * melt_cache_size;
  flMeltTransChangeData(port_addr(&m));
}

void load_cpy_player(PLW* p) {
  memmove(port_at<void>(p->char_data_start), port_at<void>(RAM_FREE_WORK_START), player_data_stride);
}

int32_t sort_player_face(uint32_t bits, uint32_t* list) {
  int32_t n = 0;
  for (uint32_t side = 0; side < 2; side++) {
    if (!(bits & (1u << side))) continue;
    const PLW& p = player_work[side];
    // A team has at most three members; a larger count would overrun the caller's list.
    uint32_t members = p.team_count < 3 ? p.team_count : 3;
    int32_t v = p.face_variant;
    for (uint32_t k = 0; k < members; k++) {
      uint32_t c = p.team_char[k];
      uint32_t id = player_face_number(side, c, v);
      list[2 * n] = id;
      list[2 * n + 1] = free_at((side == 0 ? 0x758000 : 0x797000) + k * 0x15000);
      n++;
    }
  }
  for (int32_t i = 0; i < n; i++) {
    for (int32_t j = i + 1; j < n; j++) {
      if (list[2 * j] < list[2 * i]) {
        uint32_t id = list[2 * i], at = list[2 * i + 1];
        list[2 * i] = list[2 * j];
        list[2 * i + 1] = list[2 * j + 1];
        list[2 * j] = id;
        list[2 * j + 1] = at;
      }
    }
  }
  return n;
}

void load_req_player_face(uint32_t bits) {
  uint32_t list[2 * face_list_pairs];
  int32_t n = sort_player_face(bits, list);
  for (int32_t i = 0; i < n; i++) LoadBinReq(list[2 * i] + face_entry_base, list[2 * i + 1]);
}

int32_t lz_ext3(const uint8_t* source, uint8_t* destination, uint8_t* end) {
  const uint8_t* memory_end = port_at<const uint8_t>(static_cast<uint32_t>(port_memory_end()));
  // Nothing is written past module memory either.
  uint8_t* stop = end > memory_end ? const_cast<uint8_t*>(memory_end) : end;
  uint32_t damage = 0;
  if (port_lz_ext3_decode(source, memory_end, destination, stop, &damage) != 0) {
    fprintf(stderr, "lz_ext3: damaged stream at source offset %u\n", damage);
    return -1;
  }
  return 0;
}

}  // extern "C"
