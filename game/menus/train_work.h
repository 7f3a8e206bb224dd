// The training record CS_Train_Work: the dummy's, the player's and the system settings the pause
// pages edit, then the recording state and the damage statistics the training control keeps.
// The frame-data harness and the pause read single bytes of it, so its layout is fixed.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "data_symbols.h"
#include "port/runtime/module_address.h"

struct CS_TRAIN {
  uint8_t dummy_opt[7];   // +0: vitality, gauge, control type, guard, guard crush, unguarded hit, down escape
  uint8_t x7;             // +7: restored with the dummy page's defaults
  uint8_t player_opt[6];  // +8: the player's side: the first five settings
  uint8_t x14[2];         // +14: restored with the player page's defaults
  uint8_t system_opt[7];  // +16: damage display, input display, CPU level, damage level, speed
  uint8_t x23;            // +23: restored with the system page's defaults
  uint8_t rec_state;      // +24: 0 idle, 1 recording or playing, 2 freeze or gap, 3 recording done
  uint8_t rec_open;       // +25: a recording without its end mark
  int8_t rec_wait;        // +26: frames of the freeze after a recording
  uint8_t sides_swapped;  // +27: the players exchanged sides on the select screen
  int16_t rec_timer;      // +28: frames left to record, or of the gap between two playbacks
  int16_t rec_index;      // +30: entry of rec_buff
  int16_t last_damage[2];   // +32
  int16_t combo_damage[2];  // +36
  int16_t max_damage[2];    // +40
  int16_t max_combo[2];     // +44
  uint8_t rec_valid;        // +48: a recording exists
  uint8_t stun_copy[2];     // +49: each side's player byte +414
  uint8_t piyo_copy[2];     // +51: each side's player byte +415
  uint8_t x53[11];
};
static_assert(sizeof(CS_TRAIN) == 64);
static_assert(sizeof(CS_TRAIN) == sizeof CS_Train_Work);
static_assert(offsetof(CS_TRAIN, x7) == 7);
static_assert(offsetof(CS_TRAIN, player_opt) == 8);
static_assert(offsetof(CS_TRAIN, x14) == 14);
static_assert(offsetof(CS_TRAIN, system_opt) == 16);
static_assert(offsetof(CS_TRAIN, x23) == 23);
static_assert(offsetof(CS_TRAIN, rec_state) == 24);
static_assert(offsetof(CS_TRAIN, rec_open) == 25);
static_assert(offsetof(CS_TRAIN, rec_wait) == 26);
static_assert(offsetof(CS_TRAIN, sides_swapped) == 27);
static_assert(offsetof(CS_TRAIN, rec_timer) == 28);
static_assert(offsetof(CS_TRAIN, rec_index) == 30);
static_assert(offsetof(CS_TRAIN, last_damage) == 32);
static_assert(offsetof(CS_TRAIN, combo_damage) == 36);
static_assert(offsetof(CS_TRAIN, max_damage) == 40);
static_assert(offsetof(CS_TRAIN, max_combo) == 44);
static_assert(offsetof(CS_TRAIN, rec_valid) == 48);
static_assert(offsetof(CS_TRAIN, stun_copy) == 49);
static_assert(offsetof(CS_TRAIN, piyo_copy) == 51);

inline CS_TRAIN* train_work() { return reinterpret_cast<CS_TRAIN*>(CS_Train_Work); }

// Control types of a training side (dummy_opt[2], copied to the system record's +300 + side).
constexpr uint8_t ctl_stand = 0;
constexpr uint8_t ctl_crouch = 1;
constexpr uint8_t ctl_jump = 2;
constexpr uint8_t ctl_cpu = 3;
constexpr uint8_t ctl_own_pad = 4;
constexpr uint8_t ctl_record = 5;
constexpr uint8_t ctl_playback = 6;
