// The stage driver: objects created from the set records (fields, positions and angles by signed
// index, the pool running dry, bad data), the stage routine's three phases, the dispatch through
// the stage's dispatcher and kind table, the background colour and the stage drawing.
#include <string.h>

#include "data_symbols.h"
#include "game/stages/stage_work.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/graphics/draw_calls.h"
#include "tests/module/hal/raster_fixture.h"
#include "tests/module/stages/stage_fixture.h"

using namespace stage_test;

namespace {

const STAGE_SET records[3] = {
    {5, 1, 0, 0, 9, 3, {0x34, 0x12}},
    {6, 0, 2, 1, 8, 2, {0x01, 0x00}},
    {7, -1, 1, 2, 7, 1, {0x00, 0x80}},
};
const float positions[3][3] = {{1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}, {7.0f, 8.0f, 9.0f}};
const float angles[3][3] = {{10.0f, 11.0f, 12.0f}, {20.0f, 21.0f, 22.0f}, {30.0f, 31.0f, 32.0f}};

// Stage 0x03 with the three records; positions are indexed from the middle entry.
void three_records() {
  fresh_stage(3);
  stage_set_cnt[3] = 3;
  stage_set_tbl[3] = port_addr(records);
  stage_pos_tbl[3] = port_addr(positions[1]);
  stage_ang_tbl[3] = port_addr(angles);
  memset(&scroll().stage_phase, 0x55, 16);
}

bool state_is(uint8_t v) {
  for (uint32_t i = 60; i < 76; i++) {
    if (scroll_work[i] != v) return false;
  }
  return true;
}

bool same3(const float* a, const float* b) { return memcmp(a, b, 12) == 0; }

uint32_t seen_scroll;
bool seen_state_clear;
int32_t routine_calls;
void rec_routine(uint32_t address) {
  seen_scroll = address;
  seen_state_clear = true;
  for (uint8_t b : scroll().stage_state) seen_state_clear &= b == 0;
  routine_calls++;
}

WORK* seen_work;
uint8_t shown_at_call;
void rec_kind(WORK* w) {
  seen_work = w;
  shown_at_call = w->shown;
}

}  // namespace

TEST(stage_driver, objects_from_the_set_records) {
  three_records();
  stage_set_init();
  uint32_t at[8];
  ASSERT_EQ(flow_test::list_walk(7, at, 8), 3);
  const float* expected_pos[3] = {positions[2], positions[1], positions[0]};
  for (int32_t i = 0; i < 3; i++) {
    CASE("record", i);
    const STAGE_WORK* w = stage_work_of(work_at(at[i]));
    const STAGE_SET& r = records[i];
    EXPECT_EQ(w->move, port_slot_of(stage_wk_move));
    EXPECT_EQ(w->model, port_data_addr_model_work);
    EXPECT_EQ(w->base_model, r.model);
    EXPECT_EQ(w->model_no, r.model);
    EXPECT_EQ(w->kind, r.kind);
    EXPECT_EQ(w->index, static_cast<uint8_t>(i));
    EXPECT_EQ(w->param, r.param);
    EXPECT_EQ(w->stack, r.stack);
    EXPECT_EQ(static_cast<uint16_t>(w->counter), static_cast<uint16_t>(r.counter[0] | r.counter[1] << 8));
    EXPECT_TRUE(same3(w->pos, expected_pos[i]));
    EXPECT_TRUE(same3(w->pos0, expected_pos[i]));
    EXPECT_TRUE(same3(w->ang, angles[static_cast<int32_t>(r.angle)]));
    EXPECT_TRUE(same3(w->ang0, angles[static_cast<int32_t>(r.angle)]));
    const uint32_t flags = (r.position != 0 ? 0x1u : 0u) | (r.angle != 0 ? 0x0Eu : 0u);
    EXPECT_EQ(w->draw_flags, flags);
    EXPECT_EQ(w->shown, 0);
  }
  CASE(nullptr, -1);
  EXPECT_TRUE(state_is(0));
}

TEST(stage_driver, count_pool_and_bad_data) {
  uint32_t at[8];
  // No objects: the routine's state is still reset.
  three_records();
  stage_set_cnt[3] = 0;
  stage_set_init();
  EXPECT_EQ(flow_test::list_walk(7, at, 8), 0);
  EXPECT_TRUE(state_is(0));
  // A pool of two: two objects, and the state stays as it was.
  three_records();
  pool_of(2);
  stage_set_init();
  EXPECT_EQ(flow_test::list_walk(7, at, 8), 2);
  EXPECT_TRUE(state_is(0x55));
  // Positions and angles outside module memory read as zeros.
  three_records();
  stage_pos_tbl[3] = 0xFFFFFFF0u;
  stage_ang_tbl[3] = 0;
  uint32_t pos_holes = flow_test::hole_calls("stage_pos_tbl"), ang_holes = flow_test::hole_calls("stage_ang_tbl");
  stage_set_init();
  ASSERT_EQ(flow_test::list_walk(7, at, 8), 3);
  const float zeros[3] = {0.0f, 0.0f, 0.0f};
  EXPECT_TRUE(same3(stage_work_of(work_at(at[0]))->pos, zeros));
  EXPECT_TRUE(same3(stage_work_of(work_at(at[2]))->ang0, zeros));
  EXPECT_EQ(flow_test::hole_calls("stage_pos_tbl"), pos_holes + 3);
  EXPECT_EQ(flow_test::hole_calls("stage_ang_tbl"), ang_holes + 3);
  // Set records outside module memory: no objects.
  three_records();
  stage_set_tbl[3] = 0xFFFFFFF0u;
  stage_set_init();
  EXPECT_EQ(flow_test::list_walk(7, at, 8), 0);
  // A stage type past 0x0a: nothing at all.
  three_records();
  stage_type = 12;
  uint32_t type_holes = flow_test::hole_calls("stage_type 12");
  stage_set_init();
  stage_set_move();
  EXPECT_EQ(flow_test::list_walk(7, at, 8), 0);
  EXPECT_TRUE(state_is(0x55));
  EXPECT_EQ(flow_test::hole_calls("stage_type 12"), type_holes + 1);
}

