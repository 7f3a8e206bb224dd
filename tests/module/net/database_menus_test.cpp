// The database menu, the download list with its confirm, transfer, check and store (the save
// screens recorded), the ranking table's page buttons, the check of a received item and the two
// stores, and the edit colours' exchange set-up, each against its record with the lobby's data
// set by the test.
#include "game/saves/card_screen.h"
#include "tests/module/net/lobby_menus_fixture.h"

using namespace lobby_test;

namespace {

constexpr uint16_t up = 0x1, down = 0x2, ok = 0x20, back = 0x10;

// The received item: 14,720 bytes the test lays where the lobby would leave them.
uint8_t received[14720];

// Lays a pattern that changes from byte to byte, cut to 8 bits: with seed 3, byte 36 is 255 and
// byte 37 is 6. Length and checksum are set to match, so a test that wants a failure has to change
// one of them afterwards.
void lay_item(uint8_t seed) {
  for (uint32_t i = 0; i < sizeof received; i++) received[i] = static_cast<uint8_t>(seed + i * 7);
  // The item is read 0x10000 bytes past the start of free work, so the start is placed that far
  // below the test's buffer.
  RAM_FREE_WORK_START = port_addr(received) - 0x10000;
  download_data_length = sizeof received;
  uint32_t sum = 0;
  for (uint8_t b : received) sum += b;
  download_checksum = sum;
}

// The download list built and idle on the list step with `n` items.
void open_list(uint8_t n) {
  fresh_lobby();
  download_suu = n;
  mask_pos[0] = -40.0f, mask_pos[1] = 24.0f, mask_pos[2] = 88.0f;
  frame(nwSetMenu_DbDownLoad);
}

// From the list, item `item` decided and the confirm dialog answered `answer` (0 yes).
void confirm(uint8_t item, uint8_t answer) {
  rec()->cursor = item;
  frame(nwSetMenu_DbDownLoad, ok);
  until_step(nwSetMenu_DbDownLoad, 3);
  while (rec()->sub_step != 2) frame(nwSetMenu_DbDownLoad);
  frame(nwSetMenu_DbDownLoad, answer == 0 ? up : 0);
  frame(nwSetMenu_DbDownLoad, ok);
}

}  // namespace

TEST(database_menu, the_mask_and_skip_row_follow_the_download_count_and_cancel_goes_to_the_way_out) {
  struct row {
    const char* name;
    uint8_t items;
    int32_t masks;
    uint8_t after_down;  // from item 0, the download item 1 skipped in row 1
  };
  static const row rows[] = {{"items offered", 2, 0, 1}, {"nothing offered", 0, 1, 2}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    fresh_lobby();
    download_suu = r.items;
    menu_sel_tbl[5] = 1;
    frame(nwSetMenu_DataBase);
    EXPECT_EQ(bg_sets, 1);
    EXPECT_EQ(timer_objects, 1);
    // The mask covers the download item when nothing is offered. This count also guards the block
    // below, which would otherwise be passed over without a check if the mask were missing.
    EXPECT_EQ(pieces(28), r.masks);
    if (NET_EFF* mask = piece(28)) {
      EXPECT_TRUE(near_f(mask->x, -5.0f) && near_f(mask->y, 67.0f) && near_f(mask->sx, 1.7f) && near_f(mask->sy, 1.1f));
      EXPECT_TRUE((mask->flags & eff_scaled) != 0);
    }
    EXPECT_EQ(piece(26)->link, port_data_addr_network_work);
    frame(nwSetMenu_DataBase, down);
    EXPECT_EQ(rec()->cursor, r.after_down);
    // Drops the sound of the move down, so the count that follows belongs to the two presses of
    // back, of which just the first moves the cursor.
    sound_count = 0;
    frame(nwSetMenu_DataBase, back);
    frame(nwSetMenu_DataBase, back);
    EXPECT_EQ(rec()->cursor, 3);
    EXPECT_EQ(sounds_of(147), 1);
    EXPECT_EQ(task_bars, 3);
  }
  fresh_lobby();
  frame(nwSetMenu_DataBase);
  frame(nwSetMenu_DataBase, down);
  // -1 means the menu is still running: the decision is taken at once, but the result comes 16
  // frames later.
  EXPECT_EQ(frame(nwSetMenu_DataBase, ok), -1);
  EXPECT_EQ(sounds_of(146), 1);
  int32_t result = -9;
  EXPECT_EQ(frames_to_result(nwSetMenu_DataBase, &result), 16);
  EXPECT_EQ(result, 1);
}

