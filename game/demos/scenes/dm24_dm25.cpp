// The boss demo's closing scenes dm24 and dm25: screen-space objects following tracks of frame
// records (position and colour record; dm24 also a scale) and the scene's message script; their
// time tables are the steps'. An object with a bad index from the disc is erased at once, a
// message shows nothing.
#include <string.h>

#include "data_symbols.h"
#include "game/demos/scenes/cut_scene.h"
#include "game/demos/scenes/scene_values.h"
#include "game/flow/match_calls.h"
#include "port/runtime/call_by_name.h"

namespace {

namespace mc = match_call;

constexpr uint8_t step_wait = 1;
constexpr uint8_t step_exit = 3;
constexpr uint32_t draw_flags = 0x421;  // translate, alpha, tint
constexpr uint32_t dm24_list = 5;
constexpr uint32_t dm25_lists[2] = {5, 6};
constexpr int32_t dm24_first_message = 15;
constexpr int8_t dm24_second_style = 13;
constexpr int32_t dm25_first_message = 26;
constexpr int32_t dm25_position = 5;
constexpr int32_t dm25_colour = 3;

// The scenes' message counters: +16 timer, +18 index.
int16_t& message_timer() { return scene_words()->w16; }
int16_t& message_index() { return scene_words()->w18; }

int32_t& record_index(WORK* w) { return w->speed_x; }  // +144

// What tells the two scenes' objects apart.
struct screen_scene {
  const uint8_t* set;
  uint32_t set_bytes;
  const char* set_name;
  scene_tracks tracks;
  scene_table positions;
  scene_table colours;
  const scene_table* scales;  // dm24's; dm25's records carry no scale
  bool dm24;                  // the set entry number at +148 and a base position, else at +35
};

const scene_table dm24_scales = {dm24_scl_tbl, sizeof dm24_scl_tbl, 3, "dm24_scl_tbl"};

const screen_scene dm24 = {dm24_set_tbl,
                           sizeof dm24_set_tbl,
                           "dm24_set_tbl",
                           {dm24_tbl, sizeof dm24_tbl, "dm24_tbl", "dm24_tbl track"},
                           {dm24_pos_tbl, sizeof dm24_pos_tbl, 3, "dm24_pos_tbl"},
                           {dm24_fad_tbl, sizeof dm24_fad_tbl, 4, "dm24_fad_tbl"},
                           &dm24_scales,
                           true};
const screen_scene dm25 = {dm25_set_tbl,
                           sizeof dm25_set_tbl,
                           "dm25_set_tbl",
                           {dm25_tbl, sizeof dm25_tbl, "dm25_tbl", "dm25_tbl track"},
                           {dm25_pos_tbl, sizeof dm25_pos_tbl, 3, "dm25_pos_tbl"},
                           {dm25_fad_tbl, sizeof dm25_fad_tbl, 4, "dm25_fad_tbl"},
                           nullptr,
                           false};

int32_t set_number(const screen_scene& s, const WORK* w) { return s.dm24 ? w->speed_y : w->kind[3]; }

const uint8_t* set_entry(const screen_scene& s, int32_t k) { return cut_element(s.set, s.set_bytes, k, 4, s.set_name); }

const CUT_FRAME* track_record(const screen_scene& s, const WORK* w, int32_t i) {
  const uint8_t* e = set_entry(s, set_number(s, w));
  return e ? scene_track_record(s.tracks, static_cast<int8_t>(e[1]), i) : nullptr;
}

void erase(WORK* w) {
  w->shown = 0;
  Push_work(w);
}

// The entry's routine and the first record's values (the scale is left as it is); false on a
// bad index.
bool object_start(const screen_scene& s, WORK* w) {
  record_index(w) = 0;
  const uint8_t* e = set_entry(s, set_number(s, w));
  const CUT_FRAME* r = track_record(s, w, 0);
  if (!e || !r) return false;
  float pos[3], colour[4];
  if (!scene_take(pos, s.positions, r->pos) || !scene_take(colour, s.colours, r->colour)) return false;
  w->disp_flags = draw_flags;
  w->kind[0] = e[2];
  if (s.dm24) {
    w->kind[3] = e[3];
    memcpy(w->rate, pos, sizeof pos);  // the base of the routines' own motion
  }
  memcpy(w->pos, pos, sizeof pos);
  w->alpha = colour[0];
  memcpy(w->rgb, &colour[1], 12);
  w->model = port_data_addr_model_work + 64;
  w->frame_no = static_cast<int8_t>(e[0]);
  w->timer0 = r->duration;
  w->shown = r->shown;
  return true;
}

void create(const screen_scene& s, const char* move_name) {
  uint32_t move = port_function_slot(move_name);
  for (int32_t k = 0; k < static_cast<int32_t>(s.set_bytes / 4); k++) {
    const uint8_t* e = &s.set[4 * k];
    if (static_cast<int8_t>(e[0]) < 0) return;
    uint32_t list = s.dm24 ? dm24_list : dm25_lists[e[3] != 0 ? 1 : 0];
    WORK* w = Pull_work(nullptr, list, pull_top);
    if (!w) return;
    if (s.dm24) {
      w->speed_y = k;
    } else {
      w->kind[3] = static_cast<uint8_t>(k);
    }
    w->move = move;
    if (!object_start(s, w)) erase(w);
  }
}

// The current record applied; false on a bad index.
bool frame_step(const screen_scene& s, WORK* w) {
  int32_t i = record_index(w);
  const CUT_FRAME* r = track_record(s, w, i);
  if (!r) return false;
  // A first record has nothing before it: it is taken as a jump.
  if (r->jump != 0 || i == 0) {
    float pos[3], colour[4], scale[3];
    if (!scene_take(pos, s.positions, r->pos) || !scene_take(colour, s.colours, r->colour) ||
        (s.scales && !scene_take(scale, *s.scales, r->scale))) {
      return false;
    }
    memcpy(w->pos, pos, sizeof pos);
    w->alpha = colour[0];
    memcpy(w->rgb, &colour[1], 12);
    if (s.scales) memcpy(&w->scale_x, scale, sizeof scale);
    return true;
  }
  const CUT_FRAME* p = track_record(s, w, i - 1);
  if (!p) return false;
  int32_t duration = r->duration;
  int32_t elapsed = duration - w->timer0;
  return scene_move(w->pos, s.positions, p->pos, r->pos, duration, elapsed) &&
         scene_move(&w->alpha, s.colours, p->colour, r->colour, duration, elapsed) &&
         (!s.scales || scene_move(&w->scale_x, *s.scales, p->scale, r->scale, duration, elapsed));
}

// One frame of the object's timer: at a record's end the next starts with its shown flag; false
// when the track has ended (or a record cannot be read) and the object is erased.
bool timer_step(const screen_scene& s, WORK* w) {
  if (!cut_timer_ends(&w->timer0)) return true;
  record_index(w)++;
  const CUT_FRAME* r = track_record(s, w, record_index(w));
  if (!r || r->duration < 0) {
    erase(w);
    return false;
  }
  w->timer0 = r->duration;
  w->shown = r->shown;
  return true;
}

const CUT_MESSAGE* dm24_message(int32_t i) {
  return reinterpret_cast<const CUT_MESSAGE*>(cut_element(dm24_mes_tbl, sizeof dm24_mes_tbl, i, 4, "dm24_mes_tbl"));
}
const CUT_MESSAGE* dm25_message(int32_t i) {
  return reinterpret_cast<const CUT_MESSAGE*>(cut_element(dm25_mes_tbl, sizeof dm25_mes_tbl, i, 4, "dm25_mes_tbl"));
}

void message_start(scene_script script) {
  message_index() = 0;
  message_timer() = scene_script_start(script);
  mc::mes_window_ini(0);
}

}  // namespace

