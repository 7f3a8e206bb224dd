// Fighter 0x2f's shared move routines and its CPU variants: the decoding of the changed-bits word,
// the shot checks of a human and of the CPU, the variants' set-ups and fire tests on the game's
// random sequence, the motions and the down kick, the named fragments of 0x0c, 0x10 and 0x15,
// and a mutation run over every check and variant.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/chars/pl2f_common.h"
#include "game/cpu/em2f_specials.h"
#include "game/flow/system_work.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/player/dispatch_fixture.h"
#include "tests/module/player/play_steps_fixture.h"

using dispatch_test::hole_reached;
using namespace pl2f_field;

namespace {

constexpr uint16_t LP = 0x100, MP = 0x200, HP = 0x400, LK = 0x10, MK = 0x20, HK = 0x40;

// Player 1 of 0x2f, its opponent player 2, the variant cells filled as at boot.
PLW* fresh(uint8_t cpu = 0, uint16_t variant = 0) {
  PLW* p = dispatch_test::fresh(0x2f);
  p->cpu = cpu;
  p->input_copy = static_cast<int16_t>(variant);
  return p;
}

// A button newly pressed: in the pressed and the changed words.
void press(PLW* p, uint16_t pressed, uint16_t changed) {
  p->lever_face[lever_pressed] = pressed;
  p->lever_face[lever_changed] = changed;
}

// The delay table as a test sets it, put back afterwards.
struct delay_table {
  int16_t kept[32];
  delay_table() { memcpy(kept, rnd_time_tbl__1667, sizeof kept); }
  ~delay_table() { memcpy(rnd_time_tbl__1667, kept, sizeof kept); }
};

}  // namespace

