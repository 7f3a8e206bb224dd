// The groove edit's screen objects: the creators' fields and their stop on an empty pool, the
// cursor follows, the page marker, the labels, the stepped pictures, the emblem's spin, the
// points display, and the help and message texts.
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/fl_math.h"
#include "game/menus/groove_edit/groove_edit.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/menus/groove_edit/groove_edit_fixture.h"

namespace {

GE_WORK* object(uint8_t kind, int8_t item = 0, uint8_t page = 0) {
  GE_WORK* g = ge_work(Pull_work(nullptr, 5, pull_top));
  g->move = port_slot_of(&gr_edit_move);
  g->ge_kind = kind;
  g->ge_item = item;
  g->ge_page = page;
  g->die_step = g->die_step2 = 99;
  return g;
}

void run(GE_WORK* g) { gr_edit_move(ge_as_work(g)); }

// The colour number an object shows (the fixture's colour e is {1, e, e, e}).
int32_t colour(const GE_WORK* g) { return static_cast<int32_t>(g->tint[0]); }

void entry(uint8_t* table, int32_t n, int32_t model, uint8_t b0, uint8_t b1 = 0, uint8_t b2 = 0) {
  memcpy(table + 8 * n, &model, 4);
  table[8 * n + 4] = b0;
  table[8 * n + 5] = b1;
  table[8 * n + 6] = b2;
}

int32_t list5(GE_WORK** out, int32_t max) {
  WORK* w[320];
  int32_t n = flow_test::list_works(5, w, max < 320 ? max : 320);
  for (int32_t i = 0; i < n; i++) out[i] = ge_work(w[i]);
  return n;
}

}  // namespace

TEST(groove_edit_objects, creators_fill_their_objects) {
  ge_test::fresh();
  memset(ge_menu_set00_tbl1, 0, sizeof ge_menu_set00_tbl1);
  memset(ge_menu_set00_tbl2, 0, sizeof ge_menu_set00_tbl2);
  entry(ge_menu_set00_tbl1, 0, 2, 3, 0);  // model 2: position entry 5; colour 0 is half opaque
  for (int32_t i = 0; i < 4; i++) entry(ge_menu_set00_tbl2, i, 10 + i, static_cast<uint8_t>(i));
  for (int32_t n = 0; n < 16; n++) ge_pos_tbl[3 * n] = static_cast<float>(n);
  ge_menu_cursor() = 2;
  gr_menu_set00();
  gr_menu_set00();
  EXPECT_EQ(ge_test::item00_calls, 1);  // once a visit
  GE_WORK* g[32];
  ASSERT_EQ(list5(g, 32), 16);
  // The head of the list is the last made: the second call's items, then its pictures.
  GE_WORK* picture = g[7];
  EXPECT_EQ(picture->ge_kind, 3);
  EXPECT_EQ(picture->pos[0], 5.0f);
  EXPECT_EQ(picture->rot[0], 1.0f);
  EXPECT_EQ(picture->draw_flags, 0x421u);
  EXPECT_EQ(picture->model_no, 2);
  EXPECT_EQ(picture->model_copy, 2);
  EXPECT_EQ(picture->model_set, port_addr(&model_work) + 64);
  EXPECT_EQ(picture->move, port_slot_of(&gr_edit_move));
  EXPECT_EQ(picture->shown, 0);
  for (int32_t i = 0; i < 4; i++) {
    GE_WORK* item = g[3 - i];
    EXPECT_EQ(item->ge_kind, 1);
    EXPECT_EQ(item->ge_item, i);
    EXPECT_EQ(item->draw_flags, 0x401u);
    EXPECT_EQ(colour(item), i == 2 ? 7 : 5);
  }

  // The slot menu's pictures take their position entry and no opacity flag.
  Work_init_all();
  memset(menu_set01_tbl1, 0, sizeof menu_set01_tbl1);
  entry(menu_set01_tbl1, 0, 6, 5, 0, 9);
  gr_menu_set01();
  ASSERT_EQ(list5(g, 32), 6);
  EXPECT_EQ(g[5]->pos[0], 9.0f);
  EXPECT_EQ(g[5]->draw_flags, 0x401u);
  EXPECT_EQ(g[0]->ge_kind, 4);
  ge_test::release();
}

