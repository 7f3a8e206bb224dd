// What the CPU's basic operations and its per-frame actions share: the routines of other areas
// they call (through pointers the tests point at recorders; those not built yet by name, a hole
// reported once and skipped), and the small tests both sides repeat.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace cpu_call {

extern port_routine<uint32_t()> Rnd;
extern port_routine<int32_t(PLW*)> auto_atck_set;
extern port_routine<void(PLW*)> cancel_time_set;
extern port_routine<void(PLW*)> sp_gauge_up_set;
extern port_routine<int32_t(PLW*)> max_start_ok_ck;
extern port_routine<int32_t(PLW*)> max_start_set;
extern port_routine<int32_t(PLW*, int32_t, uint32_t)> pl_char_set;
extern port_routine<void(PLW*)> pl_vc_stop;
extern port_routine<void(PLW*)> pl_kiai_off_sd;
extern port_routine<int32_t(PLW*)> super_ck;
extern port_routine<int32_t(PLW*)> super3_ck;
extern port_routine<int32_t(PLW*)> pl_jatck_set;
extern port_routine<uint32_t(PLW*)> em_special_set;
extern port_named<int32_t(PLW*)> pl_escape_set;
extern port_named<int32_t(PLW*, int32_t)> ef_smoke_dash_set;
extern port_named<int32_t(PLW*)> pl0f_auto_atck;
// The decisions of the CPU's decision checks.
extern port_named<int32_t(PLW*)> em_yoke_ck;
extern port_named<void(PLW*)> em_yoke_set;
extern port_named<int32_t(PLW*)> em_catch_ck;
extern port_named<int32_t(PLW*)> em_catch_ck2;

}  // namespace cpu_call

namespace cpu_moves {

constexpr uint8_t top_level = 31;  // CPU difficulty tables hold 32 rows

// The difficulty as a row of the tables indexed by it: a value above 31 reads the last row.
inline uint32_t level_row(const PLW* p) { return p->cpu_difficulty > top_level ? top_level : p->cpu_difficulty; }

inline PLW* opponent(const PLW* p) { return port_at<PLW>(p->opponent); }
inline uint8_t& direction(PLW* p) { return p->wk.kind[2]; }  // +34
inline uint8_t mode(const PLW* p) { return p->wk.rtn[1]; }   // +6

// Free to act: playing (routine bytes 1, 0) in mode 0, 1, 2, 4, 6 or 20 and above.
bool free_to_act(const PLW* p);
// The signed byte 3 of the opponent's attack data (+932): negative is not to be guarded or
// avoided; 0 when the entry lies outside module memory.
int8_t avoid_class(const PLW* o);

// Within reach of a target distance: |target - distance| as a signed 16-bit number is 2 or less.
bool within_reach(uint16_t target, int16_t distance);
// The falling-opponent test: true when the opponent stands, or falls no higher than `height`
// above its floor.
bool opponent_low(const PLW* p, uint16_t height);
// The leading edge of the opponent's live shell; false when it has none in play (with `any_phase`
// a shell counts in any phase but 0, without it only while moving) or the shell, its frame or its
// attack box lies outside module memory.
bool shell_edge(const PLW* p, bool any_phase, int16_t& edge);
// |player x - edge| is within `target`.
bool shell_near(const PLW* p, int16_t edge, uint16_t target);
// The attack start the attack operations and the reflex attack share (action 3/0).
void attack_start(PLW* p);

}  // namespace cpu_moves
