// An easy select item: a WORK of list 5 whose fields the board, cursor, plate and step kinds give
// names of their own, at the places the model drawing, the colour fades and the arrows use.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "game/flow/work.h"

struct ESEL_ITEM {
  uint8_t live;        // +0
  uint8_t x1;
  uint8_t shown;       // +2
  uint8_t list;        // +3
  uint8_t phase;       // +4: the kind's own step
  uint8_t sub_step;    // +5: arrow cycle, kind 0x0e's colour state, kind 0x19's pulse step
  uint8_t pulse_init;  // +6: kind 0x19's pulse has started
  uint8_t arrow_hold;  // +7: the arrow ends its cycle and hides
  uint32_t prev, next;  // +8, +12
  uint32_t move;        // +16: esel_work_move
  uint32_t x20, x24;
  int16_t timer;        // +28
  int16_t timer2;       // +30
  uint8_t item_kind;    // +32: cell of esel_work_jmp__1531
  uint8_t last_groove;  // +33: kind 0x04's groove
  uint8_t item_var;     // +34: the creation entry's variant
  uint8_t x35[5];
  uint32_t draw_flags;  // +40
  uint32_t model_set;   // +44: the record 64 bytes into model_work
  float pos[3];         // +48
  uint8_t x60[12];
  float scale[3];       // +72
  float home[2];        // +84: where each arrow cycle starts
  float alpha_step;     // +92
  float alpha;          // +96
  float tint[3];        // +100
  float tint_step[3];   // +112: the arrows keep their position step in r or g, alpha step in b
  float rot[3];         // +124: degrees; kind 0x03's pulse step and angle, kind 0x05's growth
  int16_t model_no;     // +136
  uint8_t x138[5];
  uint8_t fade_period;  // +143: kind 0x17's placed flag
  int32_t model_base;   // +144
  uint8_t x148[108];
  float uv_ofs[2];      // +256
  uint8_t x264[56];
};
static_assert(sizeof(ESEL_ITEM) == sizeof(WORK));
static_assert(offsetof(ESEL_ITEM, shown) == 2);
static_assert(offsetof(ESEL_ITEM, phase) == 4);
static_assert(offsetof(ESEL_ITEM, sub_step) == 5);
static_assert(offsetof(ESEL_ITEM, pulse_init) == 6);
static_assert(offsetof(ESEL_ITEM, arrow_hold) == 7);
static_assert(offsetof(ESEL_ITEM, move) == 16);
static_assert(offsetof(ESEL_ITEM, timer) == 28);
static_assert(offsetof(ESEL_ITEM, timer2) == 30);
static_assert(offsetof(ESEL_ITEM, item_kind) == 32);
static_assert(offsetof(ESEL_ITEM, last_groove) == 33);
static_assert(offsetof(ESEL_ITEM, item_var) == 34);
static_assert(offsetof(ESEL_ITEM, draw_flags) == 40);
static_assert(offsetof(ESEL_ITEM, model_set) == 44);
static_assert(offsetof(ESEL_ITEM, pos) == 48);
static_assert(offsetof(ESEL_ITEM, scale) == 72);
static_assert(offsetof(ESEL_ITEM, home) == 84);
static_assert(offsetof(ESEL_ITEM, alpha_step) == 92);
static_assert(offsetof(ESEL_ITEM, alpha) == 96);
static_assert(offsetof(ESEL_ITEM, tint) == 100);
static_assert(offsetof(ESEL_ITEM, tint_step) == 112);
static_assert(offsetof(ESEL_ITEM, rot) == 124);
static_assert(offsetof(ESEL_ITEM, model_no) == 136);
static_assert(offsetof(ESEL_ITEM, fade_period) == 143);
static_assert(offsetof(ESEL_ITEM, model_base) == 144);
static_assert(offsetof(ESEL_ITEM, uv_ofs) == 256);

inline ESEL_ITEM* esel_item(WORK* w) { return reinterpret_cast<ESEL_ITEM*>(w); }
inline WORK* esel_work_of(ESEL_ITEM* it) { return reinterpret_cast<WORK*>(it); }

constexpr uint32_t esel_draw_translate = 0x1;
constexpr uint32_t esel_draw_rot_y = 0x4;
constexpr uint32_t esel_draw_rot_z = 0x8;
constexpr uint32_t esel_draw_scale = 0x10;
constexpr uint32_t esel_draw_alpha = 0x20;
constexpr uint32_t esel_draw_tint = 0x400;
constexpr uint32_t esel_draw_uv = 0x4000;

// Shared by the kinds (easy_select_items.cpp).
namespace esel_items {

// The model set every item draws from: the record 64 bytes into model_work.
uint32_t model_set();
// Copies colour entry n of esel_fad_tbl into alpha and tint; an entry past the table is refused
// (reported once) and the colour kept.
void colour(ESEL_ITEM* it, int32_t n);
// Fade blink (from, to, n) and one blink step.
void blink(ESEL_ITEM* it, int32_t from, int32_t to, int32_t n);
void blink_step(ESEL_ITEM* it);
// Decision flash: start (timer 32, colour 0); one frame, true at its end (colour then entry f,
// or kept when f is negative).
void flash_start(ESEL_ITEM* it);
bool flash_frame(ESEL_ITEM* it, int32_t a, int32_t f);
// Positions and rotations by index; nullptr for an index past the table (reported once).
const float* pos_entry(int32_t i);
const float* cell_point(int32_t v);
const float* ang_entry(int32_t i);
const float* scl_entry(int32_t i);
void set3(float* dst, const float* src);
// The picking flag of kinds 0x0e, 0x14 and 0x16.
bool picking();
bool takes_part(uint32_t side);
bool in_play(uint32_t side);
// The side's player record fields the items read.
int32_t kind_of(uint32_t side);
int32_t phase_of(uint32_t side);
bool decided(uint32_t side);
// Shown flag 0 and the work goes back to the pool.
void release(ESEL_ITEM* it);
// The arrows' start: home = pos x, y, the starting depth kept in uv_ofs u, colour 0.
void arrow_start(ESEL_ITEM* it);
// Their depth while running: the starting depth + 0.01.
void arrow_depth(ESEL_ITEM* it);

}  // namespace esel_items
