// The two extra-boss endings (kinds 3 and 4): timed step machines on SYSTEM_WORK +4 that create
// the ending objects in sets, put messages, ask for spoken lines, start the music and the screen
// fades and drive the camera target sequence, then hand over to the epilogue both kinds share.
// A skip at any time fades to white and goes to the staff roll.
#include <string.h>

#include "data_symbols.h"
#include "game/demos/endings/ending_calls.h"
#include "game/demos/endings/extra_boss_objects.h"
#include "game/demos/endings/scene_voice.h"
#include "game/demos/presentation/after_match_calls.h"
#include "game/demos/scenes/cut_scene.h"
#include "game/flow/match_calls.h"
#include "game/graphics/screen_work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/load_queue.h"

namespace {

namespace ec = ending_call;
namespace mc = match_call;
namespace am = after_match_call;

// Colours run alpha, red, green, blue from the high byte down, so 0xFFFF0000 is opaque red.
constexpr uint32_t black = 0xFF000000u;
constexpr uint32_t white = 0xFFFFFFFFu;
constexpr uint32_t red = 0xFFFF0000u;
constexpr int32_t fade_in = 0;
constexpr int32_t fade_out = 1;

// Both kinds go from step 0 straight to 3, which keeps 1 and 2 for the skip; skip_steps takes
// those two before the kind's own step can run.
constexpr uint8_t step_skip = 1;
constexpr uint8_t step_skip_fade = 2;
constexpr uint8_t step_views = 3;

constexpr int32_t music_ending = 35;
constexpr int32_t music_epilogue = 33;
constexpr int32_t epilogue_load_set = 31;
constexpr int32_t epilogue_sets = 4;
// Sub-step 2 reads entry 8 and sub-step 5 reads entry 11; the view-change frames share this table,
// starting at entry 0.
constexpr int32_t duration_base = 6;  // g_mv01_tm entry of a message step: its sub-step + 6

// Objects compare this byte with their end step and several routines test it directly, so
// renumbering a step also moves the moment at which objects vanish or change model.
uint8_t& step() { return sys_bytes()[4]; }
uint8_t& epilogue_flag() { return sys_bytes()[5]; }
uint8_t& epilogue_step() { return sys_bytes()[6]; }
// One counter serves the kinds, the skip and the epilogue. It counts up in step 3 and in the
// message sub-steps and down elsewhere, so a change of direction has to set it first.
int16_t& counter() { return sys_work()->gameover_timer; }
SCENE_WORDS* words() { return scene_words(); }

void clear_sys(uint32_t from, uint32_t to) { memset(sys_bytes() + from, 0, to - from + 1); }

// Count down: +8 less one, ended when that is 0 or below.
bool count_down() { return cut_timer_ends(&counter()); }

// The first count falls on the next frame, so to(4, 130) leaves step 4 on the 130th frame after
// this one.
void to(uint8_t next, int16_t frames) {
  step() = next;
  counter() = frames;
}

void message(int32_t m, int32_t colour, int32_t position) { ending_mes_sub(m, colour, position); }
// A number below 0 makes exbs_set_move11 hide its model.
void no_message() { ending_mes_no = -1; }

// The sequence has ended: the staff roll starts next frame.
void sequence_end() {
  sys_work()->scene_step++;
  // This range covers the step, the epilogue's flag and sub-step, the counter and the camera
  // fields, so no progress is left behind in them.
  clear_sys(4, 21);
}

// Steps 1 and 2, the same in both kinds: the skip's fade to white.
bool skip_steps() {
  switch (step()) {
    case step_skip:
      // One frame more than the fade's 30, so the staff roll waits until the white has had its
      // full time.
      to(step_skip_fade, 31);
      mc::screen_fade_set(white, 30, fade_out);
      mc::sdStreamFadeOutN(30);
      am::sdAllSoundOffN();
      return true;
    case step_skip_fade:
      if (count_down()) sequence_end();
      return true;
    default:
      return false;
  }
}

// The last step of either kind: the epilogue, then the staff roll.
void epilogue_step_of_sequence() {
  // The flag goes up before the epilogue runs: from here exbs_step_byte reads sub-step +6 instead
  // of step +4, and the epilogue's objects end by sub-step numbers.
  epilogue_flag() = 1;
  if (second_ending() == 1) sequence_end();
}

// Kind 3's view change in step 3: the second view turns on (its pair of objects) or off.
void view_change() {
  // w20 is the number of the next change and picks the frame at which it happens. Starting from
  // the first view, change 0 turns the second view on with exbs_set05(0), change 1 turns it off,
  // and change 2 turns it on with exbs_set05(2). At most one change is made per frame.
  SCENE_WORDS* c = words();
  const uint8_t* frame = cut_element(g_mv01_tm, sizeof g_mv01_tm, c->w20, 2, "g_mv01_tm view change");
  if (!frame) return;
  int16_t at;
  memcpy(&at, frame, 2);
  if (counter() < at) return;
  int8_t v = ending_free;
  ending_free = static_cast<int8_t>(v ^ 1);
  if (v == 1) {
    exbs_line(1);
  } else {
    exbs_line(2);
    exbs_set05(c->w20);
  }
  c->w20 = static_cast<int16_t>(c->w20 + 1);
}

void kind3_step() {
  SCENE_WORDS* c = words();
  switch (step()) {
    case 0:
      c->w20 = 0;
      counter() = 0;
      c->w10 = 0;
      step() = step_views;
      epilogue_flag() = 0;
      exbs_set00();
      ending_free = 0;
      mc::VorqSnd_stream_play(music_ending);
      exbs_line(0);
      mc::screen_fade_set(black, 10, fade_in);
      break;
    case step_views:
      counter() = static_cast<int16_t>(counter() + 1);
      // Tested before view_change, so frame 600 forces the second view on whatever the toggles
      // left.
      if (counter() == 600) {
        c->w20 = 0;
        to(4, 130);
        ending_free = 1;
        exbs_line(2);
        exbs_set07();
      } else {
        view_change();
      }
      message(21, 0, 1);
      break;
    case 4:
      if (count_down()) {
        step() = 5;
        exbs_set01();
        // Cleared before the step is left, so step 5 can't take an old flash for a new one; the
        // new objects first run in Work_move, later in this frame.
        c->w10 = 0;
        ending_free = 0;
      }
      no_message();
      break;
    case 5:
      // This step has no time limit. It waits for the flash word that exbs_set_move02 raises at
      // full height; objects move after the step, so the flash is seen one frame later.
      if (c->w10 != 0) {
        to(6, 1);
        mc::screen_fade_set(black, 1, fade_out);
      }
      break;
    case 6:
      if (count_down()) {
        // The model swap that exbs_set_move01 ties to step 8 happens on this frame, as the black
        // begins to lift.
        to(8, 30);
        mc::screen_fade_set(black, 30, fade_in);
      }
      break;
    case 8:
      if (count_down()) to(9, 60);
      break;
    case 9:
      if (count_down()) {
        to(10, 90);
        mc::screen_fade_set(white, 90, fade_out);
      }
      message(22, 0, 1);
      break;
    case 10:
      if (count_down()) {
        to(11, 90);
        mc::screen_fade_set(white, 90, fade_in);
      }
      break;
    case 11:
      if (count_down()) {
        to(12, 90);
        ending_free = 1;
        exbs_line(2);
        // With -1 the second view takes its first model, 12, and figure index 0.
        exbs_set05(-1);
      }
      no_message();
      break;
    case 12:
      if (count_down()) {
        to(13, 300);
        exbs_set03();
        exbs_camera_sequence(0, 2, 2, 0);
        // Back to the first view, which makes exbs_set_move05 hide and release its object.
        ending_free = 0;
        exbs_line(5);
      }
      no_message();
      break;
    case 13:
      if (count_down()) {
        to(14, 300);
        exbs_set04();
        exbs_camera_sequence(0, 1, 0, 0);
      }
      // Written after the block above, so on the frame of the change it also replaces the 0 that
      // exbs_camera_sequence has just put there.
      c->w16 = 2;
      message(23, 0, 1);
      break;
    case 14:
      if (count_down()) {
        exbs_camera_sequence(0, 2, 0, 0);
        to(15, 360);
      }
      c->w16 = 2;
      message(24, 0, 1);
      break;
    case 15:
      if (count_down()) to(16, 90);
      c->w16 = 2;
      message(25, 0, 1);
      break;
    case 16:
      if (count_down()) {
        to(17, 60);
        mc::screen_fade_set(white, 60, fade_out);
      }
      c->w16 = 2;
      message(25, 0, 1);
      break;
    case 17:
      if (count_down()) {
        step() = 18;
        ending_sl_vo_init(0, 5, 120);
        mc::sdStreamFadeOutN(60);
      }
      c->w16 = 2;
      break;
    case 18:
      epilogue_step_of_sequence();
      break;
    default:
      break;
  }
}

void kind4_step() {
  SCENE_WORDS* c = words();
  switch (step()) {
    case 0:
      c->w16 = 0;
      counter() = 0;
      step() = step_views;
      epilogue_flag() = 0;
      exbs_set10();
      exbs_line(0);
      mc::VorqSnd_stream_play(music_ending);
      mc::screen_fade_set(red, 10, fade_in);
      break;
    case step_views:
      counter() = static_cast<int16_t>(counter() + 1);
      if (counter() == 480) {
        to(4, 600);
        exbs_set11();
        exbs_camera_sequence(0, 3, 0, 0);
        exbs_line(2);
      }
      // On frame 480 the counter already holds the next step's 600, which still picks message 32.
      // Message 31 covers counts 1 to 239.
      message(counter() < 240 ? 31 : 32, 3, 5);
      break;
    case 4:
      if (count_down()) {
        to(5, 60);
        mc::screen_fade_set(red, 60, fade_out);
      }
      c->w16 = 2;
      break;
    case 5:
      if (count_down()) {
        to(6, 60);
        exbs_set12();
        mc::screen_fade_set(red, 60, fade_in);
        // The camera field is held at 2 until the red is full, then dropped to 0 together with the
        // change of objects.
        c->w16 = 0;
        exbs_line(4);
      } else {
        c->w16 = 2;
      }
      break;
    case 6:
      if (count_down()) to(7, 160);
      break;
    case 7: {
      // The count comes first so that 70 is compared with this frame's value: the red fade starts
      // 90 frames into the 160 and is complete well before the step ends.
      bool ended = count_down();
      if (counter() == 70) mc::screen_fade_set(red, 30, fade_out);
      if (ended) to(8, 1);
      message(36, 5, 1);
      break;
    }
    case 8:
      if (count_down()) {
        to(9, 30);
        exbs_set13();
        exbs_line(5);
        mc::screen_fade_set(red, 30, fade_in);
      }
      break;
    case 9:
      if (count_down()) to(10, 360);
      no_message();
      break;
    case 10:
      if (count_down()) {
        to(11, 360);
        exbs_set14();
      }
      no_message();
      break;
    case 11:
      if (count_down()) to(12, 90);
      message(37, 5, 0);
      break;
    case 12:
      if (count_down()) {
        to(13, 60);
        mc::screen_fade_set(white, 60, fade_out);
      }
      message(37, 5, 0);
      break;
    case 13:
      if (count_down()) {
        // The epilogue flag is still 0 in this frame, so objects with end step 14 see a step byte
        // of 14 now; from the next frame on they would read the epilogue's sub-step.
        step() = 14;
        ending_sl_vo_init(0, 5, 120);
        mc::sdStreamFadeOutN(60);
      }
      message(37, 5, 0);
      break;
    case 14:
      epilogue_step_of_sequence();
      break;
    default:
      break;
  }
}

// The frame both kinds share around their own step.
int32_t sequence_frame(void (*kind_step)()) {
  // The step runs before the lists move, so objects created in it get their first move in the same
  // frame and already see the new step byte.
  if (ec::Start_demo_cut() != 0) ending_cut_sub();
  if (!skip_steps()) kind_step();
  ending_camera_shake();
  ending_sl_vo_move();
  Work_move(exbs_list_front);
  Work_move(exbs_list_back);
  Work_move(exbs_list_screen);
  GameTransSet(port_slot_of(&::draw_dm23));
  return 0;
}

// The duration of the epilogue's message step `sub` (2 to 5), or 0 (one hole) past the table.
int16_t message_step_frames(int32_t sub) {
  const uint8_t* p = cut_element(g_mv01_tm, sizeof g_mv01_tm, sub + duration_base, 2, "g_mv01_tm message step");
  if (!p) return 0;
  int16_t frames;
  memcpy(&frames, p, 2);
  return frames;
}

// One frame of the epilogue's timed message sets (sub-steps 2 to 5).
void message_step() {
  int32_t sub = epilogue_step();
  counter() = static_cast<int16_t>(counter() + 1);
  if (counter() == message_step_frames(sub)) {
    if (sub == 5) {
      counter() = 31;
      epilogue_step() = 6;
      ending_free = 0;
      mc::screen_fade_set(white, 30, fade_out);
      mc::sdStreamFadeOutN(60);
      return;
    }
    counter() = 0;
    // The next set is put in the same frame, leaving no gap: when sub-step 2 runs out, sub becomes
    // 3 and set 1 is shown at once.
    epilogue_step() = static_cast<uint8_t>(sub + 1);
    ending_free = 0;
    sub++;
  }
  int32_t set = sub - 2;
  if (set < epilogue_sets) ending_mes_sub2(set);
}

}  // namespace

