// The network cursors as one family (screen bytes in; position, step and colour state out), the
// entry, keyboard and still pieces.
#include "tests/module/net/net_fixture.h"

using namespace net_test;

namespace {

// The pieces take this record's 32-bit address as their link and read it again on later frames, so
// it stands outside the tests. It keeps its bytes from one test to the next, and a test that links
// it zeroes it first.
NW_MENU_WORK screen;

// Gives the tables different bases, so that an expected coordinate shows which table and entry it
// came from: 13 and 23 are entry 3 of cursor_x_tbl and cursor_y_tbl. The steps of 0.125 are exact
// in a float, which lets the tests compare with EXPECT_EQ.
void fill_tables() {
  for (int i = 0; i < 12; i++) {
    cursor_x_tbl[i] = 10.0f + i;
    cursor_y_tbl[i] = 20.0f + i;
    cursor_sx_tbl[i] = 0.5f + 0.125f * i;
  }
  for (int i = 0; i < 6; i++) netmenu_pos_tbl[i] = 30.0f + i;
  for (int i = 0; i < 4; i++) cursor_pos__115[i] = 40.0f + i;
  for (int i = 0; i < 8; i++) cursor_pos__116[i] = 50.0f + i;
  for (int i = 0; i < 6; i++) cursor_pos__152[i] = 60.0f + i;
  for (int i = 0; i < 16; i++) mess_in_pos_tbl[i] = 70.0f + i;
  for (int i = 0; i < 20; i++) ffcursor_pos__173[i] = 100.0f + i;
  for (int i = 0; i < 4; i++) ffcursor_pos[i] = 130.0f + i;
  for (int i = 0; i < 15; i++) eff01_cursol_y[i] = 140.0f + i;
  // The friend row stands at x = -150 and y = -40 + 28 × routine_3, which gives 16 for routine_3 =
  // 2 and -12 for 1.
  sub04_tbl[0] = -150.0f;
  sub04_tbl[1] = 28.0f;
  sub04_tbl[2] = -40.0f;
}

// One row holds a cursor's inputs, then the position and state expected of it.
struct member {
  const char* name;
  void (*move)(WORK*);
  int8_t kind, item;
  uint8_t b6_to_13[8];  // screen bytes +6..+13
  float x, y;
  uint8_t step, sub_step;  // after two frames
  uint8_t state;           // pulse/blink state after two frames
  uint8_t shown;
};

}  // namespace

