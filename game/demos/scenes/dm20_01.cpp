// Scene dm20_01, the normal ending's first scene (part 0, when the run's last stage is cleared)
// and the boss demo's first (part 1): its four steps, its objects (ordinary objects on tracks of
// frame records, large and small flakes falling and coming back, the team's members and their
// name captions, trembling and still models), camera 0 on the part's camera path with its cuts
// chosen by the followed player's member count, and the message script that changes the
// window's picture. Indices from the disc tables are checked against their tables: an object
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

constexpr uint8_t step_wait = 1;
constexpr uint8_t step_move = 2;
constexpr uint8_t step_exit = 3;
constexpr uint32_t white = 0xFFFFFFFFu;
constexpr uint32_t fade_frames = 20;
constexpr int32_t scene_set = 23;
constexpr int32_t scene_fog = 3;
constexpr int32_t scene_music = 34;
constexpr int32_t voice_pan = 8;
constexpr int32_t music_fade_cut = 7;
constexpr int32_t music_fade_frames = 60;
constexpr int32_t voice_after_skip = 1;
constexpr uint8_t branch_first = 1;  // the first of a group of alternative cuts
constexpr uint8_t branch_other = 2;  // a further alternative
constexpr uint32_t screen_work_list = 9;
constexpr uint32_t flags_member = 0x401;
constexpr uint32_t flags_caption = 0x4401;
constexpr uint32_t flags_tremble = 0x1;
constexpr uint8_t phase_hidden = 2;
constexpr uint8_t phase_named = 2;
constexpr uint8_t phase_caption_done = 3;

constexpr int8_t screen_model = 54;
constexpr uint32_t screen_list = 6;
constexpr uint32_t scene_list = 3;
constexpr uint8_t phase_frame = 1;
constexpr uint8_t phase_setup = 0;
constexpr uint32_t flags_object = 0x411;  // translate, scale, colour factor
constexpr uint32_t flags_alpha = 0x420;   // alpha and colour factor
constexpr uint32_t flags_large = 0x403;   // translate, rotate about x, colour factor
constexpr uint32_t flags_small = 0x401;   // translate, colour factor
constexpr int32_t large_period = 180;
constexpr int32_t small_period = 600;
constexpr int16_t small_first_shown = 320;
constexpr int16_t small_first_hidden = 20;
constexpr float small_advance = 280.0f;
constexpr float spin_step = 18.0f;
constexpr float full_turn = 360.0f;
constexpr int32_t flakes = 9;
constexpr int32_t small_starts = 4;
constexpr int32_t small_frames = 8;  // frames a picture of the small flakes' animation lasts
constexpr int32_t part_boss_demo = 1;
constexpr int32_t boss_demo_script = 4;
constexpr int32_t members_most = 3;
constexpr uint32_t script_run = 5;
constexpr int32_t message_place = 1;
constexpr int8_t picture_change = 2;
constexpr uint32_t reload_picture = 9;

struct LARGE_FLAKE {
  int32_t tint;
  int16_t first_respawn;
  float angle;
};
constexpr LARGE_FLAKE large_flakes[flakes] = {{3, 0, 0.0f},   {5, 8, 90.0f},   {4, 20, 180.0f},
                                              {3, 8, 270.0f}, {4, 16, 360.0f}, {5, 42, 72.0f},
                                              {3, 18, 144.0f}, {5, 24, 216.0f}, {3, 36, 288.0f}};
constexpr float large_velocity[3] = {-1.0f / 30.0f, -0.125f, -0.05f};
constexpr float small_velocity[3] = {-0.25f, -0.9375f, -0.375f};
constexpr int16_t small_models[4] = {14, 15, 2, 15};

// A set entry.
struct SET_ENTRY {
  int8_t model;
  uint8_t track;
  uint8_t kind;
  int8_t parameter;
};
static_assert(sizeof(SET_ENTRY) == 4);

CAMERA_REC* camera0() { return reinterpret_cast<CAMERA_REC*>(cam_w); }

