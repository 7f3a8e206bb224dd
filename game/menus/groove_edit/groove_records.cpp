// The edited-groove records and their edit buffers: copies both ways (the buffers hold every
// ability byte XOR 1, so 0 there means chosen), the points a change spends or gives back, the
// page-three pair rule and the points' range, and the groove mark object.
#include <string.h>

#include "data_symbols.h"
#include "game/menus/groove_edit/groove_edit.h"
#include "game/menus/menu_pad.h"
#include "port/runtime/absent_services.h"

namespace {

// The top itself is allowed: 30000 stays, 30001 becomes 29999.
constexpr int16_t points_top = 30000;
constexpr int16_t points_over_top = 29999;  // what a sum above the top becomes

uint8_t limit_lifted() { return CS_Option_Work[ge_option_limit_lifted] != 0 ? 1 : 0; }

int16_t& slot_points() { return ge_money[ge_slot()]; }

// The points routines work on slot mc_id; another value than 0 or 1 changes nothing.
bool slot_valid() {
  if (mc_id == 0 || mc_id == 1) return true;
  port_asm_hole("mc_id");
  return false;
}

// Sums of points are formed in 16 bits, as the console's halfword arithmetic does.
int16_t add16(int16_t a, int32_t b) { return static_cast<int16_t>(static_cast<uint16_t>(a + b)); }

}  // namespace

// Reads a 16-bit cost from the page's list in game data. On false, cost is left unwritten, so
// callers must test the answer. For item 3 the bytes at list + 6 and 7 are read, and list + 8 may
// not pass the end of the data. A cursor on a button is refused like any other item outside the
// page.
bool ge_cost(int32_t page, int32_t item, int16_t* cost) {
  static const char* const names[3] = {"ge_money_adrs[0]", "ge_money_adrs[1]", "ge_money_adrs[2]"};
  if (page < 0 || page > 2) {
    port_asm_hole("ge_money_adrs");
    return false;
  }
  uint32_t list = ge_money_adrs[page];
  if (item < 0 || item >= ge_page_items(page) || list < port_game_data_start ||
      list + 2u * (item + 1) > port_game_data_end) {
    port_asm_hole(names[page]);
    return false;
  }
  memcpy(cost, port_at<const void>(list + 2u * item), 2);
  return true;
}

int32_t ge_page_items(int32_t page) {
  static const int32_t items[3] = {ge_gauge_kinds, ge_page2_items, ge_page3_items};
  // An unknown page has 0 items, so every item on it is refused.
  return page >= 0 && page < 3 ? items[page] : 0;
}

