// Each side's step machines inside the select screen's phases: the groove steps, the character
// steps with the roulette, the decision and colour buttons and the time-over picks, and the
// plain text select's steps.
#include "data_symbols.h"
#include "game/menus/select/select_calls.h"
#include "game/menus/select/select_work.h"
#include "port/runtime/absent_services.h"

namespace {

// Drives each side through groove, character and colour choice as a chain of small steps, where a
// step returns 0 and hands over by rewriting side_step. Pad input becomes groove, character and
// colour values in the player record, while reload_flag requests the matching reload. In the
// character chain a decision locks pick_state and starts timer0, the end step counts the member
// into team_slot, and a short wait unlocks the next pick. When the clock runs out, the end check
// hands incomplete teams to the forced picks. The text select steps share the same record and
// groove arithmetic but ignore the clock.
uint8_t& step_of(uint32_t side) { return sel_work()->side_step[side]; }
bool choosing(uint32_t side) { return (sys_work()->challenger >> side & 1u) != 0; }
uint32_t side_bit(uint32_t side) { return 1u << side; }
bool time_out() { return sys_work()->seq_clock <= 0; }

// 1 for grooves 3-5 and for the edited grooves 6 and 7 built on one of them.
int8_t groove_kind(uint32_t side, int32_t g) {
  if (g >= 3 && g <= 5) return 1;
  if (g == 6 || g == 7) {
    // Two bytes per side, one for each edited groove: side 1 with groove 7 reads index 2 * 1 + 1 =
    // 3.
    uint32_t base = sys_work()->edit_groove_kind[2 * side + static_cast<uint32_t>(g - 6)];
    return base >= 3 && base <= 5 ? 1 : 0;
  }
  return 0;
}

// The decision buttons newly pressed this frame or the frame before.
uint32_t decide_bits(const PLW* p, uint32_t side) {
  return static_cast<uint32_t>(sel_psw(p).press | sel_old_psw(side)->press) & pad_decide;
}

int32_t colour_request(uint32_t d, uint32_t ch) {
  // The match is on the exact set of buttons, so 0x0700 (three together) gives 6, while a pair
  // such as 0x0600 falls to 0, meaning no particular colour is requested.
  switch (d) {
    case 0x0200: return 1;
    case 0x0400: return 2;
    case 0x0010: return 3;
    case 0x0020: return 4;
    case 0x0040: return 5;
    case 0x0700: return 6;
    case 0x0070: return 7;
    case 0x8000: return sys_work()->edit_colours != 0 && sel_edit_colour(ch) ? 8 : 0;
    default: return 0;
  }
}

// The side is done: its bit in done_bits, the waiting step, and the team size when it chose.
void side_done(PLW* p, uint32_t side) {
  SELECT_WORK* sw = sel_work();
  sw->done_bits |= side_bit(side);
  step_of(side) = 11;
  // A side that decided nobody still gets a team of 1; a side that is not choosing keeps the count
  // it had.
  if (choosing(side)) p->team_count = sw->team_slot[side] != 0 ? sw->team_slot[side] : 1;
}

// Groove g moved by the lever and wrapped within 0..last.
int32_t groove_step(int32_t g, uint32_t lever, uint16_t back, uint16_t fore, int32_t last) {
  if (lever & back) {
    g--;
  } else if (lever & fore) {
    g++;
  }
  // The range check also runs without lever input, so a value already above last becomes 0. With
  // last 5, moving back from 0 gives 5 and forward from 5 gives 0.
  if (g < 0) return last;
  if (g > last) return 0;
  return g;
}

}  // namespace

// The roulette's next candidate: the first unlocked character after the index that is not one of
// the side's first `members` members (unless a team may repeat one). A table without one leaves
// the index where it was.
bool sel_roulette_advance(PLW* p, uint32_t side, uint32_t members) {
  SELECT_WORK* sw = sel_work();
  uint32_t idx = sw->roulette_idx[side];
  // 48 tries go once round the table and end on the starting entry, so a sole permitted character
  // is found again.
  for (uint32_t tries = 0; tries < 48; tries++) {
    idx = idx + 1 > 47 ? 0 : idx + 1;
    uint32_t candidate = pl_rand_tbl[idx];
    if (sel_unlocked(candidate) && (sys_work()->same_char_ok != 0 || !sel_among_members(p, candidate, members))) {
      // Stored only on success; the search works on a local copy until then.
      sw->roulette_idx[side] = static_cast<uint8_t>(idx);
      return true;
    }
  }
  port_asm_hole("pl_rand_tbl");
  return false;
}

