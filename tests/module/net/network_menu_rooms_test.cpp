// The network menu's dispatch, the room list and the room screen's board, traced frame by frame.
#include "tests/module/net/net_fixture.h"

using namespace net_test;

namespace {

NET_ROOM* rooms() { return reinterpret_cast<NET_ROOM*>(RoomInfo); }

// Gives each table entry a value made from its own index, so that a coordinate seen in a test
// tells which entry it came from. Tests change the globals they need after this call, because it
// puts them all back to zero.
void fresh_rooms() {
  fresh();
  memset(RoomInfo, 0, sizeof RoomInfo);
  for (int i = 0; i < 10; i++) {
    snprintf(reinterpret_cast<char*>(rooms()[i].name), sizeof rooms()[i].name, "ROOM %d", i);
    // One more than the index, so room 5 shows 6 users and a draw that mixed up the two numbers
    // would be caught.
    rooms()[i].users = static_cast<uint16_t>(i + 1);
    // Even rooms count as open and odd ones as closed: the list test expects OPEN for state 3 and
    // SHUT for state 1, and the sign is shown over rooms 2 and 4 but not over room 1.
    rooms()[i].state = i % 2 == 0 ? 3 : 1;
    // Entries are three floats wide with the place in the first two: cursor 2 lands at 7, 52.
    room_cursor_tbl[3 * i] = 5.0f + i;
    room_cursor_tbl[3 * i + 1] = 50.0f + i;
  }
  for (int i = 0; i < 8; i++) {
    room_page_pos_tbl[i] = 100.0f + i;
    room_page_pos_tbl2[i] = 200.0f + i;
  }
  // The third float is the width scale: entry 3 gives place 30, 60 and scale 4.
  for (int i = 0; i < 4; i++) {
    floor_cursor_tbl__80[3 * i] = 10.0f * i;
    floor_cursor_tbl__80[3 * i + 1] = 20.0f * i;
    floor_cursor_tbl__80[3 * i + 2] = 1.0f + i;
  }
  // Entry 1 gives -21, 10, the place the board test expects of its cursor when the board stands at
  // 0.
  for (int i = 0; i < 3; i++) {
    seaech_cursor_tbl__118[3 * i] = -20.0f - i;
    seaech_cursor_tbl__118[3 * i + 1] = 60.0f - 50.0f * i;
  }
  floor_cursor_tbl[0] = -200.0f;
  floor_cursor_tbl[1] = 150.0f;
  strcpy(reinterpret_cast<char*>(anon_136_003DFE60), "%d");
  strcpy(reinterpret_cast<char*>(anon_75_003DFE68), "%d");
  strcpy(reinterpret_cast<char*>(anon_76_003DFE70), "LABEL");
  // The separator and the two marks live in the message table's spare texts.
  static char marks[] = "SEP\0OPEN\0SHUT";
  // The three strings share one static buffer, since the tables keep addresses that are used after
  // this function returns. "SEP" and its zero take four bytes, so "OPEN" starts at 4 and "SHUT" at
  // 9.
  sonota_tbl = port_addr(marks);
  marubatsu_tbl[0] = port_addr(marks + 4);
  marubatsu_tbl[1] = port_addr(marks + 9);
  RoomDispCount = RoomInNo = RoomPageNo = RoomPageMax = Cursor_ptr = Cursor_ptr1 = 0;
  COM_R_No_1 = COM_R_No_2 = Shot_ptr = PS_shot_flag = boad_set_ok = 0;
  boad_x_pos = 0.0f;
  CHAT_LOG_VIEW = 0;
  Tr_matching_chat = Tournament_status = 0;
}

WORK* handled[4];
int32_t handled_count;
// The count runs on without limit while the mask wraps the index, so a fifth call overwrites
// handled[0] and not the memory behind the array.
void handler(WORK* w) { handled[handled_count++ & 3] = w; }

}  // namespace

