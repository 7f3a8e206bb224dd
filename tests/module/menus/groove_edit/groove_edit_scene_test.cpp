// The groove edit scene: the main and slot menus, the points check of the save item, the save and
// load modes' results, and the way out in card and file flow.
#include <string.h>

#include "data_symbols.h"
#include "game/menus/groove_edit/groove_edit.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/menus/groove_edit/groove_edit_fixture.h"

using ge_test::frame;

namespace {

void at(uint8_t step, uint8_t sub) {
  ge_step() = step;
  ge_sub_step() = sub;
  ge_timer() = 0;
}

}  // namespace

TEST(groove_edit_scene, start_fills_the_buffers_and_the_copy) {
  ge_test::fresh();
  groove_record(0)->points = 700;
  groove_record(1)->page3[4] = 1;
  mc_id = 1;
  ge_fire = 1;
  at(0, 5);
  load_w.busy = 1;
  frame();
  EXPECT_EQ(ge_step(), 0);  // waits for the load queue
  load_w.busy = 0;
  frame();
  EXPECT_EQ(ge_step(), 1);
  EXPECT_EQ(ge_sub_step(), 0);
  EXPECT_EQ(mc_id, 0);
  EXPECT_EQ(ge_fire, 0);
  EXPECT_EQ(ge_buyable, 1);
  EXPECT_EQ(ge_money[0], 700);
  EXPECT_EQ(ge_page3_buffer(1)[4], 0);
  EXPECT_EQ(memcmp(gr_diff_w, CS_Groove_Work, 40), 0);
  EXPECT_TRUE(strstr(scene_test::calls.text, "camera_init load load") != nullptr);
  ge_test::release();
}

TEST(groove_edit_scene, main_menu_cancel_and_cursor) {
  ge_test::fresh();
  at(1, 2);
  ge_menu_cursor() = 1;
  frame(menu_cancel);
  EXPECT_EQ(ge_menu_cursor(), 3);
  EXPECT_EQ(ge_sub_step(), 2);
  EXPECT_EQ(ge_test::last_sound(), 147);
  frame(menu_cancel);  // already on exit: nothing, no sound
  EXPECT_EQ(flow_test::sound_count, 0);
  EXPECT_EQ(ge_sub_step(), 2);
  frame(menu_down);  // 3 wraps to 0
  EXPECT_EQ(ge_menu_cursor(), 0);
  EXPECT_EQ(ge_test::last_sound(), 144);
  frame(menu_down);  // inside the 8-frame delay
  EXPECT_EQ(ge_menu_cursor(), 0);
  for (int32_t n = 0; n < 7; n++) frame();
  frame(menu_up);
  EXPECT_EQ(ge_menu_cursor(), 3);
  frame();
  ge_timer() = 0;
  frame(menu_ok);  // exit: the one-frame wait, then the way out
  EXPECT_EQ(ge_sub_step(), 8);
  frame();
  EXPECT_EQ(ge_step(), 3);
  EXPECT_EQ(ge_sub_step(), 0);
  ge_test::release();
}

TEST(groove_edit_scene, the_save_item_checks_both_slots) {
  ge_test::fresh();
  const struct {
    const char* label;
    int16_t points0, points1;
    uint8_t lifted;
    int32_t slot, edited;
    uint8_t sub;
  } cases[] = {
      {"4000 in both: saved", 4000, 4000, 0, 0, 0, 6},
      {"4001 in the other slot: warned", 100, 4001, 0, 0, 0, 5},
      {"over the limit, lifted", 9000, 9000, 1, 0, 0, 6},
      {"another slot than the last edited: asked", 0, 0, 0, 1, 0, 4},
  };
  for (const auto& c : cases) {
    CASE(c.label, c.sub);
    at(1, 3);
    ge_menu_cursor() = 1;
    ge_money[0] = c.points0;
    ge_money[1] = c.points1;
    CS_Option_Work[ge_option_limit_lifted] = c.lifted;
    mc_id = c.slot;
    ge_edited_slot() = static_cast<uint8_t>(c.edited);
    ge_yn_f = 0;
    frame(menu_ok);
    EXPECT_EQ(ge_sub_step(), c.sub);
    if (c.sub == 4) EXPECT_EQ(ge_yn_f, 1);
  }
  // The question starts on "go back"; a confirm there returns to the menu.
  frame(menu_ok);
  EXPECT_EQ(ge_sub_step(), 2);
  at(1, 4);
  ge_yn_f = 1;
  frame(menu_left);
  EXPECT_EQ(ge_yn_f, 0);
  frame(menu_ok);
  EXPECT_EQ(ge_sub_step(), 6);
  // The warning goes back to the menu on either button, with the cancel sound.
  at(1, 5);
  frame(menu_ok);
  EXPECT_EQ(ge_sub_step(), 2);
  EXPECT_EQ(ge_test::last_sound(), 147);
  ge_test::release();
}

