// The easy select's items of the groove, ratio, training ratio, stage and handicap steps: plates,
// highlights, ratio diagrams and numbers, team slots, pictures, marks and arrows.
#include "data_symbols.h"
#include "game/menus/easy_select/easy_select_item.h"
#include "game/menus/easy_select/easy_select_work.h"
#include "game/menus/menu_ops.h"
#include "game/menus/select_items.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/table_call.h"

using namespace esel_items;

namespace {

constexpr uint32_t type_training = 3;
constexpr uint32_t type_network = 5;

// In these kinds the upper half of the variant holds the side and the lower half a sub-number:
// 0x13 is side 1, number 3.
uint32_t side_hi(const ESEL_ITEM* it) { return (it->item_var / 16) & 1; }
uint32_t low(const ESEL_ITEM* it) { return it->item_var % 16; }
PLW* player_of(uint32_t side) { return esel_player(side); }
uint16_t held(uint32_t side) { return esel_pad(player_of(side)).held; }

// The ratio tables' index i of the side's team size and pattern, or -1 (refused, named once) for a
// team size outside 1-3.
int32_t ratio_i(uint32_t side) {
  uint32_t n = player_of(side)->team_count;
  // Four patterns per team size: size 2 with pattern 1 gives 4 + 1 = 5. For size 0 the unsigned
  // subtraction wraps, which the n < 1 test below catches.
  uint32_t i = 4 * (n - 1) + esel_work()->ratio[side];
  if (n < 1 || n > 3 || i >= 12) {
    port_asm_hole("ratio_mdl_tbl");
    return -1;
  }
  return static_cast<int32_t>(i);
}

// The highlight's machine shared by kinds 0x09/0, 0x0f/0, 0x13/0 and 0x06/1 after its start:
// phase 2 waits for the decision and flashes, phase 3 is the flash.
void highlight_wait(ESEL_ITEM* it, uint32_t side) {
  if (decided(side)) {
    // Sets colour 0 for this frame; the alternation starts on the next call, in phase 3.
    flash_start(it);
    it->phase = 3;
  } else {
    blink_step(it);
  }
}

// The highlights' start: the blink toward colour 5, hidden, at depth z.
void highlight_start(ESEL_ITEM* it, float z) {
  it->phase = 1;
  blink(it, 0, 5, 32);
  it->shown = 0;
  it->pos[2] = z;
}

void highlight_flash(ESEL_ITEM* it) {
  // Passing 5 as the final colour too leaves the highlight lit when the flash ends.
  if (flash_frame(it, 5, 5)) it->phase = 4;
}

struct team_slot {
  uint32_t side, slot;
  // Reads the live team size, so slots appear as soon as the count changes.
  bool in_team() const { return slot < player_of(side)->team_count; }
};
team_slot slot_of(const ESEL_ITEM* it) {
  uint32_t c = low(it);
  // Numbers 0-2 are side 0 and 3-5 side 1: number 4 is side 1, slot 1.
  return {(c / 3) & 1, c % 3};
}

}  // namespace

