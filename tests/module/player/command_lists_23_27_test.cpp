// The command lists of characters 0x23-0x27: chains of specials, air and ground forms, the
// follow-up super of 0x26 and the object that holds back moves of 0x27.
#include "tests/module/player/command_lists_1e_2f_fixture.h"

namespace {

using namespace lists2_test;
using list_test::complete;

// The mode column of the case rows. This S is not the start-test answer answers.S that the setters
// change.
constexpr uint8_t S = 7, U = 8;

// The work object of 0x27 whose byte +34 holds back four of its moves.
WORK object;
// Clears the whole object first, so nothing from an earlier case remains. A negative b34 is stored
// as its byte pattern, -1 as 0xFF, and how the list reads that byte is part of what is tested.
void object_at(PLW* p, int8_t b34) {
  object = WORK{};
  object.kind[2] = static_cast<uint8_t>(b34);
  p->registered_work = port_addr(&object);
}

}  // namespace

TEST(command_lists_23_27, list_of_0x23) {
  // After the setter a row gives starts, number, mode, +431, +164 and +322. In the first row, 1,
  // 1, 2 means counter 1, turned to the opponent, and strength 2 from the heavy punch 0x400.
  const Case cases[] = {
      {"23623+P and 214214+P on one frame: super 6",
       [](PLW* p) {
         // Both records are complete on the same frame, so the number that starts shows which row
         // of the list comes first.
         complete(p, 752, 0x400);
         complete(p, 744, 0x400);
       },
       true, 6, U, 1, 1, 2},
      {"623+P", [](PLW* p) { complete(p, 728, 0x200); }, true, 3, S, 1, 1, 1},
      {"214+K with a shell alive falls to 41236+K",
       [](PLW* p) {
         // The two records carry different kicks on purpose: heavy 0x40 would give strength 2,
         // light 0x10 gives 0. The expected 0 therefore shows that the second record started the
         // move.
         p->clear_470 = 1;
         complete(p, 712, 0x40);
         complete(p, 720, 0x10);
       },
       true, 2, S, 1, 1, 0},
      {"provoke", [](PLW* p) { provoke_input(p); }, true, 7, S, 0, 1, no_strength},
      {"guard cancel", [](PLW* p) { guard_cancel_input(p); }, true, 8, S, 1, 1, 1},
  };
  // Each case gets new Gates and a new player before its setter runs, so a refusal set in one case
  // does not reach the next.
  run_cases(pl23_special_ck, 0x23, cases);
}

