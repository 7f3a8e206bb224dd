// The characters' jump-attack setters, the cells of pl_jatck_jmp: which air attack a jumping
// player starts. Most attacks stay in the jump mode at step 3 with a group-3 attack animation;
// some move the player into mode 5 in stance 2, where the character's air table runs them.
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/player/jump_attack_select.h"
#include "game/player/step_table.h"

jatck::callees jatck::calls;

namespace {

using jatck::calls;

constexpr uint8_t light = 0, medium = 1, heavy = 2;
constexpr uint16_t lever_up = 0x1, lever_down = 0x2, lever_forward = 0x4, lever_back = 0x8;

// Jump direction +34: 0 straight up, 1 forward, -1 back.
int8_t direction(const PLW* p) { return static_cast<int8_t>(p->wk.kind[2]); }
bool slanted(const PLW* p) { return direction(p) != 0; }
bool held(const PLW* p, uint16_t bits) { return (p->input_copy & bits) == bits; }
bool lever_exactly(const PLW* p, uint16_t lever) { return (p->input_copy & 0xF) == lever; }
// Higher than h above the floor level, strictly.
bool higher(const PLW* p, int32_t h) { return p->floor_y + h < p->wk.y_int; }
bool punch(const PLW* p, uint8_t strength) { return p->attack_kind == 0 && p->strength == strength; }
bool kick(const PLW* p, uint8_t strength) { return p->attack_kind != 0 && p->strength == strength; }

void set_step(PLW* p, uint8_t step) { p->wk.rtn[2] = step; }

// Routine 0 with the mode and step, as the one 32-bit word the routine bytes are.
void routine_word(PLW* p, uint8_t mode, uint8_t step) {
  uint32_t w = 1u | uint32_t{mode} << 16 | uint32_t{step} << 24;
  __builtin_memcpy(reinterpret_cast<uint8_t*>(p) + 4, &w, 4);
}

// Mode 5 in stance 2: the character's air table runs the attack from `step`.
void to_air_table(PLW* p, uint8_t step) {
  routine_word(p, 5, step);
  p->attack_stance = 2;
}

void speeds(PLW* p, int32_t x, int32_t y, int32_t ax, int32_t ay) {
  p->wk.speed_x = x;
  p->wk.speed_y = y;
  p->wk.accel_x = ax;
  p->wk.accel_y = ay;
}

// Straight-up punches 18-20, kicks 21-23; slanted punches 24-26, kicks 27-29.
int32_t common_number(const PLW* p, uint32_t strength) {
  return static_cast<int32_t>(18 + (p->attack_kind != 0 ? 3 : 0) + (slanted(p) ? 6 : 0) + strength);
}

int32_t common(PLW* p) {
  set_step(p, 3);
  if (p->strength <= heavy) calls.pl_atck_nml(p, common_number(p, p->strength));
  return 0;
}

int32_t jatck_02(PLW* p) {
  set_step(p, 3);
  if (punch(p, heavy) && slanted(p)) {
    p->wk.timer0 = 0;
    to_air_table(p, 1);
    calls.pl_atck_nml(p, 26);
  } else if (kick(p, medium) && lever_exactly(p, lever_down)) {
    to_air_table(p, 0);
    calls.pl_atck_nml(p, 32);
  } else {
    common(p);
  }
  return 0;
}

int32_t jatck_04(PLW* p) {
  set_step(p, 3);
  if ((kick(p, light) || kick(p, medium)) && held(p, lever_down)) {
    calls.pl_atck_nml(p, 32 + p->strength);
  } else if (punch(p, heavy) && slanted(p)) {
    calls.pl_atck_nml(p, held(p, lever_down) ? 31 : 26);
  } else if (punch(p, heavy)) {
    calls.pl_atck_nml(p, held(p, lever_up) ? 30 : 20);
  } else if (punch(p, medium) && !slanted(p)) {
    calls.pl_atck_nml(p, held(p, lever_up) ? 36 : 19);
  } else {
    common(p);
  }
  return 0;
}

// The dives of 0x05 in kick strengths, speeds per strength; without down, back picks the
// ordinary air attacks and no back the character's own set 21 numbers on.
int32_t jatck_05(PLW* p) {
  set_step(p, 3);
  uint32_t s = p->strength;
  if (p->attack_kind != 0 && held(p, lever_down) && higher(p, 48)) {
    to_air_table(p, 0);
    if (s <= heavy) speeds(p, static_cast<int32_t>(0x54000 - s * 0x20000), -static_cast<int32_t>(0x1F000 + s * 0xF000), 0, 0);
    calls.rate_x_dir(p);
    calls.pl_atck_nml(p, static_cast<int32_t>(52 + s));
  } else if (punch(p, heavy) && held(p, lever_down) && higher(p, 48)) {
    to_air_table(p, 0);
    speeds(p, 0x54000, -0x1F000, 0, 0);
    calls.rate_x_dir(p);
    calls.pl_atck_nml(p, 51);
  } else {
    int32_t n = common_number(p, s > heavy ? light : s);
    calls.pl_atck_nml(p, held(p, lever_back) ? n : n + 21);
  }
  return 0;
}

// A straight-up heavy punch run from the air table (0x06, 0x20).
int32_t jatck_up_heavy_punch(PLW* p) {
  set_step(p, 3);
  if (punch(p, heavy) && !slanted(p)) {
    to_air_table(p, 0);
    calls.pl_atck_nml(p, 20);
    return 0;
  }
  return common(p);
}

int32_t jatck_0a(PLW* p) {
  set_step(p, 3);
  if (punch(p, medium) && slanted(p)) {
    to_air_table(p, 0);
    calls.pl_atck_nml(p, 25);
    return 0;
  }
  return common(p);
}

// A medium-kick dive of a forward jump (+34 = 1) with down held, its animation started directly.
int32_t forward_dive(PLW* p, int32_t height, uint32_t animation) {
  set_step(p, 3);
  if (kick(p, medium) && direction(p) == 1 && held(p, lever_down) && higher(p, height)) {
    to_air_table(p, 0);
    pl_char_set(p, 3, animation);
    return 0;
  }
  return common(p);
}

int32_t jatck_0d(PLW* p) { return forward_dive(p, 80, 31); }
int32_t jatck_0f(PLW* p) { return forward_dive(p, 80, 33); }
int32_t jatck_2d(PLW* p) { return forward_dive(p, 64, 31); }

// A CPU script word of this pattern starts special move 2 in the air instead of an attack.
int32_t jatck_0e(PLW* p) {
  uint16_t script = p->cpu_operand;
  if (p->cpu != 0 && (script & 0x08FF) == 0x0820) {
    routine_word(p, 7, 0);
    p->special_no = 2;
    pl_step_table_call(pl_special_tables[0x0e], 2, p);
    return 0;
  }
  set_step(p, 3);
  if (kick(p, heavy) && held(p, lever_down) && higher(p, 32)) {
    calls.pl_atck_nml(p, 30);
    to_air_table(p, 0);
    return 0;
  }
  return common(p);
}

int32_t jatck_10(PLW* p) {
  set_step(p, 3);
  if (punch(p, heavy) && held(p, lever_down)) {
    p->step_339 = 0;
    to_air_table(p, 0);
    calls.pl_atck_nml(p, 32);
    return 0;
  }
  return common(p);
}

// 0x11 and 0x1f: a light kick with the lever back alone.
int32_t jatck_back_kick(PLW* p) {
  set_step(p, 3);
  if (kick(p, light) && lever_exactly(p, lever_back)) {
    calls.pl_atck_nml(p, 30);
    return 0;
  }
  return common(p);
}

int32_t jatck_18(PLW* p) {
  set_step(p, 3);
  if (punch(p, heavy) && slanted(p) && held(p, lever_down)) {
    calls.pl_atck_nml(p, 30);
    return 0;
  }
  return common(p);
}

int32_t jatck_1b(PLW* p) {
  set_step(p, 3);
  if (kick(p, heavy) && held(p, lever_down) && higher(p, 80)) {
    to_air_table(p, 0);
    p->wk.x_int = static_cast<int16_t>(p->wk.x_int + (p->wk.facing != 0 ? 32 : -32));
    calls.pl_atck_nml(p, 30);
    return 0;
  }
  return common(p);
}

// 0x21 has no strength above heavy: an attack always starts.
int32_t jatck_21(PLW* p) {
  set_step(p, 3);
  calls.pl_atck_nml(p, common_number(p, p->strength > heavy ? heavy : p->strength));
  return 0;
}

int32_t jatck_23(PLW* p) {
  pl23_se_init(p);  // the attacks' voice memory
  return common(p);
}

// The x speed is halved toward zero here, unlike 0x2f's floor.
int32_t jatck_24(PLW* p) {
  set_step(p, 3);
  if (punch(p, medium) && held(p, lever_down)) {
    if (slanted(p)) p->wk.speed_x /= 2;
    calls.pl_atck_nml(p, 30);
    return 0;
  }
  return common(p);
}

int32_t jatck_26(PLW* p) {
  set_step(p, 3);
  if (kick(p, medium) && direction(p) > 0 && held(p, lever_down) && higher(p, 32)) {
    to_air_table(p, 0);
    calls.pl_atck_nml(p, 31);
    return 0;
  }
  return common(p);
}

// The kick dive works in straight-up and forward jumps, not in back jumps.
int32_t jatck_2c(PLW* p) {
  set_step(p, 3);
  if (punch(p, light)) {
    to_air_table(p, 0);
    calls.pl_atck_nml(p, slanted(p) ? 24 : 18);
    return 0;
  }
  if (p->attack_kind != 0 && direction(p) >= 0 && held(p, lever_down | lever_forward) && higher(p, 64)) {
    to_air_table(p, 0);
    p->wk.accel_y = -0x4000;
    p->wk.speed_y = -0x20000;
    p->wk.accel_x = 0;
    if (p->strength <= heavy) p->wk.speed_x = static_cast<int32_t>(0x20000 + p->strength * 0x20000);
    calls.rate_x_dir(p);
    calls.pl_atck_nml(p, 31);
    return 0;
  }
  return common(p);
}

// 0x2f reads the buttons a second time; its medium kick with down stays in the jump mode.
int32_t jatck_2f(PLW* p) {
  set_step(p, 3);
  p->attacking = 1;
  calls.pl_atck_sub(p);
  if (kick(p, medium) && held(p, lever_down)) {
    if (slanted(p)) p->wk.speed_x >>= 1;
    pl_char_set(p, 2, 57);
    return 0;
  }
  return common(p);
}

}  // namespace

