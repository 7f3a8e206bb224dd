// The rival scene dm20: its five steps, its objects following tracks of frame records, camera 0
// following the camera path, the message script posting the speaker's line, and its draw. Every
// index from the disc tables is checked against its table: an object with a bad one hides and is
// erased, the camera keeps its place, the message shows nothing.
#include <string.h>

#include "data_symbols.h"
#include "game/demos/presentation/after_match_calls.h"
#include "game/demos/scenes/cut_scene.h"
#include "game/demos/scenes/demo_message.h"
#include "game/flow/match_calls.h"
#include "game/graphics/camera.h"
#include "game/graphics/draw_steps.h"
#include "game/graphics/fl_render_state.h"
#include "game/graphics/resource_lists.h"
#include "game/graphics/screen_work.h"
#include "game/graphics/work_draw.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/load_queue.h"
#include "port/runtime/table_call.h"

namespace {

namespace mc = match_call;
namespace am = after_match_call;

// dm20_init writes 1 to the step byte and dm20_wait, which it calls last, adds one, so the byte
// reads 2 while the scene runs. dm20_work_mov00 erases its object under any other value.
constexpr uint8_t step_move = 2;
constexpr uint8_t step_finished = 255;
constexpr uint8_t phase_erase = 1;
constexpr uint32_t white = 0xFFFFFFFFu;
constexpr uint32_t wipe_frames = 40;
constexpr uint8_t wipe_out_flag = 1;
constexpr uint32_t draw_flags = 0x1F;  // translate, the three rotations, scale
constexpr uint32_t stage_rival = 7;
constexpr int32_t scene_music = 30;
constexpr int32_t set_rival = 33;
constexpr int32_t set_stage = 0;
constexpr uint32_t screen_list = 9;
// The message number is the character number plus this: characters 0 to 47 use messages 192 to
// 239, which still fit the record's one-byte number.
constexpr int32_t first_message = 192;
constexpr uint32_t characters = 48;

CAMERA_REC* camera0() { return reinterpret_cast<CAMERA_REC*>(cam_w); }

// The object's set entry (+35), or nullptr.
const uint8_t* set_entry(const WORK* w) {
  // kind[3] is the entry number dm20_work_set stored. Of the entry's 4 bytes, byte 0 is the model,
  // byte 1 the track and byte 3 the choice of work list.
  return cut_element(dm20_set_tbl, sizeof dm20_set_tbl, static_cast<int8_t>(w->kind[3]), 4, "dm20_set_tbl");
}

// Frame record i of the object's track, or nullptr.
const CUT_FRAME* track_record(const WORK* w, int32_t i) {
  // Two lookups lead to the record: byte 1 of the set entry picks a 4-byte cell of dm20_tbl, and
  // that cell holds the address of the track, in which i counts records.
  const uint8_t* e = set_entry(w);
  if (!e) return nullptr;
  const uint8_t* track = cut_element(dm20_tbl, sizeof dm20_tbl, static_cast<int8_t>(e[1]), 4, "dm20_tbl");
  if (!track) return nullptr;
  uint32_t address;
  memcpy(&address, track, 4);
  return reinterpret_cast<const CUT_FRAME*>(cut_record(address, i, sizeof(CUT_FRAME), "dm20_tbl track"));
}

const float* pos_of(int32_t i) { return cut_point(dm20_pos_tbl, sizeof dm20_pos_tbl, i, "dm20_pos_tbl"); }
const float* scale_of(int32_t i) { return cut_point(dm20_scl_tbl, sizeof dm20_scl_tbl, i, "dm20_scl_tbl"); }
const float* angle_of(int32_t i) { return cut_point(dm20_ang_tbl, sizeof dm20_ang_tbl, i, "dm20_ang_tbl"); }

// Hidden now; the erase phase releases it on the next frame.
void hide_for_erase(WORK* w) {
  w->shown = 0;
  w->phase = phase_erase;
}

// All three entries are looked up before the first copy, so a bad index leaves the object's
// position, scale and angle untouched.
bool take_record(WORK* w, const CUT_FRAME& r) {
  const float* p = pos_of(r.pos);
  const float* s = scale_of(r.scale);
  const float* a = angle_of(r.angle);
  if (!p || !s || !a) return false;
  memcpy(w->pos, p, 12);
  memcpy(&w->scale_x, s, 12);
  memcpy(w->angle, a, 12);
  return true;
}

// Moves one value from the previous record's entry to this record's when their indices differ.
bool move_value(float* value, int32_t from, int32_t to, const float* (*entry)(int32_t), int32_t duration, int32_t elapsed) {
  // Equal indices mean the value stands still: it stays as the earlier record left it, with no
  // table read.
  if (from == to) return true;
  const float* a = entry(from);
  const float* b = entry(to);
  if (!a || !b) return false;
  cut_path3(value, a, b, duration, elapsed);
  return true;
}

// The object's current record applied; false (the object hidden for erasing) on a bad index.
bool frame_step(WORK* w) {
  // speed_x holds the number of the current track record here, not a speed.
  int32_t i = w->speed_x;
  const CUT_FRAME* r = track_record(w, i);
  if (!r) return false;
  // A first record has nothing before it: it is taken as a jump.
  if (r->jump != 0 || i == 0) return take_record(w, *r);
  const CUT_FRAME* p = track_record(w, i - 1);
  if (!p) return false;
  int32_t duration = r->duration;
  // timer0 counts down from the record's duration: with a duration of 30 and timer0 at 20, 10
  // frames have elapsed.
  int32_t elapsed = duration - w->timer0;
  // A failure stops the chain with the earlier values already moved; that does no harm to the
  // picture, since the callers then hide the object.
  return move_value(w->pos, p->pos, r->pos, pos_of, duration, elapsed) &&
         move_value(&w->scale_x, p->scale, r->scale, scale_of, duration, elapsed) &&
         move_value(w->angle, p->angle, r->angle, angle_of, duration, elapsed);
}

// Set-up from the set entry and the track's first record; false when an index is bad.
bool object_start(WORK* w) {
  w->speed_x = 0;
  const uint8_t* e = set_entry(w);
  const CUT_FRAME* r = track_record(w, 0);
  // take_record places the object at once, so it has a position, scale and angle before its first
  // frame step.
  if (!e || !r || !take_record(w, *r)) return false;
  w->disp_flags = draw_flags;
  w->model = port_data_addr_model_work + 64;
  w->frame_no = static_cast<int8_t>(e[0]);
  w->timer0 = r->duration;
  w->shown = r->shown;
  return true;
}

const CUT_CAMERA* camera_record(int32_t i) {
  return reinterpret_cast<const CUT_CAMERA*>(cut_element(dm20_cam_tbl, sizeof dm20_cam_tbl, i, 8, "dm20_cam_tbl"));
}

const float* eye_of(int32_t i) { return cut_point(dm20_campos_tbl, sizeof dm20_campos_tbl, i, "dm20_campos_tbl"); }
const float* target_of(int32_t i) { return cut_point(dm20_camtar_tbl, sizeof dm20_camtar_tbl, i, "dm20_camtar_tbl"); }

void camera_jump(const CUT_CAMERA& r) {
  const float* eye = eye_of(r.eye);
  const float* target = target_of(r.target);
  const uint8_t* lens = cut_element(&dm20_lnsang_tbl, sizeof dm20_lnsang_tbl, r.b4, 4, "dm20_lnsang_tbl");
  // One missing entry cancels the whole jump, so eye, target and lens angle change together or not
  // at all.
  if (!eye || !target || !lens) return;
  CAMERA_REC* c = camera0();
  memcpy(c->eye, eye, 12);
  memcpy(c->target, target, 12);
  memcpy(&c->fovy, lens, 4);
}

// Hands this scene's tables to cut_camera_step, which dm20_cam_move calls with the record number
// and the frames left.
const CUT_CAMERA_PATH camera_path = {camera_record, eye_of, target_of, camera_jump};

const CUT_MESSAGE* message_record(int32_t i) {
  // Each cell is a script's address: script 0 when sides_in is 1, script 1 for any other value.
  uint32_t script = dm20_mes_tbl[sys_work()->sides_in == 1 ? 0 : 1];
  return reinterpret_cast<const CUT_MESSAGE*>(cut_record(script, i, sizeof(CUT_MESSAGE), "dm20_mes_tbl script"));
}

// The speaker's line for this frame.
void post_message(const CUT_MESSAGE& r) {
  // The speaker indexes player_work, so only 0 and 1 pass. Negative speakers are filtered out
  // earlier, in dm20_mes_move.
  if (r.speaker > 1) {
    port_asm_hole("dm20 message speaker");
    return;
  }
  uint32_t c = player_work[r.speaker].team_char[0];
  if (c >= characters) {
    port_asm_hole("pl_sex_tbl");
    return;
  }
  // The pl_sex_tbl value picks a 2-byte entry, whose first byte is the text colour.
  const uint8_t* colour = cut_element(anon_127_003F0128, sizeof anon_127_003F0128, pl_sex_tbl[c], 2, "anon_127_003F0128");
  if (!colour) return;
  DM_MES_WORK* m = dm_mes_request();
  // Character 5, for example, posts message 197.
  m->number = static_cast<uint8_t>((static_cast<int32_t>(c) + first_message) & 0xFF);
  m->place = static_cast<int8_t>(r.place);
  m->colour = static_cast<int8_t>(colour[0]);
  m->pending = 1;
  // draw_dm_mes clears the pending mark once it has drawn, so the line must be posted again on
  // every frame it is to stay up.
  GameTransSet(port_slot_of(&::draw_dm_mes));
}

}  // namespace

