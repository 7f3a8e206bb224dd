// Replay playback: the set-up rebuilt from the head (with the guards on heads from elsewhere),
// the start, and the key streams decoded into the fight's pad records: short and long entries,
// the end of the data, the pause's frame, network replays decoded by the fight phases, and
// streams whose count lies past their area.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/scene_calls.h"
#include "tests/module/flow/game_flow_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"

extern "C" void sw_set();

namespace {

constexpr uint32_t p1_stream = 1042, p2_stream = 7876;

void put16(uint32_t offset, uint16_t v) { memcpy(ReplayWork + offset, &v, 2); }
uint8_t sys_byte(uint32_t offset) { return reinterpret_cast<uint8_t*>(sys_work())[offset]; }
uint8_t groove_flag(int32_t side) { return reinterpret_cast<uint8_t*>(&player_work[side])[1341]; }

void rec_nando() {}

SYSTEM_WORK* fresh_playback() {
  SYSTEM_WORK* s = flow_test::fresh_game();
  s->game_mode = 7;
  memset(ReplayWork, 0, sizeof ReplayWork);
  memset(Csw, 0, sizeof Csw);
  memset(Psw, 0, sizeof Psw);
  ReplayWork[9] = 1;
  ReplayWork[10] = ReplayWork[11] = 1;
  player_work[0].cpu = player_work[1].cpu = 0;
  port_test::bind(scene_call::nando_init, rec_nando);
  Replay_play_start();
  return s;
}

void release_playback() { port_test::unbind(scene_call::nando_init); }

}  // namespace

TEST(replay_play, one_short_entry_then_the_end) {
  fresh_playback();
  put16(44, 1);
  put16(p1_stream, 0x8000);  // pad bit 0, held one frame
  replay_key_play(0);
  EXPECT_EQ(Csw[0].sw, 0x0001);
  EXPECT_EQ(Csw[0].old, 0);
  EXPECT_EQ(Csw[0].sw_new, 0x0001);
  EXPECT_EQ(replay_ply_ptr[0], 1u);
  replay_key_play(0);
  EXPECT_EQ(Csw[0].sw, 0);
  EXPECT_EQ(Csw[0].sw_off, 0x0001);
  EXPECT_EQ(replay_ply_ptr[0], 2u);  // past the count: the end of the data shows
  EXPECT_TRUE(Replay_status() != 0);
  replay_key_play(0);
  EXPECT_EQ(Csw[0].sw, 0);
  EXPECT_EQ(replay_ply_ptr[0], 2u);
  release_playback();
}

TEST(replay_play, entry_bits_return_to_their_pad_bits) {
  static const int8_t pad_of[16] = {-1, -1, -1, -1, -1, 15, 6, 5, 4, 10, 9, 8, 2, 3, 1, 0};
  for (int32_t bit = 5; bit < 16; bit++) {
    CASE("entry bit", bit);
    fresh_playback();
    put16(44, 1);
    put16(p1_stream, static_cast<uint16_t>(1u << bit));
    replay_key_play(0);
    EXPECT_EQ(Csw[0].sw, static_cast<uint16_t>(1u << pad_of[bit]));
    release_playback();
  }
}

TEST(replay_play, a_long_entry_holds_for_its_count_plus_one) {
  fresh_playback();
  put16(44, 3);
  put16(p1_stream, 0x4000 | 0x10);  // pad bit 1
  put16(p1_stream + 2, 65535);
  put16(p1_stream + 4, 0x8000);
  uint32_t held = 0;
  for (uint32_t f = 0; f < 70000; f++) {
    replay_key_play(0);
    if (Csw[0].sw != 0x0002) break;
    held++;
  }
  EXPECT_EQ(held, 65536u);
  EXPECT_EQ(Csw[0].sw, 0x0001);
  release_playback();
}

TEST(replay_play, a_cpu_side_is_left_to_the_cpu) {
  fresh_playback();
  put16(46, 1);
  put16(p2_stream, 0x8000);
  player_work[1].cpu = 1;
  Csw[1].sw = 0x1234;
  Replay_play_main();
  EXPECT_EQ(Csw[1].sw, 0x1234);
  EXPECT_EQ(replay_ply_ptr[1], 0u);
  release_playback();
}

TEST(replay_play, the_pause_consumes_one_frame) {
  SYSTEM_WORK* s = fresh_playback();
  put16(44, 2);
  put16(p1_stream, 0x8000);
  put16(p1_stream + 2, 0x4000);
  replay_key_play(0);
  Replay_play_pause();
  EXPECT_EQ(s->replay_state, 3);
  EXPECT_EQ(replay_ply_ptr[0], 2u);
  Replay_play_continue();
  EXPECT_EQ(s->replay_state, 1);
  replay_key_play(0);
  EXPECT_EQ(Csw[0].sw, 0);  // the data's end
  release_playback();
}

TEST(replay_play, network_replays_are_decoded_by_the_fight_phases) {
  for (int32_t network = 0; network < 2; network++) {
    CASE("network", network);
    fresh_playback();
    ReplayWork[8] = network != 0 ? 0x10 : 0;
    put16(44, 1);
    put16(p1_stream, 0x2000);  // pad bit 3
    Psw[0].sw = 0x0004;        // the live pad
    sw_set();
    EXPECT_EQ(Csw[0].sw, network != 0 ? 0x0004 : 0x0008);
    if (network != 0) {
      EXPECT_EQ(Replay_play_main(), 1);
      EXPECT_EQ(Csw[0].sw, 0x0008);
    }
    release_playback();
  }
}

