// The command lists of characters 0x28-0x2b: the button-driven level-3 supers of 0x29 and 0x2a,
// the chains of 0x2a out of its connecting specials and the level-3 super of 0x2b that keeps the
// records.
#include "tests/module/player/command_lists_1e_2f_fixture.h"

namespace {

using namespace lists2_test;
using list_test::complete;

constexpr uint8_t S = 7, U = 8;

// A stand-in for a named follow-up of the per-move checks: counts its calls and answers `answer`.
int32_t follow_up_calls, follow_up_answer;
// A plain function without captures, as the binding takes a function pointer, so its count and its
// answer live in the two globals above.
int32_t follow_up(PLW*) {
  follow_up_calls++;
  return follow_up_answer;
}

// The cases one by one with a named follow-up pointed at the stand-in, counted afresh for each.
template <size_t N>
void with_follow_up(port_routine<int32_t(PLW*)>& named, int32_t (*list)(PLW*), uint8_t char_id, const Case (&cases)[N]) {
  // Stays bound for all cases and is released at the end, so that later tests get the real routine
  // again.
  port_test::bind(named, follow_up);
  for (const Case& c : cases) {
    // Reset before run_cases, which calls the case's setter: a setter may then put
    // follow_up_answer to 1 and have it hold for that case alone.
    follow_up_calls = 0;
    follow_up_answer = 0;
    // Wrapping one case in its own array allows the reset between cases, which run_cases has no
    // hook for. The index it reports is therefore 0 for each case, and the label is what
    // identifies a failure.
    const Case one[] = {c};
    run_cases(list, char_id, one);
  }
  port_test::unbind(named);
}

// Super 7 of 0x2a waiting at step 5 for the button of index `i` of sequence `v`.
void sequence_at(PLW* p, int16_t v, int16_t i) {
  running(p, 8, 7, 5);
  // The hit result that lets the sequence go on; a case that wants it clear has to overwrite it
  // after this call.
  p->step_339 = 1;
  p->wk.timer0 = v;
  p->wk.timer1 = i;
}

}  // namespace

TEST(command_lists_28_2b, list_of_0x28) {
  const Case cases[] = {
      {"2363214+P and 236236+P on one frame: super 5 with the counter flag cleared",
       [](PLW* p) {
         // Both records are complete with the same heavy punch, so number 5 shows the order of the
         // rows and counter 0 shows that the flag was cleared over the 0x77 mark.
         complete(p, 744, 0x400);
         complete(p, 736, 0x400);
       },
       true, 5, U, 0, 1, 2},
      {"236236+P with a shell alive falls to 63214+P",
       [](PLW* p) {
         // With a shell alive the super is passed over although its command is complete. Strength
         // 0 comes from the light punch 0x100 of the next record.
         p->clear_470 = 1;
         complete(p, 736, 0x400);
         complete(p, 728, 0x100);
       },
       true, 3, S, 1, 1, 0},
      {"236+P in the air: special 2, facing kept",
       [](PLW* p) {
         p->airborne = 1;
         // S refuses, so special 2 can start only because the air form does not ask it; the ground
         // case below leaves S passing.
         answers.S = 0;
         complete(p, 704, 0x200);
       },
       true, 2, S, 1, 0, 1},
      {"236+P on the ground: special 0", [](PLW* p) { complete(p, 704, 0x200); }, true, 0, S, 1, 1, 1},
      {"provoke", [](PLW* p) { provoke_input(p); }, true, 6, S, 0, 1, no_strength},
      {"guard cancel", [](PLW* p) { guard_cancel_input(p); }, true, 7, S, 1, 1, 1},
  };
  run_cases(pl28_special_ck, 0x28, cases);
}

