// The throw tests: the range of a grab box against the victim's throw box on one or both axes,
// who may be thrown by each test, the throw input of a human player, the throw start and the
// catch with the victim's state it keeps.
#include <string.h>

#include "data_symbols.h"
#include "game/player/hit_boxes.h"
#include "game/player/throw_calls.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/play_steps_fixture.h"

using namespace play_test;

namespace {

// Thrower p1 at (0, 0) facing 1: record 1's grab box centre lies at (40, 50), half 20 x 30.
// Victim p2 facing 0: its throw box (hurt set 1, box 1) is centred on (x, y + 40), half 10 x 40.
struct throw_data {
  ATCK_BOX ranges[4];
  HIT_BOX boxes[2];
  HURT_SET sets[2];
};
alignas(16) throw_data data;

PLW* set_up(int16_t vx = 60, int16_t vy = 0) {
  PLW* t = fresh();
  PLW* v = p2();
  memset(&data, 0, sizeof data);
  data.ranges[1].box = {-40, 50, 20, 30};
  data.ranges[2].box = {-40, 50, 20, 30};
  data.ranges[3].box = {-40, 50, 20, 30};
  data.boxes[1] = {0, 40, 10, 40};
  data.sets[1].rest[0] = 1;  // byte 4: the throw box
  PLW* both[2] = {t, v};
  for (PLW* p : both) {
    p->box_tables[atck_box_table] = port_addr(data.ranges);
    p->box_tables[push_box_table] = port_addr(data.boxes);
    p->box_set = port_addr(&data.sets[1]);
  }
  t->wk.x_int = 0;
  t->wk.y_int = 0;
  t->wk.facing = 1;
  v->wk.x_int = vx;
  v->wk.y_int = vy;
  v->wk.facing = 0;
  t->throw_ranges[0] = 1;
  t->throw_ranges[1] = 2;
  t->throw_ranges[2] = 3;
  t->throw_ranges[3] = 3;
  memset(keep_pw, 0, 8);
  return t;
}

}  // namespace

TEST(throw_tests, range_on_one_or_both_axes) {
  session held;
  struct row {
    const char* what;
    int16_t vx, vy;
    uint8_t thrower_facing;
    uint16_t grab_half;  // the grab box's half width
    int32_t ground, air;
  };
  const row rows[] = {
      {"centres 30 apart, the halves' sum", 70, 0, 1, 20, 1, 1},
      {"one unit further", 71, 0, 1, 20, 0, 0},
      {"on the near side", 10, 0, 1, 20, 1, 1},
      {"the grab mirrored by the facing", -70, 0, 0, 20, 1, 1},
      {"the unmirrored grab misses behind", -70, 0, 1, 20, 0, 0},
      {"70 above is the vertical sum", 60, 80, 1, 20, 1, 1},
      {"81 above only the ground test reaches", 60, 81, 1, 20, 1, 0},
      // The sum is read as 16 bits: 0xFFF0 + 10 is 0xFFFA, a wide reach; 0xFFF8 + 10 wraps to 2.
      {"a sum below 0x10000 reaches far", 1000, 0, 1, 0xFFF0, 1, 1},
      {"a sum that wraps reaches 2", 43, 0, 1, 0xFFF8, 0, 0},
  };
  for (const row& r : rows) {
    CASE(r.what, 0);
    PLW* t = set_up(r.vx, r.vy);
    t->wk.facing = r.thrower_facing;
    data.ranges[1].box.half_w = r.grab_half;
    EXPECT_EQ(catch_ck_0(t, p2(), 1), r.ground);
    EXPECT_EQ(catch_ck_1(t, p2(), 1), r.air);
  }
  CASE(nullptr, 0);
  // No throw box in the hurt set: never, even face to face.
  PLW* t = set_up(40, 10);
  p2()->box_set = port_addr(&data.sets[0]);
  EXPECT_EQ(catch_ck_0(t, p2(), 1) + catch_ck_1(t, p2(), 1) + catch_check(t, 1) + jp_catch_check4(t, 1) +
                dm_catch_check1(t, 1),
            0);
  // A box given by the caller stands in for the throw box, placed on the victim.
  HIT_BOX given = {40, 40, 10, 10};  // victim facing 0: centre x = 80
  EXPECT_EQ(nage_range_ck(t, p2(), 1, &given), 0);
  given.x = 0;  // centre 40, even with no throw box in the hurt set
  EXPECT_EQ(nage_range_ck(t, p2(), 1, &given), 1);
  p2()->wk.y_int = 100;
  EXPECT_EQ(jp_nage_range_ck(t, p2(), 1, &given), 0);
  EXPECT_EQ(nage_range_ck(t, p2(), 1, &given), 1);
}