extern "C" {

// ---- Groove steps ----

int32_t pl_sel_sub_grv_ck(PLW* p) {
  uint32_t side = sel_side(p);
  if (choosing(side)) {
    step_of(side) = 1;
    return 0;
  }
  // A side that is not choosing skips the lever step, but if it is in play its face variant must
  // still be derived from the groove it already has.
  step_of(side) = 2;
  if ((sys_work()->sides_in >> side & 1u) != 0) p->face_variant = groove_kind(side, p->team_groove);
  return 0;
}

int32_t pl_sel_sub_grb(PLW* p) {
  uint32_t side = sel_side(p);
  SEL_PSW pad = sel_psw(p);
  uint32_t lever = pad.press | pad.repeat;
  // With edited grooves off, a stored groove of 6 or 7 is out of range and becomes 0 on the first
  // call, which counts as a change and reloads.
  int32_t last = sys_work()->edit_grooves != 0 ? 7 : 5;
  int32_t g = groove_step(p->team_groove, lever, pad_up, pad_down, last);
  if (g != p->team_groove) {
    p->team_groove = static_cast<uint8_t>(g);
    // Adds 4 to the side's bit: side 0 sets 5, side 1 sets 6.
    reload_flag |= side_bit(side) + 4;
    sel_sound(side, 0);
  }
  // Checked after the lever, so a move made on the deciding or final frame is kept.
  if ((pad.press & pad_decide) == 0 && !time_out()) return 0;
  p->face_variant = groove_kind(side, g);
  step_of(side) = 2;
  sel_sound(side, 1);
  return 0;
}

int32_t pl_sel_sub_grv_end(PLW* p) {
  uint32_t side = sel_side(p);
  sel_work()->done_bits |= side_bit(side);
  step_of(side) = 3;
  return 0;
}

// Leaves the step untouched, so the side stays here until other code rewrites side_step.
int32_t pl_sel_sub_wait(PLW*) { return 0; }

// ---- Character steps ----

int32_t pl_sel_sub_ck(PLW* p) {
  uint32_t side = sel_side(p);
  if (!choosing(side)) {
    step_of(side) = 10;
    return 0;
  }
  // A pick advances the step three times (decision, end, wait), so entering at 7, 4 or 1 leaves
  // room for one, two or three picks before the end check at 10.
  uint32_t style = sel_team_style();
  if (sys_work()->match_format == 1 || style == 1) {
    step_of(side) = 7;
  } else if (style == 2) {
    step_of(side) = 4;
  } else {
    step_of(side) = 1;
  }
  return 0;
}

// Handles one frame of choosing member c: cursor, roulette, then decision or time-out. It runs
// only while pick_state is 0, which pl_sel_sub_wait1 restores after the previous pick.
int32_t pl_sel_sub_pl(PLW* p) {
  uint32_t side = sel_side(p);
  SELECT_WORK* sw = sel_work();
  SYSTEM_WORK* s = sys_work();
  uint32_t c = sw->team_slot[side];
  if (sw->pick_state[side] != 0) return 0;
  if (c > 2) {  // no fourth member
    step_of(side) = 10;
    return 0;
  }
  uint8_t* cell = sw->cursor_cell[side];
  // Remembered so the cursor can be put back: the End cell is refused while the team has no
  // member.
  const uint8_t kept[2] = {cell[0], cell[1]};
  cursor_sub2(p);
  if (sel_id_end(cursor_id[(cell[1] & 7) * 16 + (cell[0] & 15)]) && c == 0) {
    cell[0] = kept[0];
    cell[1] = kept[1];
  }
  // The masks keep the index within 8 rows of 16: row 2, column 5 reads entry 37.
  uint32_t ch = cursor_id[(cell[1] & 7) * 16 + (cell[0] & 15)];
  p->wk.char_id = static_cast<uint8_t>(ch);
  uint32_t d = decide_bits(p, side);
  if (sel_id_random(ch)) {
    // The roulette stops while a decision button is down, so the pick shown is the one decided.
    bool found = true;
    if (d == 0) {
      // Tests the value before the decrement, so a reload of 3 gives a new candidate on every
      // third undecided frame.
      uint8_t before = sw->delay_ctr[side]--;
      if (before == 1) {
        sw->delay_ctr[side] = 3;
        found = sel_roulette_advance(p, side, c);
      }
    }
    if (found && sw->roulette_idx[side] < 48) {
      ch = pl_rand_tbl[sw->roulette_idx[side]];
      p->wk.char_id = static_cast<uint8_t>(ch);
    }
  }
  if (ch != p->team_char[c]) {
    // Only real characters (0-47) request a reload; the special grid ids just change the stored id
    // and play the sound.
    if (ch < 48) reload_flag |= side_bit(side);
    sel_sound(side, 2);
    p->team_char[c] = static_cast<uint8_t>(ch);
  }
  if (d != 0) {
    // End closes the team without advancing team_slot, so the End id left in team_char[c] is not
    // counted as a member.
    if (sel_id_end(ch)) {
      step_of(side) = 10;
      sw->full_bits |= side_bit(side);
      sel_sound(side, 3);
      return 0;
    }
    reload_flag |= side_bit(side);
    int32_t request = colour_request(d, ch);
    p->team_colour[c] = static_cast<uint8_t>(sel_color_set(static_cast<int32_t>(side), static_cast<int32_t>(c), request));
    // A single-member team is complete with this pick; the full bit stops pl_sel_sub_end from
    // preparing another.
    if (s->match_format == 1 || sel_team_style() == 1) sw->full_bits |= side_bit(side);
    p->wk.timer0 = 32;
    step_of(side)++;
    sel_sound(side, 3);
    sw->pick_state[side] = 1;
    return 0;
  }
  // On time-out the shown entry gets a colour but is not counted in team_slot; pl_sel_sub_end_ck
  // decides what follows.
  if (!time_out()) return 0;
  p->team_colour[c] = static_cast<uint8_t>(sel_color_set(static_cast<int32_t>(side), static_cast<int32_t>(c), 0));
  sel_sound(side, 3);
  step_of(side) = 10;
  return 0;
}

int32_t pl_sel_sub_end(PLW* p) {
  uint32_t side = sel_side(p);
  SELECT_WORK* sw = sel_work();
  // Tested before the decrement, so from 32 this happens on the fifth call. The face request needs
  // the member's index before team_slot moves past it.
  if (p->wk.timer0 == 28) {
    load_req_player_face_once(p, sw->team_slot[side]);
    sw->team_slot[side]++;
    sw->pick_state[side] = 3;
  }
  p->wk.timer0--;
  if (p->wk.timer0 >= 0) return 0;
  // A third member ends the picks at once, skipping the wait step.
  if (sw->team_slot[side] > 2) {
    step_of(side) = 10;
  } else {
    step_of(side)++;
    if ((sw->full_bits & side_bit(side)) == 0) sel_next_player_set(p);
  }
  sw->pick_state[side] = 2;
  p->wk.timer0 = 4;
  return 0;
}

int32_t pl_sel_sub_wait1(PLW* p) {
  uint32_t side = sel_side(p);
  p->wk.timer0--;
  // From 4, the fifth call takes the timer below 0 and reopens picking.
  if (p->wk.timer0 >= 0) return 0;
  step_of(side)++;
  sel_work()->pick_state[side] = 0;
  return 0;
}

int32_t pl_sel_sub_end_ck(PLW* p) {
  uint32_t side = sel_side(p);
  SELECT_WORK* sw = sel_work();
  uint32_t style = sel_team_style();
  if (style != 0 && time_out()) {
    // Complete teams come here too; timer1 at 0 lets the first call of pl_sel_sub_time_over either
    // finish the side or force a member immediately.
    step_of(side) = 12;
    p->wk.timer1 = 0;
  } else if (style == 0 && time_out() && sw->team_slot[side] == 0) {
    // Style 0 needs its one forced pick made here, because pl_sel_sub_time_over picks only while
    // the count is below the style, which 0 rules out.
    p->team_char[0] = p->wk.char_id;
    p->team_colour[0] = static_cast<uint8_t>(sel_color_set(static_cast<int32_t>(side), 0, 0));
    sw->pick_state[side] = 1;
    reload_flag |= side_bit(side);
    sw->full_bits |= side_bit(side);
    p->wk.timer1 = 32;
    step_of(side) = 12;
  } else {
    side_done(p, side);
  }
  return 0;
}

// One forced member every 33 frames until the team reaches its style's size.
int32_t pl_sel_sub_time_over(PLW* p) {
  uint32_t side = sel_side(p);
  SELECT_WORK* sw = sel_work();
  uint32_t style = sel_team_style();
  int16_t b = p->wk.timer1;
  uint32_t count = sw->team_slot[side];
  if (b != 0) {
    p->wk.timer1 = static_cast<int16_t>(b - 1);
    // The second condition counts the single member forced for style 0.
    if (b == 29 && (count < style || (count == 0 && style == 0))) {
      load_req_player_face_once(p, static_cast<int32_t>(count));
      sw->pick_state[side] = 3;
      sw->team_slot[side]++;
    } else if (b == 9 && count < style) {
      sw->pick_state[side] = 2;
      sel_next_player_set(p);
    } else if (b == 2) {
      sw->pick_state[side] = 0;
    }
    return 0;
  }
  if (!choosing(side)) return 0;
  if (count >= style || count > 2) {
    side_done(p, side);
    return 0;
  }
  p->team_char[count] = p->wk.char_id;
  p->team_colour[count] = static_cast<uint8_t>(sel_color_set(static_cast<int32_t>(side), static_cast<int32_t>(count), 0));
  reload_flag |= side_bit(side);
  sw->pick_state[side] = 1;
  if (count + 1 >= style) sw->full_bits |= side_bit(side);
  p->wk.timer1 = 32;
  return 0;
}

// ---- Text select steps ----

int32_t tex_sel_sub_ck(PLW* p) {
  step_of(sel_side(p))++;
  return 0;
}

int32_t tex_sel_sub_grb(PLW* p) {
  uint32_t side = sel_side(p);
  SEL_PSW pad = sel_psw(p);
  // The limit is 7 whether or not edited grooves are enabled.
  int32_t g = groove_step(p->team_groove, pad.press | pad.repeat, pad_left, pad_right, 7);
  if (g != p->team_groove) {
    p->team_groove = static_cast<uint8_t>(g);
    reload_flag |= side_bit(side) + 4;
    sel_sound(side, 0);
  }
  if ((pad.press & pad_decide) != 0) {
    p->face_variant = groove_kind(side, g);
    step_of(side)++;
    sel_sound(side, 1);
  }
  return 0;
}

int32_t tex_sel_sub_pl(PLW* p) {
  uint32_t side = sel_side(p);
  uint32_t c = sel_work()->team_slot[side];
  if (c > 2) c = 2;
  SEL_PSW pad = sel_psw(p);
  uint32_t lever = pad.press | pad.repeat;
  int32_t ch = p->team_char[c];
  if (lever & pad_left) {
    ch -= 1;
  } else if (lever & pad_right) {
    ch += 1;
  } else if (lever & pad_up) {
    ch -= 16;
  } else if (lever & pad_down) {
    ch += 16;
  }
  // One correction is enough, since a move is at most 16 from 0-47: 40 + 16 = 56 becomes 8, and 5
  // - 16 = -11 becomes 37.
  if (ch >= 48) ch -= 48;
  if (ch < 0) ch += 48;
  p->team_char[c] = static_cast<uint8_t>(ch);
  if ((pad.press & pad_decide) != 0) step_of(side)++;
  return 0;
}

int32_t tex_sel_sub_col(PLW* p) {
  uint32_t side = sel_side(p);
  SELECT_WORK* sw = sel_work();
  uint32_t c = sw->team_slot[side];
  if (c > 2) c = 2;
  SEL_PSW pad = sel_psw(p);
  p->team_colour[c] = static_cast<uint8_t>(groove_step(p->team_colour[c], pad.press | pad.repeat, pad_left, pad_right, 7));
  if ((pad.press & pad_decide) != 0) {
    step_of(side)++;
    // Counts the member only once its colour is decided; tex_sel_sub_end_ck turns this into
    // team_count.
    sw->team_slot[side]++;
  }
  return 0;
}

int32_t tex_sel_sub_end(PLW* p) {
  uint32_t side = sel_side(p);
  step_of(side) = 14;
  sel_work()->x18[side] = 0;
  return 0;
}

int32_t tex_sel_sub_check(PLW* p) {
  step_of(sel_side(p))++;
  return 0;
}

int32_t tex_sel_sub_end_ck(PLW* p) {
  uint32_t side = sel_side(p);
  SELECT_WORK* sw = sel_work();
  // With both sides' bits set the value is 3, which passes the done_bits > 2 test that pl_sel_disp
  // makes before printing the stage.
  sw->done_bits |= side_bit(side);
  step_of(side)++;
  if (choosing(side)) p->team_count = sw->team_slot[side] != 0 ? sw->team_slot[side] : 1;
  return 0;
}

int32_t tex_sel_sub_wait(PLW*) { return 0; }

}  // extern "C"
