// Replay recording: runs of pad words into key entries (short, long, split at the count's top),
// the recorded pad bits, full streams, CPU sides, the head's set-up and texts, the stop's winner,
// and a round trip of a long random recording through the replay image into playback.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/scene_calls.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/saves/saves_fixture.h"

namespace {

using namespace save_test;

constexpr uint32_t p1_stream = 1042, p2_stream = 7876;
constexpr uint16_t recorded_bits = 0x877F;

int32_t nando_calls;
void rec_nando() { nando_calls++; }

// Both sides human in a versus match, the texts the disc gives.
SYSTEM_WORK* fresh_recording(const char* name) {
  SYSTEM_WORK* s = fresh_saves(name);
  s->game_mode = 2;
  memset(Csw, 0, sizeof Csw);
  memset(ReplayWork, 0, sizeof ReplayWork);
  set_text(anon_557, sizeof anon_557, "VXR");
  set_text(anon_558, sizeof anon_558, "%c%c%c%c");
  set_text(anon_559, sizeof anon_559, "%04d%02d%02d%02d%02d%02d");
  set_text(anon_560, sizeof anon_560, "--");
  set_text(anon_561, sizeof anon_561, "%s %s %s %c %d %d %d");
  memset(up_name, 0, sizeof up_name);
  memset(CS_Option_Work, 0, sizeof CS_Option_Work);
  for (int32_t side = 0; side < 2; side++) {
    player_work[side].cpu = 0;
    player_work[side].team_count = 1;
    memset(player_work[side].team_char, 0xFF, 3);
    player_work[side].team_char[0] = static_cast<uint8_t>(side);
  }
  port_test::bind(scene_call::nando_init, rec_nando);
  return s;
}

void release_recording() {
  port_test::unbind(scene_call::nando_init);
  release_saves();
}

uint16_t word_at(uint32_t offset) {
  uint16_t v;
  memcpy(&v, ReplayWork + offset, 2);
  return v;
}

// One game frame of the fight's pads as sw_set builds them, then the recording step.
void frame(uint16_t p1, uint16_t p2) {
  const uint16_t w[2] = {p1, p2};
  for (int32_t side = 0; side < 2; side++) {
    Csw[side].old = Csw[side].sw;
    Csw[side].sw = w[side];
  }
  Replay_record_main();
}

void hold(uint16_t p1, uint32_t frames) {
  for (uint32_t i = 0; i < frames; i++) frame(p1, 0);
}

}  // namespace

TEST(replay_record, runs_become_short_long_and_split_entries) {
  struct row {
    const char* what;
    uint32_t frames;
    uint16_t words[3];
    uint16_t count;
  };
  static const row rows[] = {
      {"16 frames", 16, {0x8000 | 15}, 1},
      {"17 frames", 17, {0x8000 | 0x10, 16}, 2},
      {"65,537 frames", 65537, {0x8000 | 0x10, 65535, 0x8000}, 3},
      {"one frame", 1, {0x8000}, 1},
  };
  for (const row& r : rows) {
    CASE(r.what, r.frames);
    fresh_recording("replay_runs");
    Replay_record();
    EXPECT_EQ(sys_work()->replay_state, 2);
    hold(0x0001, r.frames);  // pad bit 0 is entry bit 15
    frame(0x0002, 0);
    EXPECT_EQ(word_at(44), r.count);
    EXPECT_EQ(replay_rec_ptr[0], static_cast<uint32_t>(r.count));
    for (uint32_t i = 0; i < r.count; i++) EXPECT_EQ(word_at(p1_stream + 2 * i), r.words[i]);
    // P2 held 0 all along: its run is still open, or closed once at the count's top.
    EXPECT_EQ(word_at(46), r.frames > 65536 ? 2 : 0);
    release_recording();
  }
}