TEST(command_lists_23_27, chains_and_edge_specials_of_0x24) {
  const Case cases[] = {
      {"special 10 at step 1, 236+K: special 1 without S and without turning, +34 = 1",
       [](PLW* p) {
         // The player starts at facing 0 with the opponent on side 1. An expected facing of 0 thus
         // means that the move did not turn, and 1 means that it did.
         running(p, 7, 10, 1);
         answers.S = 0;
         complete(p, 712, 0x40);
       },
       true, 1, S, 1, 0, 2, [](PLW* p) { return p->wk.kind[2] == 1; }},
      {"special 10 at step 2, 236+K: needs S, turns, +34 = 0",
       [](PLW* p) {
         running(p, 7, 10, 2);
         // Preset to 1 so that the expected 0 has to be written by the list and cannot be a
         // leftover.
         p->wk.kind[2] = 1;
         complete(p, 712, 0x20);
       },
       true, 1, S, 1, 1, 1, [](PLW* p) { return p->wk.kind[2] == 0; }},
      {"special 10 at step 2, 236+K refused by S", [](PLW* p) {
         running(p, 7, 10, 2);
         // With S refused, the start that step 1 allows must not happen at step 2. In a row that
         // starts nothing the five values after false are not read; the number and mode must
         // simply stay at 10 and 7.
         answers.S = 0;
         complete(p, 712, 0x20);
       },
       false, 0, 0, 0, 0, 0},
      {"special 1 at step 1, 214+K: special 10 without S, counter cleared, +34 = 1",
       [](PLW* p) {
         running(p, 7, 1, 1);
         // Both ground and air answers are refused, so a start here can depend on neither of them.
         answers.S = 0;
         answers.S2 = 0;
         complete(p, 728, 0x10);
       },
       true, 10, S, 0, 0, 0, [](PLW* p) { return p->wk.kind[2] == 1; }},
      {"214+K away from an edge never takes the air special 3",
       [](PLW* p) {
         // Being airborne is not enough for special 3; edge_pushed stays unset here, and the same
         // command gives special 10.
         p->airborne = 1;
         complete(p, 728, 0x40);
       },
       true, 10, S, 0, 1, 2, [](PLW* p) { return p->wk.kind[2] == 0; }},
      {"214+K at an edge: air special 3, +505 = 1, facing kept",
       [](PLW* p) {
         p->edge_pushed = 1;
         complete(p, 728, 0x40);
       },
       true, 3, S, 1, 0, 2, [](PLW* p) { return p->attack_kind == 1; }},
      {"214+K at an edge with S2 refused: special 10 on S",
       [](PLW* p) {
         p->edge_pushed = 1;
         // The edge alone does not decide: once S2 refuses special 3, the same record goes on to
         // special 10 and still supplies strength 2 from 0x40.
         answers.S2 = 0;
         complete(p, 728, 0x40);
       },
       true, 10, S, 0, 1, 2},
      {"214+P at an edge: special 3, +505 = 0, facing kept",
       [](PLW* p) {
         p->edge_pushed = 1;
         // Preset to the value the kick form writes, so that the punch form has to write 0 itself.
         p->attack_kind = 1;
         complete(p, 792, 0x100);
       },
       true, 3, S, 1, 0, 0, [](PLW* p) { return p->attack_kind == 0; }},
      {"214+P away from an edge falls to 41236+P", [](PLW* p) {
         // This record is passed over away from an edge. The medium punch 0x200 of the next one
         // gives strength 1, where the light punch here would have given 0.
         complete(p, 792, 0x100);
         complete(p, 720, 0x200);
       },
       true, 2, S, 1, 0, 1},
      {"two kicks at vitality 0 start nothing",
       [](PLW* p) {
         p->vitality = 0;
         // 0x30 is light and medium kick together. The pair is valid, so vitality 0 is what stops
         // the move; the next case uses light and heavy, 0x50, with vitality 100.
         pair_changed(p, 0x30);
       },
       false, 0, 0, 0, 0, 0},
      {"two kicks: special 4, no strength, records kept",
       [](PLW* p) {
         p->vitality = 100;
         pair_changed(p, 0x50);
         // A completed punch record that must still report afterwards, which shows that special 4
         // starts without clearing the records. The strength mark stays untouched as well.
         complete(p, 704, 0x100, 4);
         p->clear_470 = 1;  // so that 236+P does not start first
       },
       true, 4, S, 1, 1, no_strength, [](PLW* p) { return kept(p, 704); }},
      {"double circle at +343 = 1: the air gate, facing kept",
       [](PLW* p) {
         p->airborne = 1;
         // The ground gate refuses, yet the super starts in this state. The next case keeps the
         // refusal and changes only +343 to 2, and there it blocks.
         answers.super_ok = 0;
         complete(p, 752, 0x400);
       },
       true, 6, U, 1, 0, 2},
      {"double circle at +343 = 2: the ground gate",
       [](PLW* p) {
         p->airborne = 2;
         answers.super_ok = 0;
         complete(p, 752, 0x400);
       },
       false, 0, 0, 0, 0, 0},
      {"double circle refused by super_ck in the air",
       [](PLW* p) {
         p->airborne = 1;
         // The gates of both states still pass here, so the refusal can come only from super_ck.
         answers.super = 0;
         complete(p, 752, 0x400);
       },
       false, 0, 0, 0, 0, 0},
      {"provoke", [](PLW* p) { provoke_input(p); }, true, 8, S, 0, 1, no_strength},
      {"guard cancel", [](PLW* p) { guard_cancel_input(p); }, true, 9, S, 1, 1, 1},
  };
  run_cases(pl24_special_ck, 0x24, cases);
}