// The first of LP, MP, HP, LK, MK, HK in the changed word gives the strength and the kick flag;
// the 16-bit form lands at an odd address and leaves the shot request alone.
TEST(pl2f_common, the_changed_word_decodes_by_a_fixed_order) {
  struct row {
    const char* label;
    uint16_t changed;
    uint8_t strength, kick;
  } rows[] = {
      {"light punch with heavy kick", LP | HK, 0, 0}, {"medium kick alone", MK, 1, 1},
      {"heavy kick alone", HK, 2, 1},                 {"light punch released, heavy pressed", LP | HP, 0, 0},
      {"none, lever only", 0x000F, 0, 0},             {"medium punch with light kick", MP | LK, 1, 0},
      {"light kick", LK, 0, 1},                       {"heavy punch", HP, 2, 0},
  };
  for (const row& r : rows) {
    CASE(r.label, r.changed);
    pl2f_button b = pl2f_decode_buttons(r.changed);
    EXPECT_EQ(b.strength, r.strength);
    EXPECT_EQ(b.kick, r.kick);
    PLW* p = fresh();
    p->lever_face[lever_changed] = r.changed;
    shot_request::set(p, 5);
    alignas(4) uint8_t out[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    pl2f_atck_sub_ck(p, &out[1]);
    EXPECT_EQ(out[1] | out[2] << 8, r.strength | r.kick << 8);
    EXPECT_EQ(out[0], 0xAA);
    EXPECT_EQ(out[3], 0xAA);
    EXPECT_EQ(shot_request::get(p), 5);
  }
  CASE(nullptr, 0);
  // The six buttons alone store 0, 1, 2, 256, 257, 258.
  const uint16_t buttons[] = {LP, MP, HP, LK, MK, HK};
  const uint16_t stored[] = {0, 1, 2, 256, 257, 258};
  for (int32_t i = 0; i < 6; i++) {
    CASE("button", buttons[i]);
    PLW* p = fresh();
    p->lever_face[lever_changed] = buttons[i];
    uint16_t out = 0xFFFF;
    pl2f_atck_sub_ck(p, reinterpret_cast<uint8_t*>(&out));
    EXPECT_EQ(out, stored[i]);
  }
  CASE(nullptr, 0);
}

// pl2f_sp_atck_sub always asks for the shot: a human's strength and kick from the changed word,
// the CPU's from +982 and +983, even with a held button that is not new.
TEST(pl2f_common, the_attack_choice_is_the_buttons_or_the_cpu_bytes) {
  uint8_t out[2] = {9, 9};
  PLW* p = fresh();
  press(p, 0, HK);
  pl2f_sp_atck_sub(out, p);
  EXPECT_EQ(shot_request::get(p), -1);
  EXPECT_EQ(out[0], 2);
  EXPECT_EQ(out[1], 1);
  p = fresh(1, 2);
  press(p, MK, MK);
  cpu_strength::set(p, 1);
  cpu_kick::set(p, 0);
  pl2f_sp_atck_sub(out, p);
  EXPECT_EQ(shot_request::get(p), -1);
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(out[1], 0);
}

// A human's shot checks: what fires and what each writes. A held button (in +1268 and the pressed
// word, not in the changed word) fires nothing; special 5 takes punches only; special 6 writes
// the attack's strength and kick flag instead of +34; special 7 answers the new punch bits.
TEST(pl2f_common, a_human_fires_on_a_button_pressed_this_frame) {
  enum check { c4, c5, c6, c7 };
  struct row {
    const char* label;
    check c;
    uint16_t held, pressed, changed;
    int8_t request, variant;
    uint8_t strength, kick;
    int32_t result;
  } rows[] = {
      {"4: nothing pressed", c4, 0, 0, 0, 0, 77, 9, 9, 0},
      {"4: heavy punch held", c4, HP, HP, 0, 0, 77, 9, 9, 0},
      {"4: changed only (a release)", c4, 0, 0, HP, 0, 77, 9, 9, 0},
      {"4: medium kick", c4, MK, MK, MK, -1, 1, 9, 9, 0},
      {"4: light punch released, heavy pressed", c4, HP, HP, LP | HP, -1, 0, 9, 9, 0},
      {"5: heavy kick does not count", c5, HK, HK, HK, 0, 77, 9, 9, 0},
      {"5: heavy punch", c5, HP, HP, HP, 1, 2, 9, 9, 0},
      {"5: punch with a kick before it", c5, MP | LK, MP | LK, MP | LK, 1, 1, 9, 9, 0},
      {"6: heavy kick", c6, HK, HK, HK, -1, 77, 2, 1, 0},
      {"6: light punch", c6, LP, LP, LP, -1, 77, 0, 0, 0},
      {"6: held", c6, MP, MP, 0, 0, 77, 9, 9, 0},
      {"7: medium punch", c7, MP, MP, MP | LK, 0, 77, 9, 9, MP},
      {"7: kick", c7, LK, LK, LK, 0, 77, 9, 9, 0},
      {"7: held", c7, LP, LP, 0, 0, 77, 9, 9, 0},
  };
  for (const row& r : rows) {
    CASE(r.label, r.c);
    PLW* p = fresh();
    p->lever_face[lever_current] = r.held;
    press(p, r.pressed, r.changed);
    pl2f_variant(p) = 77;
    p->strength = 9;
    p->attack_kind = 9;
    int32_t result = 0;
    EXPECT_TRUE(hole_reached([&] {
                  if (r.c == c4) sp4_shot_ck(p);
                  if (r.c == c5) sp5_shot_ck(p);
                  if (r.c == c6) sp6_shot_ck(p);
                  if (r.c == c7) result = sp7_shot_ck(p);
                }) == nullptr);
    EXPECT_EQ(shot_request::get(p), r.request);
    EXPECT_EQ(pl2f_variant(p), r.variant);
    EXPECT_EQ(p->strength, r.strength);
    EXPECT_EQ(p->attack_kind, r.kick);
    EXPECT_EQ(result, r.result);
  }
  CASE(nullptr, 0);
}

// The CPU's shot checks run its variant's fire test and take +982 (+983 for special 6); the
// buttons do not count. Variant 1 never fires, variant 2 at the first test.
TEST(pl2f_common, the_cpu_fires_when_its_variant_says) {
  struct row {
    const char* label;
    uint16_t variant;
    int32_t check;
    int8_t request, variant_byte;
    uint8_t strength, kick;
    int32_t result;
  } rows[] = {
      {"4, variant 2", 2, 4, -1, 2, 9, 9, 0},
      {"4, variant 1", 1, 4, 0, 77, 9, 9, 0},
      {"4, variant 2 with other bits of +518", 0xF2, 4, -1, 2, 9, 9, 0},
      {"5, variant 2", 2, 5, 1, 2, 9, 9, 0},
      {"6, variant 2", 2, 6, -1, 77, 2, 1, 0},
      {"6, variant 1", 1, 6, 0, 77, 9, 9, 0},
      {"7, variant 2", 2, 7, 0, 77, 9, 9, 1},
      {"7, variant 1", 1, 7, 0, 77, 9, 9, 0},
  };
  for (const row& r : rows) {
    CASE(r.label, r.variant);
    PLW* p = fresh(1, r.variant);
    press(p, HP | HK, HP | HK);  // a human would fire on these
    cpu_strength::set(p, 2);
    cpu_kick::set(p, 1);
    pl2f_variant(p) = 77;
    p->strength = 9;
    p->attack_kind = 9;
    int32_t result = 0;
    EXPECT_TRUE(hole_reached([&] {
                  if (r.check == 4) sp4_shot_ck(p);
                  if (r.check == 5) sp5_shot_ck(p);
                  if (r.check == 6) sp6_shot_ck(p);
                  if (r.check == 7) result = sp7_shot_ck(p);
                }) == nullptr);
    EXPECT_EQ(shot_request::get(p), r.request);
    EXPECT_EQ(pl2f_variant(p), r.variant_byte);
    EXPECT_EQ(p->strength, r.strength);
    EXPECT_EQ(p->attack_kind, r.kick);
    EXPECT_EQ(result, r.result);
  }
  CASE(nullptr, 0);
}

// The variant tables hold the built routines by the variant, and every routine of both sets is
// in the guest symbol table for the moves and the CPU that call them by name.
TEST(pl2f_cpu_variants, the_tables_and_the_symbol_table_name_the_routines) {
  port_apply_fixups(port_fixup_list1);
  const char* set_ups[16] = {"em2f_sp_set00", nullptr, "em2f_sp_set02", "em2f_sp_set02", "em2f_sp_set04",
                             "em2f_sp_set05"};
  const char* fire_tests[16] = {"em2f_sp_move00", "em2f_sp_move01", "em2f_sp_move02",
                                "em2f_sp_move03", "em2f_sp_move04", "em2f_sp_move05"};
  for (uint32_t v = 6; v < 16; v++) {
    set_ups[v] = "em2f_sp_set00";
    fire_tests[v] = "em2f_sp_move00";
  }
  for (uint32_t v = 0; v < 16; v++) {
    CASE("variant", v);
    if (set_ups[v] != nullptr) {
      EXPECT_TRUE(port_function_slot(set_ups[v]) != 0);
      EXPECT_EQ(em2f_sp_set_jmp__1642[v], port_function_slot(set_ups[v]));
    }
    EXPECT_TRUE(port_function_slot(fire_tests[v]) != 0);
    EXPECT_EQ(em2f_sp_move_jmp__1591[v], port_function_slot(fire_tests[v]));
  }
  CASE(nullptr, 0);
  const char* named[] = {"sp4_shot_ck",      "sp5_shot_ck",      "sp6_shot_ck",     "sp7_shot_ck",
                         "pl2f_sp_atck_sub", "pl2f_atck_sub_ck", "pl2f_atck_clear", "pl2f_bomb_pull",
                         "pl2f_catch_rate",  "pl2f_jlv_k1_ck",   "pl2f_jlv_k1_set", "pl2f_lever_sub",
                         "pl2f_rate_sub2",   "sp6_jatck_sub",    "sp53_miss",       "sp5_catch_pos_ck",
                         "sp5_pos_ck",       "sp6_pos_sub",      "sp8_rate_sub",    "sp90_tuika_ck"};
  for (const char* n : named) {
    CASE(n, 0);
    EXPECT_TRUE(port_function_slot(n) != 0);
  }
  CASE(nullptr, 0);
}

// The set-ups on the sequence from RndInit (draws 200, 217, 14, 173) with a base delay of 20.
TEST(pl2f_cpu_variants, set_ups_draw_the_delay_strength_and_kick) {
  delay_table held;
  rnd_time_tbl__1667[7] = 20;
  int8_t kept_atck[8];
  memcpy(kept_atck, rnd_atck_tbl__1672, sizeof kept_atck);
  const int8_t strengths[8] = {4, 6, 8, 5, 5, 5, 5, 5};
  memcpy(rnd_atck_tbl__1672, strengths, sizeof strengths);
  struct row {
    const char* label;
    uint16_t variant;
    uint8_t cpu;
    int16_t timer;
    int8_t strength;
    uint8_t kick;
  } rows[] = {
      // (200 & 31) + 20; 217 % 3 = 1; 14 & 1.
      {"variant 0", 0, 1, 28, 6, 0},
      {"variant 9 is 0's", 9, 1, 28, 6, 0},
      {"variant 15 is 0's", 15, 1, 28, 6, 0},
      {"variant 1 sets nothing", 1, 1, -5, 44, 7},
      {"variant 2: the move's strength", 2, 1, -5, 2, 0},
      {"variant 3 is 2's", 3, 1, -5, 2, 0},
      {"variant 4: the delay only", 4, 1, 28, 44, 7},
      {"variant 5: one and a half delays", 5, 1, 42, 2, 0},
      {"a human has no set-up", 0, 0, -5, 44, 7},
  };
  for (const row& r : rows) {
    CASE(r.label, r.variant);
    PLW* p = fresh(r.cpu, r.variant);
    p->cpu_difficulty = 7;
    p->strength = 2;
    cpu_timer::set(p, -5);
    cpu_strength::set(p, 44);
    cpu_kick::set(p, 7);
    RndInit();
    const char* hole = hole_reached([p] { em2f_variant_set_up(p); });
    // Variant 1's cell is 0x2f's empty lose step, which waits by name until it is built.
    if (hole != nullptr) EXPECT_STREQ(hole, r.variant == 1 && r.cpu != 0 ? "pl2f_lose36" : "none");
    EXPECT_EQ(cpu_timer::get(p), r.timer);
    EXPECT_EQ(cpu_strength::get(p), r.strength);
    EXPECT_EQ(cpu_kick::get(p), r.kick);
  }
  CASE(nullptr, 0);
  memcpy(rnd_atck_tbl__1672, kept_atck, sizeof kept_atck);
}

// A difficulty past the 32 rows adds nothing to the draw and names the table and row.
TEST(pl2f_cpu_variants, a_difficulty_past_the_delay_table_reads_nothing) {
  delay_table held;
  for (int16_t& d : rnd_time_tbl__1667) d = 1000;
  PLW* p = fresh(1, 4);
  p->cpu_difficulty = 32;
  RndInit();
  EXPECT_STREQ(hole_reached([p] { em2f_sp_set04(p); }), "rnd_time_tbl__1667[32]");
  EXPECT_EQ(cpu_timer::get(p), 200 & 31);
  p->cpu_difficulty = 31;
  RndInit();
  EXPECT_TRUE(hole_reached([p] { em2f_sp_set04(p); }) == nullptr);
  EXPECT_EQ(cpu_timer::get(p), 1000 + (200 & 31));
  uint32_t drawn = 0;
  RndInit();
  EXPECT_EQ(em2f_random_delay(p, &drawn), 1000 + (200 & 31));
  EXPECT_EQ(drawn, 200u);
}

// Variant 5 fires on the test after one and a half delays with one strength less, then after
// each new delay until the strength is spent; from strength 0 it never fires, and the strength
// stays at -128 instead of wrapping to 127.
TEST(pl2f_cpu_variants, variant_5_spends_one_strength_a_shot) {
  delay_table held;
  rnd_time_tbl__1667[0] = 20;
  PLW* p = fresh(1, 5);
  p->strength = 2;
  RndInit();
  em2f_variant_set_up(p);
  ASSERT_EQ(cpu_timer::get(p), 42);
  int32_t first = 0;
  for (int32_t t = 1; t <= 43 && first == 0; t++) {
    if (em2f_variant_fires(p) != 0) first = t;
  }
  EXPECT_EQ(first, 43);
  EXPECT_EQ(cpu_strength::get(p), 1);
  EXPECT_EQ(cpu_timer::get(p), (217 & 31) + 20);  // the next draw
  int32_t shots = 1;
  for (int32_t t = 0; t < 2000; t++) shots += em2f_variant_fires(p);
  EXPECT_EQ(shots, 2);
  EXPECT_EQ(cpu_strength::get(p), -128);

  p = fresh(1, 5);
  p->strength = 0;
  RndInit();
  em2f_variant_set_up(p);
  int32_t fired = 0;
  for (int32_t t = 0; t < 2000; t++) fired += em2f_variant_fires(p);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(cpu_strength::get(p), -128);
  // A request already made fires at once, the timer untouched.
  shot_request::set(p, -1);
  cpu_timer::set(p, 10);
  EXPECT_EQ(em2f_variant_fires(p), 1);
  EXPECT_EQ(cpu_timer::get(p), 10);
}

// Variant 4 counts its delay down, then waits until the opponent is more than 87 away; the
// strength grows with the distance.
TEST(pl2f_cpu_variants, variant_4_waits_for_the_distance) {
  struct row {
    uint16_t distance;
    int32_t fires;
    int8_t strength;
  } rows[] = {{87, 0, 9}, {88, 1, 0}, {143, 1, 0}, {144, 1, 1}, {191, 1, 1}, {192, 1, 2}, {0xFFF0, 1, 2}};
  for (const row& r : rows) {
    CASE("distance", r.distance);
    PLW* p = fresh(1, 4);
    cpu_timer::set(p, 3);
    cpu_strength::set(p, 9);
    p->distance = static_cast<int16_t>(r.distance);
    int32_t before = 0;
    for (int32_t t = 0; t < 3; t++) before += em2f_variant_fires(p);
    EXPECT_EQ(before, 0);  // the delay runs out first, whatever the distance
    EXPECT_EQ(em2f_variant_fires(p), r.fires);
    EXPECT_EQ(cpu_strength::get(p), r.strength);
    EXPECT_EQ(cpu_timer::get(p), -1);
  }
  CASE(nullptr, 0);
  // Near at the run-out, the timer goes on down; the first far frame fires.
  PLW* p = fresh(1, 4);
  cpu_timer::set(p, 0);
  p->distance = 40;
  for (int32_t t = 0; t < 5; t++) EXPECT_EQ(em2f_variant_fires(p), 0);
  EXPECT_EQ(cpu_timer::get(p), -5);
  p->distance = 200;
  EXPECT_EQ(em2f_variant_fires(p), 1);
}

// Variant 0 (and 6-15) fires from the test that takes the timer below 0 on; 3 while falling.
TEST(pl2f_cpu_variants, variants_0_and_3_fire_on_the_timer_and_the_fall) {
  const uint16_t variants[] = {0, 6, 15};
  for (uint16_t v : variants) {
    CASE("variant", v);
    PLW* p = fresh(1, v);
    cpu_timer::set(p, 2);
    int32_t seen[5];
    for (int32_t& s : seen) s = em2f_variant_fires(p);
    EXPECT_EQ(seen[0] | seen[1], 0);
    EXPECT_EQ(seen[2] & seen[3] & seen[4], 1);
  }
  CASE(nullptr, 0);
  PLW* p = fresh(1, 3);
  p->wk.speed_y = 1;
  EXPECT_EQ(em2f_variant_fires(p), 0);
  p->wk.speed_y = 0;
  EXPECT_EQ(em2f_variant_fires(p), 0);
  p->wk.speed_y = -1;
  EXPECT_EQ(em2f_variant_fires(p), 1);
}

// ---- Motions ----

// The push decays to 0 and holds there (facing -x it moves toward -x); y moves on regardless.
TEST(pl2f_common, the_push_decays_and_never_turns_back) {
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("facing", facing);
    PLW* p = fresh();
    p->wk.facing = facing;
    p->wk.x = 0;
    p->wk.y = 0;
    mv_speeds(p, 0x8000, 0x10000, -0x3000, -0x4000);
    const int32_t x_after[] = {0x8000, 0xD000, 0xF000, 0xF000, 0xF000};
    int32_t y = 0, vy = 0x10000;
    for (int32_t f = 0; f < 5; f++) {
      pl2f_rate_sub2(p);
      y += vy;
      vy -= 0x4000;
      EXPECT_EQ(p->wk.x, facing ? x_after[f] : -x_after[f]);
      EXPECT_EQ(p->wk.y, y);
      EXPECT_EQ(p->wk.speed_y, vy);
    }
    EXPECT_EQ(p->wk.speed_x, 0);
  }
  CASE(nullptr, 0);
}

