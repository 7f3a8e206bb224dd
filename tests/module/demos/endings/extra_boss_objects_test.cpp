// The extra-boss endings' objects: creation from records and by the fixed creators, the move
// slot's dispatch and end test, and the routines' timings.
#include <stdint.h>
#include <string.h>

#include "game/stages/stage_calls.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/demos/endings/extra_boss_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"

using namespace extra_boss_test;

namespace {

uint32_t float_bits(float f) { return ps2_float_bits(f); }

void frames(uint32_t list, int32_t n) {
  for (int32_t i = 0; i < n; i++) Work_move(list);
}

int32_t mdl_calls;
int32_t mdl_args[4];
int32_t rec_mdlmove(uint32_t table, int32_t total, int32_t counter, int32_t count) {
  mdl_calls++;
  mdl_args[0] = static_cast<int32_t>(table);
  mdl_args[1] = total;
  mdl_args[2] = counter;
  mdl_args[3] = count;
  return counter % 3;
}

}  // namespace

TEST(extra_boss_objects, records_make_hidden_objects_from_their_table_entries) {
  fresh_extra_boss();
  const float angles[6] = {-0.0f, 5.0f, 0.0f, 3.0f, 0.0f, 7.0f};
  memcpy(end_ang_tbl, angles, sizeof angles);
  uint8_t records[18];
  record(records, 4, 9, 2, 0, 1, -2);
  record(records + 6, 1, 5, 11, 1, 0, 40);
  record(records + 12, 1, 5, 12, 0, 0, 3);  // position entry past the table: left out
  struct row {
    const char* label;
    int32_t (*make)(const uint8_t*, int32_t);
    uint32_t list;
  };
  const row rows[] = {{"ending_set_sub", &ending_set_sub, 3}, {"ending_set_sub3", &ending_set_sub3, 6}};
  int32_t c = 0;
  for (const row& r : rows) {
    CASE(r.label, c++);
    Work_init_all();
    uint32_t holes = flow_test::hole_calls("end_pos_tbl");
    EXPECT_EQ(r.make(records, 0), 0);
    EXPECT_EQ(r.make(records, -1), 0);
    EXPECT_EQ(Work_chain_ctr[r.list], 0);
    EXPECT_EQ(r.make(records, 3), 3);
    EXPECT_EQ(flow_test::hole_calls("end_pos_tbl"), holes + 1);
    WORK* w[4];
    ASSERT_EQ(list_works(r.list, w, 4), 2);
    WORK* first = w[1];
    WORK* second = w[0];
    EXPECT_EQ(first->shown, 0);
    EXPECT_EQ(first->move, port_slot_of(&exbs_set_move));
    EXPECT_EQ(exbs_routine(first), 4);
    EXPECT_EQ(exbs_end_step(first), 9);
    EXPECT_EQ(exbs_index(first), 0);
    EXPECT_EQ(exbs_index(second), 1);
    EXPECT_EQ(first->pos[0], 2.0f);
    EXPECT_EQ(first->pos[2], 22.0f);
    EXPECT_EQ(second->pos[1], 21.0f);
    EXPECT_EQ(first->scale_x, 2.0f);
    EXPECT_EQ(second->angle[2], 7.0f);
    EXPECT_EQ(first->frame_no, -2);
    EXPECT_EQ(exbs_base_model(first), -2);
    EXPECT_EQ(second->frame_no, 40);
    EXPECT_EQ(first->model, exbs_model_set());
    // -0.0 turns nothing: angles (-0, 5, 0) rotate about y only, (3, 0, 7) about x and z.
    EXPECT_EQ(first->disp_flags, 0x5u);
    EXPECT_EQ(second->disp_flags, 0xBu);
  }
  // ending_set_sub2 fills list 5; an empty pool stops a creator with 0 and keeps what it made.
  Work_init_all();
  ending_set_sub2(records, 2);
  EXPECT_EQ(Work_chain_ctr[5], 2);
  while (Pull_work(nullptr, 7, pull_top) != nullptr) {
  }
  EXPECT_EQ(ending_set_sub(records, 2), 0);
  EXPECT_EQ(ending_set_sub3(records, 1), 0);
  EXPECT_EQ(Work_chain_ctr[3], 0);
  release_extra_boss();
}

