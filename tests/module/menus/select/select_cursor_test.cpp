// The character phase's cursor: lever codes, the corrections of each cell kind, the entry under
// the point and the grid cursor, moving off taken characters, the next member's roulette, the
// colour clash rule, the map patches and the mends for maps that break their invariants.
#include "tests/module/menus/select/select_fixture.h"
#include "tests/module/framework/module_test.h"

namespace {

using namespace select_test;

PLW* side0() { return &player_work[0]; }

// A fresh map of kind-13 cells (no correction) with one cell (cx, cy) of the given kind.
void one_cell(uint32_t cx, uint32_t cy, uint8_t kind) {
  memset(cursor_map, 13, sizeof cursor_map);
  // The map is stored row by row, 20 cells to a row, so cell (2, 2) is index 42.
  cursor_map[cy * 20 + cx] = kind;
}

}  // namespace

TEST(select_cursor, lever_codes_and_moves) {
  struct row {
    const char* label;
    uint16_t held;
    int32_t code, dx, dy;
  };
  // A held direction moves the point 4 units on its axis and y grows upward, so up+left takes
  // (100, 200) to (96, 204). Left wins when left and right are held together. Code 255 stands for
  // no direction and leaves the point where it was.
  const row rows[] = {
      {"up+left", pad_up | pad_left, 3, -4, 4},      {"down+left", pad_down | pad_left, 5, -4, -4},
      {"up+right", pad_up | pad_right, 1, 4, 4},     {"down+right", pad_down | pad_right, 7, 4, -4},
      {"left+right", pad_left | pad_right, 0, -4, 0}, {"right", pad_right, 4, 4, 0},
      {"up", pad_up, 2, 0, 4},                       {"down", pad_down, 6, 0, -4},
      {"nothing", 0x0010, 255, 0, 0},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    fresh_select();
    cursor_point[0] = 100;
    cursor_point[1] = 200;
    // This has to follow fresh_select, which clears both pads and points each player record at its
    // own.
    set_pad(0, r.held);
    EXPECT_EQ(point_lever_ck(side0()), r.code);
    EXPECT_EQ(cursor_point[0], 100 + r.dx);
    EXPECT_EQ(cursor_point[1], 200 + r.dy);
  }
}

// A full push lands just outside the cell: right gives 96, the first x of cell 3, and left gives
// 63, the last x of cell 1. The half cells move the point just across their diagonal instead. In
// kind 9, (74, 84) has offsets (10, 20) in the cell, and code 4 lowers y to 73, offset 9, one less
// than the x offset.
TEST(select_cursor, corrections_by_cell_kind) {
  struct row {
    const char* label;
    uint8_t kind;
    int32_t code, x, y, x_after, y_after;
  };
  // Cell (2, 2) spans x 64-95, y 64-95.
  const row rows[] = {
      {"1 pushes right", 1, 4, 70, 70, 96, 70},
      {"2 pushes left", 2, 0, 70, 70, 63, 70},
      {"3 pushes up", 3, 2, 70, 70, 70, 96},
      {"4 pushes down", 4, 6, 70, 70, 70, 63},
      {"5 code 1 right", 5, 1, 70, 70, 96, 70},
      {"5 code 4 down", 5, 4, 70, 70, 70, 63},
      {"5 below its diagonal", 5, 0, 66, 66, 66, 63},
      {"6 above", 6, 0, 80, 66, 80, 96},
      {"7 code 5 left", 7, 5, 70, 70, 63, 70},
      {"8 right half", 8, 0, 80, 66, 80, 63},
      {"9 code 4", 9, 4, 74, 84, 74, 73},
      {"9 code 1", 9, 1, 74, 84, 85, 84},
      {"9 code 0", 9, 0, 74, 84, 80, 79},
      {"9 allowed half", 9, 0, 84, 74, 84, 74},
      {"10 code 6", 10, 6, 66, 66, 92, 66},
      {"11 code 0", 11, 0, 80, 66, 80, 81},
      {"12 code 2", 12, 2, 90, 90, 70, 90},
      {"13 no change", 13, 0, 70, 90, 70, 90},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    fresh_select();
    one_cell(2, 2, r.kind);
    cursor_point[0] = r.x;
    cursor_point[1] = r.y;
    // The correction is called on its own, so the lever code comes from the row and no lever
    // movement is added to the point.
    point_hosei(side0(), r.code);
    EXPECT_EQ(cursor_point[0], r.x_after);
    EXPECT_EQ(cursor_point[1], r.y_after);
  }
}