TEST(throw_tests, who_may_be_thrown_by_each_test) {
  session held;
  using set_fn = void (*)(PLW* t, PLW* v);
  struct row {
    const char* what;
    set_fn set;
    int32_t ground, air, special;  // catch_check, jp_catch_ck0, dm_catch_check1
  };
  const row rows[] = {
      {"standing", [](PLW*, PLW*) {}, 1, 1, 1},
      {"throwing", [](PLW*, PLW* v) { v->wk.rtn[0] = 2; }, 1, 1, 1},
      {"airborne", [](PLW*, PLW* v) { v->airborne = -1; }, 0, 1, 1},
      {"reeling, damage step 5", [](PLW*, PLW* v) { pl_routine_set(v, 1, 0, 0), v->damage_mode = 5; }, 0, 0, 1},
      {"reeling, damage step 6", [](PLW*, PLW* v) { pl_routine_set(v, 1, 0, 0), v->damage_mode = 6; }, 1, 1, 1},
      {"reeling in the thrower's custom combo",
       [](PLW* t, PLW* v) { pl_routine_set(v, 1, 0, 0), t->cc_timer = 30; }, 1, 1, 1},
      {"guarding in the thrower's custom combo",
       [](PLW* t, PLW* v) { pl_routine_set(v, 1, 0, 0), t->cc_timer = 30, v->hit_kind = -1; }, 0, 0, 1},
      {"winning", [](PLW*, PLW* v) { v->wk.rtn[0] = 4; }, 0, 0, 1},
      {"winning but throwable", [](PLW*, PLW* v) { v->wk.rtn[0] = 4, v->crush_stun = 1; }, 1, 1, 1},
      {"not running", [](PLW*, PLW* v) { v->wk.phase = 0; }, 0, 0, 1},
      {"thrown not long ago", [](PLW*, PLW* v) { v->step_countdown = 1; }, 0, 0, 0},
      {"invincible", [](PLW*, PLW* v) { v->round_flag = 1; }, 0, 0, 0},
      {"invincibility counter", [](PLW*, PLW* v) { v->countdown_321 = 1; }, 0, 0, 0},
      {"+597", [](PLW*, PLW* v) { v->countdown_597 = 2; }, 0, 0, 0},
      {"held already", [](PLW*, PLW* v) { v->move_priority = -1; }, 0, 0, 0},
      {"round over", [](PLW*, PLW*) { sys_work()->ko = 1; }, 0, 0, 0},
      {"dizzy pending", [](PLW*, PLW* v) { v->dizzy_pending = 1; }, 1, 1, 0},
  };
  for (const row& r : rows) {
    CASE(r.what, 0);
    PLW* t = set_up();
    r.set(t, p2());
    EXPECT_EQ(catch_check(t, 1), r.ground);
    EXPECT_EQ(jp_catch_ck0(t, p2(), 1), r.air);
    EXPECT_EQ(dm_catch_check1(t, 1), r.special);
  }
  CASE(nullptr, 0);
  // The air-throw family's extra victim conditions and the special-move throw's frame byte.
  PLW* t = set_up();
  EXPECT_EQ(jp_catch_check(t, 1), 0);
  EXPECT_EQ(jp_catch_check3(t, 1), 1);
  p2()->crouching = 1;
  EXPECT_EQ(jp_catch_check2(t, 1), 0);
  p2()->crouching = 0;
  p2()->airborne = -1;
  EXPECT_EQ(jp_catch_check(t, 1) + jp_catch_check2(t, 1) + jp_catch_check4(t, 1), 3);
  EXPECT_EQ(jp_catch_check3(t, 1) + dm_catch_check(t, 1), 0);
  CHAR_FRAME frame = {};
  frame.b13 = 2;
  p2()->airborne = 0;
  p2()->wk.frame = port_addr(&frame);
  EXPECT_EQ(dm_catch_check(t, 1) + dm_catch_check1(t, 1), 0);
  EXPECT_EQ(catch_check(t, 1), 1);
}