TEST(command_lists_28_2b, level_3_super_and_full_circle_of_0x29) {
  const Case cases[] = {
      {"632146+K with LK changed: level-3 super 8",
       [](PLW* p) {
         // The super needs light kick among the changed buttons, not just a complete record. It
         // starts at strength 2 even though 0x10 alone would give 0.
         p->lever_face[lever_changed] = 0x10;
         complete(p, 768, 0x10);
       },
       true, 8, U, 1, 1, 2},
      {"632146+K without LK changed falls to 214+K",
       [](PLW* p) {
         // Medium kick in place of light: the super's record is complete all the same, but the
         // list goes on to 214+K with strength 1.
         p->lever_face[lever_changed] = 0x20;
         complete(p, 768, 0x20);
         complete(p, 728, 0x20);
       },
       true, 3, S, 1, 1, 1},
      {"the sequence of super 8 answering ends the list",
       [](PLW* p) {
         // A nonzero answer from the follow-up must end the list before the full circle is looked
         // at, so that record's report still reads 4 afterwards.
         follow_up_answer = 1;
         complete(p, 736, 0x400, 3);
       },
       false, 0, 0, 0, 0, 0,
       [](PLW* p) { return follow_up_calls == 1 && command_row::record_at(p, 736)->report == 4; }},
      {"the sequence silent: the full circle",
       [](PLW* p) { complete(p, 736, 0x400); }, true, 4, S, 1, 1, 2, [](PLW*) { return follow_up_calls == 1; }},
      {"full circle in heavy special 3 at +176 = 4: starts though S refuses",
       [](PLW* p) {
         running(p, 7, 3, 2);
         // The strength of the running move, 2 for heavy, is part of the condition. The new move
         // then replaces it with 0 from the light punch 0x100.
         p->strength = 2;
         p->wk.frame_b3 = 4;
         answers.S = 0;
         complete(p, 736, 0x100);
       },
       true, 4, S, 1, 1, 0},
      {"full circle in heavy special 3 at +176 = 3: nothing",
       [](PLW* p) {
         running(p, 7, 3, 2);
         p->strength = 2;
         // One below the 4 that lets the full circle through in the case before, with everything
         // else equal.
         p->wk.frame_b3 = 3;
         answers.S = 0;
         complete(p, 736, 0x100);
       },
       false, 0, 0, 0, 0, 0},
      {"full circle in medium special 3 needs S",
       [](PLW* p) {
         running(p, 7, 3, 2);
         p->strength = 1;
         // Well past the limit of 4, so the refusal can come only from the medium strength of the
         // running move.
         p->wk.frame_b3 = 9;
         answers.S = 0;
         complete(p, 736, 0x100);
       },
       false, 0, 0, 0, 0, 0},
      {"236+K: special 5 with the counter flag cleared", [](PLW* p) { complete(p, 744, 0x40); }, true, 5, S, 0, 1,
       2},
      {"charge 28+P, 236+P and 214+P on one frame: the charge",
       [](PLW* p) {
         // Three records with three different punches: strength 0 can come only from the light
         // one, so the charge is seen to come first.
         complete(p, 712, 0x100);
         complete(p, 704, 0x200);
         complete(p, 720, 0x400);
       },
       true, 1, S, 1, 1, 0},
      {"provoke", [](PLW* p) { provoke_input(p); }, true, 10, S, 0, 1, no_strength},
      {"guard cancel", [](PLW* p) { guard_cancel_input(p); }, true, 11, S, 1, 1, 1},
  };
  with_follow_up(lists_1e_2f_call::cmd_sp_snorbel_ck2, pl29_special_ck, 0x29, cases);
}

TEST(command_lists_28_2b, button_sequence_of_super_7_of_0x2a) {
  // These rows need their own form, since a button moves only the variant in +28 and the step and
  // starts no new number. Step 4 afterwards means that the button was taken, step 5 that the super
  // is still waiting.
  struct Seq {
    const char* label;
    int16_t v, i;
    uint16_t pressed;
    uint8_t step339;
    int16_t v_after;
    uint8_t step_after;
  };
  // At index 4 of variant 0, light kick 0x10 switches to variant 1, while light punch 0x100 keeps
  // variant 0. Both buttons 0x300 match no entry, so the pressed set has to be exact. Indexes 40
  // and -3 check that values outside the tables are refused.
  const Seq cases[] = {
      {"variant 0, index 4, LK alone: variant 1 and the next button", 0, 4, 0x10, 1, 1, 4},
      {"variant 0, index 7, LK alone: variant 2", 0, 7, 0x10, 1, 2, 4},
      {"variant 0, index 4, LP alone: only the next button", 0, 4, 0x100, 1, 0, 4},
      {"variant 0, index 4, LP and MP: no entry matches", 0, 4, 0x300, 1, 0, 5},
      {"variant 0, index 5, LK alone: not its entry", 0, 5, 0x10, 1, 0, 5},
      {"variant 0, index 8, MP", 0, 8, 0x200, 1, 0, 4},
      {"variant 0, index 9 takes no button", 0, 9, 0, 1, 0, 5},
      {"variant 0, index 0 takes no button", 0, 0, 0, 1, 0, 5},
      {"variant 1, index 7, HK", 1, 7, 0x40, 1, 1, 4},
      {"variant 1, index 8: past its sequence", 1, 8, 0, 1, 1, 5},
      {"variant 2, index 8, MK", 2, 8, 0x20, 1, 2, 4},
      {"variant 2, index 4, LK alone: its entry is LP", 2, 4, 0x10, 1, 2, 5},
      {"variant 3 matches nothing", 3, 1, 0x100, 1, 3, 5},
      {"hit result clear: nothing", 0, 1, 0x100, 0, 0, 5},
      {"index past the tables: nothing", 0, 40, 0, 1, 0, 5},
      {"index below the tables: nothing", 0, -3, 0, 1, 0, 5},
  };
  for (const Seq& c : cases) {
    CASE(c.label, &c - cases);
    Gates gates;
    PLW* p = player(0x2a);
    sequence_at(p, c.v, c.i);
    // Written after sequence_at, which sets it to 1; in the other order the row with a clear hit
    // result would test nothing.
    p->step_339 = c.step339;
    p->lever_face[lever_pressed] = c.pressed;
    EXPECT_EQ(pl2a_special_ck(p), 0);
    EXPECT_EQ(p->wk.timer0, c.v_after);
    EXPECT_EQ(p->wk.rtn[2], c.step_after);
    // Super 7 keeps running whatever the button did, so its number must not change.
    EXPECT_EQ(p->special_no, 7);
  }
  // Out of step 5 the buttons do nothing.
  Gates gates;
  PLW* p = player(0x2a);
  sequence_at(p, 0, 4);
  // The same index and button that switch to variant 1 at step 5 must leave +28 at 0 at this step.
  p->wk.rtn[2] = 4;
  p->lever_face[lever_pressed] = 0x10;
  pl2a_special_ck(p);
  EXPECT_EQ(p->wk.timer0, 0);
}

