// Character 0x19's objects: intro figures that stand in front of the fighter facing it, or
// behind it, wait, play an end animation and walk off the screen backwards; and three cells of
// special move 8 that play on the fighter's place. The creator runs the new object's first
// frame itself, so a figure shows in the frame the intro starts.
#include "game/chars/move_framework.h"
#include "game/flow/sys.h"
#include "game/flow/system_work.h"
#include "game/objects/object_steps.h"

namespace {

constexpr uint8_t kind_count = 7;
constexpr int8_t creator_stack = 2;
constexpr uint32_t alpha_flag = 0x20;
constexpr uint8_t blend_solid = 5, blend_cell = 1;

constexpr int32_t far_front = 96, near_front = 32, behind = 32;  // units of the owner's x scale
constexpr int32_t walk = 3;                                      // a frame, walking off
constexpr int16_t wait_frames = 176;
constexpr int32_t live_frames = 30;  // kind 1

// Kinds 2 and 3: the waiting, end and walking animations.
constexpr uint32_t anim_wait_odd = 13, anim_wait_even = 17, anim_wait_3 = 47;
constexpr uint32_t anim_end_2 = 14, anim_end_3 = 16, anim_walk = 15;

constexpr int32_t voice_marker = 2, voice = 39;  // kind 3's
constexpr uint8_t marker_light = 1, marker_stay = 2;  // kind 5's
constexpr float alpha_cell = 0.75f, alpha_light = 0.5f, alpha_6 = 0.5f;

constexpr obj_follow follow = {false, false, true, alpha_flag, true, false, true};

bool held() { return sys_work()->intro_hold != 0; }
bool on_screen(WORK* w) { return obj_call::screen_lr_ck(w) != 0; }
uint8_t& step_of(WORK* w) { return w->rtn[0]; }

// The start's head at the owner's place, +84..+91 cleared; the animation follows.
void begin(WORK* w, uint8_t facing) {
  obj_begin_at(w, &obj_owner(w)->wk, facing);
  w->rate[0] = w->rate[1] = 0.0f;
}

// Kinds 0 and 1: in front of the owner, facing it; x is set before the animation starts.
void start_front(WORK* w, int32_t dx, uint32_t anim, int8_t stack, uint8_t blend) {
  const PLW* o = obj_owner(w);
  begin(w, static_cast<uint8_t>(o->wk.facing ^ 1));
  obj_offset_x(w, o->wk.x_int, obj_scaled_h(o, dx), o->wk.facing != 0);
  obj_anim(w, anim);
  w->stack = stack;
  obj_finish_32(w, blend);
}

// Kinds 2 and 3: behind the owner, facing as it does; the place is taken again after the
// animation has started.
void start_behind(WORK* w, uint32_t anim) {
  const PLW* o = obj_owner(w);
  begin(w, o->wk.facing);
  obj_anim(w, anim);
  obj_at_owner(w, &o->wk);
  obj_offset_x(w, o->wk.x_int, obj_scaled_h(o, behind), o->wk.facing == 0);
  w->timer0 = wait_frames;
}

// Kinds 4-6: on the owner's place.
void start_on_owner(WORK* w, uint32_t anim, int8_t stack) {
  begin(w, obj_owner(w)->wk.facing);
  obj_anim(w, anim);
  w->stack = stack;
}

// Waiting to leave the screen, without animating.
void wait_off_screen(WORK* w) {
  if (!on_screen(w)) obj_to_die(w);
}

void voice_on_marker(WORK* w) {
  if (w->frame_b3 != voice_marker) return;
  w->frame_b3 = 0;
  move_call::VorqSnd_pl_vo_Req(obj_owner(w), voice);
}

// Kinds 2 and 3, step 0: the waiting animation for 176 run frames, then the end animation.
// An owner that leaves its state makes the next step wait for the current animation's end.
void wait_step(WORK* w, uint32_t end_anim) {
  if (!obj_owner_holds(obj_owner(w))) {
    step_of(w) = 1;
  } else {
    int16_t left = w->timer0;
    w->timer0 = static_cast<int16_t>(left - 1);
    if (left == 1) {
      step_of(w) = 1;
      obj_anim(w, end_anim);
    }
  }
  obj_step(w);
}

// Step 1: once the end animation has ended, the walking one.
void end_step(WORK* w) {
  if (obj_end(w)) {
    step_of(w) = 2;
    obj_anim(w, anim_walk);
  }
  obj_step(w);
}

// Step 2: walks backwards, away from its facing, and ends once off the screen.
void walk_step(WORK* w) {
  if (!on_screen(w)) {
    obj_to_die(w);
    return;
  }
  obj_offset_x(w, w->x_int, obj_scaled_h(obj_owner(w), walk), w->facing == 0);
  obj_step(w);
}

bool cell_ends(WORK* w) { return !on_screen(w) || !obj_owner_holds(obj_owner(w)) || obj_end(w); }

template <size_t N>
void run_steps(WORK* w, const uint32_t (&table)[N], const char* name) {
  obj_dispatch(table, step_of(w), name, w);
}

// A one-cell table, seen as the array it is.
const uint32_t (&one_cell(const uint32_t& cell))[1] { return *reinterpret_cast<const uint32_t(*)[1]>(&cell); }

}  // namespace

