// What every fighter's move code shares. A move is a chain of step handlers: functions of the
// player record, one called each frame through a cell of the fighter's handler tables by the
// step byte +7 (or the move number +512 for the special-move table). Cell 0 sets the move up and
// runs in the frame the move starts; the chain ends by handing back to neutral.
//
// This header gives the character units:
//  - the services the steps call, as pointers a test may point at recorders (move_call);
//  - the notation of the steps (animation g/n, advance, go to step k, animate, face the
//    opponent) and the step idioms (end wait, landing, take-off, super flash, intro end);
//  - the special-move dispatchers plNN_spX and their variants (PL_SPX and friends);
//  - the rules every unit keeps where game data could stall or overflow it: the capped wait for
//    the opponent's intro and the live-shell count raised only for a shell that was made;
//  - the accessors of the character's own bytes from +960 on.
//
// A character unit (game/chars/plNN.cpp) is added by: its special moves' step tables on a
// "steps" line of tools/char_dispatch_tables.txt (cells that do not follow the naming rule on
// "step" or "cells" lines there); a "func NAME int32_t(PLW*)" line in port/data/data_symbols.txt
// for each step the tables name, so their cells are filled at boot; its dispatchers written with
// PL_SPX or PL_SPX_WITH; its callees of areas not built yet as port_named (a hole until they
// come). Its tests play the chains with tests/module/chars/move_harness.h and add the unit's
// tables to the census in tests/module/chars/move_tables_census_test.cpp.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/flow/work.h"
#include "game/player/char_frame.h"
#include "game/player/play_steps.h"
#include "game/player/step_table.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace move_call {

// Gauges, super flash and freezes (fight resolution).
extern port_routine<void(PLW*, int32_t)> super_add;
extern port_routine<void(PLW*)> combo_calc;
extern port_routine<void(PLW*, int32_t, int32_t)> pl_spcom_ef;
extern port_routine<void(PLW*)> super_time_set;
extern port_routine<void(PLW*)> shl_super_time_set;
extern port_routine<void(PLW*)> provoke_gauge_up;
// Normals, throws and speeds.
extern port_routine<void(PLW*, int32_t)> pl_atck_nml;
extern port_routine<void(PLW*, int32_t)> catch_out;
extern port_routine<int32_t(PLW*)> rate_x_dir;
// Voices and the win-pose wait.
extern port_routine<void(PLW*, int32_t)> VorqSnd_pl_vo_Req;
extern port_routine<int32_t(PLW*, int32_t)> pl_speech;
extern port_routine<void(PLW*)> score_wait_wait;
// Effects of the specials and throws.
extern port_routine<WORK*(PLW*, int32_t)> ef_smoke_attack_set;
extern port_routine<void(PLW*, int32_t, int32_t)> ef_sp_gr_hit_set;
extern port_routine<void(PLW*, int32_t, int32_t)> ef_phit_set;
// The spark of a throw's hit, put on the thrown opponent.
extern port_routine<void(PLW*, int32_t, int32_t)> ef_phit_blade_set;

}  // namespace move_call

// ---- Notation ----

inline int32_t mv_step(const PLW* p) { return static_cast<int8_t>(p->wk.rtn[2]); }
inline void mv_advance(PLW* p) { p->wk.rtn[2] = static_cast<uint8_t>(p->wk.rtn[2] + 1); }
inline void mv_goto(PLW* p, uint8_t step) { p->wk.rtn[2] = step; }
inline void mv_anim(PLW* p, int32_t group, uint32_t number) { pl_char_set(p, group, number); }
inline void mv_animate(PLW* p) { pl_char_move(p); }
inline void mv_face_opponent(PLW* p) { p->wk.facing = p->opponent_side; }
inline uint32_t mv_strength(const PLW* p) { return p->strength; }
inline bool mv_forward_held(const PLW* p) { return (static_cast<uint16_t>(p->input_copy) & pl_lever_forward) != 0; }
inline int8_t mv_marker(const PLW* p) { return static_cast<int8_t>(p->wk.frame_b3); }    // +176
inline int8_t mv_marker2(const PLW* p) { return static_cast<int8_t>(p->wk.frame_b2); }   // +177