TEST(download_list, masks_cover_the_rows_without_items_and_the_way_out_row_returns_1) {
  struct row {
    const char* name;
    uint8_t items;
    int32_t masks;
    uint8_t way_out;
  };
  // A count beyond the three names counts as 3.
  static const row rows[] = {{"none", 0, 3, 0}, {"one", 1, 2, 1}, {"three", 3, 0, 3}, {"nine", 9, 0, 3}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    open_list(r.items);
    EXPECT_EQ(pieces(28), r.masks);
    for (int32_t m = 0; m < r.masks; m++) {
      // Masks begin at the first row without an item. With one item they stand at 24 and 88, the
      // second and third heights.
      NET_EFF* e = piece(28, m);
      EXPECT_TRUE(near_f(e->y, mask_pos[r.items + m]) && near_f(e->z, 1.5f) && near_f(e->sx, 1.8f));
    }
    EXPECT_EQ(pieces(152) + pieces(26) + pieces(153) + pieces(183), 4);
    // Five presses are more than the list has rows, so they show that the cursor stops on the way
    // out and does not wrap to the top.
    for (int32_t k = 0; k < 5; k++) frame(nwSetMenu_DbDownLoad, down);
    EXPECT_EQ(rec()->cursor, r.way_out);
    EXPECT_EQ(Hear_Come_Enable, 1);
    frame(nwSetMenu_DbDownLoad, ok);
    int32_t result = -9;
    EXPECT_EQ(frames_to_result(nwSetMenu_DbDownLoad, &result), 16);
    EXPECT_EQ(result, 1);
  }
  // Cancel moves to the way-out row once, with its sound.
  open_list(2);
  frame(nwSetMenu_DbDownLoad, back);
  frame(nwSetMenu_DbDownLoad, back);
  EXPECT_EQ(rec()->cursor, 2);
  EXPECT_EQ(sounds_of(147), 1);
}

TEST(download_list, the_confirm_starts_on_no_and_only_yes_sends_the_request) {
  struct row {
    const char* name;
    uint16_t press;  // in the dialog, after the answer is set
    uint8_t answer;
    bool sent;
  };
  // The cancel row first moves the answer to yes and then presses back, which proves that back
  // refuses whatever the answer shows.
  static const row rows[] = {{"no", ok, 1, false}, {"yes", ok, 0, true}, {"cancel", back, 0, false}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    open_list(2);
    // A valid item has to be in place, because the yes row runs through the check and is expected
    // on step 6 rather than on the failure step 5.
    lay_item(3);
    rec()->cursor = 1;
    frame(nwSetMenu_DbDownLoad, ok);
    until_step(nwSetMenu_DbDownLoad, 3);
    frame(nwSetMenu_DbDownLoad);
    EXPECT_EQ(dialogs[0], 4);
    EXPECT_EQ(rec()->answer, 1);
    EXPECT_EQ(Hear_Come_Enable, 0);
    while (rec()->sub_step != 2) frame(nwSetMenu_DbDownLoad);
    if (r.answer == 0) frame(nwSetMenu_DbDownLoad, up);
    frame(nwSetMenu_DbDownLoad, r.press);
    // Back returns to the list in the same frame, while a decided answer goes through the pause
    // and the closing frames first.
    if (r.press == back) {
      EXPECT_EQ(rec()->step, 1);
      EXPECT_EQ(erased[0], 4);
    } else {
      EXPECT_EQ(dialog_signal, 1);
      // The dialog closes after the 16-frame pause, the list or the transfer 12 frames later.
      EXPECT_EQ(until_step(nwSetMenu_DbDownLoad, r.sent ? 4 : 1), 30);
      EXPECT_EQ(erased[0], 4);
    }
    // Rows that send nothing do not expect to meet step 9; waiting for it runs out the 100 frames,
    // so a request sent late would still be counted.
    until_step(nwSetMenu_DbDownLoad, r.sent ? 6 : 9, 100);
    EXPECT_EQ(requests_named("nwReq_DownLoadData"), r.sent ? 1 : 0);
    if (r.sent) EXPECT_EQ(requests[0].arg, 1);
  }
}

