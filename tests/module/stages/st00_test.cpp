// Stage 0x00: the sliding and blinking scenery, the object that bounces or breaks when a fighter
// lands, its fragments, and the vehicle's children and manoeuvres.
#include <math.h>
#include <string.h>

#include "data_symbols.h"
#include "tests/module/stages/stage_objects_fixture.h"

using namespace stage_objects_test;

namespace {

SCROLL_WORK& sw() { return stage_test::scroll(); }

// Fighter i knocked into the air (unguarded hit, airborne) or standing at its floor.
void knock_up(int32_t i) {
  // Both fields are set together because this pair is what sends the kind-07 object from rest to
  // watching a fighter.
  player_work[i].reaction_402[0] = 1;
  player_work[i].airborne = -1;
}
void fighter_y(int32_t i, int16_t y) {
  // With the floor fixed at 0, the height alone decides: 40 is above the floor, 0 is landed.
  player_work[i].wk.y_int = y;
  player_work[i].floor_y = 0;
}

// The kind-07 object's distinct bounce values: 0..7 its own table, 8..13 the bobbing table.
void bounce_tables() {
  // The two ranges do not overlap, so an offset names its table: bounce step 7 adds 8, and step 8
  // adds 20, the first bobbing value.
  for (int32_t n = 0; n < 8; n++) st00_s030_pos[n] = 1.0f + n;
  for (int32_t n = 0; n < 16; n++) st00_s019mas_pos[n] = 20.0f + n;
}

}  // namespace

TEST(st00, sliders_restart_and_the_blinker_alternates) {
  recording r;
  // The fields are kind, param, model, x, y, z and the starting counter.
  const object objects[] = {{0x02, 0, 1, 0.0f, 0.0f, 100.0f, 0},
                            {0x0d, 0, 1, 0.0f, 0.0f, -100.0f, 0},
                            {0x0e, 0, 1, 0.0f, 0.0f, 0.0f, 0}};
  make_stage(0, objects, 3);
  STAGE_WORK* a = nth(0);
  STAGE_WORK* b = nth(1);
  STAGE_WORK* e = nth(2);
  // Both sliders are put one step short of their limits, so a single frame makes them restart. The
  // first returns to a fixed 154, not to the 100 it was created with; the second returns to its
  // own start.
  a->pos[2] = -2599.7f;
  b->pos[2] = -3831.7f;
  int32_t shown = 0, hidden = 0, first_shown = -1;
  frame();
  EXPECT_EQ(a->pos[2], 154.0f);  // -2599.7 - 0.4 is at -2600 or below
  EXPECT_EQ(a->draw_flags, 1u);
  EXPECT_EQ(b->pos[2], -100.0f);  // its own starting z
  EXPECT_EQ(e->shown, 0);         // +34 = 0 at creation: hidden first
  // With the frame above, this makes 61 hidden frames in a row.
  for (int32_t f = 1; f < 61; f++) {
    frame();
    EXPECT_EQ(e->shown, 0);
  }
  // 122 frames are one full cycle of 61 shown and 61 hidden. A first shown frame of 0 puts the
  // change right after the 61st hidden frame.
  for (int32_t f = 0; f < 122; f++) {
    frame();
    if (e->shown) {
      if (first_shown < 0) first_shown = f;
      shown++;
    } else {
      hidden++;
    }
  }
  EXPECT_EQ(first_shown, 0);
  EXPECT_EQ(shown, 61);
  EXPECT_EQ(hidden, 61);
}

TEST(st00, kind07_watches_p2_when_both_fighters_go_up) {
  recording r;
  bounce_tables();
  const object objects[] = {{0x07, 0, 31, 5.0f, 10.0f, 0.0f, 0}};
  make_stage(0, objects, 1);
  STAGE_WORK* w = nth(0);
  knock_up(0);
  knock_up(1);
  frame();
  EXPECT_EQ(w->phase, 1);
  // Both fighters qualify in the same frame, and the owner recorded must be the second one.
  EXPECT_EQ(w->owner, port_addr(&player_work[1]));
}

