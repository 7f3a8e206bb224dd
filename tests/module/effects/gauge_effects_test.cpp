// The power-max flash, the charge glow, the rage burst and the named set09 creator.
#include "tests/module/effects/effect_fixture.h"

using namespace effect_test;

namespace {

// The works of list 3, newest first.
int32_t effects(WORK** out, int32_t max) { return flow_test::list_works(3, out, max); }

// Uses up the pool until n works are free. The pulled works go to list 0, out of the way of
// effects(), and are not given back here; the next fresh_effects recovers them.
void leave_free(int32_t n) {
  while (Work_free_ctr > n) Pull_work(nullptr, 0, pull_top);
}

// Looks at no more than the first 8 recorded sounds, even when sound_count is higher.
int32_t voices(int32_t id) {
  int32_t n = 0;
  for (int32_t i = 0; i < flow_test::sound_count && i < 8; i++) n += flow_test::sounds[i].id == id ? 1 : 0;
  return n;
}

// The owner state in which the glow lives: phase 1, rtn[0] 0 and rtn[1] 11. It has to be in place
// before the pieces are stepped; the ending test breaks these values one at a time.
void charge(PLW* p) {
  p->wk.phase = 1;
  p->wk.rtn[0] = 0;
  p->wk.rtn[1] = 11;
}

}  // namespace

TEST(power_max, pieces_show_for_ages_0_to_10_piece_2_fades_the_others_turn) {
  PLW* p = fresh_effects();
  ef_power_max_set(p, 0, 48);
  WORK* made[4];
  ASSERT_EQ(effects(made, 4), 3);
  WORK* piece[3];
  // Pieces are sorted by their own number, so the test does not depend on their order on the list.
  for (int32_t i = 0; i < 3; i++) piece[made[i]->kind[0] % 3] = made[i];
  EXPECT_EQ(piece[1]->roll, 0x4000);
  // The angle rule at fade values 1.0, 0.5 and 0.0: 745654, 372827 and 0 in 16 bits.
  struct row {
    int32_t age;
    uint16_t turn;
  };
  // The roll keeps the low 16 bits: 745654 - 11 * 65536 = 24758 at age 0, and 372827 - 5 * 65536 =
  // 45147 at age 5. Ages between these rows are not checked for their turn.
  const row turns[] = {{0, 24758}, {5, 45147}, {10, 0}};
  for (int32_t a = 0; a <= 10; a++) {
    CASE("age", a);
    for (int32_t j = 0; j < 3; j++) {
      ASSERT_TRUE(step(piece[j]));
      EXPECT_EQ(piece[j]->shown, 1);
      EXPECT_EQ(bits(piece[j]->scale_x), bits(effect_curve(grow_curve, a, 2)));
      EXPECT_EQ(bits(piece[j]->scale_y), bits(effect_curve(grow_curve, a, 2)));
    }
    // The third curve of a set is the fading one. Piece 2 uses it as alpha and keeps its roll at
    // 0, while pieces 0 and 1 turn by it.
    EXPECT_EQ(bits(piece[2]->alpha), bits(effect_curve(fade_curve, a, 2)));
    EXPECT_EQ(piece[2]->roll, 0);
    EXPECT_EQ(bits(piece[0]->alpha), 0u);
    for (const row& r : turns) {
      if (r.age != a) continue;
      EXPECT_EQ(piece[0]->roll, r.turn);
      EXPECT_EQ(piece[1]->roll, r.turn);
    }
  }
  // Ages 0 to 10 took eleven steps; the twelfth hides and erases the piece.
  for (WORK* w : piece) {
    EXPECT_FALSE(step(w));
    EXPECT_EQ(w->shown, 0);
  }
}

