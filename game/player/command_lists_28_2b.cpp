// The command lists of characters 0x28-0x2b and the checks only they call: the button-driven
// level-3 supers of 0x29 (its table of button words) and 0x2a (three sequences with motion
// finishers), and the chains of 0x2a out of its connecting specials.
#include "data_symbols.h"
#include "game/player/command_entry.h"
#include "game/player/command_lists_1e_2f.h"

using namespace command_row;
using namespace lists_1e_2f;

namespace {

// Asked by the checks that match their motion by hand, as the alternative to a chain or follow-up
// that needs no start gate.
constexpr Gate only_S[] = {gate::S, gate::end};
// The first half of the usual super gate pair. It is split from only_super_ok so that
// cmd_sp_pustav can require this half and let a chain stand in for the other.
constexpr Gate only_super[] = {gate::super, gate::end};
constexpr Gate only_super_ok[] = {gate::super_ok, gate::end};

// ---- 0x28 ----
const Row gindar = {.motion = cmd_63214p_check, .record = 728, .gates = {gate::S}, .number = 3,
                    .strength = Strength::sp_punch};

// ---- 0x29 ----
const Row bramo = {.record = 736, .number = 4, .strength = Strength::sp_punch};
const Row tackle = {.motion = chg_28p_check, .record = 712, .gates = {gate::S}, .number = 1,
                    .strength = Strength::sp_punch};
const Row rage = {.motion = cmd_214k_check, .record = 728, .gates = {gate::S}, .number = 3,
                  .strength = Strength::sp_kick};
const Row nidel = {.motion = cmd_236p_check, .record = 704, .gates = {gate::no_shell, gate::S}, .number = 0,
                   .strength = Strength::sp_punch};
const Row hard = {.motion = cmd_214p_check, .record = 720, .gates = {gate::S}, .number = 2,
                  .strength = Strength::sp_punch};
// Clears its counter at the start, unlike the other rows of 0x29 here, which leave that field at
// its default.
const Row yemol = {.motion = cmd_236k_check, .record = 744, .gates = {gate::S}, .number = 5,
                   .counter = Counter::clear, .strength = Strength::sp_kick};

// ---- 0x2a ----
// The buttons of super 7's three sequences by sequence index; 0 where no button is taken.
constexpr uint16_t sequence[3][16] = {
    {0, 0x100, 0x200, 0x400, 0x100, 0x200, 0x400, 0x100, 0x200, 0},
    {0, 0x100, 0x200, 0x400, 0x010, 0x020, 0x010, 0x040, 0, 0},
    {0, 0x100, 0x200, 0x400, 0x100, 0x200, 0x400, 0x010, 0x020, 0},
};
// Written to rtn[2] to leave the waiting step 5 after a right button.
constexpr uint8_t step_next_button = 4;
// Written to rtn[2] by cmd_fenri_ck when the punch finisher is accepted.
constexpr uint8_t step_finish_punch = 6;

// Super 7 waiting at step 5 for the next button of its sequence.
bool sequence_waits(const PLW* p) { return in_super(p, 7) && step(p) == 5; }
// Takes the changed buttons, while cmd_sp_button takes the pressed ones. The mask drops the lever
// directions, so a comparison with a single button value can be exact.
uint16_t changed_buttons(const PLW* p) { return p->lever_face[lever_changed] & cmd_buttons; }

// The two chains out of a connecting special: any step of special 2, or special 1 past step 4
// while the player has turned away.
bool chain_from_special(const PLW* p) {
  // step_339 must be exactly 1 here, where cmd_sp_button accepts any nonzero value.
  if (!(p->wk.phase == 1 && p->wk.rtn[0] == 0 && p->wk.rtn[1] == mode_special && p->step_339 == 1)) return false;
  int16_t n = static_cast<int16_t>(p->special_no);
  // Special 2 qualifies at once, while special 1 needs step 5 or later and a facing that differs
  // from the opponent's side. cmd_fenri_ck relies on this: if the number is not 2, it must be 1
  // with the player turned away.
  return n == 2 || (step(p) > 4 && turned_away(p) && n == 1);
}

const Row pustav = {.record = 744, .start = Start::super, .number = 5, .strength = Strength::combo_punch};
// Starts special 2, the one chain_from_special accepts at any step.
const Row palveth = {.motion = cmd_623k_check, .record = 720, .gates = {gate::S}, .number = 2,
                     .strength = Strength::sp_kick};
// The form out of special 2. It keeps the facing and writes the same 0 to timer0 as the plain
// fenri, so the facing is all that sets the two apart.
const Row fenri_chain = {.record = 704, .number = 0, .faces = Faces::no, .strength = Strength::sp_punch,
                         .after = [](PLW* p) { p->wk.timer0 = 0; }};
// The form out of special 1, reached with the player turned away. It does not ask to keep the
// facing, and timer0 = 1 marks it for the move code.
const Row fenri_turn = {.record = 704, .number = 0, .strength = Strength::sp_punch,
                        .after = [](PLW* p) { p->wk.timer0 = 1; }};
const Row fenri = {.record = 704, .number = 0, .strength = Strength::sp_punch,
                   .after = [](PLW* p) { p->wk.timer0 = 0; }};
// Starts special 1, from which fenri, pustav and atemi can chain once it is past step 4 and the
// player has turned away.
const Row rostun = {.motion = cmd_214p_check, .record = 712, .gates = {gate::S}, .number = 1,
                    .strength = Strength::sp_punch};
const Row atemi = {.record = 728, .number = 3, .counter = Counter::clear, .strength = Strength::sp_kick};

// ---- 0x2b ----
const Row mablor = {.motion = cmd_214p_check, .record = 720, .gates = {gate::S}, .number = 2,
                    .strength = Strength::sp_punch};
const Row fentrow = {.motion = cmd_236k_check, .record = 728, .gates = {gate::no_shell, gate::S}, .number = 3,
                     .strength = Strength::sp_kick};

}  // namespace