// Either fault is enough alone: a sum off by 1 with no failure byte, or a failure byte with a
// matching sum.
TEST(download_transfer, a_failed_check_shows_dialog_9_and_stores_nothing) {
  struct row {
    const char* name;
    uint32_t checksum_off;
    uint8_t failure;
  };
  static const row rows[] = {{"sum differs", 1, 0}, {"failure byte", 0, 1}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    open_list(1);
    lay_item(9);
    download_checksum += r.checksum_off;
    fail_on_request = r.failure;
    // The fill proves that a rejected item leaves the replay record alone, checked below at its
    // first and last byte.
    memset(ReplayWork, 0x5A, sizeof ReplayWork);
    confirm(0, 0);
    until_step(nwSetMenu_DbDownLoad, 5, 200);
    EXPECT_EQ(Hear_Come_Enable, 1);
    EXPECT_EQ(erased[erased_count - 1], 6);
    // Both hold frame numbers within step 5. The cap of 300 ends the loop if the step never
    // finishes, and the differences below then fail.
    int32_t opened = -1, closed = -1, n = 0;
    while (rec()->step == 5 && n < 300) {
      frame(nwSetMenu_DbDownLoad);
      n++;
      if (opened < 0 && dialog_count > 0 && dialogs[dialog_count - 1] == 9) opened = n;
      if (closed < 0 && erased[erased_count - 1] == 9) closed = n;
    }
    // Shown for 152 frames after the one that opens it, then 12 to close.
    EXPECT_EQ(closed - opened, 153);
    EXPECT_EQ(n - closed, 13);
    EXPECT_EQ(rec()->step, 1);
    EXPECT_EQ(replay_saves + card_saves, 0);
    EXPECT_EQ(ReplayWork[0], 0x5A);
    EXPECT_EQ(ReplayWork[sizeof ReplayWork - 1], 0x5A);
  }
}

