// Fighter 0x2f's props and bombs on hand-made owners: the creator's record and refusals, the
// lobbed bombs' bounces and explosions (speeds as exact 16.16 words), their freeze and early
// ends, the throw's charges held on the opponent's hold point and then exploding or flying off,
// the device's place at the camera's limits, and the pictures and palettes of the poses.
#include "tests/module/objects/pls2f_fixture.h"

using namespace pls2f_test;
using flow_test::hole_calls;

namespace {

// Runs frames until the work's step +5 leaves `step` (at most `limit`); the frames run.
int32_t run_while_step(WORK* w, uint8_t step, int32_t limit) {
  int32_t n = 0;
  while (w->rtn[0] == step && w->phase == 1 && n < limit) {
    run_lists();
    n++;
  }
  return n;
}

}  // namespace

TEST(pls2f, the_creator_stores_its_record_and_refuses_kinds_past_its_eight_and_an_empty_pool) {
  PLW* p = fresh_owner();
  WORK* w = make(p, 3, 2);
  ASSERT_TRUE(w != nullptr);
  EXPECT_EQ(port_addr(w), Work_chain_top[0]);
  EXPECT_EQ(w->move, port_slot_of(pls2f_move));
  EXPECT_EQ(w->kind[0], 3);
  EXPECT_EQ(w->kind[1], 2);
  EXPECT_EQ(w->stack, 2);
  EXPECT_EQ(w->prio, 5);
  EXPECT_EQ(w->wide_flag, 1);
  EXPECT_EQ(w->side, 1);
  EXPECT_EQ(w->phase, 0);  // nothing runs until the list does
  uint32_t before = hole_calls("pls2f_jmp_tbl__58[8]");
  EXPECT_EQ(pls2f_set(p, 8, 0), 0u);
  EXPECT_EQ(hole_calls("pls2f_jmp_tbl__58[8]"), before + 1);
  EXPECT_EQ(Work_chain_ctr[0], 1);
  leave_free(0);
  EXPECT_EQ(pls2f_set(p, 6, 0), 0u);
  EXPECT_EQ(works_accounted(), 300);
  done();
}

TEST(pls2f, the_lobbed_bombs_bounce_twice_at_their_shifts_and_explode_on_the_third_landing) {
  struct bomb_case {
    int32_t kind;
    int32_t start_x, bounce1_x, bounce2_x;  // x speeds: distance 50 at the start, 100 after
    const char* blast;
  };
  const bomb_case bombs[] = {{6, 50 << 9, 100 << 9, 100 << 8, "cw(81);bomb(%d,0,0);"},
                             {2, 50 << 10, 100 << 10, 100 << 9, "exp0;exp1;exp1;"}};
  for (const bomb_case& k : bombs) {
    CASE("kind", k.kind);
    PLW* p = fresh_owner();
    WORK* w = make(p, k.kind);
    run_lists();
    EXPECT_EQ(w->x_int, 61);
    EXPECT_EQ(w->y_int, 79);
    EXPECT_EQ(w->speed_x, k.start_x);
    EXPECT_EQ(w->speed_y, 0x30000);
    EXPECT_EQ(w->accel_y, -0xA000);
    EXPECT_EQ(anim_of(w), 79);
    run_lists();
    EXPECT_EQ(w->y, (79 << 16) + 0x30000);
    EXPECT_EQ(w->speed_y, 0x30000 - 0xA000);
    player_work[1].wk.x_int = 110;
    run_while_step(w, 0, 100);
    ASSERT_EQ(w->rtn[0], 1);
    EXPECT_EQ(w->y, 20 << 16);  // on the floor exactly
    EXPECT_EQ(w->speed_y, 0x40000);
    EXPECT_EQ(w->accel_y, -0x8000);
    EXPECT_EQ(w->speed_x, k.bounce1_x);
    run_while_step(w, 1, 100);
    ASSERT_EQ(w->rtn[0], 2);
    EXPECT_EQ(w->y, 20 << 16);
    EXPECT_EQ(w->speed_y, 0x20000);
    EXPECT_EQ(w->accel_y, -0x4000);
    EXPECT_EQ(w->speed_x, k.bounce2_x);
    EXPECT_STREQ(log_text, "");
    run_while_step(w, 2, 100);
    char blast[64];
    snprintf(blast, sizeof blast, k.blast, w->x_int);
    EXPECT_STREQ(log_text, blast);
    if (k.kind == 2) {
      EXPECT_EQ(w->phase, 2);
    } else {
      // Hidden for eight frames where the shell hits, then gone.
      EXPECT_EQ(w->rtn[0], 3);
      EXPECT_EQ(w->timer0, 8);
      run_frames(7);
      EXPECT_EQ(w->shown, 0);
      EXPECT_EQ(w->phase, 1);
      run_lists();
      EXPECT_EQ(w->phase, 2);
      EXPECT_EQ(w->rtn[0], 0);
    }
    run_lists();
    EXPECT_EQ(Work_chain_ctr[0], 0);
    EXPECT_STREQ(log_text, blast);
  }
  CASE(nullptr, 0);
  done();
}

