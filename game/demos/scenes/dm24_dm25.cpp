// The boss demo's closing scenes dm24 and dm25: their four steps paced by a time table (no camera
// cuts), screen-space objects following tracks of frame records (position and colour record;
// dm24 also a scale) with their effect kinds, and the scene's message script. Both exits end a
// skip of the whole prologue and keep the scene's music for the fight once the wait step has
// started it. An object with a bad index from the disc is erased at once, a message shows
// nothing; a time table without its closing record closes where it ends.
#include <string.h>

#include "data_symbols.h"
#include "game/demos/endings/ending_calls.h"
#include "game/demos/endings/scene_voice.h"
#include "game/demos/scenes/cut_scene.h"
#include "game/demos/scenes/demo_message.h"
#include "game/demos/scenes/scene_values.h"
#include "game/flow/match_calls.h"
#include "game/flow/work.h"
#include "game/graphics/fl_math.h"
#include "game/graphics/screen_work.h"
#include "port/runtime/load_queue.h"
#include "port/runtime/table_call.h"

namespace {

namespace mc = match_call;
namespace ec = ending_call;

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

void create(const screen_scene& s, uint32_t move) {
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


// A time table's record.
struct CUT_TIME {
  int16_t duration;  // -1 ends the move step
  uint8_t fade;      // a fade-out starts with the record
  int8_t voice;      // negative: none
};
static_assert(sizeof(CUT_TIME) == 4);

const CUT_TIME* dm24_time(int32_t i) {
  return reinterpret_cast<const CUT_TIME*>(cut_element(dm24_time_tbl, sizeof dm24_time_tbl, i, 4, "dm24_time_tbl"));
}
const CUT_TIME* dm25_time(int32_t i) {
  return reinterpret_cast<const CUT_TIME*>(cut_element(dm25_time_tbl, sizeof dm25_time_tbl, i, 4, "dm25_time_tbl"));
}

// What tells the two scenes' steps apart.
struct closing_scene {
  int32_t set;
  const CUT_TIME* (*time)(int32_t i);
  uint32_t fade_out_frames;
  int32_t fade_voice;  // the voice fade the fade-out starts
  int32_t closing_voice;
  void (*create)();
  void (*messages_start)();
  void (*messages)();
};

constexpr int32_t scene_music = 32;
constexpr int32_t voice_bank = 1;

// The scenes' other counters: +12 the wait step has run, +14 time index, +20 time record timer.
int16_t& wait_done() { return scene_words()->w12; }
int16_t& time_index() { return scene_words()->w14; }
int16_t& time_timer() { return scene_words()->w20; }

void closing_init(const closing_scene& c) {
  SYSTEM_WORK* s = sys_work();
  // The end of a skipped prologue.
  if (s->demo_cut_taken != 0) {
    s->demo_cut_taken = 0;
    scene_step_byte() = 0;
    return;
  }
  SCENE_WORDS* w = scene_words();
  w->w12 = w->w14 = w->w16 = w->w18 = w->w20 = 0;
  s->rank_hold = 1;
  s->flag46 = 1;
  scene_step_byte() = cut_step_wait;
  cut_scene_reset(0);
  c.messages_start();
  ending_sl_vo_work_init();
  mc::load(c.set);
  dm_mes_file_load();
  ec::sdDemoVoiceLoadN(voice_bank);
  const CUT_TIME* r = c.time(0);
  time_timer() = r ? r->duration : -1;
}

void closing_wait(const closing_scene& c) {
  if (load_w.busy != 0) return;
  scene_step_byte() = cut_step_move;
  c.create();
  mc::screen_fade_set(cut_red, cut_fade_frames, screen_mode_fade_in);
  mc::sdStreamStopN();
  mc::VorqSnd_stream_play(scene_music);
  wait_done() = 1;
  const CUT_TIME* r = c.time(0);
  if (r) cut_voice(r->voice);
}

void closing_move(const closing_scene& c) {
  const CUT_TIME* r = nullptr;
  if (cut_next(&time_timer(), &time_index(), c.time, &r)) {
    if (r && r->fade != 0) {
      mc::screen_fade_set(cut_dark, c.fade_out_frames, screen_mode_fade_out);
      ending_sl_vo_init(c.fade_voice, static_cast<int32_t>(c.fade_out_frames));
    }
    if (r) cut_voice(r->voice);
  }
  cut_move_rest(time_timer(), cut_step_exit, nullptr, c.messages);
}

void closing_exit(const closing_scene& c) {
  if (screen_work()->counter != 0) return;
  SYSTEM_WORK* s = sys_work();
  scene_step_byte() = 0;
  SCENE_WORDS* w = scene_words();
  w->w14 = w->w16 = w->w18 = w->w20 = 0;
  s->boss_voice = wait_done() != 0 ? 1 : 0;
  cut_voice(static_cast<int8_t>(c.closing_voice));
  if (s->boss_voice == 0) mc::sdStreamStopN();
  s->demo_cut_taken = 0;
  Work_chain_init(5);
}

// The effect kinds' fields.
float* start_pos(WORK* w) { return w->rate; }                                 // +84
float* own(WORK* w) { return reinterpret_cast<float*>(w->data112); }         // +112..+123
int32_t& counter(WORK* w) { return w->accel_x; }                              // +152
int32_t& start_delay(WORK* w) { return w->accel_y; }                          // +156
uint8_t parameter(const WORK* w) { return w->kind[3]; }                       // +35 (dm24)

constexpr uint8_t phase_start = 0, phase_running = 1;

// A timer's value halved, modulo n, never negative.
int32_t halved_mod(int32_t timer, int32_t n) {
  int32_t k = (timer / 2) % n;
  return k < 0 ? k + n : k;
}

float as_float(int32_t v) { return ps2_float_value(ps2_float_from_int(v)); }

// base + step x value, under the console's float rules.
float offset(float base, float step, int32_t value) {
  return ps2_float_add_aligned(base, ps2_float_mul(step, as_float(value)));
}

const float* dm24_colour(int32_t k) { return &dm24_fad_tbl[4 * k]; }
const float* dm24_scale(int32_t k) { return &dm24_scl_tbl[3 * k]; }
static_assert(sizeof dm24_fad_tbl >= 8 * 16 && sizeof dm24_scl_tbl >= 7 * 12);
static_assert(sizeof anon_149_003F01B0 == 8 && sizeof anon_160_003F01B8 == 8 && sizeof anon_161_003F01C0 == 8);

void set_colour(WORK* w, const float* c) {
  w->alpha = c[0];
  memcpy(w->rgb, &c[1], 12);
}

void set_scale(WORK* w, const float* s) { memcpy(&w->scale_x, s, 12); }

// The value moved from `from` to `to` over `duration` frames, `elapsed` of them gone.
void colour_between(WORK* w, const float* from, const float* to, int32_t duration, int32_t elapsed) {
  float c[4];
  cut_path_n(c, from, to, 4, duration, elapsed);
  set_colour(w, c);
}

// The script motion of dm24's kinds; false when it released the object.
bool script_motion(WORK* w) {
  dm24_work_calc(w);
  return work_linked(w);
}

// The durations of a glow and scale pulse.
struct pulse_times {
  int32_t scale, fade_out, hold, fade_in;
};
constexpr pulse_times pulse3 = {60, 20, 10, 30};
constexpr pulse_times pulse4_first = {120, 52, 8, 60};
constexpr pulse_times pulse4 = {60, 26, 4, 30};

constexpr int32_t scale_cycle_again = 60;

// One frame of a glow and scale pulse. The scale grows from record 2 to `to` over t.scale frames
// and starts again over 60 (`cycles`, where given, counts the cycles); the glow dims from colour
// record 3 to 0, holds, comes back, and starts again with `fade_out_again` frames.
void pulse_frame(WORK* w, uint8_t* state, uint8_t* cycles, const pulse_times& t, int32_t to, int32_t fade_out_again) {
  w->timer1 = static_cast<int16_t>(w->timer1 - 1);
  if (w->timer1 > 0) {
    float s[3];
    cut_path_n(s, dm24_scale(2), dm24_scale(to), 3, t.scale, t.scale - w->timer1);
    set_scale(w, s);
  } else {
    w->timer1 = static_cast<int16_t>(scale_cycle_again);
    set_scale(w, dm24_scale(2));
    if (cycles) ++*cycles;
  }
  int32_t& c = counter(w);
  c--;
  switch (*state) {
    case 0:
      if (c > 0) {
        colour_between(w, dm24_colour(3), dm24_colour(0), t.fade_out, t.fade_out - c);
      } else {
        c = t.hold;
        *state = 1;
        set_colour(w, dm24_colour(0));
      }
      break;
    case 1:
      if (c <= 0) {
        c = t.fade_in;
        *state = 2;
      }
      break;
    case 2:
      if (c > 0) {
        colour_between(w, dm24_colour(0), dm24_colour(3), t.fade_in, t.fade_in - c);
      } else {
        c = fade_out_again;
        *state = 0;
        set_colour(w, dm24_colour(3));
      }
      break;
    default:
      break;
  }
}

// The set-up both pulses share.
void pulse_start(WORK* w, int32_t fade_out, int32_t scale, int32_t delay) {
  w->disp_flags = 0x451;
  w->phase = phase_running;
  const int16_t translucency = 260;
  memcpy(&w->trans_type, &translucency, 2);  // +38
  set_colour(w, dm24_colour(3));
  set_scale(w, dm24_scale(2));
  counter(w) = fade_out;
  w->timer1 = static_cast<int16_t>(scale);
  start_delay(w) = delay;
}

// Nothing before entry 2; at entry 2 the script moves it first; the start delay is waited out.
bool pulse_due(WORK* w) {
  int32_t entry = record_index(w);
  if (entry < 2) return false;
  if (entry == 2 && !script_motion(w)) return false;
  if (start_delay(w) > 0) {
    start_delay(w)--;
    return false;
  }
  return true;
}

// dm25's kinds all start with the script step; false when it released the object.
bool dm25_script(WORK* w) {
  dm25_work_mov(w);
  return work_linked(w);
}

constexpr float pi = 3.1415927f;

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

void dm24_work_set() { create(dm24, port_slot_of(&::dm24_work_move)); }
void dm25_work_set() { create(dm25, port_slot_of(&::dm25_work_move)); }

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
  if (step == 0 || step == cut_step_exit) {
    erase(w);
    return;
  }
  if (step == cut_step_wait) return;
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

const closing_scene dm24_steps = {27, dm24_time, 60, 2, 3, dm24_work_set, dm24_mes_init, dm24_mes_move};
const closing_scene dm25_steps = {28, dm25_time, 20, 5, 6, dm25_work_set, dm25_mes_init, dm25_mes_move};

void dm24_init() { closing_init(dm24_steps); }
void dm24_wait() { closing_wait(dm24_steps); }
void dm24_move() { closing_move(dm24_steps); }
void dm24_exit() { closing_exit(dm24_steps); }
void dm25_init() { closing_init(dm25_steps); }
void dm25_wait() { closing_wait(dm25_steps); }
void dm25_move() { closing_move(dm25_steps); }
void dm25_exit() { closing_exit(dm25_steps); }

void dm24_work_move(WORK* w) {
  dm24_work_mov(w);
  if (!work_linked(w)) return;
  port_table_call<void(WORK*)>(dm24_work_move_jp__140, w->kind[0], "dm24_work_move_jp__140", w);
}

void dm24_work_mov00(WORK* w) { dm24_work_calc(w); }

// Bobbing about the start height during script entry 1.
void dm24_work_mov01(WORK* w) {
  if (record_index(w) != 1) {
    dm24_work_calc(w);
    return;
  }
  w->pos[1] = offset(start_pos(w)[1], 0.01f, anon_149_003F01B0[halved_mod(w->timer0, 8)]);
}

// Trembling in x from script entry 2 on, in eight steps of their own durations.
void dm24_work_mov02(WORK* w) {
  int32_t& step = counter(w);
  if (w->phase == phase_start) {
    w->phase = phase_running;
    memcpy(start_pos(w), w->pos, 12);
    step = 0;
    memcpy(own(w), dm24_scale(0), 12);
    w->timer1 = anon_161_003F01C0[0];
  }
  w->timer1 = static_cast<int16_t>(w->timer1 - 1);
  if (w->timer1 <= 0) {
    step = (step + 1) & 7;
    w->timer1 = anon_161_003F01C0[step];
  }
  int32_t entry = record_index(w);
  if (entry <= 2 && !script_motion(w)) return;
  if (entry >= 2) w->pos[0] = offset(start_pos(w)[0], 0.001f, anon_160_003F01B8[step & 7]);
}

// Glow and scale pulse; a higher parameter starts 30 frames later each.
void dm24_work_mov03(WORK* w) {
  if (w->phase == phase_start) pulse_start(w, pulse3.fade_out, pulse3.scale, 30 * parameter(w));
  if (!pulse_due(w)) return;
  pulse_frame(w, &w->rtn[0], nullptr, pulse3, 3, pulse3.fade_out);
}

// As kind 3, slower through its first scale cycle (+5 counts them) and growing to record 4.
void dm24_work_mov04(WORK* w) {
  if (w->phase == phase_start) pulse_start(w, pulse4_first.fade_out, pulse4_first.scale, 30);
  if (!pulse_due(w)) return;
  pulse_frame(w, &w->rtn[1], &w->rtn[0], w->rtn[0] == 0 ? pulse4_first : pulse4, 4, pulse4.fade_out);
}

// A colour swinging between records 6 and 7, and from entry 2 on a jitter in x.
void dm24_work_mov05(WORK* w) {
  int32_t& swing = counter(w);
  if (w->phase == phase_start) {
    w->disp_flags = 0x411;
    w->phase = phase_running;
    swing = 0;
    w->timer1 = 30;
    memcpy(start_pos(w), w->pos, 12);
    set_colour(w, dm24_colour(6));
    set_scale(w, dm24_scale(6));
  }
  int32_t entry = record_index(w);
  if (entry == 0) {
    set_colour(w, dm24_colour(5));
    return;
  }
  if (entry <= 2 && !script_motion(w)) return;
  w->timer1 = static_cast<int16_t>(w->timer1 - 1);
  int32_t elapsed;
  if (w->timer1 <= 0) {
    w->timer1 = 30;
    swing ^= 1;
    elapsed = 0;
  } else {
    elapsed = 30 - w->timer1;
  }
  if (swing == 0) {
    colour_between(w, dm24_colour(6), dm24_colour(7), 30, elapsed);
  } else {
    colour_between(w, dm24_colour(7), dm24_colour(6), 30, elapsed);
  }
  if (entry >= 2) w->pos[0] = offset(start_pos(w)[0], 0.2f, halved_mod(w->timer1, 2));
}

// A shake in y that settles after 29 frames at the start height.
void dm24_work_mov06(WORK* w) {
  if (w->rtn[0] == 0) {
    w->rtn[0] = 1;
    w->timer1 = 30;
    memcpy(start_pos(w), w->pos, 12);
  }
  w->timer1 = static_cast<int16_t>(w->timer1 - 1);
  if (w->timer1 <= 0) {
    w->timer1 = 0;
    return;
  }
  w->pos[1] = offset(start_pos(w)[1], 0.2f, halved_mod(w->timer1, 2));
}

void dm25_work_move(WORK* w) {
  port_table_call<void(WORK*)>(dm25_work_move_jp__141, w->kind[0], "dm25_work_move_jp__141", w);
}

void dm25_work_mov00(WORK* w) { dm25_script(w); }

// Growing from nothing during script entry 3, then flickering.
void dm25_work_mov01(WORK* w) {
  if (!dm25_script(w)) return;
  if (w->rtn[0] == 0) {
    w->rtn[0] = 1;
    w->scale_x = 0.0f;
    w->scale_y = 0.0f;
    w->scale_z = 1.0f;
    own(w)[0] = 0.125f;
    own(w)[1] = 0.125f;
    w->disp_flags |= 0x10;
  }
  int32_t entry = record_index(w);
  if (entry < 3) return;
  if (entry == 3) {
    w->scale_x = ps2_float_add_aligned(w->scale_x, own(w)[0]);
    w->scale_y = ps2_float_add_aligned(w->scale_y, own(w)[1]);
    if (w->timer0 <= 1) w->rgb[2] = 0.0f;
    return;
  }
  w->rgb[2] = 0.0f;
  bool odd = (w->timer0 & 1) != 0;
  w->rgb[0] = odd ? 1.0f : 0.9f;
  w->rgb[1] = odd ? 0.18f : 0.162f;
}

// Models 0-7 in turn, one step on two frames of every four.
void dm25_work_mov02(WORK* w) {
  if (!dm25_script(w)) return;
  if (halved_mod(w->timer0, 2) != 0) return;
  w->model = port_data_addr_model_work + 64;
  counter(w) = (counter(w) + 1) & 7;
  w->frame_no = static_cast<int16_t>(counter(w));
}

// Rocking about x and z through a sine wave every 360 frames.
void dm25_work_mov03(WORK* w) {
  if (!dm25_script(w)) return;
  float* factor_x = &own(w)[0];  // +112
  float* factor_z = &own(w)[2];  // +120
  if (w->phase == phase_start) {
    w->phase = phase_running;
    *factor_x = 1.0f;
    *factor_z = 1.0f;
    w->timer1 = 0;
    w->disp_flags |= 0x0A;
    return;
  }
  if (w->timer1 == 179) {
    w->timer1 = 0;
    *factor_x = -*factor_x;
    *factor_z = -*factor_z;
  } else {
    w->timer1 = static_cast<int16_t>(w->timer1 + 1);
  }
  float s = flSin(ps2_float_div(ps2_float_mul(pi, as_float(w->timer1)), 180.0f));
  w->angle[0] = ps2_float_mul(s, *factor_x);
  w->angle[2] = ps2_float_mul(s, *factor_z);
}

}  // extern "C"