TEST(select_cursor, a_map_without_a_resting_cell_puts_the_point_back) {
  struct row {
    const char* label;
    uint8_t kind_a, kind_b;
  };
  // Two walls pushing into each other, and a kind the map does not know.
  const row rows[] = {{"walls in a circle", 1, 2}, {"unknown kind", 0, 0}, {"kind 15", 15, 15}};
  for (const row& r : rows) {
    CASE(r.label, 0);
    fresh_select();
    memset(cursor_map, 13, sizeof cursor_map);
    cursor_map[2 * 20 + 2] = r.kind_a;
    cursor_map[2 * 20 + 3] = r.kind_b;
    // The point starts in cell (1, 2), and the lever takes x from 60 to 64, into cell (2, 2). In
    // the first row kind 1 then pushes it to 96 and kind 2 back to 95, so it never settles. The
    // expected x is 60, the position before the lever moved it, not 64.
    cursor_point[0] = 60;
    cursor_point[1] = 70;
    set_pad(0, pad_right);
    // The count runs on across rows, so the check compares it with its value just before the call.
    uint32_t before = flow_test::hole_calls("cursor_map");
    cursor_sub2(side0());
    EXPECT_EQ(cursor_point[0], 60);
    EXPECT_EQ(cursor_point[1], 70);
    EXPECT_EQ(flow_test::hole_calls("cursor_map"), before + 1);
  }
  // A point pushed off the map.
  fresh_select();
  // With kind 4 in every cell there is nowhere to stop: y goes from 40 to 36 by the lever, then to
  // 31, then to -1, below the map.
  memset(cursor_map, 4, sizeof cursor_map);
  cursor_point[0] = 40;
  cursor_point[1] = 40;
  set_pad(0, pad_down);
  cursor_sub2(side0());
  EXPECT_EQ(cursor_point[0], 40);
  EXPECT_EQ(cursor_point[1], 40);
}

TEST(select_cursor, the_grid_cursor_follows_free_entries_only) {
  struct row {
    const char* label;
    uint32_t cx, cy;
    uint8_t members, same_ok;
    uint32_t locked;
    uint8_t column, row;
  };
  // The grid cursor starts at (5, 0); the point is put on cell (cx, cy).
  const row rows[] = {
      {"free character", 9, 1, 0, 0, 99, 9, 1},
      {"locked character", 9, 1, 0, 0, 25, 5, 0},
      {"a member already taken", 2, 0, 2, 0, 99, 5, 0},
      {"a member, repeats allowed", 2, 0, 2, 1, 99, 2, 0},
      {"end cell before the first member", 1, 3, 0, 0, 99, 5, 0},
      {"end cell after it", 1, 3, 1, 0, 99, 1, 3},
      {"random cell", 15, 3, 0, 0, 99, 15, 3},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    SYSTEM_WORK* s = fresh_select();
    plain_grid();
    // Ids run from 0 to 47, so 99 in a row means nothing is locked. Id 25 is the grid cell at
    // column 9, row 1.
    if (r.locked < 48) s->unlock_bits[r.locked / 32] &= ~(1u << (r.locked % 32));
    s->same_char_ok = r.same_ok;
    sel_cursor_maps_build();
    // A locked character's grid cell is empty, but the map still names it.
    memcpy(map_id, map_id_tbl, sizeof map_id);
    // The grid is copied back as well, so cell (9, 1) still holds 25 and the expected refusal does
    // not rest on an empty cell.
    memcpy(cursor_id, cursor_id_tbl, sizeof cursor_id);
    // The slot number is also the count of members already chosen. With 2, both 7 and 2 are taken,
    // so cell (2, 0) is refused unless repeats are allowed.
    sel_work()->team_slot[0] = r.members;
    player_work[0].team_char[0] = 7;
    player_work[0].team_char[1] = 2;
    sel_work()->cursor_cell[0][0] = 5;
    sel_work()->cursor_cell[0][1] = 0;
    cursor_point[0] = static_cast<int32_t>(32 * r.cx + 20);
    // Offsets (20, 4) lie in the half of a kind-9 cell where the point may rest, so no correction
    // moves it to another cell first.
    cursor_point[1] = static_cast<int32_t>(32 * r.cy + 4);
    cursor_sub2(side0());
    EXPECT_EQ(sel_work()->cursor_cell[0][0], r.column);
    EXPECT_EQ(sel_work()->cursor_cell[0][1], r.row);
  }
}