// A coordinate is either a table entry picked by the screen bytes or a constant that fill_tables
// does not set. With 4 in byte +10 the network menu stands at netmenu_pos_tbl[4] = 34. The use
// cursor with second cursor 4 takes the pair at entries 8 and 9 of ffcursor_pos__173, 108 and 109.
TEST(net_cursors, each_member_places_itself_from_its_table_and_pulses_or_blinks) {
  // Screen bytes +6 mode, +7 page, +8 cursor, +9 second cursor, +10, +11, +12 decided, +13.
  const member rows[] = {
      {"cursor1 idle", &tk_eff_cursor1_mv, 0, 0, {0, 0, 3, 0, 0, 0, 0, 0}, 13.0f, 23.0f, 1, 0, 1, 1},
      {"cursor1 decided", &tk_eff_cursor1_mv, 0, 0, {0, 0, 4, 0, 0, 0, 1, 0}, 14.0f, 24.0f, 2, 0, 1, 1},
      {"cursor5 choice 1", &tk_eff_cursor5_mv, 0, 0, {0, 0, 0, 1, 0, 0, 0, 0}, 150.0f, -130.0f, 1, 0, 1, 1},
      {"cursor5 decided", &tk_eff_cursor5_mv, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}, 150.0f, -60.0f, 2, 0, 1, 1},
      {"terms right", &tk_eff_mv_0030FEA0, 0, 2, {0, 0, 0, 0, 0, 0, 0, 1}, 128.0f, -176.0f, 1, 0, 1, 1},
      {"terms decided", &tk_eff_mv_0030FEA0, 0, 2, {0, 0, 0, 0, 0, 1, 0, 0}, -128.0f, -176.0f, 1, 1, 0, 1},
      {"network menu", &tk_eff_mv_00310430, 0, 0, {0, 0, 0, 0, 4, 0, 0, 0}, 0.0f, 34.0f, 1, 0, 1, 1},
      {"network menu decided", &tk_eff_mv_00310430, 0, 0, {0, 0, 0, 0, 2, 1, 0, 0}, 0.0f, 32.0f, 2, 0, 1, 1},
      {"database", &tk_eff_mv3_003322A0, 0, 0, {0, 0, 3, 0, 0, 0, 0, 0}, -5.0f, 43.0f, 0, 1, 1, 1},
      {"database decided", &tk_eff_mv3_003322A0, 0, 0, {0, 0, 1, 0, 0, 0, 1, 0}, -5.0f, 41.0f, 0, 3, 1, 1},
      {"lobby top", &tk_eff_mv2, 0, 0, {0, 0, 7, 0, 0, 0, 0, 0}, -154.0f, 57.0f, 0, 1, 1, 1},
      {"balloon", &tk_eff0_mv_00312740, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}, 80.0f, 81.0f, 1, 0, 1, 1},
      {"balloon decided", &tk_eff0_mv_00312740, 0, 0, {0, 0, 0, 0, 0, 0, 1, 0}, 80.0f, 81.0f, 2, 0, 1, 1},
      {"handle select", &tk_eff_mv3, 0, 0, {0, 0, 5, 0, 0, 0, 0, 0}, 0.0f, 65.0f, 0, 1, 1, 1},
      {"handle select decided", &tk_eff_mv3, 0, 0, {0, 0, 5, 0, 0, 0, 1, 0}, 0.0f, 65.0f, 0, 3, 1, 1},
      {"use cursor waiting", &tk_eff_mv5, 0, 0, {0, 0, 0, 4, 0, 0, 0, 0}, 0.0f, 0.0f, 0, 1, 0, 0},
      {"use cursor shown", &tk_eff_mv5, 0, 0, {0, 0, 0, 4, 0, 0, 3, 0}, 108.0f, 109.0f, 0, 2, 1, 1},
      {"input line", &tk_eff_mv6, 0, 0, {0, 0, 1, 0, 0, 0, 0, 0}, 0.0f, 0.0f, 0, 1, 1, 1},
      {"input buttons", &tk_eff_mv6, 1, 0, {0, 0, 1, 1, 0, 0, 1, 0}, 132.0f, 133.0f, 0, 2, 1, 1},
      {"genre", &tk_eff_mv3_0032A210, 1, 0, {0, 0, 3, 0, 0, 0, 0, 0}, -154.0f, 148.0f, 0, 1, 1, 1},
      {"friend row", &tk_eff_mv9, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}, -150.0f, 16.0f, 0, 1, 1, 1},
  };
  int i = 0;
  for (const member& m : rows) {
    CASE(m.name, i++);
    fresh();
    fill_tables();
    // Record 5 is the pair at floats 10 and 11 of mess_in_pos_tbl, hence the balloon's 80 and 81.
    mess_cur_y = 2;  // the balloon grid's record 2 × 2 + 1
    mess_cur_x = 1;
    // Only globals steer the friend row, so they are set for each row of the table; the other
    // cursors' expectations come from the screen bytes and the grid position.
    routine_2 = 1;
    routine_3 = 2;
    signal2 = 0;
    Shot_ptr = 0;
    memset(&screen, 0, sizeof screen);
    // The eight bytes run on from mode through the fields after it, so the order of b6_to_13 has
    // to follow the record's layout.
    memcpy(&screen.mode, m.b6_to_13, 8);
    uint32_t link = port_addr(&screen);
    // The genre cursor is linked to the cursor byte itself and not to the start of the record. Its
    // y of 148 is eff01_cursol_y[8], reached with kind 1 and cursor 3.
    if (m.move == &tk_eff_mv3_0032A210) link = port_addr(&screen.cursor);
    NET_EFF* e = make(m.move, link, m.kind, m.item);
    ASSERT_TRUE(e != nullptr);
    // Two frames are enough to tell the outcomes apart: an idle entry cursor is then at step 1, a
    // decided one already at step 2.
    frames(2);
    EXPECT_EQ(e->x, m.x);
    EXPECT_EQ(e->y, m.y);
    EXPECT_EQ(e->step, m.step);
    EXPECT_EQ(e->sub_step, m.sub_step);
    EXPECT_EQ(e->state, m.state);
    EXPECT_EQ(e->shown, m.shown);
  }
}

