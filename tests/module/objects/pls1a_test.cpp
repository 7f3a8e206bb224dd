// Fighter 0x1a's cells on hand-made owners: which creator arguments make which cell, the cells at
// the opponent (place, scale, life, stretch and drift), the thrown cell, the cells on the
// fighter that live while its +274 names them, and a long run of random owners for the objects
// of fighters 0x12, 0x19 and 0x1a.
#include <math.h>
#include <stdlib.h>

#include "port/runtime/ps2_float.h"
#include "tests/module/objects/object_view.h"

using namespace object_test;

namespace {

// A link frame runs on to the animation's first frame, so 5402 is followed by 5400. A hold frame
// stays and reports the animation's end, which is what ends the drifting cells.
constexpr uint8_t hold = flag_hold, link = flag_link;

// Cell numbers are 100 times the animation's number plus the frame's index, so one ss_char check
// tells both: 3601 is the second frame of animation 36.
void put_pls1a_anims() {
  static const frame8 a32[] = {{1, 0, 0, 0, 3200, -1}, {1, link, 0, 0, 3201, -1}};
  static const frame8 a36[] = {{1, 0, 0, 0, 3600, -1}, {1, link, 0, 0, 3601, -1}};
  // Three frames of 4100 and one held frame put the end on the fourth run frame after the start;
  // the drift test counts on that length.
  static const frame8 a41[] = {{3, 0, 0, 0, 4100, -1}, {1, hold, 0, 0, 4101, -1}};
  static const frame8 a42[] = {{3, 0, 0, 0, 4200, -1}, {1, hold, 0, 0, 4201, -1}};
  // Only the middle frame has marker 1, and the link brings it round once every three frames.
  static const frame8 a54[] = {{1, 0, 0, 0, 5400, -1}, {1, 0, 0, 1, 5401, -1}, {1, link, 0, 0, 5402, -1}};
  static const frame8 a50[] = {{1, 0, 0, 0, 5000, -1}, {1, hold, 0, 0, 5001, -1}};
  put_anim(32, a32, 2);
  put_anim(36, a36, 2);
  put_anim(41, a41, 2);
  put_anim(42, a42, 2);
  put_anim(54, a54, 3);
  put_anim(50, a50, 2);
}

// A reference into the raw record at byte offset 274 (decimal), so tests can both read and assign
// it. The offset is written by hand and must follow any change to the record's layout.
uint8_t& cell_byte(PLW* p) { return reinterpret_cast<uint8_t*>(p)[274]; }

// Player 1 of character 0x1a at x -60 facing -x (+164 = 0), player 2 at x 60; view -300..300.
PLW* fresh_owner() {
  PLW* p = fresh_owners(0x1a);
  put_pls1a_anims();
  set_view(-300, 300);
  // The flag is global and done() does not clear it. The thrown cell's test leaves it at 1 after
  // each facing, so each new owner has to start from 0.
  sys_work()->intro_hold = 0;
  p->wk.facing = 0;
  return p;
}

void done() { unbind_models(); }

// Only for arguments that do make a cell: newest() reads the head of the list, so after a creator
// that made nothing it would give whatever stood there before.
WORK* make(PLW* p, int32_t a) {
  pls1a_set(p, a);
  return newest();
}

}  // namespace

TEST(pls1a, creator_arguments_name_the_cell_or_nothing) {
  struct set_case {
    int32_t a;
    int32_t direct_kind;  // -1: none made directly
    bool by_free_set;
  };
  // Arguments 0 to 3 make kinds one higher, while 6 to 8 keep their number. 42 and 128 lie just
  // outside the range 43 to 127. Only the low byte counts: 0x105 acts as 5, and -1 as 255, which
  // makes nothing.
  const set_case sets[] = {{0, 1, false},   {1, 2, false},   {2, 3, false},    {3, 4, false},   {4, -1, false},
                           {5, -1, true},   {6, 6, false},   {7, 7, false},    {8, 8, false},   {9, -1, false},
                           {42, -1, false}, {43, -1, true},  {127, -1, true},  {128, -1, false}, {200, -1, false},
                           {255, -1, false}, {-1, -1, false}, {0x105, -1, true}};
  for (const set_case& k : sets) {
    CASE("argument", k.a);
    PLW* p = fresh_owner();
    p->side_no = 1;
    pls1a_set(p, k.a);
    bool made = k.direct_kind >= 0 || k.by_free_set;
    EXPECT_EQ(Work_chain_ctr[0], made ? 1 : 0);
    if (!made) continue;
    WORK* w = newest();
    EXPECT_EQ(w->kind[0], k.by_free_set ? k.a & 0xFF : k.direct_kind);
    EXPECT_EQ(w->move, port_slot_of(pls1a_move));
    EXPECT_EQ(w->stack, 2);
    EXPECT_EQ(w->side, 1);
    EXPECT_EQ(w->owner, port_addr(p));
    // The thrown cell's first frame runs inside its creator.
    EXPECT_EQ(w->phase, (k.a & 0xFF) == 5 ? 1 : 0);
  }
  CASE(nullptr, 0);
  done();
}

