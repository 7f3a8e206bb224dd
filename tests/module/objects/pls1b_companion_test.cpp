// Fighter 0x1b's companion on hand-made owners: where the figure and its shadow stand by stage
// and side, how they slide with the camera, how they are drawn and hidden, when they go, and the
// figure's reactions, idle turns and column reset.
#include "game/objects/pls1b.h"
#include "tests/module/objects/object_fixture.h"

using namespace object_test;

namespace {

constexpr uint8_t hold = flag_hold, link = flag_link;

// Animations: idle loops 23 (watching the owner) and 30 (the opponent), two 3-frame frames;
// reactions and turns 24-27 and 31-34, a frame then a hold; the shadow's 22 and column 1's idle
// 40, loops of their own.
void put_companion_anims() {
  const uint32_t loops[] = {22, 23, 30, 40};
  for (uint32_t n : loops) {
    const frame8 loop[] = {{3, 0, 0, 0, static_cast<int16_t>(100 * n), -1},
                           {3, link, 0, 0, static_cast<int16_t>(100 * n + 1), -1}};
    put_anim(n, loop, 2);
  }
  const uint32_t onces[] = {24, 25, 26, 27, 31, 32, 33, 34};
  for (uint32_t n : onces) {
    const frame8 once[] = {{1, 0, 0, 0, static_cast<int16_t>(100 * n), -1},
                           {1, hold, 0, 0, static_cast<int16_t>(100 * n + 1), -1}};
    put_anim(n, once, 2);
  }
}

void set_scroll(int16_t camera, int16_t left, int16_t right) {
  memcpy(&scroll_work[6], &camera, 2);
  memcpy(&scroll_work[52], &left, 2);
  memcpy(&scroll_work[54], &right, 2);
}

// Player 1 of character 0x1b against character 0x10 on stage type `stage`, both standing in
// play; start x -64.0 and 64.0; stage offsets 1 (100, 40) and 2 (120, 50); the camera at 200
// with view edges -192 and 192; animation row r of the tables 23 + r (owner) and 30 + r
// (opponent), column 1 of row 0 40.
PLW* fresh_pair(uint32_t stage) {
  PLW* p = fresh_owners(0x1b);
  player_work[1].wk.char_id = 0x10;
  put_companion_anims();
  for (int s = 0; s < 2; s++) owner_in(&player_work[s], 0, 0, 0, 0);
  stage_type = stage;
  pl_init_pos_tbl[0] = -64 * 65536;
  pl_init_pos_tbl[3] = 64 * 65536;
  memset(lupeth_pos_tbl__496, 0, sizeof lupeth_pos_tbl__496);
  lupeth_pos_tbl__496[2] = 100;
  lupeth_pos_tbl__496[3] = 40;
  lupeth_pos_tbl__496[4] = 120;
  lupeth_pos_tbl__496[5] = 50;
  memset(lupeth_tbl__393, 0, sizeof lupeth_tbl__393);
  memset(s_lupeth_tbl__399, 0, sizeof s_lupeth_tbl__399);
  for (uint32_t r = 0; r < 5; r++) {
    for (uint32_t k = 0; k < 3; k++) {
      lupeth_tbl__393[12 * r + 4 * k] = static_cast<uint8_t>(23 + r);
      s_lupeth_tbl__399[12 * r + 4 * k] = static_cast<uint8_t>(30 + r);
    }
  }
  lupeth_tbl__393[4] = 40;
  const int16_t waits[] = {60, 90, 120, 150};
  memcpy(pls1b_mov7_01_tbl__343, waits, sizeof waits);
  set_scroll(200, -192, 192);
  sys_work()->ko_hold = 0;
  return p;
}

void frames(int32_t n) {
  for (int32_t i = 0; i < n; i++) run_lists();
}

struct pair {
  WORK* figure;
  WORK* shadow;
};

// The companion made and started (one frame).
pair made(PLW* p) {
  pls1b_set(p, 7);
  WORK* f = work_at(Work_chain_top[1]);
  pair c = {f, work_at(f->target)};
  frames(1);
  return c;
}

uint8_t state(const WORK* f) { return f->rtn[0]; }
uint8_t playing(const WORK* w) { return w->rtn[2]; }

void done() {
  unbind_models();
  Work_init();
  stage_type = 0;
  sys_work()->ko_hold = 0;
}

}  // namespace

