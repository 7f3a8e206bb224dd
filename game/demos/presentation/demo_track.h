// The objects of the start and win demos: pool WORKs of list 5 that follow keyframe tracks on the
// demo clock (SYSTEM_WORK +14). The record, the two table sets of the tracks and the helpers the
// object routines share. Rule modules read these objects by offset, so every field sits fixed.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/work.h"

struct DM_WORK {
  uint8_t live;          // +0
  uint8_t char_id;       // +1
  uint8_t shown;         // +2
  uint8_t list;          // +3
  uint8_t phase;         // +4: 0 waiting and starting, 1 moving
  uint8_t state;         // +5: sub-state of the kinds that have one
  uint8_t data6;
  int8_t code;           // +7: low byte of the part number
  uint32_t prev;         // +8
  uint32_t next;         // +12
  uint32_t move;         // +16
  uint32_t data20;
  uint32_t owner;        // +24
  int16_t count;         // +28: start frame, then frames into the segment; a kind's own counter
  int16_t length;        // +30: frames of the segment; a kind's own counter
  int8_t key_a;          // +32: parameter A, the position key set
  uint8_t key_b;         // +33: parameter B, the angle (and scale) key set, 255 none
  int8_t segment;        // +34
  int8_t id;             // +35: routine id
  uint8_t data36[4];
  uint32_t draw_flags;   // +40
  uint32_t model_set;    // +44
  float pos[3];          // +48..+56: z is the depth key
  uint8_t data60[12];
  float scale[3];        // +72..+80
  float step;            // +84: a kind's step (scroll speed, fade step, amplitude)
  float step_y;          // +88: a kind's second step or amplitude
  float step_z;          // +92: a kind's third step
  float alpha;           // +96
  float colour[3];       // +100..+108
  float step2;           // +112: a kind's second step (deceleration, growth)
  uint8_t data116[8];
  float angle[3];        // +124..+132: degrees about x, y, z
  int16_t part;          // +136: part inside the model set
  uint8_t data138[5];
  uint8_t blink;         // +143
  int32_t turn;          // +144: the stage picture's angle counter; a kind's countdown
  uint8_t data148[12];
  uint32_t times;        // +160: module address of the time list
  int16_t last;          // +164: index of the last time
  int16_t start;         // +166: start frame
  int16_t alpha_set;     // +168: alpha key set (start demo)
  uint8_t data170[86];
  float uv[2];           // +256, +260: texture offset
  uint8_t data264[56];
};

static_assert(sizeof(DM_WORK) == sizeof(WORK));
static_assert(offsetof(DM_WORK, shown) == 2);
static_assert(offsetof(DM_WORK, phase) == 4);
static_assert(offsetof(DM_WORK, state) == 5);
static_assert(offsetof(DM_WORK, code) == 7);
static_assert(offsetof(DM_WORK, move) == 16);
static_assert(offsetof(DM_WORK, owner) == 24);
static_assert(offsetof(DM_WORK, count) == 28);
static_assert(offsetof(DM_WORK, length) == 30);
static_assert(offsetof(DM_WORK, key_a) == 32);
static_assert(offsetof(DM_WORK, key_b) == 33);
static_assert(offsetof(DM_WORK, segment) == 34);
static_assert(offsetof(DM_WORK, id) == 35);
static_assert(offsetof(DM_WORK, draw_flags) == 40);
static_assert(offsetof(DM_WORK, model_set) == 44);
static_assert(offsetof(DM_WORK, pos) == 48);
static_assert(offsetof(DM_WORK, scale) == 72);
static_assert(offsetof(DM_WORK, step) == 84);
static_assert(offsetof(DM_WORK, step_y) == 88);
static_assert(offsetof(DM_WORK, step_z) == 92);
static_assert(offsetof(DM_WORK, alpha) == 96);
static_assert(offsetof(DM_WORK, colour) == 100);
static_assert(offsetof(DM_WORK, step2) == 112);
static_assert(offsetof(DM_WORK, angle) == 124);
static_assert(offsetof(DM_WORK, part) == 136);
static_assert(offsetof(DM_WORK, blink) == 143);
static_assert(offsetof(DM_WORK, turn) == 144);
static_assert(offsetof(DM_WORK, times) == 160);
static_assert(offsetof(DM_WORK, last) == 164);
static_assert(offsetof(DM_WORK, start) == 166);
static_assert(offsetof(DM_WORK, alpha_set) == 168);
static_assert(offsetof(DM_WORK, uv) == 256);

inline DM_WORK* dm_of(WORK* w) { return reinterpret_cast<DM_WORK*>(w); }
inline WORK* work_of(DM_WORK* d) { return reinterpret_cast<WORK*>(d); }

// The list of the demo objects and the scene model set (model_work +64) they draw.
constexpr uint32_t demo_list = 5;
inline uint32_t scene_model_set() { return port_addr(&model_work[0]) + 64; }

// The demo clock.
int16_t demo_clock();

// One demo's track tables: position key sets and angle (also scale) key sets.
struct dm_key_tables {
  const uint32_t* pos;
  uint32_t pos_count;
  const char* pos_name;
  const uint32_t* ang;
  uint32_t ang_count;
  const char* ang_name;
};
extern const dm_key_tables dm03_keys;
extern const dm_key_tables dm06_keys;

// The track steps and setters for the object routines. Each setter returns false when it erased
// the object (a key-set index outside its table, reported once as a hole under the table's name);
// the routine then stops for the frame.
bool dm_start(DM_WORK* w);  // false while waiting or when the list was refused
void dm_seek(DM_WORK* w);
bool dm_end_check(DM_WORK* w);  // true when it erased the object
// The end test of dm_end_check without the erasing: the object stands on its last key and its list
// ends with -1.
bool dm_at_erasing_end(const DM_WORK* w);
bool dm_pos(DM_WORK* w, const dm_key_tables& t);
bool dm_ang(DM_WORK* w, const dm_key_tables& t);
bool dm_scl(DM_WORK* w, const dm_key_tables& t);
bool dm_alp(DM_WORK* w);
bool dm_uv(DM_WORK* w);
// Position and angles set to one key, no time.
bool dm_tbl(DM_WORK* w, const dm_key_tables& t, uint32_t key);
// The scale with a fixed key set: +33 holds it for the call and is put back after.
bool dm_scl_with(DM_WORK* w, const dm_key_tables& t, uint8_t set);

// The object erased with one hole naming the table whose index was outside it.
void dm_refuse(DM_WORK* w, const char* table);

// An object of a scene table's 8-byte entry {s16 part, u8 A, u8 B, s8 time list, u8 kind, s16 start}
// at the end of the demo list, hidden, with its move slot and the scene model set; a time-list
// number outside `times` refuses it. False when the pool is empty.
bool dm_entry_object(const uint8_t* entry, uint32_t move, const uint32_t* times, uint32_t time_count,
                     const char* times_name);

// The blink or texture row of the demo scenes' kind that has one: with A = 4 the object shows for
// 21 frames and hides for 21 (+5 the started flag, +28 the countdown), else its V offset is row A
// of `rows` in sixteenths of the texture.
void dm_blink_or_row(DM_WORK* w, const uint8_t* rows, uint32_t row_count, const char* rows_name);
