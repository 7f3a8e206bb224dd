// The easy select's other choice steps: groove (with its roulette and the edited grooves), ratio
// pattern, training ratio level, handicap level, stage and the network stage.
#include "data_symbols.h"
#include "game/menus/easy_select/easy_select_work.h"
#include "game/menus/select/select_calls.h"
#include "port/runtime/module_address.h"

namespace {

// The 0x8000 bit of esel_decide is left out here, because esel_sel_gv uses that button to switch
// the roulette on and off.
constexpr uint16_t groove_decide = 0x770;
constexpr uint32_t mode_network = 5;
constexpr uint32_t type_training = 3;
constexpr uint32_t type_network = 5;
// A cursor position rather than a stage to load: both stage steps replace it with a value from 0
// to 10 before they call stage_load.
constexpr uint8_t stage_random = 11;
constexpr int16_t edited_groove_limit = 4000;

// Joins new presses with auto-repeat, so a tap moves a cursor once and a held lever keeps moving
// it.
uint16_t lever(const PLW* p) {
  ESEL_PAD pad = esel_pad(p);
  return static_cast<uint16_t>(pad.press | pad.repeat);
}

// A timer of -1 (no limit) counts as running too. At 0 the steps that ask here confirm whatever is
// selected at that moment.
bool timer_runs() { return esel_work()->timer != 0; }

// The decided wait starts: 32 frames, then the step goes on.
void confirm(PLW* p, uint32_t side, uint8_t next_phase) {
  esel_snd_ok(side);
  esel_phase(p) = next_phase;
  // esel_tick returns true on the 32nd call, when it finds the value 1.
  esel_ptimer(p) = 32;
  esel_work()->decided[side] = 1;
}

bool groove_class(uint32_t g, uint32_t side) {
  if (g >= 3 && g <= 5) return true;
  if (g == 6 || g == 7) {
    // An edited groove takes the class of the kind stored for it. Each side has two entries, so
    // side 1 with groove 7 reads index 3.
    uint8_t base = sys_work()->edit_groove_kind[2 * side + (g - 6)];
    return base >= 3 && base <= 5;
  }
  return false;
}

bool stage_offered(uint32_t s) {
  // 0xCFF offers stages 0 to 7, 10 and 11; the two low bits of stage_unlock add 8 and 9. An unlock
  // value of 1 gives 0xDFF, which leaves only 9 locked.
  uint32_t set = 0xCFFu | (sys_work()->stage_unlock & 3u) << 8;
  return s < 12 && (set >> s & 1);
}

int16_t s16_at(uint32_t address) { return *port_at<int16_t>(address); }

// The random stage's draw: a locked 8 or 9 gives 10 or 0.
uint32_t random_stage() {
  uint32_t r = sel_call::Rnd() % 11;
  if (stage_offered(r)) return r;
  return r < 9 ? r + 2 : r - 9;
}

void stage_load() {
  if (sys_work()->load_flag != 0) sel_call::load_req(0);
}

// Holds the side that arrives first in phase 0 until the other reaches the same step index, since
// both share stage_type.
bool steps_even() { return esel_work()->step[0] == esel_work()->step[1]; }

// Phases 4 and 5 of both stage steps.
bool stage_tail(PLW* p, uint32_t side) {
  ESEL_WORK* e = esel_work();
  if (esel_phase(p) == 4) {
    if (esel_tick(p)) esel_phase(p) = 5;
    return true;
  }
  if (esel_phase(p) == 5) {
    esel_ptimer(p) = 0;
    // Back to 0 so that the side's next step starts with its own setup phase.
    esel_phase(p) = 0;
    e->step[side]++;
    if (esel_type() == type_network) e->timer = 3000;
    return true;
  }
  // Later phases are swallowed as well, so the default case of the callers' switches only ever
  // runs for phase 3.
  return esel_phase(p) > 5;
}

// Phase 2 of both stage steps: 16 frames of delay, then phase 3 in the same frame.
bool stage_delay(PLW* p, uint32_t side) {
  if (!esel_tick(p)) return false;
  esel_phase(p) = 3;
  esel_work()->decided[side] = 0;
  return true;
}

// Once the opponent has confirmed (phase 4 or later), this side enters the decided wait without
// the sound, the random draw or the load request. The side that confirms does those once for the
// shared stage.
bool follows_opponent(PLW* p, uint32_t side) {
  if (esel_opponent(p)->wk.phase <= 3) return false;
  esel_ptimer(p) = 32;
  esel_phase(p) = 4;
  esel_work()->decided[side] = 1;
  return true;
}

}  // namespace