TEST(download_transfer, a_matching_item_is_stored_as_a_replay_or_as_settings_by_its_name) {
  struct row {
    const char* name;
    const char* file;
    bool settings;
  };
  static const row rows[] = {{"replay", "VS MATCH 12", false}, {"settings", "MY OPTION SET", true}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    open_list(2);
    // The literal is 8 bytes with its own ending zero, so the copy takes exactly the whole of it.
    memcpy(download_option_mark, "OPTION\0", 8);
    // Each name takes 128 bytes, so this is the name of item 1, the one confirmed below. In "MY
    // OPTION SET" the mark stands in the middle, so it must be found anywhere in the name.
    strcpy(reinterpret_cast<char*>(download_file_name) + 128, r.file);
    lay_item(1);
    memset(ReplayWork, 0x5A, sizeof ReplayWork);
    memset(CS_Option_Work, 0, sizeof CS_Option_Work);
    memset(UsePlayer, 7, sizeof UsePlayer);
    save_frames = 3;
    confirm(1, 0);
    until_step(nwSetMenu_DbDownLoad, 6, 200);
    int32_t n = until_step(nwSetMenu_DbDownLoad, 7, 200);
    EXPECT_EQ(dialogs[dialog_count - 1], 13);
    // 92 frames of dialog 13 after the one that opens it, 13 to close and go on.
    EXPECT_EQ(n, 1 + 93 + 13);
    // Makes the fade out started by the next frame entry 0, clear of the fades from opening the
    // list.
    fade_count = 0;
    frame(nwSetMenu_DbDownLoad);
    EXPECT_EQ(requests_named("memory_card_move_init"), 1);
    EXPECT_EQ(fades[0].kind, 1);
    EXPECT_EQ(fades[0].frames, 20u);
    // With seed 1, byte 100 is 1 + 700 = 701, cut to 189, which cannot be mistaken for the fill
    // 0x5A, 90.
    EXPECT_EQ(ReplayWork[100], r.settings ? 0x5A : received[100]);
    EXPECT_EQ(memcmp(ReplayWork, received, sizeof received) == 0, !r.settings);
    // Two option bytes of 3 make 6 and, on the next line, three of 1 make 3; the record was
    // zeroed, so a replay leaves both sums at 0.
    EXPECT_EQ(CS_Option_Work[13] + CS_Option_Work[31], r.settings ? 6 : 0);
    EXPECT_EQ(CS_Option_Work[78] + CS_Option_Work[79] + CS_Option_Work[80], r.settings ? 3 : 0);
    EXPECT_EQ(UsePlayer[5], r.settings ? 0xFF : 7);
    EXPECT_EQ(UsePlayer[6], r.settings ? 0 : 7);
    // Cleared so that the sum of 2 below counts just the background and timer object set again
    // when the list returns after the save screen.
    bg_sets = timer_objects = 0;
    int32_t back_on = until_step(nwSetMenu_DbDownLoad, 1, 200);
    // The save screen is called once for each of the 3 frames it takes, and the one for the other
    // kind is not called at all.
    EXPECT_EQ(replay_saves, r.settings ? 0 : 3);
    EXPECT_EQ(card_saves, r.settings ? 3 : 0);
    if (r.settings) {
      EXPECT_EQ(card_mode, 1);
      EXPECT_EQ(queued, 2);
      EXPECT_EQ(queued_slot, port_slot_of(&draw_dm23));
    } else {
      EXPECT_EQ(move_skip_seen, 1);
    }
    // The drawing skip and the character change must both have been seen during the save, for
    // either kind; the lobby characters are then reloaded once.
    EXPECT_EQ(draw_skip_seen + char_change_seen, 2);
    EXPECT_EQ(requests_named("nwReload_LobbyChar"), 1);
    EXPECT_EQ(bg_sets + timer_objects, 2);
    EXPECT_EQ(fades[fade_count - 1].kind, 0);
    // 21 frames of the fade out, the save screen's 3, 21 of the fade in.
    EXPECT_EQ(back_on, 21 + 3 + 21);
    EXPECT_EQ(Hear_Come_Enable, 1);
    // The list comes back on the item that was downloaded, not at the top.
    EXPECT_EQ(rec()->cursor, 1);
  }
}

// A byte of 0xFF tells unsigned from signed reading: 255 against -1. A full replay of them sums to
// 14720 * 255 = 3,753,600, which would not fit 16 bits either.
TEST(download_check, sums_unsigned_bytes_over_the_length_and_fails_past_module_memory) {
  struct row {
    const char* name;
    uint32_t length;
    uint32_t checksum;
    int32_t answer;
  };
  static const row rows[] = {
      {"nothing", 0, 0, 1},
      {"nothing, a sum expected", 0, 5, 0},
      {"one byte", 1, 0xFF, 1},
      {"a replay", 14720, 14720u * 0xFF, 1},
      {"a replay, one off", 14720, 14720u * 0xFF - 1, 0},
  };
  static uint8_t bytes[14720];
  memset(bytes, 0xFF, sizeof bytes);
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    download_data_length = r.length;
    download_checksum = r.checksum;
    EXPECT_EQ(Calc_DownloadChecksum(port_addr(bytes)), r.answer);
    // The pointer ends just past the item whether or not the sum matches; with length 0 it stays
    // at the start.
    EXPECT_EQ(download_ptr, port_addr(bytes) + r.length);
  }
  CASE("past module memory", i++);
  download_data_length = 64;
  // An expected sum of 0 would match if the item were cut down to nothing, so an answer of 0 shows
  // that the range itself was refused. The pointer stays at the start, so no byte was passed.
  download_checksum = 0;
  uint32_t near_end = static_cast<uint32_t>(port_memory_end() - 16);
  EXPECT_EQ(Calc_DownloadChecksum(near_end), 0);
  EXPECT_EQ(download_ptr, near_end);
  // In 32 bits the address plus this length wraps to one below the address, which a plain
  // comparison of end addresses would take as in range.
  download_data_length = 0xFFFFFFFFu;
  EXPECT_EQ(Calc_DownloadChecksum(port_addr(bytes)), 0);
}