TEST(charge, two_pieces_loop_their_8_models_around_the_charging_owner) {
  for (uint8_t facing = 0; facing <= 1; facing++) {
    CASE("facing", facing);
    PLW* p = fresh_effects(3);
    charge(p);
    p->wk.facing = facing;
    p->wk.y_int = 10;
    p->wk.stack = 4;
    p->groove_gauge = 50;
    ef_tame_set(p);
    WORK* made[3];
    ASSERT_EQ(effects(made, 3), 2);
    WORK* piece[2] = {made[1], made[0]};  // made in the order 0, 1; each at the list's top
    for (int32_t n = 0; n < 2; n++) {
      WORK* w = piece[n];
      EXPECT_EQ(w->kind[0], n);
      EXPECT_EQ(w->kind[3], n);
      EXPECT_EQ(w->frame_no, n == 0 ? 178 : 186);
      EXPECT_EQ(w->prio, n == 0 ? -1 : 1);
      EXPECT_EQ(w->stack, 4);
      EXPECT_EQ(w->disp_flags, 0x50u);
      EXPECT_EQ(w->trans_type, 4);
      EXPECT_EQ(w->trans_no, 1);
      EXPECT_EQ(w->model, effect_model_record());
      EXPECT_EQ(bits(w->scale_x), bits(9.0f));
      EXPECT_EQ(bits(w->scale_z), bits(6.0f));
      EXPECT_EQ(bits(w->alpha), bits(1.0f));
      EXPECT_EQ(w->facing, 0);
      // Character 3 has the place (15, 43) in the fixture. The x offset is mirrored by the owner's
      // facing, giving -45 or -75, while the piece's own facing stays 0.
      EXPECT_EQ(w->x_int, facing != 0 ? -60 - 15 : -60 + 15);
      EXPECT_EQ(w->y_int, 10 + 43);
    }
    // Changed after the pieces were made with stack 4, to show that each step takes the stack from
    // the owner again.
    p->wk.stack = 6;
    for (int32_t f = 1; f <= 17; f++) {
      CASE("frame", f);
      for (int32_t n = 0; n < 2; n++) {
        ASSERT_TRUE(step(piece[n]));
        EXPECT_EQ(piece[n]->shown, 1);
        // 17 steps cover two full rounds of 8 models and one more: piece 0 goes 179 to 185, is
        // back at 178 on frames 8 and 16, and ends on 179. Piece 1 does the same from 186.
        EXPECT_EQ(piece[n]->frame_no, (n == 0 ? 178 : 186) + f % 8);
        EXPECT_EQ(piece[n]->stack, 6);
      }
      EXPECT_EQ(bits(piece[1]->scale_y), bits(6.0f));
    }
  }
}

// The rows sit on both sides of each threshold: 80 and up gives 4, 40 gives 2, 20 gives 1, 10
// gives 0.5, and anything lower, negative included, gives 0.
TEST(charge, piece_0_stretches_in_y_with_the_gauge) {
  struct row {
    int16_t gauge;
    float stretch;
  };
  // The stretch times 1.4 is exact for these powers of two: 5.6, 2.8, 1.4, 0.7, 0.
  const row rows[] = {{80, 4.0f}, {100, 4.0f}, {79, 2.0f}, {40, 2.0f}, {39, 1.0f}, {20, 1.0f},
                      {19, 0.5f}, {10, 0.5f}, {9, 0.0f}, {-5, 0.0f}};
  for (const row& r : rows) {
    CASE("gauge", r.gauge);
    PLW* p = fresh_effects();
    charge(p);
    p->groove_gauge = r.gauge;
    ef_tame_set(p);
    // Piece 1 is made last and heads the list, so piece 0 is the one behind it.
    WORK* piece0 = work_at(newest(3)->next);
    ASSERT_TRUE(step(piece0));
    EXPECT_EQ(bits(piece0->scale_y), bits(r.stretch * 1.4f));
  }
}

// Ending takes two steps. The first step after the change hides the piece but keeps the work
// linked; the second erases it and plays voice 67. Any one of the four changes is enough.
TEST(charge, ends_when_the_owner_stops_charging_or_changes_character_with_voice_67_per_piece) {
  for (int32_t how = 0; how < 4; how++) {
    CASE("end", how);
    PLW* p = fresh_effects();
    charge(p);
    ef_tame_set(p);
    WORK* made[3];
    ASSERT_EQ(effects(made, 3), 2);
    for (int32_t i = 0; i < 2; i++) ASSERT_TRUE(step(made[i]));
    switch (how) {
      case 0:
        p->wk.phase = 2;
        break;
      case 1:
        p->wk.rtn[0] = 1;
        break;
      case 2:
        p->wk.rtn[1] = 10;
        break;
      default:
        p->wk.char_id = 7;
        break;
    }
    for (int32_t i = 0; i < 2; i++) {
      ASSERT_TRUE(step(made[i]));
      EXPECT_EQ(made[i]->shown, 0);
    }
    // Recording starts after the hiding steps, so the two sounds counted belong to the erasing
    // steps, one per piece.
    flow_test::watch_sounds();
    for (int32_t i = 0; i < 2; i++) EXPECT_FALSE(step(made[i]));
    EXPECT_EQ(voices(67), 2);
    EXPECT_EQ(flow_test::sound_count, 2);
    flow_test::unwatch_sounds();
  }
}

