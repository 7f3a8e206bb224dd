// A synthetic fighter of tools/make_synth_character.py with throw data (description throw.json in
// tests/module/player/characters) thrown by itself: its named rate records reach the player
// record, its grab range meets its throw box, its catch positions place the victim and its caught
// poses are what the victim shows, down to the release onto the floor.
//
// Both players are character 0x05. Thrower p1 at the origin facing 1: the range record 1 centre
// lies at (30, 50), half 20 x 30; the victim's throw box (box set 1, push box 1) is centred on
// (x, y + 40), half 20 x 40. Catch records for opponent 0x05: 0 (40, 0) flip, pose 1; 1 (50, 10)
// flip, relation, pose 2, rotation 64.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/player/hit_boxes.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/player_fixture.h"

using namespace player_test;

namespace {

constexpr uint32_t image_cap = 2048;
alignas(16) uint8_t image[image_cap];
constexpr uint8_t throw_char = 0x05;

PLW* p1() { return &player_work[0]; }
PLW* p2() { return &player_work[1]; }

int32_t rate(const PLW* p, uint32_t record, uint32_t n) {
  int32_t v;
  memcpy(&v, port_at<uint8_t>(p->rates[record]) + 4 * n, 4);
  return v;
}

void set_up(int16_t victim_x) {
  fresh_players(port_addr(image), throw_char);
  for (PLW& p : player_work) {
    pl_type_set(&p);
    p.wk.phase = 1;
    p.wk.rtn[0] = p.wk.rtn[1] = p.wk.rtn[2] = 0;
    p.wk.list = work_list_player;
    p.move_priority = 0;
    p.airborne = 0;
    p.vitality = p.vitality_max = 14400;
    p.round_flag = p.countdown_321 = p.countdown_597 = 0;
    p.step_countdown = 0;
  }
  p1()->wk.x_int = 0;
  p1()->wk.y_int = 0;
  p1()->wk.facing = 1;
  p2()->wk.x_int = victim_x;
  p2()->wk.y_int = 0;
  p2()->wk.facing = 0;
  pl_char_set(p1(), 0, 0);
  pl_char_set(p2(), 0, 0);
}

void rates_reach_the_record() {
  set_up(60);
  PLW* p = p1();
  EXPECT_EQ(rate(p, 0, 5), 0x68000);   // forward jump, y speed
  EXPECT_EQ(rate(p, 0, 11), -0x7000);  // back jump, y acceleration
  EXPECT_EQ(rate(p, 2, 4), -0x30000);  // back dash, x speed
  EXPECT_EQ(rate(p, 4, 0), 0x38000);   // run
  p->wk.kind[2] = 1;
  p->wk.facing = 0;
  pl_walk_rate(p);
  EXPECT_EQ(p->wk.speed_x, 0x10000);  // the back walk
}

void range_and_throw_box() {
  set_up(70);
  EXPECT_EQ(catch_check(p1(), 1), 1);  // centres 40 apart, the halves' sum
  set_up(71);
  EXPECT_EQ(catch_check(p1(), 1), 0);
  set_up(60);
  pl_char_set(p2(), 0, 59);  // a frame past the described ones: animation 0's body
  EXPECT_EQ(catch_check(p1(), 1), 1);
  p2()->box_set = p2()->box_sets;  // box set 0: no throw box
  EXPECT_EQ(catch_check(p1(), 1), 0);
}

void caught_placed_and_released() {
  set_up(60);
  PLW* t = p1();
  PLW* v = p2();
  nage_dir_set(t);
  EXPECT_TRUE(v->wk.rtn[0] == 3 && t->move_priority == 1 && v->move_priority == -1);
  catch_hosei0(t);  // record 0: the thrower's frame byte 16 is 0
  EXPECT_EQ(v->wk.x_int, -40);
  EXPECT_EQ(v->wk.facing, 0);
  EXPECT_EQ(v->anim_no, 1u);
  EXPECT_EQ(port_at<CHAR_FRAME>(v->wk.frame)->b14, 7);
  EXPECT_EQ(v->box_set, v->box_sets + 8);
  pl_char_set(t, 0, 1);  // its frame names record 1
  catch_hosei0(t);
  EXPECT_TRUE(v->wk.x_int == -50 && v->wk.y_int == 10 && v->throw_relation == 1);
  EXPECT_EQ(v->zero_896, 0x4000);
  EXPECT_EQ(v->anim_no, 2u);
  EXPECT_EQ(port_at<CHAR_FRAME>(v->wk.frame)->time, 3);
  EXPECT_EQ(catch_dm_calc(t, 1), 0);
  EXPECT_EQ(v->hit_kind, 12);
  catch_char_set(v, 0);
  uint32_t pose0 = v->wk.frame;
  catch_out2(t, 2);
  EXPECT_TRUE(v->wk.rtn[0] == 1 && v->damage_mode == 7 && v->hit_kind == 32);
  EXPECT_TRUE(v->anim_no == 27 && v->wk.frame == pose0);  // group 1's later animations start there
  EXPECT_EQ(v->state_531, 3);
  EXPECT_TRUE(t->move_priority == 0 && v->move_priority == 0);
}

}  // namespace

SCENARIO(throw_data) {
  if (port_test::scenario_usage("usage: throw_data <dir>\n")) return;
  if (load_character(port_test::scenario_argv[0], "throw.bin", image, image_cap) == 0) return;
  rates_reach_the_record();
  range_and_throw_box();
  caught_placed_and_released();
  port_test::scenario_finish("throw data");
}
