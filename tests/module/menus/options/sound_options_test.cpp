// The sound page: its menu sounds by the effects switch at entry, the sound test's refusal, the
// hidden entries by unlock, stopping and starting tracks, and what leaving does to the music and
// the output mode.
#include <stdint.h>
#include <string.h>

#include "tests/module/framework/module_test.h"
#include "tests/module/menus/options/options_fixture.h"

namespace {

namespace ot = options_test;

// What the recorders saw: the last track number started, the number of starts and the number of
// fade-ins.
int32_t started, start_calls, fade_ins;
int32_t rec_start(int32_t n) {
  started = n;
  start_calls++;
  return 0;
}
void rec_fade_in(int32_t) { fade_ins++; }

void page_frame() { sound_option_move(0); }

void tables() {
  // Entry k plays number 5 + k, so the 35 entries cover 5 to 39. The lists below hide numbers, not
  // entries: 30 to 35 belong to entries 25 to 30, and 36 to 39 to entries 31 to 34.
  for (uint32_t k = 0; k < 35; k++) op_sound_no[k] = static_cast<uint8_t>(5 + k);
  static const uint8_t ng[8] = {30, 31, 32, 33, 34, 35, 0, 0};
  static const uint8_t ng2[4] = {36, 37, 38, 39};
  memcpy(snd_ng_tbl, ng, 8);
  memcpy(snd_ng_tbl2, ng2, 4);
  memset(snd_mes_tbl, 0, sizeof snd_mes_tbl);
}

// Call it after fresh_options(), which would clear the record bytes set here. The recorders and
// those bytes have to be in place before step 0 runs, because the page looks at the music and
// effects switches on entry.
void page_ready(uint8_t music, uint8_t effects) {
  tables();
  started = start_calls = fade_ins = 0;
  port_test::bind(option_call::sdStreamStartN, rec_start);
  port_test::bind(option_call::VorqSnd_BGM_fade_in, rec_fade_in);
  CS_Option_Work[5] = 1;
  CS_Option_Work[11] = music;
  CS_Option_Work[12] = effects;
  page_step() = 0;
  page_frame();
  page_frame();
  for (int32_t i = 0; i < 30 && page_step() != 3; i++) page_frame();
  // Drops whatever sounded while the page opened, so tests count only their own presses.
  flow_test::sound_count = 0;
}

void release() {
  port_test::unbind(option_call::sdStreamStartN);
  port_test::unbind(option_call::VorqSnd_BGM_fade_in);
  ot::release();
}

}  // namespace

// The page goes by the switch as it was on entry. With effects on, both presses sound, including
// the one after switching off. With effects off both stay silent, even after switching on.
TEST(sound_options, menu_sounds_follow_the_effects_switch_at_entry) {
  for (uint8_t effects = 0; effects < 2; effects++) {
    CASE("effects at entry", effects);
    ot::fresh_options();
    page_ready(1, effects);
    item_cursor() = 2;
    ot::press(page_frame, menu_right);
    EXPECT_EQ(CS_Option_Work[12], effects ^ 1);
    // Without this the wait from the first press would swallow the second.
    option_timer() = 0;
    ot::press(page_frame, menu_down);
    EXPECT_EQ(flow_test::sound_count, effects ? 2 : 0);
  }
  release();
}

TEST(sound_options, sound_test_refused_without_music) {
  ot::fresh_options();
  page_ready(0, 1);
  item_cursor() = 3;
  ot::press(page_frame, menu_ok);
  EXPECT_EQ(page_step(), 3);
  EXPECT_EQ(flow_test::sounds[0].id, snd_refuse);
  release();
}

