// The network pad words, the decide and cancel tests and the lever checks: frame-by-frame pad
// scripts through the pad record, the keyboard bytes, skip tables and the grid of the Tab check.
#include "tests/module/net/net_fixture.h"

using namespace net_test;

namespace {

// The checks take these by address through port_addr and write the new position back. fresh_levers
// clears the skip table but not the three positions, so a test sets its own start first.
uint8_t cursor, grid_column, grid_row;
uint8_t skip[16];

// Runs before each table row: a key, pad word or timer left by the row before would change which
// bits count as new or hold back a repeat.
void fresh_levers() {
  fresh();
  memset(kbd, 0, sizeof kbd);
  memset(Psw, 0, sizeof Psw);
  memset(skip, 0, sizeof skip);
  tk_lever_ck_wait = tk_ns_lever_ck_wait = tk_lever_ck3_wait_v = tk_lever_ck3_wait_h = wait__477 = 0;
  tk_lever_ck_tou_wait_tab = tk_lever_ck_tou_wait_v = tk_lever_ck_tou_wait_h = 0;
}

// One frame of player 1's pad: the word held now, the previous frame's word kept as the old one.
void pad(uint16_t held) {
  // The old word has to be saved before the new one is stored, or both would be equal and no bit
  // would count as new. After fresh_levers, two calls of pad(0x2) give old 0 and new 0x2, then old
  // 0x2 and new 0.
  Psw[0].old = Psw[0].sw;
  Psw[0].sw = held;
  tk_sw_set();
}

uint16_t word(uint32_t i) {
  uint16_t v;
  memcpy(&v, tk_dc_sw + 2 * i, 2);
  return v;
}

int32_t sounds_of(int32_t id) {
  int32_t n = 0;
  for (int32_t i = 0; i < sound_count && i < 16; i++) n += sounds[i] == id;
  return n;
}

using lever_fn = int32_t (*)(uint32_t, int32_t, int32_t);

}  // namespace

// New means held now and not on the previous frame: 0x23 & ~0x21 = 0x02 for player 1, 0x10 & ~0x18
// = 0 for player 2.
TEST(net_levers, the_pad_words_hold_each_players_held_previous_and_new_bits) {
  fresh_levers();
  Psw[0].sw = 0x23;
  Psw[0].old = 0x21;
  Psw[1].sw = 0x10;
  Psw[1].old = 0x18;
  tk_dc_sw[6] = tk_dc_sw[7] = 0x77;  // word 3 is not the check's
  tk_sw_set();
  EXPECT_EQ(word(0), 0x23);
  EXPECT_EQ(word(1), 0x21);
  EXPECT_EQ(word(2), 0x02);
  EXPECT_EQ(word(3), 0x7777);
  EXPECT_EQ(word(4), 0x10);
  EXPECT_EQ(word(5), 0x18);
  EXPECT_EQ(word(6), 0x00);
  EXPECT_EQ(tk_sw_on_ck(0x2), 1);
  EXPECT_EQ(tk_pad_bit_ck(0x22), 1);
  EXPECT_EQ(tk_sw_on_ck(0x1), 0);  // held, not new
  // Bit 0x1 fails tk_sw_on_ck but passes here: this check accepts a bit that is not newly pressed,
  // whatever its name suggests.
  EXPECT_EQ(tk_sw_new_ck(0x1), 1);
  EXPECT_EQ(tk_sw_new_ck(0x10), 0);  // player 2's bits are not looked at
}

// Bit 0x20 or raw key 0x28 decides, bit 0x10 or raw key 0x29 cancels. The two answers are
// independent: 0x30 newly pressed gives 1 for both.
TEST(net_levers, decide_and_cancel_take_the_new_bit_or_the_key_of_this_frame) {
  struct row {
    uint16_t held, previous;
    uint8_t raw_key;
    int32_t ok, cancel;
  } rows[] = {
      {0, 0, 0x28, 1, 0},     {0x20, 0, 0, 1, 0},   {0x20, 0x20, 0, 0, 0},  // held only: no
      {0, 0, 0x29, 0, 1},     {0x10, 0, 0, 0, 1},   {0x10, 0x10, 0, 0, 0},
      {0x30, 0, 0, 1, 1},     {0, 0, 0x2B, 0, 0},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE("row", i++);
    fresh_levers();
    Psw[0].sw = r.held;
    Psw[0].old = r.previous;
    tk_sw_set();
    // Set after tk_sw_set, so the pad words cannot carry the key.
    kbd[2] = r.raw_key;
    EXPECT_EQ(tk_sw_OK_ck(), r.ok);
    EXPECT_EQ(tk_sw_CANCEL_ck(), r.cancel);
  }
}