TEST(net_rooms, the_menu_objects_call_the_handler_their_byte_names) {
  fresh_rooms();
  handled_count = 0;
  // The cell holds a slot number and not a host pointer, so the function has to go through
  // port_slot_of.
  net_menu_jmp__200[4] = port_slot_of(&handler);
  NET_EFF* e = make(&net_menu_mv);
  e->handler = 4;
  frames(2);
  EXPECT_EQ(handled_count, 2);
  EXPECT_TRUE(handled[0] == net_work(e));
  // A byte past the six cells names the index.
  uint32_t past = flow_test::hole_calls("net_menu_jmp__200[6]");
  e->handler = 6;
  frames(1);
  // The bad index adds one hole and calls nothing. The hole count is compared with the one taken
  // before the frame, so earlier holes of the same name do not matter.
  EXPECT_EQ(flow_test::hole_calls("net_menu_jmp__200[6]"), past + 1);
  EXPECT_EQ(handled_count, 2);
}

// The count is signed and is limited at both ends: 12 gives ten rows, while 0 and -3 give none.
TEST(net_rooms, the_list_draws_at_most_ten_rows_with_the_open_or_closed_mark) {
  const struct {
    int8_t count;
    int32_t rows;
  } cases[] = {{12, 10}, {3, 3}, {0, 0}, {-3, 0}};
  int k = 0;
  for (const auto& c : cases) {
    CASE("count", k++);
    fresh_rooms();
    RoomDispCount = c.count;
    make(&net_vs_room_obj03_mv);
    frames(1);
    // A row is four texts in a fixed order: name, users, separator, mark. Row i therefore starts
    // at texts[4 * i], and ten rows make 40 texts.
    ASSERT_EQ(text_count, 4 * c.rows);
    for (int32_t i = 0; i < c.rows; i++) {
      const drawn* t = texts + 4 * i;
      // Rows are 31.5 apart, so the last of ten stands at 96 + 9 * 31.5 = 379.5.
      float y = 96.0f + 31.5f * i;
      char name[16], users[8];
      snprintf(name, sizeof name, "ROOM %d", i);
      snprintf(users, sizeof users, "%d", i + 1);
      EXPECT_STREQ(t[0].text, name);
      EXPECT_EQ(t[0].colour, 0);
      EXPECT_EQ(t[0].x, 35.0f);
      EXPECT_EQ(t[0].y, y);
      EXPECT_EQ(t[0].depth, 1245.0f);
      EXPECT_STREQ(t[1].text, users);
      EXPECT_EQ(t[1].colour, 23);
      EXPECT_EQ(t[1].x, 278.0f);
      EXPECT_STREQ(t[2].text, "SEP");
      EXPECT_EQ(t[2].x, 315.0f);
      EXPECT_STREQ(t[3].text, i % 2 == 0 ? "OPEN" : "SHUT");
      EXPECT_EQ(t[3].colour, i % 2 == 0 ? 22 : 5);
      EXPECT_EQ(t[3].x, 340.0f);
    }
  }
}

static size_t longest;
// Takes the place of the text draw and keeps only the greatest length it was handed, so a name
// that ran on into the bytes after it would show up as too long.
static int32_t measure(uint32_t text, float, float, float) {
  size_t n = strlen(port_at<char>(text));
  if (n > longest) longest = n;
  return 0;
}

TEST(net_rooms, a_room_name_without_its_end_stops_at_its_record) {
  fresh_rooms();
  RoomDispCount = 1;
  // Fills the whole field and leaves no terminating zero, so the draw has to stop by the size of
  // the field.
  memset(rooms()[0].name, 'A', sizeof rooms()[0].name);
  memset(&rooms()[1], 'B', sizeof(NET_ROOM));
  longest = 0;
  port_test::bind(net_call::nfDisp, &measure);
  make(&net_vs_room_obj03_mv);
  frames(1);
  // Equality checks both sides: the name does not run past its field, and it is not cut short
  // either.
  EXPECT_EQ(longest, sizeof rooms()[0].name);
}

