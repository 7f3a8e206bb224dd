// Scene dm21, the normal ending's second scene: its four steps, a fixed arrangement of models of
// the scene's variant (drawn at random), each shown and hidden on its own track, camera 0 on the
// camera path and a short message script over the music's long fade. It cannot be skipped. Indices from the disc tables are checked against their tables: an object
// with a bad one hides and is released, the camera keeps its place, the script stops.
#include <string.h>

#include "data_symbols.h"
#include "game/demos/endings/ending_calls.h"
#include "game/demos/endings/scene_voice.h"
#include "game/demos/presentation/after_match_calls.h"
#include "game/demos/scenes/cut_scene.h"
#include "game/demos/scenes/demo_message.h"
#include "game/flow/match_calls.h"
#include "game/graphics/camera.h"
#include "game/graphics/fl_render_state.h"
#include "game/graphics/resource_lists.h"
#include "game/graphics/screen_work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/load_queue.h"
#include "port/runtime/table_call.h"

namespace {

namespace mc = match_call;
namespace am = after_match_call;
namespace ec = ending_call;

// The step byte runs 1, 2, 3 and back to 0: dm21_init writes 1, dm21_wait 2, dm21_move 3 and
// dm21_exit 0. Objects also read it, and hide themselves once it is 0.
constexpr uint8_t step_wait = 1;
constexpr uint8_t step_move = 2;
constexpr uint8_t step_exit = 3;
constexpr uint32_t white = 0xFFFFFFFFu;
constexpr uint32_t fade_frames = 20;
constexpr int32_t scene_set = 24;
constexpr int32_t voice_pan = 8;
constexpr int32_t music_fade_frames = 480;
constexpr int32_t opening_voice = 0;
constexpr int32_t cut_fade_voice = 2;
constexpr int32_t closing_voice = 3;

constexpr uint32_t screen_list = 6;
constexpr uint32_t scene_list = 3;
constexpr uint8_t phase_erase = 1;
constexpr uint32_t flags_object = 0x1;  // translate only
constexpr int32_t message_place = 1;

// A set entry.
struct SET_ENTRY {
  // A negative model closes the table. Model 0 goes on screen_list, the others on scene_list.
  int8_t model;
  uint8_t track;
  uint8_t variants;  // bit 0 variant 1, bit 1 variant 2
  uint8_t x3;
};
// Entries are read by casting table bytes, so this size is both the lookup stride and the divisor
// behind set_entries.
static_assert(sizeof(SET_ENTRY) == 4);

constexpr int32_t set_entries = sizeof dm21_set_tbl / sizeof(SET_ENTRY);

CAMERA_REC* camera0() { return reinterpret_cast<CAMERA_REC*>(cam_w); }

const SET_ENTRY* set_entry(int32_t k) {
  return reinterpret_cast<const SET_ENTRY*>(
      cut_element(dm21_set_tbl, sizeof dm21_set_tbl, k, sizeof(SET_ENTRY), "dm21_set_tbl"));
}

// Goes from the object's entry number in kind[3] to the entry, to the 4-byte cell its track byte
// selects, to record i at the address in that cell. A bad index on the way gives null, which
// callers must test.
const CUT_FRAME* track_record(const WORK* w, int32_t i) {
  const SET_ENTRY* e = set_entry(static_cast<int8_t>(w->kind[3]));
  if (!e) return nullptr;
  const uint8_t* cell = cut_element(dm21_tbl, sizeof dm21_tbl, e->track, 4, "dm21_tbl");
  if (!cell) return nullptr;
  uint32_t track;
  memcpy(&track, cell, 4);
  return reinterpret_cast<const CUT_FRAME*>(cut_record(track, i, sizeof(CUT_FRAME), "dm21_tbl track"));
}

// Only marks the object, so the caller may still touch it afterwards; the new phase takes effect
// at the next dm21_work_move.
void hide_for_erase(WORK* w) {
  w->shown = 0;
  w->phase = phase_erase;
}

// The object placed by its entry's first record; false when an index is bad.
bool object_start(WORK* w) {
  const SET_ENTRY* e = set_entry(static_cast<int8_t>(w->kind[3]));
  const CUT_FRAME* r = track_record(w, 0);
  // A null r leaves p null, so testing p below also covers the later reads of r.
  const float* p = r ? cut_point(dm21_pos_tbl, sizeof dm21_pos_tbl, r->pos, "dm21_pos_tbl") : nullptr;
  if (!e || !p) return false;
  memcpy(w->pos, p, 12);
  w->disp_flags = flags_object;
  w->frame_no = e->model;
  w->accel_y = e->model;
  w->model = port_data_addr_model_work + 64;
  w->timer0 = r->duration;
  w->shown = r->shown;
  return true;
}

const CUT_CAMERA* camera_record(int32_t i) {
  return reinterpret_cast<const CUT_CAMERA*>(cut_element(dm21_cam_tbl, sizeof dm21_cam_tbl, i, 8, "dm21_cam_tbl"));
}

const float* eye_of(int32_t i) { return cut_point(dm21_campos_tbl, sizeof dm21_campos_tbl, i, "dm21_campos_tbl"); }
const float* target_of(int32_t i) { return cut_point(dm21_camtar_tbl, sizeof dm21_camtar_tbl, i, "dm21_camtar_tbl"); }

void camera_jump(const CUT_CAMERA& r) {
  const float* eye = eye_of(r.eye);
  const float* target = target_of(r.target);
  // Both points are looked up before either is copied, so a bad index never pairs a new eye with
  // an old target.
  if (!eye || !target) return;
  memcpy(camera0()->eye, eye, 12);
  memcpy(camera0()->target, target, 12);
}

const CUT_MESSAGE* message_record(int32_t i) {
  return reinterpret_cast<const CUT_MESSAGE*>(
      cut_element(dm21_mes_tbl, sizeof dm21_mes_tbl, i, sizeof(CUT_MESSAGE), "dm21_mes_tbl"));
}

const CUT_CAMERA_PATH camera_path = {camera_record, eye_of, target_of, camera_jump};

void play_voice(int8_t voice) {
  // A negative number means the camera record has no voice; 0 is a real one.
  if (voice >= 0) ec::VorqSnd_sl_vo_Req(voice, voice_pan);
}

// The scene's counters +12 .. +21.
void clear_counters() {
  // w12 is the message timer, w14 the message index, w16 the variant, w18 the camera record index
  // and w20 its timer. The variant is wiped too, so it must be drawn after this call.
  SCENE_WORDS* c = scene_words();
  c->w12 = c->w14 = c->w16 = c->w18 = c->w20 = 0;
}

}  // namespace

