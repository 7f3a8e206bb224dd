// The ratio phase's presentation objects: pool WORKs of list 5 run by dm02_move, one of eighteen
// steps by the step byte. The steps read the select state and the player records; rule modules
// read these objects by offset, so every field sits fixed.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/work.h"

struct DM02_WORK {
  uint8_t live;          // +0
  uint8_t dm02_last;     // +1: last value shown (a plate's character, a pattern)
  uint8_t shown;         // +2
  uint8_t list;          // +3
  uint8_t phase;         // +4
  uint8_t sub_step;      // +5
  uint8_t data6;
  uint8_t byte7;         // +7
  uint32_t prev;         // +8
  uint32_t next;         // +12
  uint32_t move;         // +16
  uint32_t data20;
  uint32_t owner;        // +24: the object this one follows
  int16_t timer;         // +28: start frame while waiting, then a count-down
  int16_t timer2;        // +30
  uint8_t dm02_member;   // +32
  uint8_t dm02_side;     // +33: side; a step's variant, digit place or motion entry
  int8_t dm02_var;       // +34
  uint8_t dm02_step;     // +35
  uint8_t data36[4];
  uint32_t draw_flags;   // +40
  uint32_t model_set;    // +44
  float pos[3];          // +48..+56
  uint8_t data60[12];
  float scale[3];        // +72..+80
  float speed[3];        // +84..+92
  float alpha;           // +96
  float tint[3];         // +100..+108
  float accel[3];        // +112..+120
  float rot[3];          // +124..+132: degrees
  int16_t model_no;      // +136
  uint8_t data138[6];
  int32_t model_copy;    // +144
  uint8_t data148[12];
  float rot_speed[3];    // +160..+168: degrees per frame
  float rot_accel[3];    // +172..+180
  uint8_t data184[72];
  float uv_ofs[2];       // +256, +260
  uint8_t data264[56];
};

static_assert(sizeof(DM02_WORK) == sizeof(WORK));
static_assert(offsetof(DM02_WORK, dm02_last) == 1);
static_assert(offsetof(DM02_WORK, shown) == 2);
static_assert(offsetof(DM02_WORK, phase) == 4);
static_assert(offsetof(DM02_WORK, sub_step) == 5);
static_assert(offsetof(DM02_WORK, byte7) == 7);
static_assert(offsetof(DM02_WORK, move) == 16);
static_assert(offsetof(DM02_WORK, owner) == 24);
static_assert(offsetof(DM02_WORK, timer) == 28);
static_assert(offsetof(DM02_WORK, timer2) == 30);
static_assert(offsetof(DM02_WORK, dm02_member) == 32);
static_assert(offsetof(DM02_WORK, dm02_side) == 33);
static_assert(offsetof(DM02_WORK, dm02_var) == 34);
static_assert(offsetof(DM02_WORK, dm02_step) == 35);
static_assert(offsetof(DM02_WORK, draw_flags) == 40);
static_assert(offsetof(DM02_WORK, model_set) == 44);
static_assert(offsetof(DM02_WORK, pos) == 48);
static_assert(offsetof(DM02_WORK, scale) == 72);
static_assert(offsetof(DM02_WORK, speed) == 84);
static_assert(offsetof(DM02_WORK, alpha) == 96);
static_assert(offsetof(DM02_WORK, tint) == 100);
static_assert(offsetof(DM02_WORK, accel) == 112);
static_assert(offsetof(DM02_WORK, rot) == 124);
static_assert(offsetof(DM02_WORK, model_no) == 136);
static_assert(offsetof(DM02_WORK, model_copy) == 144);
static_assert(offsetof(DM02_WORK, rot_speed) == 160);
static_assert(offsetof(DM02_WORK, rot_accel) == 172);
static_assert(offsetof(DM02_WORK, uv_ofs) == 256);

inline DM02_WORK* dm02_of(WORK* w) { return reinterpret_cast<DM02_WORK*>(w); }
inline WORK* work_of(DM02_WORK* d) { return reinterpret_cast<WORK*>(d); }

constexpr uint32_t dm02_list = 5;

// Helpers the steps share (ratio_presentation.cpp).
namespace dm02 {

uint16_t clock();                 // SelectWork +10
bool gate(const DM02_WORK* w);    // the clock has reached the start frame
bool count_down(int16_t& t);      // true when it has run out
void set_model(DM02_WORK* w, int32_t n);
void remove(DM02_WORK* w);
// The side's player record, team size and pattern; false (with a hole under `table`) when the
// side lies outside 0-1.
bool side_ok(uint32_t side, const char* table);
uint32_t team_size(uint32_t side);
uint32_t pattern(uint32_t side);  // SelectWork +22 + side
bool takes_part(uint32_t side);
bool confirmed(uint32_t side);    // the side's bit of SelectWork +24
// The ratio level of member m for a team of n with pattern p; false (a hole) outside the table.
bool ratio_level(uint32_t n, uint32_t p, uint32_t m, uint32_t* level);
// A position of the steps' team tables ([side] [pattern] [member] for teams of 2 and 3, [side]
// for one); false (a hole under the table's name) when an index lies outside.
bool team_pos(DM02_WORK* w, uint32_t n, uint32_t s, uint32_t p, uint32_t m, const float* one, const float* two,
              const float* three, const char* const names[3]);
void copy3(float* out, const float* in);

}  // namespace dm02
