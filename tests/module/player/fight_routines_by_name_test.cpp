// The small fight routines rule modules call by name: each against its stated behaviour, with
// the boundaries that matter (the 8-unit dead zone, the combo thinning, the key match lengths,
// the CPU script pick).
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/fl_math.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/player_fixture.h"

TEST(fight_routines_by_name, chr_dir_sub_turns_only_beyond_8_units) {
  struct row {
    int16_t wx, ox;
    uint8_t side;  // +438 after; 7 = left as it was
  };
  const row rows[] = {{0, 8, 7}, {0, -8, 7}, {0, 9, 1}, {9, 0, 0}, {0, -9, 0}, {-100, -91, 1}, {100, 92, 7}};
  for (const row& r : rows) {
    CASE("x pair", r.ox - r.wx);
    player_test::fresh_pair();
    PLW* w = &player_work[0];
    PLW* o = &player_work[1];
    w->wk.x_int = r.wx;
    o->wk.x_int = r.ox;
    w->opponent_side = 7;
    chr_dir_sub(w, o);
    EXPECT_EQ(w->opponent_side, r.side);
    EXPECT_EQ(o->opponent_side, 0);
  }
  CASE(nullptr, 0);
}

TEST(fight_routines_by_name, button_tests) {
  struct row {
    uint8_t cpu;
    uint16_t stored, changed, current;
    int32_t block, hp, lk;
  };
  const row rows[] = {
      {0, 0x010, 0x400, 0, 1, 1, 0}, {0, 0x400, 0x010, 0, 1, 0, 1}, {0, 0x8000, 0x410, 0, 0, 1, 1},
      {0, 0x88F, 0, 0x410, 0, 0, 0},  // the current word is not the changed one
      {1, 0x770, 0xFBEF, 0, 0, 0, 0},
  };
  for (const row& r : rows) {
    CASE("row", &r - rows);
    PLW* w = &player_work[0];
    memset(w, 0, sizeof *w);
    w->cpu = r.cpu;
    w->stored_presses = r.stored;
    w->lever_face[lever_changed] = r.changed;
    w->lever_face[lever_current] = r.current;
    EXPECT_EQ(block_atck_ck(w), r.block);
    EXPECT_EQ(hp_sp_ck(w), r.hp);
    EXPECT_EQ(hp_sp_ck_0024C540(w), r.hp);
    EXPECT_EQ(lk_sp_ck(w), r.lk);
    EXPECT_EQ(lk_sp_ck_0024C520(w), r.lk);
  }
  CASE(nullptr, 0);
}

TEST(fight_routines_by_name, drawing_priorities) {
  static WORK owner, w;
  memset(&w, 0, sizeof w);
  prio_sub(&w, 123, 5);
  EXPECT_EQ(w.prio, 1);
  prio_sub(&w, 0, 0);
  EXPECT_EQ(w.prio, -1);

  struct row {
    uint8_t layer;
    int8_t owner_prio, prio;
  };
  const row rows[] = {{4, 10, 9}, {0, 10, 11}, {3, 127, -128}, {4, -128, 127}};
  for (const row& r : rows) {
    CASE("layer", r.layer);
    memset(&owner, 0, sizeof owner);
    memset(&w, 0, sizeof w);
    owner.stack = 3;
    owner.prio = r.owner_prio;
    w.owner = port_addr(&owner);
    w.data188[240 - 188] = r.layer;
    bat_prio_set(&w);
    EXPECT_EQ(w.stack, 3);
    EXPECT_EQ(w.prio, r.prio);
  }
  CASE(nullptr, 0);
}

