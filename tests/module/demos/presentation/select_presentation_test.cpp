// The ratio select's shared pieces: the glide to a target (eased, linear, long, instant and
// without targets), the ratio-fixed and following markers, a character's tile and a ratio
// piece's model.
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "game/demos/presentation/dm02_work.h"
#include "tests/module/flow/game_flow_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/menus/select/select_fixture.h"

namespace {

// Motion record 1 glides to position target 1 and angle target 1, arriving at frame 100 + start.
void glide_tables(uint16_t arrival, uint8_t angle_index = 1) {
  memset(dm02_move_index_tbl, 0, sizeof dm02_move_index_tbl);
  memset(dm02_pos_move_tbl, 0, sizeof dm02_pos_move_tbl);
  memset(dm02_ang_move_tbl, 0, sizeof dm02_ang_move_tbl);
  // A motion record is three bytes: position index, angle index and time index. Record 1 therefore
  // starts at byte 3, and its time index 2 points at the arrival written below.
  dm02_move_index_tbl[3] = 1;
  dm02_move_index_tbl[4] = angle_index;
  dm02_move_index_tbl[5] = 2;
  dm02_time_move_tbl[2] = arrival;
  const float pos[3] = {10.0f, -5.5f, -30.0f};
  const float ang[3] = {90.0f, 0.0f, -45.0f};
  // Targets are float triples, so target 1 starts at element 3. Entry 0 stays zero from the
  // clearing above.
  memcpy(&dm02_pos_move_tbl[3], pos, 12);
  memcpy(&dm02_ang_move_tbl[3], ang, 12);
}

DM02_WORK* glider(uint8_t mode, int16_t start, uint8_t record = 1) {
  DM02_WORK* d = dm02_of(Pull_work(nullptr, dm02_list, pull_end));
  d->move = port_slot_of(&dm02_move);
  d->dm02_step = 8;
  d->dm02_side = record;
  d->dm02_var = static_cast<int8_t>(mode);
  d->timer = start;
  // Against target 1 this leaves 8 to travel in x, -10 in y and nothing in z, which is what the
  // step sizes in the tests are worked out from.
  d->pos[0] = 2.0f;
  d->pos[1] = 4.5f;
  d->pos[2] = -30.0f;
  return d;
}

// One select frame: the object moves, then the clock counts.
void frame(DM02_WORK* d) {
  // The object has to move before the clock counts, so that a glide with start 0 begins on the
  // first call, while the clock still reads 0.
  dm02_move(work_of(d));
  sel_work()->frame_ctr++;
}

}  // namespace

TEST(select_presentation, an_eased_glide_slows_by_one_step_a_frame_and_lands) {
  select_test::fresh_select();
  glide_tables(10);
  DM02_WORK* d = glider(1, 0);
  frame(d);  // start frame 0: set-up, shown, first step of 10 d
  EXPECT_EQ(d->shown, 1);
  // Ten shrinking steps of 10, 9, ... 1 units add up to 55, so one unit is the distance 8 divided
  // by 55, about 0.145.
  float d8 = (10.0f - 2.0f) / 55.0f;
  EXPECT_EQ(d->draw_flags & 0xEu, 0xEu);
  EXPECT_TRUE(fabsf(d->pos[0] - (2.0f + 10 * d8)) < 1e-5f);
  // The speed is already lowered for the next frame: the first step used 10 units and 9 are left,
  // with an acceleration of minus one unit.
  EXPECT_TRUE(fabsf(d->speed[0] - 9 * d8) < 1e-5f);
  EXPECT_TRUE(fabsf(d->accel[0] + d8) < 1e-6f);
  EXPECT_TRUE(fabsf(d->rot_speed[0] - 9 * 90.0f / 55.0f) < 1e-4f);
  float before = d->pos[0];
  // After the first 10 units these eight frames add 9 + 8 + ... + 2 = 44, which makes 54 of 55 and
  // leaves one unit for the landing frame.
  for (int32_t k = 9; k >= 2; k--) {
    CASE("step", k);
    frame(d);
    EXPECT_TRUE(fabsf(d->pos[0] - before - k * d8) < 1e-5f);
    before = d->pos[0];
    EXPECT_EQ(d->phase, 2);
  }
  CASE(nullptr, 0);
  frame(d);  // the tenth frame: exactly on the targets
  EXPECT_EQ(d->phase, 3);
  EXPECT_EQ(d->pos[0], 10.0f);
  EXPECT_EQ(d->pos[1], -5.5f);
  EXPECT_EQ(d->rot[0], 90.0f);
  EXPECT_EQ(d->rot[2], -45.0f);
  d->pos[0] = 1.0f;
  frame(d);  // arrived objects stay as they are
  EXPECT_EQ(d->pos[0], 1.0f);
}

