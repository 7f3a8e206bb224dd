// The friend list's items on the search and message screens: browsing lists of 0, 2, 3 and 50
// entries, picking a friend's id, deleting a friend and registering the last opponent, with the
// network file's save bound to a double that succeeds or fails.
#include "tests/module/net/lobby_search_fixture.h"

using namespace search_test;

namespace {

uint8_t sub() { return routine_2; }
// The sub-step is a template argument, so at<2> is a plain function without captures that can be
// handed to until() as its condition.
template <uint8_t S>
bool at() {
  return routine_2 == S;
}
bool idle() { return routine_2 == 0; }

// Counts the row markers in list 3. The move function and part 59 are both compared, because other
// pieces share that list.
int32_t list_objects() {
  int32_t n = 0;
  for (uint32_t a = Work_chain_top[3]; a != 0; a = work_at(a)->next) {
    const NET_EFF* e = reinterpret_cast<const NET_EFF*>(work_at(a));
    n += e->move == port_slot_of(&tk_eff_mv9) && e->part == 59 ? 1 : 0;
  }
  return n;
}

const char* text(const uint8_t* t) { return reinterpret_cast<const char*>(t); }

// The screen runs one frame before the item is chosen, and the counters are cleared after it, so a
// test counts only the sounds and dialogs its item causes.
void on_item(int32_t (*screen)(), uint8_t item) {
  frame(screen);
  routine_1 = item;
  sound_count = dialog_count = erased_count = 0;
}

}  // namespace

// The selected entry is first + row, with three rows in view. Within the view only the row moves;
// at its edge first scrolls by one; past either end of the used entries the selection wraps.
TEST(friend_list, browsing_moves_over_the_used_entries_and_wraps) {
  struct row {
    const char* name;
    int32_t n;
    int8_t first, row;
    uint16_t bits;
    uint8_t key, modifiers;
    int8_t first_after, row_after;
    uint8_t sub_after;
    int32_t sound;
  };
  // With fifty entries, up from entry 0 goes to entry 49, held as first 47 and row 2. With two
  // entries it goes to row 1, not to the empty third row. A sound of 0 means that none may play,
  // as for a confirm on an empty list, which also stays in sub-step 2.
  static const row rows[] = {
      {"empty, up", 0, 0, 0, up, 0, 0, 0, 0, 2, 144},
      {"empty, down", 0, 0, 0, down, 0, 0, 0, 0, 2, 144},
      {"empty, confirm", 0, 0, 0, ok, 0, 0, 0, 0, 2, 0},
      {"two, up from the top", 2, 0, 0, up, 0, 0, 0, 1, 2, 144},
      {"two, down from the last", 2, 0, 1, down, 0, 0, 0, 1, 2, 144},
      {"three, down from row 2", 3, 0, 2, down, 0, 0, 0, 0, 2, 144},
      {"three, up from row 0", 3, 0, 0, up, 0, 0, 0, 2, 2, 144},
      {"three, up arrow", 3, 0, 1, 0, 0x52, 0, 0, 0, 2, 144},
      {"three, down arrow", 3, 0, 1, 0, 0x51, 0, 0, 2, 2, 144},
      {"three, Tab", 3, 0, 1, 0, key_tab, 0, 0, 2, 2, 144},
      {"three, Shift+Tab", 3, 0, 1, 0, key_tab, shift, 0, 0, 2, 144},
      {"three, confirm", 3, 0, 1, ok, 0, 0, 0, 1, 3, 146},
      {"three, cancel", 3, 0, 1, cancel, 0, 0, 0, 1, 0, 147},
      {"fifty, down from the last row", 50, 47, 2, down, 0, 0, 0, 0, 2, 144},
      {"fifty, up from the top", 50, 0, 0, up, 0, 0, 47, 2, 2, 144},
      {"fifty, up scrolls", 50, 5, 0, up, 0, 0, 4, 0, 2, 144},
      {"fifty, down scrolls", 50, 5, 2, down, 0, 0, 6, 2, 2, 144},
      {"fifty, down within", 50, 5, 1, down, 0, 0, 5, 2, 2, 144},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    open_screens("ABC123", r.n);
    // Enters the browsing sub-step directly, without the frames that open the list, so one frame
    // of input gives the whole result.
    routine_1 = 4;
    routine_2 = 2;
    lobby_first() = r.first;
    lobby_row() = r.row;
    frame(search_move_40, r.bits, r.key, r.modifiers);
    EXPECT_EQ(lobby_first(), r.first_after);
    EXPECT_EQ(lobby_row(), r.row_after);
    EXPECT_EQ(routine_2, r.sub_after);
    EXPECT_EQ(sound_count, r.sound != 0 ? 1 : 0);
    if (r.sound != 0) EXPECT_EQ(sounds[0], r.sound);
  }
}