TEST(groove_edit_objects, page_objects_carry_their_die_steps) {
  ge_test::fresh();
  memset(menu_set02_tbl1, 0, sizeof menu_set02_tbl1);
  entry(menu_set02_tbl1, 0, 23, 8, 5);  // model 23: position entry 10
  memset(menu_set02_tbl3, 0, sizeof menu_set02_tbl3);
  entry(menu_set02_tbl3, 0, 76, 15, 2);  // model 76: position entry 3, item 2 the held gauge
  for (int32_t n = 0; n < 16; n++) ge_pos_tbl[3 * n] = static_cast<float>(n);
  ge_gauge[0] = 2;
  const struct {
    void (*creator)();
    int32_t objects, die, die2;
  } cases[] = {{gr_menu_set02, 29, 3, 5}, {gr_menu_set03, 31, 1, 5}, {gr_menu_set04, 54, 1, 3}};
  for (int32_t p = 0; p < 3; p++) {
    CASE("page", p);
    Work_init_all();
    cases[p].creator();
    GE_WORK* g[64];
    ASSERT_EQ(list5(g, 64), cases[p].objects);
    for (int32_t i = 0; i < cases[p].objects; i++) {
      EXPECT_EQ(g[i]->die_step, cases[p].die);
      EXPECT_EQ(g[i]->die_step2, cases[p].die2);
      EXPECT_EQ(g[i]->ge_page, p);
    }
  }
  Work_init_all();
  gr_menu_set02();
  GE_WORK* g[64];
  list5(g, 64);
  GE_WORK* first = g[28];
  EXPECT_EQ(first->pos[0], 10.0f);
  GE_WORK* gauge = g[8];  // tbl3's first entry
  EXPECT_EQ(gauge->ge_kind, 15);
  EXPECT_EQ(gauge->pos[0], 3.0f);
  EXPECT_EQ(colour(gauge), 7);
  ge_test::release();
}

TEST(groove_edit_objects, a_creator_stops_when_the_pool_is_empty) {
  ge_test::fresh();
  while (Pull_work(nullptr, 9, pull_end) != nullptr) {
  }
  WORK* w[3];
  int32_t got = flow_test::list_works(9, w, 3);
  ASSERT_EQ(got, 3);
  for (int32_t i = 0; i < 3; i++) Push_work(w[i]);
  gr_menu_set00();
  GE_WORK* g[8];
  EXPECT_EQ(list5(g, 8), 3);
  EXPECT_EQ(ge_test::item00_calls, 0);
  ge_test::release();
}

TEST(groove_edit_objects, items_follow_the_cursor_six_frames_late) {
  ge_test::fresh();
  ge_menu_cursor() = 0;
  GE_WORK* item = object(1, 1);
  run(item);
  EXPECT_EQ(item->shown, 1);
  EXPECT_EQ(colour(item), 5);
  ge_menu_cursor() = 1;
  for (int32_t n = 0; n < 6; n++) {
    CASE("frame", n);
    run(item);
    EXPECT_EQ(colour(item), 5);
  }
  run(item);
  EXPECT_EQ(colour(item), 7);
  // A second move within the wait restarts it: item 1 turns 5 six frames after the last move.
  ge_menu_cursor() = 0;
  run(item);
  run(item);
  run(item);
  ge_menu_cursor() = 2;
  for (int32_t n = 0; n < 6; n++) run(item);
  EXPECT_EQ(colour(item), 7);
  run(item);
  EXPECT_EQ(colour(item), 5);
  // The page closes: hidden, then released.
  sys_s16(14) = 1;
  run(item);
  EXPECT_EQ(item->shown, 0);
  EXPECT_EQ(item->phase, 99);
  run(item);
  GE_WORK* g[2];
  EXPECT_EQ(list5(g, 2), 0);
  ge_test::release();
}

TEST(groove_edit_objects, slot_menu_objects_leave_with_the_slot_menu) {
  ge_test::fresh();
  ge_sub_step() = 3;
  sys_s16(14) = 1;  // the page-closing flag does not concern them
  GE_WORK* item = object(4, 0);
  GE_WORK* window = object(7);
  run(item);
  run(window);
  EXPECT_EQ(item->shown, 1);
  EXPECT_EQ(window->shown, 1);
  ge_sub_step() = 2;
  run(item);
  run(window);
  EXPECT_EQ(item->shown, 0);
  EXPECT_EQ(window->phase, 99);
  ge_test::release();
}