TEST(replay_record, pad_bits_land_in_their_entry_bits) {
  static const int8_t entry_of[16] = {15, 14, 12, 13, 8, 7, 6, -1, 11, 10, 9, -1, -1, -1, -1, 5};
  for (int32_t bit = 0; bit < 16; bit++) {
    CASE("pad bit", bit);
    fresh_recording("replay_bits");
    Replay_record();
    frame(0, 0);  // the start frame
    frame(static_cast<uint16_t>(1u << bit), 0);
    frame(0, 0);
    uint16_t entry = word_at(p1_stream + 2);  // entry 0 is the zero word of the start frame
    EXPECT_EQ(entry, entry_of[bit] < 0 ? 0 : static_cast<uint16_t>(1u << entry_of[bit]));
    release_recording();
  }
}

TEST(replay_record, the_step_after_the_start_only_clears_its_flag) {
  fresh_recording("replay_start");
  Replay_record();
  EXPECT_EQ(Csw[0].sw, 0);
  frame(0x0001, 0x0001);
  EXPECT_EQ(replay_start_flag, 0);
  EXPECT_EQ(replay_rec_ptr[0], 0u);
  EXPECT_EQ(replay_key_timer[0], 0);
  frame(0x0001, 0x0001);
  EXPECT_EQ(replay_key_timer[0], 1);
  // Network play records nothing here; its own step reads the network pad records.
  sys_work()->game_mode = 5;
  frame(0x0001, 0x0001);
  EXPECT_EQ(replay_key_timer[0], 1);
  PSW_REC* net = reinterpret_cast<PSW_REC*>(NetCsw);
  net[0].old = 0x0004;  // Csw still holds 0x0001 held
  net[0].sw = 0x0008;
  Replay_record_net();
  EXPECT_EQ(replay_rec_ptr[0], 1u);
  EXPECT_EQ(word_at(p1_stream), 0x1000 | 1);  // pad bit 2 with the count as it stood
  Replay_record_pause();  // closes the runs from the network records too
  EXPECT_EQ(word_at(p1_stream + 2), 0x1000);
  release_recording();
}

TEST(replay_record, a_cpu_side_records_nothing) {
  for (int32_t cpu_side = 0; cpu_side < 2; cpu_side++) {
    CASE("cpu side", cpu_side);
    fresh_recording("replay_cpu");
    CS_Option_Work[66 + cpu_side] = 1;
    player_work[cpu_side].cpu = 1;
    Replay_record();
    EXPECT_EQ(ReplayWork[21], cpu_side == 0 ? 2 : 1);
    EXPECT_EQ(ReplayWork[8] & 0x20, 0x20);
    for (int32_t i = 0; i < 5; i++) frame(static_cast<uint16_t>(i), static_cast<uint16_t>(i));
    Replay_record_stop();
    EXPECT_EQ(word_at(44 + 2 * cpu_side), 0);
    EXPECT_TRUE(word_at(44 + 2 * (1 - cpu_side)) != 0);
    release_recording();
  }
}

TEST(replay_record, a_full_stream_stops_while_the_other_goes_on) {
  struct row {
    const char* what;
    uint16_t timer;
    uint32_t end;
  };
  static const row rows[] = {{"short at 3,415", 3, 3416}, {"long at 3,415", 200, 3417}};
  for (const row& r : rows) {
    CASE(r.what, r.end);
    fresh_recording("replay_full");
    Replay_record();
    frame(0x0001, 0x0001);
    replay_rec_ptr[0] = 3415;
    replay_key_timer[0] = static_cast<int16_t>(r.timer);
    frame(0x0002, 0x0002);
    EXPECT_EQ(replay_rec_ptr[0], r.end);
    EXPECT_EQ(word_at(44), static_cast<uint16_t>(r.end));
    for (int32_t i = 0; i < 4; i++) frame(static_cast<uint16_t>(i), static_cast<uint16_t>(i));
    EXPECT_EQ(replay_rec_ptr[0], r.end);
    EXPECT_EQ(replay_rec_ptr[1], 5u);
    Replay_record_pause();
    Replay_record_stop();
    EXPECT_EQ(replay_rec_ptr[0], r.end);
    // Nothing was written past P1's area into P2's.
    EXPECT_EQ(word_at(p2_stream), 0x8000);
    release_recording();
  }
}

