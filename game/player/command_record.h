// Command records: the 8-byte state of one command recognizer, stepped once a frame by the
// driver through the recognizer's table of step handlers. Character code, the CPU player and
// rule modules address these bytes by offset inside the player record.
#pragma once
#include <stdint.h>

#include "port/records/command.h"
#include "port/runtime/game_entry.h"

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