TEST(groove_edit_objects, gauge_pictures_keep_their_colours_until_the_cursor_moves) {
  ge_test::fresh();
  ge_gauge[0] = 1;
  ge_no = 3;
  GE_WORK* held = object(15, 1);
  GE_WORK* other = object(15, 3);
  run(held);
  run(other);
  EXPECT_EQ(colour(held), 13);
  EXPECT_EQ(colour(other), 7);
  ge_gauge[0] = 3;  // a confirm on row 3
  for (int32_t n = 0; n < 10; n++) {
    run(held);
    run(other);
  }
  EXPECT_EQ(colour(held), 13);
  EXPECT_EQ(colour(other), 7);
  ge_no = 4;
  for (int32_t n = 0; n < 7; n++) {
    run(held);
    run(other);
  }
  EXPECT_EQ(colour(held), 5);
  EXPECT_EQ(colour(other), 13);
  ge_test::release();
}

TEST(groove_edit_objects, page_two_labels) {
  ge_test::fresh();
  // Switch 2 is off (buffer byte 1): its label for 1 is the current one.
  ge_page2_buffer(0)[2] = 1;
  ge_no = 2;
  GE_WORK* current = object(12, 2, 1);
  current->ge_value = 1;
  GE_WORK* other = object(12, 2, 1);
  other->ge_value = 0;
  GE_WORK* off_current = object(12, 4, 1);
  off_current->ge_value = 1;
  GE_WORK* off_other = object(12, 4, 1);
  off_other->ge_value = 0;
  GE_WORK* labels[4] = {current, other, off_current, off_other};
  for (GE_WORK* g : labels) run(g);
  EXPECT_EQ(ge_test::flashes, 1);
  EXPECT_EQ(colour(other), 7);
  EXPECT_EQ(colour(off_current), 8);
  EXPECT_EQ(colour(off_other), 5);
  ge_test::release();
}

TEST(groove_edit_objects, page_marker_shape_and_pulse) {
  ge_test::fresh();
  for (int32_t i = 0; i < 78; i++) ge_model_009_pos[i] = static_cast<float>(i);
  GE_WORK* g = object(9, 0, 1);
  const struct {
    int8_t no;
    int32_t model;
    float z, sx, sy;
  } cases[] = {{2, 23, -113.4f, 1.0f, 1.0f}, {6, 17, 0.0f, 0.65f, 1.5f}, {7, 17, 0.0f, 1.0f, 1.0f}};
  for (const auto& c : cases) {
    CASE("ge_no", c.no);
    ge_no = c.no;
    EXPECT_EQ(ge_model_009_sub(ge_as_work(g)), ge_as_work(g));
    EXPECT_EQ(g->model_no, c.model);
    EXPECT_EQ(g->pos[2], c.z);
    EXPECT_EQ(g->scale[0], c.sx);
    EXPECT_EQ(g->scale[1], c.sy);
    EXPECT_EQ(g->pos[0], static_cast<float>(2 * (13 + c.no)));
    EXPECT_EQ(g->pos[1], static_cast<float>(2 * (13 + c.no) + 1));
  }
  // Outside its 13 cells a page's marker stays where it is.
  ge_no = 13;
  ge_model_009_sub(ge_as_work(g));
  EXPECT_EQ(g->pos[0], static_cast<float>(2 * 20));

  // On a button the opacity pulses over 10 frames, the 10th skipped; over 30 in the slow step.
  ge_no = 7;
  g->flash_count = 0;
  ge_sub_step() = 5;
  for (int32_t n = 1; n <= 20; n++) {
    CASE("frame", n);
    g->alpha = -1.0f;
    ge_model_009_flash(ge_as_work(g));
    if (n % 10 == 0) {
      EXPECT_EQ(g->alpha, -1.0f);
      EXPECT_EQ(g->flash_count, 0);
    } else {
      EXPECT_EQ(g->alpha, flSin(ps2_float_div(ps2_float_mul(ps2_float_mul(static_cast<float>(n % 10), 18.0f), 3.1415927f), 180.0f)));
    }
  }
  ge_sub_step() = 3;  // page two's own step
  for (int32_t n = 1; n <= 10; n++) ge_model_009_flash(ge_as_work(g));
  EXPECT_EQ(g->flash_count, 10);
  ge_no = 1;  // back on a part
  ge_model_009_flash(ge_as_work(g));
  EXPECT_EQ(g->flash_count, 0);
  ge_test::release();
}