TEST(select_cursor, split_cells_name_their_own_or_the_left_entry) {
  struct row {
    const char* label;
    uint8_t kind;
    int32_t xi, yi;
    uint8_t column;
  };
  // Kind 13 splits along the rising diagonal, kind 14 along the falling one. Offsets (5, 5) are
  // left of the falling diagonal and so name the entry of column 3, while (20, 20) name the cell's
  // own column 4.
  const row rows[] = {
      {"13 below", 13, 20, 5, 4}, {"13 above", 13, 5, 20, 3},
      {"14 right", 14, 20, 20, 4}, {"14 left", 14, 5, 5, 3},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    fresh_select();
    plain_grid();
    sel_cursor_maps_build();
    cursor_map[20 + 4] = r.kind;
    sel_work()->cursor_cell[0][0] = 0;
    sel_work()->cursor_cell[0][1] = 0;
    cursor_point[0] = 32 * 4 + r.xi;
    cursor_point[1] = 32 + r.yi;
    cursor_sub2(side0());
    EXPECT_EQ(sel_work()->cursor_cell[0][0], r.column);
    EXPECT_EQ(sel_work()->cursor_cell[0][1], 1);
  }
}

TEST(select_cursor, bad_entries_and_grid_positions_stop_the_frame) {
  struct row {
    const char* label;
    uint8_t entry, column, row;
  };
  const row rows[] = {{"entry above 51", 60, 2, 2}, {"column past 15", 20, 16, 0}, {"row past 7", 20, 3, 8}};
  for (const row& r : rows) {
    CASE(r.label, 0);
    fresh_select();
    plain_grid();
    sel_cursor_maps_build();
    memset(map_id, r.entry, sizeof map_id);
    // id_cursor holds a column and row pair for each entry, so entry 20 is at bytes 40 and 41. The
    // first row leaves a valid position here, because its entry 60 must be refused before any
    // position is used.
    id_cursor[2 * 20] = r.column;
    id_cursor[2 * 20 + 1] = r.row;
    sel_work()->cursor_cell[0][0] = 5;
    sel_work()->cursor_cell[0][1] = 1;
    cursor_point[0] = 40;
    cursor_point[1] = 4;
    cursor_sub2(side0());
    EXPECT_EQ(sel_work()->cursor_cell[0][0], 5);
    EXPECT_EQ(sel_work()->cursor_cell[0][1], 1);
  }
}

TEST(select_cursor, moving_off_a_taken_character_and_the_next_roulette) {
  fresh_select();
  plain_grid();
  sel_cursor_maps_build();
  PLW* p = side0();
  // Slot 2 is the one being chosen, so only 9 and 10 count as taken; the 0 after them is not a
  // finished choice.
  const uint8_t team[4] = {9, 10, 0, 255};
  memcpy(p->team_char, team, 4);
  sel_work()->team_slot[0] = 2;
  // Column 9 is right of the boundary 8: the cursor moves left, past the taken 10 and 9.
  sel_work()->cursor_cell[0][0] = 10;
  sel_work()->cursor_cell[0][1] = 0;
  cursor_ck2(p);
  EXPECT_EQ(sel_work()->cursor_cell[0][0], 8);
  // A row with nothing free: the cursor stays.
  memset(cursor_id, sel_id_empty, 16);
  // The cell under the cursor keeps its taken character while the rest of the row is empty, so a
  // search is needed but finds nothing.
  cursor_id[10] = 10;
  sel_work()->cursor_cell[0][0] = 10;
  cursor_ck2(p);
  EXPECT_EQ(sel_work()->cursor_cell[0][0], 10);

  // On a random cell the next member restarts the roulette from ((5 + 3) x 7) mod 48 = 8.
  sel_cursor_maps_build();
  sel_work()->cursor_cell[0][0] = 0;
  sel_work()->cursor_cell[0][1] = 3;
  sel_work()->roulette_idx[0] = 5;
  sys_work()->unlock_bits[0] &= ~(1u << 9);  // 9 locked as well as taken
  sel_next_player_set(p);
  // pl_rand_tbl maps each index to itself here, so indexes read as characters. Character 8 is
  // free, yet 11 is expected: the start index is stepped past before testing begins.
  EXPECT_EQ(sel_work()->roulette_idx[0], 11);  // 9 locked, 10 taken
  EXPECT_EQ(p->wk.char_id, 11);
  EXPECT_EQ(p->team_char[2], 11);
  EXPECT_EQ(sel_work()->delay_ctr[0], 3);
  EXPECT_EQ(reload_flag, 1u);
}

