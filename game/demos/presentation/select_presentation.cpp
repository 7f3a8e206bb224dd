// The pieces the ratio select and its presentation steps share: the glide of an object to a
// target position and angles between two frames of the select clock, the side's ratio-fixed
// marker and the marker that follows an owner, a character's tile and a ratio piece's model.
#include <string.h>

#include "data_symbols.h"
#include "game/demos/presentation/dm02_work.h"
#include "game/menus/select/select_work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

using namespace dm02;

namespace {

constexpr uint32_t motion_records = sizeof dm02_move_index_tbl / 3;
constexpr uint32_t arrival_frames = sizeof dm02_time_move_tbl / sizeof dm02_time_move_tbl[0];
constexpr uint32_t position_targets = sizeof dm02_pos_move_tbl / 12;
constexpr uint32_t angle_targets = sizeof dm02_ang_move_tbl / 12;
constexpr uint32_t tiles = sizeof dm02_pl_type_uv / 8;

constexpr uint32_t rotation_flags = 0x2 | 0x4 | 0x8;
constexpr uint8_t mode_linear = 0, mode_eased = 1;
constexpr uint8_t phase_setup = 0, phase_waiting = 1, phase_moving = 2, phase_arrived = 3;

// The markers stand at the left edge and mirror to the right one for side 1.
constexpr float marker_x = -16.914f, marker_mirror = 33.828f, marker_y = 4.457f;

// An index read from an object or a record; one past its table takes entry 0, with a hole.
uint32_t in_table(uint32_t index, uint32_t entries, const char* table) {
  if (index < entries) return index;
  port_asm_hole(table);
  return 0;
}

struct motion_record {
  uint32_t position, angle, time;
};

motion_record motion_of(const DM02_WORK* w) {
  const uint8_t* r = &dm02_move_index_tbl[3 * in_table(w->dm02_side, motion_records, "dm02_move_index_tbl")];
  return {in_table(r[0], position_targets, "dm02_pos_move_tbl"), in_table(r[1], angle_targets, "dm02_ang_move_tbl"),
          in_table(r[2], arrival_frames, "dm02_time_move_tbl")};
}

const float* position_target(uint32_t i) { return &dm02_pos_move_tbl[3 * i]; }
const float* angle_target(uint32_t i) { return &dm02_ang_move_tbl[3 * i]; }

// Per-axis speed and acceleration that take `from` to `to` in d frames. The eased form's sum
// d (d + 1) / 2 is formed in 32 bits, so a glide of 256 frames or more still lands.
void plan(float* speed, float* accel, const float* from, const float* to, int32_t d, uint8_t mode) {
  float frames = static_cast<float>(d);
  for (int k = 0; k < 3; k++) {
    float distance = ps2_float_sub_aligned(to[k], from[k]);
    if (mode == mode_eased) {
      float step = ps2_float_div(distance, static_cast<float>(d * (d + 1) / 2));
      speed[k] = ps2_float_mul(step, frames);
      accel[k] = -step;
    } else if (mode == mode_linear) {
      speed[k] = ps2_float_div(distance, frames);
      accel[k] = 0.0f;
    }
  }
}

void advance(float* value, float* speed, const float* accel) {
  for (int k = 0; k < 3; k++) {
    value[k] = ps2_float_add_aligned(value[k], speed[k]);
    speed[k] = ps2_float_add_aligned(speed[k], accel[k]);
  }
}

void set_up_motion(DM02_WORK* w) {
  w->phase = phase_waiting;
  motion_record r = motion_of(w);
  w->timer2 = static_cast<int16_t>(dm02_time_move_tbl[r.time] - w->timer);
  int32_t d = w->timer2;
  uint8_t mode = static_cast<uint8_t>(w->dm02_var);
  if (r.position == 0) {
    memset(w->speed, 0, sizeof w->speed);
    memset(w->accel, 0, sizeof w->accel);
  } else {
    plan(w->speed, w->accel, w->pos, position_target(r.position), d, mode);
  }
  if (r.angle == 0) {
    w->draw_flags &= ~rotation_flags;
    memset(w->rot_speed, 0, sizeof w->rot_speed);
    memset(w->rot_accel, 0, sizeof w->rot_accel);
  } else {
    w->draw_flags |= rotation_flags;
    plan(w->rot_speed, w->rot_accel, w->rot, angle_target(r.angle), d, mode);
  }
}

void move_motion(DM02_WORK* w) {
  w->timer2 = static_cast<int16_t>(w->timer2 - 1);
  if (w->timer2 > 0) {
    advance(w->pos, w->speed, w->accel);
    advance(w->rot, w->rot_speed, w->rot_accel);
    return;
  }
  w->phase = phase_arrived;
  motion_record r = motion_of(w);
  if (r.position != 0) copy3(w->pos, position_target(r.position));
  if (r.angle != 0) copy3(w->rot, angle_target(r.angle));
}

// A marker of the ratio select, hidden, with the markers' first angle set; none from an empty pool.
DM02_WORK* marker(WORK* ref, uint32_t mode, int16_t model, uint8_t step, float z, bool mirrored) {
  WORK* made = Pull_work(ref, dm02_list, mode);
  if (made == nullptr) return nullptr;
  DM02_WORK* m = dm02_of(made);
  m->model_no = model;
  m->model_copy = model;
  m->model_set = port_addr(&model_work[0]) + 64;
  m->move = port_slot_of(&dm02_move);
  m->dm02_step = step;
  m->pos[0] = mirrored ? ps2_float_add(marker_x, marker_mirror) : marker_x;
  m->pos[1] = marker_y;
  m->pos[2] = z;
  copy3(m->rot, reinterpret_cast<const float*>(&dm02_ang_tbl[0]));
  m->timer = m->timer2 = 0;
  return m;
}

// The piece's model by team size c, ratio choice h and member a; 0 for a team size past three.
int32_t ratio_piece_model(uint32_t side, uint32_t c, int32_t h, int32_t a) {
  int32_t base = side == 0 ? 0 : 28;
  switch (c) {
    case 3: return 3 * h + a + 52 + base;
    case 2: return 2 * h + a + 46 + base;
    case 1: return 45 + base;
    default: return 0;
  }
}

}  // namespace