TEST(net_rooms, the_page_masks_sign_and_cursor_follow_the_list_step) {
  // On step 3 the masks up to RoomPageMax are hidden, here 0 to 2, and those past it are shown. On
  // the other steps listed all five are shown and the page marker is hidden.
  const struct {
    uint8_t step;
    bool masks[5];
    bool marker, cursor;
  } cases[] = {
      {3, {false, false, false, true, true}, true, true},
      {4, {true, true, true, true, true}, false, true},
      {6, {true, true, true, true, true}, false, true},
      {7, {true, true, true, true, true}, false, false},
  };
  int k = 0;
  for (const auto& c : cases) {
    CASE("list step", k++);
    fresh_rooms();
    RoomPageMax = 2;
    RoomPageNo = 1;
    COM_R_No_2 = c.step;
    Cursor_ptr = 2;
    NET_EFF* masks[5];
    for (int8_t i = 0; i < 5; i++) masks[i] = make(&net_vs_room_obj05_mv, 0, 0, i);
    NET_EFF* marker = make(&net_vs_room_obj04_mv);
    NET_EFF* cursor = make(&net_vs_room_obj02_mv);
    NET_EFF* sign = make(&net_vs_room_obj01_mv);
    frames(2);
    for (int i = 0; i < 5; i++) {
      EXPECT_EQ(masks[i]->shown != 0, c.masks[i]);
      // The mask's own number, the last argument of make, picks its entry, while the marker takes
      // the entry of RoomPageNo: page 1 gives 100 + 1 = 101.
      EXPECT_EQ(masks[i]->x, 200.0f + i);
      EXPECT_EQ(masks[i]->y, 25.0f);
    }
    EXPECT_EQ(marker->shown != 0, c.marker);
    EXPECT_EQ(marker->x, 101.0f);
    EXPECT_EQ(marker->y, 50.0f);
    EXPECT_EQ(cursor->shown != 0, c.cursor);
    EXPECT_EQ(cursor->x, 7.0f);
    EXPECT_EQ(cursor->y, 52.0f);
    EXPECT_EQ(cursor->sx, 1.03f);
    EXPECT_EQ(sign->shown != 0, c.step == 3);  // room 2 is open
    EXPECT_EQ(sign->sx, 0.8f);
    EXPECT_EQ(sign->x, -200.0f);
  }
}

TEST(net_rooms, the_sign_hides_over_a_closed_room_and_a_cursor_past_the_rooms_keeps_its_place) {
  fresh_rooms();
  COM_R_No_2 = 3;
  Cursor_ptr = 1;
  NET_EFF* sign = make(&net_vs_room_obj01_mv);
  NET_EFF* cursor = make(&net_vs_room_obj02_mv);
  frames(1);
  EXPECT_EQ(sign->shown, 0);
  Cursor_ptr = 4;
  frames(1);
  EXPECT_EQ(sign->shown, 1);
  // An index of -1 is outside both tables. The cursor keeps x = 9 from entry 4, the sign stays as
  // it was, and each table's name turns up in a hole.
  uint32_t before = flow_test::hole_calls("room_cursor_tbl[-1]");
  Cursor_ptr = -1;
  frames(1);
  EXPECT_EQ(cursor->x, 9.0f);
  EXPECT_EQ(sign->shown, 1);
  EXPECT_EQ(flow_test::hole_calls("room_cursor_tbl[-1]"), before + 1);
  EXPECT_TRUE(flow_test::hole_calls("RoomInfo[-1]") >= 1);
  // A decision blinks until the signal goes, then the cursor starts over.
  Cursor_ptr = 0;
  Shot_ptr = 1;
  frames(3);
  EXPECT_EQ(cursor->step, 2);
  EXPECT_EQ(cursor->state, 1);
  Shot_ptr = 0;
  frames(1);
  EXPECT_EQ(cursor->step, 0);
}

