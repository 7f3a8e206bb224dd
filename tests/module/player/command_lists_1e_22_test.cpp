// The command lists of characters 0x1e-0x22: one scenario a list, each case a frame of completed
// commands in a running state, with what the list must start.
#include "tests/module/player/command_lists_1e_2f_fixture.h"

namespace {

using namespace lists2_test;
using list_test::complete;
using lists_1e_2f::char_byte;

// The constant S is not the member answers.S that the cases below set.
constexpr uint8_t S = 7, U = 8;  // the modes of a started special and super

}  // namespace

// After the setup a case gives whether a move starts, its number, mode, counter flag, facing (1
// turned to the opponent, 0 kept) and strength, then an optional check of its own. Buttons are raw
// words: 0x100, 0x200, 0x400 are light, medium and heavy punch, 0x10, 0x20, 0x40 the kicks.
TEST(command_lists_1e_22, companion_moves_and_follow_ups_of_0x1e) {
  const Case cases[] = {
      {"632163214+P and 63214+P on one frame: the super, which clears the other record",
       [](PLW* p) {
         // Byte 969 set means the companion is there. The heavy punch belongs to the super and the
         // light one to the special, so strength 2 also shows which record was used.
         char_byte(p, 969) = 1;
         complete(p, 776, 0x400);
         complete(p, 728, 0x100);
       },
       true, 9, U, 1, 1, 2, [](PLW* p) { return !kept(p, 728); }},
      {"6321463214+K: +968 cleared, +960 = 3",
       [](PLW* p) {
         char_byte(p, 969) = 1;
         char_byte(p, 968) = 1;
         complete(p, 792, 0x20);
       },
       true, 11, U, 1, 1, 1, [](PLW* p) { return char_byte(p, 968) == 0 && char_byte(p, 960) == 3; }},
      {"without the companion rows 1, 2, 4 and 8 never start",
       [](PLW* p) {
         // Each of these four records belongs to a row that needs the companion. All are completed
         // at once with 969 left clear, so a single row that forgot the test would start
         // something.
         complete(p, 776, 0x400);
         complete(p, 792, 0x40);
         complete(p, 728, 0x400);
         complete(p, 752, 0x40);
       },
       false, 0, 0, 0, 0, 0},
      {"without the companion the level-3 super still starts: +960 = 5",
       [](PLW* p) {
         // The completed 776 must be passed over. The level-3 super gives strength 2 although its
         // button is the light kick, so here the strength does not come from the button.
         complete(p, 776, 0x400);
         complete(p, 720, 0x10);
       },
       true, 2, U, 1, 1, 2, [](PLW* p) { return char_byte(p, 960) == 5; }},
      {"without the companion 421+P still starts special 10",
       [](PLW* p) {
         complete(p, 728, 0x400);
         complete(p, 784, 0x200);
       },
       true, 10, S, 1, 1, 1},
      {"63214+P with a shell alive falls to 412+P",
       [](PLW* p) {
         // The companion is present, so the shell alone is what refuses 63214+P.
         char_byte(p, 969) = 1;
         p->clear_470 = 1;
         complete(p, 728, 0x100);
         complete(p, 712, 0x400);
       },
       true, 1, S, 1, 1, 2},
      {"214+K with the companion: counter cleared, +968 cleared, +960 = 3",
       [](PLW* p) {
         char_byte(p, 969) = 1;
         char_byte(p, 968) = 1;
         complete(p, 752, 0x40);
       },
       true, 6, S, 0, 1, 2, [](PLW* p) { return char_byte(p, 968) == 0 && char_byte(p, 960) == 3; }},
      {"in special 6 after +968: 214+P starts special 7 though S refuses",
       [](PLW* p) {
         // This fixture's running takes the mode first and the number second, the reverse of the
         // one used for characters 0x10-0x1d: 7, 6, 3 is special 6 in mode 7.
         running(p, 7, 6, 3);
         char_byte(p, 968) = 1;
         answers.S = 0;
         complete(p, 760, 0x200);
       },
       true, 7, S, 1, 1, 1},
      {"in special 6 after +968: 236+P (its own record) starts special 8",
       [](PLW* p) {
         running(p, 7, 6, 3);
         char_byte(p, 968) = 1;
         answers.S = 0;
         complete(p, 768, 0x100);
       },
       true, 8, S, 1, 1, 0},
      {"in special 6 before +968: 214+P falls through",
       [](PLW* p) {
         // Byte 968 is left clear, and the completed 214+P alone must not start special 7.
         running(p, 7, 6, 3);
         complete(p, 760, 0x200);
       },
       false, 0, 0, 0, 0, 0},
      {"+968 set outside special 6: nothing",
       [](PLW* p) {
         // The opposite half of the condition: 968 is set but special 4 is running, so both
         // special 6 and the byte are needed.
         running(p, 7, 4, 3);
         char_byte(p, 968) = 1;
         complete(p, 760, 0x200);
       },
       false, 0, 0, 0, 0, 0},
      {"guard cancel and provoke on one frame: the guard cancel",
       [](PLW* p) {
         // This list tries the guard cancel before the provoke. The report still at 0 shows that
         // the provoke trigger was never asked.
         guard_cancel_input(p);
         provoke_input(p);
       },
       true, 12, S, 1, 1, 1, [](PLW* p) { return p->start_cmd.report == 0; }},
      {"provoke alone: special 0, counter cleared, no strength, records kept",
       [](PLW* p) {
         // The provoke empties no records, unlike the super in the first case, so 704 must come
         // through unchanged.
         provoke_input(p);
         complete(p, 704, 0x100, 3);
       },
       true, 0, S, 0, 1, no_strength, [](PLW* p) { return kept(p, 704); }},
  };
  run_cases(pl1e_special_ck, 0x1e, cases);
}