TEST(command_lists_28_2b, finishers_and_chains_of_0x2a) {
  const Case cases[] = {
      {"index 9 of variant 0, 236+HP alone changed: step 6, nothing started",
       [](PLW* p) {
         // The finisher only moves the running super from step 5 to 6. Number and mode stay as
         // they were, so the row counts as starting nothing.
         sequence_at(p, 0, 9);
         p->lever_face[lever_changed] = 0x400;
         complete(p, 704, 0x400);
       },
       false, 0, 0, 0, 0, 0, [](PLW* p) { return p->wk.rtn[2] == 6; }},
      {"index 9 of variant 1, 236+HP: no finisher",
       [](PLW* p) {
         sequence_at(p, 1, 9);
         // S is refused so that the ordinary 236+P special cannot start and hide the missing
         // finisher.
         answers.S = 0;
         p->lever_face[lever_changed] = 0x400;
         complete(p, 704, 0x400);
       },
       false, 0, 0, 0, 0, 0, [](PLW* p) { return p->wk.rtn[2] == 5; }},
      {"index 9 of variant 0 with HP and LP changed: no finisher",
       [](PLW* p) {
         sequence_at(p, 0, 9);
         answers.S = 0;
         // 0x500 is heavy and light punch together; the finisher takes heavy punch alone, so the
         // step stays at 5.
         p->lever_face[lever_changed] = 0x500;
         complete(p, 704, 0x400);
       },
       false, 0, 0, 0, 0, 0, [](PLW* p) { return p->wk.rtn[2] == 5; }},
      {"the finisher of variant 2 answering ends the list",
       [](PLW* p) {
         // The record below would be enough for super 5, but the answering finisher ends the list
         // first.
         follow_up_answer = 1;
         complete(p, 744, 0x400);
       },
       false, 0, 0, 0, 0, 0, [](PLW*) { return follow_up_calls == 1; }},
      {"21416+P out of a connecting special 2: super 5 without super_ok_ck",
       [](PLW* p) {
         running(p, 7, 2, 1);
         p->step_339 = 1;
         // The ground gate refuses, yet super 5 starts, because the special it comes out of has
         // connected.
         answers.super_ok = 0;
         complete(p, 744, 0x200);
       },
       true, 5, U, 1, 1, 1},
      {"21416+P out of special 1 past step 4, turned away: super 5 without super_ok_ck",
       [](PLW* p) {
         running(p, 7, 1, 5);
         p->step_339 = 1;
         answers.super_ok = 0;
         complete(p, 744, 0x200);
       },
       true, 5, U, 1, 1, 1},
      {"21416+P out of special 1 past step 4 facing the opponent: needs super_ok_ck",
       [](PLW* p) {
         running(p, 7, 1, 5);
         // Facing 1 equals the opponent's side, so the player is no longer turned away. That is
         // the one change to the running state of the case before, and it brings the gate back.
         p->wk.facing = 1;
         p->step_339 = 1;
         answers.super_ok = 0;
         answers.S = 0;
         complete(p, 744, 0x200);
       },
       false, 0, 0, 0, 0, 0},
      {"21416+P refused by super_ck", [](PLW* p) {
         running(p, 7, 2, 1);
         p->step_339 = 1;
         // A connected special skips super_ok_ck but not super_ck, so this refusal still stops the
         // super.
         answers.super = 0;
         complete(p, 744, 0x200);
       },
       false, 0, 0, 0, 0, 0},
      {"236+P out of a connecting special 2: special 0, +28 = 0, facing kept",
       [](PLW* p) {
         running(p, 7, 2, 1);
         p->step_339 = 1;
         // A leftover value other than 0, so that the expected 0 has to be written by the start.
         p->wk.timer0 = 5;
         answers.S = 0;
         complete(p, 704, 0x100);
       },
       true, 0, S, 1, 0, 0, [](PLW* p) { return p->wk.timer0 == 0; }},
      {"236+P out of special 1 past step 4, turned away: special 0, +28 = 1, facing the opponent",
       [](PLW* p) {
         // Past step 4 and turned away, the same command turns to the opponent and writes 1 to
         // +28, where the start out of special 2 keeps its facing and writes 0.
         running(p, 7, 1, 6);
         p->step_339 = 1;
         answers.S = 0;
         complete(p, 704, 0x400);
       },
       true, 0, S, 1, 1, 2, [](PLW* p) { return p->wk.timer0 == 1; }},
      {"236+P standing: special 0 on S, +28 = 0",
       [](PLW* p) {
         p->wk.timer0 = 7;
         complete(p, 704, 0x400);
       },
       true, 0, S, 1, 1, 2, [](PLW* p) { return p->wk.timer0 == 0; }},
      {"41236+K out of special 1 past step 4, turned away: special 3 without S, counter cleared",
       [](PLW* p) {
         running(p, 7, 1, 5);
         p->step_339 = 1;
         answers.S = 0;
         complete(p, 728, 0x40);
       },
       true, 3, S, 0, 1, 2},
      {"41236+K out of special 1 at step 4: needs S",
       [](PLW* p) {
         // Step 4 is the last one that still needs S; the case before passes at step 5 with the
         // same refusal.
         running(p, 7, 1, 4);
         p->step_339 = 1;
         answers.S = 0;
         complete(p, 728, 0x40);
       },
       false, 0, 0, 0, 0, 0},
      {"641236+P and 632146+K on one frame: level-3 super 6",
       [](PLW* p) {
         // The light punch would give strength 0, so the expected 2 does not follow the button of
         // the level-3 record.
         complete(p, 752, 0x100);
         complete(p, 760, 0x10);
       },
       true, 6, U, 1, 1, 2},
      {"two kicks: special 4, no strength", [](PLW* p) { pair_changed(p, 0x60); }, true, 4, S, 1, 1, no_strength},
      {"provoke", [](PLW* p) { provoke_input(p); }, true, 8, S, 0, 1, no_strength},
      {"guard cancel", [](PLW* p) { guard_cancel_input(p); }, true, 9, S, 1, 1, 1},
  };
  with_follow_up(lists_1e_2f_call::cmd_sp_fenri, pl2a_special_ck, 0x2a, cases);
}