// The press on frame 1 moves and loads 20. Frames 2 to 21 count that down, frame 22 moves and
// loads 10, frames 23 to 32 count again, and so on to 33 and 44. With max 2 and wrapping, the
// cursor goes 0, 1, 2, 0, 1.
TEST(net_levers, a_held_direction_moves_on_its_press_21_frames_later_then_every_11) {
  const struct {
    lever_fn fn;
    int32_t sound;
  } checks[] = {{&tk_lever_ck, 1}, {&tk_ns_lever_ck, 0}, {&tk_lever_ck3, 1}};
  int k = 0;
  for (const auto& c : checks) {
    CASE("check", k++);
    fresh_levers();
    cursor = 0;
    int32_t moves[64], n = 0;
    uint8_t at[64];
    for (int32_t frame = 1; frame <= 44 && n < 64; frame++) {
      pad(0x2);
      if (c.fn(port_addr(&cursor), 2, 0) != 0) {
        at[n] = cursor;
        moves[n++] = frame;
      }
    }
    // Stops here on a wrong count, since with fewer moves the loop below would read unset entries.
    ASSERT_EQ(n, 4);
    const int32_t want_frames[] = {1, 22, 33, 44};
    const uint8_t want_at[] = {1, 2, 0, 1};
    for (int32_t i = 0; i < 4; i++) {
      EXPECT_EQ(moves[i], want_frames[i]);
      EXPECT_EQ(at[i], want_at[i]);
    }
    EXPECT_EQ(sounds_of(144), 4 * c.sound);
    EXPECT_EQ(sound_count, 4 * c.sound);
  }
}

// Bit 0 of the mode picks the axis (0 vertical, 1 horizontal) and bit 1 clamps instead of
// wrapping. Pad bits 0x1 and 0x2 go back and forward vertically, 0x4 and 0x8 horizontally. With
// max 3 a start of 9 goes back to 2, but a refused forward move leaves the 9 as it was.
TEST(net_levers, clamped_ends_wrap_modes_and_the_back_direction_first) {
  struct row {
    const char* what;
    uint8_t from;
    int32_t max, mode;
    uint16_t new_bits;
    int32_t moved;
    uint8_t to;
  } rows[] = {
      {"vertical wrap back from 0", 0, 3, 0, 0x1, 1, 3},
      {"horizontal wrap forward at max", 3, 3, 1, 0x8, 1, 0},
      {"horizontal ignores up", 1, 3, 1, 0x1, 0, 1},
      {"vertical clamped back at 0", 0, 3, 2, 0x1, 0, 0},
      {"horizontal clamped forward at max", 3, 3, 3, 0x8, 0, 3},
      {"horizontal clamped back", 2, 3, 3, 0x4, 1, 1},
      {"back and forward together: back", 1, 3, 0, 0x3, 1, 0},
      {"a byte past max counts as max, clamped", 9, 3, 2, 0x2, 0, 9},
      {"a byte past max counts as max, back", 9, 3, 2, 0x1, 1, 2},
      {"a byte past max counts as max, wrap", 200, 3, 0, 0x2, 1, 0},
  };
  for (const row& r : rows) {
    CASE(r.what, 0);
    fresh_levers();
    cursor = r.from;
    pad(r.new_bits);
    EXPECT_EQ(tk_lever_ck(port_addr(&cursor), r.max, r.mode), r.moved);
    EXPECT_EQ(cursor, r.to);
    EXPECT_EQ(sound_count, r.moved);
  }
}

TEST(net_levers, held_at_a_clamped_end_reloads_the_timer_without_moving_or_sounding) {
  fresh_levers();
  cursor = 2;
  pad(0x2);
  EXPECT_EQ(tk_lever_ck(port_addr(&cursor), 2, 2), 0);
  EXPECT_EQ(tk_lever_ck_wait, 20);
  int32_t reloads = 0;
  for (int32_t frame = 2; frame <= 60; frame++) {
    pad(0x2);
    // Read before the call, because the call both counts the timer down and reloads it.
    int16_t before = tk_lever_ck_wait;
    EXPECT_EQ(tk_lever_ck(port_addr(&cursor), 2, 2), 0);
    if (before == 0) {
      EXPECT_EQ(tk_lever_ck_wait, 10);
      reloads++;
    }
  }
  EXPECT_EQ(reloads, 4);  // frames 22, 33, 44, 55
  EXPECT_EQ(cursor, 2);
  EXPECT_EQ(sound_count, 0);
}

