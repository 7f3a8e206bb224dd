// The cursor items: the cursor's cell move, decision blink and pulse, the team end window and its
// label with their handshake, and the highlight on the cursor point with its colour cycle.
#include "tests/module/framework/module_test.h"
#include "tests/module/menus/select/select_item_fixture.h"
#include "port/runtime/ps2_float.h"

namespace {

using namespace item_test;

void cursor_at(uint32_t side, uint8_t column, uint8_t row) {
  sel_work()->cursor_cell[side][0] = column;
  sel_work()->cursor_cell[side][1] = row;
}

}  // namespace

TEST(select_cursor_items, the_cursor_follows_its_cell_one_frame_late) {
  fresh_items();
  cursor_at(0, 2, 0);
  SEL_MODEL_ITEM* it = make_item(5, 0, 0, 0);
  at_frame(110);
  frame();
  EXPECT_EQ(it->pos[0], 2.0f);
  EXPECT_EQ(it->shown, 0);
  EXPECT_EQ(it->draw_flags, 0x21u);
  // Three cells on consecutive frames: 3, 4 and 20.
  const uint8_t cells[3][2] = {{3, 0}, {4, 0}, {4, 1}};
  const float seen[3] = {2.0f, 3.0f, 4.0f};
  for (uint32_t i = 0; i < 3; i++) {
    CASE("move", i);
    cursor_at(0, cells[i][0], cells[i][1]);
    frame();
    EXPECT_EQ(it->pos[0], seen[i]);
    EXPECT_EQ(it->shown, 1);  // ready: shown
  }
  frame();
  EXPECT_EQ(it->pos[0], 20.0f);
  EXPECT_EQ(it->pos[1], -20.0f);
  EXPECT_EQ(it->tbl_index, 20);
  EXPECT_EQ(it->sub_step, 0);

  // A decision while moving snaps onto the target at once, then blinks 32 frames.
  cursor_at(0, 5, 2);
  sel_work()->pick_state[0] = 1;
  frame();
  EXPECT_EQ(it->pos[0], 37.0f);
  EXPECT_EQ(it->sub_step, 2);
  sel_work()->pick_state[0] = 3;
  for (uint32_t k = 1; k <= 32; k++) {
    CASE("blink frame", k);
    frame();
    EXPECT_EQ(it->shown, (k & 4) ? 1 : 0);
  }
  frame();
  EXPECT_EQ(it->shown, 1);
  EXPECT_EQ(it->sub_step, 0);
  // Locked hides it whatever the step.
  sel_work()->pick_state[0] = 255;
  frame();
  EXPECT_EQ(it->shown, 0);
}

TEST(select_cursor_items, the_pulse_rises_holds_and_falls) {
  struct row {
    uint8_t side, sub;
    float first_angle;  // the angle on the first running frame
    uint32_t hold;      // frames at 90 before the fall
  };
  // Side 1's tint variant starts at the top holding 5 frames; the others rise from 0.
  const row rows[] = {{0, 0, 18.0f, 12}, {1, 0, 18.0f, 12}, {0, 1, 18.0f, 12}, {1, 1, 90.0f, 5}};
  for (const row& r : rows) {
    CASE("side x 2 + variant", r.side * 2 + r.sub);
    fresh_items();
    sys_work()->challenger = 3;
    SEL_MODEL_ITEM* it = make_item(5, r.sub, 0, r.side);
    at_frame(110);
    frame();
    EXPECT_EQ(it->draw_flags, r.sub == 0 ? 0x21u : 0x401u);
    const float z = r.side == 1 ? -13.185f : -13.1f;
    EXPECT_TRUE(r.sub == 1 ? it->pos[2] < z - 0.0009f && it->pos[2] > z - 0.0011f : it->pos[2] == z);
    float angles[40];
    float alphas[40];
    for (uint32_t f = 0; f < 40; f++) {
      frame();
      angles[f] = it->rot_speed[2];
      alphas[f] = it->alpha;
    }
    EXPECT_EQ(angles[0], r.first_angle);
    uint32_t f = 0;
    if (r.first_angle != 90.0f) {
      for (; f < 4; f++) EXPECT_EQ(angles[f], 18.0f * static_cast<float>(f + 1));
    }
    uint32_t held = 0;
    for (; f < 40 && angles[f] == 90.0f; f++) {
      held++;
      EXPECT_EQ(alphas[f], 1.0f);
    }
    EXPECT_EQ(held, r.hold);
    const float fall[6] = {108.0f, 126.0f, 144.0f, 162.0f, 180.0f, 0.0f};
    for (uint32_t k = 0; k < 6; k++) EXPECT_EQ(angles[f + k], fall[k]);
    EXPECT_EQ(angles[f + 6], 18.0f);
    // The tint follows the same pulse: orange for side 0, blue for side 1.
    const float s = it->alpha;
    EXPECT_TRUE(s > 0.1f);
    EXPECT_EQ(it->tint[0], r.side == 0 ? s : 0.0f);
    EXPECT_EQ(it->tint[2], r.side == 0 ? 0.0f : ps2_float_mul(0.862f, s));
  }
}

