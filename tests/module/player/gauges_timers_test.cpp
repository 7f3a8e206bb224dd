// The per-frame gauges and timers of a fighter, the guard-crush gauge, guard cancels, slow motion
// and the movement step.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/player_fixture.h"

using namespace player_test;

namespace {

// The recovery flags and timers are arrays outside the player works, so they are cleared here as
// well, or one test's recovery would run on into the next.
PLW* fresh(uint8_t c = 0x05) {
  fresh_players(0, c);
  vit_rcv_ok[0] = vit_rcv_ok[1] = 0;
  vit_rcv_timer[0] = vit_rcv_timer[1] = 0;
  return &player_work[0];
}

}  // namespace

TEST(gauges, kind_3_drains_a_point_every_10_frames_after_a_full_count) {
  PLW* p = fresh();
  p->groove_kind = 3;
  p->max_timer = 1;
  p->groove_gauge = 50;
  // A counter at 0 is lowered before it is tested, so it goes round through 255 and the first
  // point falls only on the 256th call. After that the counter is set to 10 each time.
  p->gauge_counter = 0;
  for (int f = 1; f <= 255; f++) sp_gauge_sub(p);
  EXPECT_EQ(p->groove_gauge, 50);
  sp_gauge_sub(p);  // the 256th frame
  EXPECT_EQ(p->groove_gauge, 49);
  EXPECT_EQ(p->gauge_counter, 10);
  for (int f = 1; f <= 9; f++) sp_gauge_sub(p);
  EXPECT_EQ(p->groove_gauge, 49);
  sp_gauge_sub(p);
  EXPECT_EQ(p->groove_gauge, 48);
  // For this kind the MAX timer does not count down: it stays at 1 as long as the gauge has points
  // left.
  EXPECT_EQ(p->max_timer, 1);

  // An empty gauge ends the drain; with the side's no-drain rule the point is kept.
  p->groove_gauge = 0;
  p->gauge_hold = 120;
  p->gauge_counter = 1;
  sys_work()->gauge_rule[0] = 3;
  sp_gauge_sub(p);
  EXPECT_EQ(p->groove_gauge, 0);
  EXPECT_EQ(p->max_timer, 0);
  EXPECT_EQ(p->gauge_hold, 0);
  EXPECT_EQ(p->gauge_counter, 10);
}

TEST(gauges, max_timer_kinds_and_what_stops_the_drain) {
  struct row {
    int8_t kind;
    uint8_t rule, round_over, flash, opponent_flash;
    int16_t timer_after, gauge_after;
  };
  // Kinds 4 and 5 both run their timer out, but only kind 5 loses the gauge with it. Rule 3, the
  // end of the round and a flash on either side each hold the timer at 1.
  const row rows[] = {
      {4, 0, 0, 0, 0, 0, 90}, {5, 0, 0, 0, 0, 0, 0},  {5, 3, 0, 0, 0, 1, 90}, {5, 0, 1, 0, 0, 1, 90},
      {5, 0, 0, 1, 0, 1, 90}, {5, 0, 0, 0, 1, 1, 90}, {0, 0, 0, 0, 0, 1, 90}, {-1, 0, 0, 0, 0, 1, 90},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE("row", i++);
    PLW* p = fresh();
    p->groove_kind = static_cast<uint8_t>(r.kind);
    // One frame is left, so a single call shows whether the timer runs at all and what its end
    // does to the gauge.
    p->max_timer = 1;
    p->groove_gauge = 90;
    sys_work()->gauge_rule[0] = r.rule;
    sys_work()->round_over = r.round_over;
    p->cc_flash = r.flash;
    player_work[1].cc_flash = r.opponent_flash;
    sp_gauge_sub(p);
    EXPECT_EQ(p->max_timer, r.timer_after);
    EXPECT_EQ(p->groove_gauge, r.gauge_after);
  }
}