extern "C" {

void dm02_move_008(WORK* work) {
  DM02_WORK* w = dm02_of(work);
  if (w->phase == phase_setup) set_up_motion(w);
  if (w->phase == phase_waiting) {
    if (!gate(w)) return;
    w->shown = 1;
    w->phase = phase_moving;
  }
  if (w->phase == phase_moving) move_motion(w);
}

void dm02_00_set4(PLW* p) {
  uint8_t side = p->side_no;
  DM02_WORK* m = marker(nullptr, pull_end, 96, 14, -34.997f, side != 0);
  if (m == nullptr) return;
  m->draw_flags = 0x1;
  m->dm02_var = 0;
  m->dm02_side = side;
}

void dm02_00_set3(WORK* owner) {
  const DM02_WORK* o = dm02_of(owner);
  DM02_WORK* m = marker(owner, pull_next, 95, 13, -35.005f, o->dm02_side != 0);
  if (m == nullptr) return;
  m->dm02_side = o->dm02_side;
  m->dm02_var = o->dm02_var;
  m->draw_flags = 0x401;
  m->owner = port_addr(owner);
}

void dm0204_uv_set(WORK* work, uint32_t character) {
  uint32_t i = in_table(character, tiles, "dm02_pl_type_uv");
  DM02_WORK* w = dm02_of(work);
  w->uv_ofs[0] = dm02_pl_type_uv[2 * i];
  w->uv_ofs[1] = dm02_pl_type_uv[2 * i + 1];
}

void dm02_move_009_sub(WORK* work) {
  DM02_WORK* w = dm02_of(work);
  uint32_t s = w->dm02_side;
  if (!side_ok(s, "player_work")) return;
  int32_t model = ratio_piece_model(s, team_size(s), static_cast<int8_t>(pattern(s)),
                                    static_cast<int8_t>(w->dm02_member));
  w->pos[0] = 0.0f;
  w->pos[1] = 0.0f;
  w->pos[2] = -34.98f;
  w->draw_flags |= 0x1;
  set_model(w, model);
}

}  // extern "C"