TEST(net_cursors, the_entry_cursor_is_taller_on_three_fields_and_acknowledges_the_decision) {
  fresh();
  fill_tables();
  memset(&screen, 0, sizeof screen);
  // One piece is followed through all the fields, which shows that it reads the cursor byte anew
  // each frame and not just when it is created.
  NET_EFF* e = make(&tk_eff_cursor1_mv, port_addr(&screen));
  for (uint8_t c = 0; c < 12; c++) {
    CASE("field", c);
    screen.cursor = c;
    frames(1);
    EXPECT_EQ(e->sy, c == 5 || c == 10 || c == 11 ? 1.3f : 1.0f);
    EXPECT_EQ(e->sx, 0.5f + 0.125f * c);
  }
  CASE(nullptr, 0);
  // With decided at 1 the piece stays in step 2. At 2 it writes 0 back into the record and returns
  // to step 0, and the frame after that starts the pulse again, with counter 1.
  screen.decided = 1;
  frames(3);
  EXPECT_EQ(e->step, 2);
  screen.decided = 2;
  frames(1);
  EXPECT_EQ(screen.decided, 0);
  EXPECT_EQ(e->step, 0);
  frames(1);
  EXPECT_EQ(e->step, 1);
  EXPECT_EQ(e->counter, 1);
  // A field past the tables leaves the cursor where it stood and names the index.
  uint32_t before = flow_test::hole_calls("cursor_x_tbl[12]");
  screen.cursor = 12;
  frames(1);
  // 21 is 10 + 11, the place of field 11, where the loop above ended.
  EXPECT_EQ(e->x, 21.0f);
  EXPECT_EQ(flow_test::hole_calls("cursor_x_tbl[12]"), before + 1);
}

TEST(net_cursors, the_terms_cursor_acts_only_as_item_2_and_a_link_of_0_does_nothing) {
  fresh();
  memset(&screen, 0, sizeof screen);
  NET_EFF* other = make(&tk_eff_mv_0030FEA0, port_addr(&screen), 0, 1);
  NET_EFF* unlinked = make(&tk_eff_cursor1_mv, 0);
  // This link is not 0 but lies 16 bytes below the end of the 32-bit range, so a test for 0 alone
  // would let it through. With a usable link this mover reaches sub_step 1, as the lobby top row
  // shows.
  NET_EFF* outside = make(&tk_eff_mv2, 0xFFFFFFF0u);
  frames(3);
  EXPECT_EQ(other->step, 0);
  EXPECT_EQ(other->y, 0.0f);
  EXPECT_EQ(unlinked->step, 0);
  EXPECT_EQ(outside->sub_step, 0);
}

TEST(net_cursors, the_question_panel_rises_in_and_tells_its_screen) {
  fresh();
  memset(&screen, 0, sizeof screen);
  NET_EFF* e = make(&tk_eff_mv4, port_addr(&screen));
  // The panel stays hidden until its screen sets decided to 2; it answers with 3 once it is in
  // place.
  frames(3);
  EXPECT_EQ(e->shown, 0);
  screen.decided = 2;
  int32_t n = 0;
  // The bound of 40 ends the loop if the panel never answers.
  while (screen.decided != 3 && n < 40) {
    frames(1);
    n++;
  }
  // After 13 frames y is -80 + 78 = -2, and the 14th would make it 4, so the panel is held at 0.
  EXPECT_EQ(n, 14);  // -80 + 6 × 14 passes 0
  EXPECT_EQ(e->y, 0.0f);
  EXPECT_EQ(e->shown, 1);
  screen.decided = 0;
  frames(1);
  EXPECT_EQ(e->shown, 0);
}