TEST(command_lists_1e_22, list_of_0x1f_and_the_repeat_of_special_4) {
  const Case cases[] = {
      {"2363214+P and 23623+P on one frame: super 6",
       [](PLW* p) {
         // The two records carry different buttons, so strength 1 confirms that 2363214+P was the
         // one used; the other would have given 2.
         complete(p, 752, 0x200);
         complete(p, 760, 0x400);
       },
       true, 6, U, 1, 1, 1},
      {"623+P: special 0", [](PLW* p) { complete(p, 704, 0x400); }, true, 0, S, 1, 1, 2},
      {"236+P with a shell alive starts nothing", [](PLW* p) {
         p->clear_470 = 1;
         complete(p, 712, 0x400);
       },
       false, 0, 0, 0, 0, 0},
      {"214+P: special 4", [](PLW* p) { complete(p, 736, 0x100); }, true, 4, S, 1, 1, 0,
       [](PLW* p) { return char_byte(p, 961) == 0; }},
      {"214+P again in special 4: no restart, +960 = 1, +961 one more, records cleared",
       [](PLW* p) {
         running(p, 7, 4, 2);
         // Starting from 255 checks that the count is a byte that wraps: one more repeat must read
         // 0.
         char_byte(p, 961) = 255;
         answers.S = 0;
         complete(p, 736, 0x200);
         complete(p, 704, 0x100, 4);
       },
       false, 0, 0, 0, 0, 0,
       [](PLW* p) {
         // Unlike the repeat of 0x17, this one writes its strength into the running move: medium
         // punch gives 1. The unrelated record 704 is emptied as well.
         return char_byte(p, 960) == 1 && char_byte(p, 961) == 0 && p->strength == 1 && !kept(p, 704) &&
                command_row::record_at(p, 736)->state == 0;
       }},
      {"in special 4 with 623+P refused by S and no repeat: nothing",
       [](PLW* p) {
         running(p, 7, 4, 2);
         complete(p, 704, 0x100);
         answers.S = 0;
       },
       false, 0, 0, 0, 0, 0},
      {"provoke refused by S: the guard cancel",
       [](PLW* p) {
         // A refused provoke does not end this list, so the guard cancel on the same frame still
         // gets its turn.
         answers.S = 0;
         provoke_input(p);
         guard_cancel_input(p);
       },
       true, 8, S, 1, 1, 1},
      {"provoke", [](PLW* p) { provoke_input(p); }, true, 2, S, 0, 1, no_strength},
  };
  run_cases(pl1f_special_ck, 0x1f, cases);
}

