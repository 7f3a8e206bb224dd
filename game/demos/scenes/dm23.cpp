// The boss demo's third scene dm23, also the boss endings' scene: its four steps (variant 0 is
// the prologue's, the only one that can be skipped and that keeps the prologue's music), the
// variant's objects following tracks of frame records (position, scale, angles and colour
// record) with the flying and pulsing kinds, camera 0 on the variant's camera path with its
// shake, and the variant's message script. Objects live only in the move step. An object with a
// bad index from the disc is erased, the camera keeps its place, a message shows nothing; a
// camera path without its closing record closes where it ends.
#include <math.h>
#include <string.h>

#include "data_symbols.h"
#include "game/demos/endings/ending_calls.h"
#include "game/demos/endings/scene_voice.h"
#include "game/demos/scenes/cut_scene.h"
#include "game/demos/scenes/demo_message.h"
#include "game/demos/scenes/scene_values.h"
#include "game/flow/match_calls.h"
#include "game/flow/work.h"
#include "game/graphics/camera.h"
#include "game/graphics/screen_work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/load_queue.h"
#include "port/runtime/table_call.h"

namespace {

namespace mc = match_call;
namespace ec = ending_call;

constexpr int32_t scene_set = 26;
constexpr int32_t ending_music = 35;
constexpr int16_t prologue = 0;        // the boss demo's variant
constexpr int16_t music_kept_cuts = 3;  // a skip before this cut keeps the prologue's stream
constexpr uint32_t draw_flags = 0x41F;  // translate, the three rotations, scale, tint
constexpr uint32_t alpha_flag = 0x20;
constexpr int8_t last_record = 127;  // the record index is a signed byte
constexpr int32_t shake_samples = 8;
constexpr int32_t shake_segment = 4;  // frames from one sample to the next
constexpr int32_t shake_loop = 7;     // segments a loop
constexpr float hundredth = 0.01f;
constexpr float decay_rate = 1.9444444f;  // timer frames a degree: factor 1 at 175 frames
constexpr float pi = 3.1415927f;
constexpr float half_turn = 180.0f;
constexpr int32_t position_1_colour = 0;
constexpr int32_t message_colour = 3;

// The scene's counters: +10 variant, +12 camera timer, +16 camera index, +18 message index,
// +20 message timer.
int16_t& variant() { return scene_words()->w10; }
int16_t& camera_timer() { return scene_words()->w12; }
int16_t& camera_index() { return scene_words()->w16; }
int16_t& message_index() { return scene_words()->w18; }
int16_t& message_timer() { return scene_words()->w20; }

// The object's fields.
int8_t& record_index(WORK* w) { return reinterpret_cast<int8_t&>(w->kind[2]); }  // +34
int32_t& set_number(WORK* w) { return w->speed_x; }                               // +144
int32_t& model_number(WORK* w) { return w->speed_y; }                             // +148
int32_t& flight_frames(WORK* w) { return w->accel_y; }                            // +156
float* flight_start(WORK* w) { return reinterpret_cast<float*>(w->data112); }     // +112
float* flight_end(WORK* w) { return w->rate; }                                    // +84
uint8_t path_number(const WORK* w) { return w->kind[3]; }                         // +35

constexpr uint8_t phase_start = 0, phase_flying = 1, phase_landed = 2;
constexpr uint32_t scale_flag = 0x10;
constexpr int32_t flight_entry = 2;  // the script entry the flight lasts
constexpr int32_t pulse_steps = sizeof anon_260_00387540 / sizeof anon_260_00387540[0];

const scene_table positions = {dm23_pos_tbl, sizeof dm23_pos_tbl, 3, "dm23_pos_tbl"};
const scene_table scales = {dm23_scl_tbl, sizeof dm23_scl_tbl, 3, "dm23_scl_tbl"};
const scene_table angles = {dm23_ang_tbl, sizeof dm23_ang_tbl, 3, "dm23_ang_tbl"};
const scene_table colours = {dm23_fad_tbl, sizeof dm23_fad_tbl, 4, "dm23_fad_tbl"};
const scene_table eyes = {dm23_campos_tbl, sizeof dm23_campos_tbl, 3, "dm23_campos_tbl"};
const scene_table targets = {dm23_camtar_tbl, sizeof dm23_camtar_tbl, 3, "dm23_camtar_tbl"};
const scene_tracks tracks = {dm23_tbl, sizeof dm23_tbl, "dm23_tbl", "dm23_tbl track"};

// The variant's list in one of the tables of addresses, or 0 (one hole).
uint32_t variant_list(const uint32_t* table, uint32_t bytes, const char* name) {
  const uint8_t* at = cut_element(table, bytes, variant(), 4, name);
  if (!at) return 0;
  uint32_t address;
  memcpy(&address, at, 4);
  return address;
}

const uint8_t* set_entry(int32_t k) {
  uint32_t list = variant_list(dm23_set_tbl, sizeof dm23_set_tbl, "dm23_set_tbl");
  return list ? cut_record(list, k, 8, "dm23_set_tbl list") : nullptr;
}

const CUT_FRAME* track_record(WORK* w, int32_t i) {
  const uint8_t* e = set_entry(set_number(w));
  return e ? scene_track_record(tracks, static_cast<int8_t>(e[1]), i) : nullptr;
}

void erase(WORK* w) {
  w->shown = 0;
  Push_work(w);
}

// Every value of the record at once; false on a bad index (nothing is written then).
bool take_record(WORK* w, const CUT_FRAME& r) {
  float pos[3], scale[3], angle[3], colour[4];
  if (!scene_take(pos, positions, r.pos) || !scene_take(scale, scales, r.scale) ||
      !scene_take(angle, angles, r.angle) || !scene_take(colour, colours, r.colour)) {
    return false;
  }
  memcpy(w->pos, pos, sizeof pos);
  memcpy(&w->scale_x, scale, sizeof scale);
  memcpy(w->angle, angle, sizeof angle);
  w->alpha = colour[0];
  memcpy(w->rgb, &colour[1], 12);
  return true;
}

// Set-up from the set entry (+144) and its track's first record; false on a bad index.
bool object_start(WORK* w) {
  record_index(w) = 0;
  const uint8_t* e = set_entry(set_number(w));
  const CUT_FRAME* r = track_record(w, 0);
  if (!e || !r || !take_record(w, *r)) return false;
  w->disp_flags = draw_flags;
  w->model = port_data_addr_model_work + 64;
  w->frame_no = static_cast<int8_t>(e[0]);
  w->timer0 = r->duration;
  w->shown = r->shown;
  return true;
}

// The current record applied; false on a bad index.
bool frame_step(WORK* w) {
  int32_t i = record_index(w);
  const CUT_FRAME* r = track_record(w, i);
  if (!r) return false;
  // A first record has nothing before it: it is taken as a jump.
  if (r->jump != 0 || i == 0) return take_record(w, *r);
  const CUT_FRAME* p = track_record(w, i - 1);
  if (!p) return false;
  int32_t duration = r->duration;
  int32_t elapsed = duration - w->timer0;
  return scene_move(w->pos, positions, p->pos, r->pos, duration, elapsed) &&
         scene_move(&w->scale_x, scales, p->scale, r->scale, duration, elapsed) &&
         scene_move(w->angle, angles, p->angle, r->angle, duration, elapsed) &&
         scene_move(&w->alpha, colours, p->colour, r->colour, duration, elapsed);
}

CAMERA_REC* camera0() { return reinterpret_cast<CAMERA_REC*>(cam_w); }

const CUT_CAMERA* camera_record(int32_t i) {
  uint32_t list = variant_list(dm23_cam_tbl, sizeof dm23_cam_tbl, "dm23_cam_tbl");
  return list ? reinterpret_cast<const CUT_CAMERA*>(cut_record(list, i, sizeof(CUT_CAMERA), "dm23_cam_tbl list"))
              : nullptr;
}

// A record of another negative duration than the closing -1 lasts one frame (the move step ends
// it on the next): it is read as one frame with its timer at 1, so the shake stays in its samples.
int32_t record_frames(const CUT_CAMERA& r) { return r.duration < 0 ? 1 : r.duration; }
int32_t timer_frames() { return camera_timer() < 0 ? 1 : camera_timer(); }

void camera_jump(const CUT_CAMERA& r) {
  const float* eye = scene_entry(eyes, r.eye);
  const float* target = scene_entry(targets, r.target);
  if (!eye || !target) return;
  memcpy(camera0()->eye, eye, 12);
  memcpy(camera0()->target, target, 12);
}

float shake_sample(const int8_t* samples, int32_t n) { return ps2_float_mul(static_cast<float>(samples[n]), hundredth); }

const CUT_MESSAGE* message_record(int32_t i) {
  uint32_t script = variant_list(dm23_mes_tbl, sizeof dm23_mes_tbl, "dm23_mes_tbl");
  return script ? reinterpret_cast<const CUT_MESSAGE*>(cut_record(script, i, sizeof(CUT_MESSAGE), "dm23_mes_tbl script"))
                : nullptr;
}

}  // namespace