TEST(throw_tests, button_throw_of_a_human_player) {
  session held;
  struct row {
    const char* what;
    uint16_t lever, pressed;
    bool air, cpu;
    int32_t result, kind;  // kind -1: +476 untouched
  };
  const row rows[] = {
      {"forward and heavy punch", 0x04, 0x400, false, false, 1, 0},
      {"back and heavy kick", 0x08, 0x040, false, false, 1, 1},
      {"both heavies throw with the punch", 0x04, 0x440, false, false, 1, 0},
      {"a diagonal never throws on the ground", 0x06, 0x400, false, false, 0, -1},
      {"up-forward neither", 0x05, 0x400, false, false, 0, -1},
      {"no direction", 0x00, 0x400, false, false, 0, -1},
      {"a light punch", 0x04, 0x100, false, false, 0, -1},
      {"a CPU player never", 0x04, 0x400, false, true, 0, -1},
      {"down in the air", 0x02, 0x040, true, false, 1, 1},
      {"up alone in the air", 0x01, 0x400, true, false, 0, -1},
  };
  for (const row& r : rows) {
    CASE(r.what, 0);
    PLW* t = set_up(60, r.air ? 30 : 0);
    t->throw_kind = 7;
    t->cpu = r.cpu ? 1 : 0;
    lever(t, r.lever);
    presses(t, r.pressed, 0);
    if (r.air) t->airborne = p2()->airborne = -1;
    EXPECT_EQ(pl_nage_ck(t), r.result);
    EXPECT_EQ(t->throw_kind, r.kind < 0 ? 7 : r.kind);
    // A ground throw only tests the range; an air grab catches at once with its animation.
    EXPECT_EQ(p2()->wk.rtn[0], r.air && r.result == 1 ? 3 : 0);
    if (r.air && r.result == 1) EXPECT_EQ(t->anim_no, 59u);
  }
  CASE(nullptr, 0);
  // The ground punch and kick throws use their own range index; 0 is no throw.
  PLW* t = set_up(75);
  data.ranges[2].box.half_w = 30;
  lever(t, 0x04);
  presses(t, 0x400, 0);
  EXPECT_EQ(pl_nage_ck(t), 0);
  presses(t, 0x040, 0);
  EXPECT_EQ(pl_nage_ck(t), 1);
  t->throw_ranges[1] = 0;
  EXPECT_EQ(pl_nage_ck(t), 0);
  // An air throw needs an airborne victim.
  t = set_up(60, 0);
  t->airborne = -1;
  t->throw_kind = 0;
  EXPECT_EQ(pl_nage_on(t), 0);
  // Refused while the round is decided, the time is over or a side joins.
  for (int k = 0; k < 3; k++) {
    CASE("refusal", k);
    t = set_up();
    lever(t, 0x04);
    presses(t, 0x400, 0);
    SYSTEM_WORK* s = sys_work();
    if (k == 0) s->ko = 1;
    if (k == 1) s->time_over = 1;
    if (k == 2) s->join_hold = 1;
    EXPECT_EQ(pl_nage_ck(t), 0);
  }
}

