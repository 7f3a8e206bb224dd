// The curve-driven model effects of the common effect model set: set04, which lives only while
// a player's freeze holds the fight, with its ten step kinds; set09, the model-animated blasts;
// and the 4-byte model animation both of them play.
#include <string.h>

#include "data_symbols.h"
#include "game/effects/effect_objects.h"
#include "game/flow/system_work.h"
#include "game/player/effect_objects.h"
#include "port/records/module_range.h"
#include "port/records/sys.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace {

// The model animation's state: +144 countdown, +145 flags, +146 model of the current frame.
constexpr uint32_t mdl_countdown = 144, mdl_flags = 145, mdl_model = 146;
constexpr uint8_t mdl_last = 0x80;
constexpr uint32_t mdl_frame_size = 4;

constexpr uint32_t set04_kinds = 10;
constexpr uint32_t sub_kinds = 9;  // the delay and angle tables' cells; key group +33 / 3 of 0-2
constexpr uint32_t set09_kinds = 2;
constexpr uint8_t sub_start = 0, sub_wait = 1, sub_run = 2;
constexpr uint8_t turned = 0x4;  // draw flag: the model turned by +128 degrees
constexpr int16_t type03_delay = 5;
constexpr int16_t type07_delay = 16;
constexpr int16_t type01_turn = 1024;
constexpr int8_t type04_stack = 5;

uint8_t* bytes(WORK* w) { return reinterpret_cast<uint8_t*>(w); }

// Copies the model frame at `at` into the animation state; false (a hole, nothing changed) when
// it lies outside module memory.
bool enter_mdl_frame(WORK* w, uint32_t at, const char* who) {
  if (!port_in_module(at, mdl_frame_size)) {
    port_asm_hole(port_hole_name_at(who, static_cast<int32_t>(at)));
    return false;
  }
  const uint8_t* f = port_at<const uint8_t>(at);
  int16_t model;
  memcpy(&model, f + 2, 2);
  w->frame = at;
  bytes(w)[mdl_countdown] = f[0];
  bytes(w)[mdl_flags] = f[1];
  memcpy(bytes(w) + mdl_model, &model, 2);
  w->model = effect_model_record();
  w->frame_no = model;
  return true;
}

// One game frame of a model animation: -128 when its last frame runs out, which then stays put.
int32_t mdl_frame_step(WORK* w, const char* who) {
  uint8_t was = bytes(w)[mdl_countdown];
  bytes(w)[mdl_countdown] = static_cast<uint8_t>(was - 1);
  if (was != 1) return 0;
  if ((bytes(w)[mdl_flags] & mdl_last) != 0) return -128;
  enter_mdl_frame(w, w->frame + mdl_frame_size, who);
  return 0;
}

uint32_t kind_of(const WORK* w) { return static_cast<uint32_t>(static_cast<int8_t>(w->kind[0])); }

void set_colours(WORK* w, float c) { w->rgb[2] = w->rgb[0] = w->rgb[1] = c; }

bool freeze_on() { return player_work[0].super_freeze != 0 || player_work[1].super_freeze != 0; }

// The sub-kind, when it indexes the delay and angle tables (else a hole naming `table`, the work
// erased).
bool sub_kind_ok(WORK* w, const char* table) { return effect_index_ok(w, table, w->kind[1], sub_kinds); }

void end_test(WORK* w) {
  if (set04_time_tbl[kind_of(w)] < w->timer0) w->phase = 2;
}

// The delay of the step kinds: the curves keep sampling time 0 until it runs out; true in the
// call that shows the effect.
bool wait_over(WORK* w) {
  w->timer0 = 0;
  w->timer1 = static_cast<int16_t>(w->timer1 - 1);
  if (w->timer1 >= 0) return false;
  w->shown = 1;
  w->rtn[0] = sub_run;
  return true;
}

