// The screen modes of the supers, the drop levels and the named key checks of fighter 0x29: what
// they leave in SYSTEM_WORK, the players' shown flags and the background colour, and that the
// fighters' by-name calls find every routine of fighters 0x29-0x2d.
#include <stdint.h>

#include "data_symbols.h"
#include "game/chars/pl29_2d_common.h"
#include "game/player/play_steps.h"
#include "port/hal/graphics_entries.h"
#include "port/runtime/call_by_name.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/dispatch_fixture.h"

using dispatch_test::hole_reached;

namespace {

PLW* fresh_pair(int16_t ko_hold, uint8_t shown) {
  PLW* p = dispatch_test::fresh(0x2a);
  sys_work()->ko_hold = ko_hold;
  player_work[0].wk.shown = shown;
  player_work[1].wk.shown = shown;
  return p;
}

bool both_shown(uint8_t v) { return player_work[0].wk.shown == v && player_work[1].wk.shown == v; }

// The colour table and index as a test sets them, put back afterwards.
struct background {
  uint32_t kept[port_data_size_bg_color_tbl / 4];
  uint32_t kept_type;
  background() : kept_type(bg_type) {
    for (uint32_t i = 0; i < sizeof kept / 4; i++) kept[i] = bg_color_tbl[i];
  }
  ~background() {
    for (uint32_t i = 0; i < sizeof kept / 4; i++) bg_color_tbl[i] = kept[i];
    bg_type = kept_type;
  }
};

}  // namespace

TEST(pl29_2d_screen_modes, on_hides_both_players_and_marks_the_mode) {
  fresh_pair(0, 1);
  pelun_mp_on();
  EXPECT_EQ(sys_work()->ko_hold, -1);
  EXPECT_TRUE(both_shown(0));
  // 0x2a's first half is the same routine under its own name.
  EXPECT_TRUE(port_function_slot("tavesh_mp_on0") != 0);
  EXPECT_EQ(port_function_slot("tavesh_mp_on0"), port_function_slot("pelun_mp_on"));
}

TEST(pl29_2d_screen_modes, the_second_half_shows_both_on_a_blank_background) {
  fresh_pair(-1, 0);
  flSetRenderState(pl_background_state, 0x11);
  tavesh_mp_on1();
  EXPECT_EQ(flGetRenderState(pl_background_state), 0xFFFFFFFFu);
  EXPECT_TRUE(both_shown(1));
  EXPECT_EQ(sys_work()->ko_hold, -1);  // the mode goes on
}

// The mode ends unless the given player is knocked out; both are shown and the stage's colour is
// back either way.
TEST(pl29_2d_screen_modes, off_keeps_the_mode_for_a_knocked_out_player) {
  background kept;
  bg_color_tbl[3] = 0x00102030u;
  bg_type = 3;
  struct row {
    int16_t ko_hold, vitality, after;
  } rows[] = {{-1, -1, -1}, {-1, 0, 0}, {-1, 90, 0}, {0, -1, 0}};
  for (const row& r : rows) {
    CASE("tavesh_mp_off", r.ko_hold * 1000 + r.vitality);
    PLW* p = fresh_pair(r.ko_hold, 0);
    PLW* o = pl_opponent(p);
    o->vitality = r.vitality;
    p->vitality = 50;  // only the given player's vitality counts
    flSetRenderState(pl_background_state, 0xFFFFFFFFu);
    tavesh_mp_off(o);
    EXPECT_EQ(sys_work()->ko_hold, r.after);
    EXPECT_TRUE(both_shown(1));
    EXPECT_EQ(flGetRenderState(pl_background_state), 0x00102030u);
  }
  CASE(nullptr, 0);
}

// A stage index past the colour table reads no colour: one hole, the colour left as it was.
TEST(pl29_2d_screen_modes, off_with_an_index_past_the_colours_reads_none) {
  background kept;
  bg_type = port_data_size_bg_color_tbl / 4;
  PLW* p = fresh_pair(-1, 0);
  flSetRenderState(pl_background_state, 0x55);
  EXPECT_STREQ(hole_reached([p] { tavesh_mp_off(p); }), "bg_color_tbl[24]");
  EXPECT_EQ(flGetRenderState(pl_background_state), 0x55u);
  EXPECT_TRUE(both_shown(1));
  EXPECT_EQ(sys_work()->ko_hold, 0);
}

TEST(pl29_2d_drop_levels, three_to_six_have_levels_and_the_rest_none) {
  struct row {
    int32_t n, level;
  } rows[] = {{3, 220}, {4, 207}, {5, 209}, {6, 53}, {7, 0},  {8, 0},
              {9, 0},   {10, 0},  {2, 0},   {11, 0}, {255, 0}, {-1, 0}};
  for (const row& r : rows) {
    CASE("sdropK_lv_ck", r.n);
    EXPECT_EQ(sdropK_lv_ck(r.n), r.level);
  }
  CASE(nullptr, 0);
}

