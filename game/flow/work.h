// The game's object pools and lists over the WORK, HITCK_WORK and player records: placing,
// releasing and running works, the draw stacks and the draw queues.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "game/player/command_record.h"
#include "port/records/player.h"
#include "port/records/work.h"
#include "port/runtime/module_address.h"
#include "port/runtime/slot_call.h"

// Pull_work and Pull_hitck place a new record by mode.
constexpr uint32_t pull_top = 0;
constexpr uint32_t pull_end = 1;
constexpr uint32_t pull_next = 2;  // right after ref
constexpr uint32_t pull_prev = 3;  // right before ref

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

// Attached objects' bytes of the record beside the named fields: +32 kind, +33 sub-kind, +34
// cleared by the start; +168, +169 the vertical and +170, +171 the left and right margins of the
// on-screen tests.
constexpr uint32_t work_kind_byte = 0, work_sub_kind_byte = 1, work_kind34_byte = 2;
static_assert(offsetof(WORK, kind) + work_sub_kind_byte == 33);
static_assert(offsetof(WORK, kind) + work_kind34_byte == 34);
static_assert(offsetof(WORK, data168) == 168);
inline uint8_t* work_margins(WORK* w) { return w->data168; }

// True while the work is linked in its list: false once it has been released (a move step that
// released it must not touch it again).
bool work_linked(const WORK* work);
// True while `shell` is a record of the hit-check pool linked in the hit-check chain: false once
// Push_hitck has given it back (a follower that still names it must not read it).
bool hitck_linked(const HITCK_WORK* shell);

// Puts a work on the draw stack its +36 names; a stack number outside 0-7 or a full stack (a
// signed count of 127) drops it.
void work_stack_push(const WORK* w);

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