TEST(charge, an_empty_pool_ends_the_pieces_and_a_character_past_the_places_makes_none) {
  PLW* p = fresh_effects();
  charge(p);
  // One free work is enough for piece 0, and piece 1 is dropped.
  leave_free(1);
  ef_tame_set(p);
  WORK* made[3];
  ASSERT_EQ(effects(made, 3), 1);
  EXPECT_EQ(made[0]->kind[0], 0);

  // The fixture fills places 0 to 47, so 48 is the first index past them. The hole is reported
  // once although the creator normally makes two pieces.
  p = fresh_effects(48);
  port_holes_reset();
  ef_tame_set(p);
  EXPECT_EQ(effects(made, 3), 0);
  EXPECT_EQ(flow_test::hole_calls("pl_tame_pos_tbl[48]"), 1u);
  // ef_tame_pos_set on its own places a piece the same way and leaves it for such a character.
  p = fresh_effects(2);
  p->wk.facing = 1;
  WORK* w = Pull_work(nullptr, 3, pull_top);
  w->owner = port_addr(p);
  // The piece's character differs from the owner's to tell the two lookups apart: dx is 12 + 2 =
  // 14 from the owner, dy is 40 + 5 = 45 from the piece.
  w->char_id = 5;
  ef_tame_pos_set(w);
  EXPECT_EQ(w->x_int, -60 - 14);  // dx by the owner's character
  EXPECT_EQ(w->y_int, 45);        // dy by the piece's
  w->char_id = 200;
  // A marker value: it survives only if the call leaves the position alone for character 200.
  w->x_int = 1;
  ef_tame_pos_set(w);
  EXPECT_EQ(w->x_int, 1);
}

TEST(rage, seven_pieces_at_the_players_x_and_y_plus_or_minus_dy_with_their_delays) {
  struct row {
    uint8_t facing;
    uint16_t roll;
    int16_t want_y;
  };
  // The top bit of the 16-bit roll decides the sign of dy: 0x7FFF still adds 64 (84), 0x8000
  // subtracts it (-44). Facing is varied to show that it has no say in this.
  const row rows[] = {{0, 0, 20 + 64}, {1, 0x7FFF, 20 + 64}, {1, 0x8000, 20 - 64}, {0, 0xFFFF, 20 - 64}};
  for (const row& r : rows) {
    CASE("roll", r.roll);
    PLW* p = fresh_effects();
    p->wk.facing = r.facing;
    p->wk.roll = r.roll;
    p->wk.y_int = 20;
    ef_pewto_set(p, 0, 64);
    WORK* made[8];
    ASSERT_EQ(effects(made, 8), 7);
    for (int32_t i = 0; i < 7; i++) {
      WORK* w = made[6 - i];  // made first is last on the list
      bool burst = i == 6;
      EXPECT_EQ(w->kind[0], burst ? 1 : 0);
      EXPECT_EQ(w->kind[1], burst ? 0 : i);
      EXPECT_EQ(w->frame_no, burst ? 91 : 90);
      EXPECT_EQ(w->x_int, -60);
      EXPECT_EQ(w->y_int, r.want_y);
      // speed_y keeps dy as it was passed, 64 even in the rows where y was lowered by it.
      EXPECT_EQ(w->speed_y, 64);
      EXPECT_EQ(w->speed_x, 0);
      EXPECT_EQ(w->stack, 0);
      EXPECT_EQ(w->facing, r.facing);
      EXPECT_EQ(w->disp_flags, 0x440u);
      EXPECT_EQ(bits(w->rgb[2]), bits(1.0f));
      EXPECT_EQ(bits(w->scale_z), bits(1.0f));
    }
  }
  // Kind-0 pieces stay hidden for init_time_tbl__62[sub / 3] calls (0 and 3 here); the burst
  // shows at once.
  PLW* p = fresh_effects();
  ef_pewto_set(p, 10, 64);
  WORK* made[8];
  ASSERT_EQ(effects(made, 8), 7);
  EXPECT_EQ(made[0]->x_int, -50);
  for (int32_t i = 0; i < 7; i++) {
    WORK* w = made[6 - i];
    CASE("piece", i);
    // Counts the calls that leave the piece linked but unshown; the cap of 10 ends the loop for a
    // piece that stays hidden.
    int32_t hidden = 0;
    while (step(w) && w->shown == 0 && hidden < 10) hidden++;
    // Pieces 0 to 2 wait 0 calls and pieces 3 to 5 wait 3. The burst is tested first because 6 / 3
    // would index past the two delays the fixture sets.
    EXPECT_EQ(hidden, i == 6 ? 0 : init_time_tbl__62[i / 3]);
    EXPECT_EQ(w->roll, i == 6 ? 0 : static_cast<uint16_t>(init_ang_tbl__63[i]));
  }
}

