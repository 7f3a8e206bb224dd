// The mode select: the set-up and fade-in, the list's moves and entry rule, the sub-menus, the
// hand-overs, the way back to the attract cycle and the exit-game box.
#include <stdint.h>
#include <string.h>

#include "tests/module/framework/module_test.h"
#include "tests/module/menus/menu_fixture.h"

using menu_test::frame;
using menu_test::fresh_menu;

namespace {

constexpr uint16_t up = 0x1, down = 0x2, right = 0x8, ok = 0x10, cancel = 0x20;
constexpr uint16_t select = 0x4000, start = 0x8000;

// The list (step 3) with the cursor on `entry` and no input delay.
SYSTEM_WORK* on_list(int8_t entry) {
  SYSTEM_WORK* s = fresh_menu();
  s->main_mode = 3;
  s->main_step = 3;
  menu_entry() = entry;
  mode_cursor = entry;
  return s;
}

int32_t first_sound() { return flow_test::sound_count > 0 ? flow_test::sounds[0].id : -1; }

}  // namespace

TEST(mode_select, set_up_and_fade_in) {
  for (uint8_t extended = 0; extended < 2; extended++) {
    CASE("extended list", extended);
    SYSTEM_WORK* s = fresh_menu();
    s->main_mode = 3;
    CS_Option_Work[13] = extended;
    bg_color_tbl[0] = 0x00123456;
    int32_t n = 1;
    for (; n <= 100 && s->main_step != 3; n++) frame();
    EXPECT_EQ(n - 1, 42);  // 1 + 1 + 40
    EXPECT_EQ(modemax, extended ? 8 : 7);
    EXPECT_EQ(modetbl, extended ? port_data_addr_mode_sec_tbl : port_data_addr_mode_nml_tbl);
    EXPECT_EQ(menu_entry(), 0);
    EXPECT_EQ(sys_s16(86), -1);
    EXPECT_EQ(bg_type, 0u);
    EXPECT_STREQ(scene_test::calls.text,
                 "CS_ConfigSet LoadReqKill camera_init load load sel_item00_set menu_model_set00 "
                 "mode_cover_set sdStreamStopN VorqSnd_stream_play");
    EXPECT_EQ(menu_test::last_arg, 29);
    // The fade-in from full white started with the set-up.
    EXPECT_EQ(screen_work()->mode, 0u);
    EXPECT_EQ(screen_work()->colour & 0xFFFFFF, 0xFFFFFFu);
  }
  // Entered at step 1 (back from a mode scene) the music goes on.
  SYSTEM_WORK* s = fresh_menu();
  s->main_mode = 3;
  s->main_step = 1;
  for (int32_t n = 0; n < 50; n++) frame();
  EXPECT_EQ(s->main_step, 3);
  EXPECT_TRUE(strstr(scene_test::calls.text, "VorqSnd_stream_play") == nullptr);
  menu_test::release();
}

TEST(mode_select, list_moves) {
  // Up and down together walk the up table, then the down table, with one cursor sound.
  SYSTEM_WORK* s = on_list(3);
  menu_up_tbl[3] = 1;
  menu_down_tbl[1] = 7;
  menu_down_tbl[3] = 4;
  menu_up_tbl[4] = 0;
  frame(up | down);
  EXPECT_EQ(menu_entry(), 7);
  EXPECT_EQ(mode_cursor, 7);
  EXPECT_EQ(input_delay(), 8);
  EXPECT_EQ(flow_test::sound_count, 1);
  EXPECT_EQ(first_sound(), 144);
  // The delay holds the list for 8 frames, then a move acts again.
  for (int32_t n = 0; n < 8; n++) frame(down);
  EXPECT_EQ(menu_entry(), 7);
  EXPECT_EQ(input_delay(), 0);
  frame(down);
  EXPECT_EQ(menu_entry(), 8);
  // Down from 4 skips entry 5 (the skip list) onto 6.
  s = on_list(4);
  frame(down);
  EXPECT_EQ(menu_entry(), 6);
  // With pad 2 gone entry 2 falls back to 1 on the list.
  s = on_list(2);
  CS_PadInfo[1].connected = 0;
  frame();
  EXPECT_EQ(menu_entry(), 1);
  EXPECT_EQ(mode_cursor, 1);
  EXPECT_EQ(s->main_step, 3);
  menu_test::release();
}

