// The boss demo's second scene dm22: its four steps (stage 0x08's falling particles and the
// prologue's music start with it; boss routes 0 and 1 end the prologue here), its objects
// (chosen by the boss route, the scene variant) following tracks of frame records, the flashing
// kind's wobble, two cameras on one path of camera records (camera 1 always takes the entries
// after camera 0's), and the variant's message script. An object with a bad index from the disc
// hides and is erased, a camera keeps its place, a message shows nothing; a camera path without
// its closing record closes where it ends.
#include <string.h>

#include "data_symbols.h"
#include "game/demos/endings/ending_calls.h"
#include "game/demos/endings/scene_voice.h"
#include "game/demos/scenes/cut_scene.h"
#include "game/demos/scenes/demo_message.h"
#include "game/demos/scenes/scene_values.h"
#include "game/flow/match_calls.h"
#include "game/graphics/camera.h"
#include "game/graphics/screen_work.h"
#include "port/runtime/load_queue.h"
#include "port/runtime/table_call.h"

namespace {

namespace mc = match_call;
namespace ec = ending_call;

constexpr int32_t scene_set = 25;
constexpr int32_t scene_music = 31;
constexpr uint8_t last_ending_route = 1;  // routes 0 and 1 fight the boss after this scene

constexpr uint8_t phase_erase = 1;
constexpr uint32_t draw_flags = 0x31;  // translate, scale, alpha
constexpr uint32_t rotate_z = 0x8;
constexpr int32_t flashing_kind = 14;
constexpr float wobble_angle = 8.0f;
constexpr uint8_t no_message = 0x80;
constexpr int32_t message_colour = 3;

// The scene's counters: +12 message timer, +14 message index, +16 camera index, +18 variant,
// +20 camera timer.
int16_t& message_timer() { return scene_words()->w12; }
int16_t& message_index() { return scene_words()->w14; }
int16_t& camera_index() { return scene_words()->w16; }
int16_t& variant() { return scene_words()->w18; }
int16_t& camera_timer() { return scene_words()->w20; }
int16_t& wait_done() { return scene_words()->w10; }

// The object's fields.
int32_t& record_index(WORK* w) { return w->speed_x; }  // +144
int32_t& object_kind(WORK* w) { return w->accel_y; }   // +156
uint8_t& wobble_started(WORK* w) { return w->rtn[0]; }  // +5

const scene_table positions = {dm22_pos_tbl, sizeof dm22_pos_tbl, 3, "dm22_pos_tbl"};
const scene_table scales = {dm22_scl_tbl, sizeof dm22_scl_tbl, 3, "dm22_scl_tbl"};
const scene_table colours = {dm22_fad_tbl, sizeof dm22_fad_tbl, 4, "dm22_fad_tbl"};
const scene_table eyes = {dm22_campos_tbl, sizeof dm22_campos_tbl, 3, "dm22_campos_tbl"};
const scene_table targets = {dm22_camtar_tbl, sizeof dm22_camtar_tbl, 3, "dm22_camtar_tbl"};
const scene_tracks tracks = {dm22_tbl, sizeof dm22_tbl, "dm22_tbl", "dm22_tbl track"};

const uint8_t* set_entry(int32_t k) { return cut_element(dm22_set_tbl, sizeof dm22_set_tbl, k, 4, "dm22_set_tbl"); }

const CUT_FRAME* track_record(const WORK* w, int32_t i) {
  const uint8_t* e = set_entry(static_cast<int8_t>(w->kind[3]));
  return e ? scene_track_record(tracks, static_cast<int8_t>(e[1]), i) : nullptr;
}

// Hidden now; the erase phase releases it on the next frame.
void hide_for_erase(WORK* w) {
  w->shown = 0;
  w->phase = phase_erase;
}

// Set-up from the set entry (+35) and its track's first record; false on a bad index.
bool object_start(WORK* w) {
  record_index(w) = 0;
  const uint8_t* e = set_entry(static_cast<int8_t>(w->kind[3]));
  const CUT_FRAME* r = track_record(w, 0);
  if (!e || !r) return false;
  float pos[3], scale[3];
  if (!scene_take(pos, positions, r->pos) || !scene_take(scale, scales, r->scale)) return false;
  memcpy(w->pos, pos, sizeof pos);
  memcpy(&w->scale_x, scale, sizeof scale);
  w->timer0 = r->duration;
  w->shown = r->shown;
  int32_t kind = static_cast<int8_t>(e[0]);
  w->disp_flags = draw_flags;
  object_kind(w) = kind;
  w->frame_no = static_cast<int16_t>(kind);
  w->model = port_data_addr_model_work + 64;
  return true;
}

// The object's current record applied; false on a bad index.
bool frame_step(WORK* w) {
  int32_t i = record_index(w);
  const CUT_FRAME* r = track_record(w, i);
  if (!r) return false;
  // A first record has nothing before it: it is taken as a jump.
  if (r->jump != 0 || i == 0) {
    float pos[3], scale[3], colour[4];
    if (!scene_take(pos, positions, r->pos) || !scene_take(scale, scales, r->scale) ||
        !scene_take(colour, colours, r->colour)) {
      return false;
    }
    memcpy(w->pos, pos, sizeof pos);
    memcpy(&w->scale_x, scale, sizeof scale);
    w->alpha = colour[0];
    memcpy(w->rgb, &colour[1], 12);
    return true;
  }
  const CUT_FRAME* p = track_record(w, i - 1);
  if (!p) return false;
  int32_t duration = r->duration;
  int32_t elapsed = duration - w->timer0;
  if (!scene_move(w->pos, positions, p->pos, r->pos, duration, elapsed)) return false;
  if (!scene_move(&w->scale_x, scales, p->scale, r->scale, duration, elapsed)) return false;
  // Only the alpha moves between records; red, green and blue change at jump records.
  if (p->colour == r->colour) return true;
  const float* a = scene_entry(colours, p->colour);
  const float* b = scene_entry(colours, r->colour);
  if (!a || !b) return false;
  w->alpha = cut_path(a[0], b[0], duration, elapsed);
  return true;
}

CAMERA_REC* camera(uint32_t n) { return reinterpret_cast<CAMERA_REC*>(cam_w) + n; }

const CUT_CAMERA* camera_record(int32_t i) {
  return reinterpret_cast<const CUT_CAMERA*>(cut_element(dm22_cam_tbl, sizeof dm22_cam_tbl, i, 8, "dm22_cam_tbl"));
}

// Camera n (0 or 1) placed at the record's entries, n after its eye and target indices; a bad
// entry keeps the camera where it is.
void camera_jump(uint32_t n, const CUT_CAMERA& r) {
  const float* eye = scene_entry(eyes, r.eye + static_cast<int32_t>(n));
  const float* target = scene_entry(targets, r.target + static_cast<int32_t>(n));
  if (!eye || !target) return;
  memcpy(camera(n)->eye, eye, 12);
  memcpy(camera(n)->target, target, 12);
}

void camera_path(uint32_t n, const CUT_CAMERA& p, const CUT_CAMERA& r, int32_t duration, int32_t elapsed) {
  int32_t k = static_cast<int32_t>(n);
  float eye[3], target[3];
  memcpy(eye, camera(n)->eye, 12);
  memcpy(target, camera(n)->target, 12);
  if (!scene_move(eye, eyes, p.eye + k, r.eye + k, duration, elapsed)) return;
  if (!scene_move(target, targets, p.target + k, r.target + k, duration, elapsed)) return;
  memcpy(camera(n)->eye, eye, 12);
  memcpy(camera(n)->target, target, 12);
}

const CUT_MESSAGE* message_record(int32_t i) {
  const uint8_t* script = cut_element(dm22_mes_tbl, sizeof dm22_mes_tbl, variant(), 4, "dm22_mes_tbl");
  if (!script) return nullptr;
  uint32_t address;
  memcpy(&address, script, 4);
  return reinterpret_cast<const CUT_MESSAGE*>(cut_record(address, i, sizeof(CUT_MESSAGE), "dm22_mes_tbl script"));
}

}  // namespace

