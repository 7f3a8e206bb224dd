// The vertical-blank wait against a fake monotonic clock whose only motion is what the test and
// the sleeps add.
#include "port/disc/adxf.h"
#include "port/runtime/clocks.h"
#include "port/runtime/pacing.h"
#include "port/runtime/slot_call.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/module_test.h"

namespace {

int64_t fake_now;
int sleeps;
int64_t slept_ns;
double last_sleep_ms;

int64_t fake_clock() { return fake_now; }

void fake_sleep(double ms) {
  sleeps++;
  last_sleep_ms = ms;
  int64_t ns = static_cast<int64_t>(ms * 1000000.0 + 0.5);
  slept_ns += ns;
  fake_now += ns;
}

// A fresh pacing state on the fake clock at a start time of the test's choosing.
struct fake_pacing {
  explicit fake_pacing(int64_t start) {
    fake_now = start;
    sleeps = 0;
    slept_ns = 0;
    last_sleep_ms = 0;
    port_pace_deadline = 0;
    port_vsync_counter = 0;
    port_pacing_use_clock(fake_clock, fake_sleep);
  }
  ~fake_pacing() {
    port_pacing_use_clock(nullptr, nullptr);
    port_pace_deadline = 0;
    port_vsync_counter = 0;
    port_vsync_callback = 0;
  }
};

int callback_calls;
int32_t count_callback() {
  callback_calls++;
  return 0;
}

// The lists whose works moved, in order.
uint32_t moved[8];
int moved_count;
void record_move(WORK* w) {
  if (moved_count < 8) moved[moved_count++] = w->list;
}

}  // namespace

TEST(pacing, first_wait_does_not_sleep) {
  fake_pacing p(5000000000);
  EXPECT_EQ(port_wait_vsync(), 1u);
  EXPECT_EQ(sleeps, 0);
  EXPECT_EQ(port_pace_deadline, 5000000000 + 16683333);
  EXPECT_EQ(port_vsync_count(), 1u);
}

TEST(pacing, six_hundred_frames_stay_on_one_grid) {
  fake_pacing p(1000);
  for (int i = 0; i < 600; i++) port_wait_vsync();
  EXPECT_EQ(port_pace_deadline, 1000 + 600 * 16683333ll);
  EXPECT_EQ(sleeps, 599);
  // Each sleep is exactly one period: the clock stands still between waits.
  EXPECT_EQ(slept_ns, 599 * 16683333ll);
  EXPECT_EQ(last_sleep_ms, 16.683333);
  EXPECT_EQ(port_vsync_count(), 600u);
}

TEST(pacing, late_frame_is_caught_up_by_the_next) {
  fake_pacing p(0x100000000ll);
  port_wait_vsync();
  port_wait_vsync();
  int64_t deadline = port_pace_deadline;
  // This frame ends 20 ms after its deadline: no sleep, and the grid is kept.
  fake_now = deadline + 20000000;
  port_wait_vsync();
  EXPECT_EQ(sleeps, 1);
  EXPECT_EQ(port_pace_deadline, deadline + 16683333);
  // The next frame had 20 ms less: it ends at its deadline without sleeping...
  fake_now = deadline + 16683333;
  port_wait_vsync();
  EXPECT_EQ(sleeps, 1);
  // ...and the one after sleeps a whole period again.
  port_wait_vsync();
  EXPECT_EQ(sleeps, 2);
  EXPECT_EQ(last_sleep_ms, 16.683333);
}

TEST(pacing, four_frames_behind_resynchronises) {
  struct row { int64_t behind; bool resync; };
  static const row rows[] = {
      {66733333, true}, {70000000, true}, {66733332, false}, {20000000, false}, {0, false},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE("behind", i++);
    fake_pacing p(777);
    port_wait_vsync();
    int64_t deadline = port_pace_deadline;
    fake_now = deadline + r.behind;
    port_wait_vsync();
    EXPECT_EQ(sleeps, 0);
    EXPECT_EQ(port_pace_deadline, (r.resync ? fake_now : deadline) + 16683333);
  }
}

TEST(pacing, early_frame_sleeps_until_its_deadline) {
  fake_pacing p(1);
  port_wait_vsync();
  fake_now += 10000000;
  port_wait_vsync();
  EXPECT_EQ(sleeps, 1);
  EXPECT_EQ(last_sleep_ms, 6.683333);
}

