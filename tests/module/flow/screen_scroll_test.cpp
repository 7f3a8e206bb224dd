// The screen scroll: the set-up, following the fighters frame by frame (eased toward larger x,
// straight toward smaller x, the midpoint when they are far apart), the height, and the hold.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/screen_scroll.h"
#include "game/flow/sys.h"
#include "port/runtime/guest_image.h"
#include "tests/module/framework/module_test.h"

namespace {

// Views the raw bytes of scroll_work as the record, by reference, so a test's changes reach the
// same memory that the routines use.
SCROLL_WORK& scroll() { return *reinterpret_cast<SCROLL_WORK*>(scroll_work); }

// A fresh scroll after its set-up through the table, fighters on the ground at x a and b.
void set_up(int16_t a, int16_t b) {
  port_apply_fixups(port_fixup_list1);
  // A fill other than zero tells fields that the set-up writes from those it leaves alone. The
  // routine number is put to 0 afterwards so that the table picks the set-up.
  memset(scroll_work, 0x77, sizeof scroll_work);
  scroll().routine = 0;
  memset(&player_work, 0, sizeof player_work);
  player_work[0].wk.x_int = a;
  player_work[1].wk.x_int = b;
  port_slot_call<int32_t(uint32_t)>(scr_main_jmp__38[scroll().routine], "test", port_data_addr_scroll_work);
}

// Positions are 16.16 fixed point: 31.5 becomes 2064384. The expected values are multiples of a
// quarter, so the conversion is exact.
int32_t fixed(double v) { return static_cast<int32_t>(v * 65536.0); }

// Runs one frame by the routine number in the record, which is 1, the follower, after set_up().
int32_t step() {
  return port_slot_call<int32_t(uint32_t)>(scr_main_jmp__38[scroll().routine], "test", port_data_addr_scroll_work);
}

}  // namespace

TEST(screen_scroll, set_up_sets_limits_and_clears_the_position) {
  set_up(0, 0);
  SCROLL_WORK& w = scroll();
  EXPECT_EQ(w.routine, 1);
  EXPECT_EQ(w.left_limit, -192);
  EXPECT_EQ(w.right_limit, 192);
  EXPECT_EQ(w.upper_limit, 32);
  EXPECT_EQ(w.lower_limit, 0);
  EXPECT_EQ(w.x.v, 0);
  EXPECT_EQ(w.y.v, 0);
  EXPECT_EQ(w.word12, 0u);
  EXPECT_EQ(w.speed_y.v, 0x77777777);  // the speeds are the follower's
  EXPECT_EQ(port_slot_call<int32_t(uint32_t)>(scr_main_jmp__38[2], "test", port_data_addr_scroll_work), 0);
}

TEST(screen_scroll, follows_the_fighters_horizontally) {
  struct row {
    const char* what;
    int16_t a, b;
    double x[5];
    uint32_t frames;
    int16_t left, right;
    // Rows that leave these two out start at x 0 with the limit from the set-up.
    int16_t start_x = 0, right_limit = 192;
  };
  // The target puts a fighter 96 from the centre: 150 gives 54 and -100 gives -4. Toward larger x
  // a frame adds a quarter of the distance in whole pixels, at most 8: 24 + (54 - 24) / 4 = 31.5,
  // then 31.5 + (54 - 31) / 4 = 37.25. With the fraction cleared first, the last step starts from
  // 31 and ends at 36.75. Toward smaller x there is no easing, so -24 goes straight to -25.
  const row rows[] = {
      {"code 8: eased, at most 8 a frame", 0, 150, {8.0, 16.0, 24.0, 31.5, 37.25}, 5, -155, 229},
      {"code 2 clears the fraction first", 150, 0, {8.0, 16.0, 24.0, 31.5, 36.75}, 5, -156, 228},
      {"250 apart: toward the midpoint -25", -150, 100, {-8.0, -16.0, -24.0, -25.0}, 4, -217, 167},
      {"code 1: straight to the target", -100, 0, {-4.0, -4.0}, 2, -196, 188},
      {"both within the margins: stays", 90, -90, {0.0, 0.0}, 2, -192, 192},
      {"code 4: at most 8 toward smaller x", 0, -120, {-8.0, -16.0}, 2, -208, 176},
      {"code 5: the smaller one", -130, -110, {-8.0}, 1, -200, 184},
      {"code 10: the larger one, the fraction kept", 150, 130, {8.0, 16.0, 24.0, 31.5, 37.25}, 5, -155, 229},
      {"code 8 below the right limit: 189", 150, 285, {186.0}, 1, -6, 378, 185, 190},
      {"code 8 at the right limit: 192", 150, 285, {186.75}, 1, -6, 378, 185, 188},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    set_up(r.a, r.b);
    // Changed after the set-up, which would overwrite them. For the fighter at 285 the target is
    // 189: under a limit of 190 it stands, and 185 + 4 / 4 = 186. A limit of 188 is passed, so the
    // target becomes 192, and 185 + 7 / 4 = 186.75.
    scroll().x.whole = r.start_x;
    scroll().right_limit = r.right_limit;
    for (uint32_t f = 0; f < r.frames; f++) {
      EXPECT_EQ(step(), 0);
      EXPECT_EQ(scroll().x.v, fixed(r.x[f]));
    }
    // The edges are 192 to each side of the whole part of x: 37.25 gives 37 - 192 = -155 and 37 +
    // 192 = 229.
    EXPECT_EQ(scroll().left_edge, r.left);
    EXPECT_EQ(scroll().right_edge, r.right);
  }
}

