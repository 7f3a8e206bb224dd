// The fight sounds and voices: ids, voices and their order, the sound option, the guard sound's
// extra voice, the damage voice's draws and the speech records.
#include "tests/module/player/aftermath_fixture.h"

using namespace aftermath_test;

namespace {

// One box serves the whole file: hit_keeper receives its address, so the box has to outlive
// last_hit and can't be a local there.
ATCK_BOX box;

// The attack box that last hit player `side` carries hit sound number k.
void last_hit(int side, int8_t k) {
  // The whole box is replaced before the sound number goes in, so nothing set for an earlier case
  // carries over. The index of hit_keeper is the player who was hit: the guard test passes 0 for
  // p1, the damage test 1 for p2.
  box = quiet_box();
  box.hit_sound = k;
  hit_keeper[side] = port_addr(&box);
}

void cells(PLW* p, int32_t k) { port_slot_call<void(PLW*, int32_t)>(hit_sd_tbl__730[k], "hit_sd_tbl__730", p, k); }

// Counts how often the code under test drew a random number, by replaying Rnd from a saved state.
// Call set() right before the code under test and draws() right after it, because any other draw
// in between would be counted too.
struct generator {
  uint8_t k0, k1;
  void set(uint8_t a, uint8_t b) {
    Krnd0 = k0 = a;
    Krnd1 = k1 = b;
  }
  uint32_t draws() const {
    // Draws from the saved state until the live state is reached.
    uint8_t live0 = Krnd0, live1 = Krnd1;
    Krnd0 = k0;
    Krnd1 = k1;
    uint32_t n = 0;
    // The replay stops where the live state was, so the generator ends up as the code under test
    // left it. The cap of 16 keeps a state that is never reached from looping for ever; the result
    // is then 16, which no row expects.
    while ((Krnd0 != live0 || Krnd1 != live1) && n < 16) {
      Rnd();
      n++;
    }
    return n;
  }
};

}  // namespace

// In the expected logs, s is a sound as id/side and v is a voice, with @1 for side 1 and no suffix
// for side 0. Most calls are made for p2, so a side byte that was not passed on would show as 0
// instead of 1.
TEST(fight_sounds, simple_members) {
  session s;
  using plain = void (*)(PLW*);
  struct row {
    const char* label;
    int32_t cell;  // hit_sd_tbl__730 cell, or -1 for a call by the function
    plain fn;
    const char* on;
    const char* off;
  };
  const row rows[] = {
      {"punch1", 1, nullptr, "v54@1 s1/1", "v54@1"},
      {"punch2", 2, nullptr, "v54@1 s2/1", "v54@1"},
      {"kick0", 3, nullptr, "v54@1 s4/1", "v54@1"},
      {"kick1", 4, nullptr, "v54@1 s5/1", "v54@1"},
      {"kick2", 5, nullptr, "v54@1 s6/1", "v54@1"},
      {"bone", 12, nullptr, "v54@1 s21/1", "v54@1"},
      {"tight", 13, nullptr, "v54@1 s19/1", "v54@1"},
      {"down3", 15, nullptr, "s52/1", ""},
      {"crash: voice 5 after the sound", 16, nullptr, "s68/1 v5@1", "v5@1"},
      {"explose", 17, nullptr, "v54@1 s16/1", "v54@1"},
      {"down4", 20, nullptr, "s53/1", ""},
      {"shell hit", 22, nullptr, "s22/1", ""},
      {"block", -1, pl_block_sd, "s73/1", ""},
      {"just defend", -1, pl_jdef_sd, "s77/1", ""},
      {"rune", -1, pl_rune_sd, "s75/1", ""},
      {"down1", -1, pl_down1_sd, "s50/1", ""},
      {"sliding", -1, pl_sliding_sd, "s48/1", ""},
      {"triangle jump", -1, pl_trijump_sd, "s49/1", ""},
      {"forward step", -1, pl_fstep_sd, "s62/1", ""},
      {"forward step end", -1, pl_fstepe_sd, "s54/1", ""},
      {"back step", -1, pl_bstep_sd, "s63/1", ""},
      {"back step end", -1, pl_bstepe_sd, "s55/1", ""},
      {"atemi: sound, then the opponent's voice", -1, pl_atemi_sd, "s76/1 v54", "v54"},
  };
  for (const row& r : rows) {
    // Each row runs with the sound option on and then off. Off removes the s entries and leaves
    // the v entries, so "s68/1 v5@1" becomes "v5@1".
    for (int on = 1; on >= 0; on--) {
      CASE(r.label, on);
      fresh();
      CS_Option_Work[12] = static_cast<uint8_t>(on);
      if (r.cell >= 0) {
        cells(p2(), r.cell);
      } else {
        r.fn(p2());
      }
      EXPECT_STREQ(events.text, on ? r.on : r.off);
    }
  }
  // A shell's clash sound carries its own side byte.
  fresh();
  // There is no player here, only a shell with side 1, so the side in the log can come from
  // nothing but the shell's own work.
  HITCK_WORK shell = {};
  shell.wk.side = 1;
  pl_setoff_sd(&shell);
  EXPECT_STREQ(events.text, "s42/1");
}