TEST(st00, kind07_breaks_only_at_the_far_left_against_the_wall) {
  struct landing {
    int16_t scroll_x;
    uint8_t wall;
    uint8_t model;
    bool breaks;
  };
  // Breaking needs three things at once: scroll at -130 or further left, the fighter pushed
  // against the edge, and model 31. Rows two to four each spoil one of them.
  const landing cases[] = {{-130, 1, 31, true}, {-129, 1, 31, false}, {-130, 0, 31, false},
                           {-130, 1, 30, false}, {0, 1, 31, false}};
  for (int32_t c = 0; c < 5; c++) {
    CASE("landing", c);
    recording r;
    bounce_tables();
    const object objects[] = {{0x07, 0, cases[c].model, 5.0f, 10.0f, -3.0f, 0}, {0x00, 0, 1, 0.0f, 0.0f, 0.0f, 0}};
    // The kind-00 object stands behind the kind-07 one, so the list order shows where the
    // fragments are put in.
    make_stage(0, objects, 2);
    STAGE_WORK* w = nth(0);
    sw().x.whole = cases[c].scroll_x;
    knock_up(0);
    player_work[0].edge_pushed = cases[c].wall;
    fighter_y(0, 0);
    frame();  // watching: P1 went up
    ASSERT_EQ(w->phase, 1);
    // The reaction is cleared before the fall, so the step to phase 2 must not depend on it still
    // being set.
    player_work[0].reaction_402[0] = 0;
    fighter_y(0, 40);
    frame();  // above the floor: falling
    EXPECT_EQ(w->phase, 2);
    fighter_y(0, 0);
    frame();  // landed
    if (!cases[c].breaks) {
      EXPECT_EQ(w->phase, 3);
      EXPECT_EQ(calls_starting("sw_vo"), 0);
      // Steps 0 to 7 add 1 to 8 to the resting height of 10, and steps 8 to 12 add 20 to 24. Step
      // 8 therefore stands at 30. Each offset is added to the starting height, not to the last
      // one.
      for (int32_t n = 0; n < 13; n++) {
        frame();
        EXPECT_EQ(w->pos[1], ps2_float_add_aligned(10.0f, n < 8 ? 1.0f + n : 20.0f + (n - 8)));
        EXPECT_EQ(w->phase, 3);
      }
      frame();  // the value numbered 13, then back to rest
      EXPECT_EQ(w->pos[1], 10.0f);
      EXPECT_EQ(w->phase, 0);
      EXPECT_EQ(w->counter, 0);
      continue;
    }
    EXPECT_EQ(w->phase, 4);
    EXPECT_STREQ(calls, "pull(7,2);pull(7,2);pull(7,2);sw_vo(8);st_pan(8,2);");
    for (int32_t i = 0; i < 3; i++) {
      // Each new fragment goes in directly behind the parent and pushes the earlier ones back:
      // fragment 0 ends at place 3, fragment 2 at place 1, and the kind-00 object moves to place
      // 4.
      const STAGE_WORK* f = nth(3 - i);  // each right after the parent: the last made first
      ASSERT_TRUE(f != nullptr);
      EXPECT_EQ(f->kind, 8);
      EXPECT_EQ(f->param, i);
      EXPECT_EQ(f->model_no, 36 + i);
      EXPECT_EQ(f->base_model, 36 + i);
      EXPECT_EQ(f->move, port_slot_of(stage_wk_move));
      EXPECT_EQ(f->draw_flags, 1u);
      EXPECT_EQ(f->pos0[0], 5.0f);
      EXPECT_EQ(f->pos[2], -3.0f);
    }
    EXPECT_EQ(nth(4)->kind, 0);
    // The hop: four models over 32 frames (the fragments move, then are released).
    for (int32_t t = 0; t < 32; t++) {
      frame();
      // Each model lasts 8 frames: t = 0 to 7 shows 32, 8 to 15 shows 33, and so on to 35. The
      // last frame, t = 31, already puts model 31 back.
      EXPECT_EQ(w->model_no, t == 31 ? 31 : 32 + t / 8);
      // At t = 8 the height is 10 + 4 * sin 45 degrees, about 12.83. The PS2 float helpers are
      // used so that the comparison can be exact.
      if (t == 8) EXPECT_EQ(w->pos[1], ps2_float_add_aligned(10.0f, ps2_float_mul(4.0f, sinf(stage_radians(45.0f)))));
    }
    EXPECT_EQ(w->phase, 5);
    EXPECT_EQ(w->shown, 0);
    // All three fragments were given back during the hop, which leaves the parent and the kind-00
    // object in the list.
    EXPECT_EQ(calls_of("push"), 3);
    EXPECT_EQ(Work_chain_ctr[work_list_stage], 2);
    // The broken object waits out of sight until the scroll has passed -100. At -100 it stays in
    // phase 5; at -99 it returns to phase 0 but is shown only one frame later.
    sw().x.whole = -100;
    frame();
    EXPECT_EQ(w->shown, 0);
    sw().x.whole = -99;
    frame();
    EXPECT_EQ(w->phase, 0);
    EXPECT_EQ(w->shown, 0);
    frame();
    EXPECT_EQ(w->shown, 1);
  }
}