TEST(replay_record, the_stop_stamps_the_winner_once) {
  struct row {
    int8_t winner;
    uint8_t mark;
  };
  static const row rows[] = {{0, '0'}, {1, '1'}, {-1, 47}};
  for (const row& r : rows) {
    CASE("winner", r.winner);
    fresh_recording("replay_stop");
    Replay_record();
    EXPECT_EQ(ReplayWork[301], '0');
    frame(0x0001, 0);
    frame(0x0001, 0);
    Replay_record_pause();
    EXPECT_EQ(sys_work()->replay_state, 3);
    Replay_record_continue();
    EXPECT_EQ(sys_work()->replay_state, 2);
    sys_work()->winner = r.winner;
    Replay_record_stop();
    EXPECT_EQ(sys_work()->replay_state, 0);
    EXPECT_EQ(ReplayWork[18], static_cast<uint8_t>(r.winner));
    EXPECT_EQ(ReplayWork[301], r.mark);
    uint32_t words = replay_rec_ptr[0];
    sys_work()->winner = 1 - r.winner;
    Replay_record_stop();
    EXPECT_EQ(ReplayWork[18], static_cast<uint8_t>(r.winner));
    EXPECT_EQ(replay_rec_ptr[0], words);
    release_recording();
  }
}

TEST(replay_record, the_head_holds_the_matchs_set_up) {
  SYSTEM_WORK* s = fresh_recording("replay_head");
  s->match_format = 1;
  CS_Option_Work[65] = 4;
  Krnd0 = 0x12;
  Krnd1 = 0x34;
  player_work[0].team_groove = 7;
  player_work[1].team_groove = 2;
  player_work[0].team_count = 3;
  player_work[0].team_char[1] = 0x2f;
  player_work[0].team_char[2] = 5;
  player_work[0].team_extra[0] = 11;
  for (int32_t k = 0; k < 20; k++) {
    CS_Groove_Work[k] = static_cast<uint8_t>(0xA0 + k);       // groove 2 plays the first edit
    CS_Groove_Work[20 + k] = static_cast<uint8_t>(0x50 + k);  // groove 7 the second
  }
  for (int32_t c = 0; c < 48; c++) memset(PlayerName + 8 * c, c + 1, 8);
  memset(EditColor + 32 * 5, 0x77, 32);
  memcpy(NET_EDITCOL_WORK, "ZERO\0ONE\0CHAR2F", 16);
  up_name[0] = port_addr(NET_EDITCOL_WORK);
  up_name[1] = port_addr(NET_EDITCOL_WORK + 5);
  up_name[0x2f] = port_addr(NET_EDITCOL_WORK + 9);
  GAM_PATCH_AREA[0] = 0x5A;
  GAM_PATCH_AREA[511] = 0xA5;
  Replay_record();
  const uint8_t* h = ReplayWork;
  EXPECT_EQ(h[8], 1);
  EXPECT_EQ(h[9], 1);
  EXPECT_EQ(h[21], 3);
  EXPECT_EQ(h[480], 5);
  EXPECT_EQ(h[19], 0x26);
  EXPECT_EQ(h[24], 7);
  EXPECT_EQ(h[48], 0x12);
  EXPECT_EQ(h[49], 0x34);
  EXPECT_EQ(h[10], 3);
  EXPECT_EQ(h[13], 0x2f);
  EXPECT_EQ(h[500], 0x5A);
  EXPECT_EQ(h[1011], 0xA5);
  for (int32_t k = 3; k < 20; k++) EXPECT_EQ(h[478 + k], static_cast<uint8_t>(((0x50 + k) & 0x0F) | ((0xA0 + k) & 0x0F) << 4));
  // Member names plus 32; P2's absent members stay zero (plus 32).
  EXPECT_EQ(h[330], 1 + 32);
  EXPECT_EQ(h[338], 0x30 + 32);
  EXPECT_EQ(h[346], 6 + 32);
  EXPECT_EQ(h[394], 2 + 32);
  EXPECT_EQ(h[402], 32);
  EXPECT_EQ(h[50 + 64], 0x77);  // member 2's colour block, character 5
  // The texts: the tag, the four characters, and P1's team text cut to its 13 bytes.
  EXPECT_EQ(memcmp(h + 295, "VXR\0" "1000", 8), 0);
  EXPECT_EQ(memcmp(h + 317, "ZERO CHAR2F  ", 13), 0);
  EXPECT_EQ(memcmp(h + 381, "ONE -- -- 2 0", 13), 0);
  EXPECT_EQ(memcmp(h + 471, "P2", 3), 0);
  release_recording();
}