extern "C" {

float dm22_calc_point(float from, float to, int32_t duration, int32_t elapsed) {
  return cut_path(from, to, duration, elapsed);
}

void dm22_calc_point3(float* out, const float* from, const float* to, int32_t duration, int32_t elapsed) {
  cut_path3(out, from, to, duration, elapsed);
}

void dm22_work_set(int32_t v) {
  uint32_t move = port_slot_of(&::dm22_work_move);
  for (int32_t k = 0; k < static_cast<int32_t>(sizeof dm22_set_tbl / 4); k++) {
    const uint8_t* e = &dm22_set_tbl[4 * k];
    if (static_cast<int8_t>(e[0]) < 0) break;
    // The mask is sign-extended and the bit number taken modulo 32: variants 8-31 test bit 7.
    uint32_t mask = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(e[2])));
    if (((mask >> (static_cast<uint32_t>(v) & 31)) & 1) == 0) continue;
    uint32_t list;
    if (!scene_list(anon_155_003F0180, sizeof anon_155_003F0180, static_cast<int8_t>(e[3]), "anon_155_003F0180", &list)) {
      continue;
    }
    WORK* w = Pull_work(nullptr, list, pull_top);
    if (!w) return;
    w->kind[3] = static_cast<uint8_t>(k);
    w->move = move;
    w->kind[0] = static_cast<uint8_t>(v);
    if (!object_start(w)) hide_for_erase(w);
  }
}

void dm22_work_ini(WORK* w) {
  if (!object_start(w)) hide_for_erase(w);
}

void dm22_work_mov(WORK* w) {
  if (!frame_step(w)) hide_for_erase(w);
}

