// The network tournament's board: a name plate, block letter, entry number and lose mark for each
// of up to eight shown entries, the small entrant list, the bracket pieces of the three layouts,
// the medal, headline, label and block number, and the frame around the local user's entry.
// Every piece takes its visibility, part and row from the tournament records each frame, so the
// board follows the lobby's records. The entries come from the (absent) lobby: a list pointer of
// 0, or entries outside module memory, hide the rows they would fill.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/net/screen_objects.h"
#include "port/runtime/absent_services.h"

namespace {

constexpr uint32_t entry_bytes = 32;
constexpr uint32_t most_rows = 8;  // the user's frame has eight places
constexpr int32_t layouts = 3;
constexpr int32_t progress_max = 3;

struct tour_entry {
  uint8_t b0;
  uint8_t block;     // +1: 1-16
  uint8_t number;    // +2: 1-8
  uint8_t b3;
  uint8_t progress;  // +4: 3 and above count as 3
  uint8_t lost;      // +5
  uint8_t rest[26];
};
static_assert(sizeof(tour_entry) == entry_bytes);

int8_t& group_of(NET_EFF* e) { return reinterpret_cast<int8_t&>(net_work(e)->kind[1]); }

void hide(NET_EFF* e) { e->shown = 0; }

// Shown entry i, or 0 when the list has no entry there inside module memory.
const tour_entry* entry(int32_t i) {
  if (DispEntryPtr == 0 || i < 0) return nullptr;
  uint32_t at = DispEntryPtr + entry_bytes * static_cast<uint32_t>(i);
  if (at < DispEntryPtr || !port_in_module(at, entry_bytes)) return nullptr;
  return port_at<const tour_entry>(at);
}

// How many entries are shown (no more than the user's frame has places for).
int32_t shown_rows() { return CurrentBlockType < most_rows ? CurrentBlockType : most_rows; }

// The layout shown for the current entry count, or -1 when the table gives none.
int32_t layout() {
  if (!net_index_ok("change_current_tbl", CurrentBlockType, sizeof change_current_tbl)) return -1;
  int32_t g = change_current_tbl[CurrentBlockType];
  return g < layouts ? g : -1;
}

// Float i of the array a table cell points at (read byte-wise: a damaged table may point
// anywhere); false when the array is not inside module memory (one hole names the table).
bool pointed(const char* table, const uint32_t* cells, uint32_t count, int32_t cell, int32_t i, float* out) {
  if (!net_index_ok(table, cell, count)) return false;
  uint32_t at = cells[cell] + 4 * static_cast<uint32_t>(i);
  if (cells[cell] == 0 || at < cells[cell] || !port_in_module(at, 4)) {
    port_asm_hole(table);
    return false;
  }
  memcpy(out, port_at<const uint8_t>(at), 4);
  return true;
}
#define POINTED(table, cell, i, out) pointed(#table, table, sizeof table / sizeof table[0], cell, i, out)

// The y of a board row in the current layout.
bool row_y(int32_t row, float* y) {
  int32_t g = layout();
  return g >= 0 && POINTED(tk_tor_num_tbl, g, row, y);
}

// Rows of the board and of the small list show an entry's block letter or entry number.
void entry_piece(NET_EFF* e, uint8_t tour_entry::*byte, uint32_t most, int32_t part_base) {
  if (Tr_matching_chat != 0) return hide(e);
  int32_t row = e->kind;
  int8_t group = group_of(e);
  if (group != 0 && group != 1) return;
  const tour_entry* t = row < shown_rows() ? entry(row) : nullptr;
  uint32_t value = t == nullptr ? 0 : t->*byte;
  if (value < 1 || value > most) return hide(e);
  if (group == 0) {
    float y;
    if (!row_y(row, &y)) return hide(e);
    e->y = y;
  }
  e->shown = 1;
  tk_eff_change(net_work(e), static_cast<int32_t>(value) + part_base);
}

// The medal, headline, label and block number all hide under the matching chat.
bool headline_shown(NET_EFF* e) {
  if (Tr_matching_chat != 0) {
    hide(e);
    return false;
  }
  e->shown = 1;
  GetMaxLevel();
  return true;
}

}  // namespace

