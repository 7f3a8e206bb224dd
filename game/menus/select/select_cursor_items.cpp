// The model items of a side's grid cursor: the cursor with its cell move, pulse and decision
// blink, the window of a team end cell and its label, and the highlight on the cursor point.
#include "data_symbols.h"
#include "game/menus/select/select_item.h"
#include "game/menus/select/select_work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

using namespace sel_items;

namespace {

// The cursor keeps its target x, y and its pulse angle in the rotation step.
float& target_x(SEL_MODEL_ITEM* it) { return it->rot_speed[0]; }
float& target_y(SEL_MODEL_ITEM* it) { return it->rot_speed[1]; }
float& pulse_angle(SEL_MODEL_ITEM* it) { return it->rot_speed[2]; }

// The cell the cursor stands on: its column, row and id, and its point as the target.
void take_cell(SEL_MODEL_ITEM* it, uint32_t side) {
  // The column and row bytes are stored so that cell_moved compares against the cell last taken.
  // If the id has no point, the old target stays while tbl_index already holds the new id.
  const uint8_t* cell = sel_work()->cursor_cell[side];
  it->gate = cell[0];
  it->gate_row = cell[1];
  const int32_t id = cursor_cell_id(side);
  it->tbl_index = static_cast<int8_t>(id);
  if (const float* p = cell_point(id)) {
    target_x(it) = p[0];
    target_y(it) = p[1];
  }
}

// Stays true until take_cell stores the new column and row, so a move made while the decision
// blink runs is still noticed once the blink is over.
bool cell_moved(const SEL_MODEL_ITEM* it, uint32_t side) {
  const uint8_t* cell = sel_work()->cursor_cell[side];
  return it->gate != cell[0] || it->gate_row != cell[1];
}

// Only x and y move; the depth stays as the start phase set it, which keeps the layering of the
// two sides and variants.
void snap(SEL_MODEL_ITEM* it) {
  it->pos[0] = target_x(it);
  it->pos[1] = target_y(it);
}

// A decision snaps the cursor onto its cell and starts the blink.
void decided(SEL_MODEL_ITEM* it, uint32_t side) {
  // Callers run this after their move handling, so the target is already the newest cell and the
  // snap skips the one-frame delay. It is not called during the blink, which would otherwise
  // restart each frame; if pick_state is still 1 when the blink ends, a new one starts.
  if (sel_work()->pick_state[side] != 1) return;
  it->sub_step = 2;
  it->blink = 0;
  it->timer2 = 0;
  snap(it);
}

// One pulse lasts 22 calls: five steps of 18 degrees up to 90 and one call to enter the hold, ten
// calls of hold at the peak, then five steps to 180 and one call back to 0.
void pulse(SEL_MODEL_ITEM* it, uint32_t side) {
  float& angle = pulse_angle(it);
  switch (it->pulse_step) {
    case 0:
      if (angle >= 90.0f) {
        angle = 90.0f;
        it->pulse_step = 1;
        it->timer = 10;
      } else {
        angle = ps2_float_add_aligned(angle, 18.0f);
      }
      break;
    case 1:
      if (--it->timer <= 0) it->pulse_step = 2;
      break;
    case 2:
      if (angle >= 180.0f) {
        angle = 0.0f;
        it->pulse_step = 0;
      } else {
        angle = ps2_float_add_aligned(angle, 18.0f);
      }
      break;
    default:
      break;
  }
  // Opacity and tint are both written whatever the variant; the draw flags set in the start phase
  // tell which of them the item uses.
  const float s = sin_deg(angle);
  it->alpha = s;
  static const float tints[2][3] = {{1.0f, 0.168f, 0.0f}, {0.0f, 0.0f, 0.862f}};
  for (uint32_t k = 0; k < 3; k++) it->tint[k] = ps2_float_mul(tints[side][k], s);
}

// The mask keeps the shift at 0 or 1, so only the low two bits of the byte are ever read.
uint32_t side_bit(const SEL_MODEL_ITEM* it, uint8_t bits) { return (bits >> (it->side & 1u)) & 1u; }

// Colour c of the side's highlight cycle.
const float* highlight_colour(uint32_t side, uint32_t c) { return &p_col_tbl[12 * side + 3 * c]; }

// tint = from + t x step, per channel, under the console float rules.
void blend(SEL_MODEL_ITEM* it, const float* from, const float* step, int32_t t) {
  // The tint is worked out from the leg's first colour each frame instead of being added up, so
  // rounding does not build up over a leg.
  const float frames = ps2_float_value(ps2_float_from_int(t));
  for (uint32_t k = 0; k < 3; k++) it->tint[k] = ps2_float_add(from[k], ps2_float_mul(frames, step[k]));
}

// One leg of the cycle: below `length` frames a blend toward `to`, then `to` itself and the next
// leg. The step is the difference times `factor`, or over `length` when factor is 0.
void cycle_leg(SEL_MODEL_ITEM* it, uint32_t side, uint32_t c, int32_t length, float factor, uint8_t next) {
  // Each side has four colours of three floats, so c may be at most 2 here. Side 1 with c = 2
  // blends from float 18 of the table toward float 21.
  const float* from = highlight_colour(side, c);
  const float* to = highlight_colour(side, c + 1);
  const int32_t t = it->timer;
  if (t < length) {
    float step[3];
    const float n = ps2_float_value(ps2_float_from_int(length));
    for (uint32_t k = 0; k < 3; k++) {
      const float d = ps2_float_sub(to[k], from[k]);
      step[k] = factor != 0.0f ? ps2_float_mul(d, factor) : ps2_float_div(d, n);
    }
    blend(it, from, step, t);
    return;
  }
  // The end colour is copied rather than computed, so the leg finishes on it exactly. The timer
  // goes back to 0 because each leg counts its frames from its own start.
  for (uint32_t k = 0; k < 3; k++) it->tint[k] = to[k];
  it->timer = 0;
  it->sub_step = next;
}

// The highlight's place from the cursor point: the products and sums wrap in 32 bits.
float highlight_place(int32_t v, uint32_t offset) {
  // Unsigned arithmetic makes the wrap well defined, where a signed overflow would not be. For x,
  // a point of 320 gives 1183000000 - 1119700000 = 63300000, which becomes 0.633; a point of 0
  // gives -11.197.
  const int32_t wrapped = static_cast<int32_t>(static_cast<uint32_t>(v) * 3696875u - offset);
  return ps2_float_div(ps2_float_value(ps2_float_from_int(wrapped)), 100000000.0f);
}

}  // namespace