TEST(net_cursors, the_friend_row_goes_with_its_sub_menu) {
  fresh();
  fill_tables();
  routine_2 = 1;
  routine_3 = 1;
  signal2 = 0;
  // No link is passed, since this piece follows routine_2, routine_3 and signal2.
  NET_EFF* e = make(&tk_eff_mv9);
  frames(1);
  EXPECT_EQ(e->y, -12.0f);
  signal2 = 1;
  // 17 is also the call on which tk_kettei_sub first returns 1 after it has been armed.
  frames(17);
  EXPECT_EQ(e->sub_step, 3);
  routine_2 = 0;
  frames(1);
  EXPECT_FALSE(live(e));
}

TEST(net_cursors, entry_pieces_follow_the_page_and_the_sub_dialog) {
  fresh();
  memset(&screen, 0, sizeof screen);
  int32_t pages_drawn = 0;
  // The recorder is a plain function without a context, and a local struct cannot use an automatic
  // variable of the enclosing function, so it reaches the counter through a static pointer.
  static int32_t* drawn_at;
  drawn_at = &pages_drawn;
  struct rec {
    // Adding 1 + p tells the pages apart: one call for page 1 adds 2, and a further call for page
    // 0 would make the total 3.
    static void page(int32_t p) { *drawn_at += 1 + p; }
  };
  port_test::bind(net_call::entry_disp_dataN, &rec::page);
  NET_EFF* p0 = make(&tk_eff0_mv, port_addr(&screen), 0, 0);
  NET_EFF* p1 = make(&tk_eff0_mv, port_addr(&screen), 0, 1);
  NET_EFF* part = make(&tk_effd_mv, port_addr(&screen));
  screen.page = 1;
  frames(1);
  EXPECT_EQ(p0->shown, 0);
  EXPECT_EQ(p1->shown, 1);
  EXPECT_EQ(pages_drawn, 2);
  EXPECT_TRUE(live(part));
  screen.decided2 = 2;
  frames(1);
  EXPECT_FALSE(live(part));
  // The recorder writes through a pointer to a local of this test, so it must not stay bound after
  // the test returns.
  port_test::unbind(net_call::entry_disp_dataN);
}

TEST(net_cursors, keyboard_pieces_follow_the_window_and_go_when_it_closes) {
  fresh();
  // The pieces find this record through the global kb and not through their link. Being static it
  // keeps its contents, hence the memset.
  static KB_WORK k;
  memset(&k, 0, sizeof k);
  k.head = 7;  // the word before the close flag is never read as it
  k.line_x = 200;
  k.line_y = 100;
  kb = port_addr(&k);
  NET_EFF* window = make(&tk_eff_mv_window);
  NET_EFF* key = make(&tk_eff_mv);
  NET_EFF* cursor = make(&tk_eff_mv_cursor);
  frames(1);
  EXPECT_EQ(window->x, 56.0f);
  EXPECT_EQ(window->y, 128.0f);
  EXPECT_TRUE(live(key));
  EXPECT_EQ(cursor->alpha, 0.5f);
  EXPECT_EQ(cursor->flags & eff_alpha, eff_alpha);
  float first = cursor->alpha;
  // The first frame and the 33rd are one period of 32 apart, so the alpha must differ after 32
  // frames and match again after 33. The match allows 1e-6 for rounding.
  frames(31);
  EXPECT_NE(cursor->alpha, first);
  frames(1);
  EXPECT_EQ(cursor->timer, 32);
  EXPECT_TRUE(near(cursor->alpha, first, 1e-6f));
  // Any of the three that missed the flag would go on reading the window's record after it has
  // closed.
  k.result = 1;
  frames(1);
  EXPECT_FALSE(live(window));
  EXPECT_FALSE(live(key));
  EXPECT_FALSE(live(cursor));
  // Created with the close flag already set: gone on the first frame.
  NET_EFF* late = make(&tk_eff_mv_cursor);
  frames(1);
  EXPECT_FALSE(live(late));
  // kb is global and would otherwise still point at this closed window in later tests.
  kb = 0;
}