TEST(pls2f, the_bomb_freezes_for_either_players_flash_and_leaves_with_the_presentation_or_the_screen) {
  PLW* p = fresh_owner();
  WORK* w = make(p, 6);
  run_frames(3);
  int32_t y = w->y, vy = w->speed_y;
  player_work[0].super_freeze = 1;  // the owner's own: only the bomb's step holds it
  run_frames(5);
  EXPECT_EQ(w->y, y);
  EXPECT_EQ(w->speed_y, vy);
  player_work[0].super_freeze = 0;
  run_lists();
  EXPECT_EQ(w->y, y + vy);
  // Off the screen before landing: marked, no explosion.
  w->x_int = 500;
  run_lists();
  EXPECT_EQ(w->live, 2);
  EXPECT_EQ(w->phase, 2);
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);
  EXPECT_STREQ(log_text, "");
  // Made while a presentation hides the players: released on its first frame.
  sys_work()->ko_hold = -1;
  make(p, 6);
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);
  done();
}

TEST(pls2f, kind_7_rises_and_explodes_as_effects_on_landing) {
  PLW* p = fresh_owner();
  WORK* w = make(p, 7);
  run_lists();
  EXPECT_EQ(w->speed_x, 0);
  EXPECT_EQ(w->speed_y, 0x60000);
  run_while_step(w, 0, 200);
  EXPECT_EQ(w->phase, 2);
  EXPECT_EQ(w->y, 20 << 16);
  EXPECT_EQ(w->x_int, 61);
  EXPECT_STREQ(log_text, "exp0;exp1;exp1;");
  done();
}

TEST(pls2f, the_charges_hold_on_the_opponent_then_explode_on_a_downed_one_or_fly_off) {
  struct charge_case {
    const char* name;
    bool down;
    uint8_t launch;  // the owner's routine during the hold
    int32_t sub;     // hold offset {sub, 2 sub}, animation 60 + sub
    const char* log;
  };
  // RndInit's draws: 200, 217, 14, 173, ...; sub-kind 0 alone makes the explosion sound.
  const charge_case charges[] = {
      {"standing", false, 0, 1, ""},
      {"down", true, 0, 0, "bomb(%d,-24,-7);explose(opponent);"},
      {"launched", false, 3, 1, ""},
  };
  for (const charge_case& k : charges) {
    CASE(k.name, 0);
    PLW* p = fresh_owner();
    PLW* e = &player_work[1];
    e->wk.facing = 1;
    frame_byte(16) = 2;  // hold point 2: {6, 32}
    WORK* w = make(p, 5, k.sub);
    run_lists();
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(w->x_int, 52);
    EXPECT_EQ(w->y_int, 20 + 79);
    EXPECT_EQ(anim_of(w), 60 + k.sub);
    EXPECT_EQ(w->speed_x, k.sub << 16);
    EXPECT_EQ(w->speed_y, (2 * k.sub) << 16);
    EXPECT_EQ(w->timer0, 40);
    p->wk.rtn[0] = k.launch;
    RndInit();
    run_lists();
    EXPECT_EQ(w->shown, 1);
    if (k.launch == 3) {
      EXPECT_EQ(w->rtn[0], 2);
      EXPECT_EQ(w->timer0, 24);
      EXPECT_EQ(w->speed_x, 1 << 16);  // rate 200 & 3 = 0
      continue;
    }
    EXPECT_EQ(w->facing, 1);
    EXPECT_EQ(w->x_int, 60 - (k.sub + 6));  // mirrored by the opponent's facing
    EXPECT_EQ(w->y_int, 20 + 32 + 2 * k.sub);
    e->wk.x_int = 80;
    run_frames(39);
    EXPECT_EQ(w->x_int, 80 - (k.sub + 6));
    EXPECT_EQ(w->rtn[0], 0);
    e->caught_or_out = k.down ? 1 : 0;
    int16_t x = w->x_int;
    run_lists();
    char want[64];
    snprintf(want, sizeof want, k.log, x);
    EXPECT_STREQ(log_text, want);
    if (k.down) {
      EXPECT_EQ(w->shown, 0);
      EXPECT_EQ(w->phase, 2);
      continue;
    }
    EXPECT_EQ(w->rtn[0], 2);
    EXPECT_EQ(w->speed_x, 1 << 16);  // rate 0
    EXPECT_EQ(w->accel_y, -0x1000);
    run_frames(24);
    EXPECT_EQ(w->phase, 1);
    EXPECT_EQ(w->x_int, x + 24);
    run_lists();
    EXPECT_EQ(w->phase, 2);
  }
  CASE(nullptr, 0);
  // Sub-kinds 1 and 2 on the downed opponent make no sound; one past the offset table and one
  // past the animation table are erased at their start.
  PLW* p = fresh_owner();
  player_work[1].caught_or_out = 1;
  make(p, 5, 2);
  run_frames(42);
  EXPECT_EQ(strncmp(log_text, "bomb(", 5), 0);
  EXPECT_TRUE(strstr(log_text, "explose") == nullptr);
  const int32_t bad[] = {4, 8};
  for (int32_t s : bad) {
    const char* hole = s == 4 ? "type05_ofs_tbl__200[4]" : "type05_char_tbl__201[8]";
    uint32_t before = hole_calls(hole);
    Work_init();
    make(p, 5, s);
    run_lists();
    EXPECT_EQ(Work_chain_ctr[0], 0);
    EXPECT_EQ(hole_calls(hole), before + 1);
  }
  done();
}