extern "C" {

int32_t sel_item10_05(WORK* w) {
  SEL_MODEL_ITEM* it = sel_model_item(w);
  const uint32_t side = it->side & 1u;
  SELECT_WORK* s = sel_work();
  if (it->phase == 0) {
    if (before(110)) return 0;
    if (released_unless_choosing(it)) return 0;
    // This has to come first, since it sets the tbl_index that the next lookup uses. The cursor
    // starts right on its cell, with no move.
    take_cell(it, side);
    if (const float* p = cell_point(it->tbl_index)) {
      for (uint32_t k = 0; k < 3; k++) it->pos[k] = p[k];
    }
    if (side == 1) it->pos[2] = -13.185f;
    if (it->item_sub == 0) {
      pulse_angle(it) = 0.0f;
      it->draw_flags |= sel_draw_translate | sel_draw_alpha;
      it->alpha = side == 1 ? cos_deg(0.0f) : sin_deg(0.0f);
    } else {
      it->draw_flags |= sel_draw_translate | sel_draw_tint;
      if (side == 0) {
        pulse_angle(it) = 0.0f;
        it->pulse_step = 0;
        const float s0 = sin_deg(0.0f);
        it->tint[0] = s0;
        it->tint[1] = ps2_float_mul(0.168f, s0);
        it->tint[2] = ps2_float_mul(0.0f, s0);
      } else {
        // Side 1 starts in the middle of the peak hold, with 5 of its 10 frames left. That is 11
        // calls into the 22-call pulse, so the tint variants of the two sides pulse half a cycle
        // apart when they start together.
        pulse_angle(it) = 90.0f;
        it->timer = 5;
        it->pulse_step = 1;
        const float c90 = cos_deg(90.0f);
        it->tint[0] = ps2_float_mul(0.0f, c90);
        it->tint[1] = ps2_float_mul(0.0f, c90);
        it->tint[2] = ps2_float_mul(0.862f, c90);
      }
      // A tint variant lies a little deeper than the opacity variant on the same cell.
      it->pos[2] = ps2_float_sub_aligned(it->pos[2], 0.001f);
    }
    it->phase = 1;
    return 0;
  }
  switch (it->sub_step) {
    case 0:
      // The new cell becomes the target at once but the position stays for this frame; sub-step 1
      // snaps to it on the next frame if the cursor has not moved again.
      if (cell_moved(it, side)) {
        take_cell(it, side);
        it->timer2 = 1;
        it->sub_step = 1;
      }
      decided(it, side);
      break;
    case 1:
      if (!cell_moved(it, side)) {
        if (it->timer2 != 0 && --it->timer2 == 0) {
          snap(it);
          it->sub_step = 0;
        }
      } else {
        // Still moving: start from the old target toward the new one.
        if (const float* p = cell_point(it->tbl_index)) {
          // The position must be read before take_cell replaces tbl_index. With moves from A to B
          // and then to C on successive frames, the cursor is drawn at B on the second frame and
          // reaches C on the third.
          it->pos[0] = p[0];
          it->pos[1] = p[1];
        }
        take_cell(it, side);
        it->timer2 = 1;
      }
      decided(it, side);
      break;
    case 2:
      // Bit 2 of the counter toggles the cursor every four frames: hidden for counts 1 to 3, shown
      // for 4 to 7, hidden for 8 to 11. Count 33 leaves it shown and returns to following the
      // cell.
      if (++it->blink > 32) {
        it->shown = 1;
        it->sub_step = 0;
      } else {
        it->shown = (it->blink & 4) ? 1 : 0;
      }
      break;
    default:
      break;
  }
  pulse(it, side);
  // These tests come after the switch so that they override the blink: state 0 forces the cursor
  // visible and state 255 hides it. Other states keep what the switch left.
  if (s->pick_state[side] == 0) it->shown = 1;
  if (s->pick_state[side] == 255) it->shown = 0;
  return 0;
}

int32_t sel_item10_10(WORK* w) {
  SEL_MODEL_ITEM* it = sel_model_item(w);
  const uint32_t side = it->side & 1u;
  switch (it->phase) {
    case 0:
      if (released_unless_choosing(it)) return 0;
      // The status is shared with the label item: 0 means closed or still opening, 1 fully open,
      // and 2 is the label's request to close.
      sel_window_status[side] = 0;
      it->phase = 1;
      return 0;
    case 1:
      if (!on_end_cell(side)) return 0;
      if (const float* p = pos0(it->tbl_index)) {
        for (uint32_t k = 0; k < 3; k++) it->pos[k] = p[k];
      }
      it->shown = 1;
      it->phase = 2;
      it->timer = 10;
      it->scale[0] = 1.0f;
      it->scale[1] = 0.0f;
      it->scale[2] = 1.0f;
      it->draw_flags |= sel_draw_translate | sel_draw_scale;
      return 0;
    default:
      break;
  }
  switch (it->sub_step) {
    case 0:
      // The test uses the value before the decrement, so a timer of 10 gives nine steps of 0.1 and
      // a tenth frame that sets the height to exactly 1. Opening is not cut short if the cursor
      // leaves; the label then appears for a frame and asks for the close.
      if (it->timer-- <= 1) {
        it->scale[1] = 1.0f;
        it->sub_step = 1;
        sel_window_status[side] = 1;
      } else {
        it->scale[1] = ps2_float_add_aligned(it->scale[1], 0.1f);
      }
      break;
    case 1:
      if (sel_window_status[side] == 2) {
        it->timer = 10;
        it->sub_step = 2;
      }
      break;
    case 2:
      if (it->timer-- <= 1) {
        // The exact 0 matters, because reopening adds its steps to this height without resetting
        // it.
        it->scale[1] = 0.0f;
        it->sub_step = 3;
        sel_window_status[side] = 0;
      } else {
        it->scale[1] = ps2_float_sub_aligned(it->scale[1], 0.1f);
      }
      break;
    case 3:
      // The window can open again each time the cursor is on an end cell, but not once the side's
      // done bit is set.
      if (on_end_cell(side) && !side_bit(it, sel_work()->done_bits)) {
        it->sub_step = 0;
        it->timer = 10;
      }
      break;
    default:
      break;
  }
  return 0;
}

int32_t sel_item10_11(WORK* w) {
  SEL_MODEL_ITEM* it = sel_model_item(w);
  const uint32_t side = it->side & 1u;
  switch (it->phase) {
    case 0:
      if (released_unless_choosing(it)) return 0;
      it->phase = 1;
      return 0;
    case 1: {
      // The label waits for the fully open window. This phase is entered again after each
      // departure from the end cell, so the label is chosen anew for the current team slot.
      if (sel_window_status[side] != 1) return 0;
      if (const float* p = pos0(it->tbl_index)) {
        for (uint32_t k = 0; k < 3; k++) it->pos[k] = p[k];
      }
      it->draw_flags |= sel_draw_translate;
      // Each team slot has two labels, one per variant: slot 2 with variant 1 gives entry 5. An
      // index past the table is reported and the item keeps its earlier model number.
      const uint32_t label = sel_work()->team_slot[side] * 2u + it->item_sub;
      if (label < 18) {
        it->model_no = sel_label_no[label];
      } else {
        port_asm_hole("sel_label_no");
      }
      it->model_set = model_set();
      it->shown = 1;
      it->phase = 2;
      return 0;
    }
    default:
      break;
  }
  switch (it->sub_step) {
    case 0:
      if (side_bit(it, sel_work()->done_bits)) {
        it->timer = 8;
        it->timer2 = 4;
        it->sub_step = 1;
      }
      break;
    case 1:
      // The label toggles every 4 frames, 8 times, so the blink lasts 32 frames. Eight toggles
      // would end on shown, which is why the last one is forced to hidden before the window is
      // told to close.
      if (it->timer2-- <= 1) {
        it->shown ^= 1;
        if (it->timer-- <= 1) {
          it->shown = 0;
          it->sub_step = 2;
          sel_window_status[side] = 2;
        }
        it->timer2 = 4;
      }
      break;
    default:
      break;
  }
  // Checked after the switch so that leaving the end cell also breaks off a running blink. The
  // label goes back to waiting and the window gets its close request.
  if (!on_end_cell(side)) {
    it->phase = 1;
    it->sub_step = 0;
    it->shown = 0;
    sel_window_status[side] = 2;
  }
  return 0;
}

int32_t sel_item10_12(WORK* w) {
  SEL_MODEL_ITEM* it = sel_model_item(w);
  const uint32_t side = it->side & 1u;
  // There is no return at the end of this setup, so the highlight is placed and its first colour
  // step taken in the same frame.
  if (it->phase == 0) {
    if (before(110)) return 0;
    if (released_unless_choosing(it)) return 0;
    it->phase = 1;
    it->pos[2] = side == 0 ? -13.15f : -13.18f;
    it->draw_flags |= sel_draw_translate | sel_draw_tint;
    const float* c0 = highlight_colour(side, 0);
    for (uint32_t k = 0; k < 3; k++) it->tint[k] = c0[k];
    it->timer = 0;
    it->sub_step = 0;
    it->shown = 1;
  }
  const int32_t* point = &cursor_point[2 * side];
  it->pos[0] = highlight_place(point[0], 1119700000u);
  it->pos[1] = highlight_place(point[1], 1168700000u);
  // Counting before the switch makes the first frame of a leg 1, so a leg of length 8 blends for
  // seven frames and lands on its end colour on the eighth.
  it->timer++;
  switch (it->sub_step) {
    case 0:
      // The factor 0.125 is one eighth, matching the length of 8. The whole cycle takes 8 + 12 +
      // 24 + 10 = 54 frames, the 24 being a hold on colour 2.
      cycle_leg(it, side, 0, 8, 0.125f, 1);
      break;
    case 1:
      cycle_leg(it, side, 1, 12, 0.0f, 2);
      break;
    case 2:
      if (it->timer > 23) {
        it->timer = 0;
        it->sub_step = 3;
      }
      break;
    case 3:
      cycle_leg(it, side, 2, 10, 0.0f, 0);
      break;
    default:
      break;
  }
  return 0;
}

}  // extern "C"