TEST(extra_boss_objects, the_move_slot_dispatches_and_the_end_test_follows_the_epilogue) {
  SYSTEM_WORK* s = fresh_extra_boss();
  // A routine number past the table is a hole of the table, never a call past it.
  WORK* bad = object(21);
  uint32_t holes = flow_test::hole_calls("exbs_set_move_tbl__348[21]");
  Work_move(3);
  EXPECT_EQ(flow_test::hole_calls("exbs_set_move_tbl__348[21]"), holes + 1);
  EXPECT_EQ(bad->phase, 0);
  Push_work(bad);
  // Routine 0 shows the object; with the epilogue flag the end step is compared with +6.
  WORK* w = object(0, 3);
  uint8_t* b = reinterpret_cast<uint8_t*>(s);
  b[4] = 9;
  b[5] = 1;
  b[6] = 2;
  Work_move(3);
  EXPECT_EQ(w->shown, 1);
  EXPECT_EQ(w->phase, 1);
  b[6] = 3;
  Work_move(3);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->phase, exbs_phase_release);
  Work_move(3);
  EXPECT_EQ(Work_chain_ctr[3], 0);
  // Without it +4 counts, compared signed: a step of 200 is below an end step of 3.
  w = object(0, 3);
  b[5] = 0;
  b[4] = 200;
  frames(3, 2);
  EXPECT_EQ(w->phase, 1);
  release_extra_boss();
}

TEST(extra_boss_objects, the_fixed_creators) {
  fresh_extra_boss();
  // The second view's pair: row k / 2 of the figure's timing table, model 12 + k / 2 (12 for k < 0).
  struct row {
    int32_t k;
    int8_t figure_row, view_index;
    int16_t view_model;
  };
  const row rows[] = {{0, 0, 0, 12}, {3, 1, 3, 13}, {-1, 0, -1, 12}, {-3, -1, -3, 12}};
  for (const row& r : rows) {
    CASE("k", r.k);
    Work_init_all();
    exbs_set05(r.k);
    WORK* w[3];
    ASSERT_EQ(list_works(5, w, 3), 2);
    WORK* figure = w[1];
    WORK* view = w[0];
    EXPECT_EQ(exbs_routine(figure), 14);
    EXPECT_EQ(exbs_end_step(figure), 13);
    EXPECT_EQ(figure->frame_no, 15);
    EXPECT_EQ(exbs_index(figure), r.figure_row);
    EXPECT_EQ(figure->pos[0], 0.0f);
    EXPECT_EQ(exbs_routine(view), 5);
    EXPECT_EQ(exbs_end_step(view), 13);
    EXPECT_EQ(exbs_index(view), r.view_index);
    EXPECT_EQ(view->frame_no, r.view_model);
    EXPECT_EQ(view->pos[0], 10.0f);
  }
  // Kind 4's opening: one record object on list 6, one on list 5, four on list 3.
  Work_init_all();
  record(exbs_set10_tbl, 0, 4, 1, 0, 0, 20);
  record(exbs_set10_tbl + 6, 0, 4, 2, 0, 0, 21);
  for (int32_t i = 0; i < 4; i++) exbs_set10_posy[i] = static_cast<float>(-i);
  EXPECT_EQ(exbs_set10(), 4);
  EXPECT_EQ(Work_chain_ctr[6], 1);
  EXPECT_EQ(Work_chain_ctr[5], 1);
  WORK* w[5];
  ASSERT_EQ(list_works(3, w, 5), 4);
  struct four {
    int8_t routine;
    int16_t model;
    float x, z, target_y, target_z;
    uint8_t period;
  };
  const four expect[4] = {{7, 9, 0.0f, -5.5f, 0.0f, -5.5f, 0},
                          {7, 10, 0.0f, -5.45f, -1.0f, -5.45f, 0},
                          {19, 31, 5.0f, 25.0f, -2.0f, 1.0f, 30},
                          {19, 31, 6.0f, 26.0f, -3.0f, 0.5f, 60}};
  for (int32_t i = 0; i < 4; i++) {
    CASE("opening object", i);
    WORK* o = w[3 - i];
    EXPECT_EQ(exbs_routine(o), expect[i].routine);
    EXPECT_EQ(exbs_end_step(o), 4);
    EXPECT_EQ(exbs_index(o), i);
    EXPECT_EQ(o->frame_no, expect[i].model);
    EXPECT_EQ(o->timer0, 240);
    EXPECT_EQ(o->pos[0], expect[i].x);
    EXPECT_EQ(o->pos[2], expect[i].z);
    EXPECT_EQ(exbs_target(o)[0], expect[i].x);
    EXPECT_EQ(exbs_target(o)[1], expect[i].target_y);
    EXPECT_EQ(exbs_target(o)[2], expect[i].target_z);
    EXPECT_EQ(o->count143, expect[i].period);
    EXPECT_EQ(o->angle[0], i < 2 ? 0.0f : 3.0f);
  }
  // A pool that runs out inside the four gives 0.
  while (Pull_work(nullptr, 7, pull_top) != nullptr) {
  }
  for (int32_t i = 0; i < 3; i++) Push_work(work_at(Work_chain_top[7]));
  EXPECT_EQ(exbs_set10(), 0);
  release_extra_boss();
}

