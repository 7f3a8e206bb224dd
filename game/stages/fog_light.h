// The fog record the stages, menus and demos program before they draw models, and its falloff
// table. The model set-up reads +0 (fog on) by offset.
#pragma once
#include <stddef.h>
#include <stdint.h>

constexpr uint32_t fog_falloff_entries = 129;

struct FOG_WORK {
  uint8_t on;         // +0
  int8_t number;      // +1: fog number in use, -1 none
  uint8_t data2[2];
  int32_t index;      // +4: f: exponent f >> 4, mantissa f & 15
  uint32_t colour;    // +8: 0x00RRGGBB
  float density;      // +12: the fog end
  float falloff[fog_falloff_entries];  // +16..+531: 1 - i / f below f, then 0
  uint8_t data532[540];
};
static_assert(sizeof(FOG_WORK) == 1072);
static_assert(offsetof(FOG_WORK, number) == 1);
static_assert(offsetof(FOG_WORK, index) == 4);
static_assert(offsetof(FOG_WORK, colour) == 8);
static_assert(offsetof(FOG_WORK, density) == 12);
static_assert(offsetof(FOG_WORK, falloff) == 16);
static_assert(offsetof(FOG_WORK, data532) == 532);
