// The memory-card screen: with saves in host files the one-call loads and saves of every request
// class; with the card screens its slot choice, questions, checks, messages and exit over doubles
// of the card operations.
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data_symbols.h"
#include "game/saves/card_screen.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/saves/card_screen_fixture.h"

namespace {

using namespace screen_test;

constexpr uint16_t ok = 0x10, cancel = 0x20, up = 0x1, down = 0x2, left = 0x4;

// Steps met below: 3 slot choice, 4 yes/no question, 5 checks and the card operation, 6 a message
// waiting for ok, 7 the second message of a save without a card, 8 operation done, 9 the autosave
// slot notice, 11 leaving, 0 finished.
int16_t step() { return sys_s16(16); }

void frames(int32_t mode, int32_t n) {
  for (int32_t i = 0; i < n; i++) card_frame(mode);
}

// The card screen up to its slot choice with cards in the slots `cards`.
void to_slots(int32_t mode, int32_t cards) {
  // One bit for each slot: 1 is slot 0, 2 is slot 1, 3 is both. It has to be set before the two
  // frames, which look for cards and end in the slot choice, step 3.
  card_test::units = cards;
  card_frame(mode);
  card_frame(mode);
}

// The message number when a frame of the card screen has run, for checks in sequence.
int32_t message_after(int32_t mode, uint16_t pad) {
  card_frame(mode, pad);
  return mc_mes_no;
}

}  // namespace

TEST(card_screen_files, system_save_answers_at_once_and_keeps_a_refused_file) {
  fresh("card_files_save", false);
  // A work in list 3 standing for the caller's objects. The check of Work_chain_top[3] below shows
  // that the call empties this list even when it answers at once.
  WORK* caller = Pull_work(nullptr, 3, 0);
  EXPECT_TRUE(caller != nullptr);
  EXPECT_EQ(memory_card_move(0x01), 1);
  EXPECT_EQ(save_test::file_size("system.sav"), 5024);
  EXPECT_EQ(Work_chain_top[3], 0u);
  // Byte 1 is the chosen slot and byte 3 the outcome: 1 for done, 255 for failed or cancelled.
  const uint8_t expected[4] = {0, 0, 1, 1};
  EXPECT_EQ(memcmp(mc_w, expected, 4), 0);
  EXPECT_EQ(CS_Option_Work[6], 1);
  // A system.sav that cannot be replaced: the answer still comes at once, with nothing saved, and
  // what stands there is left as it was.
  unlink(save_test::path_in("system.sav"));
  // A file cannot be renamed over a folder, and the file put inside also keeps the folder from
  // being removed as an empty one.
  mkdir(save_test::path_in("system.sav"), 0755);
  const uint8_t keep[3] = {7, 8, 9};
  save_test::write_file("system.sav/keep", keep, 3);
  EXPECT_EQ(memory_card_move(0x01), 1);
  EXPECT_EQ(mc_w[3], 255);
  EXPECT_EQ(save_test::file_size("system.sav/keep"), 3);
  EXPECT_FALSE(save_test::exists("system.sav.tmp"));
  release();
}

TEST(card_screen_files, replay_list_and_edit_loads) {
  fresh("card_files_load", false);
  // The high hex digit of a mode is the class of data; the low digit is 0 for a load and 1 for a
  // save. No replay file exists yet, so this load fails.
  EXPECT_EQ(memory_card_move(0x10), 1);
  EXPECT_EQ(mc_w[3], 255);
  // Copies and saves of the replay class read the list and go on without replays.
  EXPECT_EQ(memory_card_move(0x11), 1);
  EXPECT_EQ(mc_w[3], 1);
  save_test::fill_random(ReplayWork, sizeof ReplayWork);
  // Byte 9 is 0 in the entry of an empty slot, so the random fill must not leave a 0 here.
  ReplayWork[9] = 1;
  EXPECT_EQ(port_save_file_write(kind_replay + 3), 0);
  // With 0xAA everywhere, the 0 found in slot 0 below must have been written by the load.
  memset(ReplayInfo, 0xAA, sizeof ReplayInfo);
  EXPECT_EQ(memory_card_move(0x10), 1);
  EXPECT_EQ(mc_w[3], 1);
  // Entries are 20 bytes, so slot 3 starts at 3 * 20 = 60.
  EXPECT_EQ(memcmp(ReplayInfo + 60, ReplayWork, 20), 0);
  EXPECT_EQ(ReplayInfo[9], 0);  // a slot without a file reads as empty
  // Edit loads read the system file; without it nothing is loaded.
  EXPECT_EQ(memory_card_move(0x60), 1);
  EXPECT_EQ(mc_w[3], 255);
  EXPECT_EQ(memory_card_move(0x00), 1);
  EXPECT_EQ(mc_w[3], 255);
  // A failed load must not apply any settings.
  EXPECT_EQ(card_test::config_sets, 0);
  EXPECT_EQ(memory_card_move(0x01), 1);
  EXPECT_EQ(memory_card_move(0x60), 1);
  EXPECT_EQ(mc_w[3], 1);
  EXPECT_EQ(memory_card_move(0x20), 1);
  EXPECT_EQ(mc_w[3], 1);
  EXPECT_EQ(memory_card_move(0x00), 1);
  EXPECT_EQ(mc_w[3], 1);
  // Of the three loads that worked, only the system load (0x00) applies the settings; the edit
  // loads 0x60 and 0x20 leave the count alone.
  EXPECT_EQ(card_test::config_sets, 1);
  // The network file always runs the screen.
  EXPECT_EQ(memory_card_move(0x40), 0);
  EXPECT_NE(step(), 0);
  release();
}