TEST(friend_list, picking_a_friend_takes_its_id_bounded) {
  struct row {
    const char* id;
    const char* search_id;
    uint8_t ok;
  };
  // Only an id of exactly six characters sets id_ok. The eight-character one is cut to seven so
  // that SEARCH_ID[7] stays the terminator, and the cut id is not accepted either.
  static const row rows[] = {{"QWE456", "QWE456", 1}, {"QWE45", "QWE45", 0}, {"QWERTYUI", "QWERTYU", 0}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.id, i++);
    open_screens("ABC123", 3);
    friend_at(tmp_friend_data_00555CC0, 1, r.id);
    on_item(search_move, 4);
    frame(search_move, ok);
    EXPECT_EQ(lobby_decided(), 1);
    EXPECT_EQ(until(search_move, at<2>), 17);
    EXPECT_EQ(lobby_decided(), 0);
    EXPECT_EQ(list_objects(), 1);
    // Browsing starts on entry 0, and one step down reaches entry 1, where the row's id was put.
    frame(search_move, down);
    frame(search_move, ok);
    EXPECT_EQ(signal2, 1);
    EXPECT_EQ(until(search_move, idle), 17);
    EXPECT_EQ(signal2, 0);
    EXPECT_STREQ(text(SEARCH_ID), r.search_id);
    EXPECT_EQ(SEARCH_ID[7], 0);
    EXPECT_EQ(id_ok[0], r.ok);
    // The row marker goes once the item is back in sub-step 0.
    Work_move(3);
    EXPECT_EQ(list_objects(), 0);
  }
}