#define PL_JATCK_SET(nn, rule) \
  extern "C" int32_t pl##nn##_jatck_set(PLW* p) { return rule(p); }

PL_JATCK_SET(00, common)
PL_JATCK_SET(01, common)
PL_JATCK_SET(02, jatck_02)
PL_JATCK_SET(03, common)
PL_JATCK_SET(04, jatck_04)
PL_JATCK_SET(05, jatck_05)
PL_JATCK_SET(06, jatck_up_heavy_punch)
PL_JATCK_SET(07, common)
PL_JATCK_SET(08, common)
PL_JATCK_SET(09, common)
PL_JATCK_SET(0a, jatck_0a)
PL_JATCK_SET(0b, common)
PL_JATCK_SET(0c, common)
PL_JATCK_SET(0d, jatck_0d)
PL_JATCK_SET(0e, jatck_0e)
PL_JATCK_SET(0f, jatck_0f)
PL_JATCK_SET(10, jatck_10)
PL_JATCK_SET(11, jatck_back_kick)
PL_JATCK_SET(12, common)
PL_JATCK_SET(13, common)
PL_JATCK_SET(14, common)
PL_JATCK_SET(15, common)
PL_JATCK_SET(16, common)
PL_JATCK_SET(17, common)
PL_JATCK_SET(18, jatck_18)
PL_JATCK_SET(19, common)
PL_JATCK_SET(1a, common)
PL_JATCK_SET(1b, jatck_1b)
PL_JATCK_SET(1c, common)
PL_JATCK_SET(1d, common)
PL_JATCK_SET(1e, common)
PL_JATCK_SET(1f, jatck_back_kick)
PL_JATCK_SET(20, jatck_up_heavy_punch)
PL_JATCK_SET(21, jatck_21)
PL_JATCK_SET(22, common)
PL_JATCK_SET(23, jatck_23)
PL_JATCK_SET(24, jatck_24)
PL_JATCK_SET(25, common)
PL_JATCK_SET(26, jatck_26)
PL_JATCK_SET(27, common)
PL_JATCK_SET(28, common)
PL_JATCK_SET(29, common)
PL_JATCK_SET(2a, common)
PL_JATCK_SET(2b, common)
PL_JATCK_SET(2c, jatck_2c)
PL_JATCK_SET(2d, jatck_2d)
PL_JATCK_SET(2e, common)
PL_JATCK_SET(2f, jatck_2f)
