// A hit made visible and felt: the direction the defender is knocked back (rule hook 8) and the
// speeds of its knockback class, the hit mark between the closest touched hurt box and the attack
// with its screen shake, spark and sound, and the rumble request of a pad.
#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/player/hit_aftermath.h"
#include "game/player/hit_boxes.h"
#include "game/sound/sound_requests.h"
#include "port/pads/game_pad.h"
#include "port/plugins/rule_hook_call.h"
#include "port/runtime/absent_services.h"

aftermath::callees aftermath::calls;

namespace {

using aftermath::calls;

constexpr int32_t hook_shock_set = 8;

// scroll_work: the screen shake the hit mark starts.
constexpr uint32_t scroll_shake_kind = 76;
constexpr uint32_t scroll_shake_phase = 77;
constexpr uint32_t scroll_shake_count = 88;
constexpr uint32_t scroll_shake_reload = 90;

constexpr uint32_t dm_vector_count = 145;  // 16-byte records of dm_vector_tbl
constexpr int32_t guard_sound_no = 10;     // pl_guard_sd's own cell of hit_sd_tbl__730

// CS_Option_Work +7: bit n allows rumble on pad n; CS_Train_Work +2 = 4 rumbles in training.
constexpr uint32_t opt_rumble = 7;
constexpr uint32_t train_display = 2;
constexpr uint8_t train_rumble = 4;
constexpr uint8_t mode_network = 5;
constexpr uint8_t mode_training = 3;
constexpr uint8_t mode_replay = 7;

// The attack-box record that hit the player (+920), or null when none lies in module memory.
const ATCK_BOX* hit_box(const PLW* p) {
  uint32_t a = hit_record(p->zero_920, 0, sizeof(ATCK_BOX));
  return a != 0 ? port_at<ATCK_BOX>(a) : nullptr;
}

void put_s16(uint32_t offset, int16_t v) { __builtin_memcpy(scroll_work + offset, &v, 2); }

int16_t midpoint(int16_t from, int16_t to) { return static_cast<int16_t>(from + (to - from) / 2); }

}  // namespace

extern "C" {

void shock_set(PLW* a, PLW* d) {
  if (port_rule_hook_set(hook_shock_set)) {
    port_rule_hook_run(hook_shock_set, port_addr(a), port_addr(d));
    return;
  }
  shock_set_vanilla(a, d);
}

void shock_set_vanilla(PLW* a, PLW* d) {
  d->push_direction = a->wk.facing;
  const ATCK_BOX* box = hit_box(d);
  if (box == nullptr) return;
  int32_t c = box->knock_dir;
  int16_t ax = a->wk.x_int, dx = d->wk.x_int;
  if (c == 3) {
    d->push_direction = ax >= dx ? 1 : 0;
  } else if (c == 4) {
    if (a->distance > 24) d->down_kind = 5;
    d->push_direction = dx >= ax ? 1 : 0;
  } else if (c >= 0) {
    d->push_direction = static_cast<uint8_t>(a->wk.facing ^ c);
  } else {
    d->push_direction = dx >= ax ? 1 : 0;
  }
}

void dm_rate_set(PLW* w, int32_t variant) {
  int32_t at = w->down_kind * 2 + variant;
  if (at < 0 || static_cast<uint32_t>(at) >= port_data_size_dm_bound_tbl) {
    port_asm_hole(port_hole_name_at("dm_bound_tbl", at));
    return;
  }
  uint32_t row = dm_bound_tbl[at];
  if (row >= dm_vector_count) {
    port_asm_hole(port_hole_name_at("dm_vector_tbl", static_cast<int32_t>(row)));
    return;
  }
  const int32_t* r = &dm_vector_tbl[row * 4];
  bool toward_larger_x = w->push_direction != 0;
  w->wk.speed_x = toward_larger_x ? r[0] : -r[0];
  w->wk.accel_x = toward_larger_x ? r[1] : -r[1];
  w->wk.speed_y = r[2];
  w->wk.accel_y = r[3];
}

void hit_mark_set(PLW* d) {
  uint16_t c0 = static_cast<uint16_t>(d->hit_choice[0]);
  uint16_t c1 = static_cast<uint16_t>(d->hit_choice[1]);
  uint16_t c2 = static_cast<uint16_t>(d->hit_choice[2]);
  uint32_t k = 2;
  if ((c0 < c1 ? c0 : c1) < c2) k = c0 < c1 ? 0 : 1;
  // The record keeps {attack x, attack y, hurt x, hurt y}; the centres are {attack x, hurt x,
  // attack y, hurt y}.
  const int16_t* rec = d->contact_box[k];
  d->contact_centre[0] = rec[0];
  d->contact_centre[1] = rec[2];
  d->contact_centre[2] = rec[1];
  d->contact_centre[3] = rec[3];
  hit_mark_sub(d);
  d->clear_440++;
}

void hit_mark_sub(PLW* d) {
  const ATCK_BOX* box = hit_box(d);
  if (box == nullptr) return;
  int32_t shake = box->shake;
  if (shake >= 0) {
    if (static_cast<uint32_t>(shake) >= port_data_size_shake_time_tbl) {
      port_asm_hole(port_hole_name_at("shake_time_tbl", shake));
    } else {
      scroll_work[scroll_shake_phase] = 0;
      scroll_work[scroll_shake_kind] = static_cast<uint8_t>(shake);
      int16_t frames = shake_time_tbl[shake];
      put_s16(scroll_shake_count, frames);
      put_s16(scroll_shake_reload, frames);
    }
  }
  d->mark_x = midpoint(d->contact_centre[1], d->contact_centre[0]);
  d->mark_y = midpoint(d->contact_centre[3], d->contact_centre[2]);
  if ((static_cast<uint8_t>(d->hit_kind) & 0x80) != 0) {
    if (d->crush_417 != 0) {
      calls.ef_gcrush_set(d);
      return;
    }
    if (box->spark >= 0) calls.ef_guard_set(d);
    pl_guard_sd(d, guard_sound_no);
    return;
  }
  if (box->spark >= 0) calls.ef_hit_set(d);
  if (box->hit_sound != -1) pl_hit_tbl_sd(d, box->hit_sound);
}

void pl_hit_tbl_sd(PLW* w, int32_t n) {
  if (n == -1) return;
  port_hit_sd_call(w, n);
}

void Vib_req(int32_t pad, int32_t pattern) {
  if (pad != 0 && pad != 1) {
    port_asm_hole(port_hole_name_at("Vib_work", pad));
    return;
  }
  SYSTEM_WORK* s = sys_work();
  uint8_t m = s->game_mode;
  if (m == mode_replay) return;
  int32_t record = pad;
  if (m == mode_network) {
    // Only the user's own pad rumbles, on the first record.
    if (pad != USER_PL_ID) return;
    record = 0;
  }
  if (m == mode_training && CS_Pause_Work[0] == 0 && ((CS_Pause_Work[1] >> pad) & 1) == 0 &&
      CS_Train_Work[train_display] != train_rumble) {
    return;
  }
  VIB_REC& v = Vib_work[record];
  if (v.timer != 0 && v.pattern < pattern) return;
  if (((CS_Option_Work[opt_rumble] >> pad) & 1) != 0) {
    v.timer = -1;
    v.pattern = pattern;
  }
}

}  // extern "C"