TEST(stage_driver, routine_runs_from_the_third_update) {
  fresh_stage(4);
  cell_scope routine(&stage_mv_jmp_tbl__58[4], rec_routine);
  memset(scroll().stage_state, 0x55, sizeof scroll().stage_state);
  routine_calls = 0;
  stage_set_move();
  stage_set_move();
  EXPECT_EQ(routine_calls, 0);
  EXPECT_EQ(scroll().stage_phase, 2);
  stage_set_move();
  EXPECT_EQ(routine_calls, 1);
  EXPECT_EQ(seen_scroll, port_data_addr_scroll_work);
  EXPECT_TRUE(seen_state_clear);
  scroll().stage_phase = 3;
  stage_set_move();
  EXPECT_EQ(routine_calls, 1);
  EXPECT_EQ(scroll().stage_phase, 3);
}

TEST(stage_driver, dispatch_by_stage_and_kind) {
  struct row {
    const char* label;
    int32_t stage;
    uint32_t* cell;
    uint8_t shown;  // +2 when the kind's routine runs
  } rows[] = {
      {"0x03 shows its objects", 3, &st03_wk_jmp_tbl__38[1], 1},
      {"0x05 leaves it to the object", 5, &st05_wk_jmp_tbl__38[1], 0},
      {"0x08 kind 1", 8, &st08_wk_jmp_tbl__38[1], 1},
  };
  for (const row& r : rows) {
    CASE(r.label, r.stage);
    fresh_stage(r.stage);
    cell_scope kind(r.cell, rec_kind);
    WORK* w = Pull_work(nullptr, 7, pull_end);
    stage_work_of(w)->kind = 1;
    w->move = port_slot_of(stage_wk_move);
    seen_work = nullptr;
    Work_move(7);
    EXPECT_EQ(seen_work, w);
    EXPECT_EQ(shown_at_call, r.shown);
  }
  CASE(nullptr, -1);
  // A kind past its table, and one whose routine is not built: holes, the object still shown.
  fresh_stage(1);
  WORK* w = Pull_work(nullptr, 7, pull_end);
  stage_work_of(w)->kind = 9;
  uint32_t past = flow_test::hole_calls("st01_wk_jmp_tbl__38");
  stage_wk_move(w);
  EXPECT_EQ(flow_test::hole_calls("st01_wk_jmp_tbl__38"), past + 1);
  EXPECT_EQ(w->shown, 1);
  stage_work_of(w)->kind = 0xFF;  // read signed: -1
  stage_wk_move(w);
  EXPECT_EQ(flow_test::hole_calls("st01_wk_jmp_tbl__38"), past + 2);
  // Stage 0x0a: its one object shows itself and does nothing else.
  fresh_stage(10);
  w = Pull_work(nullptr, 7, pull_end);
  stage_wk_move(w);
  EXPECT_EQ(w->shown, 1);
  stage_work_of(w)->kind = 1;
  w->shown = 0;
  stage_wk_move(w);
  EXPECT_EQ(w->shown, 0);
}

TEST(stage_driver, background_colour) {
  bg_color_tbl[9] = 0x00405060u;
  flSetRenderState(20, 0x11);
  EXPECT_EQ(bg_set(9), 1);
  EXPECT_EQ(bg_type, 9u);
  EXPECT_EQ(flGetRenderState(20), 0x00405060u);
  EXPECT_EQ(bg_set(24), 1);
  EXPECT_EQ(bg_type, 24u);
  EXPECT_EQ(flGetRenderState(20), 0x00405060u);
}

TEST(stage_driver, drawing_by_flags) {
  using namespace draw_calls;
  struct row {
    const char* label;
    uint8_t hold_high, flash1, flash2, no_stage2, joined;
    bool stage, reversed;
  } rows[] = {
      {"plain", 0, 0, 0, 0, 0, true, false},
      {"held by a presentation", 1, 1, 0, 0, 0, false, false},
      {"player 1 freezes", 0, 1, 0, 0, 0, true, true},
      {"a joined side keeps the colours", 0, 1, 0, 0, 1, true, false},
      {"player 2 freezes with no stage", 0, 1, 1, 1, 0, false, false},
  };
  hal_test::frame_scope frame(640, 448);
  for (const row& r : rows) {
    CASE(r.label, -1);
    scope rec;
    draw_calls::fresh_fight();
    fixed_camera();
    port_framebuffer_fill(0);
    port_zbuffer_clear();
    SystemWork[285] = r.hold_high;
    SystemWork[50] = r.joined;
    player_work[0].cc_flash = r.flash1;
    player_work[1].cc_flash = r.flash2;
    player_work[1].face_variant = static_cast<int8_t>(r.no_stage2);
    draw_stage();
    ASSERT_EQ(count, r.stage ? 2u : 0u);
    if (r.stage) {
      EXPECT_EQ(calls[0].what, c_stage_grid);
      EXPECT_EQ(calls[1].what, c_model);
      EXPECT_EQ(calls[1].a, 7);
    }
    // The reversal turns the black frame white; after it the depth buffer is clear again.
    const uint8_t* p = middle_pixel();
    EXPECT_EQ(p[0] != 0, r.reversed);
    if (r.stage) EXPECT_EQ(zbuffer()[0] != z_marker, r.flash1 != 0);
  }
}