extern "C" {

// A name plate or bracket piece of a layout: its texture follows its entry's progress, written
// only when the progress changes.
void tk_tournament_mv(WORK* w) {
  NET_EFF* e = net_eff(w);
  int8_t group = group_of(e);
  if (Tr_matching_chat != 0 || group != layout()) return hide(e);
  const tour_entry* t = entry(e->kind);
  if (t == nullptr) return hide(e);
  e->shown = 1;
  if (e->step == 0) {
    e->step = 1;
    e->timer = -1;
    e->flags |= 0x4000;
  }
  if (e->step > 1 || t->progress == e->timer) return;
  int32_t p = t->progress < progress_max ? t->progress : progress_max;
  float g;
  if (!POINTED(win_tex_u_tbl, group, p, &g)) return;
  e->timer = t->progress;
  tournament_uv(w, g);
}

// A row's block letter (parts 117-132).
void tk_block_mv(WORK* w) { entry_piece(net_eff(w), &tour_entry::block, 16, 116); }

// A row's entry number (parts 108-115).
void tk_number_mv(WORK* w) { entry_piece(net_eff(w), &tour_entry::number, 8, 107); }

// A row's lose mark.
void tk_lose_mv(WORK* w) {
  NET_EFF* e = net_eff(w);
  int32_t row = e->kind;
  const tour_entry* t = Tr_matching_chat == 0 && row < shown_rows() ? entry(row) : nullptr;
  float y;
  if (t == nullptr || t->lost == 0 || !row_y(row, &y)) return hide(e);
  e->shown = 1;
  e->y = y;
}

// A layout's background: shown with its layout.
void tk_dummy_mv(WORK* w) {
  NET_EFF* e = net_eff(w);
  e->shown = Tr_matching_chat == 0 && group_of(e) == layout() ? 1 : 0;
}

void tk_medal_mv(WORK* w) {
  NET_EFF* e = net_eff(w);
  if (!headline_shown(e)) return;
  tk_eff_change(w, DispBlockLevel == 0 ? 134 : 133);
}

void tk_tor_plate_mv(WORK* w) {
  NET_EFF* e = net_eff(w);
  if (!headline_shown(e)) return;
  tk_eff_change(w, DispBlockLevel != 0 ? 116 : 140);
}

// The main tournament's label, on level 1 only.
void tk_tor_honsen_mv(WORK* w) {
  NET_EFF* e = net_eff(w);
  if (!headline_shown(e)) return;
  if (DispBlockLevel != 1) return hide(e);
  tk_eff_change(w, 137);
}

// The block's number, on level 1 only.
void tk_tor_number_mv(WORK* w) {
  NET_EFF* e = net_eff(w);
  if (!headline_shown(e)) return;
  if (DispBlockLevel != 1 || DispBlockNumber > 16) return hide(e);
  tk_eff_change(w, DispBlockNumber + 116);
}

// The frame around the local user's own entry, when it is among the shown ones.
void tk_tor_waku_mv(WORK* w) {
  NET_EFF* e = net_eff(w);
  e->x = tr_pos[0];
  e->y = tr_pos[1];
  int8_t block = MyEntryInfo[1], number = MyEntryInfo[2];
  if (Tr_matching_chat == 0 && block != 0 && number != 0) {
    for (int32_t i = 0; i < shown_rows(); i++) {
      const tour_entry* t = entry(i);
      if (t == nullptr) break;
      if (t->block == static_cast<uint8_t>(block) && t->number == static_cast<uint8_t>(number)) {
        e->shown = 1;
        e->y = my_name_cursor_tbl[i];
        return;
      }
    }
  }
  hide(e);
}

}  // extern "C"
