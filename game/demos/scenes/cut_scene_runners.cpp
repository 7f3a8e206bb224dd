// The numbered cut-scenes' runners: each call plays one frame of a scene (its step, the skip
// test, its work lists, its draw) and returns 1 on the frame the scene has finished. The plain
// runners of dm21 to dm25 first ask the widescreen layer for a full-width frame.
#include "data_symbols.h"
#include "game/demos/presentation/after_match_calls.h"
#include "game/demos/scenes/cut_scene.h"
#include "game/flow/match_calls.h"
#include "game/graphics/screen_work.h"
#include "port/hal/widescreen.h"
#include "port/runtime/table_call.h"

namespace {

namespace mc = match_call;
namespace am = after_match_call;

constexpr uint8_t dm20_finished = 255;
constexpr uint8_t step_after_skip = 3;  // dm20's fade wait, every other scene's exit
constexpr uint32_t white = 0xFFFFFFFFu;
constexpr uint32_t red = 0xFFFF0000u;
constexpr uint32_t dark = 0xFF101010u;
constexpr uint32_t skip_wipe_frames = 40;
constexpr uint32_t skip_fade_frames = 20;
constexpr int32_t skip_music_fade = 40;

// How a dm21-dm25 scene is skipped.
enum class skip_kind { none, mode1, dm23 };

struct scene_runner {
  const uint32_t* steps;
  uint32_t step_count;
  const char* name;
  skip_kind skip;
  bool lists_while_skipping;
  uint8_t lists[3];
  uint32_t list_count;
};

void run_step(const uint32_t* table, uint32_t count, const char* name, int32_t) {
  port_table_call<void()>(table, count, scene_step_byte(), name);
}

void queue_dm23() { GameTransSet(port_slot_of(&::draw_dm23)); }

int32_t run_matched(const scene_runner& r, int32_t a) {
  SYSTEM_WORK* s = sys_work();
  run_step(r.steps, r.step_count, r.name, a);
  if (scene_step_byte() == 0) return 1;
  bool cut = false;
  switch (r.skip) {
    case skip_kind::none:
      break;
    case skip_kind::mode1:
      cut = CheckDemoCut(1) != 0;
      break;
    case skip_kind::dm23:
      // Only the first variant can be skipped; from its fourth camera record on the music fades.
      if (scene_words()->w10 == 0) cut = CheckDemoCut(scene_words()->w16 < 3 ? 1 : 2) != 0;
      break;
  }
  if (cut) scene_step_byte() = step_after_skip;
  if (r.lists_while_skipping || s->demo_cut_taken == 0) {
    for (uint32_t i = 0; i < r.list_count; i++) Work_move(r.lists[i]);
  }
  queue_dm23();
  return 0;
}

#define SCENE_RUNNER(n, skip, always, count, ...)                                                     \
  const scene_runner dm##n##_runner = {dm##n##_main_jmp__38, sizeof dm##n##_main_jmp__38 / 4, \
                                       "dm" #n "_main_jmp__38", skip, always, {__VA_ARGS__}, count};
SCENE_RUNNER(21, skip_kind::none, true, 2, 3, 6)
SCENE_RUNNER(22, skip_kind::mode1, false, 3, 6, 3, 4)
SCENE_RUNNER(23, skip_kind::dm23, false, 3, 5, 3, 6)
SCENE_RUNNER(24, skip_kind::mode1, false, 1, 5)
SCENE_RUNNER(25, skip_kind::mode1, false, 2, 5, 6)
#undef SCENE_RUNNER

int32_t full_width(int32_t (*matched)(int32_t)) {
  port_wide_probe.scene_full_width = 1;
  return matched(0);
}

}  // namespace

extern "C" {

int32_t Dm20_set(int32_t a) {
  SYSTEM_WORK* s = sys_work();
  // While a challenger arrives the rival scene stands still and is only drawn.
  if (s->here_flag != 0 && scene_step_byte() != 0) {
    GameTransSet(port_slot_of(&::draw_dm20));
    return 0;
  }
  run_step(dm20_main_jmp__38, sizeof dm20_main_jmp__38 / 4, "dm20_main_jmp__38", a);
  if (scene_step_byte() == dm20_finished) {
    scene_step_byte() = 0;
    return 1;
  }
  if (CheckDemoCut(0) != 0) {
    mc::screen_fade_set(white, skip_wipe_frames, 6);
    scene_step_byte() = step_after_skip;
  }
  if (s->demo_cut_taken == 0) {
    Work_move(5);
    Work_move(7);
    Work_move(6);
  }
  GameTransSet(port_slot_of(&::draw_dm20));
  return 0;
}

int32_t Dm20_01_set(int32_t a) {
  SYSTEM_WORK* s = sys_work();
  run_step(dm20_01_main_jmp__38, sizeof dm20_01_main_jmp__38 / 4, "dm20_01_main_jmp__38", a);
  if (scene_step_byte() == 0) return 1;
  // The ending's part only; the skip fades out as a mode-2 skip does, without asking the test.
  if (scene_words()->w14 == 1 && s->demo_cut_taken == 0 && screen_work()->counter == 0 && Start_demo_cut() != 0) {
    s->demo_cut_taken = 1;
    uint32_t colour = s->past_limit != 0 ? white : static_cast<int8_t>(s->boss_no) < 2 ? red : dark;
    mc::screen_fade_set(colour, skip_fade_frames, 1);
    mc::sdStreamFadeOutN(skip_music_fade);
    s->boss_voice = 0;
    am::sdAllSoundOffN();
    scene_step_byte() = step_after_skip;
  }
  if (s->demo_cut_taken == 0) {
    Work_move(3);
    Work_move(6);
  }
  queue_dm23();
  return 0;
}

int32_t Dm21_set__matched(int32_t a) { return run_matched(dm21_runner, a); }
int32_t Dm22_set__matched(int32_t a) { return run_matched(dm22_runner, a); }
int32_t Dm23_set__matched(int32_t a) { return run_matched(dm23_runner, a); }
int32_t Dm24_set__matched(int32_t a) { return run_matched(dm24_runner, a); }
int32_t Dm25_set__matched(int32_t a) { return run_matched(dm25_runner, a); }

int32_t Dm21_set(int32_t) { return full_width(&Dm21_set__matched); }
int32_t Dm22_set(int32_t) { return full_width(&Dm22_set__matched); }
int32_t Dm23_set(int32_t) { return full_width(&Dm23_set__matched); }
int32_t Dm24_set(int32_t) { return full_width(&Dm24_set__matched); }
int32_t Dm25_set(int32_t) { return full_width(&Dm25_set__matched); }

}  // extern "C"
