// The model items of a side's team while it is built: the slot markers, the member number plate,
// the mark on the cell of each chosen member and the groove plates of the slots.
#include "data_symbols.h"
#include "game/menus/select/select_item.h"
#include "game/menus/select/select_work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/module_address.h"
#include "port/runtime/ps2_float.h"

using namespace sel_items;

namespace {

bool bit_of(uint8_t bits, uint32_t side) { return (bits >> side) & 1u; }

// The side shows a team end id while its cursor stands on a team end cell.
bool shows_end_id(uint32_t side) { return sel_id_end(sel_player(side)->wk.char_id); }

void set_model(SEL_MODEL_ITEM* it, int32_t model) {
  it->model_no = static_cast<int16_t>(model);
  it->model_set = model_set();
}

// Slot marker model k of the side (k 3 the empty marker); a slot past the four is refused.
bool marker_model(SEL_MODEL_ITEM* it, uint32_t side, uint32_t k) {
  // On refusal the item keeps its earlier model, and the false result lets show_pick leave the
  // position alone too. Side 1 with k = 3 reads entry 7.
  if (k > 3) {
    port_asm_hole("sel_item10_obj3");
    return false;
  }
  set_model(it, sel_item10_obj3[side * 4 + k]);
  return true;
}

// The pair a slot marker slides between: a fixed one of the side for a kept member, else its own.
int32_t marker_pair(const SEL_MODEL_ITEM* it, uint32_t side) {
  // With two kept members, slots 0 and 1 use the side's fixed pair, while slot 2 slides between
  // its own table entries.
  const PLW* p = sel_player(side);
  if (keeping(side) && it->item_sub < p->team_count) return side == 0 ? 9 : 12;
  return it->tbl_index;
}

// On an end cell the marker takes model 27 or 28 by side and the x, y of its slide's end table;
// for a character it takes its slot's model at x, y 0. The depth is left alone in both cases.
void show_pick(SEL_MODEL_ITEM* it, uint32_t side) {
  if (shows_end_id(side)) {
    set_model(it, 27 + static_cast<int32_t>(side));
    if (const float* p = pos1(it->tbl_index)) {
      it->pos[0] = p[0];
      it->pos[1] = p[1];
    }
    return;
  }
  if (marker_model(it, side, it->item_sub)) {
    it->pos[0] = 0.0f;
    it->pos[1] = 0.0f;
  }
}

// Sine and cosine put the two sides a quarter turn apart: at angle 0 side 0 has opacity 0 and side
// 1 has 1.
float mark_alpha(uint32_t side, float angle) { return side == 0 ? sin_deg(angle) : cos_deg(angle); }

}  // namespace