// Each log is a template in which V marks the random voice. Voice 54 comes first in every row, and
// the sound and the extra voice depend on both characters, their modes, the hit sound number and
// the guard gauge.
TEST(fight_sounds, guard_sound_and_its_extra_voice) {
  session s;
  struct row {
    const char* label;
    uint8_t guard_char, guard_mode, attacker_char, attacker_mode;
    int8_t k, gauge;
    const char* log;
    uint32_t draws;
  };
  const row rows[] = {
      {"ordinary guard, gauge low", 0x00, 0, 0x01, 0, 1, 10, "v54 s45/0", 0},
      {"ordinary guard, gauge 16", 0x00, 0, 0x01, 0, 1, 16, "v54 s44/0", 0},
      {"character 8 in its mode guards", 0x08, 1, 0x01, 0, 1, 20, "v54 s46/0", 0},
      {"0x2b guards a sting of character 8 without its mode", 0x2b, 0, 0x08, 0, 21, 3, "v54 s47/0", 0},
      {"0x2a guards a blade of character 8 in its mode", 0x2a, 0, 0x08, 1, 7, 3, "v54 s45/0 V s45/0", 1},
      {"0x2a guards a blade of character 8 without its mode", 0x2a, 0, 0x08, 0, 7, 3, "v54 s45/0", 0},
      {"0x23 guards a sting", 0x23, 0, 0x01, 0, 21, 30, "v54 V s44/0", 1},
      {"0x1e guards a sting", 0x1e, 0, 0x01, 0, 21, 30, "v54 V s46/0", 1},
      {"0x2f guards a punch", 0x2f, 0, 0x01, 0, 1, 30, "v54 s44/0", 0},
      {"0x24 guards a blade", 0x24, 0, 0x01, 0, 8, 30, "v54 V s44/0", 1},
  };
  for (const row& r : rows) {
    for (int on = 1; on >= 0; on--) {
      CASE(r.label, on);
      fresh();
      CS_Option_Work[12] = static_cast<uint8_t>(on);
      PLW* g = p1();
      g->wk.char_id = r.guard_char;
      g->variant = r.guard_mode;
      g->guard_value = r.gauge;
      p2()->wk.char_id = r.attacker_char;
      p2()->variant = r.attacker_mode;
      last_hit(0, r.k);
      generator gen;
      gen.set(5, 9);
      // Looks ahead at the first draw, then seeds the same state again, so that pl_guard_sd meets
      // the very number the expected voice is worked out from.
      uint32_t first = Rnd();
      gen.set(5, 9);
      pl_guard_sd(g, 10);
      // "V" stands for the extra voice: 51 on an even draw, 50 on an odd one.
      char expected[64];
      const char* extra = (first & 1) == 0 ? "v51" : "v50";
      size_t n = 0;
      // V grows to three characters. The test n + 4 < 64 lets n be at most 59 here, so even after
      // a voice the closing zero lands at index 62, inside the buffer.
      for (const char* c = r.log; *c != 0 && n + 4 < sizeof expected; c++) {
        if (*c == 'V') {
          for (const char* e = extra; *e != 0; e++) expected[n++] = *e;
        } else {
          expected[n++] = *c;
        }
      }
      expected[n] = 0;
      if (!on) {
        // Only the voices are left.
        char voices[64];
        size_t m = 0;
        // Walks the log word by word and keeps those that start with v. For example "v54 s45/0 v51
        // s45/0" becomes "v54 v51"; the space is added only once something has been copied, so the
        // result never starts with one.
        for (const char* w = expected; *w != 0;) {
          const char* end = w;
          while (*end != 0 && *end != ' ') end++;
          if (*w == 'v') {
            if (m != 0) voices[m++] = ' ';
            while (w < end) voices[m++] = *w++;
          }
          w = *end == ' ' ? end + 1 : end;
        }
        voices[m] = 0;
        EXPECT_STREQ(events.text, voices);
      } else {
        EXPECT_STREQ(events.text, expected);
      }
      // The count is the same for both option settings: turning the sound off must not skip the
      // draw, or the generator would run differently with sound off.
      EXPECT_EQ(gen.draws(), r.draws);
    }
  }
}