TEST(select_presentation, glides_by_length_and_mode) {
  struct row {
    uint8_t mode;
    uint16_t arrival;
    int16_t start;
    int32_t moving_frames;  // frames after the start frame before it lands
  } rows[] = {{0, 4, 0, 3}, {1, 300, 0, 299}, {1, 1, 0, 0}, {0, 5, 5, 0}, {1, 3, 20, 0}};
  // The count is arrival minus start minus 1, and never below 0: arrival 4 from start 0 gives 3.
  // An arrival at or before the start, such as 5 from 5 or 3 from 20, lands on the start frame
  // itself.
  for (const row& r : rows) {
    CASE("arrival", r.arrival);
    select_test::fresh_select();
    glide_tables(r.arrival);
    DM02_WORK* d = glider(r.mode, r.start);
    // Until the clock reaches the start frame the object waits hidden in phase 1.
    for (int16_t f = 0; f < r.start; f++) {
      frame(d);
      EXPECT_EQ(d->shown, 0);
      EXPECT_EQ(d->phase, 1);
    }
    frame(d);
    EXPECT_EQ(d->shown, 1);
    if (r.mode == 0 && r.arrival == 4) EXPECT_EQ(d->pos[0], 4.0f);  // a quarter of 8
    int32_t n = 0;
    float last = d->pos[0];
    // The limit of 400 lies above the longest glide, 299 frames, and ends the loop if an object
    // never lands.
    while (d->phase == 2 && n < 400) {
      // Every frame closer, never past the target (a long eased glide too).
      EXPECT_TRUE(d->pos[0] >= last && d->pos[0] < 10.0f);
      last = d->pos[0];
      frame(d);
      n++;
    }
    EXPECT_EQ(n, r.moving_frames);
    EXPECT_EQ(d->phase, 3);
    EXPECT_EQ(d->pos[0], 10.0f);
    EXPECT_EQ(d->rot[0], 90.0f);
  }
}

TEST(select_presentation, a_glide_without_targets_only_shows_and_clears_rotation) {
  select_test::fresh_select();
  glide_tables(6, 0);
  dm02_move_index_tbl[3] = 0;  // neither position nor angles
  DM02_WORK* d = glider(1, 2);
  // Bits 0xE are the ones a glide with targets switches on. Setting them and some speeds
  // beforehand shows that they are cleared, while position and rotation keep their values.
  d->draw_flags = 0xFu;
  d->speed[1] = 3.0f;
  d->rot_speed[2] = 7.0f;
  d->rot[1] = 12.0f;
  // Eight calls run the clock through frames 0 to 7, past both the start at 2 and the arrival at
  // 6.
  for (int i = 0; i < 8; i++) frame(d);
  EXPECT_EQ(d->phase, 3);
  EXPECT_EQ(d->shown, 1);
  EXPECT_EQ(d->draw_flags, 0x1u);
  EXPECT_EQ(d->speed[1], 0.0f);
  EXPECT_EQ(d->rot_speed[2], 0.0f);
  EXPECT_EQ(d->pos[0], 2.0f);
  EXPECT_EQ(d->rot[1], 12.0f);
  // Indices past their tables take entry 0, each with a hole naming its table.
  struct row {
    uint8_t byte, value;
    const char* table;
  } rows[] = {{0, 200, "dm02_pos_move_tbl"}, {1, 9, "dm02_ang_move_tbl"}, {2, 4, "dm02_time_move_tbl"}};
  for (const row& r : rows) {
    CASE(r.table, r.value);
    glide_tables(6);
    // glide_tables has just restored a valid record, so one index at a time is out of range and
    // the hole can be put down to its table.
    dm02_move_index_tbl[3 + r.byte] = r.value;
    uint32_t before = flow_test::hole_calls(r.table);
    DM02_WORK* e = glider(0, 0);
    frame(e);
    EXPECT_TRUE(flow_test::hole_calls(r.table) > before);
  }
  CASE(nullptr, 0);
  uint32_t before = flow_test::hole_calls("dm02_move_index_tbl");
  // Here the record number itself lies past the index table.
  frame(glider(0, 0, 77));
  EXPECT_TRUE(flow_test::hole_calls("dm02_move_index_tbl") > before);
}

TEST(select_presentation, the_ratio_fixed_marker_by_side) {
  for (uint8_t side = 0; side < 2; side++) {
    CASE("side", side);
    select_test::fresh_select();
    const float first[3] = {1.0f, 2.0f, 3.0f};
    memcpy(dm02_ang_tbl, first, 12);
    dm02_00_set4(&player_work[side]);
    ASSERT_EQ(Work_chain_ctr[dm02_list], 1);
    DM02_WORK* m = dm02_of(work_at(Work_chain_end[dm02_list]));
    EXPECT_EQ(m->pos[0], side == 1 ? 16.914f : -16.914f);
    EXPECT_EQ(m->pos[1], 4.457f);
    EXPECT_EQ(m->pos[2], -34.997f);
    EXPECT_EQ(m->model_no, 96);
    EXPECT_EQ(m->model_copy, 96);
    EXPECT_EQ(m->model_set, port_addr(&model_work[0]) + 64);
    EXPECT_EQ(m->dm02_step, 14);
    EXPECT_EQ(m->dm02_side, side);
    EXPECT_EQ(m->shown, 0);
    EXPECT_EQ(m->draw_flags, 0x1u);
    EXPECT_EQ(m->rot[2], 3.0f);
    EXPECT_EQ(m->move, port_slot_of(&dm02_move));
  }
  CASE(nullptr, 0);
  // An empty pool makes no marker.
  select_test::fresh_select();
  // The works all go to list 1, so the pool runs dry while dm02_list stays empty.
  while (Pull_work(nullptr, 1, pull_end)) {
  }
  dm02_00_set4(&player_work[0]);
  EXPECT_EQ(Work_chain_ctr[dm02_list], 0);
}