TEST(pls1a, cells_at_the_opponent_stand_by_one_float_sum_and_take_their_animation) {
  struct place_case {
    int32_t a;
    uint8_t facing, strength;
    float scale;
    int16_t opponent_x, x, y;
    int16_t cell;
    float cell_scale;
    int32_t life;
  };
  // The owner at y 50. 61 - 16 x 1.1 is 43.4: one float sum truncated (43), not 61 - 17.
  const place_case places[] = {
      {0, 0, 0, 1.1f, 61, 43, 50, 3200, ps2_float_mul(1.1f, 1.5f), 88},
      {1, 1, 1, 1.0f, 60, 76, 50, 3200, 1.5f, 98},
      {1, 1, 0, 1.0f, 60, 76, 50, 3600, 1.5f, 98},
      {2, 0, 0, 1.0f, 60, 20, 66, 4100, 1.0f, 30},
      {3, 0, 2, 1.0f, 60, 96, 34, 4200, 1.0f, 30},
      {6, 0, 0, 1.0f, 60, 96, 34, 4100, 1.0f, 30},
      {6, 1, 0, 1.0f, 60, 24, 34, 4100, 1.0f, 30},
      {7, 0, 0, 1.0f, 60, 44, 50, 3200, 1.2f, 88},
      {8, 0, 1, 1.0f, 60, 44, 50, 3200, 1.2f, 98},
  };
  for (const place_case& k : places) {
    CASE("argument", k.a);
    PLW* p = fresh_owner();
    p->wk.facing = k.facing;
    p->strength = k.strength;
    p->wk.scale_x = p->wk.scale_y = k.scale;
    p->wk.y_int = 50;
    // Differs from 1.0 so that the alpha check below can tell the start's own value from a copy of
    // the owner's.
    p->wk.alpha = 0.5f;
    player_work[1].wk.x_int = k.opponent_x;
    WORK* w = make(p, k.a);
    run_frames(1);
    EXPECT_EQ(w->phase, 1);
    EXPECT_EQ(w->x_int, k.x);
    EXPECT_EQ(w->y_int, k.y);
    EXPECT_EQ(w->ss_char, k.cell);
    // A cell_scale of 1.0 in the table stands for the owner's scale unchanged.
    EXPECT_EQ(w->scale_x, k.cell_scale == 1.0f ? k.scale : k.cell_scale);
    // In these cells speed_x holds the frames left to live, not a speed.
    EXPECT_EQ(w->speed_x, k.life);
    EXPECT_EQ(w->alpha, 1.0f);  // the start's own; the owner's from the next frame
    EXPECT_EQ(w->trans_no, 1);
    EXPECT_EQ(w->shown, 1);
  }
  CASE(nullptr, 0);
  done();
}