TEST(download_store, each_kind_writes_only_its_records) {
  static uint8_t item[14720];
  // The first byte is 1 and the last 116, so a copy cannot be confused with the zeroed record at
  // either end, where the unwritten kinds are checked.
  for (uint32_t i = 0; i < sizeof item; i++) item[i] = static_cast<uint8_t>(i * 13 + 1);
  struct row {
    const char* name;
    int32_t kind;
    bool replay, options;
  };
  static const row rows[] = {{"replay", 1, true, false}, {"settings", 0, false, true}, {"other", 2, false, false}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    memset(ReplayWork, 0, sizeof ReplayWork);
    memset(CS_Option_Work, 9, sizeof CS_Option_Work);
    memset(UsePlayer, 9, sizeof UsePlayer);
    download_data_set(r.kind, port_addr(item));
    EXPECT_EQ(memcmp(ReplayWork, item, sizeof item) == 0, r.replay);
    EXPECT_EQ(ReplayWork[0] == 0 && ReplayWork[sizeof ReplayWork - 1] == 0, !r.replay);
    // Listed in the order of `seen`, which takes 14 before 13. Bytes 13 and 31 become 3 and 78 to
    // 80 become 1; the neighbours 12, 14, 30, 77 and 81 must keep the fill of 9.
    static const uint8_t options_after[] = {9, 9, 3, 9, 3, 9, 1, 1, 1, 9};
    const uint8_t seen[] = {CS_Option_Work[12], CS_Option_Work[14], CS_Option_Work[13], CS_Option_Work[30],
                            CS_Option_Work[31], CS_Option_Work[77], CS_Option_Work[78], CS_Option_Work[79],
                            CS_Option_Work[80], CS_Option_Work[81]};
    for (uint32_t k = 0; k < sizeof seen; k++) EXPECT_EQ(seen[k], r.options ? options_after[k] : 9);
    // The first six entries become 0xFF and the next two 0, all different from the fill, so a
    // missed entry shows.
    static const uint8_t players_after[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0};
    for (uint32_t k = 0; k < 8; k++) EXPECT_EQ(UsePlayer[k], r.options ? players_after[k] : 9);
  }
}

// Each half is 96 bytes. Side 0 sends the first and receives into the second, side 1 the reverse,
// so what one side sends lies at the same place in the other's receiving half.
TEST(trading_data_set, only_the_network_mode_points_the_halves_by_side) {
  struct row {
    const char* name;
    uint8_t mode, side;
    uint32_t left, tx, rx;
  };
  const uint32_t base = port_data_addr_NET_EDITCOL_WORK;
  const row rows[] = {
      {"network, side 0", 5, 0, 96, base, base + 96},
      {"network, side 1", 5, 1, 96, base + 96, base},
      {"arcade", 0, 0, 7, 11, 13},
      {"replay", 7, 1, 7, 11, 13},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    sys_work()->game_mode = r.mode;
    USER_PL_ID = r.side;
    // 7, 11 and 13 are markers: in modes other than 5 the call still returns 0 but must leave all
    // three as they were.
    editcol_tx_left = 7, editcol_tx_ptr = 11, editcol_rx_ptr = 13;
    EXPECT_EQ(trading_data_set(), 0);
    EXPECT_EQ(editcol_tx_left, r.left);
    EXPECT_EQ(editcol_tx_ptr, r.tx);
    EXPECT_EQ(editcol_rx_ptr, r.rx);
  }
}