TEST(throw_tests, the_catch_keeps_the_victims_state_and_holds_it) {
  session held;
  PLW* t = set_up();
  PLW* v = p2();
  CHAR_FRAME frame = {};
  frame.opp_clear = 9;  // byte 9: the attack record of the victim's frame
  v->wk.frame = port_addr(&frame);
  pl_routine_set(v, 0, 5, 2);
  v->strength = 2;
  v->reaction_388 = 0;
  vital_total[1] = 1234;
  v->hit_stop = v->hit_stop_still = 4;
  t->hit_stop = t->hit_stop_still = 3;
  v->crouching = v->attacking = v->counter_hit = v->dizzy_pending = 1;
  t->attacking = 1;
  EXPECT_EQ(ok_catch(t), v);
  const uint8_t kept[8] = {0, 5, 2, 2, 9, 0, 0, 0};
  EXPECT_EQ(memcmp(keep_pw, kept, 8), 0);
  EXPECT_TRUE(v->wk.phase == 1 && v->wk.rtn[0] == 3 && v->wk.rtn[1] == 0 && v->wk.rtn[2] == 0);
  EXPECT_EQ(v->move_priority, -1);
  EXPECT_EQ(t->move_priority, 1);
  EXPECT_EQ(v->hit_by, port_addr(t));
  EXPECT_EQ(vital_total[1], 0);
  EXPECT_EQ(v->hit_stop + v->hit_stop_still + t->hit_stop + t->hit_stop_still, 0);
  EXPECT_EQ(v->crouching + v->attacking + v->counter_hit + v->dizzy_pending + t->attacking, 0);
  EXPECT_EQ(v->reaction_402[0] + v->state_466, 2);
  // A victim already reeling keeps what the hit check kept of its side; a running combo keeps
  // its damage total.
  t = set_up();
  v = p2();
  pl_routine_set(v, 1, 0, 0);
  v->reaction_388 = 2;
  vital_total[1] = 500;
  const uint8_t side1[8] = {0, 9, 3, 1, 4, 1, 7, 7};
  memcpy(keep_p2, side1, 8);
  memset(keep_p1, 0xEE, 8);
  keep_pw[6] = keep_pw[7] = 0x55;
  ok_catch(t);
  const uint8_t copied[8] = {0, 9, 3, 1, 4, 1, 0x55, 0x55};
  EXPECT_EQ(memcmp(keep_pw, copied, 8), 0);
  EXPECT_EQ(vital_total[1], 500);
}

TEST(throw_tests, throw_start_on_the_ground_and_the_throw_direction) {
  session held;
  PLW* t = set_up();
  t->wk.facing = 0;
  t->opponent_side = 1;
  t->wk.disp_flags = 0x40;
  t->attack_stance = 1;
  pl_nage_set(t);
  EXPECT_TRUE(t->wk.phase == 1 && t->wk.rtn[0] == 2 && t->wk.rtn[1] == 0 && t->wk.rtn[2] == 0);
  EXPECT_EQ(t->wk.facing, 1);
  EXPECT_EQ(t->wk.disp_flags, 0u);
  EXPECT_EQ(t->attack_stance, 0);
  EXPECT_EQ(pl_action_flag[0], 1);
  // The direction: a human's raw lever picks it, with neither held it stays; a CPU thrower
  // throws toward the side of the screen centre. The catch follows.
  struct row {
    uint8_t cpu;
    uint16_t raw;
    int16_t centre;
    uint8_t facing;
  };
  const row rows[] = {{0, 0x4, 0, 0}, {0, 0x8, 0, 1}, {0, 0xC, 0, 0}, {0, 0x0, 0, 1}, {1, 0x4, 0, 1}, {1, 0x0, 1, 0}};
  for (const row& r : rows) {
    CASE("direction", r.raw + 16 * r.cpu + 32 * r.centre);
    t = set_up();
    t->cpu = r.cpu;
    t->lever_raw[lever_current] = r.raw;
    memcpy(scroll_work + 6, &r.centre, 2);
    t->wk.facing = 1;
    nage_dir_set(t);
    EXPECT_EQ(t->wk.facing, r.facing);
    EXPECT_EQ(chr_dir_buff, 1);
    EXPECT_EQ(pl_x_buff, 0);
    EXPECT_EQ(em_x_buff, 60);
    EXPECT_EQ(p2()->wk.rtn[0], 3);
  }
  memset(scroll_work, 0, 8);
}