TEST(mode_select, entry_rule) {
  struct row {
    const char* what;
    uint8_t list[8];
    uint8_t skip[8];
    int32_t direction, entry;
    bool pad_missing;
    int8_t expect;
  };
  const row rows[] = {
      {"active entry", {0, 1, 2, 3, 4, 6, 7, 8}, {5, 0xFF}, 1, 3, false, 3},
      {"skipped down", {0, 1, 2, 3, 4, 6, 7, 8}, {5, 0xFF}, 1, 5, false, 6},
      {"skipped up", {0, 1, 2, 3, 4, 6, 7, 8}, {5, 0xFF}, 0, 5, false, 4},
      {"two skips", {0, 1, 2, 3, 4, 8, 8, 8}, {5, 6, 0xFF}, 1, 5, false, 8},
      {"third hit keeps e", {0, 1, 2, 3, 4, 8, 8, 8}, {5, 6, 7, 0xFF}, 1, 5, false, 0},
      {"skip list without its end", {0, 1, 2, 3, 4, 6, 7, 8}, {9, 9, 9, 9, 9, 9, 9, 9}, 1, 5, false, 6},
      {"inactive, two steps", {3, 0, 0, 0, 0, 0, 0, 0}, {0xFF}, 1, 1, false, 3},
      {"inactive past two steps", {4, 4, 4, 4, 4, 4, 4, 4}, {0xFF}, 1, 0, false, 4},
      {"entry 12 never taken", {12, 12, 3, 12, 12, 12, 12, 12}, {0xFF}, 1, 12, false, 3},
      {"entry 2 without pad 2", {0, 1, 2, 3, 4, 6, 7, 8}, {5, 0xFF}, 1, 2, true, 1},
      {"entry past the tables", {0, 1, 2, 3, 4, 6, 7, 8}, {0xFF}, 1, 40, false, 0},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    fresh_menu();
    memcpy(mode_sec_tbl, r.list, 8);
    memcpy(enable_mode_tbl, r.skip, 8);
    CS_PadInfo[1].connected = r.pad_missing ? 0 : 1;
    mode_enable_sub(r.direction, r.entry);
    EXPECT_EQ(menu_entry(), r.expect);
    EXPECT_EQ(mode_cursor, r.expect);
  }
  menu_test::release();
}

TEST(mode_select, sub_menus) {
  struct row {
    const char* what;
    int8_t entry;
    int8_t style;
    uint16_t press;
    int8_t expect;
  };
  const row rows[] = {{"entry 0 up from 0", 0, 0, up, 2}, {"entry 0 down from 2", 0, 2, down, 0},
                      {"entry 1 up from 0", 1, 0, up, 1}, {"entry 2 down from 1", 2, 1, down, 2},
                      {"entry 0 up and down", 0, 1, up | down, 1}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    SYSTEM_WORK* s = on_list(r.entry);
    frame(ok);
    ASSERT_EQ(s->main_step, 4);
    EXPECT_EQ(input_delay(), 30);
    EXPECT_EQ(submenu_open(), 1);
    EXPECT_EQ(submenu_text(), 1);
    EXPECT_EQ(play_style(), 0);
    EXPECT_STREQ(scene_test::calls.text, "menu_model_set01");
    input_delay() = 0;
    play_style() = r.style;
    frame(r.press);
    EXPECT_EQ(play_style(), r.expect);
    EXPECT_EQ(input_delay(), 8);
  }
  // Entry 2's sub-menu with pad 2 gone goes back to the list with the 30-frame delay.
  SYSTEM_WORK* s = on_list(2);
  frame(ok);
  CS_PadInfo[1].connected = 0;
  frame();
  EXPECT_EQ(s->main_step, 3);
  EXPECT_EQ(menu_entry(), 1);
  EXPECT_EQ(input_delay(), 30);
  EXPECT_EQ(submenu_open(), 0);
  // Cancel: back to the list, delay 0 for the windows of 4-6 and 30 for the others.
  const int8_t cancels[] = {0, 4};
  for (int8_t e : cancels) {
    CASE("cancel", e);
    s = on_list(e);
    frame(ok);
    input_delay() = 0;
    flow_test::sound_count = 0;
    frame(cancel);
    EXPECT_EQ(s->main_step, 3);
    EXPECT_EQ(input_delay(), e == 4 ? 0 : 30);
    EXPECT_EQ(first_sound(), 147);
  }
  // The windows of 4, 5 and 6 draw the framed box every frame.
  s = on_list(4);
  frame(ok);
  EXPECT_EQ(submenu_choice(), 1);
  frame();
  ASSERT_EQ(menu_test::rect_count, 2);
  EXPECT_EQ(menu_test::rects[0].x1, 535.0f);
  menu_test::release();
}