TEST(pls1a, a_counted_cell_lives_88_frames_stretching_from_27_and_runs_through_the_hit_stop) {
  PLW* p = fresh_owner();
  p->wk.scale_x = p->wk.scale_y = 1.25f;
  WORK* w = make(p, 0);
  run_frames(1);
  EXPECT_EQ(w->x_int, 40);  // 16 x 1.25 short of the opponent at 60
  const float start = ps2_float_mul(1.25f, 1.5f);
  EXPECT_EQ(w->scale_x, start);
  player_work[1].super_freeze = 1;
  // The expected scales are multiplied frame by frame, as the comparison is exact and a power
  // worked out in one step could round differently.
  float sx = start, sy = start;
  for (int32_t r = 1; r <= 88; r++) {
    CASE("run frame", r);
    run_frames(1);
    // The y scale first grows at r = 61 (27 left) and the x scale first shrinks at r = 71 (17
    // left). Both go on through the last frame, where 0 are left.
    int32_t left = 88 - r;
    if (left <= 27) sy = ps2_float_mul(sy, 1.2f);
    if (left <= 17) sx = ps2_float_mul(sx, 0.8f);
    EXPECT_EQ(w->speed_x, left);
    EXPECT_EQ(w->scale_x, sx);
    EXPECT_EQ(w->scale_y, sy);
    EXPECT_EQ(w->phase, r < 88 ? 1 : 2);
    EXPECT_EQ(w->shown, r < 88 ? 1 : 0);
  }
  CASE(nullptr, 0);
  EXPECT_NE(w->scale_y, start);
  run_frames(1);  // die releases at once
  EXPECT_EQ(Work_chain_ctr[0], 0);
  done();
}

TEST(pls1a, drifting_cells_move_3_or_4_a_frame_until_their_animation_ends) {
  struct drift_case {
    int32_t a;
    int16_t dy;
    bool owner_leaves;
  };
  const drift_case drifts[] = {{2, 3, false}, {3, 4, false}, {6, 3, false}, {3, 4, true}};
  for (const drift_case& k : drifts) {
    CASE("argument", k.a);
    PLW* p = fresh_owner();
    p->strength = 2;  // kind 4 plays animation 42
    WORK* w = make(p, k.a);
    run_frames(1);
    int16_t y = w->y_int;
    // With the owner out of its state two end tests hold at once, taking phase from 1 past 2 to 3.
    // The cell must still be released on the next frame.
    if (k.owner_leaves) {
      p->wk.phase = 0;
      p->wk.rtn[0] = 0;
      run_frames(1);
      EXPECT_EQ(w->phase, 3);  // ended by both tests in one frame
      run_frames(1);
      EXPECT_EQ(Work_chain_ctr[0], 0);
      continue;
    }
    for (int32_t r = 1; r <= 4; r++) {
      run_frames(1);
      // The cell also moves on the frame that ends it: argument 3 stands 16 higher after four
      // frames.
      EXPECT_EQ(w->y_int, y + r * k.dy);
      EXPECT_EQ(w->speed_x, 30);  // never counted down
      EXPECT_EQ(w->phase, r < 4 ? 1 : 2);  // the end bit shows on the fourth
    }
  }
  CASE(nullptr, 0);
  done();
}

TEST(pls1a, the_thrown_cell_moves_only_on_marked_frames_and_holds_with_the_intros) {
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("facing", facing);
    PLW* p = fresh_owner();
    p->wk.facing = facing;
    p->wk.y = 0;
    WORK* w = make(p, 5);
    ASSERT_EQ(w->phase, 1);  // its first frame ran inside the creator
    // Positions are 16.16 fixed point, so this is 7 a frame, against the owner's facing. The cell
    // starts 58 in front of the owner at -60: at -118 for facing 0, at -2 for facing 1.
    int32_t speed = facing != 0 ? -0x70000 : 0x70000;
    EXPECT_EQ(w->x_int, facing != 0 ? -2 : -118);
    EXPECT_EQ(w->speed_x, speed);
    EXPECT_EQ(w->speed_y, 0x58000);
    EXPECT_EQ(w->accel_y, -0x4000);
    EXPECT_EQ(w->trans_no, 5);
    EXPECT_EQ(w->stack, 2);
    int32_t x = w->x, y = 0;
    // Frames 5401 (marker 1), 5402, 5400, 5401 again.
    const int32_t moves[] = {1, 0, 0, 1};
    int32_t vy = 0x58000;
    for (int32_t m : moves) {
      run_frames(1);
      // The move uses the speed from before the acceleration: y is 0x58000 after the first marked
      // frame and 0xAC000 after the second. Unmarked frames leave the speed alone too.
      if (m) {
        x += speed;
        y += vy;
        vy -= 0x4000;
      }
      EXPECT_EQ(w->x, x);
      EXPECT_EQ(w->y, y);
    }
    sys_work()->intro_hold = 1;
    int16_t cell = w->ss_char;
    // Three frames are a whole loop of animation 54 with one marked frame in it, so an unchanged x
    // shows that the cell was held.
    run_frames(3);
    EXPECT_EQ(w->ss_char, cell);
    EXPECT_EQ(w->x, x);
  }
  CASE(nullptr, 0);
  done();
}

