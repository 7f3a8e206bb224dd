// The roll (double-rate first frames, the frame's displacement and speed by facing and direction,
// a roll record outside memory), the guard-cancel roll both ways, and the dodge: its attack
// window for a human and for the CPU, the dodge attack, and what the end step leads to.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/groove_fixture.h"

using namespace groove_test;

namespace {

CHAR_FRAME roll_frames[8];
int32_t roll_rates[2] = {0x30000, -0x20000};  // forward, back

// Animation 30 of `count` one-call frames, the last holding; frame `shifted` lasts two calls and
// carries a displacement of 3, the frame after it holds the position.
void roll_animation(uint32_t count, uint32_t shifted) {
  memset(roll_frames, 0, sizeof roll_frames);
  for (uint32_t i = 0; i < count; i++) {
    roll_frames[i].time = 1;
    roll_frames[i].event = char_frame_no_event;
  }
  roll_frames[shifted].time = 2;
  roll_frames[shifted].shift = 3;
  roll_frames[shifted + 1].marker = 1;
  roll_frames[count - 1].flags = char_frame_hold;
  own_animation(30, roll_frames);
}

PLW* rolling(uint8_t mode, uint8_t facing, uint8_t direction) {
  PLW* p = fresh_groove();
  p->rates[3] = port_addr(roll_rates);
  p->wk.facing = facing;
  pl_direction(p) = direction;
  pl_routine_set(p, 0, mode, 0);
  pl_char_set(p, 0, 30);
  p->wk.x = 0;
  return p;
}

bool at_frame(const PLW* p, uint32_t i) { return p->wk.frame == port_addr(&roll_frames[i]); }

PLW* dodging(uint8_t cpu) {
  PLW* p = fresh_groove();
  p->cpu = cpu;
  pl_routine_set(p, 0, 0x0E, 0);
  p->wk.timer0 = 3;
  pl_char_set(p, 0, 61);
  return p;
}

// Frames of the dodge up to frame `k` of its step 1, pressing `press` in frame k only (or in
// every frame when `always`).
void dodge_until(PLW* p, int32_t k, uint16_t press, bool always) {
  for (int32_t f = 0; f < 3; f++) {
    EXPECT_EQ(routine(p), 0x000E00u);
    presses(p, always ? press : 0, 0);
    pl_mv0E(p);
  }
  for (int32_t f = 1; f <= k; f++) {
    if (routine(p) != 0x000E01u) return;
    presses(p, always || f == k ? press : 0, 0);
    pl_mv0E(p);
  }
}

}  // namespace

TEST(roll_steps, first_frames_double_rate_displacement_once_then_speed) {
  groove_session held;
  struct row {
    uint8_t facing, direction;
    int32_t shift, speed;
  } rows[] = {
      {0, 1, -3, 0x30000},
      {1, 1, 3, -0x30000},  // the two negations cancel
      {0, 255, 3, -0x20000},
      {1, 255, -3, 0x20000},
  };
  for (const row& r : rows) {
    CASE("facing and direction", &r - rows);
    PLW* p = rolling(0x0A, r.facing, r.direction);
    roll_animation(5, 2);
    pl_char_set(p, 0, 30);
    uint32_t shifted = static_cast<uint32_t>(r.shift) << 16;
    pl_mv0A(p);
    EXPECT_TRUE(at_frame(p, 2));  // two frames in the first game frame
    EXPECT_EQ(routine(p), 0x000A01u);
    EXPECT_EQ(p->wk.speed_x, r.speed);
    EXPECT_EQ(p->wk.frame_b2, 0);
    EXPECT_EQ(static_cast<uint32_t>(p->wk.x), shifted + static_cast<uint32_t>(r.speed));
    // The same frame again: the displacement is gone, the speed goes on.
    pl_mv0A(p);
    EXPECT_TRUE(at_frame(p, 2));
    EXPECT_EQ(static_cast<uint32_t>(p->wk.x), shifted + 2u * static_cast<uint32_t>(r.speed));
    // A frame that holds the position.
    pl_mv0A(p);
    EXPECT_TRUE(at_frame(p, 3));
    EXPECT_EQ(static_cast<uint32_t>(p->wk.x), shifted + 2u * static_cast<uint32_t>(r.speed));
    EXPECT_STREQ(calls.text, "");
    // The end of the animation: neutral, without moving.
    pl_mv0A(p);
    EXPECT_STREQ(calls.text, "pl_to_normal");
    EXPECT_EQ(static_cast<uint32_t>(p->wk.x), shifted + 2u * static_cast<uint32_t>(r.speed));
  }
}

