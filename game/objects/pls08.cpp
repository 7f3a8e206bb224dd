// Character 0x08's props. Kind 0, of the win pose and an intro, is held, then on its frame
// marker tossed in an arc toward the opponent; it lands, rests and fades out. Kind 1, of another
// intro, sinks from high above the fighter until the fighter's marker fires and closes.
#include "game/objects/obj_display.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint8_t anim_held = 5, anim_on_floor = 6;
constexpr uint8_t anim_sinking = 0, anim_closing = 1;
constexpr uint8_t blend = 5;
constexpr int16_t rest_frames = 60, fade_frames = 30;
constexpr uint32_t alpha_only = 0x20;
constexpr uint32_t thirtieth = 0x3D088889;  // 1/30

// The toss: y speed and pull, x speed 0x6000 for each whole 32 pixels to the opponent, then the
// hand's offset.
constexpr int32_t toss_speed_y = 0x60000, toss_accel_y = -0x3000;
constexpr int32_t toss_per_32 = 0x6000;
constexpr int32_t hand_dx = 35, hand_dy = 127;
constexpr int32_t sink_rise = 144, sink_speed_y = -0x10000;

// The display flags, scale and colour are the owner's each frame; the draw stack and priority
// stay 0.
constexpr obj_follow follow = {false, false, true, 0, true, true, true};

void start(WORK* w, uint8_t anim) {
  const PLW* o = obj_owner(w);
  obj_begin(w, anim);
  obj_setup(w, blend, false);
  w->stack = 0;
  w->facing = o->wk.facing;
  obj_at_owner(w, o);
}

void toss(WORK* w) {
  const PLW* o = obj_owner(w);
  w->accel_y = toss_accel_y;
  w->speed_y = toss_speed_y;
  w->accel_x = 0;
  w->speed_x = (pl_opponent(o)->wk.x_int - w->x_int) / 32 * toss_per_32;
  obj_offset_x(w, w->x_int, obj_scaled(hand_dx, w->scale_x), w->facing != 0);
  w->y_int = static_cast<int16_t>(w->y_int + obj_scaled(hand_dy, w->scale_y));
}

}  // namespace

extern "C" {

void pls08_set(PLW* owner, int32_t a, int32_t b) {
  if (!obj_kind_fits(pls08_jmp_tbl__44, a, "pls08_set: kind outside pls08_jmp_tbl__44")) return;
  obj_create(owner, "pls08_set: owner is not a player record",
             {obj_list, port_slot_of(pls08_move), -1, static_cast<uint8_t>(a), static_cast<uint8_t>(b)});
}

void pls08_move(WORK* w) {
  if (obj_entry(w, follow) != obj_runs) return;
  obj_dispatch(pls08_jmp_tbl__44, w->kind[work_kind_byte], "pls08_jmp_tbl__44", w);
}

// ---- Kind 0 ----

void type00_move_00276E40(WORK* w) { obj_dispatch(pls08_jmp_tbl__53, obj_phase(w), "pls08_jmp_tbl__53", w); }

void type00_int_00276E60(WORK* w) { start(w, anim_held); }

void type00_mov_00276F10(WORK* w) {
  obj_dispatch(type00_mov_tbl__63_00392D80, w->rtn[0], "type00_mov_tbl__63_00392D80", w);
}

void ty00_m00_00276F30(WORK* w) {
  obj_step(w);
  if (w->frame_b3 == 0) return;
  w->frame_b3 = 0;
  w->rtn[0] = 1;
  toss(w);
}

// The toss, on the held frame; set onto the floor once below it.
void ty00_m01_00277030(WORK* w) {
  const PLW* o = obj_owner(w);
  pl_rate_add(w);
  if (w->y_int >= o->floor_y) return;
  w->y_frac = 0;
  w->y_int = o->floor_y;
  w->rtn[0] = 2;
  obj_anim(w, anim_on_floor);
  w->timer0 = rest_frames;
}

void ty00_m02_002770B0(WORK* w) {
  obj_step(w);
  if (!obj_timer_out(w)) return;
  w->timer0 = fade_frames;
  w->rtn[0] = 3;
}

// The move entry has just put back the owner's flags and alpha, so each frame is drawn at the
// owner's alpha less 1/30: the fade does not build up.
void ty00_m03_00277100(WORK* w) {
  w->disp_flags |= alpha_only;
  w->alpha = ps2_float_value(ps2_float_sub_aligned(ps2_float_bits(w->alpha), thirtieth));
  if (obj_timer_out(w)) obj_hide_to_die(w);
}

// ---- Kind 1 ----

void type01_move(WORK* w) { obj_dispatch(pls08_jmp_tbl__99, obj_phase(w), "pls08_jmp_tbl__99", w); }

void type01_int(WORK* w) {
  const PLW* o = obj_owner(w);
  start(w, anim_sinking);
  w->y_int = static_cast<int16_t>(o->wk.y_int + obj_scaled(sink_rise, w->scale_y));
  w->accel_y = 0;
  w->speed_y = sink_speed_y;
  ty01_m00(w);
}

void type01_mov(WORK* w) { obj_dispatch(type01_mov_tbl__109, w->rtn[0], "type01_mov_tbl__109", w); }

void ty01_m00(WORK* w) {
  obj_step(w);
  pl_rate_add_y(reinterpret_cast<PLW*>(w));
  if (obj_owner(w)->wk.frame_b3 == 0) return;
  w->rtn[0] = 1;
  obj_anim(w, anim_closing);
}

void ty01_m01(WORK* w) {
  obj_step(w);
  if (obj_end(w)) obj_to_die(w);
}

void pls08_die(WORK* w) { obj_die_hide(w); }
void pls08_ers(WORK* w) { obj_ers(w); }

}  // extern "C"