TEST(select_cursor_items, the_window_opens_on_a_team_end_cell_and_the_label_asks_it_to_close) {
  fresh_items();
  sel_label_no[2 * 1 + 0] = 33;
  sel_work()->team_slot[0] = 1;
  SEL_MODEL_ITEM* window = make_item(10, 0, 3, 0);
  SEL_MODEL_ITEM* label = make_item(11, 0, 4, 0);
  frame();
  EXPECT_EQ(sel_window_status[0], 0);
  frames(3);
  EXPECT_EQ(window->phase, 1);
  cursor_at(0, 1, 3);  // id 49
  frame();
  EXPECT_EQ(window->phase, 2);
  EXPECT_EQ(window->shown, 1);
  EXPECT_EQ(window->draw_flags, 0x11u);
  EXPECT_EQ(window->pos[1], 0.0f);
  for (uint32_t f = 1; f <= 9; f++) {
    CASE("opening frame", f);
    frame();
    EXPECT_EQ(sel_window_status[0], 0);
    EXPECT_TRUE(window->scale[1] > 0.1f * static_cast<float>(f) - 0.01f && window->scale[1] < 0.1f * static_cast<float>(f) + 0.01f);
  }
  // The tenth frame: open, and the label shows on the same frame.
  frame();
  EXPECT_EQ(window->scale[1], 1.0f);
  EXPECT_EQ(sel_window_status[0], 1);
  EXPECT_EQ(label->shown, 1);
  EXPECT_EQ(label->model_no, 33);
  EXPECT_EQ(label->pos[0], 4.0f);
  // Off the end cell: the label hides and requests the close, the window closes in 10 frames.
  cursor_at(0, 3, 0);
  frame();
  EXPECT_EQ(label->shown, 0);
  EXPECT_EQ(sel_window_status[0], 2);
  // The window sees the request on the next frame, then closes over 10.
  for (uint32_t f = 1; f <= 11; f++) {
    CASE("closing frame", f);
    frame();
    EXPECT_EQ(sel_window_status[0], f == 11 ? 0 : 2);
  }
  EXPECT_EQ(window->scale[1], 0.0f);
  EXPECT_EQ(window->sub_step, 3);

  // Back on the end cell it opens again; once open, the side finishing blinks the label.
  cursor_at(0, 14, 3);  // id 51
  frames(11);
  EXPECT_EQ(sel_window_status[0], 1);
  EXPECT_EQ(label->shown, 1);
  sel_work()->done_bits = 1;
  uint32_t toggles = 0;
  uint8_t last = label->shown;
  uint32_t f = 0;
  for (; f < 40 && sel_window_status[0] == 1; f++) {
    frame();
    if (label->shown != last) toggles++;
    last = label->shown;
  }
  EXPECT_EQ(f, 33u);  // the done bit is seen on the first frame, then 8 toggles 4 frames apart
  EXPECT_EQ(toggles, 7u);  // the eighth toggle ends hidden, as the seventh left it
  EXPECT_EQ(label->shown, 0);
  EXPECT_EQ(sel_window_status[0], 2);
  frames(11);
  EXPECT_EQ(sel_window_status[0], 0);
  // A finished side's window stays closed on the end cell.
  frames(5);
  EXPECT_EQ(window->sub_step, 3);

  // A label index past sel_label_no is refused, the model stays.
  fresh_items();
  sel_work()->team_slot[0] = 9;
  SEL_MODEL_ITEM* far = make_item(11, 0, 4, 0, 0, 21);
  frame();
  sel_window_status[0] = 1;
  cursor_at(0, 1, 3);
  const uint32_t holes = flow_test::hole_calls("sel_label_no");
  frame();
  EXPECT_EQ(far->model_no, 21);
  EXPECT_EQ(far->shown, 1);
  EXPECT_EQ(flow_test::hole_calls("sel_label_no"), holes + 1);
}

TEST(select_cursor_items, the_highlight_follows_the_point_and_cycles_its_colours) {
  fresh_items();
  for (uint32_t i = 0; i < 24; i++) p_col_tbl[i] = 0.0f;
  // Side 0's colours: red 0, 0.8, 0.2, 0.5.
  p_col_tbl[0] = 0.0f;
  p_col_tbl[3] = 0.8f;
  p_col_tbl[6] = 0.2f;
  p_col_tbl[9] = 0.5f;
  struct point_row {
    int32_t x, y;
    float px, py;  // the wrapped results
  };
  // 581 x 3696875 passes 2^31; 2000 x 3696875 - 1119700000 wraps to 1979082704.
  const point_row points[] = {{96, 224, -7.648f, -3.406f}, {581, 0, 10.281843f, -11.687f}, {2000, 0, 19.790827f, -11.687f}};
  SEL_MODEL_ITEM* it = make_item(12, 0, 0, 0);
  at_frame(110);
  for (const point_row& p : points) {
    CASE("x", p.x);
    cursor_point[0] = p.x;
    cursor_point[1] = p.y;
    frame();
    EXPECT_TRUE(it->pos[0] > p.px - 0.0001f && it->pos[0] < p.px + 0.0001f);
    EXPECT_TRUE(it->pos[1] > p.py - 0.0001f && it->pos[1] < p.py + 0.0001f);
  }
  EXPECT_EQ(it->pos[2], -13.15f);
  EXPECT_EQ(it->draw_flags, 0x401u);

  fresh_items();
  it = make_item(12, 0, 0, 0);
  at_frame(110);
  struct leg_row {
    uint32_t frames;
    float red;
    uint8_t sub_step;
  };
  const leg_row legs[] = {{8, 0.8f, 1}, {12, 0.2f, 2}, {24, 0.2f, 3}, {10, 0.5f, 0}};
  for (const leg_row& leg : legs) {
    CASE("leg to sub-step", leg.sub_step);
    frames(leg.frames - 1);
    EXPECT_NE(it->sub_step, leg.sub_step);
    frame();
    EXPECT_EQ(it->sub_step, leg.sub_step);
    EXPECT_EQ(it->tint[0], leg.red);
  }
  // Halfway through the first leg the red is halfway: 0 + 4 x (0.8 x 0.125).
  frames(4);
  EXPECT_TRUE(it->tint[0] > 0.3999f && it->tint[0] < 0.4001f);
}