TEST(roll_steps, roll_record_outside_memory_gives_no_speed) {
  groove_session held;
  PLW* p = rolling(0x0A, 1, 1);
  roll_animation(5, 2);
  pl_char_set(p, 0, 30);
  p->wk.speed_x = 0x12345;
  p->rates[3] = 0xFFFFFFFEu;
  uint32_t before = hole_calls("roll rate outside module memory");
  rate_escape0(p);
  EXPECT_EQ(hole_calls("roll rate outside module memory"), before + 1);
  EXPECT_EQ(p->wk.speed_x, 0);
  EXPECT_EQ(static_cast<uint32_t>(p->wk.x), 3u << 16);
  // The second step keeps the speed and reads no record.
  rate_escape1(p);
  EXPECT_EQ(hole_calls("roll rate outside module memory"), before + 1);
}

TEST(roll_steps, guard_cancel_roll_back_is_a_back_dash_forward_a_fast_roll) {
  groove_session held;
  PLW* p = rolling(0x13, 1, 255);
  p->crouching = 1;
  p->common_cmd[1].state = 3;
  pl_mv13(p);
  EXPECT_EQ(routine(p), 0x000900u);
  EXPECT_TRUE(started(p, 33));
  EXPECT_EQ(pl_direction(p), 255);
  EXPECT_EQ(p->crouching, 0);
  EXPECT_EQ(p->common_cmd[1].state, 0);
  EXPECT_STREQ(calls.text, "ef_smoke_dash_set:0 ef_zanzo_set:9");

  p = rolling(0x13, 1, 1);
  roll_animation(8, 6);
  p->round_flag = 1;
  pl_char_set(p, 0, 0);
  pl_mv13(p);
  EXPECT_EQ(routine(p), 0x001301u);
  EXPECT_TRUE(at_frame(p, 0));
  EXPECT_EQ(p->evasion, 27);
  EXPECT_EQ(p->round_flag, 0);
  EXPECT_STREQ(calls.text, "ef_zanzo_set:10");
  // Steps 1 and 2 both play two frames; the opponent is marked in step 1.
  pl_mv13(p);
  EXPECT_EQ(routine(p), 0x001302u);
  EXPECT_TRUE(at_frame(p, 2));
  EXPECT_EQ(p2()->roll_mark, 1);
  p2()->roll_mark = 0;
  pl_mv13(p);
  EXPECT_EQ(routine(p), 0x001303u);
  EXPECT_TRUE(at_frame(p, 4));
  EXPECT_EQ(p2()->roll_mark, 0);
  pl_mv13(p);
  EXPECT_EQ(routine(p), 0x001303u);
  EXPECT_TRUE(at_frame(p, 5));
  EXPECT_STREQ(calls.text, "ef_zanzo_set:10");
}