// Speeds and accelerations as 16.16 values.
inline void mv_speeds(PLW* p, int32_t vx, int32_t vy, int32_t ax, int32_t ay) {
  p->wk.speed_x = vx;
  p->wk.speed_y = vy;
  p->wk.accel_x = ax;
  p->wk.accel_y = ay;
}
// A speed toward the facing direction (positive when +164 is set) and one away from it.
inline int32_t mv_toward_facing(const PLW* p, int32_t v) {
  return p->wk.facing != 0 ? v : static_cast<int32_t>(0u - static_cast<uint32_t>(v));
}
inline int32_t mv_away_from_facing(const PLW* p, int32_t v) {
  return mv_toward_facing(p, static_cast<int32_t>(0u - static_cast<uint32_t>(v)));
}

// ---- Stores the move code makes over neighbouring fields at once ----

// The two move timers as one u32 store: +28 the low half, +30 the high half.
inline void mv_timers_set(PLW* p, uint32_t v) {
  p->wk.timer0 = static_cast<int16_t>(v & 0xFFFFu);
  p->wk.timer1 = static_cast<int16_t>(v >> 16);
}
// The s16 over +433/+434 (an odd offset, so written byte by byte): +433 the low byte.
inline void mv_set_433_434(PLW* p, int16_t v) {
  uint16_t u = static_cast<uint16_t>(v);
  p->state_433 = static_cast<uint8_t>(u & 0xFF);
  p->scroll_hold = static_cast<uint8_t>(u >> 8);
}
// The 8-byte store over +148: the y speed and the x acceleration together.
inline void mv_speed_y_accel_x(PLW* p, int32_t vy, int32_t ax) {
  p->wk.speed_y = vy;
  p->wk.accel_x = ax;
}

// ---- Frame values ----

// The current animation frame (+184) as move code reads it: byte 12 the voice of 0x23's
// normals, byte 13 the counter byte, byte 16 the throw position index, byte 19 an order to the
// character's resident object.
inline const CHAR_FRAME* mv_frame(const PLW* p) { return port_at<const CHAR_FRAME>(p->wk.frame); }
inline uint8_t mv_frame_voice(const PLW* p) { return mv_frame(p)->voice23; }
inline uint8_t mv_frame_counter(const PLW* p) { return mv_frame(p)->b13; }
inline uint8_t mv_frame_throw_position(const PLW* p) { return mv_frame(p)->b15[16 - 15]; }
inline uint8_t mv_frame_order(const PLW* p) { return mv_frame(p)->b15[19 - 15]; }

// A bit of the marker +176 acts once: true and the bit cleared when it is set.
inline bool mv_take_marker_bit(PLW* p, uint8_t bit) {
  uint8_t m = static_cast<uint8_t>(1u << bit);
  if ((p->wk.frame_b3 & m) == 0) return false;
  p->wk.frame_b3 = static_cast<uint8_t>(p->wk.frame_b3 & ~m);
  return true;
}
// The second frame value +177 taken once: its value (0 when none) and the value cleared.
inline uint8_t mv_take_marker2(PLW* p) {
  uint8_t v = p->wk.frame_b2;
  p->wk.frame_b2 = 0;
  return v;
}

// ---- Step idioms ----

// End wait: true once the animation has ended (bit 7 of +179, as the previous frame's animation
// left it), for the caller to act; otherwise animates and is false.
inline bool mv_end_wait(PLW* p) {
  if (pl_anim_ended(p)) return true;
  mv_animate(p);
  return false;
}

// Landing test after the step's rate routine.
inline bool mv_landed(PLW* p) { return play_call::land_pos_ck(p) != 0; }
// The landing: once land_pos_ck holds, the fighter on its ground height, on the ground again,
// the dust and the landing sound; true on that frame, for the step to end or go on.
bool mv_land(PLW* p);

// Take-off: airborne, the speeds written as forward values and turned by the facing.
inline void mv_take_off(PLW* p, int32_t vx, int32_t vy, int32_t ax, int32_t ay) {
  p->airborne = 1;
  mv_speeds(p, vx, vy, ax, ay);
  move_call::rate_x_dir(p);
}

// Super flash: the freeze of the opponent on the flash marker, and its end.
inline void mv_flash_on(PLW* p, int32_t dx, int32_t dy) {
  p->super_freeze = 1;
  move_call::pl_spcom_ef(p, dx, dy);
}

// The four routine bytes at once: play, neutral, step 0.
inline void mv_to_play(PLW* p) { pl_routine_set(p, 0, 0, 0); }

// Intro end: play begins on the stance animation.
inline void mv_intro_end(PLW* p) {
  p->intro_state = 0;
  mv_to_play(p);
  mv_anim(p, 0, 0);
}

