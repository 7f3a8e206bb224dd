// Survival's chart, roulette and banner items: a WORK of list 5 whose move slot is dc13_move,
// with the fields the survival demos' creators fill and the item ids' machines use.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "game/flow/work.h"

struct DC13_ITEM {
  uint8_t live;        // +0
  uint8_t x1;
  uint8_t shown;       // +2
  uint8_t list;        // +3
  uint8_t phase;       // +4: step of the id's machine, 0 at creation
  uint8_t x5[2];
  uint8_t model_copy;  // +7: a copy of model_no
  uint32_t prev, next;  // +8, +12
  uint32_t move;        // +16: dc13_move
  uint32_t owner_plw;   // +20: the survival player's PLW
  uint32_t x24;
  int16_t timer;        // +28: countdown of the current move
  int16_t timer2;       // +30: start delay, or the roulette card's candidate
  uint8_t item_var;     // +32: variant (creation byte 2)
  uint8_t item_var2;    // +33: second variant (creation byte 3)
  uint8_t colour_no;    // +34: the highlight's current target colour
  uint8_t dc13_id;      // +35: cell of dc13_jmp_tbl__338
  uint8_t x36[4];
  uint32_t draw_flags;  // +40
  uint32_t model_set;   // +44: the record 64 bytes into model_work
  float pos[3];         // +48
  uint8_t x60[12];
  float scale[3];       // +72
  float speed[3];       // +84: per-frame step of the current move
  float alpha;          // +96
  float tint[3];        // +100
  float tint_step[3];   // +112: the highlight's colour steps (b also its depth-scale step)
  float rot[3];         // +124: degrees
  int16_t model_no;     // +136
  uint8_t x138[6];
  int32_t pos_index;    // +144: dc13_pos00 entry; ids 1 and 8 the opponent number as well
  int32_t entry_no;     // +148: id 4's card number
  int32_t scale_index;  // +152: dc13_scl00 entry; not 0: the item shows a portrait
  uint8_t x156[100];
  float uv_ofs[2];  // +256
  uint8_t x264[56];
};
static_assert(sizeof(DC13_ITEM) == sizeof(WORK));
static_assert(offsetof(DC13_ITEM, shown) == 2);
static_assert(offsetof(DC13_ITEM, phase) == 4);
static_assert(offsetof(DC13_ITEM, model_copy) == 7);
static_assert(offsetof(DC13_ITEM, move) == 16);
static_assert(offsetof(DC13_ITEM, owner_plw) == 20);
static_assert(offsetof(DC13_ITEM, timer) == 28);
static_assert(offsetof(DC13_ITEM, timer2) == 30);
static_assert(offsetof(DC13_ITEM, item_var) == 32);
static_assert(offsetof(DC13_ITEM, item_var2) == 33);
static_assert(offsetof(DC13_ITEM, colour_no) == 34);
static_assert(offsetof(DC13_ITEM, dc13_id) == 35);
static_assert(offsetof(DC13_ITEM, draw_flags) == 40);
static_assert(offsetof(DC13_ITEM, model_set) == 44);
static_assert(offsetof(DC13_ITEM, pos) == 48);
static_assert(offsetof(DC13_ITEM, scale) == 72);
static_assert(offsetof(DC13_ITEM, speed) == 84);
static_assert(offsetof(DC13_ITEM, alpha) == 96);
static_assert(offsetof(DC13_ITEM, tint) == 100);
static_assert(offsetof(DC13_ITEM, tint_step) == 112);
static_assert(offsetof(DC13_ITEM, rot) == 124);
static_assert(offsetof(DC13_ITEM, model_no) == 136);
static_assert(offsetof(DC13_ITEM, pos_index) == 144);
static_assert(offsetof(DC13_ITEM, entry_no) == 148);
static_assert(offsetof(DC13_ITEM, scale_index) == 152);
static_assert(offsetof(DC13_ITEM, uv_ofs) == 256);

inline DC13_ITEM* dc13_item(WORK* w) { return reinterpret_cast<DC13_ITEM*>(w); }

// The model of the survival scene's set (the record 64 bytes into model_work), with its copy at +7.
void dc13_set_model(DC13_ITEM* it, int32_t model);
// The portrait tile of character c on its page (a 4 x 4 grid of faces).
void dc13_portrait_tile(DC13_ITEM* it, uint8_t c);

// The system record's survival demo fields the items read and write (s16 at +14 .. +22).
struct DC13_FIELDS {
  int16_t roulette_start;  // +14: the card waits until it is not 0
  int16_t turn_count;      // +16: half turns the card makes
  int16_t turn_counter;    // +18: raised by the card, shown by the counter digits
  int16_t roulette_state;  // +20: 1 the card is done, 2 the banners come in
  int16_t flip_request;    // +22: id 4's cards turn while it is not 0
};
constexpr uint32_t dc13_fields_offset = 14;