extern "C" {

int32_t cmd_gindar_ck(PLW* p) { return run(p, gindar); }
int32_t cmd_gc28_ck(PLW* p) { return entry::gc_attack_entry(p, 7); }

// Returns 0 whatever the list did. The 236P row holds both forms, special 0 on the ground and
// special 2 in the air, with no_shell asked in each.
int32_t pl28_special_ck(PLW* p) {
  static const Entry list[] = {
      {.row = {.motion = cmd_2363214p_check, .record = 744, .gates = {gate::super, gate::super_ok},
               .start = Start::super, .number = 5, .counter = Counter::clear, .strength = Strength::combo_punch}},
      {.row = {.motion = cmd_236236p_check, .record = 736, .gates = {gate::no_shell, gate::super, gate::super_ok},
               .start = Start::super, .number = 4, .strength = Strength::combo_punch}},
      {.row = {.motion = cmd_623p_check, .record = 712, .gates = {gate::no_shell, gate::S}, .number = 1,
               .strength = Strength::sp_punch}},
      {.row = {.motion = cmd_236p_check, .record = 704, .gates = {gate::no_shell, gate::S},
               .air_gates = {gate::no_shell, gate::S2}, .number = 0, .air_number = 2, .faces = Faces::ground_only,
               .strength = Strength::sp_punch}},
      {.check = cmd_gindar_ck},
      {.row = provoke(6)},
      {.check = cmd_gc28_ck},
  };
  run_list(p, list);
  return 0;
}

// The heavy special 3 may be followed by the full circle once its frame byte +176 reaches 4.
int32_t cmd_bramo_ck(PLW* p) {
  if (round1_p_check(p, record_at(p, 736)) != 1) return 0;
  // A normal start is tried first, and the follow-up conditions matter only when S refuses.
  if (!gates_pass(p, only_S)) {
    // Special 3 is rage, and strength 2 is its heavy version. The frame byte is compared as
    // signed, so 4 to 127 pass and values from 0x80 up count as negative and fail.
    bool follows = p->wk.rtn[0] == 0 && p->wk.rtn[1] == mode_special && static_cast<int16_t>(p->special_no) == 3 &&
                   p->strength == 2 && static_cast<int8_t>(p->wk.frame_b3) >= 4;
    if (!follows) return 0;
  }
  begin(p, bramo, false);
  return 1;
}

int32_t cmd_tackle_ck(PLW* p) { return run(p, tackle); }
int32_t cmd_rage_ck(PLW* p) { return run(p, rage); }
int32_t cmd_nidel_ck_0024C5F0(PLW* p) { return run(p, nidel); }
int32_t cmd_hard_ck(PLW* p) { return run(p, hard); }
int32_t cmd_yemol_ck(PLW* p) { return run(p, yemol); }
int32_t cmd_gc29_ck(PLW* p) { return entry::gc_attack_entry(p, 11); }

// The named check is called from inside a lambda, so its port_routine is read each time the entry
// runs. A replacement installed after this static table is built therefore still takes effect.
int32_t pl29_special_ck(PLW* p) {
  static const Entry list[] = {
      {.row = {.motion = cmd_236236p_check, .record = 752, .gates = {gate::no_shell, gate::super, gate::super_ok},
               .start = Start::super, .number = 6, .strength = Strength::combo_punch}},
      {.row = {.motion = cmd_236236k_check, .record = 760, .gates = {gate::super, gate::super_ok},
               .start = Start::super, .number = 7, .strength = Strength::combo_kick}},
      // Light kick must be among the changed buttons, tested between the halves of U3.
      {.row = {.motion = cmd_632146k_check, .record = 768, .gates = {gate::super3, gate::own, gate::super_ok},
               .start = Start::super, .number = 8, .strength = Strength::level3,
               .test = [](PLW* q) { return (q->lever_face[lever_changed] & cmd_lk) != 0; }}},
      {.check = [](PLW* q) { return lists_1e_2f_call::cmd_sp_snorbel_ck2(q); }},
      {.check = cmd_bramo_ck},
      {.check = cmd_tackle_ck},
      {.check = cmd_rage_ck},
      {.check = cmd_nidel_ck_0024C5F0},
      {.check = cmd_hard_ck},
      {.check = cmd_yemol_ck},
      {.row = provoke(10)},
      {.check = cmd_gc29_ck},
  };
  run_list(p, list);
  return 0;
}

// The next button of super 7's sequence: step 4 asks the move code to go on; light kick alone at
// index 4 or 7 of the first sequence switches to the second or third.
void cmd_sp_button(PLW* p) {
  // Outside the waiting step, or with step_339 at 0, the press is dropped and nothing is stored
  // for later.
  if (!sequence_waits(p) || p->step_339 == 0) return;
  // timer0 holds which of the three sequences is running and timer1 the index in it. The index is
  // only read here; this function never advances it.
  int16_t v = p->wk.timer0;
  int16_t i = p->wk.timer1;
  // The comparisons below take the whole masked word, so two buttons pressed together fail: 0x300
  // matches neither 0x100 nor 0x200.
  uint16_t b = p->lever_face[lever_pressed] & cmd_buttons;
  if (i < 0 || i > 15) return;  // the move code keeps the index in 0-9
  bool next = false;
  switch (v) {
    case 0:
      // These are the indices where the other sequences part from the first: row 1 differs from
      // index 4 on and row 2 from index 7 on. Everything entered so far is therefore valid in the
      // new row too, and the index can stay as it is.
      if ((i == 7 || i == 4) && b == cmd_lk) {
        p->wk.timer0 = i == 7 ? 2 : 1;
        next = true;
      } else {
        // The table holds 0 at indices 0 and 9, which would equal a frame with no button pressed,
        // so both are ruled out. At index 4, for example, 0x100 continues the first sequence.
        next = b == sequence[0][i] && i != 0 && i != 9;
      }
      break;
    // The second sequence has its last button, 0x040, at index 7. The range stops there because
    // the zeros after it would match no press at all.
    case 1: next = b == sequence[1][i] && i >= 1 && i <= 7; break;
    case 2: next = b == sequence[2][i] && i != 0 && i != 9; break;
    default: break;
  }
  if (next) p->wk.rtn[2] = step_next_button;
}

int32_t cmd_sp_pustav(PLW* p) {
  // The motion comes first in the condition, so record 744 is worked on even when the super gate
  // refuses.
  if (cmd_21416p_check(p, record_at(p, 744)) != 1 || !gates_pass(p, only_super)) return 0;
  // A chain replaces the super_ok half alone; the super gate above still applies, so chaining does
  // not waive it.
  if (!chain_from_special(p) && !gates_pass(p, only_super_ok)) return 0;
  begin(p, pustav, false);
  return 1;
}

int32_t cmd_palveth_ck(PLW* p) { return run(p, palveth); }

// Finishes the first sequence with heavy punch alone at its last index; chains out of the
// connecting specials 2 and 1 without a start check; otherwise S.
int32_t cmd_fenri_ck(PLW* p) {
  if (cmd_236p_check(p, record_at(p, 704)) != 1) return 0;
  // The finisher needs the first sequence, index 9 and 0x400 as the one changed button. Index 9 is
  // the one cmd_sp_button refuses in that sequence, so the two never compete for the same input.
  if (sequence_waits(p) && p->step_339 == 1 && p->wk.timer1 == 9 && p->wk.timer0 == 0 &&
      changed_buttons(p) == 0x400) {
    // No begin here: super 7 keeps running and merely moves to step 6. The 1 still reports that
    // the input was used.
    p->wk.rtn[2] = step_finish_punch;
    return 1;
  }
  if (chain_from_special(p)) {
    // special_no is read while it still names the old move. Special 2 gives fenri_chain, and the
    // one other number chain_from_special lets through, 1, gives fenri_turn.
    begin(p, static_cast<int16_t>(p->special_no) == 2 ? fenri_chain : fenri_turn, false);
    return 1;
  }
  if (!gates_pass(p, only_S)) return 0;
  begin(p, fenri, false);
  return 1;
}

int32_t cmd_rostun_ck(PLW* p) { return run(p, rostun); }

int32_t cmd_atemi_ck(PLW* p) {
  if (cmd_41236k_check(p, record_at(p, 728)) != 1) return 0;
  // The same conditions as the special 1 half of chain_from_special, so step 4 is still too early
  // and step 5 is enough. Special 2 opens no chain here, and both kinds of start use the same row.
  bool chain = in_special(p, 1) && step(p) > 4 && p->step_339 == 1 && turned_away(p);
  if (!chain && !gates_pass(p, only_S)) return 0;
  begin(p, atemi, false);
  return 1;
}

int32_t cmd_gc2a_ck(PLW* p) { return entry::gc_attack_entry(p, 9); }

int32_t pl2a_special_ck(PLW* p) {
  static const Entry list[] = {
      {.check = [](PLW* q) {
         // Steps the running super 7 and reports 0, so an accepted button does not count as a
         // started move and cmd_fenri_ck further down can still look for the finisher.
         cmd_sp_button(q);
         return 0;
       }},
      {.check = [](PLW* q) { return lists_1e_2f_call::cmd_sp_fenri(q); }},
      {.check = cmd_sp_pustav},
      {.row = {.motion = cmd_641236p_check, .record = 752, .gates = {gate::super3, gate::super_ok},
               .start = Start::super, .number = 6, .strength = Strength::level3}},
      {.row = {.motion = cmd_632146k_check, .record = 760, .gates = {gate::super3, gate::super_ok},
               .start = Start::super, .number = 7, .strength = Strength::level3}},
      {.check = cmd_palveth_ck},
      {.check = cmd_fenri_ck},
      {.check = cmd_rostun_ck},
      {.check = cmd_atemi_ck},
      {.row = {.window = cmd_KKK_check, .gates = {gate::S}, .number = 4}},
      {.row = provoke(8)},
      {.check = cmd_gc2a_ck},
  };
  // The three-kick row above uses cmd_KKK_check directly as its window, with no motion or record,
  // so the S gate is its one further condition.
  run_list(p, list);
  return 0;
}

int32_t cmd_mablor_ck(PLW* p) { return run(p, mablor); }
int32_t cmd_fentrow_ck(PLW* p) { return run(p, fentrow); }
int32_t cmd_gc2b_ck(PLW* p) { return entry::gc_attack_entry(p, 7); }

// The first row writes its strength through strength_after = 2 instead of Strength::level3, so
// replacing it with the form used by the other level 3 supers would change what happens to the
// records.
int32_t pl2b_special_ck(PLW* p) {
  static const Entry list[] = {
      // Level 3 without clearing the records.
      {.row = {.motion = cmd_632146p_check, .record = 744, .gates = {gate::super3, gate::super_ok},
               .start = Start::super, .number = 5, .strength_after = 2}},
      {.row = {.motion = cmd_23623p_check, .record = 736, .gates = {gate::super, gate::super_ok},
               .start = Start::super, .number = 4, .strength = Strength::combo_punch}},
      {.row = {.motion = cmd_623p_check, .record = 704, .gates = {gate::S}, .number = 0,
               .strength = Strength::sp_punch}},
      {.row = {.motion = cmd_236p_check, .record = 712, .gates = {gate::no_shell, gate::S}, .number = 1,
               .strength = Strength::sp_punch}},
      {.check = cmd_mablor_ck},
      {.check = cmd_fentrow_ck},
      {.row = provoke(6)},
      {.check = cmd_gc2b_ck},
  };
  run_list(p, list);
  return 0;
}

}  // extern "C"