TEST(rage, a_missing_work_skips_its_piece_and_a_kind_past_the_models_makes_none) {
  PLW* p = fresh_effects();
  // Six works serve pieces 0 to 5, so the one that goes missing is the burst, and the six found
  // are of kind 0.
  leave_free(6);
  ef_pewto_set(p, 0, 64);
  WORK* made[8];
  ASSERT_EQ(effects(made, 8), 6);
  for (int32_t i = 0; i < 6; i++) EXPECT_EQ(made[i]->kind[0], 0);

  p = fresh_effects();
  port_holes_reset();
  ef_mark_comn_002C5330(p, 0, 0, 2, 0);
  EXPECT_EQ(effects(made, 8), 0);
  EXPECT_EQ(flow_test::hole_calls("set06_mdl_tbl[2]"), 1u);
}

// Position is taken as given, not relative to the owner: x is 33 although the owner stands at -60.
// The fourth argument picks the kind and the fifth lands in kind[1].
TEST(set09_creator, kind_0_glows_in_colour_on_stack_5_kind_1_plain_on_stack_2) {
  for (int32_t kind = 0; kind <= 1; kind++) {
    CASE("kind", kind);
    PLW* p = fresh_effects();
    p->wk.facing = 1;
    ef_work_comn(p, 33, -7, kind, 3);
    WORK* w = newest(3);
    ASSERT_TRUE(w != nullptr);
    EXPECT_EQ(w->move, port_slot_of(&set09_mv));
    EXPECT_EQ(w->owner, port_addr(p));
    // The bit pattern of 1.8f, compared exactly.
    EXPECT_EQ(bits(w->scale_x), 0x3FE66666u);
    EXPECT_EQ(bits(w->scale_y), 0x3FE66666u);
    EXPECT_EQ(bits(w->scale_z), bits(1.0f));
    EXPECT_EQ(w->roll, 14336);
    EXPECT_EQ(w->x_int, 33);
    EXPECT_EQ(w->y_int, -7);
    EXPECT_EQ(w->facing, 1);
    EXPECT_EQ(w->kind[1], 3);
    // At creation the model comes from set09_mdl_tbl; the first step replaces it with the first
    // frame of the animation, 60 or 63.
    EXPECT_EQ(w->frame_no, set09_mdl_tbl[kind]);
    EXPECT_EQ(w->trans_type, 4);
    EXPECT_EQ(w->trans_no, 1);
    EXPECT_EQ(w->stack, kind == 0 ? 5 : 2);
    // Kind 0 has the extra flag 0x400 and a colour of 1.0; kind 1 lacks the flag and its red stays
    // 0.
    EXPECT_EQ(w->disp_flags, kind == 0 ? 0x440u : 0x40u);
    EXPECT_EQ(bits(w->rgb[0]), bits(kind == 0 ? 1.0f : 0.0f));
    // The blast plays its model animation.
    EXPECT_TRUE(step(w));
    EXPECT_EQ(w->frame_no, 60 + 3 * kind);
  }
  port_holes_reset();
  ef_work_comn(fresh_effects(), 0, 0, 2, 0);
  EXPECT_TRUE(newest(3) == nullptr);
  EXPECT_EQ(flow_test::hole_calls("set09_mdl_tbl[2]"), 1u);
}

TEST(gauge_effect_faults, a_power_max_curve_set_past_its_table_is_a_hole_and_the_piece_goes) {
  PLW* p = fresh_effects();
  // Entry 4 is the curve-set byte of piece 1 (3 * 1 + 1). The table's last filled curve is 8, so
  // the third curve, 9, misses. It is written after fresh_effects, which would otherwise put 3
  // back.
  pms_tbl[4] = 7;  // piece 1: curves 7, 8 and 9
  port_holes_reset();
  ef_power_max_set(p, 0, 0);
  WORK* made[4];
  ASSERT_EQ(effects(made, 4), 3);
  for (int32_t i = 0; i < 3; i++) {
    WORK* w = made[i];
    bool bad = w->kind[0] == 1;
    // Just piece 1 is erased and unshown; the other two step and show as usual, so one bad row
    // does not spoil its neighbours.
    EXPECT_EQ(step(w), !bad);
    EXPECT_EQ(w->shown, bad ? 0 : 1);
  }
  EXPECT_EQ(flow_test::hole_calls("set07_mot_tbl3[9]"), 1u);
}