extern "C" {

float dm23_calc_point(float from, float to, int32_t duration, int32_t elapsed) {
  return cut_path(from, to, duration, elapsed);
}

void dm23_calc_point3(float* out, const float* from, const float* to, int32_t duration, int32_t elapsed) {
  cut_path3(out, from, to, duration, elapsed);
}

void dm23_calc_fade(float* out, const float* from, const float* to, int32_t duration, int32_t elapsed) {
  cut_path_n(out, from, to, 4, duration, elapsed);
}

void dm23_work_set() {
  uint32_t move = port_slot_of(&::dm23_work_move);
  // The list ends at its first negative model number; an empty pool ends it too.
  for (int32_t k = 0;; k++) {
    const uint8_t* e = set_entry(k);
    if (!e || static_cast<int8_t>(e[0]) < 0) return;
    uint32_t list;
    if (!scene_list(anon_208_003F01A8, sizeof anon_208_003F01A8, static_cast<int8_t>(e[3]), "anon_208_003F01A8", &list)) {
      continue;
    }
    WORK* w = Pull_work(nullptr, list, pull_end);
    if (!w) return;
    w->move = move;
    model_number(w) = static_cast<int8_t>(e[0]);
    set_number(w) = k;
    w->kind[3] = e[5];
    w->kind[0] = e[4];
    w->shown = 0;
    if (!object_start(w)) erase(w);
  }
}

void dm23_work_ini(WORK* w) {
  if (!object_start(w)) erase(w);
}

void dm23_work_calc(WORK* w) {
  if (!frame_step(w)) erase(w);
}

void dm23_work_die(WORK* w) { Push_work(w); }

void dm23_work_mov(WORK* w) {
  if (scene_step_byte() != cut_step_move) {
    erase(w);
    return;
  }
  const CUT_FRAME* r = track_record(w, record_index(w));
  if (!r) {
    erase(w);
    return;
  }
  w->shown = r->shown;
  if (!cut_timer_ends(&w->timer0)) {
    dm23_work_calc(w);
    return;
  }
  if (record_index(w) == last_record) {
    // No record after 127 can be named: the track holds its last record at its end values.
    w->timer0 = 0;
    dm23_work_calc(w);
    return;
  }
  record_index(w)++;
  r = track_record(w, record_index(w));
  if (!r || r->duration < 0) {
    erase(w);
    return;
  }
  w->timer0 = r->duration;
  // Alpha is turned on for good when a record of colour index 0 starts.
  if (r->colour == 0) w->disp_flags |= alpha_flag;
  w->shown = r->shown;
  dm23_work_calc(w);
}

void dm23_cam_init() {
  camera_index() = 0;
  const CUT_CAMERA* r = camera_record(0);
  if (!r) return;
  camera_jump(*r);
  camera_timer() = r->duration;
}

void dm23_cam_shake_mov() {
  const CUT_CAMERA* r = camera_record(camera_index());
  if (!r) return;
  int8_t mode = static_cast<int8_t>(r->b6);
  if (mode == 0) return;
  int32_t b = timer_frames();
  int32_t i = (shake_loop - 1) - (b / shake_segment) % shake_loop;  // 0-6: samples i and i + 1
  int32_t step = shake_segment - b % shake_segment;                 // 1-4
  static_assert(shake_loop < shake_samples);
  const int8_t* xs = anon_144_003F0198;
  const int8_t* ys = anon_145_003F01A0;
  float x = cut_path(shake_sample(xs, i), shake_sample(xs, i + 1), shake_segment, step);
  float y = cut_path(shake_sample(ys, i), shake_sample(ys, i + 1), shake_segment, step);
  CAMERA_REC* c = camera0();
  // Mode 1 (and a byte with bit 7 set, read signed) shakes evenly; 2 and up die away with the
  // timer, the factor 1 at 175 frames.
  if (mode >= 2) {
    float degrees = ps2_float_div(ps2_float_value(ps2_float_from_int(b)), decay_rate);
    float s = sinf(ps2_float_div(ps2_float_mul(degrees, pi), half_turn));
    x = ps2_float_mul(x, s);
    y = ps2_float_mul(y, s);
  }
  c->target[0] = ps2_float_add_aligned(c->target[0], x);
  c->target[1] = ps2_float_add_aligned(c->target[1], y);
}

void dm23_cam_move() {
  int32_t i = camera_index();
  const CUT_CAMERA* r = camera_record(i);
  if (!r) return;
  // A first record has nothing before it: it is taken as a jump. A jump never shakes.
  if (r->jump != 0 || i == 0) {
    camera_jump(*r);
    return;
  }
  const CUT_CAMERA* p = camera_record(i - 1);
  if (!p) return;
  int32_t duration = record_frames(*r);
  int32_t elapsed = duration - timer_frames();
  float eye[3];
  memcpy(eye, camera0()->eye, 12);
  if (!scene_move(eye, eyes, p->eye, r->eye, duration, elapsed)) return;
  // The target follows its path every frame, equal indices too, so the shake starts from it.
  const float* a = scene_entry(targets, p->target);
  const float* b = scene_entry(targets, r->target);
  if (!a || !b) return;
  memcpy(camera0()->eye, eye, 12);
  cut_path3(camera0()->target, a, b, duration, elapsed);
  dm23_cam_shake_mov();
}

void dm23_mes_init() {
  message_index() = 0;
  message_timer() = scene_script_start(message_record);
  mc::mes_window_ini(0);
}

void dm23_mes_move() {
  const CUT_MESSAGE* r = scene_message_step(&message_timer(), &message_index(), message_record);
  if (!r) return;
  int8_t place = message_style(*r);
  if (place >= 0) dm_mes_put00(message_number(*r), place, place == 1 ? position_1_colour : message_colour);
}

void dm23_init() {
  SYSTEM_WORK* s = sys_work();
  // A skip earlier in the prologue passes on to dm24 or dm25, which clear it.
  if (s->demo_cut_taken != 0) {
    scene_step_byte() = 0;
    return;
  }
  SCENE_WORDS* c = scene_words();
  c->w12 = c->w14 = c->w16 = c->w18 = c->w20 = 0;
  s->rank_hold = 1;
  s->flag46 = 1;
  scene_step_byte() = cut_step_wait;
  variant() = s->boss_no == 0 ? 1 : s->boss_no == 1 ? 2 : prologue;
  cut_scene_reset(0);
  dm23_cam_init();
  dm23_mes_init();
  ending_sl_vo_work_init();
  dm_mes_file_load();
  ec::sdDemoVoiceLoadN(0);
  mc::load(scene_set);
}

void dm23_wait() {
  if (load_w.busy != 0) return;
  scene_step_byte() = cut_step_move;
  dm23_work_set();
  if (variant() != prologue) {
    mc::sdStreamStopN();
    mc::VorqSnd_stream_play(ending_music);
  }
  mc::screen_fade_set(cut_white, cut_fade_frames, screen_mode_fade_in);
  const CUT_CAMERA* r = camera_record(camera_index());
  if (r) cut_voice(r->b7);
}

void dm23_move() {
  const CUT_CAMERA* r = nullptr;
  if (cut_next(&camera_timer(), &camera_index(), camera_record, &r)) {
    if (r && r->b4 != 0) {
      // The prologue's last cut fades slowly, its music a little longer still.
      bool slow = variant() == prologue;
      mc::screen_fade_set(cut_red, slow ? 175 : 60, screen_mode_fade_out);
      mc::sdStreamFadeOutN(slow ? 191 : 60);
      ending_sl_vo_init(2, 60);
    }
    if (r) cut_voice(r->b7);
  }
  cut_move_rest(camera_timer(), cut_step_exit, dm23_cam_move, dm23_mes_move);
}

void dm23_exit() {
  if (screen_work()->counter != 0) return;
  SYSTEM_WORK* s = sys_work();
  // A skip before cut 3 cut only the sounds: the prologue's stream plays on into the fight.
  if (s->demo_cut_taken != 0 && variant() == prologue && camera_index() < music_kept_cuts) {
    s->boss_voice = 1;
  } else {
    s->boss_voice = 0;
    mc::sdStreamStopN();
  }
  scene_words_clear();
  scene_step_byte() = 0;
  Work_chain_init(5);
  Work_chain_init(3);
}

void dm23_work_move(WORK* w) {
  port_table_call<void(WORK*)>(dm23_work_move_jp__230, w->kind[0], "dm23_work_move_jp__230", w);
}

void dm23_work_mov00(WORK* w) { dm23_work_mov(w); }
void dm23_work_mov01(WORK* w) { dm23_work_mov(w); }
void dm23_work_mov04(WORK* w) { dm23_work_mov(w); }

// A straight flight between the path's two points over the script's entry 2.
void dm23_work_mov02(WORK* w) {
  dm23_work_mov(w);
  if (!work_linked(w)) return;
  if (w->phase == phase_start) {
    w->phase = phase_landed;
    // Path k's points are the pair of entries 2 + 2k and 3 + 2k; a pair outside the table or a
    // script without entry 2 does not fly.
    const float* start = scene_entry(positions, 2 + 2 * static_cast<int32_t>(path_number(w)));
    const float* end = start ? scene_entry(positions, 3 + 2 * static_cast<int32_t>(path_number(w))) : nullptr;
    const CUT_FRAME* e = end ? track_record(w, flight_entry) : nullptr;
    if (!e) return;
    w->phase = phase_flying;
    memcpy(flight_start(w), start, 12);
    memcpy(w->pos, start, 12);
    memcpy(flight_end(w), end, 12);
    flight_frames(w) = e->duration;
    return;
  }
  if (w->phase != phase_flying) return;
  if (record_index(w) == flight_entry + 1) {
    w->phase = phase_landed;
    return;
  }
  if (record_index(w) != flight_entry) return;
  int32_t d = flight_frames(w);
  for (int32_t k = 0; k < 3; k++) w->pos[k] = dm23_calc_point(flight_start(w)[k], flight_end(w)[k], d, d - w->timer0);
}

// A scale pulsing through the four steps, one every second frame.
void dm23_work_mov03(WORK* w) {
  dm23_work_mov(w);
  if (!work_linked(w)) return;
  if (w->phase == phase_start) {
    w->phase = phase_flying;
    w->scale_x = w->scale_y = w->scale_z = 1.0f;
    w->disp_flags |= scale_flag;
  }
  int32_t k = (w->timer0 / 2) % pulse_steps;
  if (k < 0) k += pulse_steps;
  float v = ps2_float_mul(ps2_float_value(ps2_float_from_int(anon_260_00387540[k])), hundredth);
  w->scale_x = v;
  w->scale_y = v;
}

}  // extern "C"
