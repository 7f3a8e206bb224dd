// The game's own boot load with the memory-card screens, over doubles of the card operations:
// its states frame by frame, the questions and their answers, the card watch, the message layout.
#include <string.h>

#include "data_symbols.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/saves/card_flow_fixture.h"

namespace {

using namespace card_test;

// The boot-load state of each frame, in runs: state and frames.
struct runs {
  uint8_t state[32];
  int32_t frames[32];
  int32_t count;
};

runs run_frames(int32_t frames, uint16_t press_at_state = 0xFFFF, uint16_t press = 0) {
  runs r{};
  SYSTEM_WORK* s = sys_work();
  uint8_t* b = reinterpret_cast<uint8_t*>(s);
  for (int32_t f = 0; f < frames && b[1] != 11; f++) {
    uint8_t state = b[2];
    if (r.count > 0 && r.state[r.count - 1] == state) {
      r.frames[r.count - 1]++;
    } else if (r.count < 32) {
      r.state[r.count] = state;
      r.frames[r.count++] = 1;
    }
    Psw[0].sw_new = state == press_at_state ? press : 0;
    clear_draws();
    auto_load();
  }
  return r;
}

bool reached(const runs& r, const uint8_t* states, int32_t n) {
  if (r.count != n) return false;
  for (int32_t i = 0; i < n; i++) {
    if (r.state[i] != states[i]) return false;
  }
  return true;
}

// A question answered yes: the lever moves the cursor from no to yes, then a confirm.
void answer_yes() {
  Psw[0].sw_new = 0x4;
  auto_load();
  Psw[0].sw_new = 0x10;
  auto_load();
  Psw[0].sw_new = 0;
}

}  // namespace

TEST(card_boot_load, no_file_with_room_creates_it_after_a_yes) {
  SYSTEM_WORK* s = fresh_card_flow("boot_create");
  uint8_t* b = reinterpret_cast<uint8_t*>(s);
  units = 1;
  files = 0;
  room = 0x11;
  message_tables(10, 3);
  runs r = run_frames(70);
  static const uint8_t first[] = {0, 20, 1, 2, 3, 7};
  ASSERT_TRUE(reached(r, first, 6));
  EXPECT_EQ(r.frames[1], 60);
  EXPECT_EQ(r.frames[2] + r.frames[3] + r.frames[4], 3);
  EXPECT_EQ(windows, 1);
  EXPECT_EQ(b[66], 1);
  // The question's three lines around the middle (and the free space on line 0), the answer
  // labels under them, the cursor on no.
  ASSERT_EQ(menu_test::text_count, 4);
  for (int32_t k = 0; k < 3; k++) {
    CASE("line", k);
    EXPECT_EQ(menu_test::texts[k].y, 202.0f + 25.0f * static_cast<float>(k));
    EXPECT_EQ(menu_test::texts[k].x, 320.0f - 5.0f * 6.0f);
  }
  CASE(nullptr, 0);
  ASSERT_EQ(game_tr_print_num, 3u);
  EXPECT_EQ(queued(0).y, 248);
  EXPECT_EQ(queued(0).x, 264);
  EXPECT_EQ(queued(0).colour, 20u);  // YES, not under the cursor
  EXPECT_EQ(queued(1).colour, 17u);
  ASSERT_EQ(menu_test::rect_count, 2);
  EXPECT_EQ(menu_test::rects[0].colour, 0xFF000000u);
  EXPECT_EQ(menu_test::rects[0].x0, 64.0f);
  EXPECT_EQ(menu_test::rects[1].colour, 0xFFFFFFFFu);
  EXPECT_EQ(menu_test::rects[1].y1, 418.0f);
  answer_yes();
  EXPECT_EQ(b[2], 10);
  r = run_frames(300);
  static const uint8_t rest[] = {10, 11, 16};
  EXPECT_TRUE(reached(r, rest, 3));
  EXPECT_EQ(r.frames[1], 180);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(b[1], 11);
  EXPECT_EQ(b[2], 0);
  EXPECT_EQ(b[66], 0);
  EXPECT_EQ(b[76], 1);
  EXPECT_EQ(b[74], 0);
  release_card_flow();
}

TEST(card_boot_load, a_file_on_a_card_is_loaded_from_its_slot) {
  static const int32_t mask_list[] = {1, 2, 3};
  for (int32_t mask : mask_list) {
    CASE("file mask", mask);
    SYSTEM_WORK* s = fresh_card_flow("boot_load");
    uint8_t* b = reinterpret_cast<uint8_t*>(s);
    units = 3;
    files = mask;
    CS_Option_Work[6] = 1;
    runs r = run_frames(400);
    static const uint8_t states[] = {0, 20, 1, 2, 4, 5, 16};
    EXPECT_TRUE(reached(r, states, 7));
    EXPECT_EQ(b[74], mask == 2 ? 1 : 0);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(config_sets, 1);
    EXPECT_EQ(b[76], 1);
    release_card_flow();
  }
}