TEST(select_presentation, the_following_marker_sits_after_its_owner) {
  select_test::fresh_select();
  DM02_WORK* owner = dm02_of(Pull_work(nullptr, dm02_list, pull_end));
  DM02_WORK* after = dm02_of(Pull_work(nullptr, dm02_list, pull_end));
  owner->dm02_side = 1;
  owner->dm02_var = -1;
  dm02_00_set3(work_of(owner));
  // The marker has to be linked in between the two works, giving owner, marker, after; one added
  // at the end of the list would fail here.
  DM02_WORK* m = dm02_of(work_at(owner->next));
  ASSERT_TRUE(m != after);
  EXPECT_EQ(m->next, port_addr(after));
  EXPECT_EQ(m->model_no, 95);
  EXPECT_EQ(m->dm02_step, 13);
  EXPECT_EQ(m->pos[0], 16.914f);
  EXPECT_EQ(m->pos[2], -35.005f);
  EXPECT_EQ(m->dm02_side, 1);
  EXPECT_EQ(m->dm02_var, -1);
  EXPECT_EQ(m->draw_flags, 0x401u);
  EXPECT_EQ(m->owner, port_addr(owner));
}

TEST(select_presentation, tiles_and_ratio_piece_models) {
  select_test::fresh_select();
  for (uint32_t i = 0; i < 96; i++) dm02_pl_type_uv[i] = static_cast<float>(i);
  DM02_WORK* d = dm02_of(Pull_work(nullptr, dm02_list, pull_end));
  // Each tile takes two floats, so tile 47 reads entries 94 and 95, the last pair of the 96.
  dm0204_uv_set(work_of(d), 47);
  EXPECT_EQ(d->uv_ofs[0], 94.0f);
  EXPECT_EQ(d->uv_ofs[1], 95.0f);
  uint32_t before = flow_test::hole_calls("dm02_pl_type_uv");
  dm0204_uv_set(work_of(d), 0xFF);  // no character: tile 0
  EXPECT_EQ(d->uv_ofs[0], 0.0f);
  EXPECT_EQ(d->uv_ofs[1], 1.0f);
  EXPECT_TRUE(flow_test::hole_calls("dm02_pl_type_uv") > before);

  struct row {
    uint8_t side, team, choice, member;
    int32_t model;
  } rows[] = {{1, 3, 2, 1, 87}, {0, 3, 0, 0, 52}, {0, 3, 2, 2, 60}, {1, 2, 1, 1, 77}, {0, 2, 2, 0, 50},
              {0, 1, 2, 0, 45}, {1, 1, 0, 0, 73}, {1, 4, 0, 0, 0}};
  // The expected models follow a pattern. A team of three gives 52 + 3 * choice + member, a team
  // of two 46 + 2 * choice + member, a team of one 45 for any choice, and side 1 adds 28: side 1,
  // team 3, choice 2, member 1 is 52 + 6 + 1 + 28 = 87. A team count of 4 gives model 0.
  for (const row& r : rows) {
    CASE("model", r.model);
    player_work[r.side].team_count = r.team;
    sel_work()->ratio_pattern[r.side] = r.choice;
    d->dm02_side = r.side;
    d->dm02_member = r.member;
    // A copy of -1 matches none of the models, so each row counts as a change and sets the model.
    d->model_copy = -1;
    d->draw_flags = 0x4000;
    dm02_move_009_sub(work_of(d));
    EXPECT_EQ(d->model_no, r.model);
    EXPECT_EQ(d->model_copy, r.model);
    EXPECT_EQ(d->draw_flags, 0x4001u);
    EXPECT_EQ(d->pos[2], -34.98f);
  }
  CASE(nullptr, 0);
  // The same model again leaves +136 as it is.
  d->model_no = 5;
  // The last row left model_copy at 0 and its inputs are unchanged, so the call arrives at model 0
  // again. The comparison is with the copy and not with model_no, which is why the 5 survives.
  d->model_set = 0;
  dm02_move_009_sub(work_of(d));
  EXPECT_EQ(d->model_no, 5);
  EXPECT_EQ(d->model_set, 0u);
}