TEST(st00, fragments_hop_and_are_released) {
  recording r;
  // Params 0 and 2 are two different flights: the first goes straight up, the second also moves
  // across x and z.
  const object objects[] = {{0x08, 0, 36, 2.0f, 3.0f, 4.0f, 0}, {0x08, 2, 38, 2.0f, 3.0f, 4.0f, 0}};
  make_stage(0, objects, 2);
  STAGE_WORK* a = nth(0);
  STAGE_WORK* c = nth(1);
  float top = 0.0f;
  for (int32_t t = 0; t < 31; t++) {
    frame();
    EXPECT_EQ(a->pos[0], 2.0f);
    EXPECT_EQ(a->pos[2], 4.0f);
    if (a->pos[1] > top) top = a->pos[1];
  }
  // The start height is 3, so the peak lies at 13; the small margin allows for frames that miss
  // the exact top.
  EXPECT_TRUE(top > 12.9f && top <= 13.0f);  // 10 units over its place
  // After 31 frames the second fragment has moved 60 * 0.3 = 18 along x, to 20, and 60 * -0.4 =
  // -24 along z, to -20.
  EXPECT_EQ(c->pos[0], ps2_float_add_aligned(2.0f, ps2_float_mul(60.0f, 0.3f)));
  EXPECT_EQ(c->pos[2], ps2_float_add_aligned(4.0f, ps2_float_mul(60.0f, -0.4f)));
  EXPECT_EQ(calls_of("push"), 0);
  // Frame 32 releases both works. The pointers a and c must not be read after it.
  frame();
  EXPECT_EQ(calls_of("push"), 2);
  EXPECT_EQ(Work_chain_ctr[work_list_stage], 0);
}

TEST(st00, the_vehicle_builds_its_children_chained_to_their_owners) {
  struct set {
    uint8_t param;
    int32_t children;
    int32_t first_entry;
    // Each cell names the row of the child that this child hangs on. In the first set, row 2 hangs
    // on row 1, row 1 on row 0, and row 0 on the vehicle.
    int32_t owner_row[5];  // -1 the vehicle
  };
  // Param 0 uses table entries 0 to 4 and param 1 entries 5 to 8, nine in all.
  const set sets[] = {{0, 5, 0, {-1, 0, 1, 0, 3}}, {1, 4, 5, {-1, 0, 1, 0, 0}}};
  for (int32_t k = 0; k < 2; k++) {
    CASE("mirror", k);
    recording r;
    for (int32_t n = 0; n < 9; n++) {
      // Each entry is two bytes: the model, then the kind with a flag. From 0x4a the child gets
      // kind 0x0a and param 0x40; from 0x0a, the same kind and param 0.
      st00_09_pull_type_tbl[2 * n] = static_cast<uint8_t>(40 + n);
      st00_09_pull_type_tbl[2 * n + 1] = static_cast<uint8_t>(n % 2 ? 0x4a : 0x0a);  // keep their flags
      // Positions are three floats per entry and differ everywhere: entry 3 has 30, 31, 32.
      for (int32_t j = 0; j < 3; j++) st00_09_pull_type_pos[3 * n + j] = 10.0f * n + j;
    }
    const object objects[] = {{0x09, sets[k].param, 1, 0.0f, 50.0f, 0.0f, 0}};
    make_stage(0, objects, 1);
    frame();
    EXPECT_EQ(Work_chain_ctr[work_list_stage], 1 + sets[k].children);
    EXPECT_EQ(calls_of("pull(7,2)"), sets[k].children);
    STAGE_WORK* vehicle = nth(0);
    EXPECT_EQ(vehicle->draw_flags, 7u);
    // Each child was made from the next entry and sits after its owner; find it by its model.
    STAGE_WORK* made[5] = {};
    for (int32_t i = 1; i <= sets[k].children; i++) {
      STAGE_WORK* c = nth(i);
      // List order differs from table order, so the model identifies the entry. In the second set,
      // model 46 gives 46 - 40 - 5 = row 1.
      const int32_t row = c->base_model - 40 - sets[k].first_entry;
      // The row indexes made[] next, so the test must stop here if a child carries an unexpected
      // model.
      ASSERT_TRUE(row >= 0 && row < sets[k].children);
      made[row] = c;
    }
    for (int32_t row = 0; row < sets[k].children; row++) {
      const STAGE_WORK* c = made[row];
      ASSERT_TRUE(c != nullptr);
      const int32_t n = sets[k].first_entry + row;
      // An owner may sit anywhere in the list, which is why every child is collected before any
      // owner is compared.
      const STAGE_WORK* owner = sets[k].owner_row[row] < 0 ? vehicle : made[sets[k].owner_row[row]];
      EXPECT_EQ(c->owner, port_addr(owner));
      // The child refers to the matrix 192 bytes into its owner's work, so it depends on the owner
      // staying in place.
      EXPECT_EQ(c->owner_matrix, port_addr(owner) + 192);
      EXPECT_EQ(c->draw_flags, 4097u);
      EXPECT_EQ(c->model_no, 40 + n);
      EXPECT_EQ(c->kind, 0x0a);
      EXPECT_EQ(c->param, n % 2 ? 0x40 : 0);
      EXPECT_EQ(c->pos0[0], 10.0f * n);
      EXPECT_EQ(c->pos[2], 10.0f * n + 2);
      EXPECT_EQ(c->move, port_slot_of(stage_wk_move));
    }
    frame();  // no more children after the first frame
    EXPECT_EQ(Work_chain_ctr[work_list_stage], 1 + sets[k].children);
  }
}

