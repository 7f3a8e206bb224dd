// The select screen's shared state: the 32-byte SelectWork record that its phases, per-player
// steps, cursor and objects read, the player-record and system-record fields it fills, and the
// small helpers every unit of the screen uses.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/flow/work.h"

struct SELECT_WORK {
  uint8_t sel_phase;          // +0: index into sel_main_main__157 (0-11)
  uint8_t x1;
  uint8_t ratio_state;        // +2: state of the ratio phase (0-3)
  uint8_t x3;                 // cleared with +2..+5
  uint8_t side_step[2];       // +4 + side: step of the side's per-player step table
  uint8_t team_slot[2];       // +6 + side: members decided so far, also the member being chosen
  uint8_t done_bits;          // +8: sides done with the current phase's steps
  uint8_t full_bits;          // +9: groove phase 1; character phase: sides whose team is complete
  uint16_t frame_ctr;         // +10: frame counter of the current scene part
  int16_t phase_timer;        // +12: phase countdown
  uint8_t cursor_cell[2][2];  // +14 + 2 side: the side's grid cursor {column, row}
  uint8_t x18[2];             // +18 + side: cleared at the character phase's start
  uint8_t pick_state[2];      // +20 + side: 255 locked, 0 ready, 1 decided, 3 counted, 2 next prepared
  uint8_t ratio_pattern[2];   // +22 + side: ratio pattern 0-2
  uint8_t ratio_bits;         // +24: sides that confirmed their ratio; 48 once the phase finished
  uint8_t delay_ctr[2];       // +25 + side: roulette delay, or the ratio phase's lever delay
  uint8_t sel_progress;       // +27: 0 at entry, 1 after the groove phase, 255 at the end
  uint8_t sel_sides;          // +28: SYSTEM_WORK +260 taken at entry
  uint8_t roulette_idx[2];    // +29 + side: index into pl_rand_tbl
  uint8_t x31;
};
static_assert(sizeof(SELECT_WORK) == 32);
static_assert(offsetof(SELECT_WORK, sel_phase) == 0);
static_assert(offsetof(SELECT_WORK, ratio_state) == 2);
static_assert(offsetof(SELECT_WORK, x3) == 3);
static_assert(offsetof(SELECT_WORK, side_step) == 4);
static_assert(offsetof(SELECT_WORK, team_slot) == 6);
static_assert(offsetof(SELECT_WORK, done_bits) == 8);
static_assert(offsetof(SELECT_WORK, full_bits) == 9);
static_assert(offsetof(SELECT_WORK, frame_ctr) == 10);
static_assert(offsetof(SELECT_WORK, phase_timer) == 12);
static_assert(offsetof(SELECT_WORK, cursor_cell) == 14);
static_assert(offsetof(SELECT_WORK, x18) == 18);
static_assert(offsetof(SELECT_WORK, pick_state) == 20);
static_assert(offsetof(SELECT_WORK, ratio_pattern) == 22);
static_assert(offsetof(SELECT_WORK, ratio_bits) == 24);
static_assert(offsetof(SELECT_WORK, delay_ctr) == 25);
static_assert(offsetof(SELECT_WORK, sel_progress) == 27);
static_assert(offsetof(SELECT_WORK, sel_sides) == 28);
static_assert(offsetof(SELECT_WORK, roulette_idx) == 29);

inline SELECT_WORK* sel_work() { return reinterpret_cast<SELECT_WORK*>(SelectWork); }

// The 20-byte pad record of a side (PLW +1260): held, newly pressed and auto-repeat bits.
struct SEL_PSW {
  uint16_t held;    // +0
  uint16_t x2;
  uint16_t press;   // +4
  uint8_t x6[10];
  uint16_t repeat;  // +16
  uint16_t x18;
};
static_assert(sizeof(SEL_PSW) == 20);
static_assert(offsetof(SEL_PSW, press) == 4);
static_assert(offsetof(SEL_PSW, repeat) == 16);