TEST(extra_boss_objects, the_flash_signals_the_sequence_and_makes_its_board) {
  SYSTEM_WORK* s = fresh_extra_boss();
  record(exbs_set06_tbl, 0, 9, 3, 0, 0, 8);
  WORK* flash = object(2);
  SCENE_WORDS* c = scene_words();
  for (int32_t f = 1; f <= 5; f++) Work_move(3);
  EXPECT_EQ(c->w10, 0);
  EXPECT_EQ(flash->scale_y, ps2_float_add(ps2_float_add(ps2_float_add(ps2_float_add(1.0f / 6, 1.0f / 6), 1.0f / 6),
                                                        1.0f / 6), 1.0f / 6));
  EXPECT_EQ(first("line")->a, 4);
  Work_move(3);  // frame 6: the handshake, the camera's 30 frames, the record's object and the board
  EXPECT_EQ(c->w10, 1);
  EXPECT_EQ(c->w16, 30);
  EXPECT_EQ(c->w14, 0);
  EXPECT_EQ(flash->scale_y, 1.0f);
  ASSERT_EQ(Work_chain_ctr[5], 1);
  WORK* board = work_at(Work_chain_top[5]);
  EXPECT_EQ(exbs_routine(board), 16);
  EXPECT_EQ(board->disp_flags, 0x10420u);
  EXPECT_EQ(board->pos[2], 20.0f);
  EXPECT_EQ(Work_chain_ctr[3], 2);
  // The board: black one frame, white two, black two, hidden in its sixth, released in its seventh.
  const float colour[5] = {0.0f, 1.0f, 1.0f, 0.0f, 0.0f};
  for (int32_t f = 0; f < 5; f++) {
    CASE("board frame", f + 1);
    Work_move(5);
    EXPECT_EQ(board->shown, 1);
    EXPECT_EQ(board->rgb[0], colour[f]);
    EXPECT_EQ(board->rgb[2], colour[f]);
    EXPECT_EQ(board->alpha, 0.9f);
  }
  Work_move(5);
  EXPECT_EQ(board->shown, 0);
  Work_move(5);
  EXPECT_EQ(Work_chain_ctr[5], 0);
  // The flash itself: model 10 after its first shrink, hidden in its 27th frame, released next.
  for (int32_t f = 7; f <= 26; f++) Work_move(3);
  EXPECT_EQ(flash->shown, 1);
  EXPECT_EQ(flash->frame_no, 10);
  Work_move(3);
  EXPECT_EQ(flash->shown, 0);
  EXPECT_TRUE(work_linked(flash));
  Work_move(3);
  EXPECT_FALSE(work_linked(flash));
  (void)s;
  release_extra_boss();
}