// Pages hold 5 players, so 23 players need pages 0 to 4, and a request asks for rank page * 5 + 1:
// page 1 asks from 6, page 4 from 21.
TEST(ranking_menu, the_page_buttons_request_each_page_once_and_stop_at_the_ends) {
  fresh_lobby();
  top_rank_suu = 3;
  top_ranker_suu = 23;
  memset(top_ranker_buffer, 0x33, sizeof top_ranker_buffer);
  frame(nwSetMenu_DbRanking);
  EXPECT_EQ(top_ranker_buffer[3839], 0);
  EXPECT_EQ(rec()->step, 1);
  EXPECT_EQ(request_count, 0);
  frame(nwSetMenu_DbRanking, down);
  frame(nwSetMenu_DbRanking, ok);
  frame(nwSetMenu_DbRanking);
  EXPECT_EQ(rec()->step, 2);
  EXPECT_EQ(rec()->decided2, 1);
  EXPECT_EQ(requests[0].arg, 1);
  EXPECT_STREQ(requests[1].name, "nwReq_TopRankingData");
  EXPECT_EQ(requests[1].arg, 1);
  // Buttons: 0 first, 1 previous, 2 next, 3 last; what each press asks for (0: nothing).
  struct press {
    uint8_t button;
    int32_t asked;
    uint8_t page;
  };
  // Each press starts from the page the one before it left. Next and last on page 4, and first and
  // previous on page 0, change nothing and must send no request.
  static const press presses[] = {{2, 6, 1}, {2, 11, 2}, {3, 21, 4}, {2, 0, 4}, {3, 0, 4},
                                  {1, 16, 3}, {0, 1, 0}, {0, 0, 0}, {1, 0, 0}};
  int32_t k = 0;
  for (const press& p : presses) {
    CASE("press", k++);
    rec()->cursor2 = p.button;
    request_count = 0;
    frame(nwSetMenu_DbRanking, ok);
    EXPECT_EQ(request_count, p.asked != 0 ? 1 : 0);
    if (p.asked != 0) EXPECT_EQ(requests[0].arg, p.asked);
    EXPECT_EQ(rec()->page, p.page);
    // The decide pause runs whether or not the page moved.
    int32_t paused = 0;
    while (rec()->sub_step == 1 && paused < 40) {
      // Decide is held down through the pause to show that it is not taken as a new press; the
      // decision is cleared when the 17 frames end.
      frame(nwSetMenu_DbRanking, ok);
      paused++;
    }
    EXPECT_EQ(paused, 17);
    EXPECT_EQ(rec()->decided, 0);
  }
  frame(nwSetMenu_DbRanking, back);
  // With several kinds, back from the table returns to the choice of kind, and a second back
  // leaves the menu with -2.
  EXPECT_EQ(rec()->step, 1);
  EXPECT_EQ(rec()->decided2, 0);
  EXPECT_EQ(frame(nwSetMenu_DbRanking, back), -2);
}

// With no choice to make, the table opens on the second frame, and one back leaves with -2 instead
// of stopping at the kinds. With no ranked players, next asks for nothing.
TEST(ranking_menu, one_kind_or_none_opens_the_table_at_once_and_cancel_leaves) {
  for (uint8_t kinds = 0; kinds < 2; kinds++) {
    CASE("kinds", kinds);
    fresh_lobby();
    top_rank_suu = kinds;
    top_ranker_suu = 0;
    frame(nwSetMenu_DbRanking);
    frame(nwSetMenu_DbRanking);
    EXPECT_EQ(request_count, 2);
    EXPECT_STREQ(requests[0].name, "nwReq_TopRankingSuu");
    EXPECT_EQ(requests[0].arg, 0);
    EXPECT_EQ(requests[1].arg, 1);
    EXPECT_EQ(rec()->step, 2);
    EXPECT_EQ(rec()->page, 0);
    rec()->cursor2 = 2;
    frame(nwSetMenu_DbRanking, ok);
    EXPECT_EQ(request_count, 2);
    while (rec()->sub_step != 0) frame(nwSetMenu_DbRanking);
    EXPECT_EQ(frame(nwSetMenu_DbRanking, back), -2);
    EXPECT_EQ(sounds_of(147), 1);
  }
  // A count of ranked players past 256 pages stops the last page at the page byte's 255.
  fresh_lobby();
  // 60000 players would make 12000 pages, the last numbered 11999. Cut to a byte that would be
  // 223, so 255 shows a held limit rather than a wrapped number; the request then starts at 1276.
  top_ranker_suu = 60000;
  frame(nwSetMenu_DbRanking);
  frame(nwSetMenu_DbRanking);
  rec()->cursor2 = 3;
  frame(nwSetMenu_DbRanking, ok);
  EXPECT_EQ(rec()->page, 255);
  EXPECT_EQ(requests[request_count - 1].arg, 255 * 5 + 1);
}