TEST(command_lists_23_27, height_rule_and_kick_chains_of_0x25) {
  const Case cases[] = {
      {"236+P in the air 48 above the ground: nothing",
       [](PLW* p) {
         p->airborne = 1;
         p->floor_y = 10;
         // The height is y_int less floor_y: 58 - 10 = 48 starts nothing, while 59 - 10 = 49 in
         // the next case does. The limit is therefore strictly above 48.
         p->wk.y_int = 58;
         complete(p, 704, 0x100);
       },
       false, 0, 0, 0, 0, 0},
      {"236+P in the air 49 above the ground: special 2, facing kept",
       [](PLW* p) {
         p->airborne = 1;
         p->floor_y = 10;
         p->wk.y_int = 59;
         // Refused to show that the air form does not ask S.
         answers.S = 0;
         complete(p, 704, 0x100);
       },
       true, 2, S, 1, 0, 0},
      {"236+P on the ground: special 0", [](PLW* p) { complete(p, 704, 0x400); }, true, 0, S, 1, 1, 2},
      {"236+K in special 1 after contact: special 4, +28 = 1, opponent's +387 cleared, no S",
       [](PLW* p) {
         running(p, 7, 1, 3);
         entry::shell_contact(p) = 1;
         p->wk.frame_b2 = 1;
         // Set to a nonzero value first, so that the check after the run sees the list clear it on
         // the opponent.
         entry::opponent(p)->air_reactions = 3;
         answers.S = 0;
         answers.S2 = 0;
         complete(p, 736, 0x40);
       },
       true, 4, S, 1, 0, 2,
       [](PLW* p) { return p->wk.timer0 == 1 && entry::opponent(p)->air_reactions == 0; }},
      {"236+K in air super 11 after contact: +28 = 2",
       [](PLW* p) {
         running(p, 8, 11, 3);
         p->airborne = 1;
         // The same contact and frame byte as in special 1, but out of a super in the air: +28
         // tells the two apart, 2 here and 1 there.
         entry::shell_contact(p) = 1;
         p->wk.frame_b2 = 1;
         answers.S2 = 0;
         complete(p, 736, 0x20);
       },
       true, 4, S, 1, 0, 1, [](PLW* p) { return p->wk.timer0 == 2; }},
      {"236+K in special 1 with frame byte +177 clear: the ground start, +28 = 0",
       [](PLW* p) {
         running(p, 7, 1, 3);
         // Contact alone is not enough for the chain. Without the frame byte the move starts as
         // from the ground: it turns, and +28 is 0.
         entry::shell_contact(p) = 1;
         complete(p, 736, 0x40);
       },
       true, 4, S, 1, 1, 2, [](PLW* p) { return p->wk.timer0 == 0; }},
      {"236+K high in the air: +28 = 3, facing kept",
       [](PLW* p) {
         p->airborne = 1;
         p->floor_y = 0;
         // 100 - 0 is above the limit of 48, so the move starts; the next case at height 20 is
         // below it.
         p->wk.y_int = 100;
         complete(p, 736, 0x10);
       },
       true, 4, S, 1, 0, 0, [](PLW* p) { return p->wk.timer0 == 3; }},
      {"236+K low in the air: nothing",
       [](PLW* p) {
         p->airborne = 1;
         p->floor_y = 0;
         p->wk.y_int = 20;
         complete(p, 736, 0x10);
       },
       false, 0, 0, 0, 0, 0},
      {"6321463214+K and 236236+K on one frame: level-3 super 7",
       [](PLW* p) {
         // The level-3 record holds a light kick, which would normally give strength 0, but
         // strength 2 is expected.
         complete(p, 760, 0x10);
         complete(p, 752, 0x40);
       },
       true, 7, U, 1, 1, 2},
      {"236236+K in the air: super 11, facing kept",
       [](PLW* p) {
         p->airborne = 1;
         complete(p, 752, 0x40);
       },
       true, 11, U, 1, 0, 2},
      {"236236+K refused by super_ck falls to 214+P",
       [](PLW* p) {
         // Refusing super_ck makes the list go on to the lower rows; the medium punch of the 214+P
         // record shows up as strength 1.
         answers.super = 0;
         complete(p, 752, 0x40);
         complete(p, 728, 0x200);
       },
       true, 3, S, 1, 1, 1},
      {"provoke", [](PLW* p) { provoke_input(p); }, true, 8, S, 0, 1, no_strength},
      {"guard cancel", [](PLW* p) { guard_cancel_input(p); }, true, 10, S, 1, 1, 1},
  };
  run_cases(pl25_special_ck, 0x25, cases);
}