// Start, wait and run of the kinds with a delay; `start` stores the delay, `run` is sub-phase 2.
// `end_after_wait`: the call that shows the effect also runs the end test.
template <typename Start, typename Run>
void delayed(WORK* w, Start start, Run run, bool end_after_wait) {
  uint8_t sub = w->rtn[0];
  if (sub == sub_start) {
    if (!start()) return;
    w->rtn[0] = sub_wait;
    w->shown = 0;
    sub = sub_wait;
  }
  if (sub == sub_wait) {
    if (wait_over(w) && end_after_wait) end_test(w);
    return;
  }
  if (sub == sub_run) run();
}

// (g / 16) x 100 degrees of the curve at the time this call sampled, in 1/65,536 turn.
int16_t angle_of(WORK* w, uint32_t keys) {
  float g = motion_float_liner(keys, w->timer0 - 1, 2);
  float a = static_cast<float>(static_cast<double>(g) * (0.0625 * 100.0));
  a = ps2_float_div(ps2_float_mul(a, 65536.0f), 360.0f);
  a = ps2_float_add_aligned(a, 0.5f);
  return static_cast<int16_t>(ps2_float_to_int(a));
}

uint32_t set04_key(uint32_t base, uint32_t key) { return base + 4 * key; }

}  // namespace