TEST(pls1b_companion, stands_by_stage_and_side_and_slides_with_the_camera) {
  struct place_case {
    uint32_t stage;
    uint8_t side;
    float base;
    int16_t x, y;
  };
  // Stage 1: (camera - the owner side's edge) / 3.65; elsewhere (camera - left edge) / 5.81.
  // Stage 2 starts from side 0's x whatever the owner's side.
  const place_case places[] = {
      {1, 0, -164.0f, -56, 40},  // -164 + 392 / 3.65
      {1, 1, 164.0f, 166, 40},   // 164 + 8 / 3.65
      {2, 0, -184.0f, -116, 50},  // -184 + 392 / 5.81
      {2, 1, -184.0f, -116, 50},
  };
  for (const place_case& c : places) {
    CASE(c.side ? "stage, owner on side 1" : "stage", c.stage);
    PLW* p = fresh_pair(c.stage);
    p->side_no = c.side;
    p->wk.facing = 1;
    pair k = made(p);
    WORK* both[] = {k.figure, k.shadow};
    for (WORK* w : both) {
      EXPECT_EQ(w->rate[0], c.base);
      EXPECT_EQ(w->x_int, c.x);
      EXPECT_EQ(w->y_int, c.y);
      EXPECT_EQ(w->facing, 0);
      EXPECT_EQ(w->trans_no, 5);
    }
  }
  CASE(nullptr, 0);

  // Both follow the camera from the base each frame: stage 2, camera 300: -184 + 492 / 5.81.
  PLW* p = fresh_pair(2);
  pair k = made(p);
  set_scroll(300, -192, 192);
  frames(1);
  EXPECT_EQ(k.figure->x_int, -99);
  EXPECT_EQ(k.shadow->x_int, -99);
  EXPECT_EQ(k.figure->rate[0], -184.0f);
  // The widest view values: (-32768 - 32767) / 5.81 from -184, truncated toward zero.
  set_scroll(-32768, 32767, 32767);
  frames(1);
  EXPECT_EQ(k.figure->x_int, -11463);
  done();
}

TEST(pls1b_companion, is_drawn_on_stack_7_the_shadow_black_flat_and_translucent) {
  PLW* p = fresh_pair(1);
  p->wk.disp_flags = 0x3;
  p->wk.alpha = 0.5f;
  p->wk.scale_z = 1.25f;
  pair k = made(p);
  frames(1);
  EXPECT_EQ(k.figure->stack, 7);
  EXPECT_EQ(k.figure->prio, 0);
  EXPECT_EQ(k.figure->disp_flags, 0x23u);
  EXPECT_EQ(k.figure->scale_x, 0.74f);
  EXPECT_EQ(k.figure->scale_y, 0.74f);
  EXPECT_EQ(k.figure->scale_z, 1.25f);
  EXPECT_EQ(k.figure->alpha, 0.5f);
  EXPECT_EQ(k.figure->rgb[0], 1.0f);
  EXPECT_EQ(k.figure->rgb[2], 1.0f);
  EXPECT_EQ(k.shadow->stack, 7);
  EXPECT_EQ(k.shadow->prio, 1);
  EXPECT_EQ(k.shadow->disp_flags, 0x423u);
  EXPECT_EQ(k.shadow->scale_x, 0.74f);
  EXPECT_EQ(k.shadow->scale_y, -0.06f);
  EXPECT_EQ(k.shadow->alpha, 0.2f);
  EXPECT_EQ(k.shadow->rgb[0], 0.0f);
  EXPECT_EQ(k.shadow->rgb[2], 0.0f);
  EXPECT_EQ(k.figure->shown, 1);
  EXPECT_EQ(k.shadow->shown, 1);

  // The shadow plays what the figure plays: it starts on 22, then takes the figure's 23.
  EXPECT_EQ(playing(k.figure), 23);
  EXPECT_EQ(playing(k.shadow), 23);
  EXPECT_EQ(k.shadow->ss_char / 100, 23);

  // The special mode hides both, which still animate and follow the camera.
  sys_work()->ko_hold = 1;
  uint8_t ft = k.figure->frame_timer, st = k.shadow->frame_timer;
  set_scroll(300, -192, 192);
  frames(1);
  EXPECT_EQ(k.figure->shown, 0);
  EXPECT_EQ(k.shadow->shown, 0);
  EXPECT_NE(k.figure->frame_timer, ft);
  EXPECT_NE(k.shadow->frame_timer, st);
  EXPECT_EQ(k.figure->x_int, -164 + 135);  // 492 / 3.65
  EXPECT_EQ(k.shadow->x_int, -164 + 135);
  sys_work()->ko_hold = 0;
  frames(1);
  EXPECT_EQ(k.figure->shown, 1);
  EXPECT_EQ(k.shadow->shown, 1);

  // Either player's hit-stop flag stands both still, the figure's hiding still follows the
  // special mode.
  for (int s = 0; s < 2; s++) {
    CASE("hit-stop of side", s);
    player_work[s].super_freeze = 1;
    sys_work()->ko_hold = 1;
    ft = k.figure->frame_timer;
    st = k.shadow->frame_timer;
    pls1b_move7(k.figure);
    pls1b_move6(k.shadow);
    EXPECT_EQ(k.figure->frame_timer, ft);
    EXPECT_EQ(k.shadow->frame_timer, st);
    EXPECT_EQ(k.figure->shown, 0);
    EXPECT_EQ(k.shadow->shown, 1);
    player_work[s].super_freeze = 0;
    sys_work()->ko_hold = 0;
    frames(1);
  }
  CASE(nullptr, 0);
  done();
}