TEST(command_lists_23_27, follow_up_super_of_0x26) {
  const Case cases[] = {
      {"super 6 at step 3 with +508 = 1: 214+P with HP changed starts super 7 without gauge, +30 = 2",
       [](PLW* p) {
         running(p, 8, 6, 3);
         p->step_timer = 1;
         // Both super tests refuse, so the follow-up has to start without asking them.
         answers.super = 0;
         answers.super_ok = 0;
         // The button that changed on this frame picks +30: heavy 0x400 gives 2 here, medium 0x200
         // gives 1 in the next case.
         p->lever_face[lever_changed] = 0x400;
         complete(p, 760, 0x400);
         complete(p, 704, 0x100, 4);
       },
       true, 7, U, 1, 1, no_strength, [](PLW* p) { return p->wk.timer1 == 2 && kept(p, 704); }},
      {"the same with MP changed: +30 = 1",
       [](PLW* p) {
         running(p, 8, 6, 3);
         p->step_timer = 1;
         p->lever_face[lever_changed] = 0x200;
         complete(p, 760, 0x200);
       },
       true, 7, U, 1, 1, no_strength, [](PLW* p) { return p->wk.timer1 == 1; }},
      {"super 6 at step 2: the follow-up record is not stepped",
       [](PLW* p) {
         // One step before the follow-up is allowed. Number and mode must stay, and the record's
         // report must still read 4 after the list has run.
         running(p, 8, 6, 2);
         p->step_timer = 1;
         complete(p, 760, 0x400, 3);
       },
       false, 0, 0, 0, 0, 0, [](PLW* p) { return command_row::record_at(p, 760)->report == 4; }},
      {"super 6 at step 3 with +508 = 0: nothing",
       [](PLW* p) {
         running(p, 8, 6, 3);
         complete(p, 760, 0x400);
       },
       false, 0, 0, 0, 0, 0},
      {"6321463214+P: super 6 clears the follow-up record",
       [](PLW* p) {
         complete(p, 752, 0x200);
         // Left reporting on purpose: super 6 has to start with the follow-up record cleared, so
         // that an old input does not count as the follow-up.
         complete(p, 760, 0x400, 4);
       },
       true, 6, U, 1, 1, 1, [](PLW* p) { return !kept(p, 760); }},
      {"236236+K in the air: super 8, facing kept",
       [](PLW* p) {
         p->airborne = 1;
         complete(p, 768, 0x40);
       },
       true, 8, U, 1, 0, 2},
      {"623+P in the air: special 1, facing kept",
       [](PLW* p) {
         p->airborne = 1;
         answers.S = 0;
         complete(p, 712, 0x200);
       },
       true, 1, S, 1, 0, 1},
      {"214+P with a shell alive falls to 214+K (S2, facing kept)",
       [](PLW* p) {
         p->clear_470 = 1;
         // Both records hold light buttons, so the strength cannot tell them apart here; the
         // number 3 and the kept facing do.
         complete(p, 704, 0x100);
         complete(p, 728, 0x10);
       },
       true, 3, S, 1, 0, 0},
      {"provoke", [](PLW* p) { provoke_input(p); }, true, 9, S, 0, 1, no_strength},
      {"guard cancel", [](PLW* p) { guard_cancel_input(p); }, true, 10, S, 1, 1, 1},
  };
  run_cases(pl26_special_ck, 0x26, cases);
}

TEST(command_lists_23_27, object_of_0x27_holds_back_four_moves) {
  const Case cases[] = {
      {"object +34 at 2: rows 1, 5, 6, 7 refuse; rapid punches still start",
       [](PLW* p) {
         // The four kick records are all complete and would come before the punches. Only the
         // value 2 holds them back, so special 0 with strength 1 from 0x200 gets its turn.
         object_at(p, 2);
         complete(p, 760, 0x40);
         complete(p, 728, 0x40);
         complete(p, 736, 0x40);
         complete(p, 744, 0x40);
         complete(p, 704, 0x200);
       },
       true, 0, S, 1, 1, 1},
      {"object +34 at -1 (signed): 6321463214+K", [](PLW* p) {
         // Read as unsigned, this byte would be 255 and lie above the refused value 2. The start
         // shows that it is compared as a negative number.
         object_at(p, -1);
         complete(p, 760, 0x20);
       },
       true, 7, U, 1, 1, 1},
      {"object +34 at 1: 63214+K", [](PLW* p) {
         // The highest value tested that still lets a move through; 2 refuses, so the limit lies
         // between them.
         object_at(p, 1);
         complete(p, 728, 0x40);
       },
       true, 3, S, 1, 1, 2},
      {"623+K does not turn", [](PLW* p) { complete(p, 736, 0x20); }, true, 4, S, 1, 0, 1},
      {"41236+K turns", [](PLW* p) { complete(p, 744, 0x10); }, true, 5, S, 1, 1, 0},
      {"charge 46+P and 632146+P on one frame: 632146+P",
       [](PLW* p) {
         complete(p, 712, 0x100);
         // The heavy punch gives strength 2, while the light punch of the charge record would give
         // 0, so number and strength both name the winner.
         complete(p, 720, 0x400);
       },
       true, 2, S, 1, 1, 2},
      {"provoke", [](PLW* p) { provoke_input(p); }, true, 8, S, 0, 1, no_strength},
      {"guard cancel", [](PLW* p) { guard_cancel_input(p); }, true, 9, S, 1, 1, 1},
  };
  // Cases that do not call object_at set no object of their own, so the kick moves among them
  // start without a hold from this file's object.
  run_cases(pl27_special_ck, 0x27, cases);
}