// A button hold let go after `frames` frames of holding `buttons` (its pattern word): the recognizer
// answers the hold's level on this frame.
void released(PLW* p, uint16_t offset, uint16_t& pattern, uint16_t buttons, int16_t frames) {
  // The pattern is a global word passed by reference, so the value outlives the case and the test
  // has to save and restore it.
  pattern = buttons;
  CMD_REC* r = command_row::record_at(p, offset);
  // State 2 with a frame count stands for a hold already under way; with no button down in the
  // current word, the next step sees the release.
  r->state = 2;
  r->result = frames;
  p->lever_opponent[lever_current] = 0;
}

TEST(command_lists_1e_22, charges_and_button_holds_of_0x20) {
  const Case cases[] = {
      {"charge 4646+K and 46+P on one frame: level-3 super 7",
       [](PLW* p) {
         // As with other level-3 supers here, strength 2 comes with a light kick. The start also
         // empties the 46+P record completed on the same frame.
         complete(p, 760, 0x10);
         complete(p, 704, 0x400);
       },
       true, 7, U, 1, 1, 2, [](PLW* p) { return !kept(p, 704); }},
      {"charge 28+P", [](PLW* p) { complete(p, 736, 0x200); }, true, 4, S, 1, 1, 1},
      {"LK+HK held 300 frames (level 3): special 14 at strength 2, only its record cleared",
       [](PLW* p) {
         // Here strength is one less than the level: 61 frames are level 1 and strength 0, 200
         // frames level 2 and strength 1, 300 frames level 3 and strength 2. The list of 0x18
         // gives only strength 1 for 300 frames.
         released(p, 808, schg_LHK_tbl, 0x50, 300);
         // A second hold in progress, 20 frames in, must go on counting, since a start from a hold
         // may empty only the record that was released.
         command_row::record_at(p, 816)->state = 1;  // the other kick hold under way
         command_row::record_at(p, 816)->result = 20;
       },
       true, 14, S, 1, 1, 2,
       [](PLW* p) {
         const CMD_REC* own = command_row::record_at(p, 808);
         const CMD_REC* other = command_row::record_at(p, 816);
         return own->report == 0 && own->state == 0 && other->state == 1 && other->result == 20;
       }},
      {"MK+HK held 61 frames (level 1): special 14 at strength 0",
       [](PLW* p) { released(p, 816, schg_MHK_tbl, 0x60, 61); }, true, 14, S, 1, 1, 0},
      {"LP+MP held 200 frames (level 2): special 5", [](PLW* p) { released(p, 744, schg_LMP_tbl, 0x300, 200); },
       true, 5, S, 1, 1, 1},
      {"a hold refused by S: nothing",
       [](PLW* p) {
         answers.S = 0;
         released(p, 784, schg_MHP_tbl, 0x600, 200);
       },
       false, 0, 0, 0, 0, 0},
      {"provoke", [](PLW* p) { provoke_input(p); }, true, 6, S, 0, 1, no_strength},
      {"guard cancel", [](PLW* p) { guard_cancel_input(p); }, true, 12, S, 1, 1, 1},
  };
  // Saved before run_cases because the setups change these words while the cases run; without the
  // restore, later tests would read the patterns left here.
  uint16_t saved[] = {schg_LHK_tbl, schg_MHK_tbl, schg_LMP_tbl, schg_MHP_tbl};
  run_cases(pl20_special_ck, 0x20, cases);
  schg_LHK_tbl = saved[0];
  schg_MHK_tbl = saved[1];
  schg_LMP_tbl = saved[2];
  schg_MHP_tbl = saved[3];
}

