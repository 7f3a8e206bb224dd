// The advertisement demo: a piece of music and six scripted scenes timed by a microsecond clock
// started with the music, as fifteen phases by Sys+2 (preparation, a set-up and a run phase for
// every scene, the exit back to the cycle).
#include <string.h>

#include "data_symbols.h"
#include "game/demos/attract/attract.h"
#include "game/demos/attract/attract_camera.h"
#include "game/flow/match_calls.h"
#include "game/graphics/camera.h"
#include "game/graphics/resource_lists.h"
#include "game/sound/sound.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/clocks.h"
#include "port/runtime/load_queue.h"
#include "port/runtime/table_call.h"

namespace {

namespace mc = match_call;
namespace ac = attract_call;

constexpr uint32_t demo_stream = 12;
constexpr uint32_t first_scene_set = 12;
constexpr int16_t prepare_frames = 240;
constexpr uint32_t voice_pan = 8;
constexpr uint32_t scene0_voice_at = 3083577;

// The states of +6 in a scene's run phase.
constexpr uint8_t run_waiting = 0;

using creator = WORK*();
using draw_callback = void();

// Set-up of scenes 1 to 5.
struct scene_setup {
  int32_t camera;
  int32_t fog;
  int32_t load_set;
  creator* creators[3];
  int32_t fade_in;
};

// Run of scenes 1 to 4 (scene 0 and 5 have their own).
struct scene_run {
  int32_t camera;
  uint8_t lists[3];
  uint8_t list_count;
  draw_callback* draw;
  uint32_t end_after;
  int16_t fade_out;
};

const scene_setup setups[5] = {
    {2, 2, 13, {&ad_demo_set10, &ad_demo_set11, nullptr}, 4},
    {4, 2, 14, {&ad_demo_set20, &ad_demo_set21, nullptr}, 4},
    {6, 2, 15, {&ad_demo_set30, &ad_demo_set31, &ad_demo_set32}, 4},
    {8, 1, 16, {&ad_demo_set40, &ad_demo_set41, nullptr}, 4},
    {10, 1, 17, {&ad_demo_set50, &ad_demo_set51, nullptr}, 8},
};

const scene_run runs[4] = {
    {3, {0, 1, 0}, 2, &draw_AdDemo, 26650326, 8},
    {5, {0, 1, 4}, 3, nullptr, 34650254, 6},  // the flash steps choose the callback
    {7, {0, 1, 3}, 3, &draw_AdDemo3, 39175928, 6},
    {9, {0, 1, 0}, 2, &draw_AdDemo2, 41842928, 6},
};

// Beats of scene 2's flash steps, in microseconds of the demo clock.
constexpr uint32_t flash_at[11] = {27692572, 28130360, 29005938, 29443726, 29881514, 30319302,
                                   31218826, 31668587, 32118348, 32568109, 33467633};
constexpr uint8_t last_flash_step = 11;

// Scene 5's voices: at these times voice 4, voice 1, then 3 or 2 by the variant byte.
constexpr uint32_t last_scene_voice_at[3] = {42500000, 46016923, 49500000};
constexpr int16_t last_scene_hold = 590;
constexpr int16_t last_scene_fade = 8;
constexpr int16_t last_scene_texts_after = 60;

int8_t phase() { return static_cast<int8_t>(sys_work()->root_step); }
void next_phase() { sys_work()->root_step = static_cast<uint8_t>(phase() + 1); }
uint8_t& run_state() { return sys_work()->sub_step[1]; }   // +6
uint8_t& flash_step() { return sys_work()->sub_step[2]; }  // +7

void voice(int32_t n) { VorqSnd_sl_vo_Req(n, voice_pan); }

void white_fade(int32_t frames, uint32_t kind) {
  mc::screen_fade_set(attract_white, static_cast<uint32_t>(frames), static_cast<int32_t>(kind));
}

// The countdown state: true in the frame it runs out.
bool countdown_over() {
  int16_t& t = attract_timer();
  t = static_cast<int16_t>(t - 1);
  return t < 0;
}

// Waits for the scene's end, then fades out and counts down to the next phase.
void scene_end_step(uint8_t waiting, uint32_t end_after, int16_t fade_out) {
  if (run_state() == waiting) {
    if (ck_sec > end_after) {
      white_fade(fade_out, attract_fade_out);
      attract_timer() = fade_out;
      run_state() = static_cast<uint8_t>(waiting + 1);
    }
  } else if (run_state() == waiting + 1) {
    if (countdown_over()) next_phase();
  }
}

void setup_scene(uint32_t n) {
  const scene_setup& c = setups[n];
  attract_section_frames() = 0;
  Palette_Init();
  Texture_Init();
  Work_init_all();
  camera_init(0);
  ad_cam_set(c.camera);
  attract_background_reset();
  mc::fog_init(c.fog);
  mc::load_set(c.load_set);
  for (creator* make : c.creators) {
    if (make != nullptr) make();
  }
  next_phase();
  run_state() = 0;
  if (n == 1) flash_step() = 0;
  if (n == 4) attract_timer() = last_scene_hold;
  white_fade(c.fade_in, attract_fade_in);
}

void run_scene(uint32_t n) {
  const scene_run& c = runs[n - 1];
  attract_section_frames() = static_cast<int16_t>(attract_section_frames() + 1);
  scene_end_step(run_waiting, c.end_after, c.fade_out);
  ad_cam_set(c.camera);
  for (uint32_t i = 0; i < c.list_count; i++) Work_move(c.lists[i]);
  ::fog_move();
  if (c.draw != nullptr) {
    attract_queue_draw(c.draw);
    return;
  }
  // Scene 2: one flash step a frame at most; the callback follows the step read before it.
  uint8_t k = flash_step();
  if (k < last_flash_step && ck_sec >= flash_at[k]) flash_step() = static_cast<uint8_t>(k + 1);
  attract_queue_draw(k < last_flash_step && (k & 1) == 0 ? &draw_AdDemo00 : &draw_AdDemo01);
}

}  // namespace

