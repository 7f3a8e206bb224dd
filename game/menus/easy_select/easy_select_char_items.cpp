// The easy select's items of the character step: the side's grid cursor and its pulse, the
// highlight of the current character, the marks of chosen members, the team slots' name plates
// and portraits, the side indicator and the step captions.
#include "data_symbols.h"
#include "game/graphics/fl_math.h"
#include "game/menus/easy_select/easy_select_item.h"
#include "game/menus/easy_select/easy_select_work.h"
#include "port/runtime/ps2_float.h"

using namespace esel_items;

namespace {

// Portrait pages of the right side: these characters' pictures lie three pages earlier.
const int32_t esel_face_page_shift[40] = {
    -3, -3, 0, 0, 0, 0, 0, 0, 0, 0,  // ids 8-17
    -3, 0, 0, 0, 0, 0, 0, -3, 0, 0,  // ids 18-27
    0, 0, 0, 0, 0, 0, 0, -3, 0, 0,  // ids 28-37
    0, 0, 0, 0, 0, 0, 0, 0, 0, -3,  // ids 38-47
};
// Portraits look this table up with id - 8, so it needs an entry for each id from 8 to 47.
static_assert(sizeof(esel_face_page_shift) == 40 * 4);

// Model number drawn for an empty portrait; those items stay shown and swap the picture.
constexpr int16_t no_picture = 19;

float texels(int32_t n) { return ps2_float_div(static_cast<float>(n), 256.0f); }

// The table byte packs a tile position: the high nibble counts columns 85 texels wide, the low
// nibble rows 16 high. A byte of 0x23 gives 170 / 256 and 48 / 256.
void name_tile(ESEL_ITEM* it, uint32_t c) {
  uint32_t g = Name_uv_tbl_0039F040[c];
  it->uv_ofs[0] = texels(static_cast<int32_t>((g >> 4) * 85));
  it->uv_ofs[1] = texels(static_cast<int32_t>((g & 15) * 16));
}

// A page holds 16 portraits in a 4 x 4 grid of 64-texel tiles. Id 22 is tile 6, column 2 of row 1,
// so the offsets are 0.5 and 0.25; the page itself is chosen by the caller.
void portrait_tile(ESEL_ITEM* it, uint32_t c) {
  uint32_t k = c % 16;
  it->uv_ofs[0] = texels(static_cast<int32_t>((k % 4) * 64));
  it->uv_ofs[1] = texels(static_cast<int32_t>((k / 4) * 64));
}

// Leaves pos[2] alone, as the items set their own depth once at the start. A value with no grid
// point keeps the old place.
void place_xy(ESEL_ITEM* it, int32_t cell) {
  const float* p = cell_point(cell);
  if (!p) return;
  it->pos[0] = p[0];
  it->pos[1] = p[1];
}

// The cast to signed turns the cleared value 255 into -1, which the callers test for.
int8_t cur_char(uint32_t side) { return static_cast<int8_t>(esel_cur_char(esel_player(side))); }

}  // namespace