TEST(groove_edit_objects, stepped_pictures) {
  ge_test::fresh();
  GE_WORK* g = object(17, 0);
  g->model_copy = 100;
  g->model_no = 7;
  for (int32_t n = 1; n <= 48; n++) {
    CASE("frame", n);
    ge_model_017_sub(ge_as_work(g));
    if (n == 48) {
      EXPECT_EQ(g->timer2, 0);
      EXPECT_EQ(g->model_no, 100 + 50);  // frame 47's picture stays
    } else {
      EXPECT_EQ(g->model_no, 100 + 10 * (n / 8));
    }
  }
  // Kind 16 shares the handler and does not animate.
  ge_no = 0;
  GE_WORK* still = object(16, 0);
  still->model_copy = 100;
  still->model_no = 100;
  for (int32_t n = 0; n < 20; n++) run(still);
  EXPECT_EQ(still->model_no, 100);
  EXPECT_EQ(still->shown, 1);
  GE_WORK* animated = object(17, 1);
  animated->model_copy = 100;
  for (int32_t n = 0; n < 9; n++) run(animated);
  EXPECT_EQ(animated->model_no, 110);
  EXPECT_EQ(animated->shown, 0);  // not the cursor's row
  ge_test::release();
}

TEST(groove_edit_objects, emblem_spins_through_360) {
  ge_test::fresh();
  const float ys[4] = {1.0f, 2.0f, 3.0f, 4.0f};
  memcpy(ge_model_003_y, ys, sizeof ys);
  ge_menu_cursor() = 1;
  GE_WORK* g = object(3);
  run(g);
  EXPECT_EQ(g->draw_flags & 0x6u, 0x6u);
  for (int32_t n = 0; n < 11; n++) run(g);
  EXPECT_EQ(g->phase, 2);
  EXPECT_EQ(g->pos[2], -100.0f);
  int32_t at_360 = 0;
  for (int32_t n = 0; n < 200; n++) {
    run(g);
    if (g->timer2 == 360) at_360++;
    EXPECT_TRUE(g->timer2 >= 0 && g->timer2 <= 360);
  }
  EXPECT_EQ(at_360, 2);  // one frame in each of the two turns (a turn is 91 frames)
  EXPECT_EQ(g->pos[1], 2.0f);
  ge_test::release();
}

TEST(groove_edit_objects, points_display) {
  ge_test::fresh();
  ge_money[1] = 4001;
  mc_id = 1;
  GE_WORK* g = object(20);
  for (int32_t n = 0; n < 30; n++) {
    menu_test::new_frame();
    run(g);
    EXPECT_EQ(menu_test::text_count, 0);
  }
  menu_test::new_frame();
  run(g);
  EXPECT_EQ(menu_test::text_count, 3);
  EXPECT_EQ(menu_test::drawn("/")->x, 470.0f);
  const menu_test::text_draw* limit = menu_test::drawn("4000");
  const menu_test::text_draw* points = menu_test::drawn("4001");
  ASSERT_TRUE(limit != nullptr && points != nullptr);
  EXPECT_EQ(limit->x, 490.0f);
  EXPECT_EQ(points->x, 410.0f);
  EXPECT_EQ(points->y, 336.0f);
  EXPECT_EQ(menu_test::colour, 34);
  EXPECT_EQ(g->tint[1], 0.784f);
  ge_money[1] = 4000;
  run(g);
  EXPECT_EQ(menu_test::colour, 33);
  ge_test::release();
}

