// The menu pad tests and sounds every menu shares: who controls a menu, confirm and cancel with
// their sounds, the combined menu word with auto-repeat, the blinking arrow and the select-grid
// cell under a cursor.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/menus/menu_calls.h"
#include "game/menus/menu_pad.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/ps2_float.h"

namespace {

// Controlling players of the menus: bit 0 player 1, bit 1 player 2.
uint8_t controllers() { return sys_work()->input_disp; }

// Both players are tested without stopping at the first hit, so two presses in one frame request
// the sound twice, yet the result is still 1.
int32_t pressed_with_sound(uint16_t bit, int32_t id) {
  int32_t hit = 0;
  for (uint32_t p = 0; p < 2; p++) {
    if ((controllers() >> p & 1) == 0 || (Psw[p].sw_new & bit) == 0) continue;
    VorqSnd_cm_sd_Req(id, snd_centre);
    hit = 1;
  }
  return hit;
}

// A set flag picks the second sound set, whose ids lie 5 above the first, and the second position:
// confirm is 146 or 151.
void menu_sound(int32_t flag, int32_t first, int32_t pan0, int32_t pan1) {
  VorqSnd_cm_sd_Req(flag != 0 ? first + 5 : first, flag != 0 ? pan1 : pan0);
}

// Float fields of a work that the arrow keeps past the named ones.
float& work_f32(WORK* w, uint32_t offset) { return *reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(w) + offset); }

// Byte offsets into the work. They are the vertical neighbours of the fields the sideways arrow
// uses in MENU_OBJ: home[1], tint_step[1] and tint_step[2].
constexpr uint32_t arrow_base_y = 88;
constexpr uint32_t arrow_y_step = 116;
constexpr uint32_t arrow_alpha_step = 120;
constexpr int16_t arrow_cycle = 40;
constexpr uint32_t draw_alpha = 0x20;

// 40 frames of 0.025 use up the opacity of 1.0 exactly, so the cycle length and the opacity step
// must change together.
void arrow_restart(WORK* w) {
  w->timer0 = arrow_cycle;
  w->shown = 1;
  work_f32(w, arrow_y_step) = 0.075f;
  work_f32(w, arrow_alpha_step) = 0.025f;
  w->alpha = 1.0f;
  w->disp_flags |= draw_alpha;
}

}  // namespace

uint8_t select_grid_cell(const uint8_t* kinds, const uint8_t* ids, int32_t x, int32_t y) {
  // Cells are numbered row by row: point (70, 40) is column 2 of row 1, cell 22.
  int32_t i = x / 32 + (y / 32) * 20;
  // A point off the grid or a cell kind without an answer reads as no cell.
  if (i < 0 || i >= select_grid_cells) return no_cell;
  uint8_t k = kinds[i];
  if (k >= 9 && k <= 12) return ids[i];
  if (k != 13 && k != 14) return no_cell;
  // A diagonal cell holds the id of its right half; the left half belongs to the cell before it.
  // At 20 across and 5 down, kind 13 compares 5 with 20 and answers its own id, while kind 14
  // flips 5 to 26 and answers the left neighbour's. Cell 0 has no neighbour, so it answers itself.
  int32_t f = k == 13 ? (y & 31) : ((y & 31) ^ 31);
  if (f < (x & 31) || i == 0) return ids[i];
  return ids[i - 1];
}

extern "C" {

int32_t shot_ok_ck() { return pressed_with_sound(menu_ok, snd_ok); }

int32_t shot_ng_ck() { return pressed_with_sound(menu_cancel, snd_cancel); }

// Merges new presses with the repeat word of each controlling player, so callers can't tell which
// player pressed. With no controlling player it is 0.
uint16_t op_swdata() {
  uint16_t d = 0;
  for (uint32_t p = 0; p < 2; p++) {
    if (controllers() >> p & 1) d |= Psw[p].sw_new | Psw[p].repeat;
  }
  return d;
}

uint16_t menu_sw_get() { return op_swdata(); }

void cs_snd_cur(int32_t flag) { menu_sound(flag, snd_cursor, snd_centre, snd_centre); }
void cs_snd_cur2(int32_t flag) { menu_sound(flag, snd_value, snd_centre, snd_centre); }
void cs_snd_ok(int32_t flag) { menu_sound(flag, snd_ok, snd_centre, snd_centre); }
void cs_snd_can(int32_t flag) { menu_sound(flag, snd_cancel, snd_centre, snd_centre); }
// This and the next two place the sound by flag, 1 when clear and 14 when set, instead of the
// centre.
void cs_snd_cur3(int32_t flag) { menu_sound(flag, snd_cursor, 1, 14); }
void cs_snd_cur4(int32_t flag) { menu_sound(flag, snd_value, 1, 14); }
void cs_snd_ok2(int32_t flag) { menu_sound(flag, snd_ok, 1, 14); }
// The position follows the side alone; the flag still picks the sound set.
void cs_snd_chrcur(int32_t flag, int32_t side) { menu_sound(flag, snd_cursor, side + 1, side + 1); }

// The vertical twin of arrow_flash_move2, with rtn[0] as its state and rtn[2] as the hold. A
// non-zero flag moves the arrow towards smaller y. A hold lets the running cycle finish before the
// arrow is hidden and put back on its base line.
void arrow_flash_move(WORK* w, int32_t flag) {
  switch (w->rtn[0]) {
    case 0:
      if (w->rtn[2] != 0) {
        w->shown = 0;
        return;
      }
      w->rtn[0] = 1;
      [[fallthrough]];
    case 1:
      arrow_restart(w);
      w->rtn[0] = 2;
      [[fallthrough]];
    case 2: {
      int16_t t = w->timer0--;
      if (t <= 1) {
        if (w->rtn[2] != 0) {
          w->rtn[0] = 3;
        } else {
          w->timer0 = arrow_cycle;
          w->alpha = 1.0f;
          w->pos[1] = work_f32(w, arrow_base_y);
        }
      }
      float step = work_f32(w, arrow_y_step);
      // Also runs on the call that resets the cycle, so the arrow is never left exactly at its
      // base while cycling.
      w->pos[1] = flag != 0 ? ps2_float_sub(w->pos[1], step) : ps2_float_add(w->pos[1], step);
      w->alpha = ps2_float_sub(w->alpha, work_f32(w, arrow_alpha_step));
      return;
    }
    case 3:
      if (w->rtn[2] != 0) {
        w->shown = 0;
      } else {
        w->rtn[0] = 1;
      }
      w->pos[1] = work_f32(w, arrow_base_y);
      return;
    default:
      return;
  }
}

// The lookup comes last so that it reads the cursor point as the move left it; 255 from the lever
// test skips the correction. Each side owns two values of cursor_point, so side 1 reads entries 2
// and 3. When either map symbol is missing the answer is no_cell, but the cursor has still been
// handled.
uint8_t cursor_sub(PLW* p) {
  int32_t step = menu_call::point_lever_ck(p);
  if (step != 255) menu_call::point_hosei(p, step);
  uint32_t side = p->side_no & 1;
  uint32_t kinds = port_data_symbol_address("cursor_map");
  uint32_t ids = port_data_symbol_address("map_id");
  if (kinds == 0 || ids == 0) return no_cell;
  return select_grid_cell(port_at<uint8_t>(kinds), port_at<uint8_t>(ids), cursor_point[2 * side],
                          cursor_point[2 * side + 1]);
}

}  // extern "C"