// The win poses wait while SYSTEM_WORK +293 is set, the intros while +322 is set.
inline bool mv_win_held() { return sys_work()->slow_cycles != 0; }
inline bool mv_intro_held() { return sys_work()->intro_hold != 0; }

// ---- Steps that several fighters' chains share ----

// Win poses: face the opponent on the stance; wait while SYSTEM_WORK +293 holds (animating);
// the pose of the record's random choice +473 (advancing).
int32_t mv_win_face(PLW* p);
int32_t mv_win_wait(PLW* p);
void mv_win_pose(PLW* p);
// The last win step: the score wait, every frame until the win routine ends.
int32_t mv_win_score(PLW* p);
// The pose 0/(44 + the byte of the unit's offset table at +473). An index past the table reads
// no offset: the animation stays as it was and the index is the hole "table[index]".
void mv_win_pose_offset(PLW* p, uint32_t table, uint32_t size, const char* name);
#define MV_WIN_POSE_OFFSET(p, table) mv_win_pose_offset(p, port_data_addr_##table, port_data_size_##table, #table)
// The general intro's first step: the side SYSTEM_WORK +273 names hands back at once (no intro),
// any other advances onto animation 0/36.
int32_t mv_intro_open(PLW* p);
// Its second: nothing while SYSTEM_WORK +322 holds (the pose keeps its first frame); then the
// voice line `first` + Rnd() % `choices`, advancing and animating.
int32_t mv_intro_voice(PLW* p, uint32_t first, uint32_t choices);

// Cell 0 of the standing tables: advance, then by strength either the lever-forward move (when
// `forward` takes it) or the near or far normal by the distance to the opponent.
struct mv_normal_pick {
  int16_t near_below;
  int32_t near, far;
};
int32_t mv_standing_normal(PLW* p, const mv_normal_pick (&picks)[3], bool (*forward)(PLW*, uint32_t));
// The same without a lever-forward move.
int32_t mv_standing_normal(PLW* p, const mv_normal_pick (&picks)[3]);
// Cell 0 of the crouching tables: advance, normal `first` + strength.
int32_t mv_crouching_normal(PLW* p, int32_t first);

// Take-off on the first frame that starts on a marker-0 frame (airborne, jump sound and dust),
// animating every frame.
int32_t mv_take_off_at_marker_0(PLW* p);
// The rise of a jumping attack: advances once the x speed is spent; true on that frame.
bool mv_rise_until_still(PLW* p);
// A hop's landing on animation 0/17 (sound and dust), animating until then.
int32_t mv_hop_landing(PLW* p);
// A hop's hang at its height: each marker frame (the marker cleared) counts +28 down, and below
// 0 the fall starts (y speed -0.125 under -0.375) on 2/`drop_anim`; until then on along x.
int32_t mv_hang_marks(PLW* p, uint32_t drop_anim);

// A super's set-up (combo_calc, its animation); the flash on the stated marker (tested before
// animating) with the flash effect at (dx, dy).
int32_t mv_super_set_up(PLW* p, uint32_t anim);
int32_t mv_flash_start(PLW* p, int8_t marker, int32_t dx, int32_t dy);
// The flash on the marker of the frame the step has just animated to.
inline int32_t mv_flash_after_step(PLW* p, int32_t dx, int32_t dy) {
  mv_animate(p);
  if (mv_marker(p) != 0) {
    mv_flash_on(p, dx, dy);
    mv_advance(p);
  }
  return 0;
}
// The flash's end, animating: once +176 is back to 0 the freeze lifts, the step advances and
// super_time_set holds the opponent; true on that frame.
bool mv_flash_end(PLW* p);
// The taunt: standing, the provoke gauge, voice 16 or 17 at random, its animation.
int32_t mv_taunt(PLW* p, uint32_t anim);
// A throw that turned the thrower about turns it back at the animation's end and hands back.
int32_t mv_turn_back_at_end(PLW* p);
// A throw's release into a leap away: the opponent let go with attack row `row`, the thrower
// off backward at `back` (away from the facing) and up at `up` under gravity `fall` (negative),
// no x acceleration.
void mv_throw_leap_away(PLW* p, int32_t row, int32_t back, int32_t up, int32_t fall);