int32_t part() { return scene_words()->w14; }

// Cell `part` of one of the parts' two-address tables, or 0 (one hole).
uint32_t part_cell(const uint32_t* table, uint32_t bytes, const char* name) {
  const uint8_t* cell = cut_element(table, bytes, part(), 4, name);
  uint32_t address = 0;
  if (cell) memcpy(&address, cell, 4);
  return address;
}

const SET_ENTRY* set_entry(int32_t k) {
  uint32_t list = part_cell(dm20_01_set_tbl, sizeof dm20_01_set_tbl, "dm20_01_set_tbl");
  if (list == 0) return nullptr;
  return reinterpret_cast<const SET_ENTRY*>(cut_record(list, k, sizeof(SET_ENTRY), "dm20_01_set_tbl entries"));
}

// Frame record i of the object's track (entry +156's track in the part's track list).
const CUT_FRAME* track_record(const WORK* w, int32_t i) {
  const SET_ENTRY* e = set_entry(w->accel_y);
  if (!e) return nullptr;
  uint32_t list = part_cell(dm20_01_tbl, sizeof dm20_01_tbl, "dm20_01_tbl");
  if (list == 0) return nullptr;
  const uint8_t* cell = cut_record(list, e->track, 4, "dm20_01_tbl tracks");
  if (!cell) return nullptr;
  uint32_t track;
  memcpy(&track, cell, 4);
  return reinterpret_cast<const CUT_FRAME*>(cut_record(track, i, sizeof(CUT_FRAME), "dm20_01_tbl track"));
}

const float* pos_of(int32_t i) { return cut_point(dm20_01_pos_tbl, sizeof dm20_01_pos_tbl, i, "dm20_01_pos_tbl"); }
const float* scale_of(int32_t i) { return cut_point(dm20_01_scl_tbl, sizeof dm20_01_scl_tbl, i, "dm20_01_scl_tbl"); }
const float* colour_of(int32_t i) {
  return reinterpret_cast<const float*>(cut_element(dm20_01_fad_tbl, sizeof dm20_01_fad_tbl, i, 16, "dm20_01_fad_tbl"));
}
const float* large_start(int32_t n) {
  return cut_point(dm20_01_pos_tbl_LomaxeL, sizeof dm20_01_pos_tbl_LomaxeL, n, "dm20_01_pos_tbl_LomaxeL");
}
const float* small_start(int32_t n) {
  return cut_point(dm20_01_pos_tbl_LomaxeS, sizeof dm20_01_pos_tbl_LomaxeS, n % small_starts,
                   "dm20_01_pos_tbl_LomaxeS");
}

// alpha, red, green, blue at +96..+108.
float* colour_record(WORK* w) { return &w->alpha; }
static_assert(offsetof(WORK, alpha) == 96 && offsetof(WORK, rgb) == 100);

// An object whose data cannot be read: hidden and released.
void drop(WORK* w) {
  w->shown = 0;
  Push_work(w);
}

// The flake number (+35), or -1 (one hole) outside the start-point tables.
int32_t flake_number(const WORK* w) {
  int32_t n = static_cast<int8_t>(w->kind[3]);
  if (n < 0 || n >= flakes) {
    port_asm_hole("dm20_01 flake number");
    return -1;
  }
  return n;
}

bool take_jump(WORK* w, const CUT_FRAME& r) {
  const float* p = pos_of(r.pos);
  const float* s = scale_of(r.scale);
  const float* c = colour_of(r.colour);
  if (!p || !s || !c) return false;
  memcpy(w->pos, p, 12);
  memcpy(&w->scale_x, s, 12);
  memcpy(colour_record(w), c, 16);
  return true;
}

void add_velocity(WORK* w) {
  for (int32_t k = 0; k < 3; k++) w->pos[k] = ps2_float_add_aligned(w->pos[k], w->rate[k]);
}