TEST(extra_boss_objects, the_view_flag_and_the_messages_show_and_hide_objects) {
  SYSTEM_WORK* s = fresh_extra_boss();
  uint8_t* b = reinterpret_cast<uint8_t*>(s);
  // Routine 5 lives while the second view is on: gone the frame after the flag returns to 0.
  ending_free = 1;
  WORK* view = object(5, 1);
  b[4] = 50;  // past its end step: routine 5 has no end test
  frames(3, 3);
  EXPECT_EQ(view->shown, 1);
  ending_free = 0;
  Work_move(3);
  EXPECT_EQ(view->shown, 0);
  Work_move(3);
  EXPECT_FALSE(work_linked(view));
  // Routine 17 shows whenever a message number is kept; in kind 4 its model follows the window.
  b[4] = 3;
  s->screen_sub2 = 4;
  WORK* caption = object(17);
  ending_mes_no = -1;
  Work_move(3);
  EXPECT_EQ(caption->shown, 0);
  EXPECT_EQ(caption->frame_no, 17);
  ending_mes_no = 0;
  ending_window = 1;
  Work_move(3);
  EXPECT_EQ(caption->shown, 1);
  EXPECT_EQ(caption->frame_no, 18);
  Push_work(caption);
  // Routine 20 by the sequence's step and the message.
  WORK* m = object(20, 100, 9);
  struct row {
    uint8_t step;
    int32_t message;
    uint8_t shown;
    int16_t model;
  };
  const row rows[] = {{4, 20, 1, 9}, {4, 34, 1, 16}, {5, 33, 0, 16}, {5, 35, 0, 16}, {6, 34, 0, 16}, {3, -1, 1, 16}};
  for (const row& r : rows) {
    CASE("step", r.step);
    b[4] = r.step;
    ending_mes_no = r.message;
    Work_move(3);
    EXPECT_EQ(m->shown, r.shown);
    EXPECT_EQ(m->frame_no, r.model);
  }
  Push_work(m);
  // Routine 1 reads +4 for its model even in the epilogue, where its end test reads +6.
  WORK* first = object(1, 4);
  b[4] = 0;
  frames(3, 600);
  EXPECT_EQ(first->phase, 2);
  EXPECT_EQ(first->shown, 1);
  b[5] = 1;
  b[6] = 0;
  b[4] = 5;
  Work_move(3);
  EXPECT_EQ(first->frame_no, 4);
  b[4] = 8;
  Work_move(3);
  EXPECT_EQ(first->frame_no, 3);
  b[4] = 20;
  Work_move(3);
  EXPECT_EQ(first->phase, 4);
  b[6] = 4;
  Work_move(3);
  EXPECT_EQ(first->phase, exbs_phase_release);
  release_extra_boss();
}

TEST(extra_boss_objects, delayed_moves_stop_one_step_short) {
  SYSTEM_WORK* s = fresh_extra_boss();
  uint8_t* b = reinterpret_cast<uint8_t*>(s);
  b[4] = 0;
  struct row {
    uint8_t routine;
    uint8_t shown_while_waiting;
  };
  const row rows[] = {{7, 0}, {10, 1}};
  for (const row& r : rows) {
    CASE("routine", r.routine);
    Work_init_all();
    WORK* w = object(r.routine, 5);
    w->timer0 = 4;  // a move of 4 frames makes 3 steps of a quarter
    w->timer1 = 2;
    exbs_target(w)[0] = 12.0f;
    exbs_target(w)[1] = 10.0f;
    exbs_target(w)[2] = 20.0f;
    Work_move(3);
    EXPECT_EQ(w->shown, r.shown_while_waiting);
    frames(3, 6);
    EXPECT_EQ(w->shown, 1);
    EXPECT_EQ(w->pos[0], 9.0f);
    EXPECT_EQ(w->rate[0], 3.0f);
    b[4] = 5;
    frames(3, 2);
    EXPECT_FALSE(work_linked(w));
    b[4] = 0;
  }
  // A move of 0 frames: the step is the largest float of the distance's sign, no trap.
  Work_init_all();
  WORK* w = object(7);
  exbs_target(w)[0] = 5.0f;
  exbs_target(w)[1] = 0.0f;
  Work_move(3);
  EXPECT_EQ(float_bits(w->rate[0]), 0x7FFFFFFFu);
  EXPECT_EQ(float_bits(w->rate[1]), 0xFFFFFFFFu);
  // Routine 11 drops to height 0 with model 0 once the sequence reaches step 11.
  Work_init_all();
  WORK* d = object(11, 14, 14);
  d->timer0 = 2;
  exbs_target(d)[1] = -7.5f;
  frames(3, 3);
  EXPECT_EQ(d->phase, 2);
  b[4] = 11;
  Work_move(3);
  EXPECT_EQ(d->pos[1], 0.0f);
  EXPECT_EQ(d->frame_no, 0);
  EXPECT_EQ(d->phase, 3);
  bool reported = false;
  for (int32_t i = 0; i < port_live_arg_count; i++) reported |= strcmp(port_live_args[i], "exbs:1399") == 0;
  EXPECT_TRUE(reported);
  release_extra_boss();
}

