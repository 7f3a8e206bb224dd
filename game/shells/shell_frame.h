// What every shell shares: a HITCK_WORK that a fighter's move takes from the 32-record hit-check
// pool, tied to its owner's PLW, run once a frame through an entry that tests the owner and hands
// the record to its handlers by phase (+4) or kind (+32), and given back through its die and
// erase steps. The object files add their kinds, constants and handler tables.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/objects/scaled_offset.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"
#include "port/runtime/table_call.h"

// Services of the effects: a frame's sound event, reached by name until it is built; the
// follower of character 0x0e's shells, through a pointer the tests may point at a recorder.
namespace shell_calls {
extern port_named<void(WORK*, int32_t)> wk_chr_tbl_sd;
extern port_routine<void(HITCK_WORK*)> efct0e_set;
}  // namespace shell_calls

// The fixed entries creators and follow-ups store, found by name until their objects are built.
namespace shell_entries {
using entry = port_named<void(HITCK_WORK*)>;
extern entry pshl0e_000_move, pshl0e_001_move, pshl0e_es_move;
extern entry pshl0e_esj_move, pshl11_02_move, dark_move;
extern entry bemorithal_move;
// The fixed entries of the starters of fighters 0x26-0x2c and 0x2f.
extern entry pshl26_move, pshl27_move, pshl28_move, pshl29_move, pshl2b_move, pshl2c_move, pshl2f_move;
}  // namespace shell_entries

// ---- Field access ----

constexpr uint8_t shell_end_bit = 0x80;  // +179 bit 7: the animation stands on its last frame
constexpr uint32_t shell_kind_byte = 0, shell_kind2_byte = 1;  // +32, +33
constexpr uint8_t shell_stack = 2;                             // +36 of every shell
constexpr uint16_t shell_blend = 260;                          // +38/+39 = 4/1
constexpr uint8_t shell_extent = 16;                           // +168..+171 of the template

// Outcomes (+339) of a clash: 253 a pass-through shell, 254 an ordinary one.
constexpr int8_t shell_clashed_through = -3;
constexpr int8_t shell_clashed = -2;

inline PLW* shell_owner(const HITCK_WORK* s) { return port_at<PLW>(s->wk.owner); }
inline PLW* shell_opponent(const PLW* o) { return port_at<PLW>(o->opponent); }
inline int32_t shell_phase(const HITCK_WORK* s) { return static_cast<int8_t>(s->wk.phase); }
inline int32_t shell_kind(const HITCK_WORK* s) { return static_cast<int8_t>(s->wk.kind[shell_kind_byte]); }
inline uint8_t shell_kind_u8(const HITCK_WORK* s) { return s->wk.kind[shell_kind_byte]; }
inline bool shell_ended(const HITCK_WORK* s) { return (s->wk.frame_flags & shell_end_bit) != 0; }
inline uint8_t* shell_margins(HITCK_WORK* s) { return work_margins(&s->wk); }

// The owner's routine bytes: +4 initialised, +5 routine, +6 mode; an owner "in mode m" runs
// routine 0 mode m.
inline bool shell_owner_in_mode(const PLW* o, uint8_t mode) {
  return o->wk.phase == 1 && o->wk.rtn[0] == 0 && o->wk.rtn[1] == mode;
}
inline bool shell_owner_hit(const PLW* o) { return o->reaction_402[0] != 0; }

// The owner's bytes +963 and +964 of the characters' own moves (0x0b's end mark, 0x11's catch).
inline uint8_t& shell_owner_963(PLW* o) { return o->char_work[963 - 960]; }
inline uint8_t& shell_owner_964(PLW* o) { return o->char_work[964 - 960]; }

// Phase words written in one store, as the hit checks do: +4..+7 = phase 1 sub-step 0 (flight),
// phase 1 sub-step 1 (a reaction pending), +4..+5 = phase 2 sub-step 0 (vanish).
void shell_to_flight(HITCK_WORK* s);
void shell_to_reaction(HITCK_WORK* s);
void shell_to_die(HITCK_WORK* s);

// A live-shell count lowered or raised; a count of 0 stays 0 (a shell that was never counted
// must not leave 255 behind, which would refuse every projectile for the round).
void shell_count_down(PLW* p);
inline void shell_count_up(PLW* p) { p->live_shells = static_cast<uint8_t>(p->live_shells + 1); }

// ---- Creating ----

