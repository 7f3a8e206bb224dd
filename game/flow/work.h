// The game's object records: WORK (pool objects), HITCK_WORK (shells with hit data) and the
// header the player records share with them. Game data, rule modules and the state hashes read
// these records by offset, so every field below sits at a fixed place.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "port/runtime/module_address.h"
#include "port/runtime/slot_call.h"

// Work-list numbers and the list byte (+3) of records outside the ten lists.
constexpr uint32_t work_list_count = 10;
constexpr uint8_t work_list_hitck = 128;  // hit-check chain 0, high bit set
constexpr uint8_t work_list_player = 255;

constexpr uint32_t work_pool_size = 300;
constexpr uint32_t hitck_pool_size = 32;

// Object phases (+4): init, move, die, erase.
constexpr uint8_t work_phase_init = 0;
constexpr uint8_t work_phase_move = 1;
constexpr uint8_t work_phase_die = 2;
constexpr uint8_t work_phase_erase = 3;

// Pull_work and Pull_hitck place a new record by mode.
constexpr uint32_t pull_top = 0;
constexpr uint32_t pull_end = 1;
constexpr uint32_t pull_next = 2;  // right after ref
constexpr uint32_t pull_prev = 3;  // right before ref

struct WORK {
  uint8_t live;       // +0: work_kill acts only when set
  uint8_t char_id;    // +1: owner's character 0x00-0x2f
  uint8_t shown;      // +2: put on its draw stack by the transfer step
  uint8_t list;       // +3: 0-9, 128 hit-check, 255 player
  uint8_t phase;      // +4: 0 init, 1 move, 2 die, 3 erase (players: routine bytes +4..+7)
  uint8_t rtn[3];     // +5..+7
  uint32_t prev;      // +8: previous in its list; while free, the next free record
  uint32_t next;      // +12: next in its list; kept when the record is released
  uint32_t move;      // +16: slot called with the work each time its list runs
  uint8_t data20[4];  // +20
  uint32_t owner;     // +24: creating work or player
  int16_t timer0;     // +28
  int16_t timer1;     // +30
  uint8_t kind[4];    // +32..+35: kind and index bytes from the creator
  int8_t stack;       // +36: draw stack 0-7
  int8_t colour;      // +37: colour number
  uint8_t data38[2];
  uint32_t disp_flags;  // +40
  uint32_t model;       // +44: model or sprite record
  float pos[3];         // +48..+56
  union {               // +60: 16.16 x; integer part at +62
    int32_t x;
    struct {
      uint16_t x_frac;
      int16_t x_int;
    };
  };
  union {  // +64: 16.16 y; integer part at +66
    int32_t y;
    struct {
      uint16_t y_frac;
      int16_t y_int;
    };
  };
  uint8_t data68[56];
  float angle[3];  // +124..+132
  uint8_t data136[3];
  int8_t prio;  // +139: draw priority within the stack, higher first
  uint8_t side;  // +140: 0 player 1, 1 player 2
  uint8_t data141[3];
  int32_t speed_x;  // +144: 16.16
  int32_t speed_y;  // +148
  int32_t accel_x;  // +152
  int32_t accel_y;  // +156
  uint32_t char_data;  // +160: character data record
  uint8_t facing;      // +164
  uint8_t data165;
  int16_t pal_base;  // +166: players 0 for side 0, 8 for side 1
  uint8_t data168[8];
  uint8_t frame_copy[8];  // +176..+183: the current animation frame's bytes
  uint32_t frame;         // +184: current CHAR_FRAME
  uint8_t data188[132];
};

static_assert(sizeof(WORK) == 320);
static_assert(offsetof(WORK, live) == 0);
static_assert(offsetof(WORK, char_id) == 1);
static_assert(offsetof(WORK, shown) == 2);
static_assert(offsetof(WORK, list) == 3);
static_assert(offsetof(WORK, phase) == 4);
static_assert(offsetof(WORK, rtn) == 5);
static_assert(offsetof(WORK, prev) == 8);
static_assert(offsetof(WORK, next) == 12);
static_assert(offsetof(WORK, move) == 16);
static_assert(offsetof(WORK, owner) == 24);
static_assert(offsetof(WORK, timer0) == 28);
static_assert(offsetof(WORK, timer1) == 30);
static_assert(offsetof(WORK, kind) == 32);
static_assert(offsetof(WORK, stack) == 36);
static_assert(offsetof(WORK, colour) == 37);
static_assert(offsetof(WORK, disp_flags) == 40);
static_assert(offsetof(WORK, model) == 44);
static_assert(offsetof(WORK, pos) == 48);
static_assert(offsetof(WORK, x) == 60);
static_assert(offsetof(WORK, x_int) == 62);
static_assert(offsetof(WORK, y) == 64);
static_assert(offsetof(WORK, y_int) == 66);
static_assert(offsetof(WORK, angle) == 124);
static_assert(offsetof(WORK, prio) == 139);
static_assert(offsetof(WORK, side) == 140);
static_assert(offsetof(WORK, speed_x) == 144);
static_assert(offsetof(WORK, speed_y) == 148);
static_assert(offsetof(WORK, accel_x) == 152);
static_assert(offsetof(WORK, accel_y) == 156);
static_assert(offsetof(WORK, char_data) == 160);
static_assert(offsetof(WORK, facing) == 164);
static_assert(offsetof(WORK, pal_base) == 166);
static_assert(offsetof(WORK, frame_copy) == 176);
static_assert(offsetof(WORK, frame) == 184);

