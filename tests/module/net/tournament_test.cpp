// The tournament board's pieces, the dispatching pieces, the time left and the gallery masks.
#include "tests/module/net/net_fixture.h"

using namespace net_test;

namespace {

// Lays names over one 32-byte entry record: block at byte 1, number at 2, progress at 4 and the
// lost mark at 5. Fields must keep these places, because the board code reads the records through
// DispEntryPtr and knows nothing of this type.
struct tour_entry {
  uint8_t b0, block, number, b3, progress, lost, rest[26];
};
static_assert(sizeof(tour_entry) == 32);

tour_entry board[10];
float rows[3][8];
// One row of offsets for each layout, indexed by progress. Layout 0 holds a value above 1 and a
// negative one, so the plates must show them brought into range: 1.25 as 0.25 and -0.5 as 0.5.
float offsets[3][4] = {{0.0f, 0.25f, 1.25f, -0.5f}, {0.0f, 0.1f, 0.2f, 0.3f}, {0.5f, 0.6f, 0.7f, 0.8f}};

// Eight entries (entry i in block i + 1, number i + 1), the layouts' rows and plate offsets.
void fresh_board(uint8_t count = 8) {
  // The count goes into CurrentBlockType, which both limits the rows shown and picks the layout
  // through change_current_tbl. Ten records are always filled, so rows past a smaller count hold
  // valid data and can be hidden by the count alone.
  fresh();
  memset(board, 0, sizeof board);
  for (int i = 0; i < 10; i++) {
    board[i].block = static_cast<uint8_t>(i + 1);
    // Numbers wrap after eight, so the ninth and tenth records get 1 and 2 while their blocks go
    // on to 9 and 10.
    board[i].number = static_cast<uint8_t>(i % 8 + 1);
  }
  for (int g = 0; g < 3; g++) {
    // Each layout gets its own y for a given row, so a check can tell which layout was used: row 1
    // is -80 in layout 0 and -180 in layout 1.
    for (int r = 0; r < 8; r++) rows[g][r] = -100.0f * (g + 1) + 20.0f * r;
  }
  DispEntryPtr = port_addr(board);
  CurrentBlockType = count;
  memset(change_current_tbl, 0, sizeof change_current_tbl);
  // Four entries use layout 1, two use layout 2 and nine give 5, which is no layout; the counts
  // left at zero, eight among them, use layout 0.
  change_current_tbl[4] = 1;
  change_current_tbl[2] = 2;
  change_current_tbl[9] = 5;
  for (int g = 0; g < 3; g++) {
    tk_tor_num_tbl[g] = port_addr(rows[g]);
    win_tex_u_tbl[g] = port_addr(offsets[g]);
  }
  tk_tor_num_tbl[3] = 0;
  Tr_matching_chat = 0;
  DispBlockLevel = DispBlockNumber = 0;
  memset(MyEntryInfo, 0, sizeof MyEntryInfo);
  for (int i = 0; i < 8; i++) my_name_cursor_tbl[i] = 300.0f + i;
  tr_pos[0] = 11.0f;
  tr_pos[1] = 22.0f;
  rest_entry_time = 0;
  kbd_act_flag = 0;
}

// Makes a piece with its selector in the first kind byte and its layout, or list, in the second.
// It starts hidden, so a shown piece in a check was turned on by its own routine.
NET_EFF* piece(void (*move)(WORK*), int8_t kind, int8_t group) {
  NET_EFF* e = make(move, 0, kind);
  reinterpret_cast<int8_t&>(net_work(e)->kind[1]) = group;
  e->shown = 0;
  return e;
}

int32_t dispatched, dispatched_kind;

}  // namespace

// Stands in for a dispatcher's cell; it counts its calls and keeps the kind of the last piece it
// was given.
extern "C" void tour_test_cell(WORK* w) {
  dispatched++;
  dispatched_kind = net_eff(w)->kind;
}