TEST(st00, a_child_whose_owner_got_no_work_is_not_made) {
  recording r;
  const object objects[] = {{0x09, 0, 1, 0.0f, 0.0f, 0.0f, 0}};
  make_stage(0, objects, 1);
  stage_test::pool_of(1);  // entry 0's child takes the last work: 1 and 3 find none, 2 and 4 no owner
  frame();
  // The count is the vehicle and entry 0's child. Entries 1 and 3 hang on that child, so they
  // still ask for a work; 2 hangs on 1 and 4 on 3, so they are skipped without a pull.
  EXPECT_EQ(Work_chain_ctr[work_list_stage], 2);
  EXPECT_EQ(calls_of("pull(7,2)"), 3);  // entries 0, 1 and 3 ask; 2 and 4 have no owner
}

TEST(st00, children_follow_the_vehicles_counter) {
  recording r;
  for (int32_t n = 0; n < 32; n++) st00_s021_ang[n] = static_cast<float>(n);
  st00_09_pull_type_tbl[1] = 0x0b;  // entry 0: kind 0b, not mirrored
  st00_09_pull_type_tbl[3] = 0x4b;  // entry 1: mirrored
  st00_09_pull_type_tbl[5] = 0x0a;
  st00_09_pull_type_tbl[7] = 0x0c;
  st00_09_pull_type_tbl[9] = 0x0a;
  const object objects[] = {{0x09, 0, 1, 0.0f, 0.0f, 0.0f, 20}};
  make_stage(0, objects, 1);
  // The children are made during the first frame, so the later frames let them run and take over
  // the vehicle's counter.
  for (int32_t f = 0; f < 3; f++) frame();
  STAGE_WORK* vehicle = nth(0);
  for (int32_t i = 1; i <= 5; i++) {
    CASE("child", i);
    const STAGE_WORK* c = nth(i);
    EXPECT_EQ(c->counter, vehicle->counter);
    if (c->kind == 0x0b) {
      const float a = stg_tblmove_calc(port_data_addr_st00_s021_ang, 160, vehicle->counter, 32);
      // A nonzero param, here from the 0x40 bit in entry 1, turns the sign of the table angle.
      EXPECT_EQ(c->ang[0], c->param ? -a : a);
      EXPECT_EQ(c->draw_flags, 4099u);
    }
  }
}

