// The dash hop and the run: when the hop starts, the mirrored rates, the landing held until the
// animation's last frame, the back dash's recovery, and the run's stop, slide and cancels.
#include "data_symbols.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/play_steps_fixture.h"

using namespace play_test;

namespace {

// Forward x, y speed, x, y acceleration, then the back dash's four.
int32_t dash_rates[8] = {0x30000, 0x40000, 0x100, -0x20000, 0x20000, 0x30000, 0x200, -0x18000};
int32_t run_speed[1] = {0x30000};

PLW* dasher(int8_t direction, uint8_t facing) {
  PLW* p = fresh();
  p->rates[2] = port_addr(dash_rates);
  p->rates[4] = port_addr(run_speed);
  p->wk.kind[2] = static_cast<uint8_t>(direction);
  p->wk.facing = facing;
  p->floor_y = 0;
  p->wk.y = 0;
  pl_routine_set(p, 0, 9, 0);
  pl_char_set(p, 0, 30);
  return p;
}

// Calls of step 1 until the hop starts.
int hop_calls(PLW* p) {
  rate_dash0(p);
  int n = 0;
  while (p->wk.rtn[2] == 1 && n < 10) {
    rate_dash1(p);
    n++;
  }
  return n;
}

}  // namespace

TEST(dash_run_steps, the_hop_starts_on_the_second_or_third_call_with_mirrored_rates) {
  session held;
  PLW* p = dasher(1, 1);
  p->crouching = 1;
  EXPECT_EQ(hop_calls(p), 2);
  EXPECT_EQ(p->crouching, 0);
  EXPECT_EQ(p->airborne, 1);
  EXPECT_EQ(p->wk.speed_x, 0x30000);
  EXPECT_EQ(p->wk.speed_y, 0x40000);
  EXPECT_EQ(p->wk.accel_y, -0x20000);
  p = dasher(-1, 0);
  EXPECT_EQ(hop_calls(p), 3);
  EXPECT_EQ(p->wk.speed_x, -0x20000);  // facing smaller x: x speed and acceleration negated
  EXPECT_EQ(p->wk.accel_x, -0x200);
  EXPECT_EQ(p->wk.speed_y, 0x30000);
  // Rates outside module memory give zero speeds and a hole.
  p = dasher(1, 1);
  p->rates[2] = 0xFFFFFFF0u;
  uint32_t holes = hole_calls("dash rate outside module memory");
  hop_calls(p);
  EXPECT_EQ(p->wk.speed_x | p->wk.speed_y, 0);
  EXPECT_TRUE(hole_calls("dash rate outside module memory") > holes);
}

TEST(dash_run_steps, landing_waits_for_the_floor_and_the_last_frame_then_recovers) {
  session held;
  static const int8_t directions[] = {1, -1};
  for (int8_t direction : directions) {
    CASE("direction", direction);
    PLW* p = dasher(direction, 1);
    hop_calls(p);
    int air = 0;
    calls.clear();
    while (p->wk.rtn[2] == 2 && air < 40) {
      rate_dash2(p);
      air++;
      if (p->wk.rtn[2] == 2) EXPECT_TRUE(p->wk.y_int >= p->floor_y);  // held on the floor
    }
    EXPECT_TRUE(air > 2 && air < 40);
    EXPECT_EQ(p->airborne, 0);
    EXPECT_EQ(p->wk.y_int, 0);
    if (direction == 1) {
      // Straight back to the neutral stance (the recorder keeps the step byte it had).
      EXPECT_STREQ(calls.text, "ef_gr_set:0 pl_to_normal");
      EXPECT_EQ(p->anim_no, 34u);
      continue;
    }
    EXPECT_STREQ(calls.text, "ef_gr_set:0");
    EXPECT_EQ(p->anim_no, 35u);
    int recovery = 0;
    while (p->wk.rtn[1] == 9 && recovery < 10) {
      rate_dash3(p);
      recovery++;
    }
    EXPECT_EQ(recovery, 3);
    EXPECT_EQ(routine(p), 0x000001u);
  }
}

TEST(dash_run_steps, a_run_stops_when_forward_is_released_and_slides_to_a_stop) {
  session held;
  struct row {
    uint8_t facing;
    int slide_calls;
  } rows[] = {{1, 12}, {0, 13}};  // toward smaller x the zero speed slides one frame more
  for (const row& r : rows) {
    CASE("facing", r.facing);
    PLW* p = dasher(1, r.facing);
    pl_routine_set(p, 0, 0x10, 0);
    rate_run0(p);
    EXPECT_EQ(p->wk.rtn[2], 1);
    EXPECT_EQ(p->wk.speed_x, r.facing != 0 ? 0x30000 : -0x30000);
    EXPECT_EQ(p->anim_no, 37u);
    p->lever_opponent[0] = 0x4;
    rate_run1(p);
    EXPECT_EQ(p->wk.rtn[2], 1);
    p->lever_opponent[0] = 0;
    rate_run1(p);
    EXPECT_EQ(p->wk.rtn[2], 2);
    EXPECT_EQ(p->wk.accel_x, r.facing != 0 ? -0x4000 : 0x4000);
    EXPECT_EQ(p->anim_no, 38u);
    int n = 0;
    calls.clear();
    while (!calls.has("pl_to_normal") && n < 40) {
      rate_run2(p);
      n++;
    }
    EXPECT_EQ(n, r.slide_calls);
  }
}

TEST(dash_run_steps, run_cancels_in_their_order_and_the_cpu_runs_its_time) {
  session held;
  struct row {
    const char* label;
    bool escape, attack;
    const char* log;
  } rows[] = {
      {"escape first", true, true, "pl_escape_ck pl_escape_set"},
      {"attack", false, true, "pl_escape_ck pl_atck_ck pl_atck_set"},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    PLW* p = dasher(1, 1);
    pl_routine_set(p, 0, 0x10, 1);
    p->lever_opponent[0] = 0x4;
    answer(play_call::pl_escape_ck, r.escape ? 1 : 0);
    answer(play_call::pl_atck_ck, r.attack ? 1 : 0);
    calls.clear();
    rate_run1(p);
    EXPECT_STREQ(calls.text, r.log);
    calls.clear();
    pl_routine_set(p, 0, 0x10, 2);
    rate_run2(p);
    EXPECT_STREQ(calls.text, r.log);
  }
  // A CPU runs while its time lasts, whatever the lever, and never cancels.
  PLW* p = dasher(1, 1);
  p->cpu = 1;
  pl_routine_set(p, 0, 0x10, 1);
  p->wk.speed_x = 0x30000;
  p->wk.timer0 = 2;
  answer(play_call::pl_atck_ck, 1);
  calls.clear();
  rate_run1(p);
  rate_run1(p);
  EXPECT_EQ(p->wk.rtn[2], 1);
  rate_run1(p);
  EXPECT_EQ(p->wk.rtn[2], 2);
  EXPECT_STREQ(calls.text, "");
}
