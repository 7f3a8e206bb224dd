// One move of a command list, or the body of a named per-move check: the recognizer on one of the
// player's command records (or a button window in its place, or after it), the gates tested left
// to right, the starter, and the writes of a started move. A list is a run of such entries; the
// first that starts a move ends the list for the frame, so later recognizers do not step.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/player/command_record.h"
#include "port/runtime/routine_pointer.h"

// The start tests, starters and strength routines every row calls; the tests point them at
// recorders to see the order of calls.
namespace row_call {
extern port_routine<int32_t(PLW*)> pl_sp_ok_ck;
extern port_routine<int32_t(PLW*)> pl_sp_ok_ck2;
extern port_routine<int32_t(PLW*)> super_ck;
extern port_routine<int32_t(PLW*)> super3_ck;
extern port_routine<int32_t(PLW*)> super_ok_ck;
extern port_routine<int32_t(PLW*)> super_ok_ck2;
extern port_routine<int32_t(PLW*)> pl_btn_ck;
extern port_routine<int32_t(PLW*)> pl_btn_ck2;
extern port_routine<int32_t(PLW*, int32_t)> land_pos_ck2;
extern port_routine<void(PLW*)> pl_special_set;
extern port_routine<void(PLW*)> pl_super_set;
extern port_routine<void(PLW*, CMD_REC*)> pl_sp_punch;
extern port_routine<void(PLW*, CMD_REC*)> pl_sp_kick;
extern port_routine<void(PLW*, CMD_REC*)> combo_punch;
extern port_routine<void(PLW*, CMD_REC*)> combo_kick;
extern port_routine<void(PLW*)> pl_com_all_clr;
}  // namespace row_call

namespace command_row {

using Motion = int32_t (*)(PLW*, CMD_REC*);
using Window = int32_t (*)(PLW*);
using Check = int32_t (*)(PLW*);

namespace gate {
// The marks of a row's gate, each one test; a super's U is `super, super_ok`, U2 `super,
// super_ok2`, U3 `super3, super_ok`, B3 `super3, btn`.
enum Gate : uint8_t {
  end = 0,
  S,          // pl_sp_ok_ck
  S2,         // pl_sp_ok_ck2
  super,      // super_ck
  super3,     // super3_ck
  super_ok,   // super_ok_ck
  super_ok2,  // super_ok_ck2
  btn,        // pl_btn_ck
  btn2,       // pl_btn_ck2
  no_shell,   // +470 is 0: none of the player's shells is alive
  ground,     // +343 is 0
  air,        // +343 is nonzero
  land16,     // land_pos_ck2(-16) answers 0
  land24,     // land_pos_ck2(-24) answers 0
  own,        // the row's own test (`test`), where the row places it
};
}  // namespace gate
using gate::Gate;

constexpr size_t max_gates = 6;

enum class Start : uint8_t { special, super };
// +431 after the start: 1, 0, or not written (the starter's 1 stays).
enum class Counter : uint8_t { set, clear, kept };
// +164 := +438: always, never, or only when the row starts on the ground.
enum class Faces : uint8_t { yes, no, ground_only };
// The routine called last on the row's record: none, the strength routines, or a level-3 super's
// +322 := 2 followed by clearing every command record.
enum class Strength : uint8_t { none, sp_punch, sp_kick, combo_punch, combo_kick, level3 };

constexpr int8_t keep = -1;

struct Row {
  Motion motion = nullptr;  // called first, on the record at `record`
  uint16_t record = 0;      // offset of the row's command record in the player record
  Window window = nullptr;  // a window check after the recognizer (reached only when it reported), or in its place
  Gate gates[max_gates] = {};      // the gate, or the ground form's gate
  Gate air_gates[max_gates] = {};  // the air form's gate, when the row has one
  Start start = Start::special;
  int16_t number = 0;          // +512
  int16_t air_number = keep;   // +512 of the air form; keep: as `number`
  Counter counter = Counter::set;
  Faces faces = Faces::yes;
  Strength strength = Strength::none;
  int8_t strength_after = keep;   // +322 := this after the strength routine, unless keep
  void (*after)(PLW*) = nullptr;  // further writes of the row, last
  bool (*test)(PLW*) = nullptr;   // the test of the gate mark `own`
};

// An entry of a list: a row written in the list, or a check of its own (a named or list-only
// check, the guard-cancel entry).
struct Entry {
  Row row = {};
  Check check = nullptr;
};

// The player's command record at a byte offset of its record.
inline CMD_REC* record_at(PLW* p, uint16_t offset) {
  return reinterpret_cast<CMD_REC*>(reinterpret_cast<uint8_t*>(p) + offset);
}

// Tests the gate marks in order; false at the first that fails. `own` is the row's own test.
bool gates_pass(PLW* p, const Gate* gates, bool (*own)(PLW*) = nullptr);

// The writes of a row whose recognizer and gate passed: starter, +512, +431, facing, strength,
// the row's further writes.
void begin(PLW* p, const Row& row, bool air_form);

// A provoke: the start-button window in place of a recognizer, S, the number; no strength
// routine, the records kept.
constexpr Row provoke(int16_t number, Counter counter = Counter::clear) {
  return {.window = cmd_start_check, .gates = {gate::S}, .number = number, .counter = counter};
}

// 1 when the row started its move, 0 otherwise (nothing written).
int32_t run(PLW* p, const Row& row);

// Runs the entries in order until one answers nonzero; that answer, or 0.
int32_t run_list(PLW* p, const Entry* entries, size_t count);

template <size_t N>
int32_t run_list(PLW* p, const Entry (&entries)[N]) {
  return run_list(p, entries, N);
}

}  // namespace command_row