// A human's lever nudges x toward the lever's side of the screen; no horizontal bit, or the CPU,
// leaves x alone.
TEST(pl2f_common, the_lever_nudges_a_human_only) {
  struct row {
    const char* label;
    uint8_t cpu, facing;
    uint16_t lever;
    int32_t amount;
    int16_t dx;
  } rows[] = {
      {"facing +x, back", 0, 1, pl_lever_back, 3, -3},
      {"facing +x, forward", 0, 1, pl_lever_forward, 3, 3},
      {"facing -x, forward", 0, 0, pl_lever_forward, 5, -5},
      {"facing -x, back with down", 0, 0, pl_lever_back | pl_lever_down, 5, 5},
      {"down only", 0, 1, pl_lever_down, 3, 0},
      {"cpu", 1, 1, pl_lever_forward, 3, 0},
  };
  for (const row& r : rows) {
    CASE(r.label, r.amount);
    PLW* p = fresh(r.cpu);
    p->wk.facing = r.facing;
    p->wk.x_int = 100;
    p->lever_face[lever_current] = r.lever;
    pl2f_lever_sub(p, r.amount);
    EXPECT_EQ(p->wk.x_int, 100 + r.dx);
  }
  CASE(nullptr, 0);
}

// The held opponent moves by its speeds, which then grow by the accelerations.
TEST(pl2f_common, the_held_opponent_moves_and_accelerates) {
  PLW* p = fresh();
  PLW* o = pl_opponent(p);
  o->wk.x = 0x100000;
  o->wk.y = 0x200000;
  held_speed_x::set(p, 0x10000);
  held_speed_y::set(p, -0x8000);
  held_accel_x::set(p, -0x1000);
  held_accel_y::set(p, 0x2000);
  pl2f_catch_rate(p);
  pl2f_catch_rate(p);
  EXPECT_EQ(o->wk.x, 0x100000 + 0x10000 + 0xF000);
  EXPECT_EQ(o->wk.y, 0x200000 - 0x8000 - 0x6000);
  EXPECT_EQ(held_speed_x::get(p), 0xE000);
  EXPECT_EQ(held_speed_y::get(p), -0x4000);
  EXPECT_EQ(p->wk.x, 0);
  sub_step::set(p, 0x01020304);
  pl2f_atck_clear(p);
  EXPECT_EQ(sub_step::get(p), 0u);
}

