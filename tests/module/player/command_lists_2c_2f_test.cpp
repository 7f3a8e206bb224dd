// The command lists of characters 0x2c-0x2f: the teleports of 0x2d and 0x2e, motions that need a
// button pair on the same frame, air and ground forms and the kick pairs of 0x2f that share a
// window.
#include "tests/module/player/command_lists_1e_2f_fixture.h"

namespace {

using namespace lists2_test;
using list_test::complete;
using lists_1e_2f::char_byte;

// Modes a case expects after a start: 7 for a special, the value command_row_test.cpp reads from
// wk.rtn[1], and 8 for a super. The counter flag, the facing and the strength follow, so `3, S, 1,
// 1, 1` means special 3, counter set, turned to the opponent, strength 1. A case that starts
// nothing carries zeros.
constexpr uint8_t S = 7, U = 8;

}  // namespace

// Several cases complete two or three motions on one frame; the number that comes out then shows
// which row stands first in the list, so reordering rows breaks them.
TEST(command_lists_2c_2f, list_of_0x2c) {
  const Case cases[] = {
      {"214+P with two punches changed: special 3, +28 = 1",
       [](PLW* p) {
         // 0x300 is two punch bits, 0x100 and 0x200. The pair only decides +28; strength 1 comes
         // from the 0x200 the motion is completed with.
         pair_changed(p, 0x300);
         complete(p, 728, 0x200);
       },
       true, 3, S, 1, 1, 1, [](PLW* p) { return p->wk.timer0 == 1; }},
      {"214+P with one punch changed: special 3, +28 = 0",
       [](PLW* p) {
         pair_changed(p, 0x100);
         // A leftover 9 makes the expected 0 prove that the move writes the field when the pair is
         // absent.
         p->wk.timer0 = 9;
         complete(p, 728, 0x100);
       },
       true, 3, S, 1, 1, 0, [](PLW* p) { return p->wk.timer0 == 0; }},
      {"214214+K in the air: level-3 super 9, facing kept, +34 from the opponent-relative HK",
       [](PLW* p) {
         p->airborne = 1;
         // 0x60 holds both 0x20 and 0x40. The check wants 2, so the heavier kick wins when both
         // bits are set.
         p->lever_opponent[lever_changed] = 0x60;
         complete(p, 776, 0x40);
       },
       true, 9, U, 1, 0, 2, [](PLW* p) { return p->wk.kind[2] == 2; }},
      {"214214+K with MK: +34 = 1",
       [](PLW* p) {
         p->airborne = 1;
         // 0x120 is 0x20 plus the punch bit 0x100, which must not count: the result is 1. Strength
         // stays 2 although the motion ends with 0x20, so this super does not take it from the
         // button.
         p->lever_opponent[lever_changed] = 0x120;
         complete(p, 776, 0x20);
       },
       true, 9, U, 1, 0, 2, [](PLW* p) { return p->wk.kind[2] == 1; }},
      {"214214+K refused by super_ok_ck2 (on the ground) falls to 63214+K",
       [](PLW* p) {
         // Both motions are complete, so the refusal must let the list go on to +736; its 0x10
         // gives strength 0.
         answers.super_ok2 = 0;
         complete(p, 776, 0x40);
         complete(p, 736, 0x10);
       },
       true, 4, S, 1, 1, 0},
      {"236236+P, 236236+K and 214214+P on one frame: super 5",
       [](PLW* p) {
         complete(p, 744, 0x400);
         complete(p, 768, 0x40);
         complete(p, 752, 0x100);
       },
       true, 5, U, 1, 1, 2},
      {"236236+K with a shell alive falls to 214214+P",
       [](PLW* p) {
         // A nonzero clear_470 closes the +768 super. Strength is 2 even though +752 is completed
         // with 0x100, so here too the button does not set it.
         p->clear_470 = 1;
         complete(p, 768, 0x40);
         complete(p, 752, 0x100);
       },
       true, 6, U, 1, 1, 2},
      {"623+P, 236+P and 236+K on one frame: special 0",
       [](PLW* p) {
         complete(p, 704, 0x100);
         complete(p, 712, 0x100);
         complete(p, 720, 0x10);
       },
       true, 0, S, 1, 1, 0},
      {"provoke", [](PLW* p) { provoke_input(p); }, true, 7, S, 0, 1, no_strength},
      {"guard cancel", [](PLW* p) { guard_cancel_input(p); }, true, 10, S, 1, 1, 1},
  };
  run_cases(pl2c_special_ck, 0x2c, cases);
}

