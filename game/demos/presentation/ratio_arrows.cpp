// The ratio phase's arrows, markers and sparkles: steps 10-17 of the presentation objects (the
// pulsing and plain pattern arrows, the choice models, the swing, the confirmation marker, the
// voice marker, the flash on a change of pattern, a sparkle and the second ratio number).
#include <math.h>

#include "data_symbols.h"
#include "game/demos/presentation/dm02_work.h"
#include "game/menus/select/select_work.h"
#include "game/menus/select/select_calls.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

using namespace dm02;

namespace {

float pulse(int32_t period, int32_t t) { return stg_tblmove_calc(port_data_addr_dm02_010_tbl, period, t, 2); }

void set_tint(DM02_WORK* w, float v) { w->tint[0] = w->tint[1] = w->tint[2] = v; }

const float* arrow_pos(uint32_t k) { return &dm02_010_pos_tbl[3 * k]; }
// The table's entries are read in place as float bits, with no conversion of their values.
const float* angles(uint32_t k) { return reinterpret_cast<const float*>(&dm02_ang_tbl[3 * k]); }

// The arrow's model and place by team size and pattern; variant 0 takes each model less 6.
void arrow_frame(DM02_WORK* w, uint32_t s) {
  uint32_t n = team_size(s), p = pattern(s);
  // A team of one ignores the pattern, so a pattern above 2 is refused only for teams of two or
  // three.
  if (n < 1 || n > 3 || (n >= 2 && p > 2)) {
    port_asm_hole("dm02_010_pos_tbl");
    return;
  }
  int32_t model = 67;
  if (n == 3) model = 70 + static_cast<int32_t>(p);
  if (n == 2) {
    // Pattern 0 uses places 0 and 1, one for each side, and the other patterns use places 2 and 3.
    // Teams of one or three keep the place set when the arrow appeared.
    copy3(w->pos, arrow_pos(p == 0 ? s : s + 2));
    copy3(w->rot, angles(p == 2 ? 4 : 0));
    model = p == 0 ? 68 : 69;
  }
  // For a team of three with pattern 1, the model is 71, or 65 in variant 0.
  set_model(w, w->dm02_var == 0 ? model - 6 : model);
}

void choice_frame(DM02_WORK* w, uint32_t s) {
  uint32_t n = team_size(s), p = pattern(s);
  if (p > 2) {
    port_asm_hole("SelectWork");
    return;
  }
  // Adding 3 keeps the remainder from going negative: pattern 0 with variant -1 gives 2, and
  // pattern 2 with variant 1 wraps to 0.
  int32_t k = static_cast<int8_t>(static_cast<int8_t>(p) + w->dm02_var + 3) % 3;
  set_model(w, n == 3 ? 37 + k : n == 2 ? 34 + k : 0);
}

// These models swing towards smaller x, the others towards larger x.
bool swing_mirrored(int32_t model) { return model == 26 || model == 27 || model == 30 || model == 31; }

// Moves x along half a sine wave, out by up to 0.5 and back. With timer2 at 40, frame 20 is the
// peak. Each position is worked out from the start x in speed[0], so rounding does not build up
// from frame to frame.
void swing_frame(DM02_WORK* w) {
  w->timer = static_cast<int16_t>(w->timer + 1);
  if (w->timer >= w->timer2) {
    // Back to phase 4, where dm02_move_012 looks for a confirmation before the next swing.
    w->phase = 4;
    w->timer = 0;
    return;
  }
  float angle = ps2_float_mul(ps2_float_div(180.0f, static_cast<float>(w->timer2)), static_cast<float>(w->timer));
  float d = ps2_float_mul(0.5f, sinf(ps2_float_div(ps2_float_mul(angle, 3.1415927f), 180.0f)));
  w->pos[0] = swing_mirrored(w->model_copy) ? ps2_float_sub_aligned(w->speed[0], d)
                                            : ps2_float_add_aligned(w->speed[0], d);
}

// The side's pad words (+4 and +16 of its pad record); none when the record lies outside memory.
uint16_t pad_words(uint32_t s) {
  uint32_t a = player_work[s].psw;
  if (a == 0 || !port_in_memory(a, sizeof(SEL_PSW))) return 0;
  const SEL_PSW* r = port_at<SEL_PSW>(a);
  return static_cast<uint16_t>(r->press | r->repeat);
}

// Shows the flash only when the pattern has changed and the side's pad has one of the bits in its
// dm02_015_tbl mask. A confirmed side goes to phase 4, where dm02_move_015 removes the object.
void change_check(DM02_WORK* w, uint32_t s, uint8_t next) {
  if (confirmed(s)) {
    w->shown = 0;
    w->phase = 4;
    return;
  }
  uint32_t p = pattern(s);
  if (p == w->dm02_last) {
    w->shown = 0;
    return;
  }
  // The new pattern is stored before the pad test, so a change without a matching pad bit is used
  // up and does not flash later.
  w->dm02_last = static_cast<uint8_t>(p);
  if (pad_words(s) & dm02_015_tbl[w->dm02_side]) {
    // Phase 3 counts this down in two calls and returns to phase 2. The flash is hidden on the
    // call after that, unless the pattern has changed again.
    w->timer = 2;
    w->shown = 1;
    w->phase = next;
  } else {
    w->shown = 0;
  }
}

const char* const mv17_names[3] = {"mv17_team1_pos", "mv17_team2_pos", "mv17_team3_pos"};

}  // namespace