// The two screens share this behaviour, so the rows alternate between them. Deleting changes both
// the kept list and the working copy, and they must be equal again at the end, whichever way the
// dialog was left.
TEST(friend_list, deleting_moves_the_later_entries_down_and_saves_the_network_file) {
  enum answer { yes, no, cancelled };
  struct row {
    const char* name;
    int32_t screen, n;
    int8_t first, row;
    uint8_t card;
    int32_t save;
    answer reply;
    int32_t kept_after;
    const char* entry0;
    const char* entry48;
  };
  // Deleting entry 49 (first 47, row 2) moves nothing, so entry 48 is still ID0048. Deleting entry
  // 0 moves all the others down one, so entry 48 then holds ID0049. A failed save must leave all
  // three entries in place, the same result as answering no.
  static const row rows[] = {
      {"entry 49 of fifty", 0, 50, 47, 2, 0, 1, yes, 49, "ID0000", "ID0048"},
      {"entry 0 of fifty", 1, 50, 0, 0, 0, 1, yes, 49, "ID0001", "ID0049"},
      {"card, saved", 0, 3, 0, 0, 1, 1, yes, 2, "ID0001", ""},
      {"card, save fails", 1, 3, 0, 0, 1, -1, yes, 3, "ID0000", ""},
      {"answered no", 0, 3, 0, 0, 0, 1, no, 3, "ID0000", ""},
      {"cancelled", 1, 3, 0, 0, 1, 1, cancelled, 3, "ID0000", ""},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    int32_t (*screen)() = r.screen == 0 ? search_move : message_move;
    open_screens("ABC123", r.n);
    memory_card_use_flag = r.card;
    save_answer = r.save;
    memory_card_port = 1;
    mc_w[2] = 0;
    on_item(screen, 5);
    frame(screen, ok);
    until(screen, at<2>);
    // Set only after the list has reached sub-step 2, so the next confirm applies to the entry the
    // row names.
    lobby_first() = r.first;
    lobby_row() = r.row;
    frame(screen, ok);
    // Stays 0 from the confirm until the dialog has been answered or cancelled, and must be 1
    // again on every way out.
    EXPECT_EQ(Hear_Come_Enable, 0);
    EXPECT_EQ(until(screen, at<4>), 17);
    EXPECT_EQ(id_dialogs, 1);
    EXPECT_EQ(id_message, 60);
    EXPECT_EQ(id_answer, port_data_addr_dialog_no);
    // The dialog is given the entry in the working copy, not the one in Friend_data.
    EXPECT_EQ(id_entry, port_addr(&working(r.first + r.row)));
    // The answer starts on 1, which is no, so a confirm without a move deletes nothing. Up moves
    // it to 0, yes.
    EXPECT_EQ(dialog_no, 1);
    EXPECT_EQ(until(screen, at<5>), 32);
    if (r.reply == cancelled) {
      // Both bits are pressed in one frame to show that cancel wins: the item goes to sub-step 7,
      // not to the 6 of a confirmed answer.
      frame(screen, cancel | ok);
      EXPECT_EQ(routine_2, 7);
      EXPECT_EQ(Hear_Come_Enable, 1);
    } else {
      if (r.reply == yes) frame(screen, up);
      EXPECT_EQ(dialog_no, r.reply == yes ? 0 : 1);
      frame(screen, ok);
      EXPECT_EQ(dialog_signal, 1);
      EXPECT_EQ(routine_2, 6);
    }
    until(screen, idle);
    EXPECT_EQ(routine_2, 0);
    EXPECT_EQ(erased_count, 1);
    EXPECT_EQ(erased[0], 60);
    EXPECT_EQ(Hear_Come_Enable, 1);
    EXPECT_EQ(used_entries(Friend_data), r.kept_after);
    EXPECT_EQ(used_entries(tmp_friend_data_00555CC0), r.kept_after);
    EXPECT_STREQ(text(kept(0).name), r.entry0);
    EXPECT_STREQ(text(kept(48).name), r.entry48);
    // The last slot is empty in each row: the three-entry lists never reach it, and a delete from
    // a full list frees it.
    EXPECT_EQ(kept(49).name[0] + kept(49).text[0] + kept(49).value, 0);
    EXPECT_EQ(memcmp(Friend_data, tmp_friend_data_00555CC0, sizeof Friend_data), 0);
    bool saving = r.card != 0 && r.reply == yes;
    // Without a card the deletion stays in memory. With one, a yes leads to 3 save calls whether
    // the double succeeds or fails.
    EXPECT_EQ(save_calls, saving ? 3 : 0);
    if (saving) {
      EXPECT_EQ(mc_w[2], 65);
      // Holds after the failed save too, so the card's image of the list has to be put back along
      // with Friend_data.
      EXPECT_EQ(memcmp(CS_net_Tomodachi, Friend_data, sizeof Friend_data), 0);
    }
  }
}