// Common start of the flake kinds: record 0, the frame step next, the model of the set entry.
const CUT_FRAME* flake_start(WORK* w, uint32_t flags, const float* at, const float* velocity) {
  const CUT_FRAME* r = track_record(w, 0);
  if (!r) return nullptr;
  w->accel_x = 0;
  w->phase = phase_frame;
  w->disp_flags = flags;
  memcpy(w->pos, at, 12);
  memcpy(w->rate, velocity, 12);
  w->frame_no = static_cast<int8_t>(w->kind[2]);
  w->model = port_data_addr_model_work + 64;
  w->timer0 = r->duration;
  return r;
}

const CUT_CAMERA* camera_record(int32_t i) {
  uint32_t path = part_cell(dm20_01_cam_tbl, sizeof dm20_01_cam_tbl, "dm20_01_cam_tbl");
  if (path == 0) return nullptr;
  return reinterpret_cast<const CUT_CAMERA*>(cut_record(path, i, sizeof(CUT_CAMERA), "dm20_01_cam_tbl path"));
}

const float* eye_of(int32_t i) { return cut_point(dm20_01_campos_tbl, sizeof dm20_01_campos_tbl, i, "dm20_01_campos_tbl"); }
const float* target_of(int32_t i) {
  return cut_point(dm20_01_camtar_tbl, sizeof dm20_01_camtar_tbl, i, "dm20_01_camtar_tbl");
}

void camera_jump(const CUT_CAMERA& r) {
  const float* eye = eye_of(r.eye);
  const float* target = target_of(r.target);
  if (!eye || !target) return;
  CAMERA_REC* c = camera0();
  memcpy(c->eye, eye, 12);
  memcpy(c->target, target, 12);
  c->fovy = dm20_01_lnsang_tbl[0];
}

// The followed player: the winner of the last match (a value past 1 follows player 1).
const PLW& followed() {
  uint8_t side = static_cast<uint8_t>(sys_work()->winner);
  return player_work[side > 1 ? 0 : side];
}

int32_t picture_base() { return 3 * followed().side_no; }

// The followed player's member count, 1 to 3: a count above 3 takes 3, none takes 1.
int32_t member_count() {
  int32_t m = followed().team_count;
  return m > members_most ? members_most : m < 1 ? 1 : m;
}

// Record i of message script `script` of the run D_003866FC, dm20_01_mes_tbl[0..3].
const CUT_MESSAGE* script_record(int32_t script, int32_t i) {
  uint32_t address;
  memcpy(&address, port_at<uint8_t>(port_data_addr_D_003866FC + 4 * static_cast<uint32_t>(script)), 4);
  return reinterpret_cast<const CUT_MESSAGE*>(cut_record(address, i, sizeof(CUT_MESSAGE), "dm20_01_mes_tbl script"));
}

// The part's script: the boss demo's own, or the ending's by the member count.
const CUT_MESSAGE* message_record(int32_t i) {
  return script_record(part() == part_boss_demo ? boss_demo_script : member_count(), i);
}
static_assert(port_data_addr_dm20_01_mes_tbl == port_data_addr_D_003866FC + 4);
static_assert(port_data_size_D_003866FC + port_data_size_dm20_01_mes_tbl == 4 * script_run);

const CUT_CAMERA_PATH camera_path = {camera_record, eye_of, target_of, camera_jump};

// A model of the demo model set at position `place`, or at entry 0's position of its track
// moved on by `place_offset`, ready for its frame steps; nullptr (the object released) when the
// track or the position cannot be read.
const CUT_FRAME* model_start(WORK* w, uint32_t flags, int32_t place_offset, int32_t place = -1) {
  w->accel_x = 0;
  w->phase = phase_frame;
  const CUT_FRAME* r = track_record(w, 0);
  const float* p = r ? pos_of(place >= 0 ? place : place_offset + r->pos) : nullptr;
  if (!p) {
    drop(w);
    return nullptr;
  }
  memcpy(w->pos, p, 12);
  w->disp_flags = flags;
  w->frame_no = static_cast<int8_t>(w->kind[2]);
  w->model = port_data_addr_model_work + 64;
  w->timer0 = r->duration;
  return r;
}

