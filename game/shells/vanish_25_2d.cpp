// The two-step vanish tables of the shells of fighters 0x25-0x2d: step 0 gives the shell back to
// its owner's books (the machinery's detach, which counts a reflected shell off its new owner)
// and starts the vanish look, step 1 runs until the vanish is over and hands the record to its
// erase phase. Beside them the vanish effect a shell of 0x29 leaves behind.
#include "game/shells/shell_frame.h"
#include "game/shells/shell_template.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint32_t alpha_flag = 0x20;  // +40: the drawing applies the alpha +96
constexpr uint32_t vanish_anim = 12;
constexpr int16_t shrink_frames = 10;
constexpr uint32_t tenth_bits = 0x3DCCCCCD;  // 0.1
constexpr float half_alpha = 0.5f;
constexpr uint32_t hit_anim = 3, miss_anim = 4;
constexpr float hit_height = 1.2f;
constexpr int32_t hit_voice = 42;
constexpr uint32_t times_1_6 = 0x3FCCCCCD, times_2 = 0x40000000;
constexpr uint8_t vanish_kind_29 = 7;
constexpr uint8_t effect_stack = 2;

// Step 0's head: step 1 from the next frame, the books given back.
void detach(HITCK_WORK* s) {
  s->wk.rtn[0]++;
  shell_detach(s);
}

// Play, then end and hide in the call whose step set the end bit.
void play_then_end(HITCK_WORK* s) {
  if (shell_step_to_end(s)) s->wk.shown = 0;
}

void keep_playing(HITCK_WORK* s) {
  detach(s);
  shell_char_move(s);
}

// 0x26's current shell (+20) forgotten.
void detach_26(HITCK_WORK* s) {
  detach(s);
  shell_release_move(s);
}

// The timed steps' count: true in the call that takes the timer from 1 to 0.
bool timer_out(HITCK_WORK* s) {
  int16_t t = s->wk.timer0;
  s->wk.timer0 = static_cast<int16_t>(t - 1);
  return t == 1;
}

float less_a_tenth(float scale) {
  return ps2_float_value(ps2_float_sub_aligned(ps2_float_bits(scale), tenth_bits));
}

// 0x2d's vanish grows from its owner's scales: animation and factor by kind.
struct growth {
  uint32_t anim;
  uint32_t factor;
};
growth growth_of(uint8_t kind) {
  if (kind == 1) return {16, times_1_6};
  if (kind >= 2 && kind <= 4) return {17, times_2};
  if (kind >= 5 && kind <= 7) return {18, times_2};
  if (kind >= 8 && kind <= 10) return {19, times_1_6};
  return {15, times_2};
}

}  // namespace