TEST(gauges, vitality_recovery) {
  // Setting 2 from 300 below the maximum: +200, +100, then the recovery stops.
  PLW* p = fresh();
  sys_work()->recovery[0] = 2;
  p->vitality_max = 1000;
  p->vitality = 700;
  vit_rcv_ok[0] = 1;
  vit_rcv_sub(p);
  EXPECT_EQ(p->vitality, 900);
  vit_rcv_sub(p);
  EXPECT_EQ(p->vitality, 1000);
  // The flag outlasts the call that fills the bar: the next call finds nothing to add and clears
  // it.
  vit_rcv_sub(p);
  EXPECT_EQ(p->vitality, 1000);
  EXPECT_EQ(vit_rcv_ok[0], 0);
  // Then the side's timer counts to the next recovery: 3 frames, or at once from 0.
  vit_rcv_timer[0] = 3;
  vit_rcv_sub(p);
  vit_rcv_sub(p);
  EXPECT_EQ(vit_rcv_ok[0], 0);
  vit_rcv_sub(p);
  EXPECT_EQ(vit_rcv_ok[0], 1);
  EXPECT_EQ(vit_rcv_timer[0], 0);
  // With the timer already at 0 the call sets the flag again and does not count below 0.
  vit_rcv_ok[0] = 0;
  vit_rcv_sub(p);
  EXPECT_EQ(vit_rcv_ok[0], 1);

  // Game modes 2 and 7 recover to their own maximum.
  p = fresh();
  sys_work()->recovery[0] = 2;
  sys_work()->game_mode = 2;
  p->vitality_max = 1000;
  // The step of 200 would give 900; the result stops at 750, although vitality_max is 1000.
  p->vitality_max_27 = 750;
  p->vitality = 700;
  vit_rcv_ok[0] = 1;
  vit_rcv_sub(p);
  EXPECT_EQ(p->vitality, 750);

  // Setting 1: never above the threshold for longer than a frame.
  p = fresh();
  sys_work()->recovery[0] = 1;
  p->vitality_max = 1000;
  p->vitality_threshold = 300;
  p->vitality = 100;
  vit_rcv_ok[0] = 1;
  vit_rcv_sub(p);
  EXPECT_EQ(p->vitality, 500);  // to the threshold, then the general step on top
  // The second call cuts 500 back to the threshold of 300, clears the flag and also counts the
  // timer from 5 to 4, all in one go.
  vit_rcv_timer[0] = 5;
  vit_rcv_sub(p);
  EXPECT_EQ(p->vitality, 300);
  EXPECT_EQ(vit_rcv_ok[0], 0);
  EXPECT_EQ(vit_rcv_timer[0], 4);
  // The flag is off by now, and the cut to 300 is still made.
  p->vitality = 600;
  vit_rcv_sub(p);
  EXPECT_EQ(p->vitality, 300);

  // Nothing with setting 0 or 3, outside routine 0 or during a custom-combo flash.
  struct row {
    uint8_t setting, routine, flash;
  };
  const row rows[] = {{0, 0, 0}, {3, 0, 0}, {2, 1, 0}, {2, 0, 1}};
  int i = 0;
  for (const row& r : rows) {
    CASE("row", i++);
    p = fresh();
    sys_work()->recovery[0] = r.setting;
    p->wk.rtn[0] = r.routine;
    player_work[1].cc_flash = r.flash;
    p->vitality_max = 1000;
    p->vitality = 100;
    // The flag is on in each row and has to stay on: in these cases the call must leave the
    // recovery waiting, not cancel it.
    vit_rcv_ok[0] = 1;
    vit_rcv_sub(p);
    EXPECT_EQ(p->vitality, 100);
    EXPECT_EQ(vit_rcv_ok[0], 1);
  }
}

