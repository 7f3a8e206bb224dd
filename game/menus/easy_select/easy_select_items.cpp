// The easy select's items: creation from easy_sel_tbl, the move slot that dispatches each item's
// kind, the helpers the kinds share (colours, fade blinks, decision flash, tables, the picking
// rule, arrows) and the board kinds.
#include "data_symbols.h"
#include "game/menus/easy_select/easy_select_item.h"
#include "game/menus/easy_select/easy_select_work.h"
#include "game/menus/select/select_item.h"
#include "game/menus/select_items.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/table_call.h"

namespace {

// Upper bound on the 4-byte entries read from easy_sel_tbl; an entry whose first byte has bit 7
// set ends the list sooner.
constexpr uint32_t tbl_entries = 188;
constexpr uint32_t type_training = 3;
constexpr uint32_t type_colour_edit = 4;
constexpr uint32_t type_network = 5;

bool caption_type(uint32_t t) { return t == 0 || t == 1 || t == 5; }

// Only the tint flag changes here, so the colour index loaded earlier with colour() is kept and
// comes back as soon as neither side is picking.
void dim_unless_picking(ESEL_ITEM* it) {
  if (esel_items::picking()) {
    it->draw_flags &= ~esel_draw_tint;
  } else {
    it->draw_flags |= esel_draw_tint;
  }
}

}  // namespace

namespace esel_items {

uint32_t model_set() { return sel_items::model_set(); }

void blink(ESEL_ITEM* it, int32_t from, int32_t to, int32_t n) { esel_com_blink00_ini(esel_work_of(it), from, to, n); }
void blink_step(ESEL_ITEM* it) { esel_com_blink00_mov(esel_work_of(it)); }

// The count of 32 makes flash_frame return true on its 32nd call.
void flash_start(ESEL_ITEM* it) {
  it->timer = 32;
  colour(it, 0);
}

// Tests the count before the decrement but picks the colour from the count after it. From 32, the
// calls leave 31 and 30 (colour a), then 29 and 28 (colour 0), so each colour lasts two frames. A
// negative f leaves the last colour in place when the flash ends.
bool flash_frame(ESEL_ITEM* it, int32_t a, int32_t f) {
  int16_t t = it->timer--;
  if (t <= 1) {
    if (f >= 0) colour(it, f);
    return true;
  }
  colour(it, (it->timer & 2) ? a : 0);
  return false;
}

const float* pos_entry(int32_t i) { return table_row(esel_pos_tbl, 256, 3, i, "esel_pos_tbl"); }
const float* cell_point(int32_t v) { return table_row(esel_crspos_tbl, 51, 3, v, "esel_crspos_tbl"); }
const float* ang_entry(int32_t i) { return table_row(esel_ang_tbl, 5, 3, i, "esel_ang_tbl"); }
const float* scl_entry(int32_t i) { return table_row(esel_scl_tbl, 4, 3, i, "esel_scl_tbl"); }

void set3(float* dst, const float* src) {
  // A null row leaves dst as it was, so the table getters above can be passed straight in.
  if (!src) return;
  for (int i = 0; i < 3; i++) dst[i] = src[i];
}

// takes_part reads the sides choosing in this scene, in_play the sides already in the game.
// esel_ewait merges the challengers into the second as the scene closes.
bool takes_part(uint32_t side) { return (esel_work()->sides >> (side & 1)) & 1; }
bool in_play(uint32_t side) { return (sys_work()->sides_in >> (side & 1)) & 1; }
int32_t kind_of(uint32_t side) { return esel_kind(esel_player(side)); }
int32_t phase_of(uint32_t side) { return static_cast<int8_t>(esel_phase(esel_player(side))); }
bool decided(uint32_t side) { return esel_work()->decided[side & 1] != 0; }

// With one side choosing, being in the character step is enough. With both (sides == 3), a side
// counts only once its phase has left 0, so two sides both in the character step at phase 0 give
// false.
bool picking() {
  bool both = esel_work()->sides == 3;
  for (uint32_t side = 0; side < 2; side++) {
    if (kind_of(side) != esel_kind_char) continue;
    if (both ? phase_of(side) != 0 : takes_part(side)) return true;
  }
  return false;
}

// After Push_work the item is back in the pool, so a move function must return at once after
// calling this.
void release(ESEL_ITEM* it) {
  it->shown = 0;
  Push_work(esel_work_of(it));
}

// Keeps the resting place before the arrow starts to move. The resting depth goes into uv_ofs[0],
// which is free because the arrow kinds do not set esel_draw_uv.
void arrow_start(ESEL_ITEM* it) {
  it->home[0] = it->pos[0];
  it->home[1] = it->pos[1];
  it->uv_ofs[0] = it->pos[2];
  colour(it, 0);
}

// Adds to the saved depth and not to pos[2], so calling it each frame does not pile up the offset.
void arrow_depth(ESEL_ITEM* it) { it->pos[2] = ps2_float_add_aligned(it->uv_ofs[0], 0.01f); }

}  // namespace esel_items