// A teleport needs its motion and a pair of changed buttons on the same frame. kind[2] tells the
// direction, 1 toward and 0 away, and attack_kind the buttons, 0 for punches and 1 for kicks. The
// expected strength is 0 even when the motion ends with 0x400 or 0x40.
TEST(command_lists_2c_2f, teleports_and_pairs_of_0x2d) {
  const Case cases[] = {
      {"623 with two punches: teleport 8 toward the opponent",
       [](PLW* p) {
         // 0x500 is 0x100 with 0x400: the two punches need not be neighbours. The 421 case takes
         // 0x600.
         pair_changed(p, 0x500);
         // Set beforehand so that the check for 0 catches a punch teleport that leaves the old
         // value standing.
         p->attack_kind = 1;
         complete(p, 768, 0x400);
       },
       true, 8, S, 0, 1, 0, [](PLW* p) { return p->wk.kind[2] == 1 && p->attack_kind == 0; }},
      {"623 with two kicks: teleport 8 toward the opponent, +505 = 1",
       [](PLW* p) {
         pair_changed(p, 0x30);
         complete(p, 832, 0x40);
       },
       true, 8, S, 0, 1, 0, [](PLW* p) { return p->wk.kind[2] == 1 && p->attack_kind == 1; }},
      {"421 with two punches: teleport 8 away",
       [](PLW* p) {
         pair_changed(p, 0x600);
         complete(p, 824, 0x400);
       },
       true, 8, S, 0, 1, 0, [](PLW* p) { return p->wk.kind[2] == 0 && p->attack_kind == 0; }},
      {"421 with two kicks: teleport 8 away, +505 = 1",
       [](PLW* p) {
         pair_changed(p, 0x60);
         complete(p, 840, 0x40);
       },
       true, 8, S, 0, 1, 0, [](PLW* p) { return p->wk.kind[2] == 0 && p->attack_kind == 1; }},
      {"623 with one punch falls to 623+P",
       [](PLW* p) {
         // One bit is no pair, so the complete +768 is passed over and +704 starts special 0 with
         // strength 2 from 0x400.
         pair_changed(p, 0x400);
         complete(p, 768, 0x400);
         complete(p, 704, 0x400);
       },
       true, 0, S, 1, 1, 2},
      {"teleport refused by S", [](PLW* p) {
         answers.S = 0;
         pair_changed(p, 0x300);
         complete(p, 768, 0x400);
       },
       false, 0, 0, 0, 0, 0},
      {"22+P with two punches: special 13, no strength",
       [](PLW* p) {
         // Both halves are needed: further down, the pair without the motion and the motion
         // without the pair start nothing.
         pair_changed(p, 0x300);
         complete(p, 808, 0x300);
       },
       true, 13, S, 1, 1, no_strength},
      {"22+K with two kicks: special 14", [](PLW* p) {
         pair_changed(p, 0x30);
         complete(p, 816, 0x30);
       },
       true, 14, S, 1, 1, no_strength},
      {"two punches alone do nothing, the pair's window not stepped",
       [](PLW* p) { pair_changed(p, 0x300); }, false, 0, 0, 0, 0, 0,
       [](PLW* p) { return p->common_cmd[7].report == 0; }},
      {"22+P without the pair: nothing", [](PLW* p) { complete(p, 808, 0x100); }, false, 0, 0, 0, 0, 0},
      {"236+P in the air: special 4, facing kept",
       [](PLW* p) {
         p->airborne = 1;
         complete(p, 712, 0x100);
       },
       true, 4, S, 1, 0, 0},
      {"214+K on the ground: special 2", [](PLW* p) { complete(p, 720, 0x20); }, true, 2, S, 1, 1, 1},
      {"button sequence: level-3 super 11", [](PLW* p) { complete(p, 792, 0x40); }, true, 11, U, 1, 1, 2},
      {"button sequence refused by pl_btn_ck falls to 6321463214+K",
       [](PLW* p) {
         // Refuses the button sequence after its record has reported; the list must then still
         // reach +800, giving super 12 in place of 11.
         answers.btn = 0;
         complete(p, 792, 0x40);
         complete(p, 800, 0x40);
       },
       true, 12, U, 1, 1, 2},
      {"236236+P in the air: super 9, facing kept", [](PLW* p) {
         p->airborne = 1;
         complete(p, 776, 0x200);
       },
       true, 9, U, 1, 0, 1},
      {"63214+P: special 10", [](PLW* p) { complete(p, 784, 0x100); }, true, 10, S, 1, 1, 0},
      {"provoke", [](PLW* p) { provoke_input(p); }, true, 18, S, 0, 1, no_strength},
      {"guard cancel", [](PLW* p) { guard_cancel_input(p); }, true, 6, S, 1, 1, 1},
  };
  run_cases(pl2d_special_ck, 0x2d, cases);
}

