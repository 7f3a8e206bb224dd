// The menu and select-screen items: a WORK read through the field names the items give it (the
// model drawing and the widescreen placement read the same offsets), the draw flags, and the
// routines the mode select's models and the select screens' items share.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "game/flow/work.h"

struct SEL_ITEM {
  uint8_t live;       // +0
  uint8_t player;     // +1: player index 0 or 1
  uint8_t shown;      // +2
  uint8_t list;       // +3
  uint8_t phase;      // +4: 0 set-up, 1 running, 2 finished
  uint8_t sub;        // +5: sub-step within phase 1
  uint8_t sub_flag;   // +6: fade direction of the groove cursors
  uint8_t x7;
  uint32_t prev;      // +8
  uint32_t next;      // +12
  uint32_t move;      // +16: move slot
  uint32_t target;    // +20
  uint32_t owner;     // +24: owner work; children follow it
  int16_t timer;      // +28: frame timer
  int16_t count;      // +30: second counter (animation frame, digit, blink count, angle)
  uint8_t kind;       // +32
  uint8_t sub_kind;   // +33: row of the position tables, or the mode-select entry
  uint8_t base_part;  // +34: base part, or a remembered groove
  uint8_t index;      // +35: current part or table index; the mode-select kind
  uint8_t x36;
  uint8_t prop_no;    // +37: property number of the groove panel's icons
  uint8_t x38[2];
  uint32_t flags;     // +40: draw flags
  uint32_t model;     // +44: model record address
  float pos[3];       // +48..+56
  uint8_t x60[12];
  float scale[3];     // +72..+80
  float speed[3];     // +84..+92: per-frame speeds (the pulses' scale and colour steps at +84, +92)
  float alpha;        // +96
  float rgb[3];       // +100..+108
  float vec112[3];    // +112..+120: acceleration, target y, or the panels' target and step
  float rot[3];       // +124..+132: degrees
  int16_t part;       // +136: drawn part
  uint8_t x138[5];
  uint8_t counter;    // +143: table index or frame counter
  int32_t val144;     // +144: part copy, spark part
  int32_t val148;     // +148: noise interval
  int32_t val152;     // +152: remembered groove
  int32_t val156;     // +156: pulse accumulator, noise timer
  uint8_t x160[96];
  float uv[2];        // +256, +260: texture offset
  uint8_t x264[56];
};
static_assert(sizeof(SEL_ITEM) == sizeof(WORK));
static_assert(offsetof(SEL_ITEM, player) == 1);
static_assert(offsetof(SEL_ITEM, shown) == 2);
static_assert(offsetof(SEL_ITEM, phase) == 4);
static_assert(offsetof(SEL_ITEM, sub) == 5);
static_assert(offsetof(SEL_ITEM, sub_flag) == 6);
static_assert(offsetof(SEL_ITEM, move) == 16);
static_assert(offsetof(SEL_ITEM, owner) == 24);
static_assert(offsetof(SEL_ITEM, timer) == 28);
static_assert(offsetof(SEL_ITEM, count) == 30);
static_assert(offsetof(SEL_ITEM, kind) == 32);
static_assert(offsetof(SEL_ITEM, sub_kind) == 33);
static_assert(offsetof(SEL_ITEM, base_part) == 34);
static_assert(offsetof(SEL_ITEM, index) == 35);
static_assert(offsetof(SEL_ITEM, prop_no) == 37);
static_assert(offsetof(SEL_ITEM, flags) == 40);
static_assert(offsetof(SEL_ITEM, model) == 44);
static_assert(offsetof(SEL_ITEM, pos) == 48);
static_assert(offsetof(SEL_ITEM, scale) == 72);
static_assert(offsetof(SEL_ITEM, speed) == 84);
static_assert(offsetof(SEL_ITEM, alpha) == 96);
static_assert(offsetof(SEL_ITEM, rgb) == 100);
static_assert(offsetof(SEL_ITEM, vec112) == 112);
static_assert(offsetof(SEL_ITEM, rot) == 124);
static_assert(offsetof(SEL_ITEM, part) == 136);
static_assert(offsetof(SEL_ITEM, counter) == 143);
static_assert(offsetof(SEL_ITEM, val144) == 144);
static_assert(offsetof(SEL_ITEM, val148) == 148);
static_assert(offsetof(SEL_ITEM, val152) == 152);
static_assert(offsetof(SEL_ITEM, val156) == 156);
static_assert(offsetof(SEL_ITEM, uv) == 256);

inline SEL_ITEM* sel_item(WORK* w) { return reinterpret_cast<SEL_ITEM*>(w); }
inline WORK* item_work(SEL_ITEM* i) { return reinterpret_cast<WORK*>(i); }

// Draw flags (+40) as the model drawing reads them.
constexpr uint32_t draw_place = 0x1;  // translate, and order by z
constexpr uint32_t draw_rot_x = 0x2;
constexpr uint32_t draw_rot_y = 0x4;
constexpr uint32_t draw_rot_z = 0x8;
constexpr uint32_t draw_scale = 0x10;
constexpr uint32_t draw_alpha = 0x20;
constexpr uint32_t draw_colour = 0x400;
constexpr uint32_t draw_uv = 0x4000;

// The two model records of the menus: the menu set and the screen set.
uint32_t menu_model_record();    // model_work + 64
uint32_t screen_model_record();  // model_work + 96

// An item that leaves: hidden first, then its work goes back to the pool.
void item_release(SEL_ITEM* i);

// Row `row` of a table of `rows` rows of `width` floats, or nullptr with the table's name reported
// once as a hole.
const float* table_row(const float* table, uint32_t rows, uint32_t width, int32_t row, const char* name);

extern "C" {
// The motion arithmetic on three-float vectors in module memory.
int32_t dm09_dist_calc(float* out, float* from, float* to);
int32_t dm09_sp_calc_ss(float* distance, float* speed, float* accel, int32_t n);
int32_t dm09_sp_calc_as(float* distance, float* speed, float* accel, int32_t n);
int32_t dm09_pos_add(float* pos, float* speed, float* accel);

// The mode select's models and the shared pulses and straight motions.
void cs_menu_move(WORK* w);
void cs_menu_000(WORK* w);
void cs_menu_000__matched(WORK* w);
void cs_menu_001(WORK* w);
void cs_menu_002(WORK* w);
void cs_menu_003(WORK* w);
void cs_menu_004(WORK* w);
void cs_menu_005(WORK* w);
void cs_menu_006(WORK* w);
void cs_menu_007(WORK* w);
void menu_model_set00();
void mode_cover_set();
void menu_model_set01();
uint32_t sel_item00_set();
void lozenge_reset(WORK* w);
void lozenge_sub(WORK* w);
void mdl_blink_init(WORK* w);
void mdl_blink_sub(WORK* w);
void mdl_pos_set(WORK* w, const float* motion);
void mdl_rot_set(WORK* w, const float* motion);

// The select screens' items.
void sel_item00(WORK* w);
void sel_item01(WORK* w);
void sel_item02(WORK* w);
void sel_item03(WORK* w);
void sel_item04(WORK* w);
void sel_item05(WORK* w);
uint32_t sel_spark_set(WORK* flash);
}
