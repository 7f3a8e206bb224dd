// The member items: the slot markers of a choosing and of a keeping side, the member number
// plate's model and blink, the pulsing marks of chosen members and the groove plates.
#include "tests/module/framework/module_test.h"
#include "tests/module/menus/select/select_item_fixture.h"

namespace {

using namespace item_test;

void marker_models() {
  const uint8_t obj3[8] = {60, 61, 62, 63, 70, 71, 72, 73};
  memcpy(sel_item10_obj3, obj3, sizeof obj3);
}

}  // namespace

TEST(select_member_items, slot_markers_of_a_keeping_side) {
  fresh_items();
  marker_models();
  sys_work()->challenger = 1;
  sys_work()->sides_in = 2;
  sel_player(1)->team_count = 1;
  SEL_MODEL_ITEM* slot0 = make_item(3, 0, 16, 1, 0, 5);
  SEL_MODEL_ITEM* slot1 = make_item(3, 1, 17, 1, 0, 5);
  at_frame(75);
  frames(26);
  // Slot 0 slid to the side's fixed point (entry 12), slot 1 between its own points.
  EXPECT_EQ(slot0->pos[1], 24.0f);
  EXPECT_EQ(slot0->model_no, 70);
  EXPECT_EQ(slot1->pos[1], 34.0f);
  EXPECT_EQ(slot1->model_no, 73);
  EXPECT_EQ(slot0->sub_step, 3);
  EXPECT_EQ(slot1->sub_step, 3);
}

TEST(select_member_items, a_slot_marker_follows_the_pick_of_its_turn) {
  fresh_items();
  marker_models();
  PLW* p = sel_player(0);
  SEL_MODEL_ITEM* slot1 = make_item(3, 1, 13, 0, 0, 5);
  at_frame(75);
  frame();
  EXPECT_EQ(slot1->model_no, 5);  // a choosing side's later slot keeps its creation model
  frames(25);
  EXPECT_EQ(slot1->sub_step, 1);
  EXPECT_EQ(slot1->pos[1], 26.0f);
  // Its turn: team slot 1 with the next member prepared.
  sel_work()->team_slot[0] = 1;
  sel_work()->pick_state[0] = 2;
  p->wk.char_id = 7;
  frame();
  EXPECT_EQ(slot1->sub_step, 2);
  EXPECT_EQ(slot1->model_no, 61);
  EXPECT_EQ(slot1->pos[0], 0.0f);
  EXPECT_EQ(slot1->pos[1], 0.0f);
  // On a team end cell the next change shows model 27 + side at the end point's x, y.
  p->wk.char_id = 49;
  p->team_char[1] = 49;
  frame();
  EXPECT_EQ(slot1->model_no, 27);
  EXPECT_EQ(slot1->pos[0], 13.0f);
  EXPECT_EQ(slot1->pos[1], 26.0f);
  EXPECT_EQ(slot1->pos[2], -14.0f);
  EXPECT_EQ(slot1->last_id, 49);
  sel_work()->team_slot[0] = 2;
  frame();
  EXPECT_EQ(slot1->sub_step, 3);
}

TEST(select_member_items, the_member_plate_changes_per_slot_and_blinks_per_decision) {
  fresh_items();
  const uint8_t faces[6] = {40, 41, 42, 50, 51, 52};
  memcpy(sel_item10_face_no, faces, sizeof faces);
  SEL_MODEL_ITEM* plate = make_item(4, 0, 19, 0, 0, 5);
  at_frame(80);
  frames(21);
  EXPECT_EQ(plate->sub_step, 1);
  frame();
  EXPECT_EQ(plate->shown, 1);
  struct row {
    uint8_t slot, pick, full;
    int16_t model;
  };
  const row rows[] = {{1, 3, 0, 5}, {1, 2, 1, 5}, {1, 2, 0, 41}, {2, 2, 0, 42}, {3, 2, 0, 42}};
  for (const row& r : rows) {
    CASE("slot", r.slot);
    sel_work()->team_slot[0] = r.slot;
    sel_work()->pick_state[0] = r.pick;
    sel_work()->full_bits = r.full;
    frame();
    EXPECT_EQ(plate->model_no, r.model);
  }
  // A decision blinks it 32 frames.
  sel_work()->pick_state[0] = 1;
  frame();
  EXPECT_EQ(plate->blink, 32);
  sel_work()->pick_state[0] = 3;
  for (uint32_t k = 31;; k--) {
    CASE("blink", k);
    frame();
    EXPECT_EQ(plate->shown, (k & 4) ? 1 : 0);
    if (k == 0) break;
  }
  frame();
  EXPECT_EQ(plate->shown, 1);
  // Hidden while the side shows a team end id.
  sel_player(0)->wk.char_id = 51;
  frame();
  EXPECT_EQ(plate->shown, 0);
}

