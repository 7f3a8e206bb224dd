// Fighter 0x0e's effect object on hand-made owners: what the creator stores and refuses, the
// mark that holds beside its owner and plays out, the sparks' random height, delay and speed,
// the lever-driven viewer, the two flashes and the throw flash that follows the opponent.
#include <stdlib.h>

#include "game/flow/system_work.h"
#include "tests/module/objects/object_fixture.h"

using namespace object_test;

namespace {

constexpr uint8_t hold = flag_hold, link = flag_link;
constexpr int32_t unit = 0x10000;

// Cell numbers name the animation and frame.
void put_effect_anims() {
  static const frame8 a0[] = {{1, 0, 0, 0, 0, -1}, {1, hold, 0, 0, 1, -1}};
  static const frame8 a2[] = {{4, 0, 0, 0, 200, -1}, {4, link, 0, 0, 201, -1}};
  static const frame8 a3[] = {{4, 0, 0, 0, 300, -1}, {4, link, 0, 0, 301, -1}};
  static const frame8 a4[] = {{1, 0, 0, 0, 400, -1}, {1, hold, 0, 0, 401, -1}};
  static const frame8 a5[] = {{2, 0, 0, 0, 500, -1}, {1, 0, 0, 0, 501, -1}, {1, hold, 0, 0, 502, -1}};
  static const frame8 a7[] = {{1, 0, 0, 0, 700, -1}, {1, link, 0, 0, 701, -1}};
  put_anim(0, a0, 2);
  put_anim(2, a2, 2);
  put_anim(3, a3, 2);
  put_anim(4, a4, 2);
  put_anim(5, a5, 3);
  put_anim(7, a7, 2);
}

// Both players of character 0x0e, player 1 at x -60 (y 10) in special 7 of mode 8, the opponent
// at x 60.
PLW* fresh_owner() {
  PLW* p = fresh_owners(0x0e);
  put_effect_anims();
  owner_in(p, 0, 8, 0, 7);
  p->wk.y_int = 10;
  return p;
}

void frames(int32_t n) {
  for (int32_t i = 0; i < n; i++) run_lists();
}

WORK* make(PLW* p, int32_t kind, int32_t sub) {
  WORK* w = pl0e_eff_set(p, kind, sub);
  frames(1);
  return w;
}

}  // namespace

TEST(pl0e_eff, the_creator_stores_kind_and_sub_kind_and_refuses_kinds_past_8) {
  for (int32_t kind = 0; kind <= 8; kind++) {
    CASE("kind", kind);
    PLW* p = fresh_owner();
    p->side_no = 1;
    p->wk.player_no = 1;
    WORK* w = pl0e_eff_set(p, kind, 0x13);
    ASSERT_TRUE(w != nullptr && w == newest());
    EXPECT_EQ(Work_chain_ctr[0], 1);
    EXPECT_EQ(w->live, 1);
    EXPECT_EQ(w->owner, port_addr(p));
    EXPECT_EQ(w->move, port_slot_of(pl0e_eff_main));
    EXPECT_EQ(w->char_id, 0x0e);
    EXPECT_EQ(w->side, 1);
    EXPECT_EQ(w->player_no, 1);
    EXPECT_EQ(w->kind[0], kind);
    EXPECT_EQ(w->kind[1], 0x13);
    EXPECT_EQ(w->phase, 0);
  }
  CASE(nullptr, 0);

  // Kinds 9 and 255 have no routine: one hole each call, no work taken.
  PLW* p = fresh_owner();
  const char* hole = "pl0e_eff_set: kind past 8";
  uint32_t before = flow_test::hole_calls(hole);
  EXPECT_TRUE(pl0e_eff_set(p, 9, 0) == nullptr);
  EXPECT_TRUE(pl0e_eff_set(p, -1, 0) == nullptr);
  EXPECT_EQ(flow_test::hole_calls(hole), before + 2);
  EXPECT_EQ(Work_free_ctr, 300);

  // An empty pool gives 0; a record that is not a player's is a hole.
  while (Pull_work(nullptr, 3, pull_end) != nullptr) {
  }
  EXPECT_TRUE(pl0e_eff_set(p, 8, 0) == nullptr);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  Work_init();
  static PLW stray;
  memset(&stray, 0, sizeof stray);
  const char* foreign = "pl0e_eff_set: owner is not a player record";
  before = flow_test::hole_calls(foreign);
  EXPECT_TRUE(pl0e_eff_set(&stray, 0, 0) == nullptr);
  EXPECT_EQ(flow_test::hole_calls(foreign), before + 1);
  EXPECT_EQ(Work_free_ctr, 300);
  unbind_models();
}