// The air special of fighters 0x00 and 0x01 (steps 0-3; step 4 is the landing's): a boost while
// still rising, two marker frames, the fall pose 0/51 at low gravity; any airborne step lands
// on `landing` of group 2 and goes to step 4.
struct mv_air_special {
  uint32_t first_anim;  // + strength, step 0
  uint32_t drop_anim;   // after the marker frames
  uint32_t landing_anim;
};
void mv_air_special_landing(PLW* p, const mv_air_special& a);
int32_t mv_air_special_set_up(PLW* p, const mv_air_special& a);
int32_t mv_air_special_marks(PLW* p, const mv_air_special& a);
int32_t mv_air_special_drop(PLW* p, const mv_air_special& a);
int32_t mv_air_special_fall(PLW* p, const mv_air_special& a);

// ---- Rules over game data ----

// A shell creator stores its new shell at +940, or 0 when the pool was empty; the live-shell
// count +470 goes up only when +940 names a shell other than the one before the call, so a
// refused shell does not leave the count raised for ever.
void mv_count_new_shell(PLW* p, uint32_t shell_before);

// An intro step that waits for the opponent's intro (its step, marker or counter) calls this
// each frame with whether the opponent has come: true once it has, or once 600 frames counted
// while SYSTEM_WORK +322 is 0 have passed, then reported once as the hole `hole` ("intro wait
// ..." naming the character and step) so a round never waits for ever on an opponent whose
// intro never signals. Intro step 0 clears the count (mv_intro_wait_clear).
constexpr int32_t mv_intro_wait_limit = 600;
bool mv_intro_wait_over(PLW* p, bool opponent_came, const char* hole);
void mv_intro_wait_clear(const PLW* p);
int32_t mv_intro_wait_frames(const PLW* p);

// ---- Special-move dispatchers ----

// A step table of the registry by its data-symbol name.
#define MV_STEP_TABLE(name) (pl_step_table{port_data_addr_##name, port_data_size_##name / 4, #name})

// plNN_spX: cell +7 of the move's step table. An index outside the table or an empty cell is
// the hole "table[index]" and nothing runs that frame.
inline int32_t mv_spx(const pl_step_table& t, PLW* p) {
  pl_step_table_call(t, mv_step(p), p);
  return 0;
}
// Command throws: after the cell the held opponent follows the thrower.
int32_t mv_spx_then_hosei(const pl_step_table& t, PLW* p);
// Before the cell, +412 = 1.
int32_t mv_spx_roll_mark(const pl_step_table& t, PLW* p);

// The same forms for a cell chosen by any byte of the record (the step, a sub-step, the
// strength); an index outside the table is the hole "table[index]" and runs no cell.
inline int32_t mv_cell(const pl_step_table& t, int32_t index, PLW* p) {
  pl_step_table_call(t, index, p);
  return 0;
}
int32_t mv_cell_then_hosei(const pl_step_table& t, int32_t index, PLW* p);
int32_t mv_cell_roll_mark(const pl_step_table& t, int32_t index, PLW* p);
// After the cell, catch_hosei1 (the thrower follows the held opponent) on marker 7, otherwise
// catch_hosei0.
int32_t mv_cell_two_sided(const pl_step_table& t, int32_t index, PLW* p);
// Before the cell, the crouch flag +439 = 1 unless the move number +512 is 1.
int32_t mv_spx_crouch_unless_1(const pl_step_table& t, PLW* p);

// The table's name is a macro of the registry, so each form pastes it at once.
#define MV_SPX_DEFINE(fn, address, size, name, rule) \
  extern "C" int32_t fn(PLW* p) { return rule(pl_step_table{address, size / 4, name}, p); }
#define PL_SPX_WITH(fn, table, rule) \
  MV_SPX_DEFINE(fn, port_data_addr_##table, port_data_size_##table, #table, rule)
#define PL_SPX(fn, table) MV_SPX_DEFINE(fn, port_data_addr_##table, port_data_size_##table, #table, mv_spx)

// ---- The character's own bytes ----

// Bytes from +960 on belong to each character; its unit names them with these accessors, one
// offset read or written at the width its move code uses.
template <uint32_t Offset, typename T>
struct mv_char_field {
  static_assert(Offset >= 960 && Offset + sizeof(T) <= 960 + sizeof(PLW::char_work),
                "a character field lies in the character's bytes");
  static T get(const PLW* p) {
    T v;
    memcpy(&v, &p->char_work[Offset - 960], sizeof v);
    return v;
  }
  static void set(PLW* p, T v) { memcpy(&p->char_work[Offset - 960], &v, sizeof v); }
};

// ---- The flash of a super whose frame value +177 marks it ----

// The flash's end on the first frame without a frame value, animating: the freeze lifts, the
// step advances and shl_super_time_set holds the opponent for the shell; true on that frame.
bool mv_value_flash_end(PLW* p);
