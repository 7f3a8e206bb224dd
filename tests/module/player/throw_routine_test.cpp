// Routine 2: the frame the range is tested on, the miss and its return to neutral, the air throw,
// the screen check up to the grab, the throw direction and buffers at the grab, the parry's throw
// input, the refused air kick throw, and the throw dispatchers' tables and corrections.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/player/player_calls.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/throw_fixture.h"

using namespace throw_test;
using dispatch_test::hole_reached;

namespace {

int32_t range_checks;
void rec_range_ck(PLW*) { range_checks++; }

// A thrower on the ground in routine 2 mode 0 of kind `kind`, its victim standing.
// The first throw step, pointed at a test function: the grab is what these tests look at.
int32_t first_throw_step(PLW*) { return 0; }

PLW* ground_throw(uint8_t kind) {
  PLW* p = fresh();
  play_test::poke(&pl00_nage_tbl__827[0], first_throw_step);
  bind(player_call::pl_range_ck, rec_range_ck);
  range_checks = 0;
  p->throw_kind = kind;
  p->throw_ranges[0] = 11;
  p->throw_ranges[1] = 22;
  pl_routine_set(p, 2, 0, 0);
  return p;
}

void frame(PLW* p) { hole_reached([p] { pl_move2(p); }); }

}  // namespace

TEST(throw_routine, the_grab_tests_its_range_on_the_third_or_fifth_frame_and_a_miss_returns_to_neutral) {
  struct row {
    uint8_t kind;
    int32_t test_frame, range, whiff;
  } rows[] = {{0, 3, 11, 56}, {1, 5, 22, 57}, {2, 5, 22, 57}};
  for (const row& r : rows) {
    CASE("throw kind", r.kind);
    PLW* p = ground_throw(r.kind);
    for (int32_t f = 1; f <= r.test_frame; f++) {
      seen.clear();
      frame(p);
      bool tested = strstr(seen.text, "catch_check1") != nullptr;
      EXPECT_EQ(tested, f == r.test_frame);
      EXPECT_EQ(p->wk.rtn[1], f < r.test_frame ? 1 : 2);
      if (f < r.test_frame) EXPECT_EQ(play_test::shown_anim(p), r.whiff - 2);  // 54 or 55
    }
    EXPECT_EQ(asked_range, r.range);
    EXPECT_EQ(play_test::shown_anim(p), r.whiff);
    // The whiff plays on; at its end the thrower stands in neutral.
    frame(p);
    EXPECT_TRUE(routine_is(p, 2, 2, 0));
    p->wk.frame_flags = 0x80;
    frame(p);
    EXPECT_TRUE(routine_is(p, 0, 0, 0));
    EXPECT_EQ(play_test::shown_anim(p), 0);
    EXPECT_EQ(range_checks, r.test_frame + 2);
  }
  CASE(nullptr, 0);
  unbind_throw_calls();
}

TEST(throw_routine, a_miss_plays_the_whiff_voice) {
  PLW* p = ground_throw(0);
  player_test::watch_sounds(true);
  for (int f = 0; f < 3; f++) frame(p);
  player_test::unwatch_sounds();
  ASSERT_EQ(player_test::request_count, 1);
  EXPECT_EQ(player_test::requests[0].id, 14);
  unbind_throw_calls();
}

TEST(throw_routine, the_screen_check_runs_until_the_grab_and_not_after) {
  PLW* p = ground_throw(0);
  catch_answer = 1;
  frame(p);
  frame(p);
  EXPECT_EQ(range_checks, 2);
  frame(p);  // the grab: ok_catch makes +350 positive
  EXPECT_TRUE(strstr(seen.text, "catch_sd1 ok_catch1") != nullptr);
  EXPECT_EQ(p->wk.rtn[1], 3);
  EXPECT_EQ(p->move_priority, 1);
  frame(p);
  EXPECT_EQ(range_checks, 2);
  EXPECT_EQ(catch_sd_kind, throw_call::catch_sd_kind);
  unbind_throw_calls();
}

TEST(throw_routine, an_air_throw_goes_straight_to_its_steps) {
  PLW* p = ground_throw(1);
  p->attack_stance = 1;
  p->strength = 2;
  p->wk.char_id = 0x2f;
  pl2f_nage1_tbl__1499[0] = 0;  // emptied, so the hole names the cell reached
  const char* hole = hole_reached([p] { pl_move2(p); });
  EXPECT_STREQ(hole, "pl2f_nage1_tbl__1499[0]");  // the kick air throw's first step, in the same frame
  EXPECT_TRUE(routine_is(p, 2, 3, 0));
  EXPECT_EQ(p->escape_block, 1);
  EXPECT_EQ(p->strength, 0);
  EXPECT_TRUE(strstr(seen.text, "catch_sd1") != nullptr);
  EXPECT_TRUE(strstr(seen.text, "catch_check") == nullptr);
  EXPECT_EQ(hole_reached([p] { pl_move2(p); }), hole);
  EXPECT_EQ(p->wk.rtn[1], 3);
  unbind_throw_calls();
}

