// The select screen's ratio phase: its own state machine around the per-side ratio steps, the
// five steps themselves, the patterns of the sides that have nothing to choose, and the leader
// query that tells whose picture stands for a team.
#include "data_symbols.h"
#include "game/graphics/screen_work.h"
#include "game/menus/select/select_calls.h"
#include "game/menus/select/select_work.h"
#include "port/runtime/table_call.h"

namespace {

// A pattern brought into 0-2 in both directions, whatever byte the cursor holds.
uint32_t wrap3(int32_t c) { return static_cast<uint32_t>((c % 3 + 3) % 3); }

uint8_t& ratio_step(uint32_t side) { return sel_work()->side_step[side]; }

}  // namespace

extern "C" {

int32_t ratio_sel_sub(PLW* p) {
  port_table_call<int32_t(PLW*)>(ratio_sel_sub_jp__69, ratio_step(sel_side(p)), "ratio_sel_sub_jp__69", p);
  return 0;
}

int32_t ratio_sel_pl_check(PLW* p) { return (sys_work()->challenger >> sel_side(p) & 1u) != 0 ? 1 : 0; }

int32_t ratio_sel_team_check(PLW* p) { return p->team_count != 1 ? 1 : 0; }

int32_t ratio_sub_init(PLW* p) {
  uint32_t side = sel_side(p);
  ratio_step(side)++;
  if (ratio_sel_pl_check(p) != 0 && ratio_sel_team_check(p) != 0) {
    sel_work()->ratio_pattern[side] = 0;
    return 0;
  }
  // Nothing to choose: the preset pattern is decided on the next frame.
  ratio_step(side) = 3;
  sel_call::dm02_00_set4(p);
  return 0;
}

int32_t ratio_sub_wait(PLW* p) {
  if (sel_work()->frame_ctr > 120) ratio_step(sel_side(p))++;
  return 0;
}

int32_t ratio_sub_sel(PLW* p) {
  uint32_t side = sel_side(p);
  SELECT_WORK* sw = sel_work();
  int32_t c = static_cast<int8_t>(sw->ratio_pattern[side]);
  SEL_PSW pad = sel_psw(p);
  if (sw->phase_timer == 0) {
    ratio_step(side)++;
    sel_call::dm02_00_set4(p);
  } else if (sw->delay_ctr[side] != 0) {
    sw->delay_ctr[side]--;
    return 0;
  } else if ((pad.press & pad_decide) != 0) {
    // A decision on the frame of a lever move takes the pattern as it stands.
    ratio_step(side)++;
    sel_call::dm02_00_set4(p);
  } else {
    uint32_t lever = pad.press | pad.repeat;
    int32_t move = (lever & pad_left) != 0 ? -1 : (lever & pad_right) != 0 ? 1 : 0;
    if (move != 0) {
      c += move;
      sw->delay_ctr[side] = 1;
      sel_call::VorqSnd_sl_vo_Req(static_cast<int32_t>(4 * side), 8);
    }
  }
  sw->ratio_pattern[side] = static_cast<uint8_t>(wrap3(c));
  return 0;
}

int32_t ratio_sub_dec(PLW* p) {
  uint32_t side = sel_side(p);
  SELECT_WORK* sw = sel_work();
  ratio_step(side)++;
  sw->ratio_bits |= static_cast<uint8_t>(1u << side);
  if ((sys_work()->sides_in & p->side_bit) != 0) return 0;  // a side already in play keeps its ratios
  uint32_t size = p->team_count;
  if (size < 1 || size > 3) return 0;  // the table has three sizes
  const uint8_t* levels = sel_ratio_level_tbl + (size - 1) * 9 + wrap3(static_cast<int8_t>(sw->ratio_pattern[side])) * 3;
  for (uint32_t m = 0; m < 3; m++) p->team_extra[m] = levels[m];
  return 0;
}

int32_t ratio_sub_end(PLW*) { return 0; }

int32_t reader_pl_type(WORK* w) {
  uint32_t index = w->kind[1];
  if (index > 1) return static_cast<int8_t>(w->char_id);  // no player of that index
  const PLW* p = sel_player(index);
  uint32_t c = wrap3(static_cast<int8_t>(sel_work()->ratio_pattern[sel_side(p)]));
  switch (p->team_count) {
    case 3:
      return static_cast<int8_t>(p->team_char[c]);
    case 2:
      // An even share has no leader: the work keeps the character it shows.
      if (c == 0) return static_cast<int8_t>(w->char_id);
      return static_cast<int8_t>(p->team_char[c == 2 ? 1 : 0]);
    default:
      return static_cast<int8_t>(p->team_char[0]);
  }
}

void ratio_select() {
  SELECT_WORK* sw = sel_work();
  switch (sw->ratio_state) {
    case 0:
      sw->phase_timer = 1200;
      sw->ratio_state = 1;
      ratio_ratio_adjust(sel_player(0));
      ratio_ratio_adjust(sel_player(1));
      sel_call::sel_item00_set();
      dm02_00_set();
      dm02_00_set2();
      return;
    case 1:
      // The time limit counts only once the phase's presentation has run 120 frames.
      if (sw->frame_ctr > 120) sw->phase_timer--;
      ratio_sel_sub(sel_player(0));
      ratio_sel_sub(sel_player(1));
      if (sw->ratio_bits == 3) {
        sw->ratio_state = 2;
        sw->phase_timer = static_cast<int16_t>(sw->frame_ctr < 120 ? 160 - sw->frame_ctr : 40);
      }
      return;
    case 2: {
      uint16_t before = static_cast<uint16_t>(sw->phase_timer);
      sw->phase_timer = static_cast<int16_t>(before - 1);
      if (before <= 1 || before >= 32769) {
        sw->ratio_state = 3;
        sel_call::screen_fade_set(0, 40, 6);
      }
      return;
    }
    case 3:
      if (reinterpret_cast<const SCREEN_WORK*>(ScreenWork)->counter == 0) {
        sw->ratio_bits = 48;
        sw->phase_timer = 0;
      }
      return;
    default:
      return;
  }
}

void ratio_ratio_adjust(PLW* p) {
  uint32_t side = sel_side(p);
  SELECT_WORK* sw = sel_work();
  SYSTEM_WORK* s = sys_work();
  if (p->team_count == 1) sw->ratio_pattern[side] = 0;
  if (((s->sides_in | s->challenger) >> side & 1u) != 0) return;
  // A CPU side nobody played before: its pattern follows from the ratios it was given.
  const uint8_t* r = p->team_extra;
  switch (p->team_count) {
    case 3:
      sw->ratio_pattern[side] = r[0] != 0 ? 0 : (r[1] == 1 ? 1 : 2);
      return;
    case 2:
      sw->ratio_pattern[side] = r[0] == 0 ? 2 : (r[0] == 2 ? 1 : 0);
      return;
    case 1:
      sw->ratio_pattern[side] = 0;
      return;
    default:
      p->team_char[0] = 0;
      p->team_count = 1;
      sw->ratio_pattern[side] = 0;
      return;
  }
}

}  // extern "C"
