// Drawing work lists and single work objects: sprite sets, full-screen boards and models, and
// the small drawing-state setters of the scenes' draw callbacks.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "game/flow/work.h"

// A sprite set of Sprite_trans_tbl (12 bytes), indexed by a work's +136.
struct SPRITE_SET {
  int16_t count;
  int16_t unused;
  int16_t x, y;
  uint32_t parts;  // module address of `count` SPRITE_PART records
};
static_assert(sizeof(SPRITE_SET) == 12);
static_assert(offsetof(SPRITE_SET, parts) == 8);

struct SPRITE_PART {
  uint16_t texture;  // game texture number
  uint16_t depth;    // bits 0-14 depth offset; in the first part, below -16384 as s16: texel divisor 128
  uint16_t u, v;     // texels
  uint16_t width, height;
  uint16_t screen_width, screen_height;
  int16_t x, y;
};
static_assert(sizeof(SPRITE_PART) == 20);
static_assert(offsetof(SPRITE_PART, screen_width) == 12);
static_assert(offsetof(SPRITE_PART, x) == 16);

extern "C" {
// List numbers are taken by their low 8 bits.
void draw_work_model(uint32_t list);
void draw_work_model2(uint32_t list);
void draw_work_sprite_sub(WORK* work);
void draw_work_board_sub(WORK* work);
void draw_work_board_sub2(WORK* work);
void draw_work_model_sub(WORK* work, uint32_t list);
int32_t draw_initialize();
void draw_ambience_set();
int32_t draw_bilinear_set(int32_t flag);
}
