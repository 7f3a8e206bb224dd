// Fighter 0x2a's effects on hand-made owners: the creator and its refusals, the placed variants
// beside the owner, the picture held to the camera while the owner's +394 lasts, the effect on
// the opponent placed by the opponent's character record and holding the opponent's frame on
// its marked frames, and the release when the owner is hit.
#include <string.h>

#include "tests/module/objects/cell_runs.h"
#include "tests/module/objects/object_view.h"

using namespace object_test;
using flow_test::hole_calls;

namespace {

// Player 1 of 0x2a at x 10, y 20, scale 2.0 x 1.5; player 2 (character 5) at x 60, y 30.
PLW* fresh_owner() {
  PLW* p = fresh_owners(0x2a);
  const uint32_t ns[] = {55u, 56u, 57u, 58u, 61u};
  for (uint32_t n : ns) put_cell_run(n, 4);
  // 62: marked (+176) on its second and third frames.
  static const frame8 marked[] = {{1, 0, 0, 0, 6200, -1}, {1, 0, 0, 1, 6201, -1}, {1, 0, 0, 2, 6202, -1},
                                  {1, flag_hold, 0, 0, 6203, -1}};
  put_anim(62, marked, 4);
  p->wk.x_int = 10;
  p->wk.y_int = 20;
  p->wk.scale_x = 2.0f;
  p->wk.scale_y = 1.5f;
  PLW& o = player_work[1];
  o.wk.char_id = 5;
  o.wk.x_int = 60;
  o.wk.y_int = 30;
  for (int id = 0; id < 48; id++) {
    type03_tbl__160[2 * id] = static_cast<int16_t>(id + 5);
    type03_tbl__160[2 * id + 1] = static_cast<int16_t>(-2 * id);
  }
  return p;
}

WORK* make(PLW* p, int32_t kind, int32_t variant) {
  pls2a_set(p, kind, variant);
  return newest();
}

}  // namespace

TEST(pls2a, the_creator_refuses_kinds_past_its_table_and_variants_past_the_seven_rows) {
  PLW* p = fresh_owner();
  uint32_t made = pls2a_set(p, 1, 6);
  ASSERT_EQ(Work_chain_ctr[0], 1);
  EXPECT_EQ(made, port_addr(newest()));
  EXPECT_EQ(newest()->move, port_slot_of(pls2a_move));
  EXPECT_EQ(newest()->kind[1], 6);
  uint32_t kinds = hole_calls("pls2a_set: kind past pls2a_jmp_tbl__96");
  uint32_t rows = hole_calls("pls2a_set: kind 1 variant past its seven rows");
  EXPECT_EQ(pls2a_set(p, 4, 0), 0u);
  EXPECT_EQ(pls2a_set(p, 1, 7), 0u);
  EXPECT_EQ(pls2a_set(p, 1, -1), 0u);
  EXPECT_EQ(Work_chain_ctr[0], 1);
  EXPECT_EQ(hole_calls("pls2a_set: kind past pls2a_jmp_tbl__96"), kinds + 1);
  EXPECT_EQ(hole_calls("pls2a_set: kind 1 variant past its seven rows"), rows + 2);
  unbind_models();
}

TEST(pls2a, kinds_0_and_1_play_once_where_they_were_placed) {
  struct place_case {
    int32_t kind, variant;
    uint8_t facing;
    int16_t x, y;  // the owner stands at 10, 20
    int16_t cell;
    uint8_t blend;
  };
  const place_case places[] = {
      {0, 0, 1, 10, 20, 5500, 5},  {1, 4, 0, 5, 66, 5700, 1},  {1, 4, 1, 15, 66, 5700, 1},
      {1, 0, 1, 48, 50, 5600, 1},  {1, 5, 0, -4, 58, 5800, 1}, {1, 6, 1, 14, 59, 5700, 1},
  };
  for (const place_case& k : places) {
    CASE("variant", k.kind * 10 + k.variant);
    PLW* p = fresh_owner();
    p->wk.facing = k.facing;
    WORK* w = make(p, k.kind, k.variant);
    run_lists();
    EXPECT_EQ(w->x_int, k.x);
    EXPECT_EQ(w->y_int, k.y);  // unscaled, whatever the owner's scale
    EXPECT_EQ(w->ss_char, k.cell);
    EXPECT_EQ(w->facing, k.facing);
    EXPECT_EQ(w->stack, 2);
    EXPECT_EQ(w->trans_no, k.blend);
    EXPECT_EQ(w->scale_x, 2.0f);
    p->wk.x_int = 90;
    run_frames(3);
    EXPECT_EQ(w->x_int, k.x);
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(w->phase, 2);
    run_lists();
    EXPECT_EQ(Work_chain_ctr[0], 0);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(pls2a, the_camera_picture_lasts_while_the_owners_move_state_is_set) {
  PLW* p = fresh_owner();
  int16_t cam_x = 100, cam_y = -20;
  memcpy(&scroll_work[6], &cam_x, 2);
  memcpy(&scroll_work[10], &cam_y, 2);
  p->wk.facing = 1;
  p->element_running = 3;
  WORK* w = make(p, 2, 0);
  run_lists();
  EXPECT_EQ(w->scale_x, 64.0f);
  EXPECT_EQ(w->scale_y, 32.0f);
  EXPECT_EQ(w->x_int, -124);
  EXPECT_EQ(w->y_int, 204);
  EXPECT_EQ(w->stack, 4);
  EXPECT_EQ(w->facing, 0);
  EXPECT_EQ(w->trans_no, 5);
  EXPECT_EQ(w->ss_char, 6100);
  run_frames(10);
  EXPECT_EQ(w->phase, 1);
  EXPECT_EQ(w->ss_char, 6100);  // no animation step
  p->element_running = 0;
  run_lists();
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->phase, 2);
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);

  // Hit, thrown or knocked out: every one goes at once.
  p->element_running = 3;
  make(p, 2, 0);
  make(p, 1, 2);
  run_lists();
  p->reaction_402[0] = 1;
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);
  unbind_models();
}

TEST(pls2a, kind_3_sits_on_the_opponent_by_its_record_and_holds_its_frame_on_marked_frames) {
  struct opp_case {
    uint8_t id, facing;
    int16_t x, y;
  };
  // Record id: {id + 5, -2 id}, times the owner's 2.0 and 1.5.
  const opp_case opps[] = {{5, 1, 40, 15}, {5, 0, 80, 15}, {47, 0, 164, -111}, {48, 1, 60, 30}, {200, 0, 60, 30}};
  for (const opp_case& k : opps) {
    CASE("opponent", k.id);
    PLW* p = fresh_owner();
    PLW& o = player_work[1];
    o.wk.char_id = k.id;
    o.wk.facing = k.facing;
    uint32_t holes = hole_calls(port_hole_name_at("type03_tbl__160", k.id));
    WORK* w = make(p, 3, 0);
    run_lists();
    EXPECT_EQ(w->x_int, k.x);
    EXPECT_EQ(w->y_int, k.y);
    EXPECT_EQ(w->facing, k.facing);
    EXPECT_EQ(hole_calls(port_hole_name_at("type03_tbl__160", k.id)), holes + (k.id > 47 ? 1 : 0));
    const uint8_t held[] = {32, 32, 3};  // frames 6201, 6202 (marked), 6203
    for (uint8_t h : held) {
      o.wk.frame_timer = 3;
      run_lists();
      EXPECT_EQ(o.wk.frame_timer, h);
    }
    EXPECT_EQ(w->phase, 2);
    EXPECT_EQ(w->shown, 0);
  }
  CASE(nullptr, 0);
  unbind_models();
}