// A record of the pool with the common fields a creator writes: +24 owner, +16 `entry`, +1, +140
// (the owner's +1352, or its +140 with `side_from_140`), +142 = 0, +32 kind, +322, +175, +346,
// +348 from the owner, +36 = 2, +0 = 1. The owner's +940 = the result, 0 included. nullptr
// when the pool is empty.
struct shell_new {
  uint32_t entry;
  uint8_t kind;
  bool side_from_140;
};
HITCK_WORK* shell_create(PLW* owner, const shell_new& n);
// A creator whose entry runs a kind table of `kinds` cells: a kind past it makes nothing (one
// hole "table[kind]", the owner's +940 = 0), so no record stands in the pool running no step.
HITCK_WORK* shell_create_checked(PLW* owner, const shell_new& n, size_t kinds, const char* table);
// A shell with entry `slot`, or nothing (one hole `hole`, the owner's +940 = 0) while the entry
// or the set-up it runs is not built: a shell that could never move, hit or vanish would hold
// its record and its owner's count for the rest of the round.
HITCK_WORK* shell_make(PLW* owner, uint32_t slot, const char* hole, int32_t kind, bool side_from_140);
// The same with cell [kind] of a creator's entry table of `count` cells; a kind past it or an
// empty cell makes nothing (one hole naming the table and index, or the function a cell waits for).
HITCK_WORK* shell_make_from(PLW* owner, const uint32_t* table, size_t count, const char* name, int32_t kind,
                            bool side_from_140);

// A record of the pool built from `old` for a follow-up shell: its owner, +1, +140, +142,
// strength, side, +346, +348, +36, position words (+60..+71) and facing; kind `kind`, +0 = 1.
// nullptr when the pool is empty or the entry is not built yet. The owner's books are the
// caller's.
HITCK_WORK* shell_follow_up(HITCK_WORK* old, shell_entries::entry& entry, uint8_t kind);

// The slot of a fixed entry, 0 while it is not built.
template <typename Fn>
inline uint32_t shell_entry_slot(port_named<Fn>& e) {
  return e.present() ? e.slot : 0;
}

// Cell [kind] of a creator's entry table; a kind past the table is the hole "table[kind]" and
// gives 0. A creator makes nothing for a 0 or waiting cell.
uint32_t shell_entry_cell(const uint32_t* table, size_t count, uint32_t kind, const char* name);
template <size_t N>
inline uint32_t shell_entry_cell(const uint32_t (&table)[N], uint32_t kind, const char* name) {
  return shell_entry_cell(&table[0], N, kind, name);
}

// ---- The entry ----

// The owner test: a shell whose +1 differs from its owner's is released at once with Push_hitck
// (no die step; the owner's +470 and +940 stay). True when the shell goes on.
bool shell_owner_test(HITCK_WORK* s);

// Cell [index] of a handler table; an index past it is the hole "name[index]" and runs nothing.
template <size_t N>
inline void shell_call(const uint32_t (&table)[N], int32_t index, const char* name, HITCK_WORK* s) {
  port_table_call<void(HITCK_WORK*)>(table, index, name, s);
}

// The two entry forms: the owner test, then the phase table at +4 or the kind table at +32.
template <size_t N>
inline void shell_phase_entry(HITCK_WORK* s, const uint32_t (&table)[N], const char* name) {
  if (shell_owner_test(s)) shell_call(table, shell_phase(s), name, s);
}
template <size_t N>
inline void shell_kind_entry(HITCK_WORK* s, const uint32_t (&table)[N], const char* name) {
  if (shell_owner_test(s)) shell_call(table, shell_kind(s), name, s);
}
// The kind entry of a family whose kind byte may have been changed past its table after the start:
// such a shell is named once as a hole and given back at once, its registration with it, so that
// it holds no record of the pool and no count of its owner's.
void shell_give_back(HITCK_WORK* s);
template <size_t N>
inline void shell_kind_entry_or_give_back(HITCK_WORK* s, const uint32_t (&table)[N], const char* name) {
  if (!shell_owner_test(s)) return;
  shell_call(table, static_cast<int32_t>(shell_kind_u8(s)), name, s);
  if (shell_kind_u8(s) >= N) shell_give_back(s);
}
// A kind table of one cell (kind 0 only).
inline void shell_kind_entry(HITCK_WORK* s, const uint32_t& cell, const char* name) {
  if (shell_owner_test(s)) port_table_call<void(HITCK_WORK*)>(&cell, 1, shell_kind(s), name, s);
}

// ---- Struck by a player ----

// The attack record of `t`'s current frame (byte 9 of its +368 table) when it touches the shell's
// current box (entry [first byte of the box-set record at +376] of the box table at +352), else
// 0. A box index or attack record that leads outside module memory reads no box: no touch, one
// hole `hole`.
uint32_t shell_struck_by(HITCK_WORK* s, PLW* t, const char* hole);

// ---- Placement ----

// The owner's integer coordinate plus or minus k units of scale: the truncated console-float
// product (low 16 bits) added to the integer (the anchored kinds' form) ...
inline int16_t shell_offset(int16_t from, int32_t k, float scale, bool plus) {
  int16_t d = obj_scaled(k, scale);
  return static_cast<int16_t>(plus ? from + d : from - d);
}
// ... or the coordinate turned to a float, the product added or taken away after the console's
// operand alignment, the sum truncated (the aligned form some set-ups use).
int16_t shell_offset_aligned(int16_t from, int32_t k, float scale, bool plus);