TEST(throw_routine, an_air_kick_throw_without_steps_is_refused_with_a_fall) {
  const uint8_t characters[] = {0x17, 0x1b, 0x1c, 0x1d};
  for (uint8_t c : characters) {
    const uint8_t kinds[] = {1, 2};
    for (uint8_t kind : kinds) {
      CASE("character", c * 10 + kind);
      PLW* p = ground_throw(kind);
      p->attack_stance = 1;
      p->wk.char_id = c;
      EXPECT_STREQ(hole_reached([p] { pl_move2(p); }), "air kick throw without throw steps");
      EXPECT_TRUE(routine_is(p, 0, 3, 3));
      EXPECT_TRUE(strstr(seen.text, "to_ochi1") != nullptr);
      EXPECT_EQ(p->escape_block, 0);
    }
  }
  CASE(nullptr, 0);
  // Their air punch throws have steps: one runs and the throw goes on.
  PLW* p = ground_throw(0);
  p->attack_stance = 1;
  p->wk.char_id = 0x1d;
  const char* hole = hole_reached([p] { pl_move2(p); });
  EXPECT_TRUE(hole == nullptr || strcmp(hole, "air kick throw without throw steps") != 0);
  EXPECT_EQ(p->wk.rtn[0], 2);
  EXPECT_EQ(p->wk.rtn[1], 3);
  unbind_throw_calls();
}

TEST(throw_routine, the_grab_stores_the_buffers_and_turns_the_thrower) {
  constexpr int32_t keeps = -1;
  struct row {
    const char* label;
    uint8_t cpu;
    uint16_t raw;
    int16_t centre;
    uint8_t before;
    int32_t after;
  } rows[] = {
      {"human holding 0x4", 0, 0x4, 0, 1, 0},
      {"human holding 0x4 and 0x8", 0, 0xC, 0, 1, 0},
      {"human holding 0x8 only", 0, 0x8 | 0x400, 0, 0, 1},
      {"human holding neither", 0, 0x3, 0, 0x80, keeps},
      {"CPU, centre at 0", 1, 0x4, 0, 0, 1},
      {"CPU, centre at 1", 1, 0x8, 1, 1, 0},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    PLW* p = ground_throw(0);
    catch_answer = 1;
    p->cpu = r.cpu;
    p->lever_raw[lever_current] = r.raw;
    p->wk.facing = r.before;
    p->wk.x_int = -37;
    p2()->wk.x_int = 41;
    set_centre(r.centre);
    for (int f = 0; f < 3; f++) frame(p);
    EXPECT_EQ(p->wk.facing, r.after == keeps ? r.before : r.after);
    EXPECT_EQ(chr_dir_buff, static_cast<int8_t>(r.before));  // sign-extended
    EXPECT_EQ(pl_x_buff, -37);
    EXPECT_EQ(em_x_buff, 41);
  }
  CASE(nullptr, 0);
  unbind_throw_calls();
}

TEST(throw_routine, the_parry_throw_input_takes_lever_and_button_from_the_stored_word) {
  constexpr int32_t refused = -1;
  struct row {
    const char* label;
    uint16_t word;
    int8_t airborne;
    uint8_t cpu;
    int32_t kind;  // +476 set, or refused without asking pl_nage_on
  } rows[] = {
      {"forward and heavy punch", 0x404, 0, 0, 0},
      {"back and heavy kick", 0x048, 0, 0, 1},
      {"both heavy buttons: a punch throw", 0x444, 0, 0, 0},
      {"down-forward on the ground", 0x40A, 0, 0, refused},
      {"up-back on the ground", 0x409, 0, 0, refused},
      {"down alone in the air", 0x402, -1, 0, 0},
      {"down alone on the ground", 0x402, 0, 0, refused},
      {"no heavy button", 0x204, 0, 0, refused},
      {"no lever", 0x400, -1, 0, refused},
      {"a CPU player", 0x404, 0, 1, refused},
  };
  for (const row& r : rows) {
    CASE(r.label, r.word);
    PLW* p = fresh();
    nage_on_answer = 7;
    p->stored_presses = r.word;
    p->airborne = r.airborne;
    p->cpu = r.cpu;
    p->throw_kind = 0x55;
    int32_t got = block_nage_ck(p);
    EXPECT_EQ(got, r.kind == refused ? 0 : 7);
    EXPECT_EQ(p->throw_kind, r.kind == refused ? 0x55 : r.kind);
    EXPECT_EQ(strstr(seen.text, "nage_on1") != nullptr, r.kind != refused);
  }
  CASE(nullptr, 0);
  // Knock-out, time over or a joining side: no throw input.
  const uint32_t fields[] = {318u, 315u, 50u};
  for (uint32_t field : fields) {
    CASE("system record byte", field);
    PLW* p = fresh();
    nage_on_answer = 1;
    p->stored_presses = 0x404;
    reinterpret_cast<uint8_t*>(sys_work())[field] = 1;
    EXPECT_EQ(block_nage_ck(p), 0);
  }
  CASE(nullptr, 0);
  unbind_throw_calls();
}