TEST(select_cursor, colour_clashes_move_to_the_next_free_colour) {
  struct row {
    const char* label;
    uint8_t other_colour, own_colour, request, edit;
    uint8_t result;
  };
  // The call is for side 1's second member, character 12, which is also side 0's first member and
  // side 1's own first. In the third row 3 and 4 are both in use, so the result is 5.
  const row rows[] = {
      {"no clash", 5, 6, 3, 0, 3},
      {"the other side has it", 3, 6, 3, 0, 4},
      {"both sides' members in a row", 3, 4, 3, 0, 5},
      {"wraps past 7", 7, 6, 7, 0, 0},
      {"edit colour 8 is a ninth", 7, 6, 7, 1, 8},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    SYSTEM_WORK* s = fresh_select();
    s->edit_colours = r.edit;
    // The edit bit for character 12 is set in every row, so edit_colours alone decides whether 7
    // is followed by 8 or wraps to 0.
    s->edit_colour_bits[0] = 1u << 12;
    PLW* p0 = &player_work[0];
    PLW* p1 = &player_work[1];
    const uint8_t t0[4] = {12, 30, 255, 255}, t1[4] = {12, 12, 255, 255};
    memcpy(p0->team_char, t0, 4);
    memcpy(p1->team_char, t1, 4);
    p0->team_colour[0] = r.other_colour;
    p1->team_colour[0] = r.own_colour;
    EXPECT_EQ(sel_color_set(1, 1, r.request), r.result);
  }
  EXPECT_EQ(sel_color_set(0, 2, 3), 0u);  // no character in that slot
}

TEST(select_cursor, grid_and_map_patches_follow_the_locks_and_style) {
  struct row {
    const char* label;
    bool lock_0f, lock_2d, lock_1f, lock_2e;
    uint8_t style;
    uint16_t cell;
    uint8_t id, kind;
  };
  // When one of a pair is locked, the other takes over the cell: with 0f locked, cell 83 names 45,
  // which is 2d. With both locked, cell 84 names 48, a random cell.
  const row rows[] = {
      {"0f and 2d locked", true, true, false, false, 0, 84, 48, 10},
      {"0f locked", true, false, false, false, 0, 83, 45, 9},
      {"2d locked", false, true, false, false, 0, 83, 15, 11},
      {"1f and 2e locked", false, false, true, true, 0, 294, 50, 12},
      {"1f locked", false, false, true, false, 0, 295, 46, 12},
      {"2e locked", false, false, false, true, 0, 295, 31, 9},
      {"team style", false, false, false, false, 2, 86, 33, 10},
      {"nothing locked", false, false, false, false, 0, 86, 86, 86},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    SYSTEM_WORK* s = fresh_select();
    plain_grid();
    // Each table entry holds its own index modulo 128, so an unpatched cell is easy to recognise:
    // 86 stays 86. The fill must come after plain_grid, which writes the same tables, and before
    // the build that reads them.
    for (uint32_t k = 0; k < 360; k++) {
      map_id_tbl[k] = static_cast<uint8_t>(k & 0x7F);
      cursor_map_tbl[k] = static_cast<uint8_t>(k & 0x7F);
    }
    const struct {
      bool lock;
      uint32_t id;
    } locks[] = {{r.lock_0f, 0x0F}, {r.lock_2d, 0x2D}, {r.lock_1f, 0x1F}, {r.lock_2e, 0x2E}};
    for (const auto& l : locks) {
      // The locks span two 32-bit words: 0x2D is 45, so it clears bit 13 of word 1.
      if (l.lock) s->unlock_bits[l.id / 32] &= ~(1u << (l.id % 32));
    }
    s->team_style = r.style;
    sel_cursor_maps_build();
    EXPECT_EQ(map_id[r.cell], r.id);
    EXPECT_EQ(cursor_map[r.cell], r.kind);
    EXPECT_EQ(cursor_id[0x0F], r.lock_0f ? sel_id_empty : 0x0F);
    // Index 49 is the end cell at (1, 3), which a team style other than 0 removes from the grid.
    EXPECT_EQ(cursor_id[3 * 16 + 1], r.style != 0 ? sel_id_empty : sel_id_end0);
  }
}