extern "C" {

void copy_gr_sub(int32_t slot) {
  if (slot < 0 || slot >= ge_records) {
    port_asm_hole("copy_gr_sub slot");
    return;
  }
  GROOVE_EDIT* r = groove_record(slot);
  ge_gauge[slot] = static_cast<int8_t>(r->gauge);
  ge_money[slot] = r->points;
  uint8_t* p2 = ge_page2_buffer(slot);
  for (int32_t i = 0; i < ge_page2_items; i++) p2[i] = r->page2[i] ^ 1;
  // The gauge goes in as it is, without the XOR. restore_gr_sub takes the gauge from ge_gauge, not
  // from this byte.
  p2[6] = r->gauge;
  uint8_t* p3 = ge_page3_buffer(slot);
  for (int32_t i = 0; i < ge_page3_items; i++) p3[i] = r->page3[i] ^ 1;
  // Filling the buffers also changes the record: it takes the current option, and the editor's
  // done button tests this field rather than the option.
  r->limit_lifted = limit_lifted();
}

// Slot and record may differ, which is how mode_save puts the edited groove into another slot. A
// gauge of -1 is stored as 255 and comes back as -1 through the cast in copy_gr_sub.
void restore_gr_sub(int32_t slot, int32_t record) {
  if (slot < 0 || slot >= ge_records || record < 0 || record >= ge_records) {
    port_asm_hole("restore_gr_sub slot");
    return;
  }
  GROOVE_EDIT* r = groove_record(record);
  r->gauge = static_cast<uint8_t>(ge_gauge[slot]);
  r->points = ge_money[slot];
  const uint8_t* p2 = ge_page2_buffer(slot);
  for (int32_t i = 0; i < ge_page2_items; i++) r->page2[i] = p2[i] ^ 1;
  const uint8_t* p3 = ge_page3_buffer(slot);
  for (int32_t i = 0; i < ge_page3_items; i++) r->page3[i] = p3[i] ^ 1;
  r->limit_lifted = limit_lifted();
}

void copy_groove_work(int32_t slot) {
  if (slot == 0 || slot == 1) copy_gr_sub(slot);
  // 2 stands for both slots; other values do nothing.
  if (slot == 2) {
    copy_gr_sub(0);
    copy_gr_sub(1);
  }
}

void restore_groove_work(int32_t slot) {
  if (slot == 0 || slot == 1) restore_gr_sub(slot, slot);
  if (slot == 2) {
    restore_gr_sub(0, 0);
    restore_gr_sub(1, 1);
  }
}

void restore_groove_work2(int32_t slot, int32_t record) { restore_gr_sub(slot, record); }

// Moves only the page two and page three bytes; gauge and points stay with their slot. Indices
// reach past the two records because mode_save keeps its backup in slot k + 2. The result is 10
// even for a refused index, so it tells the caller nothing.
int32_t copy_buff_to_buff(int32_t source, int32_t target) {
  if (source < 0 || source >= ge_buffer_slots || target < 0 || target >= ge_buffer_slots) {
    port_asm_hole("copy_buff_to_buff index");
    return 10;
  }
  memmove(ge_page2_buffer(target), ge_page2_buffer(source), ge_sys0_stride);
  memmove(ge_page3_buffer(target), ge_page3_buffer(source), ge_sys1_stride);
  return 10;
}

void groove_money_limit_ck() {
  if (!slot_valid()) return;
  int16_t& m = slot_points();
  if (m > points_top) m = points_over_top;
  if (m < 0) m = 0;
}

// Points count what is spent, so choosing adds a cost and giving back subtracts it. The state is
// read before the change: callers must flip the byte or set the new gauge afterwards. 0 means that
// nothing was bought, either because the call was refused or because the held gauge was given
// back, and the caller must then not store ge_no.
int32_t possibility_buy_goods(int32_t page, int32_t delta) {
  int32_t e = ge_no;
  int16_t cost;
  if (!slot_valid() || !ge_cost(page, e, &cost)) return 0;
  int32_t s = ge_slot();
  int16_t& m = ge_money[s];
  int32_t result = 1;
  if (page == 0) {
    int32_t held = ge_gauge[s];
    if (held >= static_cast<int32_t>(sizeof ge_money_tbl0 / 2)) {
      port_asm_hole("ge_money_tbl0");
      return 0;
    }
    if (e == held) {
      m = add16(m, -ge_money_tbl0[held]);
      ge_gauge[s] = ge_no_gauge;
      result = 0;
    } else {
      m = add16(m, cost);
      // The old gauge's cost comes off before the limit check below, so a sum that is over the top
      // only in between is not cut.
      if (held >= 0) m = add16(m, -ge_money_tbl0[held]);
      cs_snd_ok(0);
    }
  } else {
    uint8_t state = page == 1 ? ge_page2_buffer(s)[e] : ge_page3_buffer(s)[e];
    // True when the item is chosen now: byte 0 with delta 1 gives 1 ^ 0 = 1 and the cost comes
    // off, byte 1 gives 0 and the cost is added. A delta of -1 acts the same, as its lowest bit is
    // also 1.
    bool buying = ((static_cast<uint8_t>(delta) & 1) ^ (state & 1)) != 0;
    m = add16(m, buying ? -cost : cost);
    cs_snd_cur2(0);
  }
  groove_money_limit_ck();
  return result;
}

// Runs after the byte has flipped. Items 0 to 3 form the pairs 0-1 and 2-3, and e ^ 1 finds the
// partner: 2 gives 3, 3 gives 2. Switching an item off leaves its byte at 1, so the partner is
// kept.
void subsystem_check() {
  if (!slot_valid()) return;
  int32_t e = ge_no;
  if (e >= 0 && e <= 3) {
    uint8_t* p3 = ge_page3_buffer(ge_slot());
    int32_t partner = e ^ 1;
    // Both bytes 0: both of the pair chosen; the partner is dropped and its cost comes back off.
    if (p3[e] == 0 && p3[partner] == 0) {
      p3[partner] = 1;
      slot_points() = add16(slot_points(), -ge_money_tbl2[partner]);
    }
  }
  groove_money_limit_ck();
}

// Takes an object from list 5, which GrooveEditMain moves every frame and groove_edit05 resets on
// leaving; if none is free, no mark appears.
void set_groove_sub(int32_t, int32_t kind, int32_t groove, int32_t c) {
  constexpr uint32_t move_list = 5;
  WORK* w = Pull_work(nullptr, move_list, pull_end);
  if (w == nullptr) return;
  w->shown = 0;
  w->move = port_slot_of(&dm08_mv);
  w->kind[3] = static_cast<uint8_t>(kind);
  w->kind[1] = static_cast<uint8_t>(c);
  w->disp_flags |= 0x11;
  w->model = ge_model_record();
  int16_t frame;
  if (groove < 0) {
    // Only the low seven bits count: -1 gives 1, -128 gives 0.
    w->kind[2] = (groove & 0x7F) != 0 ? 1 : 0;
    w->kind[0] = 4;
    frame = kind == 9 ? 82 : 83;
  } else {
    w->kind[0] = static_cast<uint8_t>(groove ^ 3);
    if (kind == 9) {
      // Groove 0 gives 3 + 35 = 38 and groove 3 gives 0 + 35 = 35. Groove 7 gets the frame of a
      // negative groove, and 7 ^ 3 = 4 also matches its kind[0].
      frame = groove == 7 ? 82 : static_cast<int16_t>((groove ^ 3) + 35);
    } else {
      frame = groove == 7 ? 83 : 38;
    }
  }
  w->frame_no = frame;
}

}  // extern "C"
