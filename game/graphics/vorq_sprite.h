// The game's two-dimensional drawing layer: screen sprites and fills, translucency modes, palette
// conversion and the per-frame palette hand-over, and the transfers of the fight's draw stacks.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "game/flow/work.h"

// The two-corner screen sprite of vorqSprPut and vorqBeta.
struct SPRITE_REC {
  struct {
    float x, y;  // screen pixels; y in game lines, 16 is subtracted when drawn
    float z;     // scene depth
    float u, v;
    uint32_t colour;  // 0xAARRGGBB
  } corner[2];
};
static_assert(sizeof(SPRITE_REC) == 48);
static_assert(offsetof(SPRITE_REC, corner[0].z) == 8);
static_assert(offsetof(SPRITE_REC, corner[0].colour) == 20);
static_assert(offsetof(SPRITE_REC, corner[1].x) == 24);
static_assert(offsetof(SPRITE_REC, corner[1].u) == 36);

constexpr uint32_t game_texture_numbers = 3072;

extern "C" {
void vorqSprPut(uint32_t texture, const SPRITE_REC* sprite);
void vorqBeta(const SPRITE_REC* sprite);
int32_t vorqSetTrnslMode(int32_t type, uint32_t number);
uint32_t vorqConvertPaletteNative(const uint16_t* source, uint16_t* destination);
void vorqsprsyc();

void vorqtrans_player(PLW* player);
void vorqtrans_bdogef(WORK* work);
void vorqtrans_effect(WORK* work);
void vorqtrans_pos_calc(WORK* work, int32_t x, int32_t y, float* out);
void vorqtrans_sub(WORK* work, int8_t side, const float* pos, const float* scale);
void vorqtrans_shd(WORK* work, int8_t side, const float* body, const float* scale, int16_t ground);
void draw_work_model_fade(WORK* work);
void draw_work_efct_model_exec(WORK* work, uint32_t node, const float* matrix);
void draw_work_model_atrb(WORK* work, uint32_t attribute);
}