TEST(mode_select, entry_5_and_the_card_step) {
  // Player 2 is refused: sound 148 and nothing else.
  SYSTEM_WORK* s = on_list(5);
  frame(0, ok);
  EXPECT_EQ(s->main_step, 3);
  EXPECT_EQ(flow_test::sound_count, 1);
  EXPECT_EQ(first_sound(), 148);
  EXPECT_EQ(submenu_open(), 0);
  // Player 1 opens it with answer 0; right flips it; confirm with 1 starts the hand-over.
  frame(ok);
  EXPECT_EQ(s->main_step, 4);
  EXPECT_EQ(submenu_choice(), 0);
  input_delay() = 0;
  frame(right);
  EXPECT_EQ(submenu_choice(), 1);
  input_delay() = 0;
  frame(0, ok);
  EXPECT_EQ(s->main_step, 6);
  EXPECT_EQ(menu_players(), 1);
  EXPECT_EQ(menu_timer(), 60);
  // Answer 0: fade out, 31 frames, the card screen, then a 2-frame hand-over.
  s = on_list(5);
  frame(ok);
  input_delay() = 0;
  frame(ok);
  EXPECT_EQ(s->main_step, 8);
  EXPECT_EQ(menu_timer(), 31);
  EXPECT_EQ(screen_work()->mode, 1u);
  EXPECT_EQ(screen_work()->total, 30u);
  scene_test::calls.clear();
  EXPECT_EQ(menu_test::frames_until_step_leaves(8, 100), 31);
  EXPECT_EQ(s->main_step, 9);
  EXPECT_STREQ(scene_test::calls.text, "memory_card_move_init");
  frame();
  EXPECT_EQ(s->main_step, 9);
  EXPECT_EQ(menu_test::last_arg, 1);
  menu_test::card_answer = 1;
  frame();
  EXPECT_EQ(s->main_step, 6);
  EXPECT_EQ(menu_timer(), 2);
  EXPECT_EQ(menu_test::frames_until_step_leaves(6, 10), 2);
  EXPECT_EQ(s->flag85, 0);
  scene_test::calls.clear();
  frame();
  EXPECT_STREQ(scene_test::calls.text, "NetworkModeMain");
  menu_test::release();
}