constexpr uint16_t pad_up = 0x0001;
constexpr uint16_t pad_down = 0x0002;
constexpr uint16_t pad_left = 0x0004;
constexpr uint16_t pad_right = 0x0008;
constexpr uint16_t pad_decide = 0x8770;  // every decision button

// Entry ids of the character grid besides the characters 0-47.
constexpr uint8_t sel_id_random0 = 48;
constexpr uint8_t sel_id_end0 = 49;
constexpr uint8_t sel_id_random1 = 50;
constexpr uint8_t sel_id_end1 = 51;
constexpr uint8_t sel_id_empty = 128;
constexpr uint8_t sel_id_none = 255;

inline bool sel_id_random(uint32_t id) { return id == sel_id_random0 || id == sel_id_random1; }
inline bool sel_id_end(uint32_t id) { return id == sel_id_end0 || id == sel_id_end1; }

// The side of a player record, 0 or 1 whatever its byte holds, so a per-side index never leaves
// its pair.
inline uint32_t sel_side(const PLW* p) { return p->side_no & 1u; }
inline PLW* sel_player(uint32_t side) { return &player_work[side & 1u]; }

// The entry id of the map cell under a side's cursor point (kinds 9-14; a diagonal cell's
// other half is the cell before it); false off the map or on a cell of another kind.
bool sel_point_entry(uint32_t side, uint32_t* entry);

// The side's pad record this frame (through PLW +1260), and its copy of the previous frame.
SEL_PSW sel_psw(const PLW* p);
const SEL_PSW* sel_old_psw(uint32_t side);
// Both pad records copied into old_sw_data, as every select frame ends.
void sel_keep_pads();

// A bit of a per-character bit set of two words (ids 0-31 in the first, 32-47 in the second);
// ids above 47 read as clear.
inline bool sel_char_bit(const uint32_t* bits, uint32_t id) {
  if (id > 47) return false;
  return (bits[id >> 5] >> (id & 31)) & 1u;
}
inline bool sel_unlocked(uint32_t id) { return sel_char_bit(sys_work()->unlock_bits, id); }
inline bool sel_edit_colour(uint32_t id) { return sel_char_bit(sys_work()->edit_colour_bits, id); }

// True when ch is one of the side's members 0..count-1.
inline bool sel_among_members(const PLW* p, uint32_t ch, uint32_t count) {
  for (uint32_t i = 0; i < count && i < 3; i++) {
    if (p->team_char[i] == ch) return true;
  }
  return false;
}

// The side's team style (SYSTEM_WORK +299), at most 3 so nothing writes past three members.
inline uint32_t sel_team_style() {
  uint32_t style = sys_work()->team_style;
  return style > 3 ? 3 : style;
}

// Advances the side's roulette to its next candidate (unlocked, and not one of the first
// `members` members unless a team may repeat one); false, with the index unchanged, when the
// table holds none.
bool sel_roulette_advance(PLW* p, uint32_t side, uint32_t members);

// Select sound k of the side (VorqSnd_sl_vo_Req(4 x side + k)).
void sel_sound(uint32_t side, int32_t k);

extern "C" {
int32_t point_lever_ck(PLW* p);
void point_hosei(PLW* p, int32_t code);
void cursor_sub2(PLW* p);
void cursor_ck2(PLW* p);
void sel_next_player_set(PLW* p);
uint32_t sel_color_set(int32_t side, int32_t member, int32_t request);
void sel_cursor_maps_build();
void ratio_select();
void ratio_ratio_adjust(PLW* p);
int32_t LoadBusyCheckOnce(uint32_t file);
void load_req_player_face_once(PLW* p, int32_t member);
void load_player_face(int32_t sides);
void sel_item01_set();
void sel_item02_set();
void sel_item03_set();
void sel_item04_set();
void sel_item05_set();
void sel_item10_set();
void sel_item14_set();
void dm02_00_set();
void dm02_00_set2();
void dm02_00_set2_sub(int32_t side, int32_t member);
void pl_sel_disp(PLW* p);
void sel_stage();
void SelectMainMove();
}
