// The event words of animation frames: common sounds with their random voices, voices, the
// character's word table, and the events that request nothing.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/player_fixture.h"

using namespace player_test;

namespace {

constexpr int32_t voice_code_side0 = 51;  // the voice request code of side 0
constexpr int32_t centre_pan = 8;         // camera and player at 0

PLW* player(uint8_t c) {
  memset(player_work, 0, sizeof player_work);
  cam_w[0] = 0.0f;
  PLW* p = &player_work[0];
  p->wk.char_id = c;
  return p;
}

struct draws {
  uint8_t k0, k1;
};
draws generator() { return {Krnd0, Krnd1}; }
void restore(draws d) {
  Krnd0 = d.k0;
  Krnd1 = d.k1;
}

// What event 0x1n05 asks for, worked out on a copy of the generator: the voice, or -1.
int32_t expected_voice(uint32_t kind) {
  draws before = generator();
  int32_t v = -1;
  uint32_t r = Rnd();
  if (kind == 1 && (r & 3) == 0) v = 8 + static_cast<int32_t>(Rnd() & 1);
  if (kind == 2 && (r & 3) == 0) v = 9 + static_cast<int32_t>(Rnd() & 1);
  if (kind == 3 && (r & 1) == 0) v = 9 + static_cast<int32_t>(Rnd() & 1);
  restore(before);
  return v;
}

}  // namespace

TEST(frame_events, common_sound_and_its_random_voice) {
  PLW* p = player(0x05);
  for (uint32_t kind = 0; kind <= 4; kind++) {
    int32_t voiced = 0, silent = 0;
    for (uint32_t seed = 0; seed < 64; seed++) {
      CASE("kind and seed", kind * 100 + seed);
      Krnd0 = static_cast<uint8_t>(seed * 7 + 1);
      Krnd1 = static_cast<uint8_t>(seed * 13 + 3);
      int32_t voice = expected_voice(kind);
      // The same draws with the sound option off, where nothing is requested.
      draws start = generator();
      watch_sounds(false);
      EXPECT_EQ(pl_chr_tbl_sd(p, static_cast<int32_t>(0x1005 | kind << 8)), 0);
      EXPECT_EQ(request_count, 0);
      draws off = generator();
      restore(start);
      watch_sounds(true);
      pl_chr_tbl_sd(p, static_cast<int32_t>(0x1005 | kind << 8));
      draws on = generator();
      EXPECT_TRUE(off.k0 == on.k0 && off.k1 == on.k1);
      ASSERT_EQ(request_count, voice < 0 ? 1 : 2);
      EXPECT_EQ(requests[0].code, 17);
      EXPECT_EQ(requests[0].id, 5);
      EXPECT_EQ(requests[0].pan, centre_pan);
      EXPECT_EQ(requests[0].bank, 0);
      if (voice >= 0) {
        EXPECT_EQ(requests[1].code, voice_code_side0);
        EXPECT_EQ(requests[1].id, voice);
        voiced++;
      } else {
        silent++;
      }
    }
    CASE("kind", kind);
    // Kinds 1-3 voice some of the time; the others never.
    EXPECT_EQ(voiced > 0, kind >= 1 && kind <= 3);
    EXPECT_TRUE(silent > 0);
  }
  unwatch_sounds();
}

TEST(frame_events, side_1_banks_and_the_character_08_sounds) {
  struct row {
    uint8_t c, variant;
    int32_t event, sound;
  };
  const row rows[] = {
      {0x08, 0, 0x1026, 32}, {0x08, 0, 0x1028, 34}, {0x08, 1, 0x1026, 38},
      {0x08, 0, 0x1029, 41}, {0x08, 0, 0x1025, 37}, {0x07, 0, 0x1026, 38},
  };
  for (const row& r : rows) {
    CASE("event", r.event + 0x10000 * r.c + 0x1000000 * r.variant);
    player(r.c);
    PLW* p = &player_work[1];
    p->wk.char_id = r.c;
    p->side_no = 1;
    p->variant = r.variant;
    watch_sounds(true);
    pl_chr_tbl_sd(p, r.event);
    ASSERT_EQ(request_count, 1);
    EXPECT_EQ(requests[0].id, r.sound);
    EXPECT_EQ(requests[0].bank, 1);
  }
  unwatch_sounds();
}

TEST(frame_events, voices_word_table_and_silent_events) {
  static uint8_t words[16];
  memset(words, 0, sizeof words);
  words[4 * 2] = 33;
  words[4 * 3] = 255;
  Player_words[0x05] = port_addr(words);
  struct row {
    int32_t event, voice;  // -1: nothing
  };
  const row rows[] = {{0x3012, 0x12}, {0x30FF, 0xFF}, {0xF002, 33}, {0xF003, -1}, {0xF001, 0},
                      {0x2005, -1},   {0x0005, -1},   {0x4005, -1}, {0xE0FF, -1}};
  for (const row& r : rows) {
    CASE("event", r.event);
    PLW* p = player(0x05);
    draws before = generator();
    watch_sounds(true);
    pl_chr_tbl_sd(p, r.event);
    draws after = generator();
    EXPECT_TRUE(before.k0 == after.k0 && before.k1 == after.k1);
    ASSERT_EQ(request_count, r.voice < 0 ? 0 : 1);
    if (r.voice >= 0) {
      EXPECT_EQ(requests[0].code, voice_code_side0);
      EXPECT_EQ(requests[0].id, r.voice);
    }
  }
  CASE(nullptr, 0);
  // A word table outside module memory, or a character past the tables, requests nothing.
  Player_words[0x05] = 0xFFFFFFF0u;
  const char* hole = "pl_chr_tbl_sd: word table outside module memory";
  uint32_t holes = hole_calls(hole);
  watch_sounds(true);
  pl_chr_tbl_sd(player(0x05), 0xF003);
  pl_chr_tbl_sd(player(48), 0xF002);
  EXPECT_EQ(request_count, 0);
  EXPECT_EQ(hole_calls(hole), holes + 2);
  Player_words[0x05] = 0;
  unwatch_sounds();
}