TEST(net_levers, the_arrow_keys_move_the_keyboard_check_with_a_timer_per_axis) {
  fresh_levers();
  cursor = 0;
  // Builds empty pad words, so the moves below come from the keyboard bytes alone.
  pad(0);
  kbd[2] = 0x51;  // down arrow pressed this frame
  EXPECT_EQ(tk_lever_ck3(port_addr(&cursor), 3, 0), 1);
  EXPECT_EQ(cursor, 1);
  EXPECT_EQ(tk_lever_ck3_wait_v, 20);
  // The horizontal timer is its own: a held right arrow moves at once.
  kbd[2] = 0;
  // kbd[0] holds a key that is down, kbd[2] one pressed this frame. A held key needs its timer at
  // 0 and then loads 10, where a new press loads 20.
  kbd[0] = 0x4F;
  EXPECT_EQ(tk_lever_ck3(port_addr(&cursor), 3, 3), 1);
  EXPECT_EQ(cursor, 2);
  EXPECT_EQ(tk_lever_ck3_wait_h, 10);
  // A held key waits for its axis' timer; the plain check ignores the keys.
  kbd[0] = 0x51;
  EXPECT_EQ(tk_lever_ck3(port_addr(&cursor), 3, 0), 0);
  EXPECT_EQ(tk_lever_ck3_wait_v, 19);
  kbd[2] = 0x52;
  EXPECT_EQ(tk_lever_ck(port_addr(&cursor), 3, 0), 0);
  // The new up key moves although the vertical timer stands at 19 and the down key is still in
  // kbd[0]: a fresh press does not wait.
  EXPECT_EQ(tk_lever_ck3(port_addr(&cursor), 3, 0), 1);
  EXPECT_EQ(cursor, 1);
}

// A nonzero byte marks an entry as unavailable. Max is 5, so six entries count: wrapping forward
// from 4 passes 5 and lands on 0. Clamped forward ends on max even when max is marked, while
// clamped back stays put if nothing below is available.
TEST(net_levers, the_skipping_check_passes_over_unavailable_entries) {
  struct row {
    const char* what;
    uint8_t skip[6];
    uint8_t from;
    int32_t mode;
    uint16_t new_bits;
    int32_t moved;
    uint8_t to;
  } rows[] = {
      {"wrap forward over one", {0, 1, 0, 1, 0, 1}, 0, 1, 0x8, 1, 2},
      {"wrap forward round the end", {0, 1, 0, 1, 0, 1}, 4, 1, 0x8, 1, 0},
      {"wrap back round the start", {0, 1, 0, 1, 0, 1}, 0, 1, 0x4, 1, 4},
      {"clamped forward over one", {0, 1, 0, 1, 0, 1}, 2, 3, 0x8, 1, 4},
      {"clamped back over one", {0, 1, 0, 1, 0, 1}, 4, 3, 0x4, 1, 2},
      {"clamped back with none below", {1, 1, 0, 1, 0, 1}, 2, 3, 0x4, 0, 2},
      {"clamped forward ends at max", {0, 1, 0, 1, 0, 1}, 4, 3, 0x8, 1, 5},
      {"clamped forward at max", {0, 0, 0, 0, 0, 0}, 5, 3, 0x8, 0, 5},
      {"all unavailable, wrapping", {1, 1, 1, 1, 1, 1}, 3, 1, 0x8, 0, 3},
      {"all unavailable, wrapping back", {1, 1, 1, 1, 1, 1}, 3, 0, 0x1, 0, 3},
      {"a byte past max counts as max", {0, 0, 0, 0, 0, 0}, 250, 2, 0x1, 1, 4},
  };
  for (const row& r : rows) {
    CASE(r.what, 0);
    fresh_levers();
    memcpy(skip, r.skip, 6);
    // Past the table an available entry that no move may reach.
    memset(skip + 6, 0xEE, sizeof skip - 6);
    skip[6] = 0;
    cursor = r.from;
    pad(r.new_bits);
    EXPECT_EQ(tk_lever_ck4(port_addr(&cursor), 5, r.mode, port_addr(skip)), r.moved);
    EXPECT_EQ(cursor, r.to);
    EXPECT_EQ(sound_count, r.moved);
    // The press loads the timer in the refused rows as well.
    EXPECT_EQ(wait__477, 20);
  }
}