TEST(pacing, field_bit_and_callback) {
  fake_pacing p(1);
  callback_calls = 0;
  EXPECT_EQ(sceGsSyncVCallback(port_slot_of(&count_callback)), 0u);
  EXPECT_EQ(sceGsSyncV(0), 1u);
  EXPECT_EQ(sceGsSyncV(2), 0u);
  EXPECT_EQ(port_wait_vsync(), 1u);
  EXPECT_EQ(callback_calls, 3);
  // The sound driver's wait is the same wait, answered 0 whatever the field.
  EXPECT_EQ(ADXM_WaitVsync(), 0);
  EXPECT_EQ(ADXM_WaitVsync(), 0);
  EXPECT_EQ(port_vsync_count(), 5u);
  EXPECT_EQ(callback_calls, 5);
  EXPECT_EQ(sceGsSyncVCallback(0), port_slot_of(&count_callback));
  port_wait_vsync();
  EXPECT_EQ(callback_calls, 5);
  EXPECT_EQ(vsInitVSyncProc(), 0);
  EXPECT_EQ(vsFinishVSyncProc(), 0);
}

TEST(pacing, network_callback_moves_lists_5_then_3) {
  fake_pacing p(1);
  flow_test::fresh_pools();
  moved_count = 0;
  // Made in the opposite order, with a list the routine must leave alone.
  const uint32_t lists[] = {3, 8, 5, 3, 5};
  for (uint32_t list : lists) Pull_work(nullptr, list, pull_end)->move = port_slot_of(&record_move);
  sceGsSyncVCallback(port_slot_of(&vSyncCallbackProc));
  port_wait_vsync();
  ASSERT_EQ(moved_count, 4);
  EXPECT_EQ(moved[0], 5u);
  EXPECT_EQ(moved[1], 5u);
  EXPECT_EQ(moved[2], 3u);
  EXPECT_EQ(moved[3], 3u);
  EXPECT_EQ(vSyncCallbackProc(), 0);
  EXPECT_EQ(moved_count, 8);
  flow_test::fresh_pools();
}

TEST(clocks, fixed_clock_after_216000_waits) {
  fake_pacing p(1);
  port_fixed_clock_switch = 1;
  for (int i = 0; i < 216000; i++) port_wait_vsync();
  EXPECT_EQ(flMISCGetMicroSecond(), 3600072000u);
  uint32_t tod[2] = {0, 0};
  EXPECT_EQ(flMISCGetTimeOfDay(tod), 0);
  EXPECT_EQ(tod[0], 3600072000u);
  EXPECT_EQ(tod[1], 3600072000u);
  uint32_t fixed = 0;
  EXPECT_EQ(port_fixed_clock(&fixed), 1u);
  EXPECT_EQ(fixed, 3600072000u);
  EXPECT_EQ(port_fixed_clock(nullptr), 1u);
  uint8_t date[8];
  memset(date, 0xEE, 8);
  EXPECT_EQ(flMISCGetDate(date), 1);
  static const uint8_t expect_date[8] = {0xD1, 0x07, 9, 13, 1, 0, 0, 0};
  EXPECT_EQ(memcmp(date, expect_date, 8), 0);
  uint8_t clock[8];
  EXPECT_EQ(sceCdReadClock(clock), 1);
  static const uint8_t expect_cd[8] = {0x00, 0x00, 0x00, 0x01, 0x00, 0x13, 0x09, 0x01};
  EXPECT_EQ(memcmp(clock, expect_cd, 8), 0);
  // The fields of the time follow the count: 3,723 seconds and a bit is 01:02:03.
  port_vsync_counter = 3723 * 60 + 59;
  sceCdReadClock(clock);
  EXPECT_EQ(clock[3], 0x01);
  EXPECT_EQ(clock[2], 0x02);
  EXPECT_EQ(clock[1], 0x03);
  // The microseconds wrap at 2^32.
  port_vsync_counter = 300000;
  EXPECT_EQ(flMISCGetMicroSecond(), static_cast<uint32_t>(300000ull * 16667));
  port_fixed_clock_switch = -1;
}
