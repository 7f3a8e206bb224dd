// The screen-wide drawing aids: the players' names (place, source, when none are drawn), faded
// palettes, the reversal flash's render states, and the call order of the network screens' and
// demo scene 23's frame drawing.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/graphics/sprite_sheet.h"
#include "port/runtime/pacing.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/graphics/draw_calls.h"
#include "tests/module/hal/raster_fixture.h"

using namespace draw_calls;

TEST(player_names, places_and_sources) {
  scope rec;
  fresh_fight(3);
  SystemWork[275] = 0xF6;  // -10: the names' line moves up
  player_work[1].wk.colour = 8;  // player 2 shows its side's entered name
  draw_playe_name();
  const call* n[4];
  const call* f[4];
  ASSERT_EQ(calls_of(c_no2code, n, 4), 2u);
  ASSERT_EQ(calls_of(c_fontput, f, 4), 2u);
  // Names sit 8 bytes apart in the table, so character 3 starts at byte 24. Player 2 has colour 8
  // and takes its text from the system work instead.
  EXPECT_EQ(static_cast<uint32_t>(n[0]->a), port_data_addr_player_name_init_tbl + 8 * 3);
  EXPECT_EQ(static_cast<uint32_t>(n[1]->a), port_addr(SystemWork) + 460);
  EXPECT_EQ(f[0]->a, 32);
  EXPECT_EQ(f[1]->a, 496);  // 8 codes end at 608
  for (int32_t i = 0; i < 2; i++) {
    EXPECT_EQ(f[i]->b, 50);
    EXPECT_EQ(f[i]->attribute, 16);
    EXPECT_STREQ(f[i]->text, "ABCDEFGH");
  }
  EXPECT_EQ(calls[0].what, c_gauge_grid);
  EXPECT_EQ(rs13(), 0u);
  EXPECT_EQ(rs93(), 50u);

  // Clearing the count drops the calls of the first draw. Without it the next lookup would find
  // four text calls instead of two.
  count = 0;
  no2code_length = 3;
  draw_playe_name();
  ASSERT_EQ(calls_of(c_fontput, f, 4), 2u);
  EXPECT_EQ(f[0]->a, 32);
  // The right-hand name is placed by its end: 3 codes of 14 give 608 - 42 = 566, where 8 codes
  // gave 608 - 112 = 496. The left-hand name starts at 32 whatever its length.
  EXPECT_EQ(f[1]->a, 566);
}

TEST(player_names, when_none_are_drawn) {
  // Each row pokes one or two bytes of the system work and gives the number of names still drawn.
  // Offset 51 is the high byte of a little-endian 16-bit word, so a 1 there reads as 256 and a
  // check of the low byte alone would miss it.
  struct row {
    const char* label;
    uint32_t offset;
    uint8_t value;
    uint32_t offset2;
    uint8_t value2;
    uint32_t names;
  } rows[] = {
      {"cockpit hidden", 314, 1, 0, 0, 0},
      {"joined side (s16, high byte)", 51, 1, 0, 0, 0},
      {"finish 4 with a hold", 283, 4, 284, 1, 0},
      {"finish 4 without a hold", 283, 4, 0, 0, 2},
      {"a hold without finish 4", 283, 3, 285, 1, 2},
  };
  for (const row& r : rows) {
    CASE(r.label, -1);
    scope rec;
    fresh_fight(3);
    SystemWork[r.offset] = r.value;
    // Rows without a second byte carry offset 0 and value 0. The OR then leaves byte 0 as it was,
    // where a plain store would clear it.
    SystemWork[r.offset2] = static_cast<uint8_t>(SystemWork[r.offset2] | r.value2);
    draw_playe_name();
    const call* f[4];
    EXPECT_EQ(calls_of(c_fontput, f, 4), r.names);
  }
}

// Character ids outside the 48 names and side bytes outside the two sides give no name for that
// player; the other player's name is still drawn.
TEST(player_names, bad_ids_draw_no_name) {
  // Valid ids are 0 to 47, so 48 is the first one past the table and 0xFF stands for -1. The last
  // row has a valid id, but colour 8 selects the entered name, and side 2 has none.
  struct row {
    const char* label;
    uint8_t char_id;
    int8_t colour;
    uint8_t side;
  } rows[] = {
      {"id 48", 48, 0, 0},
      {"id -1", 0xFF, 0, 0},
      {"entered name of side 2", 0, 8, 2},
  };
  for (const row& r : rows) {
    CASE(r.label, -1);
    scope rec;
    fresh_fight(3);
    player_work[0].wk.char_id = r.char_id;
    player_work[0].wk.colour = r.colour;
    player_work[0].side_no = r.side;
    draw_playe_name();
    const call* f[4];
    ASSERT_EQ(calls_of(c_fontput, f, 4), 1u);
    // The x of 496 belongs to the right-hand name, which proves that the surviving text is player
    // 2's.
    EXPECT_EQ(f[0]->a, 608 - 14 * 8);
  }
  scope rec;
  fresh_fight(3);
  player_work[1].wk.char_id = 47;  // the last name is there
  draw_playe_name();
  const call* n[4];
  ASSERT_EQ(calls_of(c_no2code, n, 4), 2u);
  EXPECT_EQ(static_cast<uint32_t>(n[1]->a), port_data_addr_player_name_init_tbl + 8 * 47);
}