// The object's current record, or nullptr with the object released.
const CUT_FRAME* current_record(WORK* w) {
  const CUT_FRAME* r = track_record(w, w->accel_x);
  if (!r) drop(w);
  return r;
}

bool take_colour(WORK* w, const CUT_FRAME& r) {
  const float* c = colour_of(r.colour);
  if (!c) {
    drop(w);
    return false;
  }
  memcpy(colour_record(w), c, 16);
  return true;
}

// The cut after cut d: a cut marked 1 begins a group of alternatives of which the member count
// picks one; the alternatives after it (marked 2, at most two) are passed over.
int32_t next_cut(int32_t d) {
  const CUT_CAMERA* r = camera_record(d + 1);
  if (!r) return d + 1;
  if (r->b6 == branch_other) {
    const CUT_CAMERA* after = camera_record(d + 2);
    return after && after->b6 == branch_other ? d + 3 : d + 2;
  }
  if (r->b6 == branch_first) return d + member_count();
  return d + 1;
}

void play_voice(int8_t voice) {
  if (voice >= 0) ec::VorqSnd_sl_vo_Req(voice, voice_pan);
}

// A record with byte 3 of 2 or more puts picture byte 3 - 1 of the followed side up.
void message_started(const CUT_MESSAGE& r) {
  if (r.speaker < picture_change) return;
  sys_work()->edit_player = static_cast<int8_t>(r.speaker + picture_base() - 1);
  reload_flag = reload_picture;
}

}  // namespace

