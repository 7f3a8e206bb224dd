// A stage's background objects: the 8-byte set record each is created from, and the fields of a
// list-7 work as the stage code reads them. Stage data and the stage objects of every stage read
// these by offset, so each field sits at a fixed place.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/ps2_float.h"

constexpr uint32_t work_list_stage = 7;
constexpr int32_t stage_count = 11;  // stages 0x00..0x0a

struct STAGE_SET {
  uint8_t model;      // +0: base model number
  int8_t position;    // +1: index into the stage's positions; 0 has none of its own
  int8_t angle;       // +2: index into the stage's angles; 0 has none of its own
  uint8_t kind;       // +3: cell of the stage's kind table
  uint8_t param;      // +4: kept in the work's +34
  uint8_t stack;      // +5: kept in the work's +36
  uint8_t counter[2];  // +6: little-endian u16, the work's +28
};
static_assert(sizeof(STAGE_SET) == 8);
static_assert(offsetof(STAGE_SET, position) == 1);
static_assert(offsetof(STAGE_SET, angle) == 2);
static_assert(offsetof(STAGE_SET, kind) == 3);
static_assert(offsetof(STAGE_SET, param) == 4);
static_assert(offsetof(STAGE_SET, stack) == 5);
static_assert(offsetof(STAGE_SET, counter) == 6);

// Draw flags (+40) the set-up gives: a position of its own, rotations about x, y and z.
constexpr uint32_t stage_draw_translate = 0x1;
constexpr uint32_t stage_draw_rotate = 0x0E;

// A WORK of list 7 seen as a stage object.
struct STAGE_WORK {
  uint8_t data0[2];
  uint8_t shown;       // +2
  uint8_t list;        // +3
  uint8_t phase;       // +4: the object's own phase bytes, +4..+7
  uint8_t fade_phase;  // +5: colour fade: 0 waiting, 1 running, 2 finished
  uint8_t phase6;      // +6
  uint8_t phase7;      // +7
  uint8_t data8[8];
  uint32_t move;        // +16: stage_wk_move
  uint8_t data20[4];
  uint32_t owner;       // +24: a watched fighter or an owner object
  int16_t counter;      // +28
  union {
    int16_t fade_left;  // +30: frames left in a running colour fade
    int16_t timer;      // +30: a second counter of the object's own
  };
  uint8_t kind;         // +32: read signed when dispatching
  uint8_t index;        // +33: place in the stage's set
  uint8_t param;        // +34
  uint8_t base_model;   // +35
  uint8_t stack;        // +36
  uint8_t data37[3];
  uint32_t draw_flags;  // +40
  uint32_t model;       // +44: model_work
  float pos[3];         // +48..+59
  uint8_t data60[12];
  float scale[3];       // +72..+83
  float pos0[3];        // +84..+95: the initial position
  float alpha;          // +96
  float colour[3];      // +100..+108: colour multipliers, 1.0 full colour
  union {
    float ang0[3];       // +112..+123: the initial angle, degrees
    float fade_step[3];  // the colour fades' per-frame steps (color_sub: the targets first)
  };
  float ang[3];         // +124..+135: the drawn angle, degrees
  uint16_t model_no;    // +136
  uint8_t data138[5];
  union {
    uint8_t refresh;      // +143: frames since a sound's last refresh
    uint8_t board_round;  // +143: the round count a board started for
  };
  int32_t round_seen;   // +144: the round count a sound was last started for
  uint8_t data148[40];
  uint32_t owner_matrix;  // +188: the owner's +192, for objects placed relative to it
  float matrix[16];       // +192..+255: written by the drawing
  union {
    float uv[2];       // +256, +260: texture-coordinate offsets
    float fade_level;  // +256: the colour a fading object ends at
  };
  uint8_t data264[56];
};
static_assert(sizeof(STAGE_WORK) == sizeof(WORK));
static_assert(offsetof(STAGE_WORK, shown) == 2);
static_assert(offsetof(STAGE_WORK, phase) == 4);
static_assert(offsetof(STAGE_WORK, fade_phase) == 5);
static_assert(offsetof(STAGE_WORK, phase6) == 6);
static_assert(offsetof(STAGE_WORK, phase7) == 7);
static_assert(offsetof(STAGE_WORK, move) == 16);
static_assert(offsetof(STAGE_WORK, owner) == 24);
static_assert(offsetof(STAGE_WORK, counter) == 28);
static_assert(offsetof(STAGE_WORK, fade_left) == 30);
static_assert(offsetof(STAGE_WORK, timer) == 30);
static_assert(offsetof(STAGE_WORK, scale) == 72);
static_assert(offsetof(STAGE_WORK, kind) == 32);
static_assert(offsetof(STAGE_WORK, index) == 33);
static_assert(offsetof(STAGE_WORK, param) == 34);
static_assert(offsetof(STAGE_WORK, base_model) == 35);
static_assert(offsetof(STAGE_WORK, stack) == 36);
static_assert(offsetof(STAGE_WORK, draw_flags) == 40);
static_assert(offsetof(STAGE_WORK, model) == 44);
static_assert(offsetof(STAGE_WORK, pos) == 48);
static_assert(offsetof(STAGE_WORK, pos0) == 84);
static_assert(offsetof(STAGE_WORK, alpha) == 96);
static_assert(offsetof(STAGE_WORK, colour) == 100);
static_assert(offsetof(STAGE_WORK, ang0) == 112);
static_assert(offsetof(STAGE_WORK, fade_step) == 112);
static_assert(offsetof(STAGE_WORK, ang) == 124);
static_assert(offsetof(STAGE_WORK, model_no) == 136);
static_assert(offsetof(STAGE_WORK, refresh) == 143);
static_assert(offsetof(STAGE_WORK, board_round) == 143);
static_assert(offsetof(STAGE_WORK, round_seen) == 144);
static_assert(offsetof(STAGE_WORK, owner_matrix) == 188);
static_assert(offsetof(STAGE_WORK, matrix) == 192);
static_assert(offsetof(STAGE_WORK, uv) == 256);
static_assert(offsetof(STAGE_WORK, fade_level) == 256);

inline STAGE_WORK* stage_work_of(WORK* w) { return reinterpret_cast<STAGE_WORK*>(w); }

// The current stage 0x00..0x0a (the low byte of stage_type, signed) in *index; any other value
// is the hole "stage_type N" and false.
bool stage_now(int32_t* index);

// Calls cell `index` of a stage handler table of `bytes` bytes. An index past the table or a cell
// holding no function is a hole named after the table (a cell that waits for a function not
// built yet: that function's name) and the call is skipped.
void stage_cell_call_work(const uint32_t* table, uint32_t bytes, int32_t index, const char* name, WORK* w);
void stage_cell_call_scroll(const uint32_t* table, uint32_t bytes, int32_t index, const char* name,
                            uint32_t scroll);

// An integer as f32, truncated toward zero as the console converts.
inline float stage_f32(int32_t v) { return ps2_float_value(ps2_float_from_int(v)); }
