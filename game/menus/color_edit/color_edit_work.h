// The colour edit's work record, pinned by offset (the mode main, the message windows, the menu
// items and the screen objects read it by offset), the palette entries the mode uses, and the
// routines its files share.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/graphics/sprite_sheet.h"
#include "port/pads/game_pad.h"

struct COLOR_EDIT_WORK {
  int8_t column;          // +0: menu cursor column
  int8_t row;             // +1: menu cursor row, 0-3
  uint8_t item;           // +2: menu item under the cursor, 1-7
  int8_t name_cursor;     // +3: 0-7
  int8_t colour;          // +4: selected colour index, 1-15
  int8_t base_colour;     // +5: default colour set, 0-7
  int8_t component;       // +6: component cursor 0-2, or the extras' channel
  int8_t lit;             // +7: component bars lit: 0 none, 1 the cursor's, 2 all three
  int8_t copy_source;     // +8: colour index copied from, 0 none
  uint8_t unsaved;        // +9: 0x01 colours changed, 0x02 name changed
  uint8_t saved_note;     // +10: a save this visit: the way out shows window 3
  uint8_t new_mark;       // +11: the save in progress marked the character first
  int8_t side;            // +12: player being served
  int8_t char_id;         // +13: character being edited
  uint8_t card_screen;    // +14: 1 while a memory-card screen runs
  int8_t answer;          // +15: question answer, or the extras entry's value
  uint8_t name[8];        // +16: the name being edited
  int8_t extras_row;      // +24: extras entry 0-8
  int8_t offset[3];       // +25..+27: channel offsets at bits 10-14, 5-9, 0-4
  uint16_t mask;          // +28: colours the tools change, 0 all
  uint8_t unsaved_at_open;  // +30
  uint8_t x31;
};
static_assert(sizeof(COLOR_EDIT_WORK) == 32);
static_assert(offsetof(COLOR_EDIT_WORK, row) == 1);
static_assert(offsetof(COLOR_EDIT_WORK, item) == 2);
static_assert(offsetof(COLOR_EDIT_WORK, name_cursor) == 3);
static_assert(offsetof(COLOR_EDIT_WORK, colour) == 4);
static_assert(offsetof(COLOR_EDIT_WORK, base_colour) == 5);
static_assert(offsetof(COLOR_EDIT_WORK, component) == 6);
static_assert(offsetof(COLOR_EDIT_WORK, lit) == 7);
static_assert(offsetof(COLOR_EDIT_WORK, copy_source) == 8);
static_assert(offsetof(COLOR_EDIT_WORK, unsaved) == 9);
static_assert(offsetof(COLOR_EDIT_WORK, saved_note) == 10);
static_assert(offsetof(COLOR_EDIT_WORK, new_mark) == 11);
static_assert(offsetof(COLOR_EDIT_WORK, side) == 12);
static_assert(offsetof(COLOR_EDIT_WORK, char_id) == 13);
static_assert(offsetof(COLOR_EDIT_WORK, card_screen) == 14);
static_assert(offsetof(COLOR_EDIT_WORK, answer) == 15);
static_assert(offsetof(COLOR_EDIT_WORK, name) == 16);
static_assert(offsetof(COLOR_EDIT_WORK, extras_row) == 24);
static_assert(offsetof(COLOR_EDIT_WORK, offset) == 25);
static_assert(offsetof(COLOR_EDIT_WORK, mask) == 28);
static_assert(offsetof(COLOR_EDIT_WORK, unsaved_at_open) == 30);

inline COLOR_EDIT_WORK* cew() { return reinterpret_cast<COLOR_EDIT_WORK*>(color_edit_work); }

constexpr uint8_t unsaved_colours = 0x01;
constexpr uint8_t unsaved_name = 0x02;

// Palette entries of ColorRam the mode uses.
constexpr int32_t plt_edit = 0;       // the palette being edited
constexpr int32_t plt_second = 1;     // the second palette of default set 0
constexpr int32_t plt_select = 2;     // the selected colour in white, the rest black
constexpr int32_t plt_shadow = 3;     // all black
constexpr int32_t plt_backup_a = 4;   // the last committed palette
constexpr int32_t plt_backup_b = 5;   // the extras' snapshot, or the edit stored before a save

constexpr uint32_t edit_chars = 48;
constexpr uint32_t edit_colour_bytes = 32;
constexpr uint32_t edit_name_bytes = 8;
constexpr uint16_t colour_opaque = 0x8000;

// SYSTEM_WORK bytes of the mode: +4 scene step, +5 menu item, +6 its sub-step, +8 timer, +10
// the extras' channel flag, +12 the visit flag.
inline uint8_t* ce_sys() { return reinterpret_cast<uint8_t*>(sys_work()); }
inline uint8_t& ce_step() { return ce_sys()[4]; }
inline uint8_t& ce_item() { return ce_sys()[5]; }
inline uint8_t& ce_sub() { return ce_sys()[6]; }
inline int16_t& ce_timer() { return *reinterpret_cast<int16_t*>(ce_sys() + 8); }
inline int16_t& ce_extras_flag() { return *reinterpret_cast<int16_t*>(ce_sys() + 10); }
inline int16_t& ce_visit() { return *reinterpret_cast<int16_t*>(ce_sys() + 12); }

// The player being served, its character and colour number.
inline PLW& ce_player() { return player_work[cew()->side & 1]; }
// The character id of the player being served, kept inside the 48 edits.
inline uint32_t ce_player_char() { return ce_player().wk.char_id % edit_chars; }
inline uint32_t ce_edit_char() { return static_cast<uint8_t>(cew()->char_id) % edit_chars; }

// New presses of the player being served (0 when its pad record lies outside memory).
uint16_t ce_presses();
// The held word of the player being served.
uint16_t ce_held();

// Colour i of a palette entry.
inline uint16_t* plt_colours(int32_t entry) { return ColorRam[entry].colour; }
inline void plt_copy(int32_t to, int32_t from) { memcpy(plt_colours(to), plt_colours(from), 32); }
// Whether colour i (1-15) is one the extras tools change.
inline bool ce_masked(uint32_t i) { return cew()->mask == 0 || (cew()->mask >> i & 1) != 0; }

// A timer runs out in the frame where it was 1 or less.
inline bool ce_runs_out(int16_t& t) {
  int16_t v = t;
  t = static_cast<int16_t>(v - 1);
  return v <= 1;
}

// The routine the port's save-first rule resumes after a file-flow save (6 or 7, 0 none).
extern "C" uint8_t port_ce_resume_step;