// The two unlocks hide entries independently. Stage values 3, 2, 1 and 0 hide 0, 1, 2 and 6
// entries, and a missing boss unlock hides 3 more: stage value 1 without boss leaves 35 - 2 - 3 =
// 30.
TEST(sound_options, hidden_entries_by_unlock) {
  struct row {
    const char* what;
    uint8_t stages, boss;
    int32_t reachable;
  };
  const row rows[] = {{"3 with boss: all", 3, 1, 35}, {"1 without boss", 1, 0, 30}, {"1 with boss", 1, 1, 33},
                      {"2 without boss", 2, 0, 31},   {"2 with boss", 2, 1, 34},    {"3 without boss", 3, 0, 32},
                      {"0: all of the first list", 0, 1, 29}};
  int32_t n = 0;
  for (const row& r : rows) {
    CASE(r.what, n++);
    ot::fresh_options();
    tables();
    CS_Option_Work[31] = r.stages;
    CS_Option_Work[80] = r.boss;
    bool seen[35] = {};
    sys_s16(10) = 0;
    // Forty steps are more than the 35 entries, so the walk wraps and also marks entry 0, where it
    // started.
    for (int32_t k = 0; k < 40; k++) {
      op_sound_enable_sub(1);
      seen[sys_s16(10)] = true;
    }
    int32_t count = 0;
    for (bool b : seen) count += b ? 1 : 0;
    EXPECT_EQ(count, r.reachable);
    // Entry 26 plays number 31, one of those hidden at this stage value.
    if (r.stages == 1 && r.boss == 0) EXPECT_EQ(seen[26], false);
  }
  CASE("every entry hidden keeps the cursor", n++);
  // Number 30 is hidden at stage value 0, so no entry is left to stop on. The search has to end
  // after a full round and leave the cursor alone, where a search without a limit would hang.
  memset(op_sound_no, 30, sizeof op_sound_no);
  CS_Option_Work[31] = 0;
  sys_s16(10) = 7;
  op_sound_enable_sub(-1);
  EXPECT_EQ(sys_s16(10), 7);
  release();
}

TEST(sound_options, left_stops_a_track_and_confirm_plays_the_next) {
  ot::fresh_options();
  page_ready(1, 1);
  // Everything is unlocked, so the step right goes from entry 0 to entry 1 with nothing skipped.
  CS_Option_Work[31] = 3;
  CS_Option_Work[80] = 1;
  item_cursor() = 3;
  ot::press(page_frame, menu_ok);
  EXPECT_EQ(page_step(), 4);
  // Opening the sound test takes some frames in step 4, and only step 5 plays tracks.
  for (int32_t i = 0; i < 40 && page_step() == 4; i++) page_frame();
  EXPECT_EQ(page_step(), 5);
  ot::press(page_frame, menu_ok);
  EXPECT_EQ(start_calls, 1);
  EXPECT_EQ(started, 5);
  EXPECT_EQ(op_sound_f, 1);
  // Moving stops the track without starting the next: start_calls rises to 2 only with the confirm
  // after it. Entry 1 plays number 6.
  ot::press(page_frame, menu_right);
  EXPECT_EQ(op_sound_f, 0);
  EXPECT_EQ(sys_s16(10), 1);
  ot::press(page_frame, menu_ok);
  EXPECT_EQ(start_calls, 2);
  EXPECT_EQ(started, 6);
  // Cancel leaves the sound test and brings the menu music back with one fade-in.
  ot::press(page_frame, menu_cancel);
  EXPECT_EQ(page_step(), 6);
  EXPECT_EQ(fade_ins, 1);
  release();
}

// The music call depends on the switch at entry and at leaving: off to on plays the stream, on to
// off stops it, and no difference calls neither. A change of output mode shows in byte 5 and
// touches no stream.
TEST(sound_options, leaving_applies_music_and_mode_changes) {
  struct row {
    const char* what;
    uint8_t music_at_entry;
    bool flip_music, flip_mode;
    const char* call;
    uint8_t stereo_after;
  };
  const row rows[] = {{"music switched on", 0, true, false, "VorqSnd_stream_play", 1},
                      {"music switched off", 1, true, false, "sdStreamStopN", 1},
                      {"mono chosen", 1, false, true, nullptr, 0},
                      {"nothing changed", 1, false, false, nullptr, 1}};
  int32_t n = 0;
  for (const row& r : rows) {
    CASE(r.what, n++);
    ot::fresh_options();
    page_ready(r.music_at_entry, 1);
    if (r.flip_music) {
      item_cursor() = 1;
      ot::press(page_frame, menu_left);
      option_timer() = 0;
    }
    if (r.flip_mode) {
      item_cursor() = 0;
      ot::press(page_frame, menu_left);
      option_timer() = 0;
    }
    // The switches have already been pressed, so the log holds only what leaving calls.
    scene_test::calls.clear();
    item_cursor() = 5;
    ot::press(page_frame, menu_ok);
    // The confirm on EXIT is followed by one more frame before the calls are checked.
    page_frame();
    EXPECT_EQ(CS_Option_Work[5], r.stereo_after);
    bool streamed = strstr(scene_test::calls.text, "VorqSnd_stream_play") != nullptr;
    bool stopped = strstr(scene_test::calls.text, "sdStreamStopN") != nullptr;
    // The null test comes first because strcmp() may not be given a null pointer.
    EXPECT_EQ(streamed, r.call != nullptr && strcmp(r.call, "VorqSnd_stream_play") == 0);
    EXPECT_EQ(stopped, r.call != nullptr && strcmp(r.call, "sdStreamStopN") == 0);
  }
  release();
}