// Record offsets belong to the character: +816 is 623 with two punches here but 22+K for 0x2d, so
// an offset can't be carried over from one list to another.
TEST(command_lists_2c_2f, teleports_and_air_special_of_0x2e) {
  const Case cases[] = {
      {"623 with two punches: teleport 14 toward the opponent",
       [](PLW* p) {
         pair_changed(p, 0x300);
         complete(p, 816, 0x400);
       },
       true, 14, S, 0, 1, 0, [](PLW* p) { return p->wk.kind[2] == 1 && p->attack_kind == 0; }},
      {"421 with two kicks: teleport 14 away, +505 = 1",
       [](PLW* p) {
         pair_changed(p, 0x50);
         complete(p, 840, 0x40);
       },
       true, 14, S, 0, 1, 0, [](PLW* p) { return p->wk.kind[2] == 0 && p->attack_kind == 1; }},
      {"6321463214+P: level-3 super 13 that keeps the records",
       [](PLW* p) {
         complete(p, 808, 0x100);
         // A second record is filled so that the check can tell a start that keeps the records
         // from one that clears them.
         complete(p, 704, 0x100, 4);
       },
       true, 13, U, 1, 1, 2, [](PLW* p) { return kept(p, 704); }},
      {"641236+P: special 1 clears +966",
       [](PLW* p) {
         // Starts at 1, otherwise the check for 0 would pass without the move clearing it.
         char_byte(p, 966) = 1;
         complete(p, 712, 0x200);
       },
       true, 1, S, 1, 1, 1, [](PLW* p) { return char_byte(p, 966) == 0; }},
      {"236+P in the air: special 6, facing the opponent",
       [](PLW* p) {
         p->airborne = 1;
         complete(p, 752, 0x400);
       },
       true, 6, S, 1, 1, 2},
      {"236+P in the air with the feet below the ground: nothing",
       [](PLW* p) {
         p->airborne = 1;
         // The only difference from the case before, so this answer alone stops the air special.
         answers.below_ground = 1;
         complete(p, 752, 0x400);
       },
       false, 0, 0, 0, 0, 0},
      {"236+P on the ground: the ground special 0",
       [](PLW* p) {
         // Strength separates the two rows as well: +752 would give 2 from its 0x400, +704 gives 0
         // from 0x100.
         complete(p, 752, 0x400, 3);
         complete(p, 704, 0x100);
       },
       true, 0, S, 1, 1, 0},
      {"the air record stays unstepped on the ground",
       [](PLW* p) {
         // With S refused no move starts, so no start can touch the record before the check reads
         // its report.
         answers.S = 0;
         complete(p, 752, 0x400, 3);
       },
       false, 0, 0, 0, 0, 0, [](PLW* p) { return command_row::record_at(p, 752)->report == 4; }},
      {"63214+K and provoke on one frame: the provoke",
       [](PLW* p) {
         // Together with the next case this fixes the order: provoke, then 63214+K, then guard
         // cancel.
         provoke_input(p);
         complete(p, 768, 0x40);
       },
       true, 10, S, 0, 1, no_strength},
      {"63214+K and guard cancel on one frame: 63214+K",
       [](PLW* p) {
         guard_cancel_input(p);
         complete(p, 768, 0x40);
       },
       true, 8, S, 1, 1, 2},
      {"guard cancel", [](PLW* p) { guard_cancel_input(p); }, true, 11, S, 1, 1, 1},
  };
  run_cases(pl2e_special_ck, 0x2e, cases);
}