TEST(dodge_steps, human_attack_window) {
  groove_session held;
  struct row {
    int32_t frame;
    uint16_t press;
    uint32_t routine;
    uint32_t anim;
  } rows[] = {
      {14, 0x100, 0x000E01, 61},  // the first 14 frames of the dodge proper give nothing
      {15, 0x100, 0x000E04, 71},
      {15, 0x020, 0x000E04, 72},
      {27, 0x400, 0x000E04, 71},
      {28, 0x100, 0x000E03, 61},  // the dodge proper is over
  };
  for (const row& r : rows) {
    CASE("frame", r.frame);
    PLW* p = dodging(0);
    p->wk.facing = 0;
    dodge_until(p, r.frame, r.press, false);
    EXPECT_EQ(routine(p), r.routine);
    EXPECT_EQ(p->anim_no, r.anim);
    if (r.routine != 0x000E04u) {
      EXPECT_EQ(p->evasion, 3);
      EXPECT_FALSE(calls.has("pl_atck_sub"));
      continue;
    }
    EXPECT_TRUE(started(p, r.anim));
    EXPECT_EQ(p->strength, 2);
    EXPECT_EQ(p->stored_presses, r.press);
    EXPECT_EQ(p->evasion, 0);
    EXPECT_EQ(p->wk.facing, 1);
    EXPECT_EQ(p->attacking, 1);
    EXPECT_EQ(pl_action_flag[0], 1);
    EXPECT_STREQ(calls.text, "pl_atck_sub");
  }
}

TEST(dodge_steps, cpu_decides_once_when_the_window_closes) {
  groove_session held;
  const uint8_t skills[] = {64, 0};
  for (uint8_t skill : skills) {
    CASE("skill", skill);
    PLW* p = dodging(1);
    p->cpu_difficulty = skill;
    dodge_until(p, 14, 0x770, true);
    EXPECT_EQ(routine(p), 0x000E01u);
    EXPECT_STREQ(calls.text, "");
    pl_mv0E(p);  // frame 15: the window closes
    if (skill != 0) {
      EXPECT_EQ(routine(p), 0x000E04u);
      EXPECT_TRUE(p->anim_no == 71 || p->anim_no == 72);
      continue;
    }
    for (int32_t f = 16; f <= 27; f++) pl_mv0E(p);
    EXPECT_EQ(routine(p), 0x000E01u);
    pl_mv0E(p);
    EXPECT_EQ(routine(p), 0x000E03u);
  }
}

TEST(dodge_steps, end_step_leads_on) {
  groove_session held;
  struct row {
    const char* what;
    void (*set)(PLW*);
    const char* last;
    uint32_t routine;
  } rows[] = {
      {"nothing held", [](PLW*) {}, "pl_to_normal", 0x000E03},
      {"down held", [](PLW* p) { lever(p, 0x02); }, "pl_to_sit", 0x000E03},
      {"light punch and kick: another evasion", [](PLW* p) {
         p->groove_props[3] = 255;
         presses(p, 0x110, 0);
       },
       "pl_escape_set_vanilla", 0x000E03},
      {"walk", [](PLW* p) { lever(p, 0x04, 0x04); }, "pl_atck_ck", 0x000201},
      {"a CPU player keeps guarding", [](PLW* p) {
         p->cpu = 1;
         answer(play_call::em_guard_ck, 1);
       },
       "em_guard_set", 0x000E03},
      {"a CPU player crouches", [](PLW* p) {
         p->cpu = 1;
         p->crouching = 1;
       },
       "land_pos_set", 0x000002},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = dodging(0);
    pl_routine_set(p, 0, 0x0E, 3);
    p->wk.timer0 = 5;
    r.set(p);
    for (int32_t f = 1; f < 5; f++) pl_mv0E(p);
    EXPECT_EQ(p->evasion, 3);
    EXPECT_STREQ(calls.text, "");
    pl_mv0E(p);
    EXPECT_EQ(p->evasion, 0);
    const char* tail = strrchr(calls.text, ' ');
    EXPECT_STREQ(tail != nullptr ? tail + 1 : calls.text, r.last);
    EXPECT_EQ(routine(p), r.routine);
  }
  // Step 2 waits while a light button is held, then ends through the end step at once.
  PLW* p = dodging(0);
  pl_routine_set(p, 0, 0x0E, 2);
  p->wk.timer0 = 3;
  lever(p, 0x100);
  pl_mv0E(p);
  pl_mv0E(p);
  EXPECT_EQ(routine(p), 0x000E02u);
  lever(p, 0);
  pl_mv0E(p);
  EXPECT_EQ(routine(p), 0x000E03u);
  EXPECT_EQ(p->wk.timer0, 4);
}