namespace {

int32_t bomb_kind, bomb_sub_kind;
uint32_t rec_pshl2f_set(PLW*, int32_t kind, int32_t sub_kind) {
  bomb_kind = kind;
  bomb_sub_kind = sub_kind;
  return port_addr(Pull_hitck(nullptr, 0, pull_top));
}

}  // namespace

// The bomb's sub-kind is the low byte of the count at +30, which grows only for a shell made: an
// empty pool or a creator not built yet leaves it.
TEST(pl2f_common, the_bomb_counts_only_the_shells_it_made) {
  PLW* p = fresh();
  p->wk.timer1 = 0x0103;
  Hitck_init();
  while (Pull_hitck(nullptr, 0, pull_top) != nullptr) {
  }
  pl2f_bomb_pull(p);  // the real starter with no record free
  EXPECT_EQ(p->wk.timer1, 0x0103);
  Hitck_init();
  port_test::bind(pl2f_call::pshl2f_set, rec_pshl2f_set);
  pl2f_bomb_pull(p);
  EXPECT_EQ(bomb_kind, 1);
  EXPECT_EQ(bomb_sub_kind, 3);
  EXPECT_EQ(p->wk.timer1, 0x0104);
  while (Pull_hitck(nullptr, 0, pull_end) != nullptr) {
  }
  pl2f_bomb_pull(p);
  EXPECT_EQ(p->wk.timer1, 0x0104);
  port_test::unbind(pl2f_call::pshl2f_set);
  Hitck_init();
}