extern "C" {

void pls19_set(PLW* owner, int32_t a) {
  uint8_t n = static_cast<uint8_t>(a);
  if (n >= kind_count) return;
  WORK* w = obj_create(owner, "pls19_set: owner is not a player record",
                       {obj_list, port_slot_of(pls19_move), creator_stack, n, 0});
  // The first frame runs now, so the object shows in the frame it was made.
  if (w != nullptr) pls19_move(w);
}

void pls19_move(WORK* w) {
  if (obj_entry_alpha(w, follow) != obj_runs) return;
  obj_dispatch(pls19_mvjmp_tbl__57, w->kind[work_kind_byte], "pls19_mvjmp_tbl__57", w);
}

// ---- Kind routines ----

void pls19_move00(WORK* w) { obj_dispatch(pls19_jmp_tbl__70, obj_phase(w), "pls19_jmp_tbl__70", w); }
void pls19_move01(WORK* w) { obj_dispatch(pls19_jmp_tbl1__75, obj_phase(w), "pls19_jmp_tbl1__75", w); }
void pls19_move02(WORK* w) { obj_dispatch(pls19_jmp_tbl2__80, obj_phase(w), "pls19_jmp_tbl2__80", w); }
void pls19_move03(WORK* w) { obj_dispatch(pls19_jmp_tbl3__85, obj_phase(w), "pls19_jmp_tbl3__85", w); }
void pls19_move04(WORK* w) { obj_dispatch(pls19_jmp_tbl4__90, obj_phase(w), "pls19_jmp_tbl4__90", w); }
void pls19_move05(WORK* w) { obj_dispatch(pls19_jmp_tbl5__95, obj_phase(w), "pls19_jmp_tbl5__95", w); }
void pls19_move06(WORK* w) { obj_dispatch(pls19_jmp_tbl6__100, obj_phase(w), "pls19_jmp_tbl6__100", w); }

// ---- Start routines ----

void pls19_int0(WORK* w) { start_front(w, far_front, 11, 7, blend_solid); }

void pls19_int1(WORK* w) {
  start_front(w, near_front, 12, 5, blend_cell);
  w->speed_x = live_frames;
}

void pls19_int2(WORK* w) {
  const PLW* o = obj_owner(w);
  start_behind(w, (Rnd() & 1) != 0 ? anim_wait_odd : anim_wait_even);
  w->stack = o->wk.stack;
  w->prio = static_cast<int8_t>(o->wk.prio - 1);
  obj_finish_32(w, blend_solid);
}

void pls19_int3(WORK* w) {
  start_behind(w, anim_wait_3);
  w->stack = 3;
  obj_finish_32(w, blend_solid);
}

void pls19_int4(WORK* w) {
  start_on_owner(w, 44, 7);
  obj_finish_32(w, blend_cell);
}

void pls19_int5(WORK* w) {
  start_on_owner(w, 45, 6);
  w->disp_flags |= alpha_flag;
  w->alpha = alpha_cell;
  obj_finish_32(w, blend_cell);
}

void pls19_int6(WORK* w) {
  start_on_owner(w, 46, 7);
  w->disp_flags |= alpha_flag;
  w->alpha = alpha_6;
  obj_finish_32(w, blend_cell);
}

// ---- Run routines: the intro figures stand still while the intros are held ----

void pls19_mov(WORK* w) {
  if (!held()) run_steps(w, pls19_mjmp_tbl0__115, "pls19_mjmp_tbl0__115");
}
void pls19_mov1(WORK* w) {
  if (!held()) run_steps(w, pls19_mjmp_tbl0__151, "pls19_mjmp_tbl0__151");
}
void pls19_mov2(WORK* w) {
  if (!held()) run_steps(w, pls19_mjmp_tbl2__186, "pls19_mjmp_tbl2__186");
}
void pls19_mov3(WORK* w) {
  if (!held()) run_steps(w, pls19_mjmp_tbl0__231, "pls19_mjmp_tbl0__231");
}
void pls19_mov4(WORK* w) { run_steps(w, one_cell(pls19_mjmp_tbl4__277), "pls19_mjmp_tbl4__277"); }
void pls19_mov5(WORK* w) { run_steps(w, one_cell(pls19_mjmp_tbl5__300), "pls19_mjmp_tbl5__300"); }
void pls19_mov6(WORK* w) { run_steps(w, one_cell(pls19_mjmp_tbl6__328), "pls19_mjmp_tbl6__328"); }

// ---- Kind 0: plays to its end, holds the last frame, ends once off the screen ----

void pls19_mov00(WORK* w) {
  const PLW* o = obj_owner(w);
  // Any reason to stop, even two in one frame, leads to the wait for leaving the screen.
  bool stop = !on_screen(w) || !obj_owner_holds(o) || w->y_int < o->floor_y || obj_end(w);
  if (stop) step_of(w) = 1;
  obj_step(w);
}

void pls19_mov01(WORK* w) { wait_off_screen(w); }

// ---- Kind 1: 30 frames on the screen ----

void pls19_mov10(WORK* w) {
  if (on_screen(w)) {
    int32_t left = w->speed_x;
    w->speed_x = left - 1;
    if (left == 1) obj_to_die(w);
  } else {
    obj_to_die(w);
  }
  obj_step(w);
}

void pls19_mov11(WORK* w) { wait_off_screen(w); }

// ---- Kinds 2 and 3: wait, end animation, walk off ----

void pls19_mov20(WORK* w) { wait_step(w, anim_end_2); }
void pls19_mov21(WORK* w) { end_step(w); }
void pls19_mov22(WORK* w) { walk_step(w); }

void pls19_mov30(WORK* w) {
  wait_step(w, anim_end_3);
  voice_on_marker(w);
}
void pls19_mov31(WORK* w) {
  end_step(w);
  voice_on_marker(w);
}
void pls19_mov32(WORK* w) { walk_step(w); }

// ---- Kinds 4-6: on the owner's place until the animation ends ----

void pls19_mov40(WORK* w) {
  obj_at_owner(w, &obj_owner(w)->wk);
  if (cell_ends(w)) obj_to_die(w);
  obj_step(w);
}

void pls19_mov50(WORK* w) {
  if (cell_ends(w)) obj_to_die(w);
  obj_step(w);
  w->alpha = w->frame_b3 == marker_light ? alpha_light : alpha_cell;
  // On frames marked 2 it keeps its place.
  if (w->frame_b3 != marker_stay) obj_at_owner(w, &obj_owner(w)->wk);
}

void pls19_mov60(WORK* w) { pls19_mov40(w); }

// ---- End ----

void pls19_die(WORK* w) { obj_die_next(w); }
void pls19_ers(WORK* w) { obj_ers(w); }

}  // extern "C"
