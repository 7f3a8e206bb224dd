// What the command lists of characters 0x00-0x0f share beyond the row protocol: the rows whose
// gate or writes the protocol has no mark for (the provoke, the button-pair moves, a mode byte
// tested before the recognizer), the follow-up fields the characters' move code reads, and the
// height rule of the air kicks.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/player/command_row.h"

namespace lists00 {

using namespace command_row;

// Follow-up bytes of the characters' own moves (+960..).
inline uint8_t& air_teleport_used(PLW* p) { return p->char_work[963 - 960]; }  // 0x05
inline uint8_t& second_kick(PLW* p) { return p->char_work[964 - 960]; }       // 0x0b, s16 with +965
inline uint8_t& second_kick_strength(PLW* p) { return p->char_work[965 - 960]; }
inline uint8_t* kick_bits(PLW* p) { return &p->char_work[970 - 960]; }         // 0x07, s16
inline uint8_t& air_kick(PLW* p) { return p->char_work[972 - 960]; }          // 0x0c
inline uint8_t& air_kick_strength(PLW* p) { return p->char_work[973 - 960]; }
// +34: the side a teleport or warp goes toward.
inline uint8_t& teleport_side(PLW* p) { return p->wk.kind[34 - 32]; }

inline uint16_t changed_buttons(const PLW* p) { return p->lever_face[lever_changed]; }

// 2 for heavy, 1 for medium, 0 for light among the changed kicks.
inline uint8_t changed_kick_strength(const PLW* p) {
  uint16_t w = changed_buttons(p);
  return (w & 0x40) != 0 ? 2 : (w & 0x20) != 0 ? 1 : 0;
}

// The player's height above the ground passes the limit of its direction of travel.
inline bool above(const PLW* p, int32_t falling, int32_t rising) {
  int32_t h = static_cast<int32_t>(p->wk.y_int) + static_cast<int32_t>(p->floor_y);
  return h > (p->wk.speed_y < 0 ? falling : rising);
}

// In special N: in play, in the special mode, running move N.
inline bool in_special(const PLW* p, uint16_t number) {
  return p->wk.phase == 1 && p->wk.rtn[0] == 0 && p->wk.rtn[1] == 7 && p->special_no == number;
}

constexpr Gate U[] = {gate::super, gate::super_ok};
constexpr Gate U3[] = {gate::super3, gate::super_ok};

constexpr Row super_row(Motion m, uint16_t record, const Gate (&g)[2], int16_t number, Strength s) {
  return {.motion = m, .record = record, .gates = {g[0], g[1]}, .start = Start::super, .number = number,
          .strength = s};
}
// A super that starts only while none of the player's shells is alive, tested between its halves.
constexpr Row shell_super(Motion m, uint16_t record, Gate gauge, int16_t number, Strength s) {
  return {.motion = m, .record = record, .gates = {gauge, gate::no_shell, gate::super_ok}, .start = Start::super,
          .number = number, .strength = s};
}
constexpr Row special(Motion m, uint16_t record, int16_t number, Strength s) {
  return {.motion = m, .record = record, .gates = {gate::S}, .number = number, .strength = s};
}
constexpr Row shell_special(Motion m, uint16_t record, int16_t number, Strength s) {
  return {.motion = m, .record = record, .gates = {gate::no_shell, gate::S}, .number = number, .strength = s};
}
// The 214+K of 0x00, 0x01, 0x0d and 0x0f: in the air special 3 keeping the facing, on the ground 2 turned.
constexpr Row kick_214(uint16_t record) {
  return {.motion = cmd_214k_check, .record = record, .gates = {gate::S}, .air_gates = {gate::S2}, .number = 2,
          .air_number = 3, .faces = Faces::ground_only, .strength = Strength::sp_kick};
}

using command_row::provoke;

// A move on two punches or two kicks changed together (no recognizer): S, strength 0, the
// records kept.
constexpr Row pair_move(Window window, int16_t number) {
  return {.window = window, .gates = {gate::S}, .number = number, .strength_after = 0};
}

// A row that runs only while `test` holds; its recognizer does not step otherwise.
inline int32_t run_if(PLW* p, bool test, const Row& row) { return test ? run(p, row) : 0; }

// The row with a test of its own after its recognizer and window, first in its gate (in both
// forms).
constexpr Row tested(Row r, bool (*test)(PLW*)) {
  bool air_form = r.air_gates[0] != gate::end;
  for (size_t i = max_gates - 1; i > 0; i--) {
    r.gates[i] = r.gates[i - 1];
    if (air_form) r.air_gates[i] = r.air_gates[i - 1];
  }
  r.gates[0] = gate::own;
  if (air_form) r.air_gates[0] = gate::own;
  r.test = test;
  return r;
}

}  // namespace lists00