// The id decides whether an entry exists. A new id is appended after the used entries, while a
// known id with another handle has its handle replaced and the count stays the same.
TEST(friend_list, registering_the_last_opponent_adds_renews_or_finds_the_list_full) {
  struct row {
    const char* name;
    int32_t n;
    const char* id;
    const char* handle;
    uint8_t card;
    int32_t save;
    bool yes;
    int32_t count;
    int32_t at;
    const char* stored_id;
    const char* stored_handle;
    int32_t value;
  };
  // The renamed entry keeps its value of 101, while a new entry starts with 0. Where nothing is
  // registered, at names the first free slot, which must still be empty.
  static const row rows[] = {
      {"new", 3, "NEW999", "NEWBIE", 0, 1, true, 4, 3, "NEW999", "NEWBIE", 0},
      {"listed, other handle", 3, "ID0001", "RENAMED", 0, 1, true, 3, 1, "ID0001", "RENAMED", 101},
      {"answered no", 3, "NEW999", "NEWBIE", 0, 1, false, 3, 3, "", "", 0},
      {"card, saved", 3, "NEW999", "NEWBIE", 1, 1, true, 4, 3, "NEW999", "NEWBIE", 0},
      {"card, save fails", 3, "NEW999", "NEWBIE", 1, -1, true, 3, 3, "", "", 0},
      {"unterminated id and handle", 3, "ABCDEFGH", "HHHHHHHHHHHHHHHHHH", 0, 1, true, 4, 3, "ABCDEFG",
       "HHHHHHHHHHHHHHHHHH", 0},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    open_screens("ABC123", r.n);
    memory_card_use_flag = r.card;
    save_answer = r.save;
    // A shorter id is copied with its terminator, 7 bytes for NEW999. ABCDEFGH fills all 8 bytes
    // and leaves none, so the code under test must bound its own reading.
    memcpy(VS_USER_ID, r.id, strlen(r.id) < sizeof VS_USER_ID ? strlen(r.id) + 1 : sizeof VS_USER_ID);
    memcpy(VS_USER_HANDLE, r.handle,
           strlen(r.handle) < sizeof VS_USER_HANDLE ? strlen(r.handle) + 1 : sizeof VS_USER_HANDLE);
    on_item(message_move, 4);
    frame(message_move, ok);
    EXPECT_EQ(routine_2, 1);
    EXPECT_EQ(until(message_move, at<2>), 17);
    EXPECT_EQ(dialog_count, 1);
    EXPECT_EQ(dialogs[0], 32);
    EXPECT_EQ(dialog_no, 1);
    EXPECT_EQ(until(message_move, at<3>), 32);
    if (r.yes) frame(message_move, up);
    frame(message_move, ok);
    EXPECT_EQ(routine_2, 4);
    until(message_move, idle);
    EXPECT_EQ(erased[0], 32);
    EXPECT_EQ(Hear_Come_Enable, 1);
    EXPECT_EQ(used_entries(Friend_data), r.count);
    EXPECT_EQ(memcmp(Friend_data, tmp_friend_data_00555CC0, sizeof Friend_data), 0);
    EXPECT_STREQ(text(kept(r.at).name), r.stored_id);
    EXPECT_STREQ(text(kept(r.at).text), r.stored_handle);
    EXPECT_EQ(kept(r.at).value, r.value);
    // The final byte of both fields has to be zero even when the source had no terminator.
    EXPECT_EQ(kept(r.at).name[7] + kept(r.at).text[19], 0);
    EXPECT_EQ(save_calls, r.card != 0 && r.yes ? 3 : 0);
  }
}

TEST(friend_list, an_opponent_listed_with_the_same_handle_is_not_asked_again) {
  open_screens("ABC123", 3);
  memcpy(VS_USER_ID, "ID0002", 7);
  // Seven and six bytes include the terminators, so id and handle match entry 2 of the list
  // exactly. Nothing is left to renew, and the item drops back to sub-step 0 without a dialog or a
  // sound.
  memcpy(VS_USER_HANDLE, "NAME2", 6);
  on_item(message_move, 4);
  frame(message_move, ok);
  EXPECT_EQ(routine_2, 0);
  EXPECT_EQ(routine_1, 4);
  EXPECT_EQ(sound_count + dialog_count, 0);
}

TEST(friend_list, a_full_list_shows_dialog_22_for_332_frames_and_stays_as_it_was) {
  open_screens("ABC123", 50);
  memcpy(VS_USER_ID, "NEW999", 7);
  memcpy(VS_USER_HANDLE, "NEWBIE", 7);
  on_item(message_move, 4);
  frame(message_move, ok);
  until(message_move, at<3>);
  frame(message_move, up);
  frame(message_move, ok);
  // Waits for any sub-step from 6 up instead of 9 itself, so a wrong branch fails the next check
  // with its own number.
  until(message_move, [] { return routine_2 >= 6; });
  EXPECT_EQ(routine_2, 9);
  EXPECT_EQ(dialog_no_buff, 22);
  EXPECT_EQ(dialogs[dialog_count - 1], 22);
  EXPECT_EQ(Hear_Come_Enable, 0);
  // Dialog 22 closes by itself after this wait, with no key pressed. Another 32 frames pass before
  // the item is idle, and only then is Hear_Come_Enable checked to be 1 again.
  EXPECT_EQ(until(message_move, at<10>), 332);
  EXPECT_EQ(erased[erased_count - 1], 22);
  EXPECT_EQ(until(message_move, idle), 32);
  EXPECT_EQ(Hear_Come_Enable, 1);
  EXPECT_EQ(used_entries(tmp_friend_data_00555CC0), 50);
  EXPECT_EQ(memcmp(Friend_data, tmp_friend_data_00555CC0, sizeof Friend_data), 0);
  // The card's image is compared as well: a refused entry must not reach any of the three copies
  // of the list.
  EXPECT_EQ(memcmp(Friend_data, CS_net_Tomodachi, sizeof Friend_data), 0);
}