TEST(select_member_items, member_marks_pulse_a_quarter_period_apart) {
  fresh_items();
  sys_work()->challenger = 3;
  sel_player(0)->team_char[0] = 20;
  sel_player(1)->team_char[0] = 21;
  SEL_MODEL_ITEM* marks[2] = {make_item(8, 0, 0, 0), make_item(8, 0, 0, 1)};
  at_frame(110);
  sel_work()->pick_state[0] = sel_work()->pick_state[1] = 1;
  frame();
  EXPECT_EQ(marks[0]->phase, 0);  // no member decided yet
  sel_work()->team_slot[0] = sel_work()->team_slot[1] = 1;
  frame();
  EXPECT_EQ(marks[0]->phase, 0);  // a member decided, not yet ready again
  sel_work()->pick_state[0] = 0;
  sel_work()->done_bits = 2;
  frame();
  for (uint32_t side = 0; side < 2; side++) {
    CASE("side", side);
    EXPECT_EQ(marks[side]->phase, 1);
    EXPECT_EQ(marks[side]->pos[0], 20.0f + static_cast<float>(side));
    EXPECT_EQ(marks[side]->alpha, side == 0 ? 0.0f : 1.0f);
    EXPECT_EQ(marks[side]->draw_flags, 0x21u);
  }
  EXPECT_EQ(marks[0]->pos[2], -13.199f);
  EXPECT_EQ(marks[1]->pos[2], -13.2f);
  float highest = 0.0f;
  for (uint32_t f = 1; f <= 200; f++) {
    frame();
    const float angle = marks[0]->rot_speed[0];
    EXPECT_TRUE(angle < 360.0f);
    if (angle > highest) highest = angle;
    if (f == 90) {
      EXPECT_EQ(angle, 0.0f);
      EXPECT_TRUE(marks[0]->alpha < 0.0001f && marks[0]->alpha > -0.0001f);
    }
    if (f == 23) EXPECT_TRUE(marks[0]->alpha > 0.99f && marks[1]->alpha < 0.0f);  // 92 degrees
  }
  EXPECT_EQ(highest, 356.0f);
}

TEST(select_member_items, groove_plates_show_the_slots_not_being_picked) {
  fresh_items();
  const uint8_t grooves[8] = {80, 81, 82, 83, 84, 85, 86, 87};
  memcpy(sel_item_grv_tbl0, grooves, 8);
  sel_item_grv[0] = port_data_addr_sel_item_grv_tbl0;
  sel_player(0)->team_groove = 5;
  SEL_MODEL_ITEM* plates[3] = {make_item(9, 0, 25, 0), make_item(9, 1, 26, 0), make_item(9, 2, 27, 0)};
  at_frame(110);
  frame();
  EXPECT_EQ(plates[0]->model_no, 85);
  EXPECT_EQ(plates[2]->pos[1], 0.0f);  // the start point, no slide
  struct row {
    const char* label;
    uint8_t slot, pick, full, done, end_id;
    uint8_t shown[3];
  };
  const row rows[] = {
      {"slot 1 prepared", 1, 2, 0, 0, 0, {0, 0, 1}},
      {"slot 1 ready", 1, 0, 0, 0, 0, {0, 0, 1}},
      {"slot 1 ready on an end cell", 1, 0, 0, 0, 1, {0, 1, 1}},
      {"slot 1 decided", 1, 1, 0, 0, 0, {0, 0, 1}},
      {"slot 1 counted", 1, 3, 0, 0, 0, {0, 1, 1}},
      {"slot 2 prepared, full", 2, 2, 1, 0, 0, {0, 0, 1}},
      {"team complete", 3, 3, 1, 1, 0, {0, 0, 0}},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    sel_work()->team_slot[0] = r.slot;
    sel_work()->pick_state[0] = r.pick;
    sel_work()->full_bits = r.full;
    sel_work()->done_bits = r.done;
    sel_player(0)->wk.char_id = r.end_id ? 49 : 3;
    frame();
    for (uint32_t d = 0; d < 3; d++) EXPECT_EQ(plates[d]->shown, r.shown[d]);
  }

  // A groove past the tables is refused: the plate keeps its model.
  fresh_items();
  sel_item_grv[0] = port_data_addr_sel_item_grv_tbl0;
  sel_player(0)->team_groove = 9;
  const uint32_t holes = flow_test::hole_calls("sel_item_grv");
  SEL_MODEL_ITEM* far = make_item(9, 0, 25, 0, 0, 6);
  at_frame(110);
  frame();
  EXPECT_EQ(far->model_no, 6);
  EXPECT_EQ(far->shown, 1);
  EXPECT_EQ(flow_test::hole_calls("sel_item_grv"), holes + 1);
}