extern "C" {

int32_t AdDemoMain() {
  if (phase() >= 3) {
    uint32_t d = flMISCGetMicroSecond() - keep_msec;
    ck_sec = static_cast<int32_t>(d) < 0 ? 0u - d : d;
  }
  port_table_call<void()>(ad_demo_jmp__39, phase(), "ad_demo_jmp__39");
  return 0;
}

void ad_demo_init() {
  if (load_w.busy != 0) return;
  attract_clear_bytes_3_to_7();
  attract_section_frames() = 0;
  memset(ScreenWork, 0, sizeof ScreenWork);
  Work_chain_init(9);
  Palette_Init();
  Texture_Init();
  Work_init_all();
  ck_sec = 0;
  camera_init(0);
  ad_cam_set(0);
  attract_background_reset();
  mc::fog_init(0);
  ac::sdOpenVoiceLoadN();
  sys_work()->root_step = 1;
  attract_section_frames() = prepare_frames;
}

void ad_demo_init_wait() {
  int16_t& f = attract_section_frames();
  if (f == prepare_frames) mc::load_set(static_cast<int32_t>(first_scene_set));
  if (f == prepare_frames - 1) {
    // Started early and held, so that the release in the first scene's set-up is instant.
    mc::VorqSnd_stream_play(static_cast<int32_t>(demo_stream));
    VorqSnd_pause_on();
  }
  int16_t was = f;
  f = static_cast<int16_t>(was - 1);
  if (was <= 1) {
    f = 0;
    sys_work()->root_step = 2;
  }
}

void ad_demo_move00() {
  ad_demo_set00();
  ad_demo_set01();
  ad_demo_set02();
  ad_demo_set03();
  VorqSnd_pause_off();
  keep_msec = flMISCGetMicroSecond();
  sys_work()->root_step = 3;
}

void ad_demo_move01() {
  attract_section_frames() = static_cast<int16_t>(attract_section_frames() + 1);
  if (run_state() == 0) {
    if (ck_sec > scene0_voice_at) {
      voice(0);
      run_state() = 1;
    }
  } else {
    scene_end_step(1, 19499527, 6);
  }
  ad_cam_set(1);
  Work_move(0);
  Work_move(1);
  Work_move(3);
  Work_move(4);
  attract_queue_draw(&draw_AdDemo);
}

void ad_demo_move02() { setup_scene(0); }
void ad_demo_move03() { run_scene(1); }
void ad_demo_move04() { setup_scene(1); }
void ad_demo_move05() { run_scene(2); }
void ad_demo_move06() { setup_scene(2); }
void ad_demo_move07() { run_scene(3); }
void ad_demo_move08() { setup_scene(3); }
void ad_demo_move09() { run_scene(4); }
void ad_demo_move0a() { setup_scene(4); }

void ad_demo_move0b() {
  SYSTEM_WORK* s = sys_work();
  int16_t& f = attract_section_frames();
  f = static_cast<int16_t>(f + 1);
  if (f > last_scene_texts_after) {
    ac::copyright_disp();
    attract_queue_draw(&battle_type_disp);
    demo_insert_disp();
    ac::demo_credit_disp();
  }
  uint8_t& st = run_state();
  if (st < 3) {
    if (ck_sec >= last_scene_voice_at[st]) {
      static const int32_t voices[2] = {4, 1};
      voice(st < 2 ? voices[st] : s->blocking_kind != 0 ? 3 : 2);
      st++;
    }
  } else if (st == 3) {
    if (countdown_over()) {
      white_fade(last_scene_fade, attract_fade_out);
      attract_timer() = last_scene_fade;
      st = 4;
    }
  } else if (st == 4) {
    if (countdown_over()) s->root_step = 14;
  }
  ad_cam_set(11);
  Work_move(0);
  Work_move(1);
  Work_move(5);
  ::fog_move();
  attract_queue_draw(&draw_AdDemo);
}

void ad_demo_exit() {
  SYSTEM_WORK* s = sys_work();
  s->main_step++;
  attract_clear_bytes_3_to_7();
  s->root_step = 0;
  memset(ScreenWork, 0, sizeof ScreenWork);
  Work_chain_init(9);
}

}  // extern "C"