// +62 and +66 at the owner plus (kx, ky) units of its scale, kx mirrored by the owner's facing.
void shell_place(HITCK_WORK* s, const PLW* o, int32_t kx, int32_t ky);

// The owner's three position words (+60..+71, fractions included) taken over as they stand.
inline void shell_at_owner(HITCK_WORK* s, const PLW* o) {
  s->wk.x = o->wk.x;
  s->wk.y = o->wk.y;
  s->wk.z = o->wk.z;
}

// The three scales (+72..+83) of `from`.
inline void shell_scales_of(HITCK_WORK* s, const WORK* from) {
  s->wk.scale_x = from->scale_x;
  s->wk.scale_y = from->scale_y;
  s->wk.scale_z = from->scale_z;
}

// ---- Animation tables ----

// The owner's shell animation list: A = the character record's +20, list = A + the word at A+8;
// 0 when the record does not lead into module memory.
uint32_t shell_anim_list(const PLW* o);
void shell_anim(HITCK_WORK* s, uint32_t n);

// ---- The template routines ----

// The standard set-up, in the template's order. `speed` is the x speed toward the owner's facing
// (the table's cell for the strength, read by the caller).
struct shell_int_form {
  uint32_t list;         // hit-data list
  uint32_t anim;         // flight animation
  int32_t speed;
  int32_t kx, ky;        // offsets from the owner, in units of its scale
  int16_t life;          // +28
  uint8_t flags;         // +340..+342
  int16_t hits;          // +324/+326
  bool first_record = false;  // the list's first hit record whatever the hits left
};
void shell_int(HITCK_WORK* s, const shell_int_form& f);
// The set-up's display part: +40 = 0, the four colour factors 1.0, the owner's scales, palette
// and facing, +165 = 1, the four screen margins `margin`, shown, blend 4/1.
void shell_show(HITCK_WORK* s, const PLW* o, uint8_t margin);
// The same display fields but the scales and facing, for the kinds that set those themselves.
void shell_int_look(HITCK_WORK* s, const PLW* o, uint8_t margin);

// The set-up of a hit object held at its owner (no speed; the caller's position step places it):
// +4 = 1, +160, hits, the hit record, flags 0, the animation, the display fields as the owner's
// with margins `margin`, +2 = 1, +28 = life.
struct shell_held_form {
  uint32_t list;
  uint32_t anim;
  int16_t hits;
  uint8_t margin;
  int16_t life;
};
void shell_held_int(HITCK_WORK* s, const shell_held_form& f);

// Its drawing tail: +40 = 0, the four colour factors 1.0, the scales and +166 of `from`,
// +165 = 1, margins 16, shown, blend 260.
void shell_int_tail(HITCK_WORK* s, const WORK* from);

// The standard flight: freeze, hit pause (three frames, then back with the hit record of the new
// hits left), on-screen test and life, animation step, x += x speed.
void shell_mov(HITCK_WORK* s);
// Its first two steps: true when the frame was a freeze frame (+334 counted down) or a hit-pause
// frame, which re-arms with hit-data list `list` at its end.
bool shell_frozen(HITCK_WORK* s);
bool shell_paused(HITCK_WORK* s, uint32_t list);
// The count of a hit pause (+5 set): its first frame sets +143 = frames and +6 = 1, later frames
// count +143 down, and the frame it goes from 1 to 0 is the last.
enum class shell_pause { none, first, counting, over };
shell_pause shell_pause_count(HITCK_WORK* s, uint8_t frames);
// The pause with +143 = `count` on its first frame (count + 1 frames in all), whose first frame
// steps the animation only with `step_first`.
bool shell_paused(HITCK_WORK* s, uint32_t list, uint8_t count, bool step_first = true);
// A flight frame's screen test and life count: off screen hides the shell at once, on screen the
// life is counted down; true when it was on screen with life left. shell_end_flight sends it to
// the die phase (+5..+7 cleared).
bool shell_on_screen_with_life(HITCK_WORK* s);
void shell_end_flight(HITCK_WORK* s);

// The standard die steps: die0 (+5 += 1, detach, vanish animation n), die1 (erase one frame
// after the end bit, stepping the animation in that frame too), and the erase.
void shell_detach(HITCK_WORK* s);
void shell_die0(HITCK_WORK* s, uint32_t n);
void shell_die1(HITCK_WORK* s);
void shell_die1_hide(HITCK_WORK* s);  // die1 that also hides the shell at the end
void shell_ers(HITCK_WORK* s);

// The console-float product of a scale word and 0.8 (the vanish steps' shrink).
float shell_shrunk(float scale);
void shell_shrink(HITCK_WORK* s);