extern "C" {

float dm24_calc_point(float from, float to, int32_t duration, int32_t elapsed) {
  return cut_path(from, to, duration, elapsed);
}
float dm25_calc_point(float from, float to, int32_t duration, int32_t elapsed) {
  return cut_path(from, to, duration, elapsed);
}

void dm24_calc_point3(float* out, const float* from, const float* to, int32_t duration, int32_t elapsed) {
  cut_path3(out, from, to, duration, elapsed);
}
void dm25_calc_point3(float* out, const float* from, const float* to, int32_t duration, int32_t elapsed) {
  cut_path3(out, from, to, duration, elapsed);
}

void dm24_calc_argb(float* out, const float* from, const float* to, int32_t duration, int32_t elapsed) {
  cut_path_n(out, from, to, 4, duration, elapsed);
}

void dm24_work_set() { create(dm24, "dm24_work_move"); }
void dm25_work_set() { create(dm25, "dm25_work_move"); }

void dm24_work_ini(WORK* w) {
  if (!object_start(dm24, w)) erase(w);
}
void dm25_work_ini(WORK* w) {
  if (!object_start(dm25, w)) erase(w);
}

void dm24_work_calc(WORK* w) {
  if (!frame_step(dm24, w)) erase(w);
}
void dm25_work_calc(WORK* w) {
  if (!frame_step(dm25, w)) erase(w);
}

void dm24_work_die(WORK* w) { Push_work(w); }
void dm25_work_die(WORK* w) { Push_work(w); }

// dm24's objects go on through the exit step (its list is cleared there); the routine applies
// the record.
void dm24_work_mov(WORK* w) {
  if (scene_step_byte() == 0) {
    erase(w);
    return;
  }
  timer_step(dm24, w);
}

// dm25's objects stand still while the scene waits and leave as the exit begins.
void dm25_work_mov(WORK* w) {
  uint8_t step = scene_step_byte();
  if (step == 0 || step == step_exit) {
    erase(w);
    return;
  }
  if (step == step_wait) return;
  if (timer_step(dm25, w)) dm25_work_calc(w);
}

void dm24_mes_init() { message_start(dm24_message); }
void dm25_mes_init() { message_start(dm25_message); }

void dm24_mes_move() {
  const CUT_MESSAGE* r = scene_message_step(&message_timer(), &message_index(), dm24_message);
  if (!r || message_style(*r) < 0) return;
  bool second = message_style(*r) == dm24_second_style;
  dm_mes_put00(message_number(*r) + dm24_first_message, second ? 2 : 4, second ? 3 : 10);
}

void dm25_mes_move() {
  const CUT_MESSAGE* r = scene_message_step(&message_timer(), &message_index(), dm25_message);
  if (!r || message_style(*r) < 0) return;
  dm_mes_put00(message_number(*r) + dm25_first_message, dm25_position, dm25_colour);
}

}  // extern "C"