namespace {

// The step a throw dispatcher reaches (the hole of its cell, nullptr for none) and the
// corrections it makes after it.
struct dispatch_result {
  const char* step;
  char corrections[64];
};

dispatch_result dispatch(uint8_t c, uint8_t kind, uint8_t stance, uint8_t step, uint8_t b3, uint8_t b2) {
  PLW* p = fresh();
  // Built throw cells are emptied, so the hole names the cell the choice reached.
  pl21_nage_tbl__929[1] = 0;
  pl21_nage_tbl__929[3] = 0;
  pl22_nage_tbl__825[0] = 0;
  pl22_K_nage_tbl__826[0] = 0;
  pl22_K_nage_tbl__826[2] = 0;
  pl2f_nage0_tbl__1498[1] = 0;
  pl2f_nage1_tbl__1499[0] = 0;
  pl2f_nage1_tbl__1499[1] = 0;
  pl2f_nage1_tbl__1499[6] = 0;
  pl28_nage_tbl__577[2] = 0;
  pl29_nage_tbl__1224[1] = 0;
  p->wk.char_id = c;
  p->throw_kind = kind;
  p->attack_stance = stance;
  pl_routine_set(p, 2, 3, step);
  p->wk.frame_b3 = b3;
  p->wk.frame_b2 = b2;
  seen.clear();
  dispatch_result r;
  r.step = hole_reached([p] { pl_move23(p); });
  strncpy(r.corrections, seen.text, sizeof r.corrections - 1);
  r.corrections[sizeof r.corrections - 1] = 0;
  return r;
}

}  // namespace

TEST(throw_dispatch, kind_and_stance_choose_the_step_table) {
  struct row {
    uint8_t c, kind, stance, step;
    const char* hole;
  } rows[] = {
      {0x2d, 1, 1, 3, "pl2d_nage_tbl__1138[3]"},    // one table for everything
      {0x22, 0, 0, 0, "pl22_nage_tbl__825[0]"},
      {0x22, 1, 0, 0, "pl22_K_nage_tbl__826[0]"},   // the kick flag picks the second table
      {0x26, 0, 1, 4, "pl26_jnage_tbl__989[4]"},    // any kind in the air
      {0x26, 1, 1, 4, "pl26_jnage_tbl__989[4]"},
      {0x21, 0, 0, 1, "pl21_nage_tbl__929[1]"},
      {0x2f, 0, 1, 1, "pl2f_nage0_tbl__1498[1]"},
      {0x2f, 1, 1, 1, "pl2f_nage1_tbl__1499[1]"},
      {0x2f, 2, 1, 0, "pl2f_nage1_tbl__1499[0]"},            // kind 2 is a kick throw here
      {0x18, 1, 1, 4, "pl18_Knage_tbl__1018[4]"},   // by kind in the air
      {0x07, 0, 0, 4, "pl07_nage_tbl1__848[4]"},    // the hold throw's table
      {0x07, 1, 0, 3, "pl07_nage_tbl__847[3]"},     // the heavy-kick throw's
      {0x2d, 0, 0, 4, "pl2d_nage_tbl__1138[4]"},
      {0x22, 1, 1, 2, "pl22_K_nage_tbl__826[2]"},
      {0x19, 2, 0, 2, "pl19_jnage_tbl__939[2]"},    // kind 2 whatever the stance
      {0x19, 2, 1, 2, "pl19_jnage_tbl__939[2]"},
      {0x19, 1, 1, 3, "pl19_nage_tbl__938[3]"},
      {0x2e, 2, 0, 2, "pl2e_jnage_tbl__1168[2]"},  // kind 2 takes the air table on the ground
      {0x26, 1, 1, 5, "pl26_jnage_tbl__989[5]"},
      {0x28, 0, 0, 2, "pl28_nage_tbl__577[2]"},
      {0x21, 0, 0, 3, "pl21_nage_tbl__929[3]"},
      {0x29, 0, 0, 1, "pl29_nage_tbl__1224[1]"},
      {0x26, 1, 0, 3, "pl26_nage_tbl__988[3]"},     // only the stance matters
      {0x26, 0, 1, 6, "pl26_jnage_tbl__989[6]"},
      {0x2e, 0, 1, 3, "pl2e_nage_tbl__1167[3]"},
      {0x2f, 1, 1, 6, "pl2f_nage1_tbl__1499[6]"},
      {0x00, 0, 0, 3, "pl00_nage_tbl__827[3]"},     // one past the filled cells
      {0x00, 0, 0, 0xFF, "pl00_nage_tbl__827[-1]"},  // the step byte is signed
      {0x30, 0, 0, 0, "pl_move2_jmp[48]"},
  };
  for (const row& r : rows) {
    CASE(r.hole, r.c);
    EXPECT_STREQ(dispatch(r.c, r.kind, r.stance, r.step, 0, 0).step, r.hole);
  }
  CASE(nullptr, 0);
  // An air kick throw without a table runs no step and still its correction.
  dispatch_result none = dispatch(0x17, 1, 1, 0, 0, 0);
  EXPECT_TRUE(none.step == nullptr);
  EXPECT_STREQ(none.corrections, "catch_hosei01");
  unbind_throw_calls();
}