// A two-punch press opens a two-frame window that answers once; during the command throw (mode
// 13) it neither answers nor counts, and answers on the first frame after.
TEST(pl29_key_checks, a_two_punch_press_answers_once) {
  struct frame {
    uint16_t changed;
    uint8_t mode;
    int32_t answer;
    uint8_t window;
  };
  struct row {
    const char* label;
    frame frames[3];
  } rows[] = {
      {"light and medium", {{0x300, 7, 1, 1}, {0, 7, 0, 0}, {0, 7, 0, 0}}},
      {"medium and heavy held in mode 13", {{0x600, 13, 0, 2}, {0, 13, 0, 2}, {0, 7, 1, 1}}},
      {"light and heavy pressed again", {{0x500, 7, 1, 1}, {0x500, 7, 1, 1}, {0, 7, 0, 0}}},
      {"one punch", {{0x100, 7, 0, 0}, {0x400, 7, 0, 0}, {0x070, 7, 0, 0}}},
  };
  for (const row& r : rows) {
    PLW* p = dispatch_test::fresh(0x29);
    for (int32_t i = 0; i < 3; i++) {
      CASE(r.label, i);
      p->lever_face[lever_changed] = r.frames[i].changed;
      p->wk.rtn[1] = r.frames[i].mode;
      EXPECT_EQ(pl29_sp4_key_ck(p), r.frames[i].answer);
      EXPECT_EQ(p->common_cmd[7].report, r.frames[i].window);  // +661
    }
  }
  CASE(nullptr, 0);
}

TEST(pl29_key_checks, held_punches_and_the_punch_free_lever_word) {
  struct held {
    uint8_t cpu;
    uint16_t current;
    int32_t answer;
  } helds[] = {{0, 0x300, 1}, {0, 0x700, 1}, {0, 0x500, 1}, {0, 0x400, 0}, {0, 0x044, 0}, {1, 0, 1}};
  for (const held& h : helds) {
    CASE("pl29_sp4_key_ck2", h.cpu * 0x1000 + h.current);
    PLW* p = dispatch_test::fresh(0x29);
    p->cpu = h.cpu;
    p->lever_face[lever_current] = h.current;
    EXPECT_EQ(pl29_sp4_key_ck2(p), h.answer);
  }
  struct lever {
    uint16_t word;
    int16_t after;
  } levers[] = {{0x0004, 0}, {0x0070, 0}, {0x0800, 0}, {0x0100, 7}, {0x0204, 7}, {0x0400, 7}};
  for (const lever& l : levers) {
    CASE("pl29_sp6_key_ck", l.word);
    PLW* p = dispatch_test::fresh(0x29);
    p->wk.timer0 = 7;
    p->input_copy = static_cast<int16_t>(l.word);
    pl29_sp6_key_ck(p);
    EXPECT_EQ(p->wk.timer0, l.after);
  }
  CASE(nullptr, 0);
}

// The fighters' own files reach these routines by name.
TEST(pl29_2d_routines, every_routine_is_in_the_guest_symbol_table) {
  const char* names[] = {"pl29_nml_p00",  "pl29_nml_p01",      "pl29_sit_k00",    "pl29_sit_k01",
                         "pl29_spa0",     "pl2a_sit_p00",      "pl2a_sit_p01",    "pl2a_sit_k00",
                         "pl2a_sit_k01",  "pl2a_sp00",         "pl2a_sp01",       "pl2a_sp20",
                         "pl2a_sp80",     "pl2a_sp90",         "pl2b_sit_p00",    "pl2b_sp10",
                         "pl2b_sp11",     "pl2b_sp30",         "pl2b_sp60",       "pl2c_sit_p00",
                         "pl2c_jatck00",  "pl2c_sp30",         "pl2c_sp31",       "pl2c_sp70",
                         "pl2d_appear0",  "pl2d_appear1",      "pl2d_nml_k00",    "pl2d_sit_p00",
                         "pl2d_sit_k00",  "pl2d_jatck00",      "pl2d_jatck01",    "pl2d_sp0c0",
                         "pl2d_sp0c1",    "pl29_sp4_key_ck",   "pl29_sp4_key_ck2", "pl29_sp6_key_ck",
                         "pl2d_sp03_e",   "pl2d_sp09_land_set", "pl2d_sp0b3_ng",  "pl2d_sp0b3_ok",
                         "pl2d_sp4_land_set", "pelun_mp_on",   "tavesh_mp_on1",   "tavesh_mp_off",
                         "sdropK_lv_ck",  "pl2e_spc3_ok",      "pl2e_spc3_ng"};
  for (const char* n : names) {
    CASE(n, 0);
    EXPECT_TRUE(port_function_slot(n) != 0);
  }
  CASE(nullptr, 0);
}