TEST(groove_edit_scene, save_results) {
  ge_test::fresh();
  for (int32_t failed = 0; failed < 2; failed++) {
    CASE(failed ? "failed" : "saved", failed);
    ge_test::clear_buffers();
    mc_id = 1;
    ge_edited_slot() = 1;
    ge_page3_buffer(1)[2] = 0;  // an unsaved choice
    ge_money[1] = 550;
    memset(ge_page3_buffer(3), 1, 10);
    at(2, 0);
    ge_menu_cursor() = 1;
    ge_test::card_done = 0;
    frame();
    EXPECT_EQ(ge_test::card_inits, failed + 1);
    EXPECT_EQ(groove_record(1)->page3[2], 1);  // stored before the card runs
    EXPECT_EQ(ge_page3_buffer(3)[2], 0);       // and backed up
    ge_page3_buffer(1)[7] = 0;                 // changed while the card runs
    ge_test::card_done = 1;
    ge_test::card_result = failed ? -1 : 1;
    frame();
    EXPECT_EQ(ge_test::card_mode, 0x61);
    EXPECT_EQ(ge_sub_step(), 2);
    EXPECT_EQ(ge_page3_buffer(1)[7], 1);  // the backup or the record: both without it
    if (failed) {
      EXPECT_EQ(groove_diff(1)->page3[2], 0);
    } else {
      EXPECT_EQ(groove_diff(1)->page3[2], 1);
      EXPECT_EQ(groove_diff(1)->points, 550);
    }
    EXPECT_EQ(groove_diff(0)->points, 0);
    frame();
    EXPECT_EQ(ge_sub_step(), 3);
    ge_fire = 1;
    frame();
    EXPECT_EQ(ge_step(), 1);
    EXPECT_EQ(ge_sub_step(), 0);
    EXPECT_EQ(ge_fire, 0);
  }
  ge_test::release();
}

TEST(groove_edit_scene, saving_another_slot_stores_the_last_edited_groove) {
  ge_test::fresh();
  mc_id = 0;
  ge_edited_slot() = 1;
  ge_money[1] = 1500;
  ge_money[0] = 20;
  at(2, 0);
  ge_menu_cursor() = 1;
  frame();
  EXPECT_EQ(groove_record(0)->points, 1500);
  EXPECT_EQ(groove_record(1)->points, 0);
  ge_test::release();
}

TEST(groove_edit_scene, load_reloads_the_slot) {
  ge_test::fresh();
  mc_id = 1;
  ge_money[1] = 999;
  groove_record(1)->points = 333;
  at(2, 0);
  ge_menu_cursor() = 2;
  ge_test::card_done = 1;
  ge_test::card_result = 1;
  frame();
  EXPECT_EQ(ge_test::card_mode, 0x60);
  EXPECT_EQ(ge_money[1], 333);
  EXPECT_EQ(groove_diff(1)->points, 333);
  EXPECT_EQ(ge_sub_step(), 2);
  ge_test::release();
}

TEST(groove_edit_scene, the_question_on_the_way_out) {
  ge_test::fresh();
  ge_test::card_flow = 1;
  // Points alone: no question.
  ge_money[0] = 1234;
  at(3, 0);
  frame();
  EXPECT_EQ(ge_sub_step(), 2);
  // A changed switch asks, starting on answer 1.
  ge_page2_buffer(1)[3] = 0;
  at(3, 0);
  frame();
  EXPECT_EQ(ge_sub_step(), 1);
  EXPECT_EQ(ge_yn_f, 1);
  frame(menu_right);
  EXPECT_EQ(ge_yn_f, 0);
  frame(menu_left);
  EXPECT_EQ(ge_yn_f, 1);
  frame(menu_ok);  // answer 1: back to the menu
  EXPECT_EQ(ge_step(), 1);
  EXPECT_EQ(ge_sub_step(), 2);
  // Answer 0: on to the pause the frame after.
  at(3, 1);
  ge_yn_f = 0;
  frame(menu_ok);
  EXPECT_EQ(ge_sub_step(), 2);
  frame();
  EXPECT_EQ(ge_step(), 4);
  EXPECT_EQ(ge_sub_step(), 0);
  EXPECT_EQ(ge_timer(), 60);
  EXPECT_EQ(ge_test::writes, 0);
  // A changed gauge asks too.
  ge_page2_buffer(1)[3] = 1;
  ge_gauge[0] = 2;
  at(3, 0);
  frame();
  EXPECT_EQ(ge_sub_step(), 1);
  ge_test::release();
}

TEST(groove_edit_scene, file_flow_saves_silently) {
  ge_test::fresh();
  ge_page3_buffer(0)[1] = 0;
  ge_money[1] = 42;
  at(3, 0);
  ge_test::write_result = -1;  // a failed write keeps the changes unsaved
  frame();
  frame();
  EXPECT_EQ(ge_test::writes, 1);
  EXPECT_EQ(groove_record(0)->page3[1], 1);
  EXPECT_EQ(groove_record(1)->points, 42);
  EXPECT_EQ(groove_diff(0)->page3[1], 0);
  EXPECT_EQ(ge_sub_step(), 2);
  EXPECT_EQ(flow_test::sound_count, 0);
  ge_test::write_result = 0;
  at(3, 0);
  frame();
  frame();
  EXPECT_EQ(ge_test::writes, 2);
  EXPECT_EQ(groove_diff(0)->page3[1], 1);
  EXPECT_EQ(groove_diff(1)->points, 42);
  // Nothing changed: no write.
  at(3, 0);
  frame();
  frame();
  EXPECT_EQ(ge_test::writes, 2);
  ge_test::release();
}

TEST(groove_edit_scene, leaving_waits_fades_and_stores_the_buffers) {
  ge_test::fresh();
  at(4, 0);
  ge_timer() = 60;
  ge_money[0] = 77;
  int32_t frames = 0;
  while (ge_test::fade_count == 0 && frames < 100) {
    frame();
    frames++;
  }
  EXPECT_EQ(frames, 30);  // 29 still frames, the fade in the 30th
  EXPECT_EQ(ge_test::fades[0].frames, 30u);
  EXPECT_EQ(ge_test::fades[0].direction, 1);
  EXPECT_EQ(ge_step(), 5);
  while (sys_work()->main_mode != 3 && frames < 200) {
    frame();
    frames++;
  }
  EXPECT_EQ(frames, 60);
  EXPECT_EQ(groove_record(0)->points, 77);
  EXPECT_EQ(sys_u8(1), 1);  // the mode select's set-up
  EXPECT_EQ(ge_step(), 0);
  ge_test::release();
}