TEST(replay_play, counts_past_the_area_read_only_the_area) {
  struct row {
    const char* what;
    uint16_t last;  // the area's last word
  };
  static const row rows[] = {{"short last word", 0x8000}, {"long entry in the last word", 0x8000 | 0x10}};
  for (const row& r : rows) {
    CASE(r.what, r.last);
    fresh_playback();
    put16(44, 60000);
    for (uint32_t i = 0; i < 3416; i++) put16(p1_stream + 2 * i, 0x4000);
    put16(p1_stream + 2 * 3416, r.last);
    put16(p2_stream, 0x0400 | 5);  // P2's first word, just past P1's area: pad bit 9
    uint32_t strays = 0, ones = 0;
    for (uint32_t f = 0; f < 3500; f++) {
      replay_key_play(0);
      if (Csw[0].sw & 0x0200) strays++;
      if (Csw[0].sw == 0x0001) ones++;
    }
    EXPECT_EQ(strays, 0u);
    EXPECT_EQ(ones, r.last == 0x8000 ? 1u : 0u);
    EXPECT_TRUE(replay_ply_ptr[0] <= 3418u);
    EXPECT_EQ(Csw[0].sw, 0);
    release_playback();
  }
}

TEST(replay_play, the_set_up_comes_from_the_head) {
  struct row {
    const char* what;
    uint8_t format, rule, count;
  };
  static const row rows[] = {{"format 2", 2, 3, 0}, {"format 1", 1, 1, 9}, {"format 0", 0, 77, 0},
                             {"format 5 as 0", 5, 77, 0}};
  for (const row& r : rows) {
    CASE(r.what, r.format);
    SYSTEM_WORK* s = fresh_playback();
    uint8_t* h = ReplayWork;
    h[8] = r.format;
    h[480] = 9;
    reinterpret_cast<uint8_t*>(s)[299] = 77;
    reinterpret_cast<uint8_t*>(s)[298] = 55;
    h[20] = 0x83;
    h[21] = 2;
    h[24] = 6;
    h[25] = 7;
    h[481] = 0x40;  // P1's edit base 0, P2's 4
    h[482] = 0x21;  // bit 0 of the edit bits: P1 1, P2 0 (nibble 2: value 2 << 0)
    h[491] = 0x10;  // bit 9: P2
    h[291] = 0x98;
    h[10] = 0;     // no team: one member
    h[11] = 3;
    h[12] = 0x30;  // past the roster
    h[15] = 4;
    h[16] = 0x40;
    h[17] = 0xFF;  // P2 members 1 and 2 play: both past the roster
    player_work[0].wins = 9;
    Replay_play_set();
    EXPECT_EQ(s->replay_state, 3);
    EXPECT_EQ(s->match_format, r.format > 2 ? 0 : r.format);
    EXPECT_EQ(sys_byte(299), r.rule);
    EXPECT_EQ(sys_byte(298), r.count);
    EXPECT_EQ(stage_type, 3u);
    EXPECT_EQ(sys_byte(314), 1);
    EXPECT_EQ(sys_byte(259), 2);
    EXPECT_EQ(sys_byte(306), 8);
    EXPECT_EQ(sys_byte(307), 9);
    uint16_t bits[2][2];
    memcpy(bits, reinterpret_cast<uint8_t*>(s) + 468, 8);
    EXPECT_EQ(bits[0][0], 0x0001);
    EXPECT_EQ(bits[1][1], 0x0202);
    EXPECT_EQ(sys_byte(476 + 3), 4);
    EXPECT_EQ(groove_flag(0), 0);  // groove 6 with base 0
    EXPECT_EQ(groove_flag(1), 1);  // groove 7 with P2's own base 4
    EXPECT_EQ(player_work[0].wins, 0);  // the record is cleared first
    EXPECT_EQ(player_work[0].team_count, 1);
    EXPECT_EQ(player_work[0].team_char[0], 0);
    EXPECT_EQ(player_work[1].team_char[0], 4);
    EXPECT_EQ(player_work[1].team_char[1], 0);
    EXPECT_EQ(player_work[1].team_char[2], 0);
    EXPECT_EQ(player_work[0].stages_cleared, 3);
    release_playback();
  }
  // A groove past 7 plays as 0.
  fresh_playback();
  ReplayWork[24] = 9;
  Replay_play_set();
  EXPECT_EQ(player_work[0].team_groove, 0);
  release_playback();
}

TEST(replay_play, the_start_restores_the_random_state_and_vitality) {
  SYSTEM_WORK* s = fresh_playback();
  ReplayWork[48] = 0x21;
  ReplayWork[49] = 0x43;
  ReplayWork[22] = 6;
  ReplayWork[498] = 5;
  ReplayWork[499] = 8;
  replay_ply_ptr[0] = 40;
  replay_Psw[0] = 0xFF;
  Csw[1].sw = 0xFFFF;
  Replay_play_start();
  EXPECT_EQ(s->replay_state, 1);
  EXPECT_EQ(Krnd0, 0x21);
  EXPECT_EQ(Krnd1, 0x43);
  EXPECT_EQ(sys_byte(84), 6);
  EXPECT_EQ(sys_byte(352), 5);
  EXPECT_EQ(sys_byte(353), 8);
  EXPECT_EQ(replay_ply_ptr[0], 0u);
  EXPECT_EQ(replay_Psw[0], 0);
  EXPECT_EQ(Csw[1].sw, 0);
  release_playback();
}