TEST(pls1b_companion, goes_the_frame_the_opponent_or_the_owner_changes_character) {
  for (int32_t cause = 0; cause < 2; cause++) {
    CASE("cause", cause);
    PLW* p = fresh_pair(2);
    made(p);
    frames(3);
    ASSERT_EQ(Work_chain_ctr[1], 2);
    if (cause == 0) player_work[1].wk.char_id = 0x11;
    if (cause == 1) p->wk.char_id = 0x1a;
    frames(1);
    EXPECT_EQ(Work_chain_ctr[1], 0);
    EXPECT_EQ(Work_free_ctr, 300);
  }
  CASE(nullptr, 0);

  // A shadow without its figure stays where it started, unanimated and as shown as the owner
  // was, until the opponent changes.
  PLW* p = fresh_pair(1);
  p->wk.shown = 0;
  while (Work_free_ctr > 1) Pull_work(nullptr, 3, pull_end);
  pls1b_set(p, 7);
  WORK* s = work_at(Work_chain_top[1]);
  frames(1);
  int16_t x = s->x_int;
  uint8_t timer = s->frame_timer;
  EXPECT_EQ(s->shown, 0);
  set_scroll(500, -192, 192);
  sys_work()->ko_hold = 1;
  frames(5);
  EXPECT_EQ(s->x_int, x);
  EXPECT_EQ(s->frame_timer, timer);
  EXPECT_EQ(s->shown, 0);
  player_work[1].wk.char_id = 0x0f;
  frames(1);
  EXPECT_EQ(Work_chain_ctr[1], 0);
  done();
}

TEST(pls1b_companion, reacts_once_to_a_jump_to_a_special_on_a_hit_opponent_and_to_a_hit) {
  PLW* p = fresh_pair(2);
  PLW* o = &player_work[1];
  pair k = made(p);
  WORK* f = k.figure;
  ASSERT_EQ(state(f), 1);

  // A jump of the owner: row 3 at once, back to row 0 once it has played.
  p->wk.rtn[1] = 3;
  frames(1);
  EXPECT_EQ(state(f), 2);
  EXPECT_EQ(f->rtn[1], 3);
  EXPECT_EQ(playing(f), 26);
  EXPECT_EQ(f->kind[0], 3);
  frames(2);
  EXPECT_EQ(state(f), 1);
  EXPECT_EQ(playing(f), 23);
  EXPECT_EQ(f->kind[0], 0);
  // Still the same jump: no second reaction until the owner's mode has been 0.
  frames(4);
  EXPECT_EQ(state(f), 1);
  EXPECT_EQ(playing(f), 23);
  p->wk.rtn[1] = 0;
  frames(1);
  EXPECT_EQ(f->rtn[1], 0);
  p->wk.rtn[1] = 3;
  frames(1);
  EXPECT_EQ(state(f), 2);
  EXPECT_EQ(playing(f), 26);
  frames(2);

  // A special move draws row 1 only while the other player is being hit.
  p->wk.rtn[1] = 7;
  frames(3);
  EXPECT_EQ(state(f), 1);
  EXPECT_EQ(playing(f), 23);
  o->wk.rtn[0] = 1;
  frames(1);
  EXPECT_EQ(state(f), 2);
  EXPECT_EQ(f->rtn[1], 7);
  EXPECT_EQ(playing(f), 24);
  frames(2);
  o->wk.rtn[0] = 0;

  // Being hit: row 2, once.
  p->wk.rtn[0] = 1;
  frames(1);
  EXPECT_EQ(state(f), 2);
  EXPECT_EQ(f->rtn[1], 1);
  EXPECT_EQ(playing(f), 25);
  frames(2);
  EXPECT_EQ(state(f), 1);
  frames(3);
  EXPECT_EQ(state(f), 1);
  EXPECT_EQ(playing(f), 23);
  done();
}