extern "C" {

// Variant 0 is the pulsing arrow. On confirmation it goes through phase 2 before resting in phase
// 3, while the plain arrow goes straight there. Phase 3 has no case, so the arrow then stays as it
// is.
void dm02_move_010(WORK* work) {
  DM02_WORK* w = dm02_of(work);
  uint32_t s = w->dm02_side;
  if (!side_ok(s, "dm02_010_pos_tbl")) return;
  bool pulsing = w->dm02_var == 0;
  switch (w->phase) {
    case 0:
      if (!gate(w)) return;
      w->shown = 1;
      w->phase = 1;
      w->draw_flags |= 0x8;
      copy3(w->pos, arrow_pos(s));
      // Starting values only: arrow_frame, reached in the same call, replaces place and angles for
      // a team of two.
      copy3(w->rot, angles(0));
      if (pulsing) {
        set_tint(w, 0.0f);
        w->timer2 = 0;
        w->draw_flags |= 0x408;
      }
      [[fallthrough]];
    case 1:
      if (pulsing) {
        w->timer2 = static_cast<int16_t>(w->timer2 + 1);
        // timer2 runs from 0 to 119, one full period of the slow pulse.
        if (w->timer2 == 120) w->timer2 = 0;
        set_tint(w, pulse(120, w->timer2));
      }
      arrow_frame(w, s);
      if (!confirmed(s)) return;
      if (!pulsing) {
        w->phase = 3;
        return;
      }
      // The quick pulse ends on the fiftieth call of phase 2, which puts the tint back to 0.
      w->timer = 50;
      w->phase = 2;
      dm02_00_set3(work);
      return;
    case 2:
      if (count_down(w->timer)) {
        set_tint(w, 0.0f);
        w->phase = 3;
        w->timer = 0;
        return;
      }
      w->timer2 = static_cast<int16_t>(w->timer2 + 1);
      if (w->timer2 == 8) w->timer2 = 0;
      set_tint(w, pulse(8, w->timer2));
      return;
    default: return;
  }
}

void dm02_move_011(WORK* work) {
  DM02_WORK* w = dm02_of(work);
  uint32_t s = w->dm02_side;
  switch (w->phase) {
    case 0:
      w->phase = 1;
      // A side that takes no part is sent to phase 3, and the object is removed on the next call.
      if (!takes_part(s)) {
        w->phase = 3;
        return;
      }
      [[fallthrough]];
    case 1:
      if (!gate(w)) return;
      w->shown = 1;
      w->phase = 2;
      [[fallthrough]];
    case 2:
      if (side_ok(s, "player_work")) choice_frame(w, s);
      return;
    case 3: remove(w); return;
    default: return;
  }
}

void dm02_move_012(WORK* work) {
  DM02_WORK* w = dm02_of(work);
  // The side comes from the model number here, not from dm02_side: models from 30 up belong to
  // side 1.
  uint32_t s = w->model_copy >= 30 ? 1 : 0;
  switch (w->phase) {
    case 0:
      if (!takes_part(s)) {
        w->phase = 9;
        return;
      }
      if (w->dm02_var != 0) {
        w->alpha = 0.9f;
        w->draw_flags |= 0x20;
      }
      [[fallthrough]];
    case 1:
    case 2: {
      int8_t kept = w->dm02_var;
      // dm02_move_008 has to see variant 1, so the object's own variant is put aside for the call
      // and restored after it. Phases 0 to 2 are not advanced here; this routine's own swing
      // begins at phase 3.
      w->dm02_var = 1;
      dm02_move_008(work);
      w->dm02_var = kept;
      return;
    }
    case 3:
      w->phase = 4;
      w->dm02_last = static_cast<uint8_t>(pattern(s));
      // speed[0] holds the resting x from here on, not a speed.
      w->speed[0] = w->pos[0];
      w->timer = 0;
      w->timer2 = 40;
      w->byte7 = 0;
      [[fallthrough]];
    case 4:
      // Tested only between swings, so a swing under way runs to its end. Phase 6 has no case and
      // leaves the object standing.
      if (confirmed(s)) {
        w->phase = 6;
        return;
      }
      w->phase = 5;
      [[fallthrough]];
    case 5: swing_frame(w); return;
    case 9: remove(w); return;
    default: return;
  }
}

void dm02_move_013(WORK* work) {
  DM02_WORK* w = dm02_of(work);
  if (w->phase == 2) {
    remove(w);
    return;
  }
  if (w->phase == 0) {
    w->shown = 1;
    w->phase = 1;
  }
  if (w->owner == 0) {
    port_asm_hole("dm02 owner");
    return;
  }
  const DM02_WORK* o = port_at<DM02_WORK>(w->owner);
  // An owner's timer at 0 is the signal to go: the marker hides now and is removed on the next
  // call. The owner must therefore set its timer before this first runs.
  if (o->timer == 0) {
    w->shown = 0;
    w->phase = 2;
  }
  copy3(w->tint, o->tint);
}

void dm02_move_014(WORK* work) {
  DM02_WORK* w = dm02_of(work);
  switch (w->phase) {
    case 0:
      if (clock() <= 54) return;
      w->timer = 50;
      w->phase = 1;
      w->shown = 1;
      // Side 0 asks for number 1 and side 1 for number 5.
      sel_call::VorqSnd_sl_vo_Req(static_cast<uint8_t>(w->dm02_side * 4 + 1), 8);
      return;
    case 1:
      if (!count_down(w->timer)) return;
      w->shown = 0;
      w->phase = 2;
      return;
    case 2: remove(w); return;
    default: return;
  }
}

void dm02_move_015(WORK* work) {
  DM02_WORK* w = dm02_of(work);
  if (w->owner != 0) copy3(w->pos, port_at<DM02_WORK>(w->owner)->pos);
  // dm02_var is the side being watched, while dm02_side picks the pad mask. The cast turns a
  // negative variant into a large number, which side_ok then refuses.
  uint32_t s = static_cast<uint8_t>(w->dm02_var);
  if (!side_ok(s, "player_work") || !side_ok(w->dm02_side, "dm02_015_tbl")) return;
  switch (w->phase) {
    case 0:
      if (!takes_part(s)) {
        w->phase = 4;
        return;
      }
      w->phase = 1;
      [[fallthrough]];
    case 1:
      if (!gate(w)) return;
      w->phase = 2;
      // Taking the present pattern as the last one keeps the first check from seeing a change.
      w->dm02_last = static_cast<uint8_t>(pattern(s));
      change_check(w, s, 3);
      return;
    case 2: change_check(w, s, 3); return;
    case 3:
      if (count_down(w->timer)) w->phase = 2;
      return;
    case 4: remove(w); return;
    default: return;
  }
}

void dm02_move_016(WORK* work) {
  DM02_WORK* w = dm02_of(work);
  switch (w->phase) {
    case 0:
      w->timer = 8;
      w->phase = 1;
      [[fallthrough]];
    case 1:
      // Visible on odd frames only, which makes it flicker.
      w->shown = clock() & 1;
      w->timer = static_cast<int16_t>(w->timer - 1);
      // From 8, the sparkle moves on eight calls, hides on the ninth and is removed on the tenth.
      if (w->timer < 0) {
        w->shown = 0;
        w->phase = 2;
        return;
      }
      w->pos[0] = ps2_float_add_aligned(w->pos[0], w->speed[0]);
      w->pos[1] = ps2_float_add_aligned(w->pos[1], w->speed[1]);
      // The vertical speed changes after the move, so the first step uses the starting speed.
      w->speed[1] = ps2_float_add_aligned(w->speed[1], w->accel[1]);
      return;
    case 2: remove(w); return;
    default: return;
  }
}

void dm02_move_017(WORK* work) {
  DM02_WORK* w = dm02_of(work);
  if (w->phase == 0) {
    if (!gate(w)) return;
    w->shown = 1;
    w->phase = 1;
  }
  uint32_t s = w->dm02_side, m = w->dm02_member;
  if (!side_ok(s, "player_work")) return;
  const PLW* pl = &player_work[s];
  uint32_t n = pl->team_count, level;
  // A refused lookup leaves level unset, so the model is changed only on success.
  if (ratio_level(n, pattern(pl->side_no), m, &level)) set_model(w, 101 + static_cast<int32_t>(level));
  team_pos(w, n, s, pattern(s), m, mv17_team1_pos, mv17_team2_pos, mv17_team3_pos, mv17_names);
}

}  // extern "C"