// The ground row and the air row ask for the same two kicks. When S refuses the first, the second
// must still see the pair in that frame, which is what the falling cases with S at 0 rely on.
TEST(command_lists_2c_2f, kick_pairs_of_0x2f_share_a_window) {
  const Case cases[] = {
      {"two kicks on the ground with back held: special 11, +34 = 255",
       [](PLW* p) {
         pair_changed(p, 0x30);
         // 0x8 is back and 0x30 the held kicks. Back must be found among other bits, so the test
         // cannot compare the whole word.
         p->lever_face[lever_current] = 0x8 | 0x30;
       },
       true, 11, S, 0, 1, no_strength, [](PLW* p) { return p->wk.kind[2] == 255; }},
      {"two kicks on the ground: +34 = 1",
       [](PLW* p) { pair_changed(p, 0x60); }, true, 11, S, 0, 1, no_strength,
       [](PLW* p) { return p->wk.kind[2] == 1; }},
      {"two kicks falling within 32 of the ground, S refused: special 12, +34 = 1 with forward",
       [](PLW* p) {
         p->airborne = 1;
         answers.S = 0;
         p->floor_y = 0;
         // The limit is inclusive: 32 above floor_y starts the move, 33 in a later case does not.
         p->wk.y_int = 32;
         p->wk.speed_y = -0x10000;
         p->lever_face[lever_current] = 0x4;
         pair_changed(p, 0x30);
       },
       true, 12, S, 0, 1, no_strength, [](PLW* p) { return p->wk.kind[2] == 1; }},
      {"the same without forward: +34 = 255",
       [](PLW* p) {
         p->airborne = 1;
         answers.S = 0;
         p->floor_y = 0;
         p->wk.y_int = 10;
         // The smallest fall is enough. Without forward the air form gives 255, while the ground
         // form gives 1 unless back is held.
         p->wk.speed_y = -1;
         pair_changed(p, 0x30);
       },
       true, 12, S, 0, 1, no_strength, [](PLW* p) { return p->wk.kind[2] == 255; }},
      {"falling 33 above the ground: nothing",
       [](PLW* p) {
         p->airborne = 1;
         answers.S = 0;
         p->floor_y = 0;
         p->wk.y_int = 33;
         p->wk.speed_y = -1;
         pair_changed(p, 0x30);
       },
       false, 0, 0, 0, 0, 0},
      {"rising near the ground: nothing",
       [](PLW* p) {
         p->airborne = 1;
         answers.S = 0;
         p->floor_y = 0;
         p->wk.y_int = 5;
         // A positive speed is a rise; it refuses the move although 5 is well inside the 32 limit.
         p->wk.speed_y = 0x8000;
         pair_changed(p, 0x30);
       },
       false, 0, 0, 0, 0, 0},
      {"on the ground with S refused: the air test refuses too",
       [](PLW* p) {
         // The player is not airborne here, so the refusal of S must not let the air row start
         // from the ground.
         answers.S = 0;
         pair_changed(p, 0x30);
       },
       false, 0, 0, 0, 0, 0},
      {"two punches: special 5", [](PLW* p) { pair_changed(p, 0x600); }, true, 5, S, 1, 1, no_strength},
      {"236236+P and 214214+P on one frame: super 0",
       [](PLW* p) {
         complete(p, 704, 0x200);
         complete(p, 712, 0x200);
       },
       true, 0, U, 1, 1, 1},
      {"623+K with a shell alive falls to 236+P",
       [](PLW* p) {
         // The shell closes +736, whose 0x40 would give strength 2; the expected 0 comes from the
         // 0x100 on +728.
         p->clear_470 = 1;
         complete(p, 736, 0x40);
         complete(p, 728, 0x100);
       },
       true, 3, S, 1, 1, 0},
      {"provoke sets the counter flag", [](PLW* p) { provoke_input(p); }, true, 9, S, 1, 1, no_strength},
      {"guard cancel", [](PLW* p) { guard_cancel_input(p); }, true, 10, S, 1, 1, 1},
  };
  run_cases(pl2f_special_ck, 0x2f, cases);
}