TEST(fight_routines_by_name, hit_combo_check_thins_long_combos) {
  struct row {
    int32_t a, b;
    int16_t entry;
    uint8_t combo;
    int32_t count;
  };
  const row rows[] = {{1, 2, 3, 5, 1}, {0, 0, 6, 5, 1},  {2, 1, 0, 2, 0}, {2, 2, 4, 0, 4},
                      {0, 1, 7, 2, 7}, {1, 0, 10, 3, 7}, {2, 0, 4, 3, 1}, {0, 2, 5, 3, 2}};
  for (const row& r : rows) {
    CASE("row", &r - rows);
    memset(particle_num, 0x55, port_data_size_particle_num);
    particle_num[r.a * 3 + r.b] = static_cast<uint16_t>(r.entry);
    PLW* w = &player_work[0];
    w->reaction_388 = r.combo;
    EXPECT_EQ(hit_combo_check(w, r.a, r.b), r.count);
  }
  CASE(nullptr, 0);
  // Past the three rows or the three columns there is no entry: none, reported.
  uint32_t before = flow_test::hole_calls("hit_combo_check: no particle_num entry");
  EXPECT_EQ(hit_combo_check(&player_work[0], 3, 0), 0);
  EXPECT_EQ(hit_combo_check(&player_work[0], 0, 3), 0);
  EXPECT_EQ(hit_combo_check(&player_work[0], -1, 0), 0);
  EXPECT_EQ(flow_test::hole_calls("hit_combo_check: no particle_num entry"), before + 3);
  memset(particle_num, 0, port_data_size_particle_num);
}

TEST(fight_routines_by_name, calc_2d_zpos_uses_view_and_projection_only) {
  FL_MATRIX saved[3] = {flMATRIX[0], flMATRIX[fl_slot_view], flACRVIEWPROJ};
  // A translation left in matrix 0 must not count.
  flmatMakeTrans(flMATRIX[0].e, 5.0f, 6.0f, 7.0f);
  flmatInit(flMATRIX[fl_slot_view].e);
  // z' = z + 4 and w = z: the depth seen is (z + 4) / z.
  float* p = flACRVIEWPROJ.e;
  flmatInit(p);
  p[2 * 4 + 3] = 1.0f;
  p[3 * 4 + 2] = 4.0f;
  p[3 * 4 + 3] = 0.0f;
  EXPECT_EQ(calc_2d_zpos(2.0f), 3.0f);
  EXPECT_EQ(calc_2d_zpos(4.0f), 2.0f);
  float identity[16];
  flmatInit(identity);
  EXPECT_EQ(memcmp(flMATRIX[0].e, identity, 64), 0);
  flMATRIX[0] = saved[0];
  flMATRIX[fl_slot_view] = saved[1];
  flACRVIEWPROJ = saved[2];
}

TEST(fight_routines_by_name, calc_pulen_match_lengths) {
  struct row {
    const char* key;  // up to four bytes
    const char* text;
    int32_t n;
  };
  const row rows[] = {{"ab", "abc", 3}, {"ab", "ab", 2},   {"abcd", "abcdz", 4}, {"abcd", "abce", 4},
                      {"abcd", "abc", 3}, {"abcd", "x", 1}, {"abcd", "", 0},      {"", "q", 1}};
  for (const row& r : rows) {
    CASE(r.text, &r - rows);
    memset(mainindex, 0, port_data_size_mainindex);
    memcpy(&mainindex[4 * 9], r.key, strlen(r.key));
    EXPECT_EQ(calc_pulen(9, reinterpret_cast<const uint8_t*>(r.text)), r.n);
  }
  CASE(nullptr, 0);
  uint32_t before = flow_test::hole_calls("calc_pulen: no mainindex record");
  EXPECT_EQ(calc_pulen(1024, reinterpret_cast<const uint8_t*>("abc")), 0);
  EXPECT_EQ(calc_pulen(-1, reinterpret_cast<const uint8_t*>("abc")), 0);
  EXPECT_EQ(flow_test::hole_calls("calc_pulen: no mainindex record"), before + 2);
  memset(mainindex, 0, port_data_size_mainindex);
}

