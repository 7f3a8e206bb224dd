// The shared move framework: the dispatcher variants, the live-shell count, the capped wait for
// the opponent's intro and the character-field accessors.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/chars/move_framework.h"
#include "game/player/throw_calls.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/player/dispatch_fixture.h"

using dispatch_test::hole_reached;

namespace {

int32_t hosei_calls;
void rec_hosei(PLW*) { hosei_calls++; }

// A step table of the registry whose cell 9 does not exist: the variants' own writes show alone.
const pl_step_table& short_table() {
  // The table is a static local, so it is built on the first call and each later call returns the
  // same object.
  static const pl_step_table t = MV_STEP_TABLE(pl00_sp6_tbl__717);
  return t;
}

}  // namespace

TEST(move_framework, dispatcher_variants_do_their_part_even_when_the_step_is_a_hole) {
  PLW* p = dispatch_test::fresh(0x00);
  // rtn[2] picks the step. Cell 9 is a hole, so the dispatch ends there, and hole_reached gives
  // back the table name with the index.
  p->wk.rtn[2] = 9;
  EXPECT_STREQ(hole_reached([p] { mv_spx_roll_mark(short_table(), p); }), "pl00_sp6_tbl__717[9]");
  EXPECT_EQ(p->roll_mark, 1);

  struct row {
    uint16_t move;
    uint8_t crouching;
  } rows[] = {{0, 1}, {1, 0}, {2, 1}, {0x101, 1}};
  // crouching starts at 7, which no row expects, so a variant that leaves it alone fails. Move
  // 0x101 must give 1: comparing the low byte alone would take it for move 1 and give 0.
  for (const row& r : rows) {
    CASE("move", r.move);
    p->special_no = r.move;
    p->crouching = 7;
    hole_reached([p] { mv_spx_crouch_unless_1(short_table(), p); });
    EXPECT_EQ(p->crouching, r.crouching);
  }
  CASE(nullptr, 0);

  // The recorder stands in for catch_hosei0 only until the unbind below. A count of 1 shows that
  // the call is made once even though the step is a hole.
  port_test::bind(throw_call::catch_hosei0, rec_hosei);
  hosei_calls = 0;
  EXPECT_STREQ(hole_reached([p] { mv_spx_then_hosei(short_table(), p); }), "pl00_sp6_tbl__717[9]");
  EXPECT_EQ(hosei_calls, 1);
  port_test::unbind(throw_call::catch_hosei0);
}

TEST(move_framework, the_shell_count_rises_only_for_a_new_shell) {
  constexpr uint32_t a = 0x400000, b = 0x400180;
  struct row {
    const char* label;
    uint32_t before, after;
    uint8_t count;
  } rows[] = {
      {"none made, none before", 0, 0, 3},
      {"made", 0, a, 4},
      {"refused, the old shell kept", a, a, 3},
      {"another one", a, b, 4},
      {"refused after one", a, 0, 3},
  };
  PLW p{};
  for (const row& r : rows) {
    CASE(r.label, 0);
    // The count restarts at 3 in each row, so rows do not add up. It rises only when
    // registered_work is non-zero and differs from the value before: a to b gives 4, a to 0 stays
    // at 3.
    p.live_shells = 3;
    p.registered_work = r.after;
    mv_count_new_shell(&p, r.before);
    EXPECT_EQ(p.live_shells, r.count);
  }
  CASE(nullptr, 0);
}

TEST(move_framework, the_wait_for_the_opponents_intro_ends_after_600_frames) {
  PLW* p = dispatch_test::fresh(0x00);
  PLW* q = &player_work[1];
  mv_intro_wait_clear(p);
  mv_intro_wait_clear(q);
  // Frames held by SYSTEM_WORK +322 are not counted.
  sys_work()->intro_hold = 1;
  // 700 calls is more than the limit, so a held frame that was counted would end the wait here.
  for (int32_t n = 0; n < 700; n++) EXPECT_TRUE(!mv_intro_wait_over(p, false, "intro wait test"));
  EXPECT_EQ(mv_intro_wait_frames(p), 0);
  sys_work()->intro_hold = 0;
  uint32_t before = flow_test::hole_calls("intro wait test");
  int32_t frames = 0;
  while (!mv_intro_wait_over(p, false, "intro wait test") && frames < 1000) frames++;
  // frames counts only the calls that returned false. The call that reaches the limit returns true
  // and is left out, hence the minus one.
  EXPECT_EQ(frames, mv_intro_wait_limit - 1);
  EXPECT_EQ(flow_test::hole_calls("intro wait test"), before + 1);
  // Over for good, reported once; the other side counts on its own.
  EXPECT_TRUE(mv_intro_wait_over(p, false, "intro wait test"));
  EXPECT_EQ(flow_test::hole_calls("intro wait test"), before + 1);
  EXPECT_EQ(mv_intro_wait_frames(q), 0);
  // The true argument ends this side's wait at once, with its count still at 0.
  EXPECT_TRUE(mv_intro_wait_over(q, true, "intro wait test"));
  // Step 0 of the next intro starts the count again.
  mv_intro_wait_clear(p);
  EXPECT_TRUE(!mv_intro_wait_over(p, false, "intro wait test"));
  EXPECT_EQ(mv_intro_wait_frames(p), 1);
  mv_intro_wait_clear(p);
}