namespace {

uint16_t darken(uint16_t c, uint32_t p) { return static_cast<uint16_t>((c & 0x7FFF) >> p); }
uint32_t saved_cell;

}  // namespace

TEST(fade_palette, colour_0_transparent_the_others_opaque) {
  // The operation table is shared with the other tests, so the replaced cell is kept here and put
  // back at the end.
  saved_cell = set_col_tbl[2];
  set_col_tbl[2] = port_slot_of(&darken);
  uint16_t source[16];
  // From i = 4 on the sum carries into bit 15 (0x7C00 + 0x444 = 0x8044), which the operation must
  // mask off: 0x0044 >> 1 = 0x0022, stored as 0x8022. Entry 0 is 0x7C00, not zero, so a zero
  // result for colour 0 can't come from the source.
  for (int32_t i = 0; i < 16; i++) source[i] = static_cast<uint16_t>(0x7C00 + 0x111 * i);
  // The fill pattern makes any field that is left unwritten recognisable afterwards. The changed
  // flag is then cleared so that its being set can be seen.
  memset(&ColorRam[5], 0xAB, sizeof ColorRam[5]);
  ColorRam[5].changed = 0;
  EXPECT_EQ(fade_col_set(port_addr(source), 5, 2, 1), 0);
  EXPECT_EQ(ColorRam[5].colour[0], 0);
  EXPECT_EQ(ColorRam[5].changed, 1);
  EXPECT_EQ(ColorRam[5].number, static_cast<int32_t>(0xABABABAB));  // the palette number is not written
  for (int32_t i = 1; i < 16; i++) {
    CASE("colour", i);
    EXPECT_EQ(ColorRam[5].colour[i], static_cast<uint16_t>(((source[i] & 0x7FFF) >> 1) | 0x8000));
  }
  set_col_tbl[2] = saved_cell;
}

TEST(fade_palette, bad_record_or_operation_is_a_hole) {
  COLOR_RAM before[16];
  memcpy(before, ColorRam, sizeof before);
  uint16_t source[16] = {};
  // The counter may already hold calls from earlier tests, so the check below compares against
  // this starting value.
  uint32_t holes = flow_test::hole_calls("fade_col_set record");
  EXPECT_EQ(fade_col_set(port_addr(source), 16, 0, 0), 0);
  EXPECT_EQ(fade_col_set(port_addr(source), 0xFFFFFFFFu, 0, 0), 0);
  EXPECT_EQ(memcmp(before, ColorRam, sizeof before), 0);
  EXPECT_EQ(flow_test::hole_calls("fade_col_set record"), holes + 2);

  // An operation past the table: its colours come back as holes, still marked opaque.
  fade_col_set(port_addr(source), 3, 7, 0);
  EXPECT_EQ(ColorRam[3].colour[0], 0);
  EXPECT_EQ(ColorRam[3].colour[15], 0x8000);
  EXPECT_TRUE(flow_test::hole_calls("set_col_tbl") > 0);
}

TEST(reverse_screen, restores_the_normal_blend_after_a_white_rectangle) {
  hal_test::frame_scope frame(640, 448, true);
  fixed_camera();
  port_hal_submit_begin(&hal_test::recording_backend);
  // Both states start at values other than the expected 0 and 50, so the checks pass only if the
  // drawing routine sets them itself.
  flSetRenderState(13, 0x20);
  flSetRenderState(93, 33);
  draw_reverse_screen();
  port_hal_submit_end();
  EXPECT_EQ(rs13(), 0u);
  EXPECT_EQ(rs93(), 50u);
  ASSERT_EQ(hal_test::batch_count, 1u);
  const port_hal_vertex* v = hal_test::batch_vertices(0);
  EXPECT_EQ(v[0].x, 0.5f);
  EXPECT_EQ(v[1].x, 640.5f);
  EXPECT_EQ(v[0].r, 0xFF);
  EXPECT_EQ(v[0].g, 0xFF);
  EXPECT_EQ(v[0].b, 0xFF);
}