TEST(card_boot_load, no_card_asks_and_a_card_appearing_restarts_the_check) {
  uint8_t* b = reinterpret_cast<uint8_t*>(fresh_card_flow("boot_nocard"));
  runs r = run_frames(62 + 70);
  static const uint8_t states[] = {0, 20, 1, 8};
  ASSERT_TRUE(reached(r, states, 4));
  units = 1;
  run_frames(1);
  EXPECT_EQ(b[2], 1);  // a card now: back to the check
  // A no without a card: the check again.
  release_card_flow();
  b = reinterpret_cast<uint8_t*>(fresh_card_flow("boot_nocard"));
  run_frames(63);
  EXPECT_EQ(b[2], 8);
  Psw[0].sw_new = 0x20;
  auto_load();
  EXPECT_EQ(b[2], 1);
  release_card_flow();
}

TEST(card_boot_load, full_cards_ask_which_question) {
  struct row {
    int32_t units, room;
    uint8_t state, slot;
  };
  static const row rows[] = {{3, 0x30, 13, 0}, {2, 0x20, 9, 1}, {1, 0x10, 9, 0}, {3, 0x32, 7, 1}};
  for (const row& w : rows) {
    CASE("room", w.room);
    SYSTEM_WORK* s = fresh_card_flow("boot_full");
    uint8_t* b = reinterpret_cast<uint8_t*>(s);
    units = w.units;
    room = w.room;
    run_frames(64);
    EXPECT_EQ(b[2], w.state);
    EXPECT_EQ(b[74], w.slot);
    EXPECT_EQ(sys_u32(80), static_cast<uint32_t>((w.room >> 4) & 3));
    // Yes goes on without saved data; automatic saving off forgets the slot.
    CS_Option_Work[6] = 0;
    if (w.state != 7) {
      Psw[0].sw_new = 0x4;
      auto_load();
      Psw[0].sw_new = 0x10;
      auto_load();
      Psw[0].sw_new = 0;
      auto_load();
      EXPECT_EQ(b[1], 11);
      EXPECT_EQ(b[74], 3);
    }
    release_card_flow();
  }
}

TEST(card_boot_load, failed_save_on_an_unformatted_card_offers_to_format) {
  SYSTEM_WORK* s = fresh_card_flow("boot_format");
  uint8_t* b = reinterpret_cast<uint8_t*>(s);
  units = 1;
  room = 0x11;
  save_answer = -253;
  run_frames(64);
  ASSERT_EQ(b[2], 7);
  answer_yes();
  run_frames(1);
  EXPECT_EQ(b[2], 17);
  answer_yes();
  EXPECT_EQ(b[2], 18);
  format_answer = 0;
  save_answer = 0;
  run_frames(1);
  EXPECT_EQ(formats, 1);
  EXPECT_EQ(b[2], 10);
  release_card_flow();
}

TEST(card_boot_load, message_inserts_take_only_a_format_of_their_one_value) {
  fresh_card_flow("boot_inserts");
  message_tables(10, 6);
  sys_u8(74) = 1;
  auto_load_disp(10);
  // Six lines, the free space on line 0 (+190) and the slot digit on line 5 (+200).
  ASSERT_EQ(menu_test::text_count, 8);
  EXPECT_STREQ(menu_test::texts[6].text, "110");
  EXPECT_EQ(menu_test::texts[6].x, 290.0f + 190.0f);
  EXPECT_EQ(menu_test::texts[6].y, 165.0f);
  EXPECT_STREQ(menu_test::texts[7].text, "2");
  EXPECT_EQ(menu_test::texts[7].y, 165.0f + 125.0f);
  // A format from the data asking for more or other values prints nothing.
  static const char* const bad[] = {"%d%d", "%s", "%c", "%n", "110", "%5"};
  for (uint32_t i = 0; i < sizeof bad / sizeof bad[0]; i++) {
    CASE("format", i);
    memset(anon_201_003E2F20, 0, 8);
    memcpy(anon_201_003E2F20, bad[i], strlen(bad[i]));
    clear_draws();
    uint32_t holes = flow_test::hole_calls("anon_201_003E2F20");
    auto_load_disp(10);
    EXPECT_EQ(menu_test::text_count, 7);
    EXPECT_EQ(flow_test::hole_calls("anon_201_003E2F20"), holes + 1);
  }
  // One without an end inside its eight bytes likewise.
  memset(anon_201_003E2F20, '%', 8);
  clear_draws();
  auto_load_disp(10);
  EXPECT_EQ(menu_test::text_count, 7);
  release_card_flow();
}