TEST(fight_routines_by_name, param3_read_skips_three_words) {
  a0_cnt = 3;
  a0_cnt2 = 0;
  a0_rem = 0;
  param3_read();
  EXPECT_EQ(a0_cnt, 9);
  EXPECT_EQ(a0_rem, 1);
  EXPECT_EQ(a0_cnt2, 4);
  a0_cnt = a0_cnt2 = 0;
  a0_rem = 0;
}

namespace {

// A character data record and its CPU scripts: the u32 at +36 the script block, at +56 the set
// table character 0x16 reads instead. Offsets inside the block are from its start.
struct script_image {
  uint8_t data[64];
  uint32_t own_sets[4];  // character 0x16's: set k at +4k
  uint8_t block[512];
};
script_image img;

constexpr uint32_t set_offset = 16;      // e: where set 2 of the block lies
constexpr uint32_t own_set_offset = 200;  // e of character 0x16's set 2

void put32(uint8_t* at, uint32_t v) { memcpy(at, &v, 4); }

// Set at e: 32 choice bytes from +1187's base, then at e + 96 the script offsets by choice.
void fill_set(uint32_t e, uint8_t base, uint32_t script_at) {
  for (uint32_t j = 0; j < 40; j++) img.block[e + base + j] = static_cast<uint8_t>((j * 7 + 3) % 4);
  for (uint32_t k = 0; k < 4; k++) {
    uint32_t at = script_at + 16 * k;
    put32(&img.block[e + 96 + 4 * k], at);
    int16_t first = static_cast<int16_t>(0x1100 + k);
    memcpy(&img.block[at], &first, 2);
  }
}

}  // namespace

TEST(fight_routines_by_name, atck_reset_picks_and_starts_a_script) {
  struct row {
    uint8_t character;
    uint32_t e, script_at;
  };
  const row rows[] = {{5, set_offset, 300}, {22, own_set_offset, 380}};
  for (const row& r : rows) {
    CASE("character", r.character);
    memset(&img, 0, sizeof img);
    uint32_t c = port_addr(img.block);
    put32(&img.data[36], c);
    put32(&img.data[56], port_addr(img.own_sets));
    put32(&img.block[4 * 2], set_offset);   // the block's own set table
    img.own_sets[2] = own_set_offset;
    fill_set(r.e, 5, r.script_at);
    player_test::fresh_pair();
    PLW* w = &player_work[1];
    uint8_t* b = reinterpret_cast<uint8_t*>(w);
    w->wk.char_id = r.character;
    w->wk.char_data = port_addr(img.data);
    w->cpu = 1;
    b[1173] = 2;
    b[1187] = 5;
    b[1201] = b[1202] = b[1189] = 9;
    a0_cnt = 40;
    a0_rem = 1;
    uint8_t k0 = Krnd0, k1 = Krnd1;
    uint32_t i = Rnd() & 0x1F;
    Krnd0 = k0;
    Krnd1 = k1;
    uint8_t choice = static_cast<uint8_t>((i * 7 + 3) % 4);
    uint32_t p = c + r.script_at + 16 * choice;

    EXPECT_EQ(atck_reset(w), p + 2);
    EXPECT_EQ(b[1197], choice);
    EXPECT_EQ(script_a0, p);
    int16_t first;
    memcpy(&first, b + 1174, 2);
    EXPECT_EQ(first, static_cast<int16_t>(0x1100 + choice));
    EXPECT_EQ(a0_cnt2, 1);
    EXPECT_EQ(a0_cnt, 2);
    EXPECT_EQ(a0_rem, 0);
    EXPECT_EQ(b[1201], 0);
    EXPECT_EQ(b[1202], 0);
    EXPECT_EQ(b[1189], 0);
    EXPECT_EQ(w->cpu_saved_pos[1], p + 2);
  }
  CASE(nullptr, 0);
  a0_cnt = a0_cnt2 = 0;
  a0_rem = 0;
  script_a0 = 0;
}