extern "C" {

// Drives the cursor's pulse: 24 calls at rest, 10 fading to the side's colour (17 or 18), 8 to
// colour 5 and 12 back to colour 0, so a cycle lasts 54 calls. timer2 measures these stages apart
// from the fade's own timer.
void esel_work_mov19_00(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  int32_t d = 17 + (it->item_var & 1);
  if (it->pulse_init == 0) {
    it->timer2 = 24;
    it->sub_step = 0;
    it->pulse_init = 1;
    colour(it, 0);
  }
  bool expired = it->timer2-- <= 1;
  switch (it->sub_step) {
    case 0:
      if (expired) {
        it->timer2 = 10;
        it->sub_step = 1;
        blink(it, 0, d, 10);
      }
      return;
    case 1:
      // While a stage lasts, the break leads to blink_step below; a call that changes stage
      // returns without stepping the fade.
      if (!expired) break;
      it->timer2 = 8;
      it->sub_step = 2;
      blink(it, d, 5, 8);
      return;
    case 2:
      if (!expired) break;
      it->timer2 = 12;
      it->sub_step = 3;
      blink(it, 5, 0, 12);
      return;
    case 3:
      if (!expired) break;
      it->timer2 = 24;
      it->sub_step = 0;
      colour(it, 0);
      return;
    default:
      return;
  }
  blink_step(it);
}

int32_t esel_work_mov19(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  uint32_t side = it->item_var & 1;
  ESEL_WORK* e = esel_work();
  if (it->phase == 0) {
    it->phase = 1;
    set3(it->pos, cell_point(e->cell[side]));
    it->pos[2] = side == 0 ? -89.75f : -89.78f;
    esel_work_mov19_00(w);
    it->shown = 0;
    return 0;
  }
  if (it->phase != 1) return 0;
  // Runs before the visibility checks, so the pulse goes on while the cursor is hidden.
  esel_work_mov19_00(w);
  if (kind_of(side) != esel_kind_char) {
    it->shown = 0;
    return 0;
  }
  // Phases 3 and 4 mean that the team is complete. The item then moves to its own phase 2 and
  // stays hidden, whereas a side in another step hides it only for the time being.
  if (phase_of(side) > 2) {
    it->shown = 0;
    it->phase = 2;
    return 0;
  }
  const float* g = cell_point(e->cell[side]);
  if (g) {
    // Turns the sub-position into a screen offset: measured from the centre 24, scaled by a
    // quarter, then rotated by -45 degrees to match the diamond. With the column part at 44 and
    // the row part at 24, b is 5 and both offsets come to about 3.54.
    float a = ps2_float_mul(static_cast<float>(cursor_point[2 * side + 1] - 24), 0.25f);
    float b = ps2_float_mul(static_cast<float>(cursor_point[2 * side] - 24), 0.25f);
    const float t = -0.7853982f;
    float c = flCos(t), s = flSin(t);
    float dx = ps2_float_add_aligned(ps2_float_mul(a, c), -ps2_float_mul(b, s));
    float dy = ps2_float_add_aligned(ps2_float_mul(a, s), ps2_float_mul(b, c));
    it->pos[0] = ps2_float_add_aligned(g[0], dx);
    it->pos[1] = ps2_float_add_aligned(g[1], dy);
  }
  it->shown = 1;
  return 0;
}

int32_t esel_work_mov03(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  uint32_t a = it->item_var;
  uint32_t side = a % 2;
  // The variant's parity gives the side. Variants 2 and 3 are tinted with colour 6 or 7, the
  // others fade through alpha from colour 0.
  bool tinted = a == 2 || a == 3;
  ESEL_WORK* e = esel_work();
  PLW* p = esel_player(side);
  if (it->phase == 0) {
    it->phase = 1;
    set3(it->pos, cell_point(e->cell[side]));
    if (a == 1) it->pos[2] = -89.99f;
    if (tinted) it->pos[2] = -89.97f;
    if (a == 4 || a == 5) it->pos[2] = side == 0 ? -89.75f : -89.78f;
    it->rot[0] = 18.0f;
    it->rot[1] = 0.0f;
    it->timer = 10;
    it->timer2 = 10;
    if (tinted) {
      colour(it, 6 + static_cast<int32_t>(side));
      it->draw_flags |= esel_draw_tint;
    } else {
      colour(it, 0);
      it->draw_flags |= esel_draw_alpha;
    }
    it->shown = 0;
    return 0;
  }
  if (it->phase != 1) return 0;
  esel_cur_blink_mov(w, tinted ? 6 + static_cast<int32_t>(side) : 0);
  if (kind_of(side) != esel_kind_char) {
    it->shown = 0;
    return 0;
  }
  if (phase_of(side) > 2) {
    it->phase = 2;
    it->shown = 0;
    return 0;
  }
  uint8_t cell = e->cell[side];
  int32_t d;
  // Chooses the cell to highlight, the first match winning: the random cell under the cursor, the
  // random cell remembered after leaving it, the end cell when it can be chosen, then the current
  // character. This keeps the highlight on the random cell while the roulette changes the
  // character.
  if (esel_random_cell(cell)) {
    d = cell;
  } else if (esel_rnd_left(p) != 0) {
    d = esel_rnd_left(p);
  } else if (cell == esel_cell_end && sys_work()->team_style == 0 && p->team_count >= 1) {
    d = esel_cell_end;
  } else {
    d = cur_char(side);
    // After the team is closed the current character is cleared, so the last member is used
    // instead.
    if (d == -1 && p->team_count >= 1) d = p->team_char[(p->team_count - 1) & 3];
  }
  place_xy(it, d);
  it->shown = 1;
  return 0;
}

int32_t esel_work_mov12(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  // Variants 0 and 1 are side 0's first two slots, 2 and 3 side 1's.
  uint32_t side = (it->item_var / 2) & 1;
  uint32_t slot = it->item_var % 2;
  // Marks make sense only where a member can't be picked again. This check comes before phase 0,
  // so the setup waits until the side reaches the character step.
  if (sys_work()->same_char_ok != 0 || kind_of(side) != esel_kind_char) {
    it->shown = 0;
    return 0;
  }
  if (it->phase == 0) {
    it->pos[2] = -89.997f;
    it->phase = 1;
    it->shown = 0;
    blink(it, 0, 8, 32);
    return 0;
  }
  if (it->phase != 1) return 0;
  it->shown = 0;
  if (phase_of(side) > 2) {
    it->phase = 2;
    return 0;
  }
  blink_step(it);
  PLW* p = esel_player(side);
  if (slot < p->team_count) {
    it->shown = 1;
    place_xy(it, p->team_char[slot]);
  }
  return 0;
}

int32_t esel_work_mov07(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  uint32_t side = (it->item_var / 3) & 1;
  uint32_t slot = it->item_var % 3;
  ESEL_WORK* e = esel_work();
  PLW* p = esel_player(side);
  uint32_t n = p->team_count;
  if (it->phase == 0) {
    it->phase = 1;
    blink(it, 0, 4, 32);
  }
  blink_step(it);
  // Cleared each call, because a slot changes from tinted preview to plain member once it is
  // filled, and the name offset applies only to real characters.
  it->draw_flags &= ~(esel_draw_tint | esel_draw_uv);
  int32_t k = kind_of(side);
  // Slot n previews the next pick; slots beyond it have nothing to show yet.
  if ((k != esel_kind_char && k != esel_kind_returning) || slot > n) {
    it->shown = 0;
    return 0;
  }
  it->shown = 1;
  int32_t c;
  if (slot < n) {
    c = p->team_char[slot];
  } else {
    it->draw_flags |= esel_draw_tint;
    c = cur_char(side);
    uint8_t cell = e->cell[side];
    // During the pause after a pick the preview is hidden, so the character just chosen isn't
    // named twice.
    if (decided(side)) {
      it->shown = 0;
    } else if (esel_random_cell(cell) || esel_rnd_left(p) != 0) {
      c = e->roulette[side];
    } else if (cell == esel_cell_end) {
      // On the end cell the last character's name may stay as a preview, unless the end can be
      // chosen there or no character is current.
      if ((sys_work()->team_style == 0 && n != 0) || c == -1 || c == esel_cell_end) it->shown = 0;
    } else if (c == -1 || c == esel_cell_end) {
      it->shown = 0;
    }
  }
  if (c >= 0 && c <= 47) {
    it->draw_flags |= esel_draw_uv;
    name_tile(it, static_cast<uint32_t>(c));
  }
  return 0;
}

int32_t esel_work_mov11(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  uint32_t side = (it->item_var / 3) & 1;
  uint32_t slot = it->item_var % 3;
  ESEL_WORK* e = esel_work();
  PLW* p = esel_player(side);
  uint32_t n = p->team_count;
  if (!in_play(side) && !takes_part(side)) {
    it->model_no = no_picture;
  } else {
    bool show;
    uint32_t c = 0;
    if (kind_of(side) == esel_kind_char) {
      if (slot == n) {
        // The preview is blank after a decision, and on the end cell when confirming it would
        // close the team.
        bool allowed = !decided(side) && (e->cell[side] != esel_cell_end || n == 0 || sys_work()->team_style != 0);
        c = esel_rnd_left(p) != 0 ? e->roulette[side] : esel_cur_char(p);
        // The limit also rejects the cleared value 255 and the special cells.
        show = allowed && c < 48;
      } else {
        show = slot < n;
        if (show) c = p->team_char[slot];
        show = show && c < 48;
      }
    } else {
      show = slot < n;
      if (show) c = p->team_char[slot];
      show = show && c < 48;
    }
    if (show) {
      // The table starts at id 8, so lower ids on side 1 get no shift.
      int32_t h = side == 1 && c >= 8 ? esel_face_page_shift[c - 8] : 0;
      it->draw_flags |= esel_draw_uv;
      portrait_tile(it, c);
      // For side 1 and id 18 the page is 18 / 16 = 1 and the shift -3, giving model_base - 2.
      it->model_no = static_cast<int16_t>(it->model_base + static_cast<int32_t>(c / 16) + h);
    } else {
      it->draw_flags &= ~esel_draw_uv;
      it->model_no = no_picture;
    }
  }
  it->shown = 1;
  it->model_set = model_set();
  return 0;
}

int32_t esel_work_mov0b(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  uint32_t side = it->item_var & 1;
  switch (it->phase) {
    case 0:
      it->phase = 1;
      if (side == 1) {
        it->draw_flags |= esel_draw_rot_y;
        set3(it->rot, ang_entry(2));
      }
      blink(it, 0, 3, 32);
      it->shown = 1;
      return 0;
    case 1:
      if (kind_of(side) == esel_kind_char) it->phase = 2;
      return 0;
    case 2:
      if (decided(side)) {
        it->phase = 3;
        // Takes over the player's own countdown, so the flash lasts as long as the pause: 8 after
        // a normal pick, 32 after the last.
        it->timer2 = esel_ptimer(esel_player(side));
      } else {
        blink_step(it);
      }
      return 0;
    case 3: {
      int16_t t = it->timer2--;
      // If the side is still decided when the count ends, timer2 goes below zero and both exits
      // are tested again on each call. One leads out with the step's end, the other back to
      // blinking for the next pick.
      if (t == 1 || it->timer2 < 0) {
        if (kind_of(side) != esel_kind_char) {
          it->phase = 4;
          it->draw_flags &= ~esel_draw_tint;
          return 0;
        }
        if (!decided(side)) {
          it->phase = 2;
          it->draw_flags |= esel_draw_tint;
          blink(it, 0, 3, 32);
          return 0;
        }
      }
      // Halving the counter holds a colour for two calls: 7 and 6 give colour 3, 5 and 4 give
      // colour 0.
      colour(it, ((it->timer2 / 2) & 1) ? 3 : 0);
      return 0;
    }
    default:
      return 0;
  }
}

int32_t esel_work_mov08(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  // The variant packs the side in bit 4 and the step's kind in the low four bits, so 16 + n is
  // side 1's caption for kind n.
  uint32_t side = (it->item_var / 16) & 1;
  int32_t n = it->item_var % 16;
  // The stage caption serves both sides, so either one being in that step shows it.
  if (n == esel_kind_stage) {
    it->shown = kind_of(0) == esel_kind_stage || kind_of(1) == esel_kind_stage ? 1 : 0;
  } else {
    it->shown = n == kind_of(side) && takes_part(side) ? 1 : 0;
  }
  if (it->phase == 0) {
    it->phase = 1;
    blink(it, 0, 4, 32);
  }
  blink_step(it);
  // Dropping the tint flag stops the blink from being drawn, while its timer runs on and resumes
  // in step afterwards.
  if (decided(side)) {
    it->draw_flags &= ~esel_draw_tint;
  } else {
    it->draw_flags |= esel_draw_tint;
  }
  return 0;
}

}  // extern "C"