TEST(st00, the_vehicle_waits_then_drifts_or_turns_and_comes_back) {
  for (int32_t k = 0; k < 2; k++) {
    CASE("param", k);
    recording r;
    memset(st00_09_pull_type_tbl, 0, sizeof st00_09_pull_type_tbl);  // still children
    for (int32_t n = 0; n < 20; n++) {
      // The two tables start at different values, so x and y angles cannot be confused.
      st00_s019trn_ang_x[n] = 1.0f + n;
      st00_s019trn_ang_y[n] = 2.0f + n;
    }
    memset(st00_s019mas_ang, 0, sizeof st00_s019mas_ang);
    const object objects[] = {{0x09, static_cast<uint8_t>(k), 1, 7.0f, 0.0f, 0.0f, 0}};
    make_stage(0, objects, 1);
    STAGE_WORK* v = nth(0);
    frame();  // children, state 1 with 299 frames to wait
    EXPECT_EQ(v->fade_phase, 1);
    EXPECT_EQ(v->timer, 299);
    // One frame of the 300-frame wait is already spent. After 298 more the state must still be 1,
    // and the next frame ends it.
    for (int32_t f = 0; f < 298; f++) frame();
    EXPECT_EQ(v->fade_phase, 1);
    frame();
    // +34 = 0 drifts first (its flag starts at 1), +34 = 1 turns first.
    EXPECT_EQ(v->fade_phase, k == 0 ? 5 : 2);
    if (k == 0) {
      for (int32_t f = 0; f < 340; f++) frame();
      EXPECT_EQ(v->fade_phase, 6);
      // 340 frames cover 34 units, or 0.1 a frame. Repeated small additions round, hence the
      // tolerance.
      EXPECT_TRUE(fabsf(v->pos[0] - (7.0f - 34.0f)) < 0.05f);
      for (int32_t f = 0; f < 299; f++) frame();
      EXPECT_EQ(v->fade_phase, 6);
      frame();  // the hold ends and drifting back starts in the same frame
      EXPECT_EQ(v->fade_phase, 7);
      // The first step back was taken in the frame that ended the hold, so 339 more complete the
      // 340. The x position must then be exactly 7, without the rounding left from the drift, and
      // the wait starts again at 300.
      for (int32_t f = 0; f < 339; f++) frame();
      EXPECT_EQ(v->fade_phase, 1);
      EXPECT_EQ(v->pos[0], 7.0f);
      EXPECT_EQ(v->timer, 300);
    } else {
      frame();
      EXPECT_EQ(v->ang[0], -1.0f);  // mirrored by bit 0
      EXPECT_EQ(v->ang[1], -2.0f);
      // One turning frame has run above, so these complete the 340 frames of the turn.
      for (int32_t f = 0; f < 339; f++) frame();
      EXPECT_EQ(v->fade_phase, 3);
      frame();
      EXPECT_EQ(v->ang[0], 0.0f);
      // With the single frame above, the hold is again 300 frames, and turning back begins in the
      // last of them.
      for (int32_t f = 0; f < 299; f++) frame();
      EXPECT_EQ(v->fade_phase, 4);
      const float back = stg_tblrevs_calc(port_data_addr_st00_s019trn_ang_y, 360, 0, 18);
      EXPECT_EQ(v->ang[1], -back);  // turning back from the last value
      for (int32_t f = 0; f < 339; f++) frame();
      EXPECT_EQ(v->fade_phase, 1);
      EXPECT_EQ(v->pos[0], 7.0f);
    }
  }
}

TEST(st00, loops_walk_their_tables) {
  recording r;
  for (int32_t n = 0; n < 8; n++) st00_s001_pos[n] = static_cast<float>(n);
  for (int32_t n = 0; n < 24; n++) st00_s011_pos[n] = 2.0f * n;
  const object objects[] = {{0x01, 0, 1, 0.0f, 5.0f, 0.0f, 7}, {0x05, 0, 1, 0.0f, 5.0f, 0.0f, 0},
                            {0x04, 0, 3, 0.0f, 0.0f, 0.0f, 95}};
  make_stage(0, objects, 3);
  frame();
  // The counter advances before the table is read: a start at 7 gives counter 8, and so value 1
  // added to the starting height of 5.
  EXPECT_EQ(nth(0)->counter, 8);
  EXPECT_EQ(nth(0)->pos[1], 6.0f);  // value 1 at frame 8 of 64 over 8 values
  // This kind adds a fixed 54 on top of its start height and table value.
  EXPECT_EQ(nth(1)->pos[1], ps2_float_add_aligned(5.0f, ps2_float_add_aligned(
                                                            stg_tblmove_calc(port_data_addr_st00_s011_pos, 176, 1, 22), 54.0f)));
  EXPECT_EQ(nth(1)->ang[1], -90.0f);
  EXPECT_EQ(nth(1)->draw_flags, 7u);
  EXPECT_EQ(nth(2)->counter, 0);  // 95 + 1 reaches 96: the cycle restarts
}