TEST(groove_edit_text, help_cost_and_messages) {
  ge_test::fresh();
  // Page one (index 1) at its run step with the cursor on the done button: the help, no cost.
  ge_sub_step() = 3;
  ge_no = 6;
  ge_mes_disp(1);
  EXPECT_EQ(menu_test::text_count, 1);
  EXPECT_EQ(menu_test::texts[0].x, 300.0f);  // "HELP": 320 - 5 x 4
  EXPECT_EQ(menu_test::texts[0].y, 368.0f);
  // A gauge row: the cost and the text over it.
  menu_test::new_frame();
  ge_sub_step() = 1;
  ge_no = 2;
  ge_mes_disp(0);
  ASSERT_EQ(menu_test::text_count, 3);
  EXPECT_EQ(strcmp(menu_test::texts[1].text, "1200"), 0);
  EXPECT_EQ(menu_test::texts[1].x, 260.0f);
  EXPECT_EQ(menu_test::texts[1].y, 396.0f);
  EXPECT_EQ(strcmp(menu_test::texts[2].text, "PT"), 0);
  // Not the page's run step: no cost.
  menu_test::new_frame();
  ge_sub_step() = 0;
  ge_mes_disp(0);
  EXPECT_EQ(menu_test::text_count, 1);
  // A cell past the page's 13: nothing.
  menu_test::new_frame();
  ge_no = 13;
  ge_mes_disp(2);
  EXPECT_EQ(menu_test::text_count, 0);

  // Three lines at 180, 208, 236, then the window around (320, 240).
  menu_test::new_frame();
  uint32_t lines[3] = {menu_test::put_text(200, "ONE"), menu_test::put_text(208, "TWO LINES"),
                       menu_test::put_text(224, "THREE")};
  ge_warning_disp(menu_test::put_words(240, lines, 3));
  ASSERT_EQ(menu_test::text_count, 3);
  EXPECT_EQ(menu_test::texts[0].y, 180.0f);
  EXPECT_EQ(menu_test::texts[1].y, 208.0f);
  EXPECT_EQ(menu_test::texts[2].y, 236.0f);
  EXPECT_EQ(menu_test::texts[1].x, 280.0f);  // 9 characters count as 8
  ASSERT_EQ(menu_test::rect_count, 2);
  EXPECT_EQ(menu_test::rects[0].x0, 110.0f);
  EXPECT_EQ(menu_test::rects[0].x1, 530.0f);
  EXPECT_EQ(menu_test::rects[0].y1, 370.0f);
  ge_test::release();
}

namespace {
int32_t arrow_calls, arrow_direction, arrow_hold_seen;
void rec_arrow(WORK* w, int32_t direction) {
  arrow_calls++;
  arrow_direction = direction;
  arrow_hold_seen = ge_work(w)->arrow_hold;
}
}  // namespace

TEST(groove_edit_objects, chosen_marks_plates_and_arrows) {
  ge_test::fresh();
  // A page-three mark opens over 10 frames once its ability is chosen and closes once dropped.
  GE_WORK* mark = object(14, 4, 2);
  run(mark);
  EXPECT_EQ(mark->scale[1], 0.0f);
  ge_page3_buffer(0)[4] = 0;
  run(mark);
  for (int32_t n = 0; n < 10; n++) run(mark);
  EXPECT_EQ(mark->phase, 3);
  EXPECT_TRUE(mark->scale[1] > 0.99f && mark->scale[1] < 1.01f);
  ge_page3_buffer(0)[4] = 1;
  run(mark);
  for (int32_t n = 0; n < 10; n++) run(mark);
  EXPECT_EQ(mark->phase, 1);
  EXPECT_TRUE(mark->scale[1] > -0.01f && mark->scale[1] < 0.01f);

  // The button-row plate: 5 on the parts, 7 on the buttons (page two's buttons from row 6).
  GE_WORK* plate = object(18, 0, 1);
  ge_no = 5;
  run(plate);
  EXPECT_EQ(colour(plate), 5);
  ge_no = 6;
  run(plate);
  EXPECT_EQ(colour(plate), 7);

  // An arrow runs only while the cursor is on its own button; its opacity stays its own.
  port_test::bind(ge_call::arrow_flash_move2, rec_arrow);
  GE_WORK* arrow = object(19, 0, 1);
  arrow->model_copy = 19;  // the next page's arrow: button 8 on page two
  arrow->pos[0] = 4.5f;
  const struct {
    int8_t no;
    int32_t colour;
    uint8_t hold;
  } cases[] = {{3, 5, 1}, {6, 7, 1}, {7, 7, 1}, {8, 7, 0}};
  for (const auto& c : cases) {
    CASE("ge_no", c.no);
    ge_no = c.no;
    arrow->alpha = 0.25f;
    run(arrow);
    EXPECT_EQ(colour(arrow), c.colour);
    EXPECT_EQ(arrow_hold_seen, c.hold);
    EXPECT_EQ(arrow_direction, 1);
    EXPECT_EQ(arrow->alpha, 0.25f);
  }
  EXPECT_EQ(arrow->speed[0], 4.5f);
  port_test::unbind(ge_call::arrow_flash_move2);
  ge_test::release();
}