extern "C" {

void ef_comn_set(PLW* p, int32_t dx, int32_t dy, int32_t kind, int32_t kind2) {
  uint32_t slot = effect_fx::move_slot(effect_call::move.set04_mv);
  if (slot == 0) return;
  WORK* w = Pull_work(nullptr, effect_fx::effect_list, pull_top);
  if (w == nullptr) return;
  w->owner = port_addr(p);
  w->shown = 0;
  w->move = slot;
  w->char_id = p->wk.char_id;
  w->side = p->side_no;
  w->stack = 0;
  w->kind[1] = static_cast<uint8_t>(kind2);
  w->kind[0] = static_cast<uint8_t>(kind);
  w->x = p->wk.x;
  w->y = p->wk.y;
  w->z = p->wk.z;
  w->x_int = effect_fx::offset_x(&p->wk, dx);
  w->y_int = static_cast<int16_t>(p->wk.y_int + dy);
  effect_fx::unit_scales(w);
  effect_fx::unit_colours(w);
  w->roll = 0;
  w->facing = p->wk.facing;
  effect_fx::model_and_modes(w);
}

void set04_mv(WORK* w) {
  if (!freeze_on()) {
    Push_work(w);
    return;
  }
  uint32_t k = kind_of(w);
  if (!effect_index_ok(w, "set04_type_jmp__107", k, set04_kinds)) return;
  switch (w->phase) {
    case 0:
      w->timer0 = 0;
      w->phase = 1;
      w->shown = 1;
      w->frame_no = w->rtn[2] = set04_mdl_tbl[k];
      w->model = effect_model_record();
      break;
    case 1:
      break;
    case 2:
      Push_work(w);
      return;
    default:
      return;
  }
  int32_t t = w->timer0;
  w->scale_x = effect_curve(set04_scl_mot_x[k], t, set04_scl_cnt[k]);
  w->scale_y = effect_curve(set04_scl_mot_y[k], t, set04_scl_cnt[k]);
  set_colours(w, effect_curve(set04_alp_mot[k], t, set04_alp_cnt[k]));
  w->timer0++;
  uint32_t step = set04_type_jmp__107[k];
  if (!port_slot_valid(step)) {
    effect_index_ok(w, "set04_type_jmp__107", k, 0);
    return;
  }
  port_slot_call<void(WORK*)>(step, "set04_type_jmp__107", w);
}

void set04_type00(WORK* w) {
  delayed(
      w,
      [w] {
        if (!sub_kind_ok(w, "timer_tbl__124")) return false;
        w->timer1 = timer_tbl__124[w->kind[1]];
        return true;
      },
      [w] { end_test(w); }, true);
}

void set04_type07(WORK* w) {
  delayed(
      w,
      [w] {
        w->timer1 = type07_delay;
        return true;
      },
      [w] { end_test(w); }, true);
}

void set04_type08(WORK* w) {
  delayed(
      w,
      [w] {
        if (!sub_kind_ok(w, "timer_tbl__192")) return false;
        w->timer1 = timer_tbl__192[w->kind[1]];
        w->roll = 0;
        return true;
      },
      [w] { end_test(w); }, false);
}

void set04_type02(WORK* w) { end_test(w); }

void set04_type01(WORK* w) {
  if (w->timer0 >= set04_time_tbl[kind_of(w)]) w->timer0 = 0;
  w->roll = static_cast<uint16_t>(w->roll + type01_turn);
}

void set04_type03(WORK* w) {
  delayed(
      w,
      [w] {
        if (!sub_kind_ok(w, "type03_ang_tbl__149")) return false;
        w->timer1 = type03_delay;
        w->roll = static_cast<uint16_t>(type03_ang_tbl__149[w->kind[1]]);
        return true;
      },
      [w] {
        if (!sub_kind_ok(w, "set04_e139_ang__150")) return;
        uint32_t keys = set04_key(port_data_addr_set04_e139_ang__150, w->kind[1] / 3u);
        w->roll = static_cast<uint16_t>(type03_ang_tbl__149[w->kind[1]] + angle_of(w, keys));
        w->model = effect_model_record();
        w->frame_no = static_cast<int16_t>(w->rtn[2] + (w->timer0 & 3));
        end_test(w);
      },
      false);
}

void set04_type04(WORK* w) {
  delayed(
      w,
      [w] {
        if (!sub_kind_ok(w, "timer_tbl__163")) return false;
        w->timer1 = timer_tbl__163[w->kind[1]];
        w->roll = 0;
        w->stack = type04_stack;
        return true;
      },
      [w] {
        if (!port_in_module(w->owner, sizeof(WORK))) {
          effect_index_ok(w, "set04_type04: owner", w->owner, 0);
          return;
        }
        uint32_t keys = port_data_addr_set04_e138_ang__164;
        if (port_at<const WORK>(w->owner)->facing != 0) {
          keys = set04_key(keys, 2);
          w->angle[1] = 180.0f;
          w->disp_flags |= turned;
        }
        w->roll = static_cast<uint16_t>(angle_of(w, keys));
        end_test(w);
      },
      false);
}

void set09_mv(WORK* w) {
  uint32_t k = kind_of(w);
  if (!effect_index_ok(w, "set09_char_tbl", k, set09_kinds)) return;
  if (w->phase == 0) {
    w->timer0 = 0;
    w->phase = 1;
    w->shown = 1;
    if (!enter_mdl_frame(w, set09_char_tbl[k], "set09_mv: model frame")) {
      effect_index_ok(w, "set09_char_tbl", k, 0);
      return;
    }
  } else if (w->phase != 1) {
    return;
  }
  int32_t t = w->timer0;
  float s = ps2_float_mul(effect_curve(mot_data_tbl_00395FC0[2 * k], t, set09_mot_cnt[2 * k]), 1.8f);
  w->scale_x = s;
  w->scale_y = s;
  set_colours(w, effect_curve(mot_data_tbl_00395FC0[2 * k + 1], t, set09_mot_cnt[2 * k + 1]));
  if (w->timer0 < set09_time_tbl[k]) w->timer0++;
  w->shown = sys_work()->ko_hold >= 0 ? 1 : 0;
  if (mdl_frame_step(w, "set09_mv: model frame") != 0) Push_work(w);
}

void set03_char_set(WORK* w, uint32_t frame) { enter_mdl_frame(w, frame, "set03_char_set: model frame"); }

int32_t set03_char_move(WORK* w) { return mdl_frame_step(w, "set03_char_move: model frame"); }

// The set09 family keeps copies of its own under these names.
void set09_char_set(WORK* w, uint32_t frame) { enter_mdl_frame(w, frame, "set09_char_set: model frame"); }

int32_t set09_char_move(WORK* w) { return mdl_frame_step(w, "set09_char_move: model frame"); }

}  // extern "C"