TEST(fight_sounds, damage_voice_draws) {
  session s;
  uint8_t saved[3];
  // The level table is shared data. Entries 0 to 2 and entry 9 are overwritten so that every kind
  // of level turns up whatever the table holds, and all four are put back at the end of the test.
  memcpy(saved, damage_level_tbl__198, 3);
  damage_level_tbl__198[0] = 0;
  damage_level_tbl__198[1] = 1;
  damage_level_tbl__198[2] = 2;
  uint8_t saved9 = damage_level_tbl__198[9];
  damage_level_tbl__198[9] = 3;
  // Each level against states whose first draw voices it and does not.
  struct row {
    const char* label;
    int8_t k;
    int16_t vitality;
  };
  const row rows[] = {
      {"level 0", 0, 100}, {"level 1", 1, 100}, {"level 2", 2, 100}, {"other level", 9, 100},
  };
  for (const row& r : rows) {
    for (uint8_t seed = 1; seed < 40; seed++) {
      CASE(r.label, seed);
      fresh();
      PLW* p = p2();
      p->vitality = r.vitality;
      last_hit(1, r.k);
      generator gen;
      // The second byte wraps at 256, for example seed 37 gives 259, stored as 3, so the pairs
      // stay varied over the 39 seeds.
      gen.set(seed, static_cast<uint8_t>(seed * 7));
      // Declarators are initialised from left to right, so d1 is surely the first draw and d2 the
      // second.
      uint32_t d1 = Rnd(), d2 = Rnd();
      gen.set(seed, static_cast<uint8_t>(seed * 7));
      pl_dm1_sd(p);
      int32_t level = damage_level_tbl__198[r.k];
      // Levels 0 and 1 speak when the two low bits of the first draw are 0, level 2 when the draw
      // is even, and other levels stay silent without drawing.
      bool voiced = (level == 0 || level == 1) ? (d1 & 3) == 0 : level == 2 ? (d1 & 1) == 0 : false;
      char expected[32];
      if (voiced) {
        // The second draw picks one of two neighbouring voices: 1 or 2 for level 0, 2 or 3 for
        // levels 1 and 2. At level 2 with d1 = 6 and d2 = 3 the log is "v54@1 v3@1".
        snprintf(expected, sizeof expected, "v54@1 v%d@1", (level == 0 ? 1 : 2) + static_cast<int32_t>(d2 & 1));
      } else {
        snprintf(expected, sizeof expected, "v54@1");
      }
      EXPECT_STREQ(events.text, expected);
      // The level is tested first because level 3 is also unvoiced and would otherwise be expected
      // to draw once.
      EXPECT_EQ(gen.draws(), level > 2 ? 0u : voiced ? 2u : 1u);
    }
  }
  // A knocked-out player, or a hit without sound: voice 54 only, no draw.
  const int8_t kinds[] = {0, -1};
  for (int8_t k : kinds) {
    CASE("no damage voice", k);
    fresh();
    // Each pass breaks just one condition: sound 0 would be voiced at level 0 but the vitality is
    // -1, and sound -1 comes with a healthy player.
    p2()->vitality = k == 0 ? -1 : 100;
    last_hit(1, k);
    generator gen;
    gen.set(3, 4);
    pl_dm1_sd(p2());
    EXPECT_STREQ(events.text, "v54@1");
    EXPECT_EQ(gen.draws(), 0u);
  }
  fresh();
  // Sound number 40 has no level in the table, and the lookup has to be reported once. Comparing
  // with the count before the call keeps the check independent of earlier reports.
  last_hit(1, 40);
  uint32_t before = hole_calls("damage_level_tbl__198[40]");
  pl_dm1_sd(p2());
  EXPECT_EQ(hole_calls("damage_level_tbl__198[40]"), before + 1);
  memcpy(damage_level_tbl__198, saved, 3);
  damage_level_tbl__198[9] = saved9;
}