extern "C" {

int32_t exbs_g_ending(int32_t) { return sequence_frame(&kind3_step); }

int32_t exbs_r_ending(int32_t) { return sequence_frame(&kind4_step); }

int32_t second_ending() {
  switch (epilogue_step()) {
    case 0:
      // Nothing is changed while a load is running, so the whole start is simply tried again next
      // frame.
      if (load_w.busy != 0) return 0;
      epilogue_step() = 1;
      cut_scene_reset(0);
      mc::mes_window_ini(0);
      mc::load(epilogue_load_set);
      counter() = 90;
      mc::screen_fade_set(white, 90, fade_in);
      mc::VorqSnd_stream_play(music_epilogue);
      ending_free = 0;
      bs2_set00();
      // The first count happens in the starting frame, so the 90 is already 89 when it ends.
      [[fallthrough]];
    case 1:
      if (count_down()) {
        counter() = 0;
        epilogue_step() = 2;
        ending_free = 0;
      }
      return 0;
    case 2:
    case 3:
    case 4:
    case 5:
      message_step();
      return 0;
    case 6:
      if (count_down()) epilogue_step() = 7;
      return 0;
    case 7:
      words()->w16 = 0;
      return 1;
    default:
      return 0;
  }
}

WORK* bs2_set00() {
  ending_set_sub3(bs2_set00_tbl, 1);
  for (int32_t i = 0; i < 4; i++) {
    WORK* w = exbs_object(exbs_list_front, 18, bs2_back_dead[i], 0, 0, 0, i + 1);
    if (!w) return nullptr;
    exbs_index(w) = static_cast<int8_t>(i);
    float* t = exbs_target(w);
    t[0] = w->pos[0];
    t[1] = 24.0f;
    t[2] = w->pos[2];
    w->timer0 = 90;
    // The four appear in turn: exbs_set_move12 waits 90, 570, 1050 and 1530 frames, then takes
    // timer0's 90 frames to bring each to height 24.
    w->timer1 = static_cast<int16_t>(90 + 480 * i);
  }
  WORK* w = exbs_object(exbs_list_back, 0, 7, 0, 0, 0, sys_work()->boss_beaten == 3 ? 5 : 6);
  if (!w) return nullptr;
  w->rgb[0] = w->rgb[1] = w->rgb[2] = 0.6f;
  // 0x400 turns on the colour factor, which the grey of 0.6 needs to have an effect.
  w->disp_flags = 0x401;
  return w;
}

}  // extern "C"
