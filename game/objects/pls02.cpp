// Character 0x02's intro prop: thrown from in front of and above the fighter, it flies back over
// it, lands, waits on the floor for the intro's two signals, is struck away with a spark and a
// punch sound and flies off the screen.
#include "game/objects/pls02.h"

#include "game/objects/obj_display.h"

namespace pls02_call {

port_routine<void(PLW*, int32_t, int32_t)> ef_phit_spe_set{::ef_phit_spe_set, ::ef_phit_spe_set};
port_routine<void(PLW*, int32_t)> pl_punch1_sd{::pl_punch1_sd, ::pl_punch1_sd};

}  // namespace pls02_call

namespace {

constexpr uint8_t anim_flight = 0, anim_landed = 1, anim_struck = 2, anim_waiting = 3;
constexpr int32_t start_dx = 128, start_dy = 64;
constexpr int32_t start_speed_x = -0x70000, start_speed_y = 0x30000;
constexpr int32_t start_accel_x = 0x1000, start_accel_y = -0x5000;
constexpr int32_t struck_speed_x = 0x40000;
constexpr int32_t spark_dy = 48;
constexpr uint8_t second_signal = 1;  // the owner's +961

constexpr obj_follow follow = {true, true, true, 0, true, true, true};

// By the facing: as given for facing 0, negated otherwise.
int32_t by_facing(const WORK* w, int32_t v) { return w->facing != 0 ? -v : v; }

void step_to(WORK* w, uint8_t step, uint8_t anim) {
  w->rtn[0] = step;
  obj_anim(w, anim);
}

}  // namespace

extern "C" {

void pls02_set(PLW* owner, int32_t a, int32_t b) {
  if (!obj_kind_fits(obj_one_cell(pls02_jmp_tbl__44), a, "pls02_set: kind outside pls02_jmp_tbl__44")) return;
  obj_create(owner, "pls02_set: owner is not a player record",
             {obj_list, port_slot_of(pls02_move), -1, static_cast<uint8_t>(a), static_cast<uint8_t>(b)});
}

void pls02_move(WORK* w) {
  if (obj_entry(w, follow) != obj_runs) return;
  obj_dispatch(obj_one_cell(pls02_jmp_tbl__44), w->kind[work_kind_byte], "pls02_jmp_tbl__44", w);
}

void type00_move(WORK* w) { obj_dispatch(pls02_jmp_tbl__53, obj_phase(w), "pls02_jmp_tbl__53", w); }

void type00_int(WORK* w) {
  const PLW* o = obj_owner(w);
  obj_begin(w, anim_flight);
  obj_setup(w, 5, true);
  w->facing = o->wk.facing;
  obj_at_owner(w, o);
  obj_offset_x(w, o->wk.x_int, obj_scaled(start_dx, w->scale_x), w->facing == 0);
  w->y_int = static_cast<int16_t>(o->wk.y_int + obj_scaled(start_dy, w->scale_y));
  w->speed_x = by_facing(w, start_speed_x);
  w->speed_y = start_speed_y;
  w->accel_x = by_facing(w, start_accel_x);
  w->accel_y = start_accel_y;
}

void type00_mov(WORK* w) { obj_dispatch(type00_mov_tbl__68, w->rtn[0], "type00_mov_tbl__68", w); }

// Flight: lands once y is below the owner's floor, where the step left it.
void ty00_m00(WORK* w) {
  PLW* o = obj_owner(w);
  obj_step(w);
  pl_rate_add(w);
  if (w->y_int < o->floor_y) {
    step_to(w, 1, anim_landed);
    play_call::pl_land_sd(o);
  }
}

void ty00_m01(WORK* w) {
  obj_step(w);
  if (obj_owner(w)->wk.timer1 != 0) step_to(w, 2, anim_waiting);
}

void ty00_m02(WORK* w) {
  PLW* o = obj_owner(w);
  obj_step(w);
  if (o->char_work[1] != second_signal) return;
  step_to(w, 3, anim_struck);
  // The spark stands at the prop and takes its owner's side from the prop's +140.
  pls02_call::ef_phit_spe_set(reinterpret_cast<PLW*>(w), 0, spark_dy);
  pls02_call::pl_punch1_sd(o, 0);
  w->speed_x = by_facing(w, struck_speed_x);
  w->speed_y = 0;
  w->accel_x = 0;
  w->accel_y = 0;
}

void ty00_m03(WORK* w) {
  obj_step(w);
  pl_rate_add(w);
  if (obj_call::screen_lr_ck(w) == 0) obj_hide_to_die(w);
}

void pls02_die(WORK* w) { obj_die_erase(w); }
void pls02_ers(WORK* w) { obj_ers(w); }

}  // extern "C"