// ---- The down kick and the air attack ----

TEST(pl2f_common, the_down_kick_needs_a_medium_kick_with_down) {
  struct row {
    uint8_t kick, strength;
    uint16_t lever;
    int32_t yes;
  } rows[] = {{1, 1, 0x2, 1}, {1, 1, 0xA, 1}, {0, 1, 0x2, 0}, {1, 0, 0x2, 0}, {1, 2, 0x2, 0}, {1, 1, 0x4, 0}};
  for (const row& r : rows) {
    CASE("kick, strength, lever", r.kick * 100 + r.strength * 10 + r.lever);
    PLW* p = fresh();
    p->attack_kind = r.kick;
    p->strength = r.strength;
    p->input_copy = static_cast<int16_t>(r.lever);
    EXPECT_EQ(pl2f_jlv_k1_ck(p), r.yes);
  }
  CASE(nullptr, 0);
}

TEST(pl2f_common, the_air_attacks_set_their_animations) {
  play_test::session held;
  PLW* p = play_test::fresh();
  p->wk.speed_x = -0x30001;
  pl2f_jlv_k1_set(p);
  EXPECT_EQ(p->wk.speed_x, -0x18001);  // an arithmetic shift
  EXPECT_EQ(p->anim_group, 2);
  EXPECT_EQ(p->anim_no, 57u);
  struct row {
    uint8_t kick, strength;
    uint32_t anim;
  } rows[] = {{0, 0, 24}, {0, 2, 26}, {1, 0, 27}, {1, 2, 29}};
  for (const row& r : rows) {
    CASE("kick, strength", r.kick * 10 + r.strength);
    p = play_test::fresh();
    p->attack_kind = r.kick;
    p->strength = r.strength;
    pl2f_variant(p) = 0;
    sp6_jatck_sub(p);
    EXPECT_EQ(p->anim_group, 3);
    EXPECT_EQ(p->anim_no, r.anim);
    EXPECT_EQ(pl2f_variant(p), 1);
  }
  CASE(nullptr, 0);
}