TEST(move_framework, character_fields_are_one_offset_at_the_width_asked) {
  PLW p{};
  mv_char_field<962, uint16_t>::set(&p, 0xBEEF);
  EXPECT_EQ(p.char_work[2], 0xEF);
  EXPECT_EQ(p.char_work[3], 0xBE);
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // arguments.
  EXPECT_EQ((mv_char_field<962, uint8_t>::get(&p)), 0xEF);
  mv_char_field<996, int32_t>::set(&p, -2);
  EXPECT_EQ((mv_char_field<996, int32_t>::get(&p)), -2);
  // Offset 996 is char_work[36], so the four bytes of -2 are FE FF FF FF and index 39 holds the
  // last. gap1000 follows directly and must stay untouched.
  EXPECT_EQ(p.char_work[39], 0xFF);
  EXPECT_EQ(p.gap1000[0], 0);
}

// The stores over neighbouring fields land on the record's bytes as the move code writes them,
// and a marker bit or the second frame value is taken once.
TEST(move_framework, wide_stores_and_taken_frame_values_land_on_their_bytes) {
  PLW p{};
  const uint8_t* b = reinterpret_cast<const uint8_t*>(&p);
  // The low half, 3, lands at byte 28 and the high half, 5, at byte 30.
  mv_timers_set(&p, 0x00050003u);
  EXPECT_EQ(b[28], 3);
  EXPECT_EQ(b[30], 5);
  mv_set_433_434(&p, 0x0201);
  EXPECT_EQ(b[433], 1);
  EXPECT_EQ(b[434], 2);
  EXPECT_EQ(b[432], 0);
  EXPECT_EQ(b[435], 0);
  mv_speed_y_accel_x(&p, 0x2EC00, -7);
  EXPECT_EQ(p.wk.speed_y, 0x2EC00);
  EXPECT_EQ(p.wk.accel_x, -7);
  EXPECT_EQ(p.wk.speed_x, 0);
  EXPECT_EQ(p.wk.accel_y, 0);

  p.wk.frame_b3 = 3;
  // The argument is a bit number, not a mask: taking bit 1 from 3 leaves 1. The second take finds
  // the bit clear and returns false.
  EXPECT_TRUE(mv_take_marker_bit(&p, 1));
  EXPECT_EQ(p.wk.frame_b3, 1);
  EXPECT_TRUE(!mv_take_marker_bit(&p, 1));
  p.wk.frame_b2 = 44;
  EXPECT_EQ(mv_take_marker2(&p), 44);
  EXPECT_EQ(mv_take_marker2(&p), 0);

  struct row {
    uint8_t facing;
    int32_t toward, away;
  } rows[] = {{1, 0x18000, -0x18000}, {0, -0x18000, 0x18000}};
  for (const row& r : rows) {
    CASE("facing", r.facing);
    p.wk.facing = r.facing;
    EXPECT_EQ(mv_toward_facing(&p, 0x18000), r.toward);
    EXPECT_EQ(mv_away_from_facing(&p, 0x18000), r.away);
  }
  CASE(nullptr, 0);
}

TEST(move_framework, the_current_frame_gives_its_voice_counter_throw_position_and_order) {
  alignas(4) static uint8_t frame[20];
  // Each byte holds 100 plus its own offset, so a result names the byte read: 112 is byte 12 and
  // 119 is byte 19, the last one.
  for (uint32_t i = 0; i < sizeof frame; i++) frame[i] = static_cast<uint8_t>(100 + i);
  PLW p{};
  p.wk.frame = port_addr(frame);
  EXPECT_EQ(mv_frame_voice(&p), 112);
  EXPECT_EQ(mv_frame_counter(&p), 113);
  EXPECT_EQ(mv_frame_throw_position(&p), 116);
  EXPECT_EQ(mv_frame_order(&p), 119);
}
