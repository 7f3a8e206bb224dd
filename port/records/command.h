// The command record: the 8-byte state of one command recognizer. Character code, the CPU player
// and rule modules address these bytes by offset inside the player record.
#pragma once
#include <stddef.h>
#include <stdint.h>

struct CMD_REC {
  int8_t state;    // +0: index into the recognizer's state table; 0 is always the first step
  uint8_t pos;     // +1: next pattern word (index in u16 words); circle: table index 0-3
  uint8_t aux;     // +2: circle: turning sense 1 or 255; rapid press: press counter
  uint8_t timer;   // +3: calls left in the current window (charge count while charging)
  uint8_t flag;    // +4: caller's request for the facing-relative lever, cleared by the steps
  uint8_t report;  // +5: two-frame report counter
  int16_t result;  // +6: buttons of the completing frame, or a running count
};
static_assert(sizeof(CMD_REC) == 8);
static_assert(offsetof(CMD_REC, state) == 0);
static_assert(offsetof(CMD_REC, pos) == 1);
static_assert(offsetof(CMD_REC, aux) == 2);
static_assert(offsetof(CMD_REC, timer) == 3);
static_assert(offsetof(CMD_REC, flag) == 4);
static_assert(offsetof(CMD_REC, report) == 5);
static_assert(offsetof(CMD_REC, result) == 6);
