// Shared by the tests of the command lists of characters 0x1e-0x2f: a player of the character in
// play with the start tests answering as the case sets them (the starters and strength routines
// are the real ones), the running move a chain or follow-up needs, the guard-cancel and provoke
// inputs, and a table runner that checks what a list started.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/player/command_entry.h"
#include "game/player/command_lists_1e_2f.h"
#include "game/player/move_start.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/player/command_list_fixture.h"

namespace lists2_test {

using port_test::bind;
using port_test::unbind;

// What each start test answers; all pass unless a case refuses one.
struct Answers {
  int32_t S = 1, S2 = 1, super = 1, super3 = 1, super_ok = 1, super_ok2 = 1, btn = 1, gc3 = 1;
  int32_t below_ground = 0;  // land_pos_ck2: nonzero when the offset puts the feet below the ground
};
inline Answers answers;

// Points the start tests at `answers` for the life of the object.
struct Gates {
  Gates() {
    answers = Answers{};
    bind(row_call::pl_sp_ok_ck, +[](PLW*) { return answers.S; });
    bind(row_call::pl_sp_ok_ck2, +[](PLW*) { return answers.S2; });
    bind(row_call::super_ck, +[](PLW*) { return answers.super; });
    bind(row_call::super3_ck, +[](PLW*) { return answers.super3; });
    bind(row_call::super_ok_ck, +[](PLW*) { return answers.super_ok; });
    bind(row_call::super_ok_ck2, +[](PLW*) { return answers.super_ok2; });
    bind(row_call::pl_btn_ck, +[](PLW*) { return answers.btn; });
    bind(start_call::pl_sp_ok_ck3, +[](PLW*) { return answers.gc3; });
    bind(row_call::land_pos_ck2, +[](PLW*, int32_t) { return answers.below_ground; });
  }
  ~Gates() {
    real();
    sys_work()->guard_action[0] = 0;
  }
  // Back to the real start tests.
  static void real() {
    unbind(row_call::pl_sp_ok_ck);
    unbind(row_call::pl_sp_ok_ck2);
    unbind(row_call::super_ck);
    unbind(row_call::super3_ck);
    unbind(row_call::super_ok_ck);
    unbind(row_call::super_ok_ck2);
    unbind(row_call::pl_btn_ck);
    unbind(start_call::pl_sp_ok_ck3);
    unbind(row_call::land_pos_ck2);
  }
};

// Marks that show a field the list did not write.
constexpr uint16_t no_number = 0x55;
constexpr uint8_t no_counter = 0x77;
constexpr uint8_t no_strength = 0x66;

// Facing 0 with the opponent on the right, so a turn shows as +164 = 1; gauge for level 2 supers.
inline PLW* player(uint8_t char_id) {
  PLW* p = list_test::list_player(char_id);
  p->wk.facing = 0;
  p->opponent_side = 1;
  p->special_no = no_number;
  p->attacking = no_counter;
  p->strength = no_strength;
  p->groove_kind = 0;
  p->groove_gauge = 168;
  sys_work()->guard_action[0] = 0;
  return p;
}

// The player runs move `number` of `mode` (7 special, 8 super) at `step`.
inline void running(PLW* p, uint8_t mode, int16_t number, uint8_t step) {
  p->wk.phase = 1;
  p->wk.rtn[0] = 0;
  p->wk.rtn[1] = mode;
  p->wk.rtn[2] = step;
  p->special_no = static_cast<uint16_t>(number);
}

// The guard-cancel input, allowed by the groove.
inline void guard_cancel_input(PLW* p) {
  entry::gc_attack_allowed(p) = 1;
  sys_work()->guard_action[0] = 8;
}

// Start with light kick held: the provoke trigger.
inline void provoke_input(PLW* p) {
  p->lever_opponent[lever_pressed] |= cmd_start;
  p->lever_opponent[lever_current] |= cmd_lk;
}

// A button pair changed this frame (the pair checks' condition).
inline void pair_changed(PLW* p, uint16_t pair) { p->lever_face[lever_changed] |= pair; }

// One row of a list's scenario: what the frame brings and what must have started.
struct Case {
  const char* label;
  void (*set)(PLW*);
  bool starts;
  uint16_t number;   // +512 after the frame
  uint8_t mode;      // 7 special, 8 super
  uint8_t counter;   // +431
  uint8_t facing;    // +164
  uint8_t strength;  // +322
  bool (*more)(PLW*) = nullptr;  // the row's further writes, records kept or cleared
};

// Runs each case on a fresh player of the character; a case that starts nothing leaves the
// number and the mode as they were (a follow-up may still move the running move's step).
template <size_t N>
void run_cases(int32_t (*list)(PLW*), uint8_t char_id, const Case (&cases)[N]) {
  for (const Case& c : cases) {
    CASE(c.label, &c - cases);
    Gates gates;
    PLW* p = player(char_id);
    c.set(p);
    uint16_t number = p->special_no;
    uint8_t mode = p->wk.rtn[1];
    EXPECT_EQ(list(p), 0);
    if (!c.starts) {
      EXPECT_EQ(p->special_no, number);
      EXPECT_EQ(p->wk.rtn[1], mode);
    } else {
      EXPECT_EQ(p->special_no, c.number);
      EXPECT_EQ(p->wk.rtn[1], c.mode);
      EXPECT_EQ(p->attacking, c.counter);
      EXPECT_EQ(p->wk.facing, c.facing);
      EXPECT_EQ(p->strength, c.strength);
    }
    if (c.more != nullptr) EXPECT_TRUE(c.more(p));
  }
}

// The record at `offset` still reports (no strength routine cleared it).
inline bool kept(PLW* p, uint16_t offset) { return command_row::record_at(p, offset)->report != 0; }

}  // namespace lists2_test