TEST(screen_scroll, follows_the_higher_fighter_upward_only) {
  struct row {
    const char* what;
    int16_t h1, h2;
    bool airborne;
    int32_t start_y;
    double y[4];
  };
  // The target is the greater height less 88, kept between 0 and 32: 100 gives 12, 200 gives 112
  // and so 32, and 88 gives 0. Upward a frame moves at most 8; downward there is no such cap.
  const row rows[] = {
      {"target 12: 8, then the rest", 100, 0, false, 0, {8.0, 12.0, 12.0, 12.0}},
      {"target 32, the upper limit", 200, 0, false, 0, {8.0, 16.0, 24.0, 32.0}},
      {"both below 89: 0", 88, 50, false, 0, {0.0, 0.0, 0.0, 0.0}},
      {"downward in one frame", 0, 0, false, 30, {0.0, 0.0, 0.0, 0.0}},
      {"in the air the heights are +66", 120, 0, true, 0, {8.0, 16.0, 24.0, 32.0}},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    set_up(0, 0);
    scroll().y.whole = static_cast<int16_t>(r.start_y);
    if (r.airborne) {
      // Only player 2 is marked as in the air, while the height that counts is player 1's: one
      // flag switches the source for both.
      player_work[1].airborne = -1;
      player_work[0].wk.y_int = r.h1;
      player_work[1].wk.y_int = r.h2;
      player_work[0].floor_y = 0;
    } else {
      player_work[0].floor_y = r.h1;
      player_work[1].floor_y = r.h2;
      // If this were read on the ground, the 100 row would climb past 12 to the upper limit.
      player_work[0].wk.y_int = 500;  // read only in the air
    }
    for (uint32_t f = 0; f < 4; f++) {
      step();
      EXPECT_EQ(scroll().y.v, fixed(r.y[f]));
    }
  }
}

TEST(screen_scroll, a_hold_or_one_leader_changes_what_is_followed) {
  // Either fighter's +434 holds everything, even the edges.
  for (uint32_t side = 0; side < 2; side++) {
    CASE("hold side", side);
    set_up(0, 150);
    player_work[0].floor_y = 200;
    // A marker that a normal frame would replace. Without the hold, these positions would move
    // both x and y by 8.
    scroll().left_edge = 1234;
    player_work[side].scroll_hold = 1;
    step();
    EXPECT_EQ(scroll().x.v, 0);
    EXPECT_EQ(scroll().y.v, 0);
    EXPECT_EQ(scroll().left_edge, 1234);
  }
  // Both +350 set: only one fighter is followed, player 1 when its byte is 1.
  struct row {
    int8_t p1, p2;
    double x;
  };
  // Player 1 alone gives -100 + 96 = -4, reached at once. Player 2 alone gives 150 - 96 = 54,
  // capped at 8 for the frame. Followed together, they ease to the midpoint: 25 / 4 = 6.25.
  const row rows[] = {{1, 1, -4.0}, {2, 1, 8.0}, {1, 0, 6.25}};  // the last: both followed
  for (const row& r : rows) {
    CASE("p1 +350", r.p1);
    set_up(-100, 150);  // alone each is beyond a margin; together 250 apart, midpoint 25
    player_work[0].move_priority = r.p1;
    player_work[1].move_priority = r.p2;
    step();
    EXPECT_EQ(scroll().x.v, fixed(r.x));
  }
}