TEST(net_rooms, the_title_draws_the_room_the_player_is_in) {
  fresh_rooms();
  // Every value is ten times its index, so the places below name the entries used: y from entry 1,
  // depth from 2, the x of the user count from 3 and that of the label from 6.
  for (int i = 0; i < 9; i++) anon_72_003B9E20[i] = 10.0f * i;
  RoomInNo = 5;
  make(&tk_eff_mv_0032B0B0);
  frames(1);
  ASSERT_EQ(text_count, 3);
  EXPECT_STREQ(texts[0].text, "ROOM 5");
  EXPECT_EQ(texts[0].size, 0.75f);
  // The title is drawn at 0.75 and the size is back at 1 afterwards, so later texts are not
  // shrunk.
  EXPECT_EQ(size_now, 1.0f);
  EXPECT_EQ(texts[0].y, 10.0f);
  EXPECT_EQ(texts[0].depth, 20.0f);
  EXPECT_STREQ(texts[1].text, "6");
  EXPECT_EQ(texts[1].colour, 4);
  EXPECT_EQ(texts[1].x, 30.0f);
  EXPECT_STREQ(texts[2].text, "LABEL");
  EXPECT_EQ(texts[2].x, 60.0f);
  RoomInNo = -2;
  frames(1);
  EXPECT_EQ(text_count, 3);
  EXPECT_TRUE(flow_test::hole_calls("RoomInfo[-2]") >= 1);
}

TEST(net_rooms, the_floor_cursor_takes_place_and_width_and_shows_again_after_its_blink) {
  fresh_rooms();
  Cursor_ptr = 3;
  NET_EFF* e = make(&net_vs_room01_mv);
  frames(1);
  EXPECT_EQ(e->x, 30.0f);
  EXPECT_EQ(e->y, 60.0f);
  EXPECT_EQ(e->sx, 4.0f);
  EXPECT_EQ(e->sy, 1.0f);
  Shot_ptr = 1;
  frames(4);
  EXPECT_EQ(e->step, 2);
  // Hidden by hand, so that the check below holds whatever phase the blink was in when the signal
  // went.
  e->shown = 0;
  Shot_ptr = 0;
  frames(1);
  EXPECT_EQ(e->shown, 1);
  EXPECT_EQ(e->step, 0);
  // The table has four entries, so cursor 4 is past its end and the object stays at the x of entry
  // 3.
  Cursor_ptr = 4;
  frames(1);
  EXPECT_EQ(e->x, 30.0f);
}