TEST(net_tournament, name_plates_follow_their_entrys_progress_through_the_u_offsets) {
  const struct {
    uint8_t progress;
    float u;
  } cases[] = {{0, 0.0f}, {1, 0.25f}, {2, 0.25f}, {3, 0.5f}, {7, 0.5f}};
  int k = 0;
  for (const auto& c : cases) {
    CASE("progress", k++);
    fresh_board();
    board[2].progress = c.progress;
    NET_EFF* e = piece(&tk_tournament_mv, 2, 0);
    frames(1);
    EXPECT_EQ(e->shown, 1);
    EXPECT_TRUE(e->flags & 0x4000);
    EXPECT_TRUE(near(net_work(e)->tex_scroll[0], c.u, 1e-6f));
    EXPECT_EQ(net_work(e)->tex_scroll[1], 0.0f);
  }

  // The texture is written only when the progress changes.
  fresh_board();
  board[0].progress = 1;
  NET_EFF* e = piece(&tk_tournament_mv, 0, 0);
  frames(1);
  // 9.0 is a marker no offset produces: it survives two frames of unchanged progress and is
  // replaced once progress goes from 1 to 2.
  net_work(e)->tex_scroll[0] = 9.0f;
  frames(2);
  EXPECT_EQ(net_work(e)->tex_scroll[0], 9.0f);
  board[0].progress = 2;
  frames(1);
  EXPECT_TRUE(near(net_work(e)->tex_scroll[0], 0.25f, 1e-6f));
}

TEST(net_tournament, every_board_piece_hides_under_the_matching_chat_and_outside_its_layout) {
  fresh_board();
  NET_EFF* pieces[] = {piece(&tk_tournament_mv, 0, 0), piece(&tk_block_mv, 0, 0), piece(&tk_number_mv, 0, 1),
                       piece(&tk_lose_mv, 0, 0),       piece(&tk_dummy_mv, 0, 0), piece(&tk_medal_mv, 0, 0),
                       piece(&tk_tor_plate_mv, 0, 0),  piece(&tk_tor_honsen_mv, 0, 0),
                       piece(&tk_tor_number_mv, 0, 0), piece(&tk_tor_waku_mv, 0, 0)};
  // These settings meet each piece's own condition for showing: a lost entry for the lose mark,
  // level 1 with a valid block for the label and digit, and a user entry of block 1, number 1,
  // which matches record 0. The matching chat is then the only thing left that can hide them.
  board[0].lost = 1;
  DispBlockLevel = 1;
  DispBlockNumber = 3;
  MyEntryInfo[1] = 1;
  MyEntryInfo[2] = 1;
  frames(1);
  for (NET_EFF* e : pieces) EXPECT_EQ(e->shown, 1);
  Tr_matching_chat = 1;
  frames(1);
  for (NET_EFF* e : pieces) EXPECT_EQ(e->shown, 0);

  // Layout 1 for four entries: layout 0's pieces hide, layout 1's show.
  fresh_board(4);
  NET_EFF* zero = piece(&tk_dummy_mv, 0, 0);
  NET_EFF* one = piece(&tk_dummy_mv, 0, 1);
  // Selector 3 is the last of the four entries, so the plate also passes the row limit.
  NET_EFF* bracket = piece(&tk_tournament_mv, 3, 1);
  frames(1);
  EXPECT_EQ(zero->shown, 0);
  EXPECT_EQ(one->shown, 1);
  EXPECT_EQ(bracket->shown, 1);

  // A layout above 2, or an entry count past the table, shows no layout at all.
  const uint8_t counts[] = {9, 200};
  // Nine finds 5 in the table, and 200 lies beyond the table's end; neither may show a layout 0
  // piece.
  for (uint8_t count : counts) {
    CASE("count", count);
    fresh_board(count);
    NET_EFF* d = piece(&tk_dummy_mv, 0, 0);
    NET_EFF* row = piece(&tk_block_mv, 0, 0);
    frames(1);
    EXPECT_EQ(d->shown, 0);
    EXPECT_EQ(row->shown, 0);
  }
}