extern "C" {

// Follows the groove under the side's cursor. Leaving the step only hides the plate; the phase is
// kept as it was.
int32_t esel_work_mov04(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  uint32_t side = it->item_var & 1;
  uint32_t g = player_of(side)->team_groove;
  if (!takes_part(side) || kind_of(side) != esel_kind_groove) {
    it->shown = 0;
    return 0;
  }
  // Each groove has its own colour, starting at index 9, so groove 2 uses 11.
  int32_t c = 9 + static_cast<int32_t>(g);
  switch (it->phase) {
    case 0:
      // Remembered so that phase 1 can tell when the player moves to another groove and restart
      // the blink with the new colour and model.
      it->last_groove = static_cast<uint8_t>(g);
      it->phase = 1;
      blink(it, c, 0, 32);
      it->model_set = model_set();
      it->shown = 1;
      it->model_no = static_cast<int16_t>(it->model_base + static_cast<int32_t>(g));
      return 0;
    case 1:
      // The decision is tested before the groove change, so the plate settles on the colour of the
      // groove chosen.
      if (decided(side)) {
        it->timer = 0;
        it->phase = 2;
        colour(it, c);
      } else if (g == it->last_groove) {
        blink_step(it);
      } else {
        it->last_groove = static_cast<uint8_t>(g);
        blink(it, c, 0, 32);
        it->model_set = model_set();
        it->model_no = static_cast<int16_t>(it->model_base + static_cast<int32_t>(g));
      }
      return 0;
    default:
      // Counts up from 0 with no end of its own; the flash lasts until the side leaves the step
      // and the test at the top hides the plate.
      it->timer++;
      colour(it, (it->timer & 2) ? 0 : c);
      return 0;
  }
}

int32_t esel_work_mov0a(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  uint32_t side = side_hi(it);
  uint32_t n = low(it);
  int32_t dir = static_cast<int32_t>(n % 2);
  if (!takes_part(side)) {
    it->shown = 0;
    return 0;
  }
  if (it->phase == 0) {
    it->phase = 1;
    // Odd numbers are the down arrow, which is the same model turned by angle row 1.
    if (dir == 1) {
      it->draw_flags |= esel_draw_rot_z;
      set3(it->rot, ang_entry(1));
    }
    it->sub_step = 0;
    arrow_start(it);
  }
  if (kind_of(side) != esel_kind_groove || decided(side)) {
    it->shown = 0;
    it->arrow_hold = 1;
    return 0;
  }
  uint8_t roulette = esel_work()->roulette[side];
  // Numbers 0 and 1 are the steady arrows, hidden while the roulette runs. Numbers 2 and 3 are the
  // flashing ones, drawn slightly off the resting depth.
  if (n < 2) {
    it->shown = roulette == 0 ? 1 : 0;
    return 0;
  }
  it->shown = 1;
  arrow_depth(it);
  uint16_t l = held(side);
  if (dir == 0) {
    // The hold is released (0) only while the matching direction is held and the roulette is idle.
    // The down case below gives the same result, written differently.
    it->arrow_hold = (l & esel_up) ? (roulette != 0 ? 1 : 0) : 1;
  } else {
    it->arrow_hold = (l & esel_down) && roulette == 0 ? 0 : 1;
  }
  arrow_flash_move(w, dir);
  return 0;
}

int32_t esel_work_mov09(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  // Set before the dispatch so that a variant can override it in the same frame, as the highlight
  // does on its first call.
  it->shown = kind_of(low(it) & 1) == esel_kind_ratio ? 1 : 0;
  port_table_call<int32_t(WORK*)>(esel_work_mov09_jmp__1834, it->item_var / 16, "esel_work_mov09_jmp__1834", w);
  return 0;
}

// Runs through once: it blinks, flashes on the decision, and parks in phase 5 after the side
// leaves the step.
int32_t esel_work_mov09_00(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  uint32_t side = low(it) & 1;
  switch (it->phase) {
    case 0:
      highlight_start(it, -70.01f);
      return 0;
    case 1:
      if (kind_of(side) == esel_kind_ratio) {
        it->shown = 1;
        it->phase = 2;
      }
      blink_step(it);
      return 0;
    case 2:
      highlight_wait(it, side);
      return 0;
    case 3:
      highlight_flash(it);
      return 0;
    case 4:
      if (kind_of(side) != esel_kind_ratio) {
        it->shown = 0;
        it->phase = 5;
      }
      return 0;
    default:
      return 0;
  }
}

int32_t esel_work_mov09_01(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  uint32_t side = low(it) & 1;
  it->draw_flags |= esel_draw_rot_z;
  // Outside the ratio step the diagram is hidden and the team may still be empty.
  if (kind_of(side) != esel_kind_ratio) return 0;
  int32_t i = ratio_i(side);
  if (i < 0) return 0;
  // The rows come in pairs, side 0 first: a table value of 4 means row 4 for side 0 and row 5 for
  // side 1.
  set3(it->pos, table_row(esel_ratiopos_tbl, 16, 3, static_cast<int32_t>(side + ratio_pos_tbl[i]), "esel_ratiopos_tbl"));
  // The row's own depth is replaced, which puts the diagram 0.01 away from its highlight at
  // -70.01.
  it->pos[2] = -70.0f;
  set3(it->rot, ang_entry(ratio_ang_tbl[i]));
  it->model_base = ratio_mdl_tbl[i];
  it->model_no = static_cast<int16_t>(it->model_base);
  it->model_set = model_set();
  return 0;
}

int32_t esel_work_mov09_02(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  uint32_t c = low(it);
  uint32_t side = (c / 3) & 1;
  uint32_t slot = c % 3;
  uint32_t n = player_of(side)->team_count;
  if (kind_of(side) != esel_kind_ratio) {
    it->shown = 0;
    return 0;
  }
  // Three slots per pattern and nine entries per team size: size 2, pattern 1, slot 2 gives 2 + 3
  // + 9 = 14.
  uint32_t j = slot + 3 * esel_work()->ratio[side] + 9 * (n - 1);
  if (n < 1 || n > 3 || j >= 27) {
    port_asm_hole("ratio_npos_tbl");
  } else {
    int8_t e = ratio_npos_tbl[j];
    // An entry of -1 means this slot has no number in the pattern, and the item is hidden.
    if (e != -1) {
      const float* p = table_row(esel_rtnumpos_tbl, 16, 3, e, "esel_rtnumpos_tbl");
      if (p) {
        set3(it->pos, p);
        // The table holds side 0's places; side 1 uses the same ones moved by 61 in x.
        it->pos[0] = ps2_float_add_aligned(it->pos[0], static_cast<float>(61 * side));
        it->shown = 1;
      }
    } else {
      it->shown = 0;
    }
  }
  if (kind_of(side) != esel_kind_ratio) it->shown = 0;
  return 0;
}

int32_t esel_work_mov0f(WORK* w) {
  port_table_call<int32_t(WORK*)>(esel_work_mov0f_jmp__2008, esel_item(w)->item_var / 16, "esel_work_mov0f_jmp__2008", w);
  return 0;
}

int32_t esel_work_mov0f_00(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  team_slot s = slot_of(it);
  switch (it->phase) {
    case 0:
      highlight_start(it, -80.01f);
      // Falls through so that an item created or first run in the ratio step starts blinking in
      // the same call, not a frame later.
      [[fallthrough]];
    case 1:
      if (kind_of(s.side) != esel_kind_ratio) return 0;
      it->phase = 2;
      [[fallthrough]];
    case 2:
      if (decided(s.side)) {
        flash_start(it);
        it->phase = 3;
      } else {
        blink_step(it);
        // Checked each frame so that slots beyond the team size stay dark.
        it->shown = s.in_team() ? 1 : 0;
      }
      return 0;
    case 3:
      highlight_flash(it);
      return 0;
    case 4:
      if (kind_of(s.side) != esel_kind_ratio) {
        it->shown = 0;
        it->phase = 5;
      }
      return 0;
    default:
      return 0;
  }
}

int32_t esel_work_mov0f_01(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  team_slot s = slot_of(it);
  if (it->phase == 0) {
    it->phase = 1;
    // The slot's three layers sit at -80.01 (highlight), -80.0 (this plate) and -79.995 (variant
    // 2), so that no two share a depth.
    it->pos[2] = -80.0f;
    it->draw_flags |= esel_draw_tint;
    colour(it, 1 + static_cast<int32_t>(s.side));
  }
  it->shown = kind_of(s.side) == esel_kind_ratio && s.in_team() ? 1 : 0;
  return 0;
}

int32_t esel_work_mov0f_02(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  team_slot s = slot_of(it);
  it->pos[2] = -79.995f;
  it->shown = kind_of(s.side) == esel_kind_ratio && s.in_team() ? 1 : 0;
  return 0;
}

int32_t esel_work_mov13(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  // The training ratio items have no use in other types, so they go back to the pool on their
  // first move; the return must follow directly.
  if (esel_type() != type_training) {
    release(it);
    return 0;
  }
  it->shown = kind_of(low(it) & 1) == esel_kind_tr_ratio ? 1 : 0;
  port_table_call<int32_t(WORK*)>(esel_work_mov13_jmp__2178, it->item_var / 16, "esel_work_mov13_jmp__2178", w);
  return 0;
}

// Like kind 0x09's highlight but without a closing phase: after the flash, the caller alone shows
// or hides it by the side's step.
int32_t esel_work_mov13_00(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  uint32_t side = low(it) & 1;
  switch (it->phase) {
    case 0:
      highlight_start(it, -70.01f);
      return 0;
    case 1:
      if (kind_of(side) != esel_kind_tr_ratio) {
        blink_step(it);
        return 0;
      }
      it->phase = 2;
      [[fallthrough]];
    case 2:
      if (decided(side)) {
        flash_start(it);
        it->phase = 3;
      } else {
        blink_step(it);
        it->shown = 1;
      }
      return 0;
    case 3:
      highlight_flash(it);
      return 0;
    default:
      return 0;
  }
}

int32_t esel_work_mov13_01(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  if (it->phase == 0) {
    it->pos[2] = -70.0f;
    it->phase = 1;
  }
  it->model_set = model_set();
  // Refreshed each frame, so the picture follows the ratio value as the player changes it: base
  // plus 2 for a ratio of 2.
  it->model_no = static_cast<int16_t>(it->model_base + esel_work()->ratio[low(it) & 1]);
  return 0;
}

int32_t esel_work_mov13_02(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  it->pos[2] = -69.95f;
  it->model_set = model_set();
  it->model_no = static_cast<int16_t>(it->model_base + esel_work()->ratio[low(it) & 1]);
  return 0;
}

// The stage pictures lie two to a row on a sheet 256 wide and high, each 126 by 42. Stage 5 is
// column 1, row 2, so the offsets are 126 / 256 and 84 / 256.
void esel_work_mov05_sub0(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  it->draw_flags |= esel_draw_uv;
  int32_t s = static_cast<int32_t>(stage_type);
  it->uv_ofs[0] = ps2_float_div(static_cast<float>((s % 2) * 126), 256.0f);
  it->uv_ofs[1] = ps2_float_div(static_cast<float>((s / 2) * 42), 256.0f);
}

int32_t esel_work_mov05(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  bool picture = it->item_var == 1;
  // The items are shared by both sides, so one side in the stage step is enough to show them.
  if (kind_of(0) != esel_kind_stage && kind_of(1) != esel_kind_stage) {
    it->shown = 0;
    it->draw_flags &= ~esel_draw_uv;
    return 0;
  }
  it->shown = 1;
  switch (it->phase) {
    case 0:
      it->phase = 1;
      it->draw_flags |= esel_draw_uv | esel_draw_scale;
      set3(it->scale, scl_entry(2));
      // rot[1] serves here as the scale gained per frame. That is possible because this kind sets
      // no rotation flag.
      it->rot[1] = 0.0625f;
      it->timer2 = 16;
      if (picture) {
        esel_work_mov05_sub0(w);
      } else {
        it->draw_flags |= esel_draw_uv | esel_draw_tint | esel_draw_scale;
        blink(it, 0, 3, 32);
      }
      return 0;
    case 1:
      // From 16, fifteen calls widen the item by 0.0625 each, 0.9375 in total. The sixteenth drops
      // the scale flag, and from then on the item is drawn unscaled.
      if (it->timer2-- < 2) {
        it->phase = 2;
        it->draw_flags &= ~esel_draw_scale;
        return 0;
      }
      if (!picture) blink_step(it);
      it->scale[1] = ps2_float_add_aligned(it->scale[1], it->rot[1]);
      return 0;
    case 2:
      if (picture) {
        // Repeated each frame, because stage_type can change while the player is choosing.
        esel_work_mov05_sub0(w);
      } else {
        blink_step(it);
      }
      // Either side's decision settles the stage for both.
      if (decided(0) || decided(1)) {
        it->phase = 3;
        colour(it, 0);
        it->timer2 = 32;
      }
      return 0;
    case 3:
      if (it->timer2-- < 2) {
        it->phase = 4;
        return 0;
      }
      // Colours 3 and 0 alternate every two frames. The last count reached is 1, which leaves
      // colour 0.
      if (!picture) colour(it, (it->timer2 & 2) ? 3 : 0);
      return 0;
    default:
      return 0;
  }
}

int32_t esel_work_mov10(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  uint32_t side = side_hi(it);
  uint32_t n = low(it);
  int32_t dir = static_cast<int32_t>(n % 2);
  if (it->phase == 0) {
    it->phase = 1;
    it->draw_flags |= esel_draw_scale;
    set3(it->scale, scl_entry(1));
    if (dir == 1) {
      it->draw_flags |= esel_draw_rot_z;
      set3(it->rot, ang_entry(1));
    }
    it->sub_step = 0;
    arrow_start(it);
    it->shown = 0;
  }
  if (kind_of(side) != esel_kind_stage || decided(side)) {
    it->shown = 0;
    it->arrow_hold = 1;
    return 0;
  }
  // In the network type only the side that chooses the stage sees its arrows.
  if (esel_type() == type_network && side != esel_work()->stage_chooser) {
    it->shown = 0;
    return 0;
  }
  it->shown = 1;
  if (n < 2) return 0;
  arrow_depth(it);
  // 0 while the arrow's own direction is held, otherwise 1; unlike the groove arrows there is no
  // roulette to consider.
  it->arrow_hold = (held(side) & (dir == 0 ? esel_up : esel_down)) ? 0 : 1;
  arrow_flash_move(w, dir);
  return 0;
}

int32_t esel_work_mov06(WORK* w) {
  port_table_call<int32_t(WORK*)>(esel_work_mov06_jmp__1717, esel_item(w)->item_var / 16, "esel_work_mov06_jmp__1717", w);
  return 0;
}

int32_t esel_work_mov06_00(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  uint32_t c = it->item_var;
  // This variant packs its number differently: bit 3 is the side and the low three bits the
  // position in the bar, so 10 is side 1, mark 2.
  uint32_t side = (c / 8) & 1;
  uint32_t m = c % 8;
  if (kind_of(side) != esel_kind_handicap) {
    it->shown = 0;
    return 0;
  }
  if (it->phase == 0) {
    it->phase = 1;
    it->draw_flags |= esel_draw_tint;
    colour(it, 1 + static_cast<int32_t>(side));
  }
  // In this step cell[side] holds the handicap value, not a board cell. A value of 3 lights marks
  // 0, 1 and 2.
  it->shown = m < esel_work()->cell[side] ? 1 : 0;
  return 0;
}

int32_t esel_work_mov06_01(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  uint32_t side = low(it) & 1;
  switch (it->phase) {
    case 0:
      it->phase = 1;
      // Does the same as highlight_start except for the depth, which stays as the position table
      // gave it.
      blink(it, 0, 5, 32);
      it->shown = 0;
      return 0;
    case 1:
      if (kind_of(side) != esel_kind_handicap) {
        blink_step(it);
        return 0;
      }
      it->shown = 1;
      it->phase = 2;
      [[fallthrough]];
    case 2:
      highlight_wait(it, side);
      return 0;
    case 3:
      highlight_flash(it);
      return 0;
    default:
      return 0;
  }
}

int32_t esel_work_mov18(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  it->shown = kind_of(it->item_var & 1) == esel_kind_handicap ? 1 : 0;
  return 0;
}

void esel_work_mov17_posset(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  uint32_t side = side_hi(it);
  uint32_t dir = low(it) % 2;
  int32_t k = kind_of(side);
  // Each step has four rows in a line: side 0's two arrows, then side 1's. Side 1 with dir 1 reads
  // the step's first row plus 3.
  int32_t index = static_cast<int32_t>(dir + anon_2360[k == esel_kind_handicap ? 0 : 1] + (side == 1 ? 2 : 0));
  const float* p = pos_entry(index);
  if (!p) return;
  set3(it->pos, p);
  // The home point must move along with the position, as it is the arrow's resting place and still
  // holds the one from arrow_start.
  it->home[0] = p[0];
  it->home[1] = p[1];
  // Replaces the new row's depth with one based on the depth saved by arrow_start, which therefore
  // has to run first.
  arrow_depth(it);
}

int32_t esel_work_mov17(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  uint32_t side = side_hi(it);
  uint32_t n = low(it);
  int32_t dir = static_cast<int32_t>(n % 2);
  if (it->phase == 0) {
    it->phase = 1;
    it->draw_flags |= esel_draw_rot_y | esel_draw_rot_z | esel_draw_scale | esel_draw_alpha;
    set3(it->scale, scl_entry(3));
    set3(it->rot, ang_entry(dir == 1 ? 4 : 3));
    // fade_period serves as a mark that the arrow has been placed for the current step; 0 means it
    // still has to be.
    it->fade_period = 0;
    it->sub_step = 0;
    arrow_start(it);
    it->shown = 0;
  }
  int32_t k = kind_of(side);
  bool in_step = k == esel_kind_ratio || k == esel_kind_tr_ratio || k == esel_kind_handicap;
  if (!in_step || decided(side)) {
    // Clearing the mark makes the arrow look up its place again in the next step, since the ratio
    // and handicap steps use different rows.
    it->fade_period = 0;
    it->arrow_hold = 1;
    it->shown = 0;
    return 0;
  }
  if (it->fade_period == 0) {
    it->fade_period = 1;
    esel_work_mov17_posset(w);
    it->shown = 1;
  }
  // Only the handicap step can block a direction: bit 0 of the player's arrows allows left and bit
  // 1 right, so a value of 2 leaves just the right arrow.
  bool allowed = k == esel_kind_handicap ? ((esel_arrows(player_of(side)) >> dir) & 1) != 0 : true;
  if (n < 2) {
    it->shown = allowed ? 1 : 0;
    return 0;
  }
  uint16_t l = held(side);
  if (dir == 0) {
    // The hold is released only when the direction is both held and allowed, so an arrow at the
    // end of the range stays on hold even with the button down.
    it->arrow_hold = (l & esel_left) ? (allowed ? 0 : 1) : 1;
  } else {
    it->arrow_hold = allowed && (l & esel_right) ? 0 : 1;
  }
  arrow_flash_move2(w, dir);
  return 0;
}

}  // extern "C"
