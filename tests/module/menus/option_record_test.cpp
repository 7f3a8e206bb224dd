// The options record's own operations: every unlock at once, the unlock events the auto save
// applies, the mixer's mono flag, the music after a load and the soft-dip words.
#include <stdint.h>
#include <string.h>

#include "game/sound/sound.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/menus/config_fixture.h"

namespace {

// -1 stands for no play call, so track 0 could not be mistaken for silence.
int32_t played = -1;
int32_t stops;
void rec_play(int32_t track) { played = track; }
int32_t rec_stop() {
  stops++;
  return 0;
}

}  // namespace

TEST(option_record, secret_open_unlocks_everything) {
  config_test::scope scope;
  // Cleared first, so the bits found below can only come from the unlock itself.
  memset(UsePlayer, 0, sizeof UsePlayer);
  CS_SecretOpen();
  const uint8_t rows[][2] = {{80, 1}, {78, 1}, {79, 1}, {31, 3}, {13, 3}};
  for (const auto& r : rows) {
    CASE("byte", r[0]);
    EXPECT_EQ(CS_Option_Work[r[0]], r[1]);
  }
  EXPECT_EQ(use_player_word(0), 0xFFFFFFFFu);
  EXPECT_EQ(use_player_word(1), 0x0000FFFFu);  // 48 characters, no special cell
  EXPECT_EQ(CS_Option_Work[10], 0);  // the edited grooves stay an option
}

TEST(option_record, unlock_events) {
  struct row {
    // Each bNN column is the value expected in that byte of the options record, and word0 and
    // word1 are the two halves of the character mask.
    const char* name;
    uint32_t events;
    uint8_t winner;
    uint8_t b10, b13, b31, b78, b79, b80;
    uint32_t word0, word1;
  };
  // Character n sets bit n of the 48-bit mask: 0x2F is 47, so bit 47 - 32 = 15 of the upper word.
  // 0x30 is one past the last character and sets no bit, yet byte 31 still gets its 2.
  const row rows[] = {
      {"extras", unlock_extras, 0, 1, 1, 1, 0, 0, 0, 0, 0},
      {"character 0x05", unlock_character, 0x05, 0, 0, 2, 0, 0, 0, 1u << 5, 0},
      {"character 0x2f (upper word)", unlock_character, 0x2F, 0, 0, 2, 0, 0, 0, 0, 1u << 15},
      {"not a character", unlock_character, 0x30, 0, 0, 2, 0, 0, 0, 0, 0},
      {"boss", unlock_boss, 0, 0, 0, 0, 0, 0, 1, 0, 0},
      {"extra page", unlock_extra_page, 0, 0, 0, 0, 1, 0, 0, 0, 0},
      {"groove limit", unlock_groove_limit, 0, 0, 0, 0, 0, 1, 0, 0, 0},
      {"all pending", 0x1F, 0x20, 1, 1, 3, 1, 1, 1, 0, 1u << 0},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    // A new scope for each row, because the rows expect zeros in bytes that earlier rows have set.
    config_test::scope scope;
    memset(UsePlayer, 0, sizeof UsePlayer);
    // The winner's character, which option_unlock_apply takes from here for the character event.
    SystemWork[327] = r.winner;
    option_unlock_apply(r.events);
    EXPECT_EQ(CS_Option_Work[10], r.b10);
    EXPECT_EQ(CS_Option_Work[13], r.b13);
    EXPECT_EQ(CS_Option_Work[31], r.b31);
    EXPECT_EQ(CS_Option_Work[78], r.b78);
    EXPECT_EQ(CS_Option_Work[79], r.b79);
    EXPECT_EQ(CS_Option_Work[80], r.b80);
    EXPECT_EQ(use_player_word(0), r.word0);
    EXPECT_EQ(use_player_word(1), r.word1);
  }
  // Stage bits already open stay open.
  config_test::scope scope;
  // The extras event adds bit 1 to the 2 already there, giving 3; a plain store would lose the 2.
  CS_Option_Work[31] = 2;
  option_unlock_apply(unlock_extras);
  EXPECT_EQ(CS_Option_Work[31], 3);
}

TEST(option_record, mono_flag_music_check_and_soft_dips) {
  config_test::scope scope;
  // The flag is global sound state, so it is kept here and put back once both settings have been
  // tried.
  uint32_t mono = port_snd_mono;
  // The record and the flag run opposite ways: 0 in the record means mono, 1 turns the flag off.
  CS_Option_Work[5] = 0;
  CS_SoundDefault();
  EXPECT_EQ(port_snd_mono, 1u);
  CS_Option_Work[5] = 1;
  CS_SoundDefault();
  EXPECT_EQ(port_snd_mono, 0u);
  port_snd_set_mono(mono);

  // From here to the unbind calls the stream functions are the recorders above, so no real
  // playback starts and each call can be checked.
  port_test::bind(option_call::VorqSnd_stream_play, rec_play);
  port_test::bind(option_call::sdStreamStopN, rec_stop);
  struct row {
    uint8_t music, before;
    int32_t played, stops;
  };
  // op_bgm_check acts on a change alone: off to on plays track 29, on to off stops the stream
  // once, and equal values do neither.
  const row rows[] = {{1, 0, 29, 0}, {0, 1, -1, 1}, {1, 1, -1, 0}, {0, 0, -1, 0}};
  for (const row& r : rows) {
    CASE("music, before", r.music * 10 + r.before);
    played = -1;
    stops = 0;
    CS_Option_Work[11] = r.music;
    bgm_work = r.before;
    op_bgm_check();
    EXPECT_EQ(played, r.played);
    EXPECT_EQ(stops, r.stops);
  }
  port_test::unbind(option_call::VorqSnd_stream_play);
  port_test::unbind(option_call::sdStreamStopN);
  bgm_work = 0;

  uint16_t saved[28];
  memcpy(saved, SD, sizeof saved);
  // Filled with a value other than zero, so a word that softdip_init skipped would still show
  // 0x7A7A.
  memset(SD, 0x7A, sizeof SD);
  softdip_init();
  for (uint32_t i = 0; i < 28; i++) {
    CASE("word", i);
    EXPECT_EQ(SD[i], 0);
  }
  memcpy(SD, saved, sizeof saved);
}

TEST(option_record, registry_places) {
  // The pads' presence follows the record directly; the training record has the game's place.
  EXPECT_EQ(port_data_addr_CS_PadInfo, port_data_addr_CS_Option_Work + 128);
  EXPECT_EQ(port_data_addr_CS_Train_Work, 5339920u);
  EXPECT_EQ(port_data_size_CS_Train_Work, 64u);
  // The table is found under its plain name although its address constant carries a suffix.
  EXPECT_EQ(port_data_symbol_address("turbo_tbl"), port_data_addr_turbo_tbl__237);
  EXPECT_EQ(port_data_size_turbo_tbl__237, 5u);
}