using namespace esel_items;

extern "C" {

// Entry bytes are model base (or end mark), kind, variant and position row. The scene's type must
// already be set, because each item's move runs once here.
void esel_work_set() {
  if (easy_sel_tbl[0] & 0x80) return;
  for (uint32_t i = 0; i < tbl_entries; i++) {
    const uint8_t* entry = &easy_sel_tbl[4 * i];
    WORK* w = Pull_work(nullptr, 5, pull_top);
    // When the pool is empty the remaining entries are dropped without a report.
    if (w == nullptr) return;
    ESEL_ITEM* it = esel_item(w);
    it->move = port_slot_of(&esel_work_move);
    it->item_var = entry[2];
    it->item_kind = entry[1];
    it->model_base = static_cast<int8_t>(entry[0]);
    set3(it->pos, pos_entry(entry[3]));
    it->model_no = static_cast<int8_t>(entry[0]);
    it->draw_flags = esel_draw_translate;
    it->model_set = model_set();
    it->shown = 0;
    // Runs the kind's first phase at once. The kind may release the item in this call (0x0e and
    // 0x13 do), so w must not be touched afterwards.
    esel_work_move(w);
    // The bound is tested first, so the entry past the last one is never read.
    if (i + 1 >= tbl_entries || (easy_sel_tbl[4 * (i + 1)] & 0x80)) return;
  }
}

void esel_work_move(WORK* w) {
  port_table_call<int32_t(WORK*)>(esel_work_jmp__1531, esel_item(w)->item_kind, "esel_work_jmp__1531", w);
}

void esel_work_die(WORK* w) { release(esel_item(w)); }

int32_t esel_work_mov00(WORK* w) {
  esel_item(w)->shown = 1;
  return 0;
}

int32_t esel_work_mov01(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  uint32_t mask = 1u << (it->item_var & 1);
  it->shown = ((esel_work()->sides | sys_work()->sides_in) & mask) ? 1 : 0;
  int8_t v = static_cast<int8_t>(it->item_var);
  // Variants 0 and 1 skip this test. Variant 3, for example, has mask 2 and in training stays
  // hidden unless bit 1 of input_disp is set.
  if ((v < -1 || v > 1) && esel_type() == type_training && (sys_work()->input_disp & mask) == 0) it->shown = 0;
  return 0;
}

int32_t esel_work_mov02(WORK* w) {
  port_table_call<int32_t(WORK*)>(esel_work_mov02_jmp__1558, esel_item(w)->item_var, "esel_work_mov02_jmp__1558", w);
  return 0;
}

int32_t esel_work_mov02_00(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  // The phase makes this a one-time setup; without it the shift of -5 below would be added again
  // each frame.
  if (it->phase != 0) return 0;
  uint32_t type = esel_type();
  it->model_no = anon_1563[type];
  it->model_set = model_set();
  if (caption_type(type)) it->pos[0] = ps2_float_add_aligned(it->pos[0], -5.0f);
  it->shown = 1;
  it->phase = 1;
  return 0;
}

int32_t esel_work_mov02_01(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  if (it->phase != 0) return 0;
  uint32_t style = sys_work()->team_style;
  // A style of 4 or more, or a negative table entry, means there is no caption to show.
  int8_t e = style < 4 ? anon_1576_003F1890[style] : -1;
  if (caption_type(esel_type()) && e >= 0) {
    it->model_no = static_cast<int16_t>(it->model_base + e);
    it->model_set = model_set();
    it->shown = 1;
  } else {
    it->shown = 0;
  }
  it->phase = 1;
  return 0;
}

int32_t esel_work_mov0c(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  if (it->phase != 0) return 0;
  uint32_t side = it->item_var & 1;
  // Returns with phase still 0, so the test repeats each frame and the item sets itself up when
  // its side joins later.
  if (!in_play(side) && !takes_part(side) && esel_type() != type_training) {
    it->shown = 0;
    return 0;
  }
  it->draw_flags |= esel_draw_tint;
  // Side 0 takes colour 1 and side 1 colour 2; side 1 is also turned by angle row 1.
  colour(it, 1 + static_cast<int32_t>(side));
  if (side == 1) {
    it->draw_flags |= esel_draw_rot_z;
    set3(it->rot, ang_entry(1));
  }
  it->shown = 1;
  it->phase = 1;
  return 0;
}

int32_t esel_work_mov0d(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  if (it->phase != 0) return 0;
  it->shown = esel_type() == type_training ? 1 : 0;
  if (sys_work()->input_disp & 1) set3(it->pos, pos_entry(3));
  // Must follow set3, which overwrites all three coordinates including the depth.
  it->pos[2] = -114.95f;
  it->phase = 1;
  return 0;
}

int32_t esel_work_mov0e(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  if (it->phase == 0) {
    // The variant is both the bit number in unlock_bits and the board cell covered. A set bit
    // means no cover is needed, so the item goes back to the pool.
    if (esel_bit64(sys_work()->unlock_bits, it->item_var)) {
      release(it);
      return 0;
    }
    it->shown = 1;
    it->phase = 1;
    it->draw_flags |= esel_draw_translate;
    set3(it->pos, cell_point(it->item_var));
    it->pos[2] = -89.995f;
  }
  // The first call only loads colour 4; the tint flag starts to follow picking() on the next one.
  if (it->sub_step == 0) {
    it->sub_step = 1;
    colour(it, 4);
    return 0;
  }
  if (it->sub_step == 1) dim_unless_picking(it);
  return 0;
}

int32_t esel_work_mov14(WORK* w) {
  // picking() is worked out once here and handed to the variant as its second argument.
  port_table_call<int32_t(WORK*, int32_t)>(esel_work_mov14_jmp__2222, esel_item(w)->item_var,
                                           "esel_work_mov14_jmp__2222", w, picking() ? 1 : 0);
  return 0;
}

int32_t esel_work_mov14_00(WORK* w, int32_t pick) {
  ESEL_ITEM* it = esel_item(w);
  if (it->phase == 0) {
    blink(it, 4, 0, 32);
    it->shown = 1;
    it->phase = 1;
  }
  // The blink advances only while a side is picking; otherwise colour 4 is written each frame.
  if (pick) {
    blink_step(it);
  } else {
    colour(it, 4);
  }
  return 0;
}

int32_t esel_work_mov14_01(WORK* w, int32_t pick) {
  ESEL_ITEM* it = esel_item(w);
  if (it->phase == 0) {
    colour(it, 4);
    it->shown = 1;
    it->phase = 1;
    return 0;
  }
  if (pick) {
    it->draw_flags &= ~esel_draw_tint;
  } else {
    it->draw_flags |= esel_draw_tint;
  }
  return 0;
}

// Shows one digit of the network countdown. Other types go to phase 2, where later calls do
// nothing.
int32_t esel_work_mov15(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  uint32_t t = static_cast<uint16_t>(esel_work()->timer);
  if (it->phase == 0) {
    it->phase = 1;
    if (esel_type() != type_network) {
      it->shown = 0;
      it->phase = 2;
      return 0;
    }
    it->shown = 1;
    it->draw_flags |= esel_draw_tint;
  }
  if (it->phase != 1) return 0;
  colour(it, t < 600 ? 1 : 0);
  uint32_t s = static_cast<uint8_t>(t / 60);
  // Variant 0 is the tens, 1 the ones and the rest the tenths. With t = 437, s is 7, so the digits
  // are 0, 7 and (437 - 420) / 6 = 2.
  uint32_t digit = it->item_var == 0 ? s / 10 : it->item_var == 1 ? s % 10 : (t - s * 60) / 6;
  it->model_no = static_cast<int16_t>(it->model_base + static_cast<int32_t>(digit));
  it->model_set = model_set();
  return 0;
}

int32_t esel_work_mov16(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  if (it->phase == 0) {
    it->phase = 1;
    it->shown = 0;
    colour(it, 4);
    uint32_t type = esel_type();
    if (type == type_colour_edit) {
      it->shown = 1;
      return 0;
    }
    // Outside the colour edit only the end cell can appear, and then only for types 2 and 3 or a
    // non-zero team style. Other cells stay hidden from here on, though their tint flag is still
    // updated below.
    if (it->item_var == esel_cell_end && (type == 2 || type == 3 || sys_work()->team_style != 0)) {
      it->shown = 1;
      return 0;
    }
  }
  dim_unless_picking(it);
  return 0;
}

}  // extern "C"