extern "C" {

void dm20_calc_point3(float* out, const float* from, const float* to, int32_t duration, int32_t elapsed) {
  cut_path3(out, from, to, duration, elapsed);
}

void dm20_work_set() {
  for (int32_t k = 0; k < static_cast<int32_t>(sizeof dm20_set_tbl / 4); k++) {
    const uint8_t* e = &dm20_set_tbl[4 * k];
    // A negative model byte closes the table before its physical end.
    if (static_cast<int8_t>(e[0]) < 0) break;
    const uint8_t* list = cut_element(anon_154_003F012C, sizeof anon_154_003F012C, static_cast<int8_t>(e[3]), 1,
                                      "anon_154_003F012C");
    // A bad list index costs only this entry, whereas a failed Pull_work below ends the whole
    // set-up.
    if (!list) continue;
    if (*list >= work_list_count) {
      port_asm_hole("anon_154_003F012C list");
      continue;
    }
    WORK* w = Pull_work(nullptr, *list, pull_top);
    if (!w) return;
    // Must come before object_start, which finds its set entry through this number.
    w->kind[3] = static_cast<uint8_t>(k);
    w->move = port_slot_of(&::dm20_work_move);
    w->shown = 0;
    if (!object_start(w)) hide_for_erase(w);
  }
}

void dm20_work_ini(WORK* w) {
  if (!object_start(w)) hide_for_erase(w);
}

void dm20_work_mov(WORK* w) {
  if (!frame_step(w)) hide_for_erase(w);
}

void dm20_work_mov00(WORK* w) {
  if (scene_step_byte() != step_move) {
    hide_for_erase(w);
    return;
  }
  // The timer runs before the frame step, so a new record starts with a full timer0 and an elapsed
  // count of 0.
  if (cut_timer_ends(&w->timer0)) {
    w->speed_x++;
    const CUT_FRAME* r = track_record(w, w->speed_x);
    // A negative duration closes the track, and the object goes with it.
    if (!r || r->duration < 0) {
      hide_for_erase(w);
      return;
    }
    w->timer0 = r->duration;
  }
  if (!frame_step(w)) {
    hide_for_erase(w);
    return;
  }
  // The record needs no null test: frame_step has just read the same one.
  w->shown = track_record(w, w->speed_x)->shown;
}

void dm20_work_mov01(WORK* w) { Push_work(w); }

void dm20_work_move(WORK* w) {
  port_table_call<void(WORK*)>(dm20_work_move_jp__176, w->phase, "dm20_work_move_jp__176", w);
}

void dm20_cam_init() {
  SCENE_WORDS* c = scene_words();
  // w18 is the camera record number and w16 the frames left in it; dm20_move advances both.
  c->w18 = 0;
  const CUT_CAMERA* r = camera_record(0);
  camera0()->scene52 = 0.0f;
  if (!r) return;
  camera_jump(*r);
  c->w16 = r->duration;
}

void dm20_cam_move() {
  SCENE_WORDS* c = scene_words();
  // The lens angle changes only at jump records.
  cut_camera_step(camera_path, c->w18, c->w16);
}

void dm20_mes_init() {
  SCENE_WORDS* c = scene_words();
  c->w14 = 0;
  const CUT_MESSAGE* r = message_record(0);
  // w12 is the frames left and w14 the record number. A w12 below 0 means the script is over, and
  // dm20_mes_move then does nothing.
  c->w12 = r ? r->duration : -1;
  mc::mes_window_ini(0);
  dm_mes_ini();
}

void dm20_mes_move() {
  SCENE_WORDS* c = scene_words();
  if (c->w12 < 0) return;
  int16_t before = c->w12;
  c->w12 = static_cast<int16_t>(before - 1);
  // The call that finds 1 moves on and posts the next record itself. A first record of 3 frames is
  // thus posted on two calls, and the third already shows its successor.
  if (before == 1) {
    c->w14++;
    const CUT_MESSAGE* next = message_record(c->w14);
    if (!next) {
      c->w12 = -1;
      return;
    }
    c->w12 = next->duration;
  }
  const CUT_MESSAGE* r = message_record(c->w14);
  if (!r) {
    c->w12 = -1;
    return;
  }
  // A record with a negative speaker is a pause: its frames are counted but no line is posted.
  if (r->speaker >= 0) post_message(*r);
}

void dm20_init() {
  // While a load is busy nothing is touched, not even the step byte.
  if (load_w.busy != 0) return;
  SYSTEM_WORK* s = sys_work();
  SCENE_WORDS* c = scene_words();
  s->demo_cut_taken = 0;
  c->w16 = c->w18 = c->w20 = 0;
  scene_step_byte() = 1;
  Palette_Init();
  Texture_Init();
  Work_init_all();
  am::LoadReqKill();
  stage_type = stage_rival;
  camera_init(1);
  bg_type = 0;
  flSetRenderState(20, bg_color_tbl[0]);
  mc::fog_set_stage();
  mc::light_set_stage();
  dm20_cam_init();
  mc::load(set_rival);
  mc::load(set_stage);
  // Until this has noted the file's size, message_lines refuses every message.
  dm_mes_file_load();
  dm20_wait();
}

void dm20_wait() {
  scene_step_byte()++;
  memset(ScreenWork, 0, sizeof ScreenWork);
  Work_chain_init(screen_list);
  mc::stage_set_init();
  dm20_mes_init();
  dm20_work_set();
  mc::screen_fade_set(white, wipe_frames, screen_mode_wipe_in);
  mc::sdStreamStopN();
  mc::VorqSnd_stream_play(scene_music);
}

void dm20_move() {
  SCENE_WORDS* c = scene_words();
  if (cut_timer_ends(&c->w16)) {
    c->w18++;
    // A path without its closing record closes where the table ends.
    const CUT_CAMERA* r = camera_record(c->w18);
    // A missing record and a closing record both give -1, so one test below ends the scene for
    // either.
    int16_t frames = r ? r->duration : -1;
    c->w16 = frames;
    // Tested before the end check, so the closing record can start the wipe too.
    if (r && r->b6 == wipe_out_flag) mc::screen_fade_set(white, wipe_frames, screen_mode_wipe_out);
    if (frames == -1) {
      // Leaving step_move also makes each object still in dm20_work_mov00 hide itself for erasing.
      // The return skips camera and messages, so the view holds its last place.
      scene_step_byte()++;
      return;
    }
  }
  dm20_cam_move();
  dm20_mes_move();
}

void dm20_fwait() {
  // Holds the scene until the screen effect's counter has run down to 0.
  if (screen_work()->counter == 0) scene_step_byte()++;
}

void dm20_exit() {
  SCENE_WORDS* c = scene_words();
  sys_work()->demo_cut_taken = 0;
  // Written outright instead of counted up, so the scene ends as finished whatever step it was in.
  scene_step_byte() = step_finished;
  c->w12 = c->w14 = c->w16 = c->w18 = c->w20 = 0;
  mc::sdStreamStopN();
}

void draw_dm20__matched() {
  draw_initialize();
  // List 7 is drawn with the stage camera; lists 5 and 6 follow with the cockpit camera, which is
  // set again before each.
  draw_steps::camera_set_on_stage_grid(0);
  draw_steps::draw_work_model(7);
  draw_steps::camera_set_on_cockpit_grid();
  draw_steps::draw_work_model(5);
  draw_steps::camera_set_on_cockpit_grid();
  draw_steps::draw_work_model(6);
}

}  // extern "C"