TEST(replay_record, texts_stay_inside_their_fields) {
  fresh_recording("replay_fields");
  memset(ReplayWork + 290, 0xEE, 200);
  // A date text longer than its field, and a team format that does not take the values.
  set_text(anon_559, sizeof anon_559, "%04d%02d%02d%02d%02d%02dXXXX");
  set_text(anon_561, sizeof anon_561, "%d %s");
  uint32_t before = flow_test::hole_calls("anon_561");
  Replay_record();
  const uint8_t* h = ReplayWork;
  EXPECT_TRUE(h[316] >= '0' && h[316] <= '9');
  EXPECT_EQ(h[317], 0xEE);  // untouched: not the date's X, nor a team text
  EXPECT_EQ(h[381], 0xEE);
  EXPECT_EQ(flow_test::hole_calls("anon_561"), before + 2);
  // A tag that fills its field has no end byte; the four characters follow.
  set_text(anon_557, sizeof anon_557, "ABCD");
  set_text(anon_559, sizeof anon_559, "%s");  // a string for an integer: not used
  memset(ReplayWork + 303, 0xEE, 14);
  Replay_record();
  EXPECT_EQ(memcmp(h + 295, "ABCD0000", 8), 0);
  EXPECT_EQ(h[303], 0xEE);
  release_recording();
}

TEST(replay_record, a_long_recording_plays_back_frame_for_frame) {
  fresh_recording("replay_round_trip");
  rnd_state = 132;
  constexpr uint32_t runs = 60;
  static uint16_t words[runs];
  static uint32_t holds[runs];
  for (uint32_t i = 0; i < runs; i++) {
    words[i] = static_cast<uint16_t>(rnd() & recorded_bits);
    if (i > 0 && words[i] == words[i - 1]) words[i] ^= 0x0001;
    holds[i] = i % 7 == 3 ? 65536 + rnd() % 4464 : 1 + rnd() % 300;
  }
  Replay_record();
  for (uint32_t i = 0; i < runs; i++) hold(words[i], holds[i]);
  frame(static_cast<uint16_t>(words[runs - 1] ^ 0x8000), 0);  // ends the last run
  sys_work()->winner = 0;
  Replay_record_stop();
  uint16_t words_p1 = word_at(44);
  EXPECT_TRUE(words_p1 > runs);

  // Through the replay image and its file, and back.
  ASSERT_TRUE(bupSaveReplay(0, 0) == 0);
  EXPECT_EQ(file_size("replay0.sav"), 14720L);
  fill_random(ReplayWork, sizeof ReplayWork);
  ASSERT_TRUE(bupLoadReplay(0, 0) == 0);
  EXPECT_EQ(word_at(44), words_p1);

  Replay_play_start();
  EXPECT_EQ(sys_work()->replay_state, 1);
  EXPECT_TRUE(nando_calls > 0);
  uint16_t previous = 0;
  uint32_t wrong = 0, frames = 0;
  for (uint32_t i = 0; i < runs; i++) {
    for (uint32_t f = 0; f < holds[i]; f++) {
      replay_key_play(0);
      uint16_t w = words[i];
      const PSW_REC& c = Csw[0];
      if (c.sw != w || c.old != previous || c.sw_new != (w & ~previous) || c.sw_off != (previous & ~w)) wrong++;
      previous = w;
      frames++;
    }
  }
  EXPECT_EQ(wrong, 0u);
  EXPECT_TRUE(frames > 65536u);
  release_recording();
}