TEST(pls1a, a_cell_on_the_fighter_lives_while_its_274_names_it_and_pauses_with_the_hit_stop) {
  PLW* p = fresh_owner();
  // Must equal the cell's kind before its first run frame, or the cell would end instead of living
  // on.
  cell_byte(p) = 50;
  WORK* w = make(p, 50);
  EXPECT_EQ(w->phase, 0);
  run_frames(1);
  EXPECT_EQ(w->stack, 3);
  EXPECT_EQ(w->ss_char, 5000);
  p->wk.x_int = -20;
  p->wk.scale_x = 2.0f;
  // The first frame of animation 50 lasts one frame, so any stepping would show 5001 here, while
  // place and scale still follow the owner.
  run_frames(3);
  EXPECT_EQ(w->x_int, -20);
  EXPECT_EQ(w->scale_x, 2.0f);
  EXPECT_EQ(w->ss_char, 5000);  // never stepped
  player_work[1].super_freeze = 1;
  // The byte stops matching during the hit-stop, but the cell notices only once the freeze is
  // lifted, so phase stays 1 for these two frames.
  cell_byte(p) = 51;
  run_frames(2);
  EXPECT_EQ(w->phase, 1);
  player_work[1].super_freeze = 0;
  run_frames(1);
  EXPECT_EQ(w->phase, 2);
  EXPECT_EQ(w->shown, 0);
  run_frames(1);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  EXPECT_EQ(holes_named("pls1a"), 0);
  done();
}

TEST(pls1a, random_owners_kinds_and_markers_never_trap_or_lose_a_work) {
  PLW* p = fresh_owner();
  // A fixed seed repeats the same sequence, so a failure can be run again.
  srand(178);
  const uint8_t ids[] = {0x12, 0x19, 0x1a};
  bool kept = true;
  for (int32_t f = 0; f < 2000; f++) {
    for (int s = 0; s < 2; s++) {
      PLW& q = player_work[s];
      q.wk.phase = static_cast<uint8_t>(rand() & 3);
      for (int i = 0; i < 3; i++) q.wk.rtn[i] = static_cast<uint8_t>(rand() % 12);
      q.wk.frame_b3 = static_cast<uint8_t>(rand());
      q.wk.x_int = static_cast<int16_t>(rand() % 800 - 400);
      q.wk.facing = static_cast<uint8_t>(rand() & 1);
      q.floor_y = static_cast<int16_t>(rand() % 100 - 50);
      q.strength = static_cast<uint8_t>(rand() % 4);
      q.super_freeze = static_cast<uint8_t>(rand() % 6 == 0);
      // Values 43 to 46 are the same four that the argument is folded to below, so cells on the
      // fighter often find their own kind here and live for a while.
      cell_byte(&q) = static_cast<uint8_t>(43 + rand() % 4);
      if (rand() % 50 == 0) q.wk.char_id = ids[rand() % 3];
      int32_t a = rand() % 256;
      // The hand-made record has animations up to 79 only.
      if (a >= 80 && a < 128) a = 43 + a % 4;
      // The creator is drawn without regard to the owner's character, so objects also run on
      // owners of another fighter.
      switch (rand() % 4) {
        case 0: pls12_set(&q, rand() % 8); break;
        case 1: pls19_set(&q, rand() % 9); break;
        case 2: pls1a_set(&q, a); break;
        default: break;
      }
    }
    sys_work()->intro_hold = static_cast<uint8_t>(rand() % 5 == 0);
    run_lists();
    // Works in use and free must add up to the pool's 300 after each frame; one miss keeps the
    // result false to the end.
    kept = kept && works_accounted() == 300;
  }
  EXPECT_TRUE(kept);
  EXPECT_EQ(holes_named("pls1"), 0);
  (void)p;
  sys_work()->intro_hold = 0;
  done();
  // The last frames leave live works behind, so the pool is emptied for whatever test runs next.
  Work_init();
}