TEST(card_screen, first_slot_by_the_autosave_option) {
  struct row {
    uint8_t autosave, kept, slot;
  };
  // The kept slot counts only with autosave on and only if it is 0 or 1: {1, 3} falls back to slot
  // 0, and {0, 1} ignores the kept slot 1.
  static const row rows[] = {{0, 1, 0}, {1, 3, 0}, {1, 1, 1}, {0, 0, 0}};
  for (const row& r : rows) {
    CASE("autosave, kept slot", r.autosave * 10 + r.kept);
    fresh("card_first_slot", true);
    // The option and the kept slot go in after fresh and before the first frame, since the screen
    // picks its first slot on the way to the slot choice.
    CS_Option_Work[6] = r.autosave;
    sys_u8(74) = r.kept;
    to_slots(0x01, 3);
    EXPECT_EQ(mc_w[1], r.slot);
    EXPECT_EQ(step(), 3);
    EXPECT_EQ(mc_mes_no, 16);
    EXPECT_EQ(mc_mes_on, 1);
    release();
  }
}

TEST(card_screen, system_save_moves_the_autosave_slot) {
  for (int32_t same = 0; same < 2; same++) {
    CASE("saved to the autosave slot", same);
    SYSTEM_WORK* s = fresh("card_autosave_slot", true);
    CS_Option_Work[6] = 1;
    s->game_mode = 0;
    // With autosave on, the screen opens on the kept slot. Both passes save to slot 1: one starts
    // there, the other starts on slot 0 and moves down.
    sys_u8(74) = same ? 1 : 0;
    sys_u8(75) = 1;
    // No file on the card means no overwrite question, so step 5 goes on to the save by itself.
    card_test::exist_answer = bup_no_file;
    to_slots(0x01, 3);
    if (!same) {
      card_frame(0x01, down);
      // A slot change sets a wait of 8 in sys_s16(20); these idle frames let it pass before ok is
      // pressed. The cursor move below gets the same pause.
      frames(0x01, 8);
    }
    EXPECT_EQ(mc_w[1], 1);
    card_frame(0x01, ok);
    EXPECT_EQ(step(), 4);
    EXPECT_EQ(mc_yn_f, 1);  // a save asks with the cursor on no
    card_frame(0x01, left);
    EXPECT_EQ(mc_yn_f, 0);
    frames(0x01, 8);
    card_frame(0x01, ok);
    EXPECT_EQ(step(), 5);
    EXPECT_TRUE(card_until(0x01, 8, 5));
    EXPECT_EQ(card_test::saves, 1);
    EXPECT_EQ(mc_w[3], 1);
    EXPECT_EQ(message_after(0x01, 0), 9);
    card_frame(0x01, ok);
    EXPECT_EQ(sys_u8(74), 1);
    EXPECT_EQ(sys_u8(75), 0);
    // The extra message 45 comes only if the save moved the autosave slot; otherwise the screen
    // leaves straight away.
    if (same) {
      EXPECT_EQ(step(), 11);
    } else {
      EXPECT_EQ(step(), 9);
      EXPECT_EQ(message_after(0x01, 0), 45);
      card_frame(0x01, ok);
      EXPECT_EQ(step(), 11);
    }
    release();
  }
}

TEST(card_screen, edit_saves_question_or_check) {
  struct row {
    int32_t mode;
    int16_t step;
    uint8_t cursor;
  };
  // Loads ask with the cursor on yes (0) and the edit save 0x21 with it on no (1). Modes 0x61 and
  // 0x11 skip the question and go to the checks, with 255 for no window.
  static const row rows[] = {{0x21, 4, 1}, {0x20, 4, 0}, {0x60, 4, 0}, {0x61, 5, 255}, {0x11, 5, 255}};
  for (const row& r : rows) {
    CASE("mode", r.mode);
    fresh("card_edit_question", true);
    to_slots(r.mode, 1);
    card_frame(r.mode, ok);
    EXPECT_EQ(step(), r.step);
    EXPECT_EQ(mc_yn_f, r.cursor);
    release();
  }
}