TEST(extra_boss_objects, the_second_view_figure_speaks_at_its_line_frame) {
  fresh_extra_boss();
  const int16_t rows[8] = {4, 1, 3, -1, 0, 0, 0, 0};
  memcpy(move0e_tm, rows, sizeof rows);
  const uint8_t lines[8] = {11, 12, 13, 14, 0, 0, 0, 0};
  memcpy(move0e_snd, lines, sizeof lines);
  // Row 5 mod 4 = 1: 3 frames of 15 then hidden in the frame its timer goes to -1, the line frame.
  WORK* w = object(14, 100);
  exbs_index(w) = 5;
  int32_t line_frame = 0;
  for (int32_t f = 1; f <= 4; f++) {
    Work_move(3);
    if (first("line") && line_frame == 0) line_frame = f;
  }
  EXPECT_EQ(exbs_index(w), 1);
  EXPECT_EQ(w->pos[0], 45.0f);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(line_frame, 4);
  EXPECT_EQ(first("line")->a, 12);
  Work_move(3);
  EXPECT_FALSE(work_linked(w));
  // A negative row lies outside the table: a hole, and the figure goes.
  WORK* n = object(14, 100);
  exbs_index(n) = -3;
  uint32_t holes = flow_test::hole_calls("move0e_tm");
  frames(3, 2);
  EXPECT_EQ(flow_test::hole_calls("move0e_tm"), holes + 1);
  EXPECT_FALSE(work_linked(n));
  release_extra_boss();
}

TEST(extra_boss_objects, the_cycling_model_asks_for_its_picture) {
  fresh_extra_boss();
  port_test::bind(stage_call::stg_mdlmove_calc, rec_mdlmove);
  mdl_calls = 0;
  exbs_set14();
  WORK* w = work_at(Work_chain_top[3]);
  frames(3, 50);
  EXPECT_EQ(mdl_calls, 50);
  EXPECT_EQ(mdl_args[0], static_cast<int32_t>(port_data_addr_exbs_mv08_chr));
  EXPECT_EQ(mdl_args[1], 48);
  EXPECT_EQ(mdl_args[2], 2);  // 50 frames: the counter went round at 48
  EXPECT_EQ(mdl_args[3], 8);
  EXPECT_EQ(w->frame_no, 1 + 2);
  // A cycle of no pictures never reaches the look-up's divisions.
  exbs_count(w) = 0;
  w->phase = 0;
  uint32_t holes = flow_test::hole_calls("exbs_set_move08 cycle");
  Work_move(3);
  EXPECT_EQ(mdl_calls, 50);
  EXPECT_EQ(flow_test::hole_calls("exbs_set_move08 cycle"), holes + 1);
  port_test::unbind(stage_call::stg_mdlmove_calc);
  release_extra_boss();
}

