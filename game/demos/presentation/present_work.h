// The presentation object: a pool WORK that draws one model of the presentation model set and
// steps itself each frame; the round and fight calls, the round results and the special finishes
// are made of them. Rule modules and the steps read it by offset, so every field sits fixed.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/work.h"

struct PRESENT_WORK {
  uint8_t live;          // +0
  uint8_t char_id;       // +1
  uint8_t shown;         // +2: pieces start hidden and show themselves at their appear frame
  uint8_t list;          // +3
  uint8_t phase;         // +4
  uint8_t state;         // +5: state of the finishing-move animation routines
  uint8_t data6[2];
  uint32_t prev;         // +8
  uint32_t next;         // +12
  uint32_t move;         // +16
  uint32_t data20;
  uint32_t owner;        // +24: the controller whose counter the piece follows
  int16_t frame;         // +28: controllers: counter from 0; pieces: appear frame
  int16_t life;          // +30: lifetime; pieces: arrive frame; finishing-move pieces: own counter
  uint8_t kind;          // +32: index into the move routine's table
  uint8_t sub_kind;      // +33: result code of a result controller, copied onto its pieces
  uint8_t vanish_style;  // +34: 0 fades the alpha, 1 darkens the colour
  uint8_t index;         // +35: piece within its group
  uint8_t data36[4];
  uint32_t draw_flags;   // +40
  uint32_t model_set;    // +44: module address of the presentation model set
  float pos[3];          // +48..+56: z is also the depth key
  uint8_t data60[12];
  float scale[3];        // +72..+80
  float step[3];         // +84..+92: per-frame step of the running animation
  float alpha;           // +96
  float colour[3];       // +100..+108
  float goal[3];         // +112..+120: end position or end scale; per-frame steps of some routines
  float angle[3];        // +124..+132: degrees about x, y, z
  int16_t model_no;      // +136
  uint8_t data138[5];
  uint8_t vanish;        // +143: the owner's frame at which the piece starts to vanish
  int32_t part;          // +144: part number, the same as +136
  uint8_t data148[12];
  float alpha_step;      // +160: special KO shards' alpha step
  uint8_t data164[156];
};

static_assert(sizeof(PRESENT_WORK) == sizeof(WORK));
static_assert(offsetof(PRESENT_WORK, shown) == 2);
static_assert(offsetof(PRESENT_WORK, phase) == 4);
static_assert(offsetof(PRESENT_WORK, state) == 5);
static_assert(offsetof(PRESENT_WORK, move) == 16);
static_assert(offsetof(PRESENT_WORK, owner) == 24);
static_assert(offsetof(PRESENT_WORK, frame) == 28);
static_assert(offsetof(PRESENT_WORK, life) == 30);
static_assert(offsetof(PRESENT_WORK, kind) == 32);
static_assert(offsetof(PRESENT_WORK, sub_kind) == 33);
static_assert(offsetof(PRESENT_WORK, vanish_style) == 34);
static_assert(offsetof(PRESENT_WORK, index) == 35);
static_assert(offsetof(PRESENT_WORK, draw_flags) == 40);
static_assert(offsetof(PRESENT_WORK, model_set) == 44);
static_assert(offsetof(PRESENT_WORK, pos) == 48);
static_assert(offsetof(PRESENT_WORK, scale) == 72);
static_assert(offsetof(PRESENT_WORK, step) == 84);
static_assert(offsetof(PRESENT_WORK, alpha) == 96);
static_assert(offsetof(PRESENT_WORK, colour) == 100);
static_assert(offsetof(PRESENT_WORK, goal) == 112);
static_assert(offsetof(PRESENT_WORK, angle) == 124);
static_assert(offsetof(PRESENT_WORK, model_no) == 136);
static_assert(offsetof(PRESENT_WORK, vanish) == 143);
static_assert(offsetof(PRESENT_WORK, part) == 144);
static_assert(offsetof(PRESENT_WORK, alpha_step) == 160);

// Draw flags of the work-model drawing that presentation objects use.
constexpr uint32_t draw_depth = 0x1;
constexpr uint32_t draw_rot_x = 0x2;
constexpr uint32_t draw_rot_y = 0x4;
constexpr uint32_t draw_rot_z = 0x8;
constexpr uint32_t draw_scale = 0x10;
constexpr uint32_t draw_alpha = 0x20;
constexpr uint32_t draw_colour = 0x400;
constexpr uint32_t draw_board = 0x10000;

// The fight presentation's list.
constexpr uint32_t present_list = 6;

inline PRESENT_WORK* present_of(WORK* w) { return reinterpret_cast<PRESENT_WORK*>(w); }
inline WORK* work_of(PRESENT_WORK* p) { return reinterpret_cast<WORK*>(p); }

// The presentation model set that load_tex_dm05 fills: the record at byte 96 of model_work.
inline uint32_t present_model_set() { return port_addr(&model_work[3]); }

// A presentation object from the pool (zeroed, hidden, phase 0) with its move slot, kind and the
// presentation model set; nullptr when the pool is empty.
PRESENT_WORK* present_pull(uint32_t list, uint32_t mode, uint32_t move, uint8_t kind);

// The piece a presentation object follows (its owner, +24). Only a work of the pool is read: a
// damaged owner field hides and releases the object instead, and gives nullptr.
PRESENT_WORK* present_owner(PRESENT_WORK* p);