TEST(command_lists_1e_22, start_button_moves_and_air_forms_of_0x21) {
  const Case cases[] = {
      {"236236+start: super 11 at strength 0, records kept",
       [](PLW* p) {
         // No button bits are given, and strength 0 is written all the same. Unlike the supers
         // started by punches or kicks, this one leaves the other records alone.
         complete(p, 792, 0);
         complete(p, 704, 0x100, 3);
       },
       true, 11, U, 1, 1, 0, [](PLW* p) { return kept(p, 704); }},
      {"236+start: special 8 keeps the strength before it and the records",
       [](PLW* p) {
         // Strength is not written at all here, in contrast to the 236236+start super, which sets
         // it to 0.
         complete(p, 768, 0);
         complete(p, 712, 0x100, 3);
       },
       true, 8, S, 1, 1, no_strength, [](PLW* p) { return kept(p, 712); }},
      {"214+start: special 9", [](PLW* p) { complete(p, 776, 0); }, true, 9, S, 1, 1, no_strength},
      {"236236+P with a shell alive falls to 236236+K",
       [](PLW* p) {
         p->clear_470 = 1;
         complete(p, 736, 0x400);
         complete(p, 744, 0x40);
       },
       true, 5, U, 1, 1, 2},
      {"214+K in the air: special 10, facing kept",
       [](PLW* p) {
         // Record 720 gives special 10 in the air and special 2 on the ground. Each of the two
         // cases turns off the answer that the other form asks for, so a start proves that the
         // right check was used.
         p->airborne = 1;
         answers.S = 0;
         complete(p, 720, 0x20);
       },
       true, 10, S, 1, 0, 1},
      {"214+K on the ground: special 2, facing the opponent",
       [](PLW* p) {
         answers.S2 = 0;
         complete(p, 720, 0x40);
       },
       true, 2, S, 1, 1, 2},
      {"provoke in the air: special 3, facing kept",
       [](PLW* p) {
         // The provoke is split the same way: special 3 in the air with the facing kept, special 6
         // on the ground turned to the opponent.
         p->airborne = 1;
         answers.S = 0;
         provoke_input(p);
       },
       true, 3, S, 0, 0, no_strength},
      {"provoke on the ground: special 6, facing the opponent",
       [](PLW* p) {
         answers.S2 = 0;
         provoke_input(p);
       },
       true, 6, S, 0, 1, no_strength},
      {"provoke in the air refused by S2: the guard cancel",
       [](PLW* p) {
         // When the air provoke is refused the list does not fall back to the ground form; it goes
         // on to the guard cancel.
         p->airborne = 1;
         answers.S2 = 0;
         provoke_input(p);
         guard_cancel_input(p);
       },
       true, 12, S, 1, 1, 1},
  };
  run_cases(pl21_special_ck, 0x21, cases);
}

TEST(command_lists_1e_22, list_of_0x22) {
  const Case cases[] = {
      {"236236+P, 2363214+P and 623+K on one frame: super 3",
       [](PLW* p) {
         // Three commands compete, and super 3 at strength 1 is the only result that fits the
         // first record: 736 would give super 4 at strength 2, and 704 special 0.
         complete(p, 728, 0x200);
         complete(p, 736, 0x400);
         complete(p, 704, 0x40);
       },
       true, 3, U, 1, 1, 1},
      {"236236+P with a shell alive: 2363214+P",
       [](PLW* p) {
         p->clear_470 = 1;
         complete(p, 728, 0x200);
         complete(p, 736, 0x400);
       },
       true, 4, U, 1, 1, 2},
      {"214214+P at level 3 refused: 623+K",
       [](PLW* p) {
         // Only the level-3 super is refused, so the list must carry on to 623+K, whose medium
         // kick gives strength 1.
         answers.super3 = 0;
         complete(p, 768, 0x100);
         complete(p, 704, 0x20);
       },
       true, 0, S, 1, 1, 1},
      {"16+K", [](PLW* p) { complete(p, 720, 0x40); }, true, 2, S, 1, 1, 2},
      {"rapid punches", [](PLW* p) { complete(p, 752, 0x100); }, true, 6, S, 1, 1, 0},
      {"provoke", [](PLW* p) { provoke_input(p); }, true, 5, S, 0, 1, no_strength},
      {"guard cancel", [](PLW* p) { guard_cancel_input(p); }, true, 9, S, 1, 1, 1},
      {"nothing completed", [](PLW*) {}, false, 0, 0, 0, 0, 0},
  };
  run_cases(pl22_special_ck, 0x22, cases);
}