extern "C" {

void dm21_calc_point3(float* out, const float* from, const float* to, int32_t duration, int32_t elapsed) {
  cut_path3(out, from, to, duration, elapsed);
}

void dm21_work_set() {
  uint32_t move = port_slot_of(&::dm21_work_move);
  int32_t variant = scene_words()->w16;
  for (int32_t k = 0; k < set_entries; k++) {
    const SET_ENTRY* e = set_entry(k);
    if (e->model < 0) return;
    // The variant, 1 or 2, serves directly as the mask: with variant 2, an entry holding 1 is
    // skipped (1 & 2 = 0), while one holding 3 appears in both variants.
    if ((e->variants & variant) == 0) continue;
    WORK* w = Pull_work(nullptr, e->model == 0 ? screen_list : scene_list, pull_end);
    if (!w) return;
    // Must be set before object_start, which finds the entry through it. It is read back as
    // signed, so only numbers up to 127 survive.
    w->kind[3] = static_cast<uint8_t>(k);
    w->move = move;
    // speed_x holds the index of the current track record, not a speed.
    w->speed_x = 0;
    w->shown = 0;
    if (!object_start(w)) hide_for_erase(w);
  }
}

void dm21_work_ini(WORK* w) {
  w->speed_x = 0;
  if (!object_start(w)) hide_for_erase(w);
}

// Only visibility and timing follow the track; the position stays as the first record set it.
void dm21_work_mov00(WORK* w) {
  if (scene_step_byte() == 0) {
    hide_for_erase(w);
    return;
  }
  if (cut_timer_ends(&w->timer0)) {
    w->speed_x++;
    const CUT_FRAME* next = track_record(w, w->speed_x);
    // A negative duration closes the track: with durations 30, 20, -1 the object plays records 0
    // and 1, then hides on reaching record 2.
    if (!next || next->duration < 0) {
      hide_for_erase(w);
      return;
    }
    w->timer0 = next->duration;
  }
  // Looked up again because the index may have just advanced, so a new record's visibility applies
  // in the same frame.
  const CUT_FRAME* r = track_record(w, w->speed_x);
  if (!r) {
    hide_for_erase(w);
    return;
  }
  w->shown = r->shown;
}

void dm21_work_mov01(WORK* w) { Push_work(w); }

void dm21_cam_init() {
  SCENE_WORDS* c = scene_words();
  // Starts from w18, so the counters must already be cleared for the path to begin at record 0.
  const CUT_CAMERA* r = camera_record(c->w18);
  if (!r) return;
  camera_jump(*r);
  c->w20 = r->duration;
}

void dm21_cam_move() {
  SCENE_WORDS* c = scene_words();
  cut_camera_step(camera_path, c->w18, c->w20);
}

void dm21_mes_init() {
  SCENE_WORDS* c = scene_words();
  c->w14 = 0;
  c->w12 = message_record(0)->duration;
  mc::mes_window_ini(0);
}

void dm21_mes_move() {
  SCENE_WORDS* c = scene_words();
  const CUT_MESSAGE* r = cut_message_step(&c->w12, &c->w14, message_record, nullptr);
  if (r) ec::dm_mes_put00(r->place, message_place, 0);
}


void dm21_init() {
  // Returning with the step byte untouched lets a later call try again once the loader is free.
  if (load_w.busy != 0) return;
  SYSTEM_WORK* s = sys_work();
  clear_counters();
  scene_step_byte() = step_wait;
  // Gives 1 or 2, matching the bits in the set entries.
  scene_words()->w16 = static_cast<int16_t>((Rnd() & 1) + 1);
  s->rank_hold = 1;
  s->flag46 = 1;
  cut_scene_reset(0);
  ending_sl_vo_work_init();
  dm21_cam_init();
  dm21_mes_init();
  mc::load(scene_set);
  dm_mes_file_load();
}

void dm21_wait() {
  // Objects are created only after the load started by dm21_init has finished.
  if (load_w.busy != 0) return;
  scene_step_byte() = step_move;
  dm21_work_set();
  mc::screen_fade_set(white, fade_frames, screen_mode_fade_in);
  const CUT_CAMERA* r = camera_record(scene_words()->w18);
  // The first record's voice is played here, because dm21_move plays voices only for records it
  // advances to.
  if (r) play_voice(r->b7);
  mc::sdStreamFadeOutN(music_fade_frames);
  ending_sl_vo_init(opening_voice, music_fade_frames);
}

void dm21_move() {
  SCENE_WORDS* c = scene_words();
  if (cut_timer_ends(&c->w20)) {
    c->w18++;
    // A path without its closing record closes where the table ends.
    const CUT_CAMERA* r = camera_record(c->w18);
    // A missing record becomes -1, the same value that ends the path below.
    int16_t frames = r ? r->duration : -1;
    c->w20 = frames;
    // Handled before the end test, so a closing record can still start the fade and its voice.
    if (r && r->b6 != 0) {
      mc::screen_fade_set(white, fade_frames, screen_mode_fade_out);
      ending_sl_vo_init(cut_fade_voice, fade_frames);
    }
    if (r) play_voice(r->b7);
    if (frames == -1) {
      scene_step_byte() = step_exit;
      return;
    }
  }
  ending_sl_vo_move();
  dm21_cam_move();
  dm21_mes_move();
}

void dm21_exit() {
  // Holds the scene in this step until the screen counter has run down to 0.
  if (screen_work()->counter != 0) return;
  clear_counters();
  scene_step_byte() = 0;
  ec::VorqSnd_sl_vo_Req(closing_voice, voice_pan);
  // Lists 6 and 3 are the two dm21_work_set pulls its objects from.
  Work_chain_init(6);
  Work_chain_init(3);
}

void dm21_work_move(WORK* w) {
  port_table_call<void(WORK*)>(dm21_work_move_jp__156, w->phase, "dm21_work_move_jp__156", w);
}

}  // extern "C"
