// The options record CS_Option_Work: the player's settings and the unlock flags that play progress
// sets. Code all over the game reads single bytes of it by offset and "system.sav" stores it
// whole, so its 128 bytes keep a fixed layout.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "data_symbols.h"
#include "port/runtime/routine_pointer.h"
#include "port/runtime/scene_loaders.h"  // character_count

struct CS_OPTION {
  uint8_t difficulty;     // +0: CPU difficulty
  uint8_t round_time;     // +1: round time index
  uint8_t damage_level;   // +2
  uint8_t game_speed;     // +3
  uint8_t unused4;        // +4: part of the options scene's change test only
  uint8_t stereo;         // +5: 1 stereo, 0 mono; a loaded save keeps the running value
  uint8_t auto_save;      // +6
  uint8_t vibration;      // +7: bit 0 player 1, bit 1 player 2
  uint8_t select_kind;    // +8: non-zero runs the easy select
  uint8_t continue_kind;  // +9: read by the win demo and the continue screen
  uint8_t edit_grooves;   // +10: the two edited grooves may be used
  uint8_t music;          // +11
  uint8_t effects;        // +12: every sound and voice request is dropped while 0
  uint8_t extended;       // +13: the mode select's extended list
  uint8_t x14[2];
  float adjust_x;         // +16: screen adjust, whole numbers -10 to +10
  float adjust_y;         // +20
  uint8_t x24[5];
  uint8_t option29;       // +29: copied to the system record, nothing reads it
  uint8_t x30;
  uint8_t stage_unlock;   // +31: bits 0 and 1 open one hidden stage each
  uint16_t buttons[2][8];  // +32: game function of each pad button, player 1 then player 2
  uint8_t rounds_single;  // +64: rounds against the CPU with one human, minus one
  uint8_t rounds_versus;  // +65: the same with two humans
  uint8_t cpu_side[2];    // +66: in versus, that side is played by the CPU
  uint8_t vitality_rule[2];  // +68: the extra rules, player 1 / player 2
  uint8_t guard_rule[2];     // +70
  uint8_t gauge_rule[2];     // +72
  uint8_t crush_rule[2];     // +74
  uint8_t same_char;         // +76: the same character more than once in a team
  uint8_t hide_cockpit;      // +77
  uint8_t extra_page;        // +78: the extra options page is offered
  uint8_t groove_limit_off;  // +79: lifts the groove edit's points limit
  uint8_t boss_mode;         // +80: the boss mode is unlocked
  uint8_t x81[47];
};
static_assert(sizeof(CS_OPTION) == 128);
static_assert(sizeof(CS_OPTION) == sizeof CS_Option_Work);
static_assert(offsetof(CS_OPTION, round_time) == 1);
static_assert(offsetof(CS_OPTION, damage_level) == 2);
static_assert(offsetof(CS_OPTION, game_speed) == 3);
static_assert(offsetof(CS_OPTION, stereo) == 5);
static_assert(offsetof(CS_OPTION, auto_save) == 6);
static_assert(offsetof(CS_OPTION, vibration) == 7);
static_assert(offsetof(CS_OPTION, select_kind) == 8);
static_assert(offsetof(CS_OPTION, continue_kind) == 9);
static_assert(offsetof(CS_OPTION, edit_grooves) == 10);
static_assert(offsetof(CS_OPTION, music) == 11);
static_assert(offsetof(CS_OPTION, effects) == 12);
static_assert(offsetof(CS_OPTION, extended) == 13);
static_assert(offsetof(CS_OPTION, adjust_x) == 16);
static_assert(offsetof(CS_OPTION, adjust_y) == 20);
static_assert(offsetof(CS_OPTION, option29) == 29);
static_assert(offsetof(CS_OPTION, stage_unlock) == 31);
static_assert(offsetof(CS_OPTION, buttons) == 32);
static_assert(offsetof(CS_OPTION, rounds_single) == 64);
static_assert(offsetof(CS_OPTION, rounds_versus) == 65);
static_assert(offsetof(CS_OPTION, cpu_side) == 66);
static_assert(offsetof(CS_OPTION, vitality_rule) == 68);
static_assert(offsetof(CS_OPTION, guard_rule) == 70);
static_assert(offsetof(CS_OPTION, gauge_rule) == 72);
static_assert(offsetof(CS_OPTION, crush_rule) == 74);
static_assert(offsetof(CS_OPTION, same_char) == 76);
static_assert(offsetof(CS_OPTION, hide_cockpit) == 77);
static_assert(offsetof(CS_OPTION, extra_page) == 78);
static_assert(offsetof(CS_OPTION, groove_limit_off) == 79);
static_assert(offsetof(CS_OPTION, boss_mode) == 80);

inline CS_OPTION* option_record() { return reinterpret_cast<CS_OPTION*>(CS_Option_Work); }

// Unlock events: the bits of the system record's pending-event byte (+374) that endings and clear
// demos raise and the auto save applies.
constexpr uint32_t unlock_extras = 1u << 0;     // extended list, edited grooves, stage 8
constexpr uint32_t unlock_character = 1u << 1;  // stage 9 and the character of Sys+327
constexpr uint32_t unlock_boss = 1u << 2;
constexpr uint32_t unlock_extra_page = 1u << 3;
constexpr uint32_t unlock_groove_limit = 1u << 4;

// The record bytes (and usable character) of every event bit set in `events`. The caller keeps
// the pending byte: it announces and clears one bit at a time.
void option_unlock_apply(uint32_t events);

// The usable-character words UsePlayer, bit id mod 32 of word id / 32.
uint32_t use_player_word(uint32_t word);
void set_use_player_word(uint32_t word, uint32_t bits);

// The music calls of the check after a load, behind pointers a test may point at recorders.
namespace option_call {
extern port_routine<void(int32_t)> VorqSnd_stream_play;
extern port_routine<int32_t()> sdStreamStopN;
}  // namespace option_call