// A shell: the WORK header, then hit data that belong to the shell code.
struct HITCK_WORK {
  WORK wk;
  uint8_t hit_data[64];  // +320
};
static_assert(sizeof(HITCK_WORK) == 384);
static_assert(offsetof(HITCK_WORK, hit_data) == 320);

// A player record begins with the WORK header; the player's own fields follow from +320. Only
// the fields the work system touches are named here.
constexpr uint32_t plw_size = 1488;
constexpr uint32_t plw_persist_start = 1228;  // bytes from here on survive a scene reset

struct PLW {
  WORK wk;
  uint8_t data320[86];
  uint8_t variant;  // +406: variant flag (the blade hit sounds read the opponent's)
  uint8_t data407[82];
  uint8_t groove;  // +489: groove kind 0..5, 255 none
  uint8_t data490[13];
  uint8_t ko_state;  // +503: KO sequence state
  uint8_t data504[440];
  uint32_t opponent;  // +944: the other side's PLW
  uint8_t data948[360];
  uint8_t team_char[3];  // +1308: the team's character ids
  uint8_t data1311[14];
  uint8_t team_count;  // +1325: team members
  uint8_t data1326[15];
  int8_t face_variant;  // +1341
  uint8_t data1342[10];
  uint8_t side_no;    // +1352: 0 player 1, 1 player 2
  uint8_t cpu;        // +1353
  uint8_t sel_char;   // +1354: selected character
  uint8_t data1355;
  uint32_t char_data_start;  // +1356: the loaded character data
  uint8_t data1360[20];
  uint8_t sel_colour;  // +1380: selected colour number
  uint8_t data1381[107];
};
static_assert(sizeof(PLW) == plw_size);
static_assert(offsetof(PLW, variant) == 406);
static_assert(offsetof(PLW, groove) == 489);
static_assert(offsetof(PLW, ko_state) == 503);
static_assert(offsetof(PLW, opponent) == 944);
static_assert(offsetof(PLW, team_char) == 1308);
static_assert(offsetof(PLW, team_count) == 1325);
static_assert(offsetof(PLW, face_variant) == 1341);
static_assert(offsetof(PLW, side_no) == 1352);
static_assert(offsetof(PLW, cpu) == 1353);
static_assert(offsetof(PLW, sel_char) == 1354);
static_assert(offsetof(PLW, char_data_start) == 1356);
static_assert(offsetof(PLW, sel_colour) == 1380);

// One draw stack: the module addresses of the works to draw, highest priority first.
constexpr uint32_t draw_stack_count = 8;
constexpr uint32_t draw_stack_slots = 128;
typedef uint32_t DRAW_STACK[draw_stack_slots];

inline WORK* work_at(uint32_t address) { return port_at<WORK>(address); }

// The move slot's type: called with the work it belongs to. A hit-check work's move slot takes
// its HITCK_WORK, which has the same type in the function table.
using work_move_fn = void(WORK*);
using hitck_move_fn = void(HITCK_WORK*);

// An object kind's move slot usually runs one cell of its four-cell phase table (init, move,
// die, erase) by +4. The cells take and return integers, as the common erase step
// Push_work__as_i32_i32 (a generated adapter, declared in data_symbols.h) does. A phase past the table or an empty cell is a hole under `hole`.
inline int32_t work_phase_call(const uint32_t* table, WORK* w, const char* hole) {
  uint32_t phase = w->phase;
  uint32_t slot = phase <= work_phase_erase ? table[phase] : 0;
  return port_slot_call<int32_t(int32_t)>(slot, hole, static_cast<int32_t>(port_addr(w)));
}

extern "C" {
// Pools and lists.
WORK* Pull_work(WORK* ref, uint32_t list, uint32_t mode);
void Push_work(WORK* work);
void Work_move(uint32_t list);
void Work_chain_init(uint32_t list);
void Work_init();
void Work_init_all();
void Work_init_all_all();
int32_t work_kill(WORK* work);
HITCK_WORK* Pull_hitck(HITCK_WORK* ref, uint32_t list, uint32_t mode);
void Push_hitck(HITCK_WORK* work);
void Hitck_move(uint32_t list);
void Hitck_init();

// Draw stacks and draw queues.
void WorkStackClear();
void Player_trans();
void Hitck_trans(uint32_t list);
void Work_trans(uint32_t list);
void WorkStackSort();
void GameTransReset();
void GameTransSet(uint32_t slot);
void SysTransReset();
void SysTransSet(uint32_t slot);
}