extern "C" {

float dm20_01_calc_point(int32_t duration, int32_t elapsed, float from, float to) {
  return cut_path(from, to, duration, elapsed);
}

void dm20_01_calc_point3(float* out, const float* from, const float* to, int32_t duration, int32_t elapsed) {
  cut_path3(out, from, to, duration, elapsed);
}

void dm20_01_work_set() {
  uint32_t move = port_slot_of(&::dm20_01_work_move);
  for (int32_t k = 0;; k++) {
    const SET_ENTRY* e = set_entry(k);
    if (!e || e->model < 0) return;
    WORK* w = Pull_work(nullptr, e->model == screen_model ? screen_list : scene_list, pull_top);
    if (!w) return;
    w->accel_y = k;
    w->move = move;
    w->kind[3] = static_cast<uint8_t>(e->parameter);
    w->kind[0] = e->kind;
    w->kind[2] = static_cast<uint8_t>(e->model);
    w->shown = 0;
  }
}

void dm20_01_work_die(WORK* w) { Push_work(w); }

void dm20_01_work_move_00_00(WORK* w) {
  const CUT_FRAME* r = track_record(w, 0);
  w->accel_x = 0;
  w->phase = phase_frame;
  if (!r || !take_jump(w, *r)) {
    drop(w);
    return;
  }
  w->disp_flags = flags_object;
  w->frame_no = static_cast<int8_t>(w->kind[2]);
  w->model = port_data_addr_model_work + 64;
  w->timer0 = r->duration;
  w->shown = r->shown;
}

void dm20_01_work_move_00_01(WORK* w) {
  int32_t i = w->accel_x;
  const CUT_FRAME* r = track_record(w, i);
  if (!r) {
    drop(w);
    return;
  }
  // A first record has nothing before it: it is taken as a jump.
  if (r->jump != 0 || i == 0) {
    if (!take_jump(w, *r)) drop(w);
    return;
  }
  const CUT_FRAME* p = track_record(w, i - 1);
  if (!p) {
    drop(w);
    return;
  }
  int32_t duration = r->duration;
  int32_t elapsed = duration - w->timer0;
  cut_move_point(&w->scale_x, p->scale, r->scale, scale_of, duration, elapsed);
  if (p->colour != r->colour) {
    const float* a = colour_of(p->colour);
    const float* b = colour_of(r->colour);
    if (!a || !b) {
      drop(w);
      return;
    }
    w->disp_flags |= flags_alpha;
    float* c = colour_record(w);
    for (int32_t k = 0; k < 4; k++) c[k] = dm20_01_calc_point(duration, elapsed, a[k], b[k]);
  }
}

void dm20_01_work_move_01_00(WORK* w) {
  int32_t n = flake_number(w);
  const float* at = n < 0 ? nullptr : large_start(n);
  const LARGE_FLAKE& f = large_flakes[n < 0 ? 0 : n];
  const float* tint = colour_of(f.tint);
  const CUT_FRAME* r = at && tint ? flake_start(w, flags_large, at, large_velocity) : nullptr;
  if (!r) {
    drop(w);
    return;
  }
  w->speed_y = f.tint;
  memcpy(colour_record(w), tint, 16);
  w->angle[0] = f.angle;
  w->angle[1] = spin_step;
  w->timer1 = f.first_respawn;
  w->speed_x = large_period;
  w->shown = r->shown;
}

void dm20_01_work_move_01_01(WORK* w) {
  int32_t n = flake_number(w);
  const CUT_FRAME* r = n < 0 ? nullptr : track_record(w, w->accel_x);
  const float* c = r ? colour_of(r->colour) : nullptr;
  const float* tint = c ? colour_of(w->speed_y) : nullptr;
  const float* at = tint ? large_start(n) : nullptr;
  if (!at) {
    drop(w);
    return;
  }
  if (cut_timer_ends(&w->timer1)) {
    w->timer1 = static_cast<int16_t>(w->speed_x);
    memcpy(w->pos, at, 12);
  }
  float* own = colour_record(w);
  own[0] = c[0];
  for (int32_t k = 1; k < 4; k++) own[k] = ps2_float_mul(c[k], tint[k]);
  add_velocity(w);
  w->angle[0] = ps2_float_add(w->angle[0], w->angle[1]);
  if (w->angle[0] > full_turn) w->angle[0] = ps2_float_sub(w->angle[0], full_turn);
}

void dm20_01_work_move_02_00(WORK* w) {
  int32_t n = flake_number(w);
  const float* at = n < 0 ? nullptr : small_start(n);
  const CUT_FRAME* r = at ? flake_start(w, flags_small, at, small_velocity) : nullptr;
  const float* c = r ? colour_of(r->colour) : nullptr;
  if (!c) {
    drop(w);
    return;
  }
  w->kind[1] = w->kind[2];
  memcpy(colour_record(w), c, 16);
  w->speed_x = small_period;
  bool first_four = n < small_starts;
  w->shown = first_four ? r->shown : 0;
  w->timer1 = first_four ? small_first_shown : small_first_hidden;
  for (int32_t k = 0; k < 3; k++)
    w->pos[k] = ps2_float_add_aligned(w->pos[k], ps2_float_mul(w->rate[k], small_advance));
  w->count143 = static_cast<uint8_t>(n * 6);
}

void dm20_01_work_move_02_01(WORK* w) {
  int32_t n = flake_number(w);
  const float* at = n < 0 ? nullptr : small_start(n);
  const CUT_FRAME* r = at ? track_record(w, w->accel_x) : nullptr;
  const float* c = r ? colour_of(r->colour) : nullptr;
  if (!c) {
    drop(w);
    return;
  }
  if (cut_timer_ends(&w->timer1)) {
    w->timer1 = static_cast<int16_t>(w->speed_x);
    memcpy(w->pos, at, 12);
    w->shown = 1;
  }
  add_velocity(w);
  memcpy(colour_record(w), c, 16);
  w->count143 = static_cast<uint8_t>(w->count143 + 1);
  w->frame_no = small_models[(w->count143 / small_frames) % 4];
}

void dm20_01_cam_init() {
  SCENE_WORDS* c = scene_words();
  c->w18 = 0;
  const CUT_CAMERA* r = camera_record(0);
  if (!r) return;
  camera_jump(*r);
  c->w16 = r->duration;
}

void dm20_01_cam_move() {
  SCENE_WORDS* c = scene_words();
  cut_camera_step(camera_path, c->w18, c->w16);
}

void dm20_01_mes_init() {
  SCENE_WORDS* c = scene_words();
  c->w12 = 0;
  const CUT_MESSAGE* r = message_record(0);
  c->w10 = r ? r->duration : -1;
  sys_work()->edit_player = static_cast<int8_t>(picture_base());
  mc::mes_window_ini(0);
}

void dm20_01_mes_move() {
  SCENE_WORDS* c = scene_words();
  const CUT_MESSAGE* r = cut_message_step(&c->w10, &c->w12, message_record, message_started);
  if (r) ec::dm_mes_put00(r->place, message_place, 0);
}


void dm20_01_init() {
  SYSTEM_WORK* s = sys_work();
  if (s->demo_cut_taken != 0) {
    scene_step_byte() = 0;
    return;
  }
  scene_words_clear();
  scene_step_byte() = step_wait;
  scene_words()->w14 = s->past_limit == 0 ? part_boss_demo : 0;
  cut_scene_reset(scene_fog);
  dm20_01_cam_init();
  dm20_01_mes_init();
  ending_sl_vo_work_init();
  mc::load(scene_set);
  dm_mes_file_load();
  ec::sdDemoVoiceLoadN(0);
  if (s->load_flag != 0) {
    uint8_t side = static_cast<uint8_t>(s->winner) > 1 ? 0 : static_cast<uint8_t>(s->winner);
    am::load_req(6);
    am::load_req(0);
    am::load_req_player_face(1u << (1 - side));
  }
}

void dm20_01_wait() {
  if (load_w.busy != 0) return;
  scene_step_byte() = step_move;
  dm20_01_work_set();
  memset(ScreenWork, 0, sizeof ScreenWork);
  Work_chain_init(screen_work_list);
  mc::screen_fade_set(white, fade_frames, screen_mode_fade_in);
  mc::sdStreamStopN();
  mc::VorqSnd_stream_play(scene_music);
  const CUT_CAMERA* r = camera_record(scene_words()->w18);
  if (r) play_voice(r->b4);
}

void dm20_01_move() {
  if (sys_work()->demo_cut_taken != 0) return;
  SCENE_WORDS* c = scene_words();
  if (cut_timer_ends(&c->w16)) {
    c->w18 = static_cast<int16_t>(next_cut(c->w18));
    // A path without its closing record closes where its records end.
    const CUT_CAMERA* r = camera_record(c->w18);
    int16_t frames = r ? r->duration : -1;
    c->w16 = frames;
    if (r && r->b7 != 0) mc::screen_fade_set(white, fade_frames, screen_mode_fade_out);
    if (r) play_voice(r->b4);
    if (c->w14 == part_boss_demo && c->w18 == music_fade_cut) mc::sdStreamFadeOutN(music_fade_frames);
    if (frames == -1) {
      scene_step_byte() = step_exit;
      return;
    }
  }
  ending_sl_vo_move();
  dm20_01_cam_move();
  dm20_01_mes_move();
}

void dm20_01_exit() {
  if (screen_work()->counter != 0) return;
  SYSTEM_WORK* s = sys_work();
  bool boss_demo = scene_words()->w14 == part_boss_demo;
  scene_words_clear();
  scene_step_byte() = 0;
  Work_chain_init(5);
  Work_chain_init(3);
  // A skipped boss demo stops its music; the skip stays set, so the scenes after it end at once.
  if (boss_demo && s->demo_cut_taken != 0) {
    mc::sdStreamStopN();
    ec::VorqSnd_sl_vo_Req(voice_after_skip, voice_pan);
  }
}

void dm20_01_work_move(WORK* w) {
  if (scene_step_byte() > step_move) {
    drop(w);
    return;
  }
  if (w->phase != phase_setup && cut_timer_ends(&w->timer0)) {
    w->accel_x++;
    const CUT_FRAME* r = track_record(w, w->accel_x);
    if (!r || r->duration < 0) {
      drop(w);
      return;
    }
    w->timer0 = r->duration;
    w->shown = r->shown;
  }
  port_table_call<void(WORK*)>(dm20_01_work_move_jp__213, w->kind[0], "dm20_01_work_move_jp__213", w);
}

void dm20_01_work_move_00(WORK* w) {
  port_table_call<void(WORK*)>(dm20_01_work_move00_jp__228, w->phase, "dm20_01_work_move00_jp__228", w);
}

void dm20_01_work_move_01(WORK* w) {
  port_table_call<void(WORK*)>(dm20_01_work_move01_jp__256, w->phase, "dm20_01_work_move01_jp__256", w);
}

void dm20_01_work_move_02(WORK* w) {
  port_table_call<void(WORK*)>(dm20_01_work_move02_jp__285, w->phase, "dm20_01_work_move02_jp__285", w);
}

// A team member: only the followed team's first m slots are seen. A member past them stays
// hidden even where its track would show it.
void dm20_01_work_move_03(WORK* w) {
  if (w->phase == phase_hidden) {
    w->shown = 0;
    return;
  }
  if (w->phase == phase_setup) {
    int32_t m = member_count();
    uint32_t slot = w->kind[3];
    if (slot >= static_cast<uint32_t>(m)) {
      w->accel_x = 0;
      w->phase = phase_hidden;
      w->shown = 0;
      return;
    }
    const uint8_t* place = cut_element(dm20_01_plobj_posno, sizeof dm20_01_plobj_posno,
                                       4 * (m - 1) + static_cast<int32_t>(slot), 1, "dm20_01_plobj_posno");
    if (!place) {
      drop(w);
      return;
    }
    if (!model_start(w, flags_member, 0, *place)) return;
  }
  const CUT_FRAME* r = current_record(w);
  if (r && take_colour(w, *r)) w->shown = r->shown;
}

// A member's name caption, spelt while the current message names a member.
void dm20_01_work_move_04(WORK* w) {
  if (w->phase == phase_caption_done) return;
  if (w->phase == phase_setup) {
    if (!model_start(w, flags_caption, w->kind[3])) return;
    w->owner = port_addr(&followed());
  }
  if (w->phase == phase_frame) {
    const CUT_FRAME* r = current_record(w);
    if (!r || !take_colour(w, *r)) return;
    w->shown = r->shown;
    if (w->shown == 0) return;
    w->phase = phase_named;
  }
  const CUT_MESSAGE* m = script_record(member_count(), scene_words()->w12);
  int32_t code = m ? m->speaker : 0;
  if (code <= 0) {
    w->phase = phase_caption_done;
    return;
  }
  ec::EndingNameSet(w, code - 1);
}

// A model that trembles up and down by 2 every second frame while shown.
void dm20_01_work_move_05(WORK* w) {
  if (w->phase == phase_setup) {
    if (!model_start(w, flags_tremble, 0)) return;
    w->timer1 = 0;
  }
  const CUT_FRAME* r = current_record(w);
  if (!r) return;
  w->shown = r->shown;
  if (w->shown == 0) return;
  uint16_t count = static_cast<uint16_t>(w->timer1 + 1);
  w->timer1 = static_cast<int16_t>(count);
  w->pos[1] = static_cast<float>(2 * ((count / 2) % 2));
}

// A model that stands where its track's first record puts it.
void dm20_01_work_move_06(WORK* w) {
  if (w->phase == phase_setup) {
    const CUT_FRAME* first = model_start(w, flags_member, 0);
    if (!first || !take_colour(w, *first)) return;
    w->timer1 = 0;
  }
  const CUT_FRAME* r = current_record(w);
  if (r) w->shown = r->shown;
}

}  // extern "C"