TEST(pls1b_companion, an_odd_second_draw_at_the_end_of_the_idle_wait_turns_it_to_the_other_player) {
  uint32_t draws[16];
  RndInit();
  for (uint32_t& d : draws) d = Rnd();
  bool turned = false, kept = false;
  for (uint32_t t = 0; t < 8; t++) {
    CASE("trial", t);
    PLW* p = fresh_pair(1);
    pair k = made(p);
    WORK* f = k.figure;
    f->timer0 = 1;
    RndInit();
    for (uint32_t i = 0; i < 2 * t; i++) Rnd();
    uint8_t timer = f->frame_timer;
    frames(1);
    EXPECT_EQ(f->timer0, pls1b_mov7_01_tbl__343[draws[2 * t] & 3]);
    bool odd = draws[2 * t + 1] & 1;
    // That frame the animation is not stepped: the turn stands on its first frame.
    if (odd) {
      EXPECT_EQ(f->ss_char, 2700);
    } else {
      EXPECT_EQ(f->frame_timer, timer);
    }
    EXPECT_EQ(state(f), odd ? 3 : 1);
    EXPECT_EQ(playing(f), odd ? 27 : 23);
    if (!odd) {
      kept = true;
      continue;
    }
    if (turned) continue;
    turned = true;
    // The turn plays, then the figure watches the opponent from its own table, and reacts to
    // the opponent's jump with that table's row 3.
    f->rtn[1] = 3;
    frames(2);
    EXPECT_EQ(state(f), 4);
    EXPECT_EQ(f->rtn[1], 0);
    EXPECT_EQ(playing(f), 30);
    p->wk.rtn[1] = 3;  // the owner's jump goes unseen now
    frames(2);
    EXPECT_EQ(state(f), 4);
    player_work[1].wk.rtn[1] = 3;
    frames(1);
    EXPECT_EQ(state(f), 5);
    EXPECT_EQ(playing(f), 33);
    frames(2);
    EXPECT_EQ(state(f), 4);
    EXPECT_EQ(playing(f), 30);
    // A turn from the opponent leads back to the owner.
    player_work[1].wk.rtn[1] = 0;
    f->rtn[0] = 6;
    f->frame_flags = 0x80;
    f->rtn[1] = 3;
    frames(1);
    EXPECT_EQ(state(f), 1);
    EXPECT_EQ(f->rtn[1], 0);
    EXPECT_EQ(playing(f), 23);
  }
  CASE(nullptr, 0);
  EXPECT_TRUE(turned);
  EXPECT_TRUE(kept);
  done();
}

TEST(pls1b_companion, the_column_reset_comes_every_15_idle_frames_and_restarts_only_column_1_or_2) {
  PLW* p = fresh_pair(2);
  pair k = made(p);
  WORK* f = k.figure;
  frames(1);  // the first idle frame runs the column timer out
  EXPECT_EQ(f->timer1, 15);
  EXPECT_EQ(f->kind[3], 0);
  // Column 1's idle, then the reset back to column 0 restarts row 0 there.
  f->kind[1] = 1;
  lupeth_char_set(f);
  EXPECT_EQ(playing(f), 40);
  frames(14);
  EXPECT_EQ(playing(f), 40);
  EXPECT_EQ(f->timer1, 1);
  frames(1);
  EXPECT_EQ(f->timer1, 15);
  EXPECT_EQ(f->kind[3], 1);
  EXPECT_EQ(f->kind[1], 0);
  EXPECT_EQ(playing(f), 23);
  EXPECT_EQ(k.shadow->ss_char / 100, 23);

  // A cell outside its 64-byte table starts nothing and is a hole; the opponent's table lies
  // directly behind the owner's.
  EXPECT_EQ(port_data_addr_s_lupeth_tbl__399, port_data_addr_lupeth_tbl__393 + 64);
  f->kind[0] = 5;
  f->kind[1] = 2;
  uint32_t before = flow_test::hole_calls("lupeth_tbl__393[68]");
  lupeth_char_set(f);
  EXPECT_EQ(flow_test::hole_calls("lupeth_tbl__393[68]"), before + 1);
  f->kind[0] = 0xFF;
  f->kind[1] = 0;
  before = flow_test::hole_calls("s_lupeth_tbl__399[-12]");
  s_lupeth_char_set(f);
  EXPECT_EQ(flow_test::hole_calls("s_lupeth_tbl__399[-12]"), before + 1);
  EXPECT_EQ(playing(f), 23);

  // State 0, which nothing leads to, steps animations 21 to 46 at each end, round again.
  f->rtn[0] = 0;
  f->kind[0] = 46;
  f->frame_flags = 0x80;
  frames(1);
  EXPECT_EQ(f->kind[0], 21);
  EXPECT_EQ(playing(f), 23);
  EXPECT_EQ(f->ss_char, 999);
  done();
}
