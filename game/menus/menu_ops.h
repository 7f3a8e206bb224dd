// The operations the menu screens share (easy select, groove edit, colour edit, options,
// replays): silent confirm and cancel tests, removal tests, the item flash, the sideways arrow,
// the stepped model lookup and the uniform speed; with the menu object's fields they use.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "game/flow/work.h"

struct MENU_OBJ {
  uint8_t live;        // +0
  uint8_t x1;
  uint8_t shown;       // +2
  uint8_t list;        // +3
  uint8_t phase;       // +4: 99 asks the object's move routine to release it
  uint8_t sub_step;    // +5: state of the flash or the arrow
  uint8_t x6;
  uint8_t arrow_hold;  // +7
  uint8_t x8[20];
  int16_t timer;       // +28: frames left of the arrow cycle
  int16_t timer2;      // +30: phase 0-29 of the item flash
  uint8_t x32[8];
  uint32_t draw_flags;  // +40
  uint32_t model_set;   // +44
  float pos[3];         // +48
  uint8_t x60[24];
  float home[2];        // +84
  float x92;
  float alpha;          // +96
  float tint[3];        // +100
  float tint_step[3];   // +112: the arrow's position step in r, opacity step in b
  uint8_t x124[28];
  int32_t die_step;     // +152
  int32_t die_step2;    // +156
  uint8_t x160[160];
};
static_assert(sizeof(MENU_OBJ) == sizeof(WORK));
static_assert(offsetof(MENU_OBJ, phase) == 4);
static_assert(offsetof(MENU_OBJ, sub_step) == 5);
static_assert(offsetof(MENU_OBJ, arrow_hold) == 7);
static_assert(offsetof(MENU_OBJ, timer) == 28);
static_assert(offsetof(MENU_OBJ, timer2) == 30);
static_assert(offsetof(MENU_OBJ, draw_flags) == 40);
static_assert(offsetof(MENU_OBJ, pos) == 48);
static_assert(offsetof(MENU_OBJ, home) == 84);
static_assert(offsetof(MENU_OBJ, alpha) == 96);
static_assert(offsetof(MENU_OBJ, tint) == 100);
static_assert(offsetof(MENU_OBJ, tint_step) == 112);
static_assert(offsetof(MENU_OBJ, die_step) == 152);
static_assert(offsetof(MENU_OBJ, die_step2) == 156);

inline MENU_OBJ* menu_obj(WORK* w) { return reinterpret_cast<MENU_OBJ*>(w); }

constexpr uint8_t menu_obj_dying = 99;

extern "C" {
int32_t shot_ok_ck_no_snd();
int32_t shot_ng_ck_no_snd();
int32_t shot_ok_snd(int32_t alt);
int32_t shot_ng_snd(int32_t alt);
int32_t op_dead_check(WORK* w);
int32_t gr_dead_check(WORK* w);
int32_t edit_dead_check(WORK* w);
void op_item_flash_sub(WORK* w);
void arrow_flash_move2(WORK* w, int32_t dir);
int32_t stg_mdlmove_calc(uint32_t table, int32_t length, int32_t time, int32_t count);
void dm09_sp_calc_us(float* distance, float* speed, float* accel, int32_t frames);
}
