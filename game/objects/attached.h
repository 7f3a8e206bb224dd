// What every attached object shares: a WORK that a fighter's move creates at the head of an
// object list, that follows its owner's PLW each frame, pauses with the opponent's hit-stop and
// erases itself. The object files add their kinds, phase tables and run routines.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/objects/scaled_offset.h"
#include "game/player/play_steps.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"
#include "port/runtime/table_call.h"

namespace obj_call {

// The effects' 8-byte animation: start animation n of a table, step one frame (the end bit
// +179 & 0x80 back).
extern port_routine<void(WORK*, uint32_t, uint32_t)> ef_char_set;
extern port_routine<int32_t(WORK*)> ef_char_move;
// 1 while the work's x, widened by its margins, is inside the camera's view.
extern port_routine<int32_t(WORK*)> screen_lr_ck;

}  // namespace obj_call

constexpr uint8_t obj_end_bit = 0x80;  // +179 bit 7
constexpr uint32_t obj_list = 0;        // the list of most attached objects

inline PLW* obj_owner(const WORK* w) { return port_at<PLW>(w->owner); }
inline bool obj_end(const WORK* w) { return (w->frame_flags & obj_end_bit) != 0; }

// The owner's routine bytes: +4 initialised, +5 routine, +6 mode, +7 step (read signed).
inline bool obj_owner_in(const PLW* o, uint8_t routine) { return o->wk.phase == 1 && o->wk.rtn[0] == routine; }
inline int8_t obj_owner_step(const PLW* o) { return static_cast<int8_t>(o->wk.rtn[2]); }
inline bool obj_owner_hit(const PLW* o) { return o->reaction_402[0] != 0; }

// ---- Creating ----

// What a creator stores besides the owner: its list, its move entry, the draw stack (-1: left
// to the move entry) and the kind bytes +32 and +33.
struct obj_new {
  uint32_t list;
  uint32_t move;
  int8_t stack;
  uint8_t kind;
  uint8_t sub;
};

// One work at the head of n.list for `owner`, or nullptr when the pool is empty. A creator
// reached by name with an owner that is not one of the two player records creates nothing and
// is the hole `owner_hole`.
WORK* obj_create(PLW* owner, const char* owner_hole, const obj_new& n);

// ---- The move entry ----

// Which of the owner's display fields a move entry copies before its pause test.
struct obj_follow {
  bool stack;         // +36
  bool prio;          // +139 = owner's - 1
  bool flags;         // +40 = owner's | flag_or
  uint32_t flag_or;
  bool scale;         // +72..+83
  bool colour;        // +96..+111
  bool pause;         // stand still while the opponent's +420 is set
};

enum obj_frame : uint8_t { obj_released, obj_paused, obj_runs };

// The entry's head: the owner check (a changed character id releases the work at once), the
// copies, the pause test. The object's phase or kind routine runs only on obj_runs.
obj_frame obj_entry(WORK* w, const obj_follow& f);

// Cell [index] of a routine table; an index past it is the hole "name[index]" and nothing runs.
template <size_t N>
inline void obj_dispatch(const uint32_t (&table)[N], int32_t index, const char* name, WORK* w) {
  port_table_call<void(WORK*)>(table, index, name, w);
}
inline int32_t obj_phase(const WORK* w) { return static_cast<int8_t>(w->phase); }

// ---- Animation ----

// The object animation table of the owner's character: base = the record's +20, table = base +
// the word at base +12 (0 when the record does not lead into module memory).
uint32_t obj_anim_table(const WORK* w);
void obj_anim(WORK* w, uint32_t n);
inline int32_t obj_step(WORK* w) { return obj_call::ef_char_move(w); }

// ---- The common phases ----

// The start: +4 += 1, the owner's character record, animation n, the owner's position (on the
// floor: y = the owner's floor height), shown, the owner's palette and facing, margins 16, 16,
// 32, 32, drawing mode 4 with blend `blend`.
struct obj_start_form {
  bool floor;
  uint8_t blend;
};
void obj_start(WORK* w, uint32_t n, const obj_start_form& f);
// Its two halves for starts that place the object their own way: +4 += 1, the owner's
// character record, +34 = 0 and animation n; then set up, the owner's palette, shown, the
// owner's facing, the margins and the drawing mode with blend `blend`.
void obj_begin(WORK* w, uint32_t n);
void obj_common(WORK* w, uint8_t blend);

// The four end forms and the erase.
void obj_die_wait_end(WORK* w);   // released on the first frame the end bit is set
void obj_die_erase(WORK* w);      // released at once
void obj_die_hide(WORK* w);       // hidden, erased on the next unpaused frame
void obj_die_next(WORK* w);       // erased on the next unpaused frame
void obj_ers(WORK* w);

// Leaving mov: to die, hidden or not.
inline void obj_to_die(WORK* w) { w->phase = static_cast<uint8_t>(w->phase + 1); }
inline void obj_hide_to_die(WORK* w) {
  w->shown = 0;
  obj_to_die(w);
}