TEST(card_screen, cancel_leaves_after_sixty_frames) {
  fresh("card_cancel", true);
  to_slots(0x01, 1);
  card_frame(0x01, cancel);
  // Taken after the cancel frame, so the differences below count only the frames that follow it.
  int32_t start = frame_no;
  int32_t answered = 0;
  // card_frame raises frame_no before it is read here, so the frame that answers is counted. If no
  // answer comes, answered stays 0 and the check below fails.
  for (int32_t i = 0; i < 100 && answered == 0; i++) answered = card_frame(0x01) != 0 ? frame_no : 0;
  EXPECT_EQ(answered - start, 60);
  EXPECT_EQ(mc_ng_f, 1);
  EXPECT_EQ(mc_w[3], 255);
  EXPECT_EQ(mc_yn_f, 255);
  EXPECT_EQ(step(), 0);
  int32_t fade_outs = 0;
  // fade_count goes on past the eight fades that are stored, hence the second bound.
  for (int32_t i = 0; i < fade_count && i < 8; i++) {
    if (fades[i].type == 1) {
      fade_outs++;
      // The fade begins 28 frames in and lasts 30, so it is over at 58, before the answer at 60.
      EXPECT_EQ(fades[i].frame - start, 28);  // the frame whose timer reads 32
      EXPECT_EQ(fades[i].frames, 30u);
    }
  }
  EXPECT_EQ(fade_outs, 1);
  release();
}

TEST(card_screen, lever_cycles_between_slots_with_cards) {
  struct row {
    int32_t cards;
    uint16_t pad;
    uint8_t from, to;
  };
  // The choice wraps round in both directions. It stays put when the other slot has no card or
  // when up and down are pressed together.
  static const row rows[] = {{3, down, 1, 0}, {3, up, 0, 1}, {3, down, 0, 1}, {1, down, 0, 0}, {3, up | down, 0, 0}};
  for (const row& r : rows) {
    CASE("cards, pad", r.cards * 100 + r.pad * 10 + r.from);
    fresh("card_lever", true);
    to_slots(0x00, r.cards);
    // Replaces the slot picked on entry, so each row starts where it says.
    mc_w[1] = r.from;
    card_frame(0x00, r.pad);
    EXPECT_EQ(mc_w[1], r.to);
    EXPECT_EQ(sys_s16(20), r.to != r.from ? 8 : 0);
    release();
  }
}

TEST(card_screen, card_taken_out_during_the_overwrite_question) {
  for (int32_t other = 0; other < 2; other++) {
    CASE("the other slot holds a card", other);
    fresh("card_removed", true);
    // The file already exists, so step 5 stops at the overwrite question: sys_s16(22) is 2 and the
    // cursor stands on no.
    card_test::exist_answer = bup_done;
    to_slots(0x41, other ? 3 : 1);
    card_frame(0x41, ok);
    EXPECT_EQ(step(), 5);
    card_frame(0x41);
    EXPECT_EQ(sys_s16(22), 2);
    EXPECT_EQ(mc_yn_f, 1);
    // Takes the card out of slot 0 while the question is open; the mask 2 leaves only the card in
    // slot 1.
    card_test::units = other ? 2 : 0;
    card_frame(0x41);
    if (other) {
      EXPECT_EQ(step(), 3);
      // Back in the slot choice, the next frame moves the selection to the slot that still has a
      // card.
      card_frame(0x41);
      EXPECT_EQ(mc_w[1], 1);
    } else {
      EXPECT_EQ(step(), 6);
      EXPECT_EQ(mc_mes_no, 2);
      // A save without a card asks once more (the network file's message), then leaves.
      card_frame(0x41, ok);
      EXPECT_EQ(step(), 7);
      EXPECT_EQ(mc_mes_no, 24);
      card_frame(0x41, ok);
      EXPECT_EQ(step(), 11);
      EXPECT_EQ(mc_ng_f, 1);
    }
    release();
  }
}