TEST(net_tournament, rows_show_valid_letters_and_numbers_of_the_shown_entries_only) {
  const struct {
    const char* name;
    uint8_t block, number;
    int8_t row;
    uint8_t count;
    bool letter, digit;
  } cases[] = {
      {"a full row", 5, 3, 4, 8, true, true},
      {"block 0", 0, 3, 4, 8, false, true},
      {"block 17", 17, 3, 4, 8, false, true},
      {"number 9", 5, 9, 4, 8, true, false},
      {"a row past the count", 5, 3, 6, 6, false, false},
  };
  int k = 0;
  for (const auto& c : cases) {
    CASE(c.name, k++);
    fresh_board(c.count);
    // Six entries must use layout 0, the layout of the pieces made here, so that row 6 is hidden
    // by the count and not by the layout.
    change_current_tbl[6] = 0;
    board[c.row].block = c.block;
    board[c.row].number = c.number;
    NET_EFF* letter = piece(&tk_block_mv, c.row, 0);
    NET_EFF* digit = piece(&tk_number_mv, c.row, 0);
    // Second byte 1 means the small side list for this routine, which shows under layout 0 as
    // well.
    NET_EFF* small = piece(&tk_block_mv, c.row, 1);
    small->y = 77.0f;
    frames(1);
    EXPECT_EQ(letter->shown, c.letter ? 1 : 0);
    EXPECT_EQ(digit->shown, c.digit ? 1 : 0);
    EXPECT_EQ(small->shown, c.letter ? 1 : 0);
    if (c.letter) {
      // Blocks 1 to 16 map to pieces 117 to 132, so block 5 is piece 121. Block 17 would give 133,
      // which the headline test expects for the medal, hence the range check. Likewise numbers 1
      // to 8 map to 108 to 115, and 9 would run into 116.
      EXPECT_EQ(letter->part, c.block + 116);
      EXPECT_EQ(letter->y, rows[0][c.row]);
      EXPECT_EQ(small->part, c.block + 116);
      EXPECT_EQ(small->y, 77.0f);  // the small list keeps its own row
    }
    if (c.digit) EXPECT_EQ(digit->part, c.number + 107);
  }

  // Entries from nowhere hide their rows.
  fresh_board();
  DispEntryPtr = 0;
  NET_EFF* plate = piece(&tk_tournament_mv, 0, 0);
  NET_EFF* letter = piece(&tk_block_mv, 0, 0);
  frames(1);
  EXPECT_EQ(plate->shown, 0);
  EXPECT_EQ(letter->shown, 0);
  // Only 16 bytes remain below the top of the 32-bit range, so even the first 32-byte record does
  // not fit.
  DispEntryPtr = 0xFFFFFFF0u;
  frames(1);
  EXPECT_EQ(plate->shown, 0);
  EXPECT_EQ(letter->shown, 0);
}

TEST(net_tournament, lose_marks_stand_on_the_lost_entries_rows) {
  fresh_board(4);
  board[1].lost = 1;
  board[5].lost = 1;  // past the four shown
  NET_EFF* kept = piece(&tk_lose_mv, 0, 0);
  NET_EFF* lost = piece(&tk_lose_mv, 1, 0);
  NET_EFF* past = piece(&tk_lose_mv, 5, 0);
  frames(1);
  EXPECT_EQ(kept->shown, 0);
  EXPECT_EQ(lost->shown, 1);
  // The row comes from the layout chosen by the count, not from the piece's second byte: four
  // entries select layout 1, so y is -180 although the piece was made with 0.
  EXPECT_EQ(lost->y, rows[1][1]);
  EXPECT_EQ(past->shown, 0);
}

TEST(net_tournament, the_headline_pieces_follow_the_block_level) {
  const struct {
    uint8_t level, number;
    int16_t medal, plate;
    // Level 0 changes the medal and plate pictures and hides the label and digit. Level 1 shows
    // both, with the digit at number + 116, so 3 gives piece 119; block 17 is out of range and
    // hides the digit alone. Level 2 keeps the level 1 pictures without label or digit.
    bool label, digit;
  } cases[] = {{0, 3, 134, 140, false, false}, {1, 3, 133, 116, true, true}, {1, 17, 133, 116, true, false},
               {2, 3, 133, 116, false, false}};
  int k = 0;
  for (const auto& c : cases) {
    CASE("level", k++);
    fresh_board();
    DispBlockLevel = c.level;
    DispBlockNumber = c.number;
    NET_EFF* medal = piece(&tk_medal_mv, 0, 0);
    NET_EFF* plate = piece(&tk_tor_plate_mv, 0, 0);
    NET_EFF* label = piece(&tk_tor_honsen_mv, 0, 0);
    NET_EFF* digit = piece(&tk_tor_number_mv, 0, 0);
    frames(1);
    EXPECT_EQ(medal->part, c.medal);
    EXPECT_EQ(plate->part, c.plate);
    EXPECT_EQ(medal->shown, 1);
    EXPECT_EQ(label->shown, c.label ? 1 : 0);
    if (c.label) EXPECT_EQ(label->part, 137);
    EXPECT_EQ(digit->shown, c.digit ? 1 : 0);
    if (c.digit) EXPECT_EQ(digit->part, c.number + 116);
  }
}