TEST(fight_sounds, throw_jump_landing_and_command_sounds) {
  session s;
  fresh();
  // The grab: the opponent's sound only for gauge types -1 to 2.
  const uint8_t types[] = {255, 2, 3};
  const char* logs[] = {"s79/1 v54@1 s43/0", "s79/1 v54@1 s43/0", "v54@1 s43/0"};
  for (int i = 0; i < 3; i++) {
    CASE("catch, opponent gauge type", types[i]);
    fresh();
    p2()->groove_kind = types[i];
    cells(p1(), 9);
    EXPECT_STREQ(events.text, logs[i]);
  }

  uint8_t saved = Cos_Player_tbl[4];
  struct jump_row {
    uint8_t cos, kind;
    const char* jump;
    const char* land;
  };
  // The jump sound depends on both values, the landing sound on the jump kind alone: cos 1 with
  // kind 1 gives 60 and then 65, cos 0 with kind 1 gives 61 and the same 65.
  const jump_row jumps[] = {{1, 0, "s58/0", "s64/0"}, {1, 1, "s60/0", "s65/0"}, {0, 0, "s59/0", "s64/0"}, {0, 1, "s61/0", "s65/0"}};
  for (const jump_row& r : jumps) {
    CASE("jump kind", r.kind);
    fresh();
    p1()->wk.char_id = 4;
    Cos_Player_tbl[4] = r.cos;
    p1()->jump_kind = r.kind;
    pl_jump_sd(p1());
    EXPECT_STREQ(events.text, r.jump);
    events.clear();
    pl_land_sd(p1());
    EXPECT_STREQ(events.text, r.land);
  }
  Cos_Player_tbl[4] = saved;

  // The command flash sound: 96 for gauge types 0-2, 97 for 3-5, with 0 as its fourth value.
  const uint8_t gauges[] = {255, 0, 2, 3, 5, 6};
  const char* flash[] = {"", "s96/0", "s96/0", "s97/0", "s97/0", ""};
  for (int i = 0; i < 6; i++) {
    CASE("spcom, gauge type", gauges[i]);
    fresh();
    p2()->groove_kind = gauges[i];
    pl_spcom_sd(p2());
    EXPECT_STREQ(events.text, flash[i]);
  }
}

TEST(fight_sounds, speech_records) {
  session s;
  fresh();
  // Byte 0 of a record is the voice, and bytes 2 and 3 are the returned number, low byte first:
  // 0x2c, 0x01 is 0x012c = 300. Voice 255 means no speech, and the second record then returns 0
  // although it holds 9.
  alignas(4) static uint8_t words[3][4] = {{12, 0, 0x2c, 0x01}, {255, 0, 9, 0}, {7, 0, 0, 0}};
  uint32_t saved = Player_words[0x11];
  Player_words[0x11] = port_addr(words);
  PLW* p = p2();
  p->wk.char_id = 0x11;
  CS_Option_Work[12] = 0;  // speech does not test the sound option
  EXPECT_EQ(pl_speech(p, 0), 300);
  EXPECT_STREQ(events.text, "v12@1");
  events.clear();
  EXPECT_EQ(pl_speech(p, 1), 0);
  EXPECT_STREQ(events.text, "");
  EXPECT_EQ(pl_speech(p, 2), 0);
  EXPECT_STREQ(events.text, "v7@1");
  Player_words[0x11] = saved;

  // Character 48 lies past the word tables: the lookup is reported once and 0 comes back, the same
  // result as for a silent record.
  p->wk.char_id = 48;
  uint32_t before = hole_calls("Player_words[48]");
  EXPECT_EQ(pl_speech(p, 0), 0);
  EXPECT_EQ(hole_calls("Player_words[48]"), before + 1);
}
