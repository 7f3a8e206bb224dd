// The winner's screen after a won fight: its objects from the scene table, the two rows of bars,
// the backdrop trigger and the score in digit codes, and the init and move routines of the
// eighteen kinds. Track kinds follow their keyframe tracks on the demo clock; the others shrink,
// blink, shimmer, rise, slide or fade on their own counters.
#include <string.h>

#include "data_symbols.h"
#include "game/demos/presentation/demo_track.h"
#include "game/demos/presentation/win_demo.h"
#include "game/flow/sys.h"
#include "game/graphics/fl_math.h"
#include "game/menus/select/select_calls.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint32_t scene_entries = 55;
constexpr uint32_t entry_size = 8;
static_assert(sizeof dm06_00_tbl >= scene_entries * entry_size);
// The slides read the bars' rows and columns as one run of 16 floats.
static_assert(port_data_addr_dm06_id04_posx__250 == port_data_addr_dm06_id04_posy__249 + 32);
constexpr uint32_t bar_run = 16;
const float* bar_floats() { return dm06_id04_posy__249; }

constexpr uint32_t rotations = 0x0E;
constexpr uint32_t bars = 16;
constexpr uint8_t bar_kind = 4;
constexpr uint8_t backdrop_kind = 2;
constexpr int16_t backdrop_start = 88;
constexpr uint8_t digit_kind = 0x0c;
constexpr int32_t score_places = 7;
constexpr float glyph_height = 0.0546875f;  // 7/128: one digit glyph of the texture
constexpr uint8_t minus_glyph = 10;
constexpr float deg_pi = 3.1415927f;
constexpr uint32_t positions = sizeof id05_pos / 12;

uint32_t move_slot() { return port_slot_of(&dm06_mv); }

bool waiting(const DM_WORK* w) { return demo_clock() < w->count; }
// The start rule: nothing before the start frame; at it the object shows and moves on to phase 1.
bool started(DM_WORK* w) {
  if (waiting(w)) return false;
  w->shown = 1;
  w->phase = 1;
  return true;
}
void erase(DM_WORK* w) { Push_work(work_of(w)); }
void flags_at_start(DM_WORK* w, uint32_t clear, uint32_t set) { w->draw_flags = (w->draw_flags & ~clear) | set; }
bool versus() { return sys_work()->versus != 0; }
bool no_player() { return sys_work()->sides_in == 0; }
int32_t win_count() { return static_cast<int8_t>(win_winner()->wins); }
int32_t winner_score() { return static_cast<int32_t>(win_winner()->score); }

// The track kinds' end: on the last key of a -1 list they hide and stay in the list.
void hiding_end(DM_WORK* w) {
  if (dm_at_erasing_end(w)) w->shown = 0;
}

// Kinds 0x00 and 0x10: a track with position and angles.
void track_init(DM_WORK* w) {
  if (!dm_start(w)) return;
  if (dm_pos(w, dm06_keys)) dm_ang(w, dm06_keys);
}

bool track_move(DM_WORK* w) {
  dm_seek(w);
  if (!dm_pos(w, dm06_keys) || !dm_ang(w, dm06_keys)) return false;
  w->shown = 1;
  hiding_end(w);
  return true;
}

// Kinds 0x0a-0x0c: a position track; the team layout (mes_kind 0) takes the next key set.
bool position_start(DM_WORK* w) {
  if (mes_kind == 0) w->key_a = static_cast<int8_t>(w->key_a + 1);
  if (!dm_start(w)) return false;
  return dm_pos(w, dm06_keys);
}

// Kinds 0x0a-0x0c erase themselves when nobody plays, before their start frame; at it they start
// shown with their draw flags and position track. False while waiting or when gone.
bool position_kind_start(DM_WORK* w, uint32_t clear, uint32_t set) {
  if (no_player()) {
    erase(w);
    return false;
  }
  if (!started(w)) return false;
  flags_at_start(w, clear, set);
  return position_start(w);
}

void bar_start(DM_WORK* w) {
  uint8_t column = w->key_b;
  if (column >= 8) {
    dm_refuse(w, "dm06_id04_posx__250");
    return;
  }
  int16_t end;
  if (w->key_a == 1) {
    w->pos[0] = dm06_id04_posx__250[column];
    w->pos[1] = -2.0f;
    end = 65;
    w->part = 64;
  } else {
    w->pos[0] = 3.0f;
    w->pos[1] = dm06_id04_posy__249[column];
    end = 67;
    w->part = 63;
  }
  w->pos[2] = -5.0f;
  w->scale[0] = w->scale[1] = w->scale[2] = 1.0f;
  int16_t frames = static_cast<int16_t>(end - w->start);
  w->count = end;
  w->length = frames;
  w->step = ps2_float_div(-1.0f, static_cast<float>(frames));
  w->model_set = scene_model_set();
}

