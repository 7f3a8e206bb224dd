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
// 1 while the work's position, widened by its four margins, is inside the camera's view.
extern port_routine<int32_t(WORK*)> screen_in_ck;

}  // namespace obj_call

constexpr uint8_t obj_end_bit = 0x80;  // +179 bit 7
constexpr uint32_t obj_list = 0;        // the list of most attached objects
constexpr uint32_t obj_alpha_flag = 0x20;  // +40: draw with the alpha of +96

inline PLW* obj_owner(const WORK* w) { return port_at<PLW>(w->owner); }
inline bool obj_end(const WORK* w) { return (w->frame_flags & obj_end_bit) != 0; }

// The owner's routine bytes: +4 initialised, +5 routine, +6 mode, +7 step (read signed).
inline bool obj_owner_in(const PLW* o, uint8_t routine) { return o->wk.phase == 1 && o->wk.rtn[0] == routine; }
inline int8_t obj_owner_step(const PLW* o) { return static_cast<int8_t>(o->wk.rtn[2]); }
inline bool obj_owner_hit(const PLW* o) { return o->reaction_402[0] != 0; }

// ---- Creating ----

// Priorities a creator or a move entry writes to +139: left alone, fixed -1, or the owner's
// less or plus one; fixed 1 for the front layers (a draw stack is drawn highest first).
enum class obj_prio_form : uint8_t { keep, fixed_below, fixed_above, owner_below, owner_above };
constexpr int8_t obj_stack_owner = -2;
void obj_set_prio(WORK* w, const WORK* o, obj_prio_form prio);  // obj_new::stack and obj_rules::stack: the owner's +36

// What a creator stores besides the owner: its list, its move entry, the draw stack (-1: left
// to the move entry), the kind bytes +32 and +33, the priority, the side and +142.
struct obj_new {
  uint32_t list;
  uint32_t move;
  int8_t stack;  // 0-7, -1 left alone, obj_stack_owner
  uint8_t kind;
  uint8_t sub;
  obj_prio_form prio = obj_prio_form::keep;
  bool side_of_work = false;  // +140 = the owner's +140 instead of its player index +1352
  uint8_t wide = 0;           // +142
};

// One work at the head of n.list for `owner`, or nullptr when the pool is empty. A creator
// reached by name with an owner that is not one of the two player records creates nothing and
// is the hole `owner_hole`.
WORK* obj_create(PLW* owner, const char* owner_hole, const obj_new& n);
// The objects made of two records: the second take happens even when the pool gave no first.
void obj_create_pair(PLW* owner, const char* owner_hole, const obj_new& first, const obj_new& second);
// A creator that runs the new object's move entry once at once, in the frame that made it.
WORK* obj_create_run(PLW* owner, const char* owner_hole, const obj_new& n);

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

// The entry head of fighters 0x1d-0x2f's objects, in its order: the owner test, the copies from
// the owner (made in paused frames too), the pause test.
enum class obj_owner_test : uint8_t { none, id, id_and_damage };
enum class obj_scale_form : uint8_t { none, same, twice, times_1_4 };  // +72, +76 (+80 copied)
enum class obj_colour_form : uint8_t { none, alpha, all };             // +96, or +96..+111
enum class obj_pause_rule : uint8_t {
  none,
  opponent,  // the opponent's +420
  both,      // player 1's or player 2's +420
  own_opp,   // the owner's hit-stop +334, or the opponent's +420
};

struct obj_rules {
  obj_owner_test test;
  bool flags;  // +40 = owner's | flag_or
  uint32_t flag_or;
  obj_scale_form scale;
  obj_colour_form colour;
  int8_t stack;  // -1 left alone, 0-7 fixed, obj_stack_owner
  obj_prio_form prio;
  obj_pause_rule pause;
};

// The display block: +40, the scales +72..+80, alpha and colour +96..+111.
constexpr obj_rules obj_display_rules(int8_t stack, obj_prio_form prio, obj_pause_rule pause,
                                      obj_scale_form scale = obj_scale_form::same) {
  return {obj_owner_test::id, true, 0, scale, obj_colour_form::all, stack, prio, pause};
}

obj_frame obj_enter(WORK* w, const obj_rules& r);
// The copies of obj_enter from any followed work (the owner's, or a shell a follower is linked
// to): draw stack, priority, flags, scale and colours by r; no owner or pause test.
void obj_follow_copy(WORK* w, const WORK* from, const obj_rules& r);
// Whether `rule` holds the owner's objects still this frame.
bool obj_pausing(const PLW* o, obj_pause_rule rule);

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
// The fade: +28 counts down; while it is above 0 the animation steps and the alpha is +28 / +30
// (draw flag 0x20 set); the work is released on the frame +28 reaches 0.
void obj_die_fade(WORK* w);
void obj_ers(WORK* w);

// Leaving mov: to die, hidden or not.
inline void obj_to_die(WORK* w) { w->phase = static_cast<uint8_t>(w->phase + 1); }
inline void obj_hide_to_die(WORK* w) {
  w->shown = 0;
  obj_to_die(w);
}
