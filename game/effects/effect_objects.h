// What every effect object shares: the 8-byte animation and its frame sounds (ef_char_set,
// ef_char_move, wk_chr_tbl_sd, declared in data_symbols.h), the common model record, curve values
// and the checks that keep game-data indexes in range.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/work.h"

// The common effect model set: entry 1 of model_work (32-byte entries).
inline uint32_t effect_model_record() { return port_data_addr_model_work + 32; }

// True when index < count. Otherwise the index came from damaged data or a broken rule module:
// reported once as a hole naming the table and index, and the work is erased, never shown.
bool effect_index_ok(WORK* w, const char* table, uint32_t index, uint32_t count);

// The player that owns a model effect, or nullptr (reported, work erased) when +24 names no
// player record.
PLW* effect_player(WORK* w, const char* who);

// A curve value: motion_float_liner's sample divided by 16 in console float arithmetic.
float effect_curve(uint32_t curve, int32_t t, int32_t count);

// A curve's turn of v degrees x 4096 as a 16-bit angle: ((v x 4096) x 65536 / 360 + 0.5), each
// step in single precision, truncated.
uint16_t effect_curve_turn(float v);

// The first frame's angle of the flashes: one of 16, an odd multiple of 1/32 turn.
uint16_t effect_spin();

// Single-precision constants of the angle conversions.
constexpr float effect_pi = 3.14159274f;