void dm22_work_flash(WORK* w) {
  if (wobble_started(w) == 0) {
    wobble_started(w) = 1;
    w->disp_flags |= rotate_z;
  }
  w->timer1 = static_cast<int16_t>((w->timer1 + 1) & 0xFF);
  w->angle[2] = (w->timer1 & 2) != 0 ? wobble_angle : 0.0f;
}

void dm22_work_mov00(WORK* w) {
  if (scene_step_byte() == 0) {
    hide_for_erase(w);
    return;
  }
  if (cut_timer_ends(&w->timer0)) {
    record_index(w)++;
    const CUT_FRAME* r = track_record(w, record_index(w));
    if (!r || r->duration < 0) {
      hide_for_erase(w);
      return;
    }
    w->timer0 = r->duration;
    w->shown = r->shown;
  }
  if (!frame_step(w)) {
    hide_for_erase(w);
    return;
  }
  if (object_kind(w) == flashing_kind) dm22_work_flash(w);
}

void dm22_work_mov01(WORK* w) { Push_work(w); }

void dm22_cam_init() {
  camera_index() = 0;
  const CUT_CAMERA* r = camera_record(0);
  camera_jump(0, *r);
  camera_jump(1, *r);
  camera_timer() = r->duration;
}

void dm22_cam_move() {
  int32_t i = camera_index();
  const CUT_CAMERA* r = camera_record(i);
  if (!r) return;
  if (r->jump != 0 || i == 0) {
    camera_jump(0, *r);
    camera_jump(1, *r);
    return;
  }
  const CUT_CAMERA* p = camera_record(i - 1);
  if (!p) return;
  int32_t duration = r->duration;
  int32_t elapsed = duration - camera_timer();
  camera_path(0, *p, *r, duration, elapsed);
  camera_path(1, *p, *r, duration, elapsed);
}

void dm22_mes_init() {
  message_index() = 0;
  message_timer() = scene_script_start(message_record);
  mc::mes_window_ini(0);
}

void dm22_mes_move() {
  const CUT_MESSAGE* r = scene_message_step(&message_timer(), &message_index(), message_record);
  // Byte 3: bit 7 no message during the record, bits 0-3 the window position.
  if (!r) return;
  uint8_t flags = static_cast<uint8_t>(message_style(*r));
  if ((flags & no_message) == 0) dm_mes_put00(message_number(*r), flags & 0x0F, message_colour);
}

void dm22_init() {
  SYSTEM_WORK* s = sys_work();
  if (s->demo_cut_taken != 0) {
    // A skip earlier in the prologue: routes 0 and 1 end it here, the others carry it on.
    scene_step_byte() = 0;
    if (s->boss_no <= last_ending_route) s->demo_cut_taken = 0;
    return;
  }
  scene_words_clear();
  s->rank_hold = 1;
  s->flag46 = 1;
  variant() = s->boss_no;
  scene_step_byte() = cut_step_wait;
  cut_scene_reset(0);
  dm22_cam_init();
  ending_sl_vo_work_init();
  mc::load(scene_set);
  dm22_mes_init();
  dm_mes_file_load();
  ec::sdDemoVoiceLoadN(0);
}

void dm22_wait() {
  if (load_w.busy != 0) return;
  scene_step_byte() = cut_step_move;
  dm22_work_set(variant());
  st08_01_set();
  mc::screen_fade_set(cut_white, cut_fade_frames, screen_mode_fade_in);
  mc::sdStreamStopN();
  mc::VorqSnd_stream_play(scene_music);
  wait_done() = 1;
  cut_voice(2);
  cut_voice(8);
}

void dm22_move() {
  const CUT_CAMERA* r = nullptr;
  if (cut_next(&camera_timer(), &camera_index(), camera_record, &r)) {
    if (r && r->b6 != 0) {
      mc::screen_fade_set(cut_red, cut_fade_frames, screen_mode_fade_out);
      if (sys_work()->boss_no > last_ending_route) ending_sl_vo_init(2, cut_fade_frames);
      ending_sl_vo_init(8, cut_fade_frames);
    }
    if (r) cut_voice(r->b4);
  }
  cut_move_rest(camera_timer(), cut_step_exit, dm22_cam_move, dm22_mes_move);
}

void dm22_exit() {
  if (screen_work()->counter != 0) return;
  SYSTEM_WORK* s = sys_work();
  // The prologue's music plays on into the fight once this scene started it; routes 2 and 3
  // keep a skip for the scenes after this one.
  if (s->boss_no <= last_ending_route) {
    s->demo_cut_taken = 0;
    if (wait_done() != 0) s->boss_voice = 1;
  } else if (s->demo_cut_taken != 0 && wait_done() != 0) {
    s->boss_voice = 1;
  }
  scene_words_clear();
  scene_step_byte() = 0;
  cut_voice(3);
  cut_voice(9);
  Work_chain_init(5);
  Work_chain_init(3);
}

void dm22_work_move(WORK* w) {
  port_table_call<void(WORK*)>(dm22_work_move_jp__179, w->phase, "dm22_work_move_jp__179", w);
}

}  // extern "C"