TEST(timers, countdowns_wait_for_hit_stop_and_flash) {
  // Offsets counted in step 1 (waits for hit stop and the flash), those that always count, and
  // those of step 5 (wait for hit stop only).
  const uint16_t gated[] = {586, 587, 445, 446, 447, 448, 449, 450, 454, 455, 456, 457, 458, 459};
  const uint16_t always[] = {419, 321, 597, 335, 422};
  const uint16_t after_stop[] = {462, 400};
  struct row {
    uint8_t hit_stop, still, flash;
  };
  const row rows[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  int i = 0;
  for (const row& r : rows) {
    CASE("row", i++);
    PLW* p = fresh();
    uint8_t* b = reinterpret_cast<uint8_t*>(p);
    // Starting at 2 tells the cases apart after one call: 2 is held, 1 is counted once, and 0
    // would be counted twice.
    for (uint16_t o : gated) b[o] = 2;
    for (uint16_t o : always) b[o] = 2;
    for (uint16_t o : after_stop) b[o] = 2;
    // These three bytes lie between counted ones, at 450 and 454. Their sum must stay 6, which
    // would catch a loop that simply runs over the whole range.
    b[451] = b[452] = b[453] = 2;  // not countdowns
    p->hit_stop = r.hit_stop;
    p->hit_stop_still = r.still;
    player_work[1].cc_flash = r.flash;
    timer_dec_sub(p);
    bool stopped = r.hit_stop || r.still;
    for (uint16_t o : gated) EXPECT_EQ(b[o], stopped || r.flash ? 2 : 1);
    for (uint16_t o : always) EXPECT_EQ(b[o], 1);
    for (uint16_t o : after_stop) EXPECT_EQ(b[o], stopped ? 2 : 1);
    EXPECT_EQ(b[451] + b[452] + b[453], 6);
    // Two more calls take the fields that always count from 1 to 0 and then try once more, which
    // must not wrap to 255.
    timer_dec_sub(p);
    timer_dec_sub(p);
    for (uint16_t o : always) EXPECT_EQ(b[o], 0);  // stops at 0
  }
}

TEST(timers, custom_combo_timer) {
  struct row {
    int16_t timer, sub;
    uint8_t mode;
    int16_t timer_after, sub_after, gauge_after;
    uint16_t presses_after;
  };
  // Each row gives timer, subcounter and routine, then the timer, subcounter, gauge and presses
  // expected. In the second row the subcounter runs out, so 5 becomes 4, the subcounter goes back
  // to 3 and the gauge shows 4. In the last one the timer is 0 and nothing is touched.
  const row rows[] = {
      {1, 1, 0, 0, 3, 0, 0},      // the last point ends the combo
      {5, 1, 0, 4, 3, 4, 0x110},  // a point every three frames, shown in the gauge
      {5, 2, 0, 5, 1, 77, 0x110}, {5, 2, 8, 5, 2, 0, 0x110},  // the super mode only empties the gauge
      {0, 1, 0, 0, 1, 77, 0x110},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE("row", i++);
    PLW* p = fresh();
    p->cc_timer = r.timer;
    p->cc_subcounter = r.sub;
    p->wk.rtn[1] = r.mode;
    p->groove_gauge = 77;
    p->stored_presses = 0x110;
    timer_dec_sub(p);
    EXPECT_EQ(p->cc_timer, r.timer_after);
    EXPECT_EQ(p->cc_subcounter, r.sub_after);
    EXPECT_EQ(p->groove_gauge, r.gauge_after);
    EXPECT_EQ(p->stored_presses, r.presses_after);
  }
}

TEST(timers, crush_stun_stun_decay_and_shake) {
  PLW* p = fresh();
  p->crush_417 = 1;
  p->crush_stun = 1;
  // With airborne at -1 the count waits. Back at 0 it runs out, and its end clears crush_417 too.
  p->airborne = -1;
  timer_dec_sub(p);
  EXPECT_EQ(p->crush_stun, 1);  // only on the ground
  p->airborne = 0;
  timer_dec_sub(p);
  EXPECT_EQ(p->crush_stun, 0);
  EXPECT_EQ(p->crush_417, 0);

  p->stun = 9;
  // The stun does not shrink bit by bit: it stays at 9 while the decay counts from 2 to 1 and is
  // wiped at once when that reaches 0.
  p->stun_decay = 2;
  timer_dec_sub(p);
  EXPECT_EQ(p->stun, 9);
  timer_dec_sub(p);
  EXPECT_EQ(p->stun, 0);

  p->shake = 3;
  // The sign follows the count left: 3 gives -1, 2 gives 1, 1 gives -1, and at 0 the offset
  // returns to 0.
  const int16_t offsets[] = {-1, 1, -1, 0};
  for (int16_t o : offsets) {
    CASE("shake", p->shake);
    timer_dec_sub(p);
    EXPECT_EQ(p->shake_offset, o);
  }
}

TEST(guard_crush, refill_sizes_and_intervals) {
  struct size_row {
    uint8_t parry, just_defend;
    int8_t size;
  };
  // The two reductions do not simply add up: 48 - 10 - 5 would be 33, while both together give 34.
  const size_row sizes[] = {{0, 0, 48}, {1, 0, 38}, {0, 1, 43}, {1, 1, 34}};
  for (const size_row& r : sizes) {
    CASE("size", r.size);
    PLW* p = fresh();
    p->groove_props490[1] = r.parry;
    p->groove_props490[2] = r.just_defend;
    // Both counters start away from 0, so the zeros checked below must come from gc_init_vanilla.
    p->guard_delay = 9;
    p->guard_refill = 9;
    gc_init_vanilla(p);
    EXPECT_EQ(p->guard_size, r.size);
    EXPECT_EQ(p->guard_value, r.size);
    EXPECT_EQ(p->guard_delay, 0);
    EXPECT_EQ(p->guard_refill, 0);
  }

  static uint8_t refill[64];
  // Entry i holds 100 + i, so the interval itself tells which entry was read: 123 is entry 23.
  for (uint32_t i = 0; i < sizeof refill; i++) refill[i] = static_cast<uint8_t>(100 + i);
  struct ctr_row {
    int8_t value, size;
    uint8_t parry, interval;
  };
  // The table counts only below half the size: 23 of 48 reads entry 23, while 24 gets the common
  // 31. With size 34 the limit lies between 16 and 17. With the parry property even 23 of 48 gets
  // 31.
  const ctr_row ctrs[] = {{23, 48, 0, 123}, {24, 48, 0, 31}, {0, 48, 0, 100}, {16, 34, 0, 116},
                          {17, 34, 0, 31},  {23, 48, 1, 31}};
  for (const ctr_row& r : ctrs) {
    CASE("value", r.value);
    PLW* p = fresh();
    pl_gc_sub_tbl[0x05] = port_addr(refill);
    p->guard_value = r.value;
    p->guard_size = r.size;
    p->groove_props490[1] = r.parry;
    gc_ctr_set(p);
    EXPECT_EQ(p->guard_refill, r.interval);
  }
  CASE(nullptr, 0);
  // A refill table outside module memory gives the common interval.
  PLW* p = fresh();
  pl_gc_sub_tbl[0x05] = 0xFFFFFF00u;
  p->guard_value = 23;
  p->guard_size = 48;
  gc_ctr_set(p);
  EXPECT_EQ(p->guard_refill, 31);
  pl_gc_sub_tbl[0x05] = 0;
}

TEST(guard_crush, refill_in_the_frame_step) {
  PLW* p = fresh();
  p->guard_size = 48;
  p->guard_value = 46;
  p->guard_delay = 1;
  // The refill is due too, but it must wait until the delay has gone, so the first call adds no
  // point.
  p->guard_refill = 1;
  timer_dec_sub(p);
  EXPECT_EQ(p->guard_delay, 0);  // the delay runs out first
  EXPECT_EQ(p->guard_value, 46);
  timer_dec_sub(p);
  EXPECT_EQ(p->guard_value, 47);
  EXPECT_EQ(p->guard_refill, 31);  // the next point is due
  // Skips the wait of 31 frames. The point that fills the gauge to 48 sets no new interval.
  p->guard_refill = 1;
  timer_dec_sub(p);
  EXPECT_EQ(p->guard_value, 48);
  EXPECT_EQ(p->guard_refill, 0);  // full: no further point

  // Held by the side's setting, or knocked out: no refill.
  p->guard_value = 10;
  // A point would be due on the next call, so an unchanged 10 shows that the refill is really held
  // back.
  p->guard_refill = 1;
  sys_work()->guard_hold[0] = 1;
  timer_dec_sub(p);
  EXPECT_EQ(p->guard_value, 10);
  sys_work()->guard_hold[0] = 0;
  p->vitality = -1;
  timer_dec_sub(p);
  EXPECT_EQ(p->guard_value, 10);
}

TEST(guard_crush, guard_cancel_cost_and_effect) {
  struct row {
    int8_t kind;
    int16_t max_timer;
    int16_t gauge_after, timer_after;
  };
  // The costs go through super_calc: 56, 72, 192 (not below 0), 72, 36.
  const row rows[] = {{0, 0, 24, 0}, {1, 0, 8, 0}, {2, 0, 0, 0},  {4, 5, 8, 5},
                      {3, 5, 0, 0},  {5, 5, 0, 0}, {5, 0, 44, 0}, {-1, 5, 80, 5}};
  for (const row& r : rows) {
    CASE("kind", r.kind * 100 + r.max_timer);
    PLW* p = fresh();
    p->groove_kind = static_cast<uint8_t>(r.kind);
    p->max_timer = r.max_timer;
    p->groove_gauge = 80;
    gc_calc(p);
    EXPECT_EQ(p->groove_gauge, r.gauge_after);
    EXPECT_EQ(p->max_timer, r.timer_after);
  }
  CASE(nullptr, 0);

  flow_test::fresh_pools();
  PLW* p = fresh(0x0b);
  p->side_no = 1;
  p->wk.facing = 1;
  watch_sounds(true);
  ef_pgcancel2_set(p, 120, -30);
  ASSERT_EQ(request_count, 1);
  EXPECT_EQ(requests[0].code, 17);
  EXPECT_EQ(requests[0].id, 71);
  EXPECT_EQ(requests[0].bank, 1);
  uint32_t made[4];
  ASSERT_EQ(flow_test::list_walk(3, made, 4), 3);
  for (int32_t n = 0; n < 3; n++) {
    WORK* w = work_at(made[n]);
    // Each work is recognised by its own index byte, so the checks do not depend on the order in
    // which the list is walked.
    uint8_t i = w->kind[0];
    CASE("work", i);
    EXPECT_EQ(w->owner, port_addr(p));
    EXPECT_EQ(w->char_id, 0x0b);
    EXPECT_EQ(w->side, 1);
    // The first work uses number 138 and the other two share 213; those two differ in kind[2],
    // which is 2 and 4, and in the roll.
    EXPECT_EQ(w->kind[1], i == 0 ? 138 : 213);
    EXPECT_EQ(w->frame_no, i == 0 ? 138 : 213);
    EXPECT_EQ(w->kind[2], 2 * i);
    EXPECT_EQ(w->kind[3], i);
    EXPECT_EQ(w->timer1, 11);
    EXPECT_EQ(w->x_int, 120);
    EXPECT_EQ(w->y_int, -30);
    EXPECT_EQ(w->model, port_data_addr_model_work + 32);
    EXPECT_EQ(w->facing, 1);
    EXPECT_EQ(w->disp_flags, 1104u);
    EXPECT_EQ(w->roll, i == 2 ? 0x2000 : 0);
    uint16_t trans;
    memcpy(&trans, &w->trans_type, 2);
    EXPECT_EQ(trans, 260);
    EXPECT_EQ(w->scale_x, 1.0f);
    EXPECT_EQ(w->rgb[2], 1.0f);
  }
  CASE(nullptr, 0);
  // Sound off: no request, the same effect; an empty pool makes what it can.
  flow_test::fresh_pools();
  while (Work_free_ctr > 2) Pull_work(nullptr, 0, 0);
  watch_sounds(false);
  ef_pgcancel2_set(p, 0, 0);
  EXPECT_EQ(request_count, 0);
  // Three works are wanted and two were left free, so two are made and the call does not give up
  // on the whole effect.
  EXPECT_EQ(flow_test::list_walk(3, made, 4), 2);
  unwatch_sounds();
}

TEST(slow_motion, kinds) {
  struct row {
    int32_t kind;
    uint8_t ko_pause, cycles, first, every;
  };
  // The pause after a knock-out only shortens the first wait, from 60 to 5; the 30 cycles and the
  // 5 frames that follow stay the same.
  const row rows[] = {{0, 0, 30, 60, 5}, {0, 1, 30, 5, 5}, {1, 0, 20, 3, 3}, {2, 0, 7, 7, 7}, {-1, 0, 7, 7, 7}};
  for (const row& r : rows) {
    CASE("kind", r.kind * 10 + r.ko_pause);
    PLW* p = fresh();
    // All three fields start at 7, a value no known kind sets, so the rows for kinds 2 and -1 show
    // that nothing was written.
    sys_work()->slow_cycles = sys_work()->slow_frames = sys_work()->slow_len = 7;
    p->ko_pause = r.ko_pause;
    slow_time_set(p, r.kind);
    EXPECT_EQ(sys_work()->slow_cycles, r.cycles);
    EXPECT_EQ(sys_work()->slow_frames, r.first);
    EXPECT_EQ(sys_work()->slow_len, r.every);
  }
}

TEST(movement, rate_add_moves_before_it_accelerates) {
  WORK w = {};
  w.speed_x = 0x10000;
  w.accel_x = -0x8000;
  w.y = 0x50000;
  w.speed_y = -0x20000;
  w.accel_y = 0x4000;
  // After the first call x is 0x10000 and its speed 0x8000, after the second x is 0x18000 and its
  // speed 0. Accelerating first would end at 0x8000. In the same way y goes 0x50000, 0x30000,
  // 0x14000.
  pl_rate_add(&w);
  pl_rate_add(&w);
  EXPECT_EQ(w.x, 0x18000);
  EXPECT_EQ(w.speed_x, 0);
  EXPECT_EQ(w.y, 0x50000 - 0x20000 - 0x1C000);
  EXPECT_EQ(w.speed_y, -0x18000);
  // 16.16 arithmetic wraps.
  w.x = 0x7FFFFFFF;
  w.speed_x = 1;
  w.accel_x = 0;
  pl_rate_add(&w);
  EXPECT_EQ(w.x, static_cast<int32_t>(0x80000000u));
}