extern "C" {

void pshl25_01_die0(HITCK_WORK* s) { keep_playing(s); }
void pshl25_01_die1(HITCK_WORK* s) { play_then_end(s); }
void pshl25_02_die0(HITCK_WORK* s) { keep_playing(s); }
void pshl25_02_die1(HITCK_WORK* s) { play_then_end(s); }
void pshl25_03_die0(HITCK_WORK* s) { keep_playing(s); }
void pshl25_03_die1(HITCK_WORK* s) { play_then_end(s); }
void pshl25_05_die0(HITCK_WORK* s) { shell_die0(s, vanish_anim); }
void pshl25_05_die1(HITCK_WORK* s) { play_then_end(s); }
void pshl25_06_die0(HITCK_WORK* s) { keep_playing(s); }
void pshl25_06_die1(HITCK_WORK* s) { play_then_end(s); }

void pshl26_00_die0(HITCK_WORK* s) {
  s->wk.disp_flags |= alpha_flag;
  detach(s);
  shell_anim(s, vanish_anim);
  shell_release_move(s);
}
void pshl26_00_die1(HITCK_WORK* s) { shell_die1(s); }

// Ten frames of shrinking, half transparent; the last frame shrinks too.
void pshl26_01_die0(HITCK_WORK* s) {
  s->wk.disp_flags |= alpha_flag;
  s->wk.timer0 = shrink_frames;
  detach(s);
  s->wk.alpha = half_alpha;
  shell_release_move(s);
}
void pshl26_01_die1(HITCK_WORK* s) {
  if (timer_out(s)) {
    s->wk.rtn[0] = 0;
    s->wk.phase++;
  }
  s->wk.scale_x = less_a_tenth(s->wk.scale_x);
  s->wk.scale_y = less_a_tenth(s->wk.scale_y);
  shell_char_move(s);
}

// Hidden at once; kinds 2 and 3 are also named in the owner's +960 and +964.
void pshl26_02_die0(HITCK_WORK* s) {
  s->wk.shown = 0;
  s->wk.timer0 = 1;
  detach_26(s);
  PLW* o = shell_owner(s);
  __builtin_memset(&o->char_work[shell_kind_u8(s) == 2 ? 0 : 4], 0, 4);
}
// The step byte stays 1: the erase phase follows without it.
void pshl26_02_die1(HITCK_WORK* s) {
  if (timer_out(s)) s->wk.phase++;
}

void pshl26_04_die0(HITCK_WORK* s) {
  s->wk.timer0 = 1;
  detach(s);
  shell_anim(s, vanish_anim);
  shell_release_move(s);
}
void pshl26_04_die1(HITCK_WORK* s) { shell_die1_hide(s); }

void pshl27_00_die0(HITCK_WORK* s) {
  s->wk.disp_flags |= alpha_flag;
  detach(s);
}
void pshl27_00_die1(HITCK_WORK* s) { shell_die1(s); }

void pshl28_00_die0(HITCK_WORK* s) { detach(s); }
void pshl28_00_die1(HITCK_WORK* s) { shell_die1(s); }
void pshl28_03_die0(HITCK_WORK* s) { detach(s); }
void pshl28_03_die1(HITCK_WORK* s) { shell_die1(s); }

// A hit shows at the player it hit (its owner after a reflection), with the hit voice unless the
// kind's flag +34 is set; a miss plays its own animation.
void pshl2b_00_die0(HITCK_WORK* s) {
  detach(s);
  s->wk.trans_type = shell_blend & 0xFF;
  s->wk.trans_no = shell_blend >> 8;
  if (s->hit_result != 1) {
    shell_anim(s, miss_anim);
    return;
  }
  PLW* o = shell_owner(s);
  s->wk.scale_y = hit_height;
  s->wk.x_int = (s->reflected != 0 ? o : shell_opponent(o))->wk.x_int;
  shell_anim(s, hit_anim);
  if (s->wk.kind[2] == 0) VorqSnd_wk_vo_Req(&s->wk, hit_voice);
}
void pshl2b_00_die1(HITCK_WORK* s) { shell_die1(s); }

void pshl2c_00_die0(HITCK_WORK* s) { detach(s); }
void pshl2c_00_die1(HITCK_WORK* s) { shell_die1(s); }
void pshl2c_01_die0(HITCK_WORK* s) { detach(s); }
void pshl2c_01_die1(HITCK_WORK* s) { shell_die1(s); }

void pshl2d_00_die0(HITCK_WORK* s) {
  detach(s);
  shell_scales_of(s, &shell_owner(s)->wk);
  growth g = growth_of(shell_kind_u8(s));
  shell_anim(s, g.anim);
  s->wk.scale_x = shell_times(s->wk.scale_x, g.factor);
  s->wk.scale_y = shell_times(s->wk.scale_y, g.factor);
}
void pshl2d_00_die1(HITCK_WORK* s) { shell_die1(s); }

// The vanish effect of a shell of 0x29: an attached object of kind 7 at the shell, drawn over its
// owner.
WORK* ef_delshl29_set(HITCK_WORK* s) {
  WORK* w = Pull_work(nullptr, 0, 0);
  if (w == nullptr) return nullptr;
  PLW* o = shell_owner(s);
  w->kind[0] = vanish_kind_29;
  w->move = port_slot_of(pls29_move);
  w->live = 1;
  w->owner = s->wk.owner;
  w->char_id = o->wk.char_id;
  w->wide_flag = 0;
  w->side = o->side_no;
  w->x = s->wk.x;
  w->y = s->wk.y;
  w->z = s->wk.z;
  w->facing = s->wk.facing;
  w->stack = effect_stack;
  w->prio = static_cast<int8_t>(o->wk.prio - 1);
  return w;
}

}  // extern "C"
