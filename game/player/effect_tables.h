// The game-data records the fight's effect setters read: spark kinds, ground and wall hit kinds
// and the parry-flash offsets. The disc's data block holds them at these layouts.
#pragma once
#include <stdint.h>

// set02_set_tbl: one spark kind.
struct SPARK_REC {
  int16_t model;  // +0: model number; its low byte is also the step byte
  uint8_t stack;  // +2: draw stack
  int8_t prio;    // +3: draw priority
  float scale_x;  // +4
  float scale_y;  // +8
};
static_assert(sizeof(SPARK_REC) == 12);

// ef_gr_hit_tbl: one ground or wall hit kind.
struct GR_HIT_REC {
  int8_t model;     // +0: model number, also +35
  uint8_t pad1;
  uint8_t stack;    // +2: draw stack
  uint8_t trans;    // +3: drawing mode byte +39; 5 keeps the display flags at 0
  uint8_t pictures; // +4: +34
  int8_t timer;     // +5: +30
  int16_t roll;     // +6: +172
  float scale_x;    // +8
  float scale_y;    // +12
};
static_assert(sizeof(GR_HIT_REC) == 16);

// pl_blocking_pos_air / _sit / _stand: where a character's parry flash stands.
struct BLOCK_POS {
  int16_t dx;
  int16_t dy;
};
static_assert(sizeof(BLOCK_POS) == 4);
