// Command records: the 8-byte state of one command recognizer, stepped once a frame by the
// driver through the recognizer's table of step handlers. Character code, the CPU player and
// rule modules address these bytes by offset inside the player record.
#pragma once
#include <stddef.h>
#include <stdint.h>

struct CMD_REC {
  int8_t state;    // +0: index into the recognizer's state table; 0 is always the first step
  uint8_t pos;     // +1: next pattern word (index in u16 words); circle: table index 0-3
  uint8_t aux;     // +2: circle: turning sense 1 or 255; rapid press: press counter
  uint8_t timer;   // +3: calls left in the current window (charge count while charging)
  uint8_t flag;    // +4: caller's request for the facing-relative lever, cleared by the steps
  uint8_t report;  // +5: two-frame report counter
  int16_t result;  // +6: buttons of the completing frame, or a running count
};
static_assert(sizeof(CMD_REC) == 8);
static_assert(offsetof(CMD_REC, state) == 0);
static_assert(offsetof(CMD_REC, pos) == 1);
static_assert(offsetof(CMD_REC, aux) == 2);
static_assert(offsetof(CMD_REC, timer) == 3);
static_assert(offsetof(CMD_REC, flag) == 4);
static_assert(offsetof(CMD_REC, report) == 5);
static_assert(offsetof(CMD_REC, result) == 6);

// Lever and button bits of input and pattern words. In a relative word 0x4 is toward the side
// the word is relative to (forward) and 0x8 away from it; in the raw word 0x4 is left.
constexpr uint16_t cmd_up = 0x0001;
constexpr uint16_t cmd_down = 0x0002;
constexpr uint16_t cmd_forward = 0x0004;
constexpr uint16_t cmd_back = 0x0008;
constexpr uint16_t cmd_lever_mask = 0x000F;
constexpr uint16_t cmd_lk = 0x0010;
constexpr uint16_t cmd_kicks = 0x0070;
constexpr uint16_t cmd_punches = 0x0700;
constexpr uint16_t cmd_buttons = 0x0770;
constexpr uint16_t cmd_start = 0x8000;
// Pattern-word flags.
constexpr uint16_t cmd_any_bit = 0x1000;       // charge: any of the word's lever bits matches
constexpr uint16_t cmd_last = 0x2000;          // last direction word
constexpr uint16_t cmd_no_button = 0x4000;     // motion without a button: never completes
constexpr uint16_t cmd_three_buttons = 0x8000;  // three punches or three kicks at once

// Windows in calls: a step that matches arms 12 for the next direction, 11 for the button.
constexpr uint8_t cmd_step_window = 12;
constexpr uint8_t cmd_button_window = 11;
constexpr uint8_t cmd_report_frames = 2;

// Player modes (+6 of routine 0) the driver looks at.
constexpr uint8_t cmd_mode_special = 7;
constexpr uint8_t cmd_mode_super = 8;
constexpr uint8_t cmd_mode_parry = 0x0D;
constexpr uint8_t cmd_mode_just_defend = 0x12;

struct PLW;

// How a driver treats the record before the report rule: the reset flag clears it, or (charge)
// nothing clears it and parry and just defend hold its count.
enum cmd_drive_rule : uint32_t {
  cmd_rule_reset,
  cmd_rule_none,
  cmd_rule_charge_hold,
};

// The shared driver: reset rule, two-frame report, then the handler of the record's state in
// `table` (module memory, `states` cells). A state outside the table or an empty cell is a hole
// ("name[state]", or the function the cell waits for).
int32_t cmd_drive(PLW* player, CMD_REC* rec, uint32_t arg, const uint32_t* table, uint32_t states,
                  const char* name, cmd_drive_rule rule);

// The u16 word `index` of a pattern table at a module address.
uint16_t cmd_pattern_word(uint32_t pattern, uint32_t index);

// The button hold's driver (no reset rule) over its state table, which its named checks carry
// inline instead of calling the shell code's entry of it.
int32_t cmd_button_hold_drive(PLW* player, CMD_REC* rec, uint32_t pattern);

extern "C" {

void pl_com_clr(CMD_REC* rec);

// Motion recognizer.
int32_t command_check(PLW* player, CMD_REC* rec, uint32_t pattern);
int32_t command_st_check(PLW* player, CMD_REC* rec, uint32_t pattern);
int32_t cmd_ck_init(PLW* player, CMD_REC* rec, uint32_t pattern);
int32_t cmd_ck_move(PLW* player, CMD_REC* rec, uint32_t pattern);
int32_t cmd_ck_shot(PLW* player, CMD_REC* rec, uint32_t pattern);
int32_t cmd_st_ck_move(PLW* player, CMD_REC* rec, uint32_t pattern);
int32_t cmd_st_ck_shot(PLW* player, CMD_REC* rec, uint32_t pattern);
void cmd_check_next(CMD_REC* rec);

// Charge recognizer.
int32_t charge_check(PLW* player, CMD_REC* rec, uint32_t pattern);
int32_t chg_ck_init(PLW* player, CMD_REC* rec, uint32_t pattern);
int32_t chg_ck_move(PLW* player, CMD_REC* rec, uint32_t pattern);
int32_t chg_ck_wait(PLW* player, CMD_REC* rec, uint32_t pattern);
int32_t chg_ck_levr(PLW* player, CMD_REC* rec, uint32_t pattern);
int32_t chg_ck_shot(PLW* player, CMD_REC* rec, uint32_t pattern);

// Full-circle recognizer.
int32_t round_check(PLW* player, CMD_REC* rec, uint32_t pattern);
int32_t rnd_ck_init(PLW* player, CMD_REC* rec, uint32_t pattern);
int32_t rnd_ck_lev0(PLW* player, CMD_REC* rec, uint32_t pattern);
int32_t rnd_ck_lev1(PLW* player, CMD_REC* rec, uint32_t pattern);
int32_t rnd_ck_lev2(PLW* player, CMD_REC* rec, uint32_t pattern);
int32_t rnd_ck_shot(PLW* player, CMD_REC* rec, uint32_t pattern);
void rnd_check_next(CMD_REC* rec);

}  // extern "C"