extern "C" {

int32_t sel_item10_03(WORK* w) {
  SEL_MODEL_ITEM* it = sel_model_item(w);
  const uint32_t side = it->side & 1u;
  const uint32_t slot = it->item_sub;
  SELECT_WORK* s = sel_work();
  PLW* p = sel_player(side);
  if (it->phase == 0) {
    if (before(75)) return 0;
    // The slide's end pair is kept in the watch word, which a marker does not otherwise use.
    it->watch = marker_pair(it, side);
    slide_start(it, pos0(it->watch), pos1(it->watch), 25);
    it->draw_flags |= sel_draw_translate;
    const bool keep = keeping(side), choose = choosing(side);
    // With a kept team of two, slots 0 and 1 get their own markers and slot 2 the empty one. Later
    // slots of a side that is choosing afresh keep their creation model until their turn comes.
    if (slot != 0) {
      if (keep)
        marker_model(it, side, slot < p->team_count ? slot : 3);
      else if (!choose)
        marker_model(it, side, 3);
    } else {
      marker_model(it, side, keep || choose ? 0 : 3);
    }
    it->phase = 1;
    it->shown = 1;
    return 0;
  }
  switch (it->sub_step) {
    case 0:
      slide_frame(it, pos1(it->watch));
      // slide_frame changes the sub-step when the slide is over, and this replaces its value: 1
      // for a slot that still waits for its turn, 3 for one with nothing more to do.
      if (it->sub_step != 0) it->sub_step = slot != 0 && choosing(side) && !keeping(side) ? 1 : 3;
      break;
    case 1:
      if (s->team_slot[side] == slot && s->pick_state[side] == 2 && !bit_of(s->full_bits, side)) {
        show_pick(it, side);
        it->sub_step = 2;
      }
      break;
    case 2:
      // The marker is rebuilt only when the slot's character changes. Once the team moves on to
      // another slot, sub-step 3 freezes what is shown.
      if (slot < 4 && p->team_char[slot] != it->last_id) {
        it->last_id = p->team_char[slot];
        if (s->team_slot[side] == slot) show_pick(it, side);
      }
      if (s->team_slot[side] != slot) it->sub_step = 3;
      break;
    default:
      break;
  }
  return 0;
}

int32_t sel_item10_04(WORK* w) {
  SEL_MODEL_ITEM* it = sel_model_item(w);
  const uint32_t side = it->side & 1u;
  SELECT_WORK* s = sel_work();
  if (it->phase == 0) {
    if (before(80)) return 0;
    slide_start(it, pos0(it->tbl_index), pos1(it->tbl_index), 20);
    it->blink = 0;
    it->phase = 1;
    it->shown = 1;
    it->draw_flags |= sel_draw_translate;
    it->watch = s->team_slot[side];
    // This comes last because release clears the shown flag that was set just above; a side that
    // is not choosing never shows the plate.
    if (!choosing(side)) release(it);
    return 0;
  }
  if (it->sub_step == 0) {
    slide_own(it);
    return 0;
  }
  // The watched slot is updated only when all the conditions hold, so a slot change seen too early
  // is not lost but picked up on a later frame.
  if (s->team_slot[side] != it->watch && s->pick_state[side] == 2 && !bit_of(s->full_bits, side)) {
    it->watch = s->team_slot[side];
    // Each side has three plates, so side 1 with slot 2 reads entry 5. A slot above 2 is recorded
    // but leaves the plate as it was.
    if (it->watch <= 2) set_model(it, sel_item10_face_no[side * 3 + static_cast<uint32_t>(it->watch)]);
  }
  it->shown = shows_end_id(side) ? 0 : 1;
  // The blink overrides the end-cell test above. From 32 the count drops to 31, so the plate is
  // shown for 31 to 28, hidden for 27 to 24, and so on, ending hidden at 0.
  if (it->blink != 0) {
    it->blink--;
    it->shown = (it->blink & 4) ? 1 : 0;
  } else if (s->pick_state[side] == 1) {
    it->blink = 32;
  }
  return 0;
}

int32_t sel_item10_08(WORK* w) {
  SEL_MODEL_ITEM* it = sel_model_item(w);
  const uint32_t side = it->side & 1u;
  SELECT_WORK* s = sel_work();
  float& angle = it->rot_speed[0];
  if (it->phase == 0) {
    if (before(110)) return 0;
    const uint32_t slot = it->item_sub;
    // Only slots already passed get a mark: with team_slot 2 those are slots 0 and 1. Until the
    // done bit is set the mark also waits for pick_state 0, and only after these waits is an item
    // of an inactive side released.
    if (slot >= s->team_slot[side]) return 0;
    if (!bit_of(s->done_bits, side) && s->pick_state[side] != 0) return 0;
    if (!keeping(side) && !choosing(side)) {
      release(it);
      return 0;
    }
    if (slot > 3) {
      port_asm_hole("sel_item10_08 member slot");
      return 0;
    }
    // The character id serves directly as the cell id, so the mark lies on the cell the member was
    // chosen from.
    const uint8_t id = sel_player(side)->team_char[slot];
    it->tbl_index = static_cast<int8_t>(id);
    if (const float* p = cell_point(it->tbl_index)) {
      it->pos[0] = p[0];
      it->pos[1] = p[1];
    }
    it->pos[2] = side == 0 ? -13.199f : -13.2f;
    it->draw_flags |= sel_draw_translate | sel_draw_alpha;
    angle = 0.0f;
    it->alpha = mark_alpha(side, 0.0f);
    it->shown = 1;
    it->phase = 1;
    return 0;
  }
  angle = ps2_float_add_aligned(angle, 4.0f);
  // A turn takes 90 frames at 4 degrees each; the wrap keeps the angle below 360.
  if (angle >= 360.0f) angle = ps2_float_sub_aligned(angle, 360.0f);
  it->alpha = mark_alpha(side, angle);
  return 0;
}

int32_t sel_item10_09(WORK* w) {
  SEL_MODEL_ITEM* it = sel_model_item(w);
  const uint32_t side = it->side & 1u;
  SELECT_WORK* s = sel_work();
  if (it->phase == 0) {
    if (before(110)) return 0;
    if (released_unless_choosing(it)) return 0;
    if (const float* p = pos0(it->tbl_index)) {
      for (uint32_t k = 0; k < 3; k++) it->pos[k] = p[k];
    }
    it->draw_flags |= sel_draw_translate;
    const int8_t groove = static_cast<int8_t>(sel_player(side)->team_groove);
    const uint32_t table = sel_item_grv[side];
    // The table entry is an address, so it is checked for zero and for eight readable bytes before
    // use. On failure the item keeps its creation model and is still shown.
    if (groove < 0 || groove > 7 || table == 0 || !port_in_memory(table, 8)) {
      port_asm_hole("sel_item_grv");
    } else {
      set_model(it, port_at<uint8_t>(table)[groove]);
    }
    it->shown = 1;
    it->phase = 1;
    return 0;
  }
  const uint32_t d = it->item_sub, e = s->team_slot[side], f = s->pick_state[side];
  const bool full = bit_of(s->full_bits, side), done = bit_of(s->done_bits, side);
  bool shown;
  if (d == e) {
    // For the current slot, state 0 with a team not yet full shows the plate only while the cursor
    // is on an end cell, and state 2 hides it. With the team full, those states show it for slots
    // 0 to 2.
    if (f == 2 && !full)
      shown = false;
    else if (f == 0 && !full)
      shown = shows_end_id(side);
    else
      shown = !(d > 2 || f == 1);
  } else if (d < e) {
    // Taken together, a passed slot's plate is visible only when pick_state is none of 0 to 3, the
    // current slot is at most 2, and neither the full nor the done bit is set.
    shown = !(f == 2 || (f == 0 && !full) || e > 2 || full || done || f == 1 || f == 3);
  } else {
    shown = true;
  }
  it->shown = shown ? 1 : 0;
  return 0;
}

}  // extern "C"