TEST(extra_boss_objects, the_blinking_model_speeds_up_and_puts_its_messages) {
  SYSTEM_WORK* s = fresh_extra_boss();
  WORK* w = object(9, 6, 20);
  int32_t toggles[40];
  int32_t n = 0;
  uint8_t blink = 0;
  int32_t message_at[480];
  for (int32_t f = 1; f <= 480; f++) {
    uint8_t phase = w->phase;
    Work_move(3);
    message_at[f - 1] = ending_mes_no;
    if (exbs_state(w) != blink && n < 40) toggles[n++] = f;
    blink = exbs_state(w);
    // Phase 1 shows the flicker bit, phase 2 the blink bit.
    if (phase == 1 || phase == 2) EXPECT_EQ(w->frame_no, 20 + (phase == 2 ? exbs_state(w) : exbs_flicker(w)));
  }
  // Toggle intervals 30, 29, ... 4 in phase 1, then every 3 frames.
  ASSERT_TRUE(n >= 30);
  EXPECT_EQ(toggles[0], 31);
  EXPECT_EQ(toggles[1] - toggles[0], 29);
  EXPECT_EQ(toggles[26] - toggles[25], 4);
  EXPECT_EQ(toggles[27] - toggles[26], 3);
  EXPECT_EQ(toggles[28] - toggles[27], 3);
  EXPECT_EQ(w->phase, 2);
  EXPECT_EQ(w->accel_x, 3);
  EXPECT_EQ(message_at[0], 33);
  EXPECT_EQ(message_at[178], 33);
  EXPECT_EQ(message_at[179], 34);
  EXPECT_EQ(message_at[299], 35);
  EXPECT_EQ(last_colour, 5);
  // It still put_count its message in the frame it is released.
  reinterpret_cast<uint8_t*>(s)[4] = 6;
  Work_move(3);
  put_count = 0;
  Work_move(3);
  EXPECT_FALSE(work_linked(w));
  EXPECT_EQ(put_count, 1);
  release_extra_boss();
}

TEST(extra_boss_objects, growing_fading_and_gliding_models) {
  SYSTEM_WORK* s = fresh_extra_boss();
  // Routine 12: scale 16 after 30 frames, the handshake cleared in the 31st, hidden in the 61st.
  scene_words()->w10 = 1;
  WORK* g = object(12);
  frames(3, 30);
  EXPECT_EQ(g->scale_x, 16.0f);
  EXPECT_EQ(scene_words()->w10, 1);
  Work_move(3);
  EXPECT_EQ(scene_words()->w10, 0);
  EXPECT_EQ(g->alpha, 1.0f);
  frames(3, 29);
  EXPECT_EQ(g->shown, 1);
  Work_move(3);
  EXPECT_EQ(g->shown, 0);
  Push_work(g);
  // Routine 4's texture offset glides to point 1 over 40 frames, then on to point 2.
  const float uv[16] = {0, 0, 40.0f, 80.0f, 80.0f, 0.0f};
  memcpy(uv004_tbl, uv, sizeof uv);
  WORK* t = object(4);
  frames(3, 40);
  EXPECT_EQ(t->tex_scroll[0], 40.0f);
  EXPECT_EQ(t->tex_scroll[1], 80.0f);
  EXPECT_EQ(exbs_per(t), 1);
  Work_move(3);
  EXPECT_EQ(exbs_per(t), 2);
  EXPECT_EQ(t->tex_scroll[0], 41.0f);
  EXPECT_EQ(t->tex_scroll[1], 78.0f);
  // Hidden while the flash handshake is up.
  scene_words()->w10 = 1;
  Work_move(3);
  EXPECT_EQ(t->shown, 0);
  Push_work(t);
  // Routine 19: the colour pulses from black to half and back once a period.
  WORK* p = object(19);
  p->count143 = 30;
  p->timer0 = 10;
  exbs_target(p)[2] = 1.0f;
  frames(3, 15);
  EXPECT_EQ(p->timer1, 15);
  EXPECT_TRUE(p->rgb[0] > 0.49f && p->rgb[0] <= 0.5f);
  EXPECT_EQ(p->angle[0], 15.0f);
  frames(3, 15);
  EXPECT_EQ(p->timer1, 0);
  EXPECT_EQ(p->rgb[0], 0.0f);
  (void)s;
  release_extra_boss();
}