TEST(card_screen, requests_naming_no_data_fail_instead_of_hanging) {
  // No data belongs to the classes 5, 8 and F. The low digit still picks the message: 0x50 fails
  // as a load with 11, 0x51 as a save with 13.
  static const int32_t modes[] = {0x80, 0x51, 0x50, 0xF0};
  for (int32_t mode : modes) {
    CASE("mode", mode);
    fresh("card_unknown", true);
    to_slots(mode, 1);
    card_frame(mode, ok);
    EXPECT_EQ(step(), 5);
    card_frame(mode);
    EXPECT_EQ(step(), 6);
    EXPECT_EQ(mc_mes_no, (mode & 0x0F) == 0 ? 11 : 13);
    // Ok on the failure message returns to the slot choice, so the player has to cancel to get
    // out.
    card_frame(mode, ok);
    EXPECT_EQ(step(), 3);
    card_frame(mode, cancel);
    EXPECT_EQ(step(), 11);
    int32_t answer = 0;
    // Leaving takes 60 frames, so 80 is enough, and a screen that hangs fails the test instead of
    // blocking it.
    for (int32_t i = 0; i < 80 && answer == 0; i++) answer = card_frame(mode);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(mc_w[3], 255);
    release();
  }
}

TEST(card_screen, full_card_then_the_free_space_message) {
  fresh("card_full", true);
  card_test::exist_answer = bup_no_room;
  to_slots(0x61, 1);
  card_frame(0x61, ok);
  card_frame(0x61);
  EXPECT_EQ(step(), 6);
  EXPECT_EQ(mc_mes_no, 17);
  // The full card has two messages in step 6: ok on 17 brings up 18, and only the next ok returns
  // to the slot choice.
  card_frame(0x61, ok);
  EXPECT_EQ(mc_mes_no, 18);
  EXPECT_EQ(step(), 6);
  memcpy(anon_976, "%d", 3);
  // The offsets keep the strings and the word list apart: "ROOM" takes bytes 0 to 4, "NEEDED" 8 to
  // 14, and the list starts at 32.
  uint32_t list[2] = {menu_test::put_text(0, "ROOM"), menu_test::put_text(8, "NEEDED")};
  menu_mes_tbl_003BA4A0[18] = menu_test::put_words(32, list, 2);
  menu_test::text_count = 0;
  mc_mes_disp();
  const menu_test::text_draw* figure = menu_test::drawn("110");
  EXPECT_TRUE(figure != nullptr);
  if (figure != nullptr) {
    EXPECT_EQ(figure->x, 300.0f + 179.0f);
    EXPECT_EQ(figure->y, 355.0f);
  }
  card_frame(0x61, ok);
  EXPECT_EQ(step(), 3);
  // Empties the table entry again, as it refers to texts that exist only for this test.
  menu_mes_tbl_003BA4A0[18] = 0;
  release();
}

TEST(card_screen, messages_from_data_are_checked) {
  fresh("card_messages", true);
  mc_mes_on = 1;
  char longest[120];
  // 119 letters and the closing zero, longer than the line buffer of the message display.
  memset(longest, 'A', sizeof longest - 1);
  longest[sizeof longest - 1] = 0;
  uint32_t list[2] = {menu_test::put_text(0, "AUTOSAVE"), menu_test::put_text(16, longest)};
  menu_mes_tbl_003BA4A0[45] = menu_test::put_words(400, list, 2);
  memcpy(anon_977, "FIRST", 6);
  memcpy(anon_978, "SECOND", 7);
  // Slot 1 selects the second label, so "SECOND" must be drawn and not "FIRST".
  mc_w[1] = 1;
  mc_mes_no = 45;
  menu_test::text_count = 0;
  mc_mes_disp();
  // The two lines of the message and the slot label.
  EXPECT_EQ(menu_test::text_count, 3);
  const menu_test::text_draw* label = menu_test::drawn("SECOND");
  EXPECT_TRUE(label != nullptr);
  if (label != nullptr) {
    EXPECT_EQ(label->x, 280.0f + 380.0f);
    EXPECT_EQ(label->y, 383.0f);
  }
  // A line starts 5 units left of 320 for each character: the 79 kept give 320 - 395 = -75, while
  // all 119 would give -275.
  EXPECT_EQ(menu_test::texts[1].x, 320.0f - 5.0f * 79.0f);  // the line cut to its buffer
  // Numbers past the table and empty entries draw nothing; neither does a hidden message.
  static const uint8_t silent[] = {64, 200, 46};
  for (uint8_t n : silent) {
    mc_mes_no = n;
    menu_test::text_count = 0;
    mc_mes_disp();
    EXPECT_EQ(menu_test::text_count, 0);
  }
  // Message 45 was drawn above, so only mc_mes_on can be what silences it here.
  mc_mes_no = 45;
  mc_mes_on = 0;
  mc_mes_disp();
  EXPECT_EQ(menu_test::text_count, 0);
  menu_mes_tbl_003BA4A0[45] = 0;
  release();
}