// ---- Named fragments of other fighters ----

namespace {

bool landed_now;
int32_t rec_land_pos_ck(PLW*) { return landed_now ? 1 : 0; }

}  // namespace

// 0x0c's height test, 0x15's landing of move 8 and 0x10's follow-up request.
TEST(pl2f_common, the_named_fragments_of_other_fighters) {
  {
    PLW* p = fresh();
    p->floor_y = 40;
    struct row {
      int32_t vy;
      int16_t y;
      int32_t high;
    } rows[] = {{-1, 57, 1}, {-1, 56, 0}, {0, 80, 0}, {1, 80, 0}};
    for (const row& r : rows) {
      CASE("y", r.y * 10 + r.vy);
      p->wk.speed_y = r.vy;
      p->wk.y_int = r.y;
      EXPECT_EQ(sp5_pos_ck(p), r.high);
    }
    CASE(nullptr, 0);
  }
  {
    play_test::session held;
    PLW* p = play_test::fresh();
    port_test::bind(play_call::land_pos_ck, rec_land_pos_ck);
    p->airborne = 1;
    pl_step(p, 3);
    mv_speeds(p, 0x10000, 0, 0, 0);
    int32_t x = p->wk.x;
    p->wk.frame_b3 = 1;
    landed_now = true;
    EXPECT_EQ(sp8_rate_sub(p), 1);  // a marked frame neither moves nor lands
    EXPECT_EQ(p->wk.x, x);
    p->wk.frame_b3 = 0;
    landed_now = false;
    EXPECT_EQ(sp8_rate_sub(p), 1);
    EXPECT_EQ(p->wk.x, x + 0x10000);
    EXPECT_EQ(mv_step(p), 3);
    landed_now = true;
    play_test::calls.clear();
    EXPECT_EQ(sp8_rate_sub(p), 0);
    EXPECT_EQ(mv_step(p), 7);
    EXPECT_EQ(p->airborne, 0);
    EXPECT_EQ(p->anim_group, 2);
    EXPECT_EQ(p->anim_no, 54u);
    EXPECT_STREQ(play_test::calls.text, "land_pos_set pl_land_sd ef_gr_set:0");
    port_test::unbind(play_call::land_pos_ck);
  }
  struct row {
    const char* label;
    uint8_t cpu, difficulty, marker;
    uint16_t pressed_toward_opponent, pressed_facing;
    uint8_t asked;
  } rows[] = {
      {"human, medium kick", 0, 0, 1, MK, 0, 1},
      {"human, kick only in the facing word", 0, 0, 1, 0, MK, 0},
      {"human, punch", 0, 0, 1, HP, HP, 0},
      {"no marker", 0, 25, 0, MK, MK, 0},
      {"cpu 20", 1, 20, 1, 0, 0, 1},
      {"cpu 19", 1, 19, 1, MK, MK, 0},
  };
  for (const row& r : rows) {
    CASE(r.label, r.difficulty);
    PLW* p = fresh(r.cpu);
    p->cpu_difficulty = r.difficulty;
    p->wk.frame_b3 = r.marker;
    p->lever_opponent[lever_pressed] = r.pressed_toward_opponent;
    p->lever_face[lever_pressed] = r.pressed_facing;
    sp90_tuika_ck(p);
    using kick_asked = mv_char_field<964, uint8_t>;  // 0x10's follow-up byte
    EXPECT_EQ(kick_asked::get(p), r.asked);
  }
  CASE(nullptr, 0);
}