TEST(mode_select, hand_over) {
  struct row {
    const char* what;
    int8_t entry, style;
    uint8_t player;
    int8_t style_after;
    int32_t entrance;  // player passed to GameEntrance, -1 none
    const char* calls;
  };
  const row rows[] = {
      {"arcade style 1", 0, 1, 2, 2, 2, "GameEntrance"},
      {"arcade style 2", 0, 2, 1, 1, 1, "GameEntrance"},
      {"arcade style 0", 0, 0, 1, 0, 1, "GameEntrance"},
      {"survival style 1", 1, 1, 1, 1, 1, "GameEntrance"},
      {"versus style 1", 2, 1, 1, 2, 3, "sdStreamStopN GameEntrance"},
      {"training", 3, 2, 2, 0, 2, "TrainingInit GameEntrance"},
      {"colour edit", 6, 0, 1, 0, -1,
       "CS_GameConfigSet Player_work_init Player_work_init to_game_init to_game_init"},
      {"options", 8, 0, 1, 0, -1, ""},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    SYSTEM_WORK* s = on_list(r.entry);
    s->main_step = 6;
    menu_timer() = 60;
    menu_players() = r.player;
    play_style() = r.style;
    music_start() = 1;
    SystemWork[300] = 9;
    int32_t n = 0;
    for (; n < 100 && s->main_step == 6; n++) {
      if (n == 29) EXPECT_EQ(screen_work()->active, 0u);
      frame();
      if (n == 29) {
        EXPECT_EQ(screen_work()->mode, 1u);  // the fade-out from the 30th frame
        EXPECT_EQ(menu_test::faded_music, r.entry < 4 ? 60 : 0);
        scene_test::calls.clear();
      }
    }
    EXPECT_EQ(n, 60);
    EXPECT_EQ(s->main_step, 7);
    EXPECT_EQ(play_style(), r.style_after);
    EXPECT_EQ(menu_test::entrance_player, r.entrance);
    EXPECT_STREQ(scene_test::calls.text, r.calls);
    EXPECT_EQ(s->joined, r.player);
    EXPECT_EQ(music_start(), 0);
    EXPECT_EQ(SystemWork[300], 0);
    uint8_t* b = reinterpret_cast<uint8_t*>(s);
    bool continue_word = r.entry >= 1 && r.entry <= 3;
    EXPECT_EQ(b[62], 0);
    EXPECT_EQ(b[63], continue_word ? 1 : 0);
    EXPECT_EQ(s->no_part, r.entry == 2 ? 1 : 0);
    EXPECT_EQ(s->timer_type, r.entry == 3 ? 3 : 0);
  }
  // Entries 3, 7 and 8 start from the list at once with the confirming player.
  SYSTEM_WORK* s = on_list(7);
  frame(0, start);
  EXPECT_EQ(s->main_step, 6);
  EXPECT_EQ(menu_players(), 2);
  EXPECT_EQ(first_sound(), 146);
  menu_test::release();
}

TEST(mode_select, back_to_the_attract_cycle) {
  SYSTEM_WORK* s = on_list(3);
  frame(cancel);
  EXPECT_EQ(s->main_step, 5);
  EXPECT_EQ(first_sound(), 147);
  s->sub_step[1] = 4;
  int32_t n = 0;
  for (; n < 200 && s->main_mode == 3; n++) {
    frame();
    if (n == 58) EXPECT_EQ(screen_work()->active, 0u);
    if (n == 59) {
      EXPECT_EQ(screen_work()->mode, 1u);
      EXPECT_EQ(menu_test::faded_music, 60);
    }
  }
  EXPECT_EQ(n, 90);
  EXPECT_EQ(s->main_mode, 1);
  EXPECT_EQ(s->main_step, 0);
  EXPECT_EQ(s->entry_code, 64);
  EXPECT_EQ(s->attract39, 5);
  EXPECT_EQ(s->sub_step[1], 0);
  EXPECT_EQ(menu_timer(), 0);
  menu_test::release();
}