// Cells lie row by row, index = 2 * row + column. Tab from cell 0 with 1 and 2 marked lands on 3,
// which is column 1 of row 1. Right from column 0 onto a marked column 1 comes back round to 0 and
// still counts as a move, whereas Tab with one cell available reports none.
TEST(net_levers, the_grid_check_tabs_through_available_cells_and_wraps_rows) {
  struct row {
    const char* what;
    uint8_t skip[8];
    uint8_t column, row;
    uint16_t new_bits;
    // The modifiers go to kbd[3]; 0x02 and 0x20 both act as Shift.
    uint8_t raw_key, modifiers;
    int32_t moved;
    uint8_t to_column, to_row;
  } rows[] = {
      {"tab from the last available cell", {0, 0, 0, 0, 0, 0, 1, 1}, 1, 2, 0, 0x2B, 0, 1, 0, 0},
      {"tab passes unavailable cells", {0, 1, 1, 0, 0, 0, 0, 0}, 0, 0, 0, 0x2B, 0, 1, 1, 1},
      {"shift tab goes back", {0, 0, 0, 0, 0, 0, 0, 0}, 0, 1, 0, 0x2B, 0x02, 1, 1, 0},
      {"shift tab from the first", {0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 0x2B, 0x20, 1, 1, 3},
      {"tab with one cell available", {1, 1, 1, 0, 1, 1, 1, 1}, 1, 1, 0, 0x2B, 0, 0, 1, 1},
      {"up on row 0 keeps the column", {0, 0, 0, 0, 0, 0, 0, 0}, 1, 0, 0x1, 0, 0, 1, 1, 3},
      {"down on the last row", {0, 0, 0, 0, 0, 0, 0, 0}, 1, 3, 0x2, 0, 0, 1, 1, 0},
      {"down onto an unavailable cell", {0, 0, 0, 1, 0, 0, 0, 0}, 1, 0, 0x2, 0, 0, 1, 0, 1},
      {"up arrow key", {0, 0, 0, 0, 0, 0, 0, 0}, 0, 2, 0, 0x52, 0, 1, 0, 1},
      {"right onto an unavailable cell", {0, 0, 0, 1, 0, 0, 0, 0}, 0, 1, 0x8, 0, 0, 1, 0, 1},
      {"right on the last column", {0, 0, 0, 0, 0, 0, 0, 0}, 1, 1, 0x8, 0, 0, 1, 0, 1},
      {"left on column 0", {0, 0, 0, 0, 0, 0, 0, 0}, 0, 2, 0x4, 0, 0, 1, 1, 2},
      {"left arrow key", {0, 0, 0, 0, 0, 0, 0, 0}, 1, 2, 0, 0x50, 0, 1, 0, 2},
      {"nothing pressed", {0, 0, 0, 0, 0, 0, 0, 0}, 1, 2, 0, 0, 0, 0, 1, 2},
      {"a row past the grid counts as the last", {0, 0, 0, 0, 0, 0, 0, 0}, 0, 9, 0x2, 0, 0, 1, 0, 0},
  };
  for (const row& r : rows) {
    CASE(r.what, 0);
    fresh_levers();
    memcpy(skip, r.skip, 8);
    memset(skip + 8, 0, sizeof skip - 8);
    grid_column = r.column;
    grid_row = r.row;
    pad(r.new_bits);
    kbd[2] = r.raw_key;
    kbd[3] = r.modifiers;
    EXPECT_EQ(tk_lever_ck_tou(port_addr(&grid_column), port_addr(&grid_row), 2, 4, port_addr(skip)), r.moved);
    EXPECT_EQ(grid_column, r.to_column);
    EXPECT_EQ(grid_row, r.to_row);
    EXPECT_EQ(sounds_of(144), r.moved);
  }
}

TEST(net_levers, the_grid_checks_timers_run_apart) {
  fresh_levers();
  memset(skip, 0, sizeof skip);
  grid_column = grid_row = 0;
  // A held Tab moves only when its timer is out; the directions are still looked at meanwhile.
  kbd[2] = 0x2B;
  pad(0);
  EXPECT_EQ(tk_lever_ck_tou(port_addr(&grid_column), port_addr(&grid_row), 2, 4, port_addr(skip)), 1);
  EXPECT_EQ(tk_lever_ck_tou_wait_tab, 20);
  kbd[2] = 0;
  // Moving 0x2B from kbd[2] to kbd[0] turns the press into a hold, so Tab only counts 20 down to
  // 19 and the new down bit gets its turn.
  kbd[0] = 0x2B;
  pad(0x2);  // down newly pressed
  EXPECT_EQ(tk_lever_ck_tou(port_addr(&grid_column), port_addr(&grid_row), 2, 4, port_addr(skip)), 1);
  EXPECT_EQ(tk_lever_ck_tou_wait_tab, 19);
  EXPECT_EQ(grid_row, 1);
  // Down still held: the vertical timer counts and the horizontal check runs.
  pad(0xA);
  EXPECT_EQ(tk_lever_ck_tou(port_addr(&grid_column), port_addr(&grid_row), 2, 4, port_addr(skip)), 1);
  EXPECT_EQ(tk_lever_ck_tou_wait_v, 19);
  // Right is new in this word, so it moves without waiting and loads 20 in the same call that
  // counts the vertical timer to 19.
  EXPECT_EQ(tk_lever_ck_tou_wait_h, 20);
  EXPECT_EQ(grid_column, 0);  // right, newly pressed on the last column
}