// ---- Mutation run ----

namespace {

uint32_t mutation_state;
uint32_t next_random() {
  mutation_state = mutation_state * 1103515245u + 12345u;
  return mutation_state >> 8;
}

void scramble(PLW* p) {
  p->cpu = static_cast<uint8_t>(next_random() & 1);
  p->input_copy = static_cast<int16_t>(next_random());
  p->cpu_difficulty = static_cast<uint8_t>(next_random() % 48);
  p->strength = static_cast<uint8_t>(next_random());
  p->distance = static_cast<int16_t>(next_random());
  p->wk.speed_y = static_cast<int32_t>(next_random() << 8);
  for (uint32_t i = 0; i < 6; i++) p->lever_face[i] = static_cast<uint16_t>(next_random());
  for (uint32_t at = 980; at <= 989; at++) p->char_work[at - 960] = static_cast<uint8_t>(next_random());
}

}  // namespace

// Random input words, variants, difficulties and CPU bytes through every check and variant: no
// trap, the only holes the delay table's rows past 31 (and variant 1's lose step while it
// waits by name), a human's strengths within 0-2, and a
// variant 5 that fires only with a strength left.
TEST(pl2f_cpu_variants, mutation_run_of_every_check_and_variant) {
  delay_table held;
  for (int32_t i = 0; i < 32; i++) rnd_time_tbl__1667[i] = static_cast<int16_t>(40 - i);
  mutation_state = 0x2F2F;
  Krnd0 = 0x2F;
  Krnd1 = 0x11;
  int32_t bad_holes = 0, bad_strengths = 0, bad_fires = 0;
  for (int32_t routine = 0; routine < 16; routine++) {
    for (int32_t n = 0; n < 10000; n++) {
      PLW* p = &player_work[0];
      if (n == 0) p = fresh();
      scramble(p);
      bool human = p->cpu == 0;
      if (routine <= 2) shot_request::set(p, 0);  // the checks run while no shot is asked
      const char* hole = hole_reached([&] {
        switch (routine) {
          case 0: sp4_shot_ck(p); break;
          case 1: sp5_shot_ck(p); break;
          case 2: sp6_shot_ck(p); break;
          case 3: sp7_shot_ck(p); break;
          case 4: em2f_variant_set_up(p); break;
          case 5: em2f_sp_set00(p); break;
          case 6: em2f_sp_set04(p); break;
          case 7: em2f_sp_set05(p); break;
          case 8: em2f_sp_move00(p); break;
          case 9: em2f_sp_move04(p); break;
          case 10: {
            int8_t before = cpu_strength::get(p);
            bool asked = shot_request::get(p) != 0;
            if (em2f_sp_move05(p) != 0 && !asked && (cpu_strength::get(p) < 0 || before < 1)) bad_fires++;
            break;
          }
          case 11: em2f_variant_fires(p); break;
          case 12: pl2f_rate_sub2(p); break;
          case 13: pl2f_lever_sub(p, static_cast<int32_t>(next_random() % 11) - 5); break;
          case 14: pl2f_catch_rate(p); break;
          default: {
            uint8_t out[2];
            pl2f_sp_atck_sub(out, p);
          }
        }
      });
      bool past_delays = hole != nullptr && strncmp(hole, "rnd_time_tbl__1667[", 19) == 0 && p->cpu_difficulty >= 32;
      bool lose_step = hole != nullptr && strcmp(hole, "pl2f_lose36") == 0;
      if (hole != nullptr && !past_delays && !lose_step) bad_holes++;
      if (human && routine <= 2 && shot_request::get(p) != 0) {
        int32_t s = routine == 2 ? p->strength : pl2f_variant(p);
        if (s < 0 || s > 2) bad_strengths++;
      }
    }
  }
  EXPECT_EQ(bad_holes, 0);
  EXPECT_EQ(bad_strengths, 0);
  EXPECT_EQ(bad_fires, 0);
}