// The plate model offset of a team plate, or -1 when the plate is not shown for this team.
int32_t plate_offset(DM_WORK* w) {
  int32_t kind = w->id;
  uint8_t team = win_winner()->team_count;
  if (team == 1 || sys_work()->match_format == 1) return kind == 5 ? 0 : -1;
  if (mes_kind != 0) {
    if (kind == 5) return w->key_a == 2 ? 0 : -1;
    if (kind == 8) return -1;
    if (team == 3) {
      if (kind == 6) return -1;
      w->key_a = static_cast<int8_t>(w->key_a + 1);
      return 3;
    }
    if (team == 2) {
      if (kind == 7) return -1;
      w->key_a = static_cast<int8_t>(w->key_a + 1);
      return 2;
    }
    return 0;
  }
  if (kind == 5) return -1;
  if (team == 3 && kind == 6) return -1;
  if (team == 2 && kind == 7) return -1;
  return 0;
}

void digit_glyph(DM_WORK* w, int32_t glyph) { w->uv[1] = ps2_float_mul(static_cast<float>(glyph), glyph_height); }

// The digit at position +33: the win counter in a versus fight, else the score's sign and places.
void digit_show(DM_WORK* w) {
  int32_t p = w->key_b;
  if (p > 7) return;
  if (versus()) {
    int32_t n = win_count();
    if (p == 0) {
      digit_glyph(w, n / 100);
      if (n <= 99) w->shown = 0;
    } else if (p == 1) {
      digit_glyph(w, n % 100 / 10);
      if (n <= 9) w->shown = 0;
    } else if (p == 2) {
      digit_glyph(w, n % 10);
    } else {
      erase(w);
    }
    return;
  }
  if (p == 0) {
    if (winner_score() >= 0) {
      erase(w);
      return;
    }
    digit_glyph(w, minus_glyph);
    return;
  }
  int8_t code = static_cast<int8_t>(gp_buff[p - 1]);
  if (code < 0) {
    w->shown = 0;
    return;
  }
  digit_glyph(w, code);
}

// One frame of a shimmer's texture wobble: the angle in +30 advances 512 degrees a frame.
void wobble(DM_WORK* w) {
  float theta = ps2_float_div(ps2_float_mul(static_cast<float>(w->length), deg_pi), 180.0f);
  w->uv[0] = ps2_float_mul(w->step, ps2_float_mul(16.0f, flSin(theta)));
  w->uv[1] = ps2_float_mul(w->step_y, ps2_float_mul(16.0f, flCos(theta)));
  w->length = static_cast<int16_t>(w->length + 512);
}

}  // namespace