TEST(mode_select, exit_box_opening) {
  struct row {
    const char* what;
    uint16_t held;
    int16_t delay;
    bool opens;
  };
  const row rows[] = {{"select", 0, 0, true}, {"select with start held", start, 0, false},
                      {"select during the delay", 0, 3, false}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    on_list(3);
    input_delay() = r.delay;
    frame(select, 0, r.held);
    EXPECT_EQ(port_exit_confirm != 0, r.opens);
    EXPECT_TRUE(menu_test::drawn("SELECT: EXIT GAME") != nullptr);
    if (!r.opens) continue;
    EXPECT_EQ(first_sound(), 146);
    EXPECT_EQ(port_exit_choice, 0u);
    EXPECT_EQ(port_exit_delay, 8u);
  }
  // A cancel on the same frame leaves the list: no box over step 5.
  SYSTEM_WORK* s = on_list(3);
  frame(select | cancel);
  EXPECT_EQ(s->main_step, 5);
  EXPECT_EQ(port_exit_confirm, 0u);
  menu_test::release();
}

TEST(mode_select, exit_box_answers) {
  // Open: the list is frozen; confirm at once (after the delay) closes with the cancel sound.
  SYSTEM_WORK* s = on_list(3);
  frame(select);
  uint8_t r0 = Krnd0, r1 = Krnd1;
  for (int32_t n = 0; n < 8; n++) frame(down);
  EXPECT_EQ(menu_entry(), 3);
  EXPECT_EQ(Krnd0, r0);
  EXPECT_EQ(Krnd1, r1);
  EXPECT_EQ(port_exit_delay, 0u);
  EXPECT_TRUE(menu_test::drawn("EXIT GAME?") != nullptr);
  EXPECT_EQ(menu_test::drawn("EXIT GAME?")->x, 270.0f);
  EXPECT_EQ(menu_test::rect_count, 2);
  EXPECT_EQ(menu_test::rects[1].colour, 0xD0000000u);
  frame(down);
  EXPECT_EQ(menu_entry(), 3);
  flow_test::sound_count = 0;
  frame(ok);
  EXPECT_EQ(port_exit_confirm, 0u);
  EXPECT_EQ(input_delay(), 8);
  EXPECT_EQ(first_sound(), 147);
  // SELECT again while open closes it like cancel.
  on_list(3);
  frame(select);
  port_exit_delay = 0;
  frame(select);
  EXPECT_EQ(port_exit_confirm, 0u);
  EXPECT_EQ(input_delay(), 8);
  // Right, then confirm: a 20-frame fade-out and the quit request on the 21st frame.
  s = on_list(3);
  frame(select);
  port_exit_delay = 0;
  flow_test::sound_count = 0;
  frame(right);
  EXPECT_EQ(first_sound(), 144);
  EXPECT_EQ(port_exit_choice, 1u);
  EXPECT_EQ(port_exit_delay, 8u);
  port_exit_delay = 0;
  frame(ok);
  EXPECT_EQ(port_exit_quit_timer, 21u);
  EXPECT_EQ(screen_work()->mode, 1u);
  EXPECT_EQ(screen_work()->total, 20u);
  int32_t n = 0;
  for (; n < 40 && menu_test::quit_calls == 0; n++) frame(cancel);
  EXPECT_EQ(n, 21);
  EXPECT_EQ(menu_test::quit_operation, 4u);
  EXPECT_EQ(s->main_step, 3);
  menu_test::release();
}

TEST(mode_select, pad_routines) {
  SYSTEM_WORK* s = fresh_menu();
  menu_entry() = 2;
  CS_PadInfo[0].connected = 0;
  submenu_open() = 1;
  EXPECT_EQ(mode_pad_enable_sub(), 1);
  EXPECT_EQ(menu_entry(), 1);
  EXPECT_EQ(submenu_open(), 0);
  EXPECT_EQ(mode_pad_enable_sub(), 0);
  const struct {
    uint16_t p1, p2;
    int32_t expect;
  } rows[] = {{0, 0, 0}, {start, ok, 1}, {0, ok, 2}, {cancel, start, 2}};
  for (const auto& r : rows) {
    Psw[0].sw_new = r.p1;
    Psw[1].sw_new = r.p2;
    EXPECT_EQ(cs_menu_in_check(), r.expect);
  }
  (void)s;
  menu_test::release();
}