extern "C" {

// Puts the lowest groove of the mask into team_groove and returns 1 when it is the only one. Mask
// 0x04 gives groove 2 and 1; mask 0x0C gives groove 2 and 0. An empty mask means no restriction:
// groove 0 and 0.
int32_t esel_sel_gv_inick(PLW* p) {
  uint32_t mask = sys_work()->net_grooves;
  uint32_t g = 0;
  while (mask != 0 && (mask >> g & 1) == 0) g++;
  p->team_groove = static_cast<uint8_t>(g);
  return mask != 0 && (mask & (mask - 1)) == 0;
}

// Fills the list in ascending order, with at most eight entries (0 to 5, then 6 and 7), so the
// caller's array must hold eight.
void esel_sel_gv_sub0(uint8_t* list, uint8_t* count, int32_t side) {
  const SYSTEM_WORK* s = sys_work();
  uint32_t mask = s->net_grooves;
  uint32_t n = 0;
  for (uint32_t g = 0; g < 6; g++) {
    if (mask == 0 || (mask >> g & 1)) list[n++] = static_cast<uint8_t>(g);
  }
  if (s->edit_grooves != 0) {
    bool six = true, seven = true;
    if (s->game_mode == mode_network) {
      // In network mode the local side's edited grooves are checked against local data and the
      // other side's against the received configuration. Both need their option on and a value of
      // at most edited_groove_limit.
      if (static_cast<uint32_t>(side) == USER_PL_ID) {
        bool on = CS_Option_Work[10] != 0;
        six = on && s16_at(port_data_addr_CS_Groove_Work) <= edited_groove_limit;
        seven = on && s16_at(port_data_addr_CS_Groove_Work + 20) <= edited_groove_limit;
      } else {
        uint32_t vs = CS_net_vsconf;
        // The null check has to come first: on stays false for vs 0, and the short-circuit below
        // then keeps the address from being read.
        bool on = vs != 0 && *port_at<uint8_t>(vs + 514) == 2;
        six = on && s16_at(vs + 512) <= edited_groove_limit;
        seven = on && s16_at(vs + 532) <= edited_groove_limit;
      }
    }
    if (six) list[n++] = 6;
    if (seven) list[n++] = 7;
  }
  *count = static_cast<uint8_t>(n);
}

void esel_sel_gv(PLW* p) {
  uint32_t side = esel_side(p);
  ESEL_WORK* e = esel_work();
  uint8_t list[8];
  uint8_t count = 0;
  esel_sel_gv_sub0(list, &count, static_cast<int32_t>(side));
  // With nothing offered the cursor arithmetic has no length: the groove stays as it was.
  if (count == 0) return;
  ESEL_PAD pad = esel_pad(p);
  if (pad.press & 0x8000) e->roulette[side] = e->roulette[side] == 0 ? 1 : 0;
  // Brings the cursor back into range in case the list is shorter than when the cursor was stored.
  uint32_t crs = e->groove_crs[side] % count;
  if (e->roulette[side] != 0) {
    // The roulette steps back one entry every fourth frame. The counter must start above 0, as
    // esel_gr ensures; from 0 the byte would wrap to 255 and stall the roulette.
    if (--e->rnd_ctr[side] == 0) {
      e->rnd_ctr[side] = 4;
      crs = (crs + count - 1) % count;
    }
  } else {
    uint16_t l = static_cast<uint16_t>(pad.press | pad.repeat);
    if (l & esel_up) {
      crs = (crs + count - 1) % count;
    } else if (l & esel_down) {
      crs = (crs + 1) % count;
    }
  }
  e->groove_crs[side] = static_cast<uint8_t>(crs);
  uint8_t old = p->team_groove;
  p->team_groove = list[crs];
  // Compares grooves, not cursor positions, so a list with one entry stays silent however the
  // lever moves.
  if (p->team_groove != old) esel_snd_cur(side);
}

int32_t esel_gr(PLW* p, int32_t, int32_t side_arg) {
  uint32_t side = static_cast<uint32_t>(side_arg) & 1;
  ESEL_WORK* e = esel_work();
  switch (esel_phase(p)) {
    case 0: {
      esel_kind(p) = esel_kind_groove;
      esel_phase(p) = 1;
      e->groove_crs[side] = 0;
      e->decided[side] = 0;
      e->rnd_ctr[side] = 4;
      // With a single groove in the mask there is nothing to choose, so the step goes straight to
      // the decided wait.
      bool one = esel_sel_gv_inick(p) != 0;
      e->roulette[side] = 0;
      if (one) {
        confirm(p, side, 2);
        return 0;
      }
    }
      [[fallthrough]];
    case 1:
      if (timer_runs() && (esel_pad(p).press & groove_decide) == 0) {
        esel_sel_gv(p);
        return 0;
      }
      confirm(p, side, 2);
      return 0;
    case 2:
      if (esel_tick(p)) esel_phase(p) = 3;
      return 0;
    case 3:
      // The variant is set only here, after the wait, when the groove can no longer change.
      p->face_variant = groove_class(p->team_groove, side) ? 1 : 0;
      e->step[side]++;
      esel_ptimer(p) = 0;
      esel_phase(p) = 0;
      e->groove_crs[side] = 0;
      return 0;
    default:
      return 0;
  }
}

void esel_sel_ratio(PLW* p) {
  uint32_t side = esel_side(p);
  uint8_t& pattern = esel_work()->ratio[side];
  uint8_t old = pattern;
  uint16_t l = lever(p);
  if (l & esel_right) {
    pattern = static_cast<uint8_t>((pattern + 1) % 3);
  } else if (l & esel_left) {
    // Adding 2 modulo 3 steps back without going negative: pattern 0 becomes 2.
    pattern = static_cast<uint8_t>((pattern + 2) % 3);
  }
  if (pattern != old) esel_snd_cur(side);
}

int32_t esel_ratio(PLW* p, int32_t, int32_t side_arg) {
  uint32_t side = static_cast<uint32_t>(side_arg) & 1;
  ESEL_WORK* e = esel_work();
  const SYSTEM_WORK* s = sys_work();
  switch (esel_phase(p)) {
    case 0: {
      uint32_t m = s->team_style;
      // With a team style set there is no choice: each member gets the same level, 255 follows the
      // last one, and the step ends in this call with the phase still 0. Rule 0 gives level 1 and
      // rule 3 gives level 2. The clamp to 3 keeps the 255 at index 3 or below.
      if (m != 0) {
        if (m > 3) m = 3;
        uint8_t level = static_cast<uint8_t>(s->ratio_rule == 0 ? 1 : s->ratio_rule - 1);
        for (uint32_t k = 0; k < m; k++) p->team_extra[k] = level;
        p->team_extra[m] = 255;
        e->step[side]++;
        return 0;
      }
      esel_kind(p) = esel_kind_ratio;
      esel_phase(p) = 1;
      e->decided[side] = 0;
    }
      [[fallthrough]];
    case 1:
      // A team of one is confirmed at once, without a pattern choice.
      if (p->team_count != 1 && timer_runs() && (esel_pad(p).press & esel_decide) == 0) {
        esel_sel_ratio(p);
        return 0;
      }
      confirm(p, side, 2);
      return 0;
    case 2:
      if (esel_tick(p)) esel_phase(p) = 3;
      return 0;
    case 3: {
      esel_ptimer(p) = 0;
      esel_phase(p) = 0;
      // The level table has rows for teams of one to three only.
      uint32_t n = p->team_count;
      n = n < 1 ? 1 : n > 3 ? 3 : n;
      // The same byte holds the training ratio level, which can be 3; the remainder keeps the
      // table index in range.
      uint32_t pattern = e->ratio[side] % 3;
      // Nine entries per team size and three per pattern: a team of two with pattern 1 reads
      // entries 12 to 14.
      for (uint32_t k = 0; k < 3; k++) p->team_extra[k] = sel_ratio_level_tbl[(n - 1) * 9 + pattern * 3 + k];
      e->step[side]++;
      return 0;
    }
    default:
      return 0;
  }
}

int32_t esel_tr_ratio(PLW* p, int32_t, int32_t side_arg) {
  uint32_t side = static_cast<uint32_t>(side_arg) & 1;
  ESEL_WORK* e = esel_work();
  uint8_t& level = e->ratio[side];
  switch (esel_phase(p)) {
    case 0:
      esel_kind(p) = esel_kind_tr_ratio;
      esel_phase(p) = 1;
      level = 1;
      e->decided[side] = 0;
      [[fallthrough]];
    case 1: {
      // This step does not look at the selection timer, so only a press ends it. Decide is tested
      // before the lever, so the level cannot change in the frame that confirms it.
      if (esel_pad(p).press & esel_decide) {
        confirm(p, side, 2);
        return 0;
      }
      uint16_t l = lever(p);
      // The level stops at 0 and 3 instead of wrapping.
      if ((l & esel_right) && level < 3) {
        esel_snd_cur(side);
        level++;
      } else if ((l & esel_left) && level > 0) {
        esel_snd_cur(side);
        level--;
      }
      return 0;
    }
    case 2:
      if (esel_tick(p)) esel_phase(p) = 3;
      return 0;
    case 3:
      esel_ptimer(p) = 0;
      esel_phase(p) = 0;
      p->team_extra[0] = level;
      e->step[side]++;
      return 0;
    default:
      return 0;
  }
}

void esel_sel_handi(PLW* p) {
  uint32_t side = esel_side(p);
  uint8_t& level = esel_work()->cell[side];
  uint16_t b = lever(p) & (esel_left | esel_right);
  if (b == 0) return;
  // Side 0 stands on the left: its lever raises the other way round.
  uint16_t q = side == 1 ? b : (b & esel_left) ? esel_right : esel_left;
  bool changed = false;
  if (level < 8 && (q & esel_right)) {
    level++;
    esel_arrows(p) = 3;
    // Arrow state 3 means the level can move both ways, 1 that only left still moves it and 2 that
    // only right does. At level 8 side 1 can only go down with left, side 0 only with right.
    if (level == 8) esel_arrows(p) = side == 1 ? 1 : 2;
    changed = true;
  } else if ((q & esel_left) && level > 0) {
    level--;
    esel_arrows(p) = 3;
    if (level == 0) esel_arrows(p) = side == 1 ? 2 : 1;
    changed = true;
  }
  if (changed) esel_snd_value(side);
}

int32_t esel_handi(PLW* p, int32_t, int32_t side_arg) {
  uint32_t side = static_cast<uint32_t>(side_arg) & 1;
  ESEL_WORK* e = esel_work();
  switch (esel_phase(p)) {
    case 0:
      esel_phase(p) = 1;
      // Starts at the full eight eighths; the arrow state set below matches that upper end.
      e->cell[side] = 8;
      esel_kind(p) = esel_kind_handicap;
      esel_arrows(p) = side == 0 ? 2 : 1;
      e->decided[side] = 0;
      [[fallthrough]];
    case 1:
      if (esel_pad(p).press & esel_decide) {
        esel_snd_ok(side);
        // Stored at the press, not in phase 3, so the value is already in the system record during
        // the decided wait.
        sys_work()->vital_eighths[side] = static_cast<int8_t>(e->cell[side]);
        esel_phase(p) = 2;
        esel_ptimer(p) = 32;
        e->decided[side] = 1;
        return 0;
      }
      esel_sel_handi(p);
      return 0;
    case 2:
      if (esel_tick(p)) esel_phase(p) = 3;
      return 0;
    case 3:
      esel_arrows(p) = 0;
      esel_ptimer(p) = 0;
      esel_phase(p) = 0;
      e->step[side]++;
      return 0;
    default:
      return 0;
  }
}

void esel_sel_stg(PLW* p) {
  uint16_t l = lever(p);
  uint32_t s = stage_type;
  // Adding 11 modulo 12 is one step up: from 0 the cursor goes to 11.
  uint32_t turn = (l & esel_up) ? 11 : (l & esel_down) ? 1 : 0;
  if (turn == 0) return;
  s = (s + turn) % 12;
  // Only 8 and 9 can be locked, so two more turns in the same direction are enough. Down from 7
  // with both locked passes 8 and 9 and lands on 10.
  if (!stage_offered(s)) {
    s = (s + turn) % 12;
    if (!stage_offered(s)) s = (s + turn) % 12;
  }
  if (s != stage_type) esel_snd_cur(esel_side(p));
  stage_type = s;
}

int32_t esel_stg(PLW* p, int32_t, int32_t side_arg) {
  uint32_t side = static_cast<uint32_t>(side_arg) & 1;
  // Must run before the switch, whose default case would otherwise take phases 4 and 5 for phase
  // 3.
  if (stage_tail(p, side)) return 0;
  switch (esel_phase(p)) {
    case 0:
      if (!steps_even()) return 0;
      [[fallthrough]];
    case 1:
      esel_kind(p) = esel_kind_stage;
      esel_ptimer(p) = 16;
      esel_phase(p) = 2;
      stage_type = esel_type() == type_training ? 10 : stage_random;
      return 0;
    case 2:
      if (!stage_delay(p, side)) return 0;
      [[fallthrough]];
    default:  // 3
      if (follows_opponent(p, side)) return 0;
      if (timer_runs() && (esel_pad(p).press & esel_decide) == 0) {
        esel_sel_stg(p);
        return 0;
      }
      confirm(p, side, 4);
      // Resolved before stage_load, so that a load request finds a real stage in stage_type.
      if (stage_type == stage_random) stage_type = random_stage();
      stage_load();
      return 0;
  }
}

int32_t esel_netstg(PLW* p, int32_t, int32_t side_arg) {
  uint32_t side = static_cast<uint32_t>(side_arg) & 1;
  ESEL_WORK* e = esel_work();
  // Phase 5 is caught here because stage_tail resets the phase to 0, after which the end of the
  // step could not be recognised to clear the candidate and chooser.
  if (esel_phase(p) == 5) {
    stage_tail(p, side);
    e->stage_cand = 0;
    e->stage_chooser = 0;
    return 0;
  }
  if (stage_tail(p, side)) return 0;
  switch (esel_phase(p)) {
    case 0:
      if (!steps_even()) return 0;
      [[fallthrough]];
    case 1:
      esel_kind(p) = esel_kind_stage;
      esel_ptimer(p) = 16;
      esel_phase(p) = 2;
      stage_type = stage_random;
      // The choice alternates with the battle count: side 1 on even counts, side 0 on odd ones.
      e->stage_chooser = BATTLE_CNT % 2 == 0 ? 1 : 0;
      e->stage_cand = static_cast<uint8_t>(sel_call::Rnd() % 11);
      return 0;
    case 2:
      if (!stage_delay(p, side)) return 0;
      [[fallthrough]];
    default:  // 3
      if (follows_opponent(p, side)) return 0;
      // The other side stays in phase 3 and leaves it through follows_opponent.
      if (side != e->stage_chooser) return 0;
      // Advances each frame the chooser spends in phase 3, so the moment of the press also decides
      // the random stage.
      e->stage_cand = static_cast<uint8_t>((e->stage_cand + 1) % 11);
      if (timer_runs() && (esel_pad(p).press & esel_decide) == 0) {
        esel_sel_stg(p);
        return 0;
      }
      confirm(p, side, 4);
      if (stage_type == stage_random) {
        // The same replacement as in random_stage: a locked 8 gives 10 and a locked 9 gives 0.
        stage_type = stage_offered(e->stage_cand) ? e->stage_cand : (e->stage_cand + 2u) % 11;
      }
      stage_load();
      return 0;
  }
}

}  // extern "C"