TEST(throw_dispatch, each_character_corrects_the_positions_its_own_way) {
  struct row {
    uint8_t c, kind, stance, b3, b2;
    const char* corrections;
    uint8_t step = 0;  // past the table where a built step would change the marker
  } rows[] = {
      {0x00, 1, 1, 2, 2, "catch_hosei01"},
      {0x07, 0, 0, 0, 0, "catch_hosei11"},
      {0x07, 1, 0, 2, 0, "catch_hosei11", 3},
      {0x07, 1, 0, 1, 2, "catch_hosei01", 3},
      {0x08, 1, 0, 0, 2, "catch_hosei11"},
      {0x08, 0, 0, 0, 2, "catch_hosei01"},
      {0x0b, 0, 1, 0, 0, "catch_hosei11"},
      {0x0c, 0, 0, 2, 2, ""},
      {0x0e, 0, 0, 0, 0, "catch_hosei01"},
      {0x0e, 1, 0, 0, 0, ""},
      {0x0e, 1, 1, 0, 0, "catch_hosei01"},
      {0x11, 0, 0, 2, 0, "catch_hosei11"},
      {0x11, 0, 0, 1, 0, "catch_hosei01"},
      {0x14, 0, 0, 0, 0, "catch_hosei11"},
      {0x14, 0, 0, 1, 0, "land_pos_set1 catch_hosei01"},
      {0x14, 1, 0, 0, 0, "catch_hosei01"},
      {0x14, 0, 1, 0, 0, "catch_hosei01"},
      {0x1e, 1, 0, 0, 0, "catch_hosei11"},
      {0x1e, 0, 0, 0, 1, "catch_hosei11"},
      {0x1e, 0, 0, 2, 0, "catch_hosei01"},
      {0x1f, 1, 0, 2, 0, "catch_hosei11"},
      {0x25, 0, 0, 0, 3, "catch_hosei11"},
      {0x25, 1, 0, 2, 0, "catch_hosei01"},
      {0x2f, 0, 1, 0, 0, "catch_hosei01"},
      {0x2f, 1, 1, 0, 0, ""},
  };
  // A step past every table: no step runs (a built one would load new frame bytes), only the
  // correction, on the frame bytes as given.
  constexpr uint8_t no_step = 100;
  for (const row& r : rows) {
    CASE(r.corrections, r.c * 100 + r.kind * 10 + r.stance);
    EXPECT_STREQ(dispatch(r.c, r.kind, r.stance, no_step, r.b3, r.b2).corrections, r.corrections);
  }
  CASE(nullptr, 0);
  unbind_throw_calls();
}

namespace {
uint8_t seen_b3;
int32_t step_sets_frame(PLW* p) {
  p->wk.frame_b3 = 2;
  return 0;
}
void rec_hosei1_b3(PLW* p) { seen_b3 = p->wk.frame_b3; }
}  // namespace

TEST(throw_dispatch, the_correction_reads_the_frame_the_step_has_set) {
  PLW* p = fresh();
  bind(throw_call::catch_hosei1, rec_hosei1_b3);
  pl11_nage_tbl__1005[0] = port_slot_of(&step_sets_frame);
  seen_b3 = 0;
  p->wk.char_id = 0x11;
  pl_routine_set(p, 2, 3, 0);
  pl11_nage(p);
  EXPECT_EQ(seen_b3, 2);
  port_apply_fixups(port_fixup_list1);
  unbind_throw_calls();
}