TEST(command_lists_28_2b, list_of_0x2b) {
  const Case cases[] = {
      {"632146+P: level-3 super 5 that clears no record",
       [](PLW* p) {
         complete(p, 744, 0x100);
         // This record must still report after the super has started. Strength 2 is expected even
         // so, which means that it is set without clearing the records.
         complete(p, 704, 0x100, 4);
       },
       true, 5, U, 1, 1, 2, [](PLW* p) { return kept(p, 704); }},
      {"632146+P refused at level 3 falls to 23623+P",
       [](PLW* p) {
         // Only the level-3 test refuses, so the list can still start super 4 from the next
         // record, with strength 1 from its medium punch.
         answers.super3 = 0;
         complete(p, 744, 0x100);
         complete(p, 736, 0x200);
       },
       true, 4, U, 1, 1, 1},
      {"236+P with a shell alive falls to 214+P",
       [](PLW* p) {
         // A shell alive holds back 236+P but not 214+P; the heavy punch of the second record
         // gives the expected strength 2.
         p->clear_470 = 1;
         complete(p, 712, 0x100);
         complete(p, 720, 0x400);
       },
       true, 2, S, 1, 1, 2},
      {"236+K", [](PLW* p) { complete(p, 728, 0x20); }, true, 3, S, 1, 1, 1},
      {"provoke", [](PLW* p) { provoke_input(p); }, true, 6, S, 0, 1, no_strength},
      {"guard cancel", [](PLW* p) { guard_cancel_input(p); }, true, 7, S, 1, 1, 1},
  };
  run_cases(pl2b_special_ck, 0x2b, cases);
}
