// The character phase's model items: a WORK whose fields the board, plate, cursor and member
// kinds give names of their own, at the places the model drawing and the creator use.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "game/flow/work.h"

struct SEL_MODEL_ITEM {
  uint8_t live;        // +0
  uint8_t side;        // +1: 0 player 1 side, 1 player 2 side
  uint8_t shown;       // +2
  uint8_t list;        // +3
  uint8_t phase;       // +4: 0 start, 1 running; the window kinds use 2 as well
  uint8_t sub_step;    // +5
  uint8_t pulse_step;  // +6: the cursor's pulse
  uint8_t x7;
  uint32_t prev, next;  // +8, +12
  uint32_t move;        // +16: sel_item10
  uint32_t x20, x24;
  int16_t timer;       // +28: frames left of the current move
  int16_t timer2;      // +30: the cursor's cell move, the label's blink
  uint8_t item_kind;   // +32: cell of sel_item10_jmp__51
  uint8_t item_sub;    // +33: variant, or a member slot 0-2
  uint8_t last_id;     // +34: the creation model; the slot marker's last member
  int8_t tbl_index;    // +35: position and rotation tables; a character id for kinds 5 and 8
  uint8_t x36[4];
  uint32_t draw_flags;  // +40
  uint32_t model_set;   // +44: the record 64 bytes into model_work
  float pos[3];         // +48
  int32_t watch;        // +60: last observed value
  uint8_t x64[8];
  float scale[3];       // +72
  float speed[3];       // +84: slide step per frame
  float alpha;          // +96
  float tint[3];        // +100
  float rot_speed[3];   // +112: degrees per frame; the cursor's target x, y and pulse angle
  float rot[3];         // +124: degrees
  int16_t model_no;     // +136
  uint8_t blink;        // +138
  uint8_t x139[5];
  int32_t entry5, entry6;  // +144, +148: creation bytes no item reads
  int32_t gate;            // +152: the cursor's column
  int32_t gate_row;        // +156: the cursor's row
  uint8_t x160[96];
  float uv_ofs[2];  // +256
  uint8_t x264[56];
};
static_assert(sizeof(SEL_MODEL_ITEM) == sizeof(WORK));
static_assert(offsetof(SEL_MODEL_ITEM, side) == 1);
static_assert(offsetof(SEL_MODEL_ITEM, shown) == 2);
static_assert(offsetof(SEL_MODEL_ITEM, phase) == 4);
static_assert(offsetof(SEL_MODEL_ITEM, sub_step) == 5);
static_assert(offsetof(SEL_MODEL_ITEM, pulse_step) == 6);
static_assert(offsetof(SEL_MODEL_ITEM, move) == 16);
static_assert(offsetof(SEL_MODEL_ITEM, timer) == 28);
static_assert(offsetof(SEL_MODEL_ITEM, timer2) == 30);
static_assert(offsetof(SEL_MODEL_ITEM, item_kind) == 32);
static_assert(offsetof(SEL_MODEL_ITEM, item_sub) == 33);
static_assert(offsetof(SEL_MODEL_ITEM, last_id) == 34);
static_assert(offsetof(SEL_MODEL_ITEM, tbl_index) == 35);
static_assert(offsetof(SEL_MODEL_ITEM, draw_flags) == 40);
static_assert(offsetof(SEL_MODEL_ITEM, model_set) == 44);
static_assert(offsetof(SEL_MODEL_ITEM, pos) == 48);
static_assert(offsetof(SEL_MODEL_ITEM, watch) == 60);
static_assert(offsetof(SEL_MODEL_ITEM, scale) == 72);
static_assert(offsetof(SEL_MODEL_ITEM, speed) == 84);
static_assert(offsetof(SEL_MODEL_ITEM, alpha) == 96);
static_assert(offsetof(SEL_MODEL_ITEM, tint) == 100);
static_assert(offsetof(SEL_MODEL_ITEM, rot_speed) == 112);
static_assert(offsetof(SEL_MODEL_ITEM, rot) == 124);
static_assert(offsetof(SEL_MODEL_ITEM, model_no) == 136);
static_assert(offsetof(SEL_MODEL_ITEM, blink) == 138);
static_assert(offsetof(SEL_MODEL_ITEM, entry5) == 144);
static_assert(offsetof(SEL_MODEL_ITEM, entry6) == 148);
static_assert(offsetof(SEL_MODEL_ITEM, gate) == 152);
static_assert(offsetof(SEL_MODEL_ITEM, gate_row) == 156);
static_assert(offsetof(SEL_MODEL_ITEM, uv_ofs) == 256);

inline SEL_MODEL_ITEM* sel_model_item(WORK* w) { return reinterpret_cast<SEL_MODEL_ITEM*>(w); }

// Drawing flags the items set.
constexpr uint32_t sel_draw_translate = 0x1;
constexpr uint32_t sel_draw_rotate = 0x2 | 0x4 | 0x8;
constexpr uint32_t sel_draw_scale = 0x10;
constexpr uint32_t sel_draw_alpha = 0x20;
constexpr uint32_t sel_draw_tint = 0x400;
constexpr uint32_t sel_draw_uv = 0x4000;

extern "C" {
void sel_item10(WORK* w);
int32_t sel_item10_00(WORK* w);
int32_t sel_item10_01(WORK* w);
int32_t sel_item10_02(WORK* w);
int32_t sel_item10_03(WORK* w);
int32_t sel_item10_04(WORK* w);
int32_t sel_item10_05(WORK* w);
int32_t sel_item10_06(WORK* w);
int32_t sel_item10_07(WORK* w);
int32_t sel_item10_08(WORK* w);
int32_t sel_item10_09(WORK* w);
int32_t sel_item10_10(WORK* w);
int32_t sel_item10_11(WORK* w);
int32_t sel_item10_12(WORK* w);
}

// Shared by the kinds (select_model_items.cpp).
namespace sel_items {

bool choosing(uint32_t side);
bool keeping(uint32_t side);
// True, and nothing else done, while the frame counter is below `frame`.
bool before(uint32_t frame);
// Shown flag 0, then the work goes back to the pool.
void release(SEL_MODEL_ITEM* it);
// Releases the item when its side is not choosing; true when it did.
bool released_unless_choosing(SEL_MODEL_ITEM* it);
// The select model set: the record 64 bytes into model_work.
uint32_t model_set();
// Entry i of a position table (32 entries) or a rotation table (8), or nullptr, reported once.
const float* pos0(int32_t i);
const float* pos1(int32_t i);
const float* rot0(int32_t i);
const float* rot1(int32_t i);
// The point of a cell id 0-51, or nullptr, reported once.
const float* cell_point(int32_t id);
// The slide-in: start from `from` to `to` over n frames; one running frame.
void slide_start(SEL_MODEL_ITEM* it, const float* from, const float* to, int16_t n);
void slide_frame(SEL_MODEL_ITEM* it, const float* to);
// One frame of the slide between the item's own table entries.
void slide_own(SEL_MODEL_ITEM* it);
// sin and cos of an angle in degrees, the radians under the console float rules.
float sin_deg(float degrees);
float cos_deg(float degrees);
// The id of the side's cursor cell, and whether it is a team end cell.
int32_t cursor_cell_id(uint32_t side);
bool on_end_cell(uint32_t side);

}  // namespace sel_items