TEST(pls2f, the_device_stays_within_160_of_the_camera_limits_and_ends_with_its_signal_animation) {
  struct place_case {
    uint8_t facing;
    int16_t x, left, right;
    int16_t want;
  };
  const place_case places[] = {{1, 10, -400, 400, 74}, {1, 300, -400, 180, 340},
                               {0, 10, -400, 400, -54}, {0, -300, -180, 400, -340}};
  for (const place_case& k : places) {
    CASE("x", k.x);
    PLW* p = fresh_owner();
    set_view(k.left, k.right);
    p->wk.x_int = k.x;
    p->wk.facing = k.facing;
    WORK* w = make(p, 0);
    run_lists();
    EXPECT_EQ(w->x_int, k.want);
    EXPECT_EQ(w->y_int, 20 + 240);
    EXPECT_EQ(w->facing, k.facing);
    EXPECT_EQ(w->prio, 7);
    EXPECT_EQ(anim_of(w), 86);
  }
  CASE(nullptr, 0);
  PLW* p = fresh_owner();
  WORK* w = make(p, 0);
  run_frames(3);
  EXPECT_EQ(w->rtn[0], 0);
  p->char_work[988 - 960] = 1;
  run_lists();
  EXPECT_EQ(w->rtn[0], 1);
  EXPECT_EQ(anim_of(w), 87);
  run_frames(5);  // to the end frame
  EXPECT_EQ(w->phase, 2);
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);
  done();
}

TEST(pls2f, the_pose_pictures_play_their_numbers_and_the_bombs_take_the_alternate_palette) {
  PLW* p = fresh_owner();
  WORK* once = make(p, 1);
  once->kind[2] = 70;
  WORK* turns = make(p, 3);
  turns->kind[2] = 72;
  WORK* loops = make(p, 4);
  loops->kind[2] = 75;
  run_lists();
  EXPECT_EQ(anim_of(once), 70);
  EXPECT_EQ(once->stack, 5);
  EXPECT_EQ(anim_of(turns), 72);
  EXPECT_EQ(turns->prio, 5);
  run_frames(5);
  EXPECT_EQ(once->phase, 2);  // played once
  EXPECT_EQ(anim_of(turns), 72);
  p->wk.frame_flags = 0x80;  // the owner's animation ends
  run_lists();
  EXPECT_EQ(anim_of(turns), 74);
  EXPECT_EQ(turns->kind[2], 74);
  run_frames(20);
  EXPECT_EQ(turns->phase, 1);
  EXPECT_EQ(anim_of(turns), 74);  // switched only once
  EXPECT_EQ(loops->phase, 1);
  // Off the screen kinds 3 and 4 stay.
  turns->x_int = loops->x_int = 900;
  run_lists();
  EXPECT_EQ(turns->phase + loops->phase, 2);
  Work_init();

  // Kinds 2, 5 and 7 draw with the owner's palette + 2 while its +994 is 1; the others never.
  const int32_t kinds[] = {0, 2, 5, 6, 7};
  for (int32_t kind : kinds) {
    CASE("kind", kind);
    p = fresh_owner();
    WORK* w = make(p, kind);
    p->char_work[994 - 960] = 1;
    run_lists();
    bool tinted = kind == 2 || kind == 5 || kind == 7;
    EXPECT_EQ(w->pal_base, tinted ? 5 : 3);
    p->char_work[994 - 960] = 0;
    run_lists();
    EXPECT_EQ(w->pal_base, 3);
  }
  CASE(nullptr, 0);
  done();
}