TEST(net_tournament, the_users_frame_finds_its_entry_among_the_shown_ones) {
  const struct {
    int8_t block, number;
    uint8_t count;
    // Block and number must both match one of the shown records. Block 4, number 4 is record 3, so
    // it is found among eight entries but not among three, and a zero in either field matches
    // nothing.
    int32_t row;  // -1: hidden
  } cases[] = {{4, 4, 8, 3}, {4, 4, 3, -1}, {4, 5, 8, -1}, {0, 4, 8, -1}, {4, 0, 8, -1}};
  int k = 0;
  for (const auto& c : cases) {
    CASE("entry", k++);
    fresh_board(c.count);
    MyEntryInfo[1] = c.block;
    MyEntryInfo[2] = c.number;
    NET_EFF* e = piece(&tk_tor_waku_mv, 0, 0);
    frames(1);
    EXPECT_EQ(e->x, 11.0f);
    EXPECT_EQ(e->shown, c.row >= 0 ? 1 : 0);
    // A hidden frame still takes its y from tr_pos, while a found one takes the row's y, 303 for
    // row 3.
    EXPECT_EQ(e->y, c.row >= 0 ? my_name_cursor_tbl[c.row] : 22.0f);
  }
}

TEST(net_tournament, the_time_left_counts_minutes_and_tens_and_hides_behind_the_bars) {
  const struct {
    uint16_t seconds;
    const char* shown;
  } cases[] = {{59, "SOON"}, {61, "1:00"}, {130, "2:10"}};
  int k = 0;
  for (const auto& c : cases) {
    CASE("seconds", k++);
    fresh_board();
    strcpy(reinterpret_cast<char*>(anon_713_003E0340), "SOON");
    strcpy(reinterpret_cast<char*>(anon_714_003E0360), "%d:%02d");
    rest_entry_time = c.seconds;
    NET_EFF* e = make(&rest_time_move);
    frames(1);
    EXPECT_EQ(e->shown, 1);
    ASSERT_EQ(text_count, 1);
    EXPECT_STREQ(texts[0].text, c.shown);
    // The text is centred on 350 at six units a character each way: four characters start at 326.
    EXPECT_EQ(texts[0].x, 350.0f - 6.0f * strlen(c.shown));
    EXPECT_EQ(texts[0].y, 435.0f);
    EXPECT_EQ(texts[0].depth, 1139.0f);
    EXPECT_EQ(texts[0].colour, 0);
  }
  for (int which = 0; which < 3; which++) {
    CASE("hidden by", which);
    fresh_board();
    // Each pass sets one reason to hide and leaves the other two off, so each must work by itself.
    rest_entry_time = which == 2 ? 0 : 100;
    TASK_ACT_FLAG = which == 0 ? 1 : 0;
    kbd_act_flag = which == 1 ? 1 : 0;
    NET_EFF* e = make(&rest_time_move);
    e->shown = 1;
    frames(1);
    EXPECT_EQ(e->shown, 0);
    EXPECT_EQ(text_count, 0);
  }
}

TEST(net_tournament, dispatchers_call_their_kinds_cell_and_a_bad_kind_is_one_hole) {
  fresh_board();
  // The table is shared by the whole program, so the replaced cell is put back at the end of the
  // dispatcher checks.
  uint32_t kept = tk_eff_mv_jmp__123[3];
  tk_eff_mv_jmp__123[3] = port_slot_of(&tour_test_cell);
  dispatched = 0;
  make(&tk_eff_mv_003300D0, 0, 3);
  NET_EFF* bad = make(&tk_eff_mv_003300D0, 0, 5);
  frames(2);
  // Two frames with one valid piece make two calls; the piece of kind 5 adds none and records a
  // hole in each frame instead.
  EXPECT_EQ(dispatched, 2);
  EXPECT_EQ(dispatched_kind, 3);
  EXPECT_TRUE(flow_test::hole_calls("tk_eff_mv_jmp__123[5]") >= 2);
  EXPECT_EQ(bad->step, 0);
  tk_eff_mv_jmp__123[3] = kept;

  // The gallery masks stand at their kind's place, narrowed.
  for (int8_t kind = 0; kind < 2; kind++) {
    CASE("mask", kind);
    // The table holds x and y in pairs, so kind 1 reads entries 2 and 3 and stands at 3.0, 4.0.
    for (int i = 0; i < 8; i++) cursor_pos__393[i] = 1.0f + i;
    NET_EFF* m = make(&tk_mask_mv_00, 0, kind);
    m->shown = 0;
    frames(1);
    EXPECT_EQ(m->shown, 1);
    EXPECT_EQ(m->x, cursor_pos__393[2 * kind]);
    EXPECT_EQ(m->y, cursor_pos__393[2 * kind + 1]);
    EXPECT_EQ(m->sx, 0.32f);
    EXPECT_TRUE(m->flags & eff_scaled);
  }
}