TEST(net_rooms, the_board_slides_in_publishes_its_place_and_slides_out) {
  fresh_rooms();
  Cursor_ptr1 = 1;
  // The board is made before the cursor and runs first, so the cursor reads the boad_x_pos of the
  // same frame.
  NET_EFF* board = make(&net_vs_room02_mv);
  NET_EFF* cursor = make(&net_vs_room03_mv);
  frames(5);
  EXPECT_EQ(board->x, -280.0f);
  EXPECT_EQ(board->shown, 0);
  EXPECT_EQ(cursor->shown, 0);
  COM_R_No_1 = 3;
  frames(1);  // the board shows, and moves from the next frame
  EXPECT_EQ(board->shown, 1);
  float x = -280.0f;
  int32_t slid = 0;
  // The limit of 40 ends the loop if the board never reports that it is in place.
  while (boad_set_ok == 0 && slid < 40) {
    frames(1);
    slid++;
    // Repeats the board's step with the same addition helper, so that places can be compared
    // exactly. At 28/3 a frame, 280 takes 30 steps, or 31 if rounding leaves the sum just short of
    // 0.
    float next = ps2_float_add_aligned(x, 28.0f / 3.0f);
    x = next >= 0.0f ? 0.0f : next;
    EXPECT_EQ(board->x, x);
    EXPECT_EQ(boad_x_pos, x);
    EXPECT_EQ(boad_set_ok, next >= 0.0f ? 1 : 0);
    EXPECT_EQ(cursor->shown, boad_set_ok);  // the cursor runs after the board
    EXPECT_EQ(cursor->x, ps2_float_add_aligned(-21.0f, x));
  }
  EXPECT_TRUE(slid >= 30 && slid <= 31);
  EXPECT_EQ(cursor->y, 10.0f);
  // Sliding out, the cursor rides on the board; a new want turns it back from where it is.
  COM_R_No_1 = 11;
  frames(1);
  EXPECT_EQ(boad_set_ok, 0);
  frames(3);
  float out = board->x;
  // The first frame only clears boad_set_ok; the three after it move the board by 3 * 28/3 = 28,
  // with a margin of 1 for rounding.
  EXPECT_TRUE(out < -27.0f && out > -29.0f);
  EXPECT_EQ(cursor->x, ps2_float_add_aligned(-21.0f, out));
  COM_R_No_1 = 3;
  frames(1);
  EXPECT_EQ(board->step, 2);
  float turned = board->x;
  EXPECT_TRUE(turned < out);  // this frame's step out, then it turns
  frames(1);
  EXPECT_TRUE(board->x > turned);
  // All the way out: at -280 and still shown on that frame, hidden on the next.
  COM_R_No_1 = 11;
  for (int32_t i = 0; i < 60 && board->step != 0; i++) frames(1);
  EXPECT_EQ(board->step, 0);
  EXPECT_EQ(board->x, -280.0f);
  EXPECT_EQ(board->shown, 1);
  EXPECT_EQ(boad_x_pos, -280.0f);
  frames(1);
  EXPECT_EQ(board->shown, 0);
  EXPECT_EQ(board->step, 1);
}

TEST(net_rooms, the_chat_signs_change_part_only_when_the_view_changes) {
  // The first view is the one given at creation and the second the one set before the frames run.
  // Part 10 is the part at creation, so a 10 at the end means nothing was changed.
  const struct {
    int8_t mode, kind;
    int16_t view_at_creation, view;
    int16_t part;
  } cases[] = {{0, 0, 0, 0, 10}, {0, 0, 0, 2, 67}, {0, 1, 2, 0, 176}, {0, 1, 3, 3, 10}, {2, 0, 0, 5, 10}};
  int k = 0;
  for (const auto& c : cases) {
    CASE("chat sign", k++);
    fresh_rooms();
    NET_EFF* e = make(&net_vs_room04_mv, 0, c.mode, static_cast<int8_t>(c.view_at_creation), 10);
    e->key = c.kind;
    // Cleared so that the test can see whether the model was set: it is filled in together with a
    // new part and stays 0 otherwise.
    e->model = 0;
    CHAT_LOG_VIEW = c.view;
    frames(2);
    EXPECT_EQ(e->part, c.part);
    EXPECT_EQ(e->model, c.part == 10 ? 0u : net_model());
    // A part that nothing else uses: if the sign wrote its part on every frame, the 99 would be
    // gone after the next one.
    e->part = 99;
    frames(1);
    EXPECT_EQ(e->part, 99);
  }
  fresh_rooms();
  NET_EFF* matching = make(&net_vs_room04_mv, 0, 1);
  NET_EFF* tournament = make(&net_vs_room05_mv);
  // A step other than 0, to show that the hidden sign is also put back to its start.
  tournament->step = 3;
  Tr_matching_chat = 1;
  frames(1);
  EXPECT_EQ(matching->shown, 1);
  EXPECT_EQ(tournament->shown, 0);
  EXPECT_EQ(tournament->step, 0);
  Tr_matching_chat = 0;
  Tournament_status = 1;
  frames(1);
  EXPECT_EQ(matching->shown, 0);
  EXPECT_EQ(tournament->shown, 1);
}