extern "C" {

void rank_set_sub(int32_t value, int32_t places) {
  if (places > static_cast<int32_t>(sizeof gp_buff)) {
    port_asm_hole("rank_set_sub places");
    places = static_cast<int32_t>(sizeof gp_buff);
  }
  if (places <= 0) return;
  memset(gp_buff, 0xFF, static_cast<uint32_t>(places));
  if (value == 0) {
    if (places == 7) {
      memset(gp_buff + 3, 0, 4);
    } else if (places > 2) {
      gp_buff[2] = 0;
    }
    return;
  }
  int32_t d = 1;
  for (int32_t i = 1; i < places; i++) d *= 10;
  bool written = false;
  for (int32_t i = 0; i < places; i++) {
    if (written || value >= d) {
      gp_buff[i] = static_cast<uint8_t>(value / d);
      written = true;
    }
    value %= d;
    d /= 10;
  }
}

void Dm06_set() {
  for (uint32_t i = 0; i < scene_entries; i++)
    dm_entry_object(dm06_00_tbl + i * entry_size, move_slot(), dm06_time_tbl, sizeof dm06_time_tbl / 4,
                    "dm06_time_tbl");
  for (uint32_t j = 0; j < bars; j++) {
    DM_WORK* w = dm_of(Pull_work(nullptr, demo_list, pull_end));
    if (w == nullptr) break;
    uint8_t column = static_cast<uint8_t>(j % 8), row = static_cast<uint8_t>(j / 8);
    w->id = bar_kind;
    w->key_b = column;
    w->key_a = static_cast<int8_t>(row);
    w->count = w->start = static_cast<int16_t>(3 * column + (row == 0 ? 42 : 40));
    w->draw_flags |= 0x11;
    w->shown = 0;
    w->move = move_slot();
  }
  DM_WORK* b = dm_of(Pull_work(nullptr, demo_list, pull_end));
  if (b != nullptr) {
    b->id = backdrop_kind;
    b->count = b->start = backdrop_start;
    b->shown = 0;
    b->move = move_slot();
  }
  // The absolute value in two's complement: the most negative score has none and stays negative.
  uint32_t score = win_winner()->score;
  rank_set_sub(static_cast<int32_t>(static_cast<int32_t>(score) < 0 ? 0u - score : score), score_places);
}

int32_t dm06_id00_init(WORK* work) {
  DM_WORK* w = dm_of(work);
  if (!waiting(w)) track_init(w);
  return 0;
}

int32_t dm06_id00_move(WORK* work) {
  DM_WORK* w = dm_of(work);
  if (w->state == 0) track_move(w);
  return 0;
}

int32_t dm06_id01_init(WORK* work) {
  DM_WORK* w = dm_of(work);
  if (!started(w)) return 0;
  dm_tbl(w, dm06_keys, 0);
  return 0;
}

int32_t dm06_id01_move(WORK*) { return 0; }

int32_t dm06_id02_init(WORK* work) {
  DM_WORK* w = dm_of(work);
  if (waiting(w)) return 0;
  sel_call::sel_item00_set();
  w->phase = 1;
  return 0;
}

int32_t dm06_id02_move(WORK* work) {
  Push_work(work);
  return 0;
}

int32_t dm06_id03_init(WORK*) { return 0; }
int32_t dm06_id03_move(WORK*) { return 0; }

int32_t dm06_id04_init(WORK* work) {
  DM_WORK* w = dm_of(work);
  if (!started(w)) return 0;
  bar_start(w);
  return 0;
}

int32_t dm06_id04_move(WORK* work) {
  DM_WORK* w = dm_of(work);
  float& side = w->key_a == 1 ? w->scale[0] : w->scale[1];
  side = ps2_float_add_aligned(side, w->step);
  w->length = static_cast<int16_t>(w->length - 1);
  if (w->length < 0 || demo_clock() >= w->count) erase(w);
  return 0;
}

int32_t dm06_id05_init(WORK* work) {
  DM_WORK* w = dm_of(work);
  if (waiting(w)) return 0;
  int32_t offset = plate_offset(w);
  if (offset < 0) {
    erase(w);
    return 0;
  }
  if (!dm_start(w)) return 0;
  w->count = 0;
  w->shown = 1;
  w->phase = 1;
  flags_at_start(w, 0x1E, 0x10);
  w->part = static_cast<int16_t>(w->code + offset);
  uint8_t place = static_cast<uint8_t>(w->key_a);
  if (place >= positions) {
    dm_refuse(w, "id05_pos");
    return 0;
  }
  memcpy(w->pos, id05_pos + 3 * place, 12);
  dm_scl(w, dm06_keys);
  return 0;
}

int32_t dm06_id05_move(WORK* work) {
  DM_WORK* w = dm_of(work);
  if (w->state != 0) return 0;
  dm_seek(w);
  if (!dm_scl(w, dm06_keys)) return 0;
  if (w->count != w->length) return 0;
  // On the last key: a list ending with -1 erases the plate, one ending with 0 holds it there.
  if (dm_at_erasing_end(w)) {
    erase(w);
  } else {
    w->state = 1;
  }
  return 0;
}

int32_t dm06_id09_init(WORK* work) {
  DM_WORK* w = dm_of(work);
  if (!started(w)) return 0;
  flags_at_start(w, 0x400E, 0x4000);
  dm_blink_or_row(w, time_tbl__359, sizeof time_tbl__359, "time_tbl__359");
  return 0;
}

int32_t dm06_id09_move(WORK* work) {
  dm_blink_or_row(dm_of(work), time_tbl__359, sizeof time_tbl__359, "time_tbl__359");
  return 0;
}

int32_t dm06_id0a_init(WORK* work) {
  position_kind_start(dm_of(work), rotations, 0);
  return 0;
}

int32_t dm06_id0a_move(WORK* work) {
  DM_WORK* w = dm_of(work);
  dm_seek(w);
  if (!dm_pos(w, dm06_keys)) return 0;
  if (w->id != digit_kind) w->shown = 1;
  hiding_end(w);
  return 0;
}

int32_t dm06_id0b_init(WORK* work) {
  DM_WORK* w = dm_of(work);
  if (!position_kind_start(w, rotations, 0)) return 0;
  if (versus()) {
    w->code = static_cast<int8_t>(win_count() > 1 ? 69 : w->code + 1);
    w->part = static_cast<uint8_t>(w->code);
    w->model_set = scene_model_set();
  }
  return 0;
}

int32_t dm06_id0c_init(WORK* work) {
  DM_WORK* w = dm_of(work);
  if (position_kind_start(w, 0x400E, 0x4000)) digit_show(w);
  return 0;
}

int32_t dm06_id0d_init(WORK* work) {
  DM_WORK* w = dm_of(work);
  if (!started(w)) return 0;
  w->count = 4;
  w->length = 0;
  w->step = w->step_y = 0.00390625f;
  flags_at_start(w, 0x400F, 0x4001);
  uint8_t depth = static_cast<uint8_t>(w->key_a);
  if (depth >= sizeof id0d_pos_tbl__491 / 4) {
    dm_refuse(w, "id0d_pos_tbl__491");
    return 0;
  }
  w->pos[2] = id0d_pos_tbl__491[depth];
  return 0;
}

// Shown for its first five frames, hidden until 308, flickering for 16 frames, then shown.
int32_t dm06_id0d_move(WORK* work) {
  DM_WORK* w = dm_of(work);
  switch (w->state) {
    case 0:
      wobble(w);
      w->count = static_cast<int16_t>(w->count - 1);
      if (w->count < 0) {
        w->shown = 0;
        w->count = 16;
        w->state = 1;
      }
      break;
    case 1:
      if (demo_clock() < 308) break;
      w->state = 2;
      [[fallthrough]];
    case 2:
      wobble(w);
      w->shown = (Rnd() & 3) == 0 ? 1 : 0;
      w->count = static_cast<int16_t>(w->count - 1);
      if (w->count < 0) {
        w->count = 0;
        w->shown = 1;
        w->state = 3;
      }
      break;
    case 3:
      wobble(w);
      break;
    default:
      break;
  }
  return 0;
}

int32_t dm06_id0e_init(WORK* work) {
  DM_WORK* w = dm_of(work);
  if (!started(w)) return 0;
  w->count = 0;
  w->length = 0;
  w->pos[2] = -10.0f;
  w->step = 0.1171875f;
  w->step_y = 0.03125f;
  flags_at_start(w, 0x0F, 0x01);
  return 0;
}

int32_t dm06_id0e_move(WORK* work) {
  DM_WORK* w = dm_of(work);
  if (w->state != 0) return 0;
  w->pos[1] = ps2_float_add_aligned(w->pos[1], w->step);
  // The game read a register here whose value the rise does not use.
  port_live_arg("dm06:886");
  float theta = ps2_float_div(ps2_float_mul(static_cast<float>(w->length), deg_pi), 180.0f);
  w->pos[1] = ps2_float_add(w->pos[1], ps2_float_mul(ps2_float_mul(16.0f, flSin(theta)), w->step_y));
  w->length = static_cast<int16_t>(w->length + 512);
  return 0;
}

int32_t dm06_id0f_init(WORK* work) {
  DM_WORK* w = dm_of(work);
  if (!started(w)) return 0;
  w->length = 480;
  int32_t n = w->key_a;
  if (n < -3 || 7 + n >= static_cast<int32_t>(bar_run)) {
    dm_refuse(w, "dm06_id04_posy__249");
    return 0;
  }
  w->step = ps2_float_div(bar_floats()[3 + n], 480.0f);
  w->pos[2] = bar_floats()[7 + n];
  return 0;
}

int32_t dm06_id0f_move(WORK* work) {
  DM_WORK* w = dm_of(work);
  w->pos[0] = ps2_float_add_aligned(w->pos[0], w->step);
  return 0;
}

int32_t dm06_id10_init(WORK* work) { return dm06_id00_init(work); }

// A kind 0x00 track whose colour fades from white to about (0.9, 0.3, 0.0) over 30 frames from 59.
int32_t dm06_id10_move(WORK* work) {
  DM_WORK* w = dm_of(work);
  if (!track_move(w)) return 0;
  switch (w->state) {
    case 0:
      if (demo_clock() < 59) break;
      w->turn = 30;
      w->step = 0.0033333341f;
      w->step_y = 0.023333333f;
      w->step_z = 0.033333335f;
      w->colour[0] = w->colour[1] = w->colour[2] = 1.0f;
      w->draw_flags |= 0x400;
      w->state = 1;
      break;
    case 1:
      w->turn--;
      if (w->turn < 0) {
        w->state = 2;
        break;
      }
      w->colour[0] = ps2_float_sub_aligned(w->colour[0], w->step);
      w->colour[1] = ps2_float_sub_aligned(w->colour[1], w->step_y);
      w->colour[2] = ps2_float_sub_aligned(w->colour[2], w->step_z);
      break;
    default:
      break;
  }
  return 0;
}

int32_t dm06_id11_init(WORK*) { return 0; }
int32_t dm06_id11_move(WORK*) { return 0; }

}  // extern "C"