// The window's corners are its position and position plus size, in game lines (16 above the
// frame's first row), one colour, at the depth word given.
TEST(solid_window, corners_colour_and_depth) {
  hal_test::frame_scope frame(640, 448, true);
  fixed_camera();
  float depths[2];
  for (int32_t i = 0; i < 2; i++) {
    CASE(i == 0 ? "depth 5" : "depth 40", i);
    // Each pass must start with an empty recording, or the second would see two batches and fail
    // the count.
    hal_test::recording_reset();
    port_hal_submit_begin(&hal_test::recording_backend);
    float z = i == 0 ? 5.0f : 40.0f;
    uint32_t bits;
    // The depth argument is the bit pattern of a float held in an integer, so the bytes are copied
    // rather than the value converted.
    memcpy(&bits, &z, 4);
    draw_win(10, 20, 30, 8, 0x40336699u, bits);
    port_hal_submit_end();
    ASSERT_EQ(hal_test::batch_count, 1u);
    const port_hal_vertex* v = hal_test::batch_vertices(0);
    // Corners land on pixel centres: x runs from 10 + 0.5 to 10 + 30 + 0.5, and y from 20 - 16 +
    // 0.5 = 4.5 to 20 + 8 - 16 + 0.5 = 12.5.
    EXPECT_EQ(v[0].x, 10.5f);
    EXPECT_EQ(v[0].y, 4.5f);
    EXPECT_EQ(v[1].x, 40.5f);
    EXPECT_EQ(v[1].y, 12.5f);
    EXPECT_EQ(v[0].r, 0x33);
    EXPECT_EQ(v[0].g, 0x66);
    EXPECT_EQ(v[0].b, 0x99);
    EXPECT_EQ(v[0].z, v[1].z);
    depths[i] = v[0].z;
  }
  // Only a difference is required; which of the two depths is nearer is not checked.
  EXPECT_NE(depths[0], depths[1]);
}

TEST(frame_drawing, network_screens_and_demo_scenes_in_order) {
  struct step {
    callee what;
    int32_t a;
  };
  // Expected calls in order, each with its first argument. The lengths in the rows below must be
  // kept equal to these arrays, since a row holds just a pointer to its steps.
  const step net[] = {{c_ambience, 0}, {c_net_grid, 1}, {c_model, 5}, {c_net_grid, 0}, {c_model, 3}};
  const step dm23[] = {{c_ambience, 0}, {c_cockpit_grid, 0}, {c_model, 5}, {c_demo_grid, 0}, {c_model, 3},
                       {c_demo_grid, 1}, {c_model, 4}, {c_cockpit_grid, 0}, {c_model, 6}};
  const step dm29[] = {{c_ambience, 0}, {c_demo_grid, 0}, {c_model, 4}, {c_demo_grid, 0},
                       {c_model, 5}, {c_demo_grid, 1}, {c_model, 3}};
  struct row {
    const char* label;
    void (*draw)();
    const step* steps;
    uint32_t n;
  } rows[] = {
      {"draw_net_mode", draw_net_mode, net, 5},
      {"draw_dm23__matched", draw_dm23__matched, dm23, 9},
      {"draw_dm29", draw_dm29, dm29, 7},
  };
  for (const row& r : rows) {
    CASE(r.label, -1);
    scope rec;
    // The three states are seeded with values that differ from the expected ones, so a routine
    // that leaves them alone fails.
    flSetRenderState(97, 0x10000);
    flSetRenderState(13, 0x400);
    flSetRenderState(93, 17);
    r.draw();
    ASSERT_EQ(count, r.n);
    for (uint32_t i = 0; i < r.n; i++) {
      port_test::case_index = i;
      EXPECT_EQ(calls[i].what, r.steps[i].what);
      EXPECT_EQ(calls[i].a, r.steps[i].a);
      // State 97 must be 0 from the second call on. Its value during the first call, the ambience,
      // is left unchecked.
      if (i > 0) EXPECT_EQ(calls[i].rs97, 0u);
    }
    port_test::case_index = -1;
    EXPECT_EQ(rs13(), 0u);
    EXPECT_EQ(rs93(), 50u);
  }
}

// The network mode's vertical-blank routine moves lists 5 and 3 and then draws the screens.
namespace {
// The count goes on rising past the four slots, so surplus moves show up in the total without
// writing beyond the array.
uint32_t moved[4], moved_count;
void note_move(WORK* w) {
  if (moved_count < 4) moved[moved_count] = w->list;
  moved_count++;
}
}  // namespace

TEST(frame_drawing, vertical_blank_routine_moves_then_draws) {
  scope rec;
  flow_test::fresh_pools();
  // List 3 gets its work before list 5, the reverse of the expected move order, so the order seen
  // comes from the routine and not from creation.
  Pull_work(nullptr, 3, pull_end)->move = port_slot_of(&note_move);
  Pull_work(nullptr, 5, pull_end)->move = port_slot_of(&note_move);
  moved_count = 0;
  EXPECT_EQ(vSyncCallbackProc(), 0);
  ASSERT_EQ(moved_count, 2u);
  EXPECT_EQ(moved[0], 5u);
  EXPECT_EQ(moved[1], 3u);
  // Five calls ending in model list 3 match the network sequence of the test above.
  EXPECT_EQ(count, 5u);
  EXPECT_EQ(calls[4].what, c_model);
  EXPECT_EQ(calls[4].a, 3);
}