TEST(pl0e_eff, the_mark_holds_beside_its_owner_through_the_move_then_plays_out) {
  struct start_case {
    uint8_t facing;
    int16_t x;
    uint8_t own_facing;
  };
  const start_case starts[] = {{1, -80, 0}, {0, -40, 1}};
  for (const start_case& k : starts) {
    CASE("owner facing", k.facing);
    PLW* p = fresh_owner();
    pos_00_tbl[0] = 20 * unit;
    p->wk.facing = k.facing;
    p->wk.stack = 3;
    p->wk.prio = 40;
    p->wk.disp_flags = 0x400;
    WORK* w = make(p, 0, 0);
    EXPECT_EQ(w->x_int, k.x);
    EXPECT_EQ(w->x_frac, 0);
    EXPECT_EQ(w->y, 15 * unit);
    EXPECT_EQ(w->facing, k.own_facing);
    EXPECT_EQ(w->ss_char, 500);
    EXPECT_EQ(w->shown, 1);
    EXPECT_EQ(w->stack, 3);
    EXPECT_EQ(w->prio, 41);
    EXPECT_EQ(w->disp_flags, 0x400u);
    EXPECT_EQ(w->trans_type, 4);
    EXPECT_EQ(w->trans_no, 1);
    EXPECT_EQ(work_margins(w)[2], 0);

    // While the owner stays in the move, unhit and unmoving, the mark holds its first frame at
    // the offset, however long the frame's time, and follows the owner's x.
    p->wk.x_int = -50;
    p->wk.y_int = 30;
    frames(5);
    EXPECT_EQ(w->x_int, k.x + 10);
    EXPECT_EQ(w->y, 15 * unit);
    EXPECT_EQ(w->ss_char, 500);
    EXPECT_EQ(w->frame_timer, 2);

    // The opponent's hit-stop pauses it; the owner's own does not.
    pl_opponent(p)->super_freeze = 1;
    p->wk.x_int = -45;
    frames(1);
    EXPECT_EQ(w->x_int, k.x + 10);
    pl_opponent(p)->super_freeze = 0;
    p->wk.x_int = -50;

    // Out of the move: the first frame then runs its full time, and the mark hides and goes
    // once the animation has ended.
    p->special_no = 0;
    const int16_t cells[] = {500, 500, 501, 502, 502};
    for (int16_t c : cells) {
      frames(1);
      EXPECT_EQ(w->ss_char, c);
      EXPECT_EQ(w->shown, 1);
    }
    EXPECT_EQ(w->phase, 2);
    frames(1);
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(Work_chain_ctr[0], 1);
    frames(1);
    EXPECT_EQ(Work_chain_ctr[0], 0);
  }
  CASE(nullptr, 0);

  // Each way out of the hold: a hit, another mode, a movement direction (+34).
  for (int way = 0; way < 3; way++) {
    CASE("way out", way);
    PLW* p = fresh_owner();
    WORK* w = make(p, 0, 0);
    frames(1);
    EXPECT_EQ(w->rtn[2], 1);
    if (way == 0) p->reaction_402[0] = 1;
    if (way == 1) p->wk.rtn[1] = 7;
    if (way == 2) pl_direction(p) = 1;
    frames(1);
    EXPECT_EQ(w->rtn[2], 2);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(pl0e_eff, a_mark_with_a_sub_kind_mirrors_about_the_opponent_and_rises_by_the_x_scale) {
  PLW* p = fresh_owner();
  pos_00_tbl[2] = 20 * unit;
  p->wk.facing = 1;
  // Owner at -60, offset -20: mirrored about the opponent at 60, x = 120 - (-80) = 200.
  WORK* w = make(p, 2, 1);
  EXPECT_EQ(w->x, 200 * unit);
  EXPECT_EQ(w->facing, 1);
  EXPECT_EQ(w->y, 15 * unit);

  // A sub-kind mark ignores the owner's mode; it follows the mirror every frame, at the owner's
  // height plus 5 units of the x scale.
  p->wk.rtn[1] = 7;
  p->wk.x_int = -70;
  pl_opponent(p)->wk.x_int = 50;
  p->wk.scale_x = 2.0f;
  p->wk.scale_y = 0.5f;
  frames(1);
  EXPECT_EQ(w->rtn[2], 1);
  EXPECT_EQ(w->x_int, 100 - (-70 - 20));
  EXPECT_EQ(w->y_int, 10 + 10);
  pl_direction(p) = 1;
  frames(1);
  EXPECT_EQ(w->rtn[2], 2);

  // The x offset comes from the table by kind, in the x scale, truncated to a 16.16 integer.
  p = fresh_owner();
  pos_00_tbl[3] = 10 * unit + 1;
  p->wk.facing = 0;
  p->wk.scale_x = 1.5f;
  p->wk.scale_y = 2.0f;
  w = make(p, 3, 0);
  EXPECT_EQ(w->x, -60 * unit + 15 * unit + 1);
  EXPECT_EQ(w->y, 20 * unit);
  unbind_models();
}

TEST(pl0e_eff, sparks_draw_their_height_animation_and_delay_and_fly_at_a_share_of_the_owners_speed) {
  struct spark_case {
    uint8_t facing;
    uint8_t sub;
    int32_t speed;
  };
  const spark_case sparks[] = {{1, 1, 16}, {0, 1, -16}, {1, 0x22, 8}, {0, 0x14, -4}};
  for (const spark_case& k : sparks) {
    CASE("sub-kind", k.sub);
    PLW* p = fresh_owner();
    p->wk.facing = k.facing;
    p->wk.speed_x = 32 * unit;
    RndInit();  // draws 200, then 217
    WORK* w = make(p, 4, k.sub);
    EXPECT_EQ(w->y_int, 10 + 0 + 40);
    EXPECT_EQ(w->ss_char, 200);
    EXPECT_EQ(w->timer0, 25);
    EXPECT_EQ(w->kind[1], k.sub & 15);
    EXPECT_EQ(w->speed_x, k.speed * unit);
    EXPECT_EQ(w->facing, k.facing);
    int16_t x = w->x_int;
    frames(3);
    EXPECT_EQ(w->x_int, x + 3 * k.speed);
  }
  CASE(nullptr, 0);

  // A sub-kind whose low four bits are 0 has no divisor: no speed, one hole.
  PLW* p = fresh_owner();
  p->wk.speed_x = 32 * unit;
  const char* hole = "move_0400: sub-kind without a speed divisor";
  uint32_t before = flow_test::hole_calls(hole);
  WORK* w = make(p, 4, 0x10);
  EXPECT_EQ(flow_test::hole_calls(hole), before + 1);
  EXPECT_EQ(w->speed_x, 0);

  // The delay runs out into animation 4, whose end sends the sparks to die; the random height
  // is in the y scale.
  p = fresh_owner();
  p->wk.scale_y = 2.0f;
  Krnd0 = 0;
  Krnd1 = 0;  // draws 0, then 0: height -8, animation 3, delay 0
  w = make(p, 4, 1);
  EXPECT_EQ(w->y_int, 10 - 16 + 80);
  EXPECT_EQ(w->ss_char, 300);
  frames(1);
  EXPECT_EQ(w->rtn[2], 2);
  EXPECT_EQ(w->ss_char, 401);
  frames(1);
  EXPECT_EQ(w->phase, 2);
  frames(2);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  unbind_models();
}

TEST(pl0e_eff, the_viewer_steps_through_animations_0_to_5_by_the_owners_lever) {
  PLW* p = fresh_owner();
  p->wk.scale_x = 0.5f;
  WORK* w = make(p, 5, 5);
  EXPECT_EQ(w->x, -60 * unit + 40 * unit);
  EXPECT_EQ(w->ss_char, 500);
  struct press {
    uint16_t pressed;
    uint8_t anim;
  };
  // Up from 5 wraps to 0; down from 0 lands on 4.
  const press presses[] = {{0x1, 0}, {0x2, 4}, {0x2, 3}, {0x3, 4}, {0x1, 5}, {0x1, 0}, {0x2, 4}};
  for (const press& k : presses) {
    CASE("to", k.anim);
    p->lever_face[lever_pressed] = k.pressed;
    frames(1);
    EXPECT_EQ(w->kind[1], k.anim);
  }
  CASE(nullptr, 0);

  // It steps only while the owner holds light punch, and never ends.
  p->lever_face[lever_pressed] = 0x1;
  frames(1);
  p->lever_face[lever_pressed] = 0;
  EXPECT_EQ(w->ss_char, 500);
  frames(3);
  EXPECT_EQ(w->ss_char, 500);
  p->lever_face[lever_current] = 0x100;
  frames(2);
  EXPECT_EQ(w->ss_char, 501);
  frames(10);
  EXPECT_EQ(w->ss_char, 502);
  EXPECT_EQ(w->phase, 1);
  unbind_models();
}

TEST(pl0e_eff, flashes_stand_beside_the_owner_or_at_their_table_offset_and_end_with_animation_0) {
  struct flash_case {
    uint8_t facing;
    int16_t x;
  };
  const flash_case sides[] = {{1, -60 - 32}, {0, -60 + 32}};
  for (const flash_case& k : sides) {
    CASE("kind 6 facing", k.facing);
    PLW* p = fresh_owner();
    p->wk.facing = k.facing;
    WORK* w = make(p, 6, 0);
    EXPECT_EQ(w->x_int, k.x);
    EXPECT_EQ(w->y_int, 10);
    EXPECT_EQ(w->facing, k.facing);
    EXPECT_EQ(w->ss_char, 0);
    frames(1);
    EXPECT_EQ(w->ss_char, 1);
    frames(1);
    EXPECT_EQ(w->phase, 2);
    frames(2);
    EXPECT_EQ(Work_chain_ctr[0], 0);
  }
  CASE(nullptr, 0);

  // Kind 7 adds its offsets to the position the work holds, 0 from the creator, both in the x
  // scale; the owner's floats +48..+59 come along.
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("kind 7 facing", facing);
    PLW* p = fresh_owner();
    p->wk.facing = facing;
    p->wk.scale_x = 2.0f;
    p->wk.scale_y = 0.5f;
    p->wk.pos[1] = 7.5f;
    move_07_pos[2 * 3] = 10 * unit;
    move_07_pos[2 * 3 + 1] = 4 * unit;
    WORK* w = make(p, 7, 3);
    EXPECT_EQ(w->x, facing ? 20 * unit : -20 * unit);
    EXPECT_EQ(w->y, 8 * unit);
    EXPECT_TRUE(w->pos[1] == 7.5f);
    EXPECT_EQ(w->ss_char, 0);
    frames(2);
    EXPECT_EQ(w->phase, 2);
  }
  CASE(nullptr, 0);

  // A sub-kind past the table's six records adds nothing and is one hole.
  PLW* p = fresh_owner();
  uint32_t before = flow_test::hole_calls("move_07_pos[6]");
  WORK* w = make(p, 7, 6);
  EXPECT_EQ(flow_test::hole_calls("move_07_pos[6]"), before + 1);
  EXPECT_EQ(w->x, 0);
  EXPECT_EQ(w->y, 0);
  EXPECT_EQ(w->ss_char, 0);
  unbind_models();
}

TEST(pl0e_eff, the_throw_flash_follows_the_opponent_from_throw_step_2_until_no_throw_is_held) {
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("facing", facing);
    PLW* p = fresh_owner();
    PLW* v = pl_opponent(p);
    owner_in(p, 0, 0x0a, 1, 0);
    p->wk.facing = facing;
    p->wk.stack = 4;
    p->wk.prio = 40;
    p->wk.scale_y = 2.0f;
    p->move_priority = 1;
    v->move_priority = -1;
    WORK* w = make(p, 8, 0);
    int32_t d = facing ? 1 : -1;
    EXPECT_EQ(w->x_int, -60 + d * 106);
    EXPECT_EQ(w->y_int, 10 + 138);
    EXPECT_EQ(w->stack, 1);
    EXPECT_EQ(w->prio, 0);
    EXPECT_EQ(w->trans_no, 5);
    EXPECT_EQ(w->ss_char, 700);

    // Before step 2 it stays where it started.
    v->wk.x_int = 30;
    frames(1);
    EXPECT_EQ(w->x_int, -60 + d * 106);
    p->wk.rtn[2] = 2;
    p->wk.y_int = 20;
    frames(1);
    EXPECT_EQ(w->x_int, 30 + d * 34);
    EXPECT_EQ(w->y_int, 20 + 138);
    EXPECT_EQ(w->stack, 1);
    EXPECT_EQ(w->prio, 0);

    // Either fighter's hold keeps it; with neither it goes to die whatever its animation.
    p->move_priority = 0;
    frames(1);
    EXPECT_EQ(w->phase, 1);
    v->move_priority = 0;
    frames(1);
    EXPECT_EQ(w->phase, 2);
    EXPECT_EQ(w->shown, 1);
    frames(1);
    EXPECT_EQ(w->shown, 0);
    frames(1);
    EXPECT_EQ(Work_chain_ctr[0], 0);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(pl0e_eff, random_kinds_sub_kinds_levers_and_throw_holds_never_trap_or_lose_a_work) {
  fresh_owner();
  srand(177);
  bool kept = true;
  for (int32_t f = 0; f < 2000; f++) {
    for (int s = 0; s < 2; s++) {
      PLW& q = player_work[s];
      q.wk.phase = static_cast<uint8_t>(rand() % 3);
      for (int i = 0; i < 3; i++) q.wk.rtn[i] = static_cast<uint8_t>(rand() % 12);
      q.wk.facing = static_cast<uint8_t>(rand() & 1);
      q.wk.speed_x = rand() - RAND_MAX / 2;
      q.wk.kind[2] = static_cast<uint8_t>(rand() % 4 == 0);
      q.reaction_402[0] = static_cast<uint8_t>(rand() % 8 == 0);
      q.special_no = static_cast<uint16_t>(rand() % 9);
      q.move_priority = static_cast<int8_t>(rand() % 3 - 1);
      q.lever_face[lever_current] = static_cast<uint16_t>(rand());
      q.lever_face[lever_pressed] = static_cast<uint16_t>(rand());
      q.super_freeze = static_cast<uint8_t>(rand() % 8 == 0);
      if (rand() % 60 == 0) q.wk.char_id = rand() % 3 == 0 ? 0x0f : 0x0e;
      if (rand() % 2 == 0) {
        int32_t kind = rand() % 4 == 0 ? rand() % 256 : rand() % 9;
        // The viewer plays its sub-kind as an animation and counts it up by one: keep it among
        // the viewer's six.
        int32_t sub = kind == 5 ? rand() % 6 : rand() % 256;
        pl0e_eff_set(&q, kind, sub);
      }
    }
    run_lists();
    kept = kept && works_accounted() == 300;
  }
  EXPECT_TRUE(kept);
  unbind_models();
  Work_init();
}
