// Fighter 0x19's objects on hand-made owners: the creator that runs the first frame itself, each
// kind's start, the intro figures' wait, end animation and walk off with kind 3's voice, kind 1's
// life, kind 5's alpha and stops, the double advance of kind 0 and the holds.
#include "game/chars/move_framework.h"
#include "game/flow/system_work.h"
#include "tests/module/objects/object_view.h"

using namespace object_test;

namespace {

constexpr uint8_t hold = flag_hold, link = flag_link;

void put_pls19_anims() {
  static const frame8 a11[] = {{1, link, 0, 0, 1100, -1}};
  static const frame8 a12[] = {{1, 0, 0, 0, 1200, -1}, {1, link, 0, 0, 1201, -1}};
  static const frame8 a13[] = {{1, 0, 0, 0, 1300, -1}, {1, link, 0, 0, 1301, -1}};
  static const frame8 a17[] = {{1, 0, 0, 0, 1700, -1}, {1, link, 0, 0, 1701, -1}};
  static const frame8 a47[] = {{1, hold, 0, 2, 4700, -1}};
  static const frame8 a14[] = {{2, 0, 0, 0, 1400, -1}, {1, hold, 0, 0, 1401, -1}};
  static const frame8 a16[] = {{2, 0, 0, 2, 1600, -1}, {1, hold, 0, 0, 1601, -1}};
  static const frame8 a15[] = {{1, 0, 0, 2, 1500, -1}, {1, link, 0, 0, 1501, -1}};
  static const frame8 a44[] = {{1, 0, 0, 0, 4400, -1}, {1, 0, 0, 0, 4401, -1}, {1, hold, 0, 0, 4402, -1}};
  static const frame8 a45[] = {
      {1, 0, 0, 0, 4500, -1}, {1, 0, 0, 1, 4501, -1}, {1, 0, 0, 2, 4502, -1}, {9, hold, 0, 0, 4503, -1}};
  static const frame8 a46[] = {{1, 0, 0, 0, 4600, -1}, {1, hold, 0, 0, 4601, -1}};
  put_anim(11, a11, 1);
  put_anim(12, a12, 2);
  put_anim(13, a13, 2);
  put_anim(17, a17, 2);
  put_anim(47, a47, 1);
  put_anim(14, a14, 2);
  put_anim(16, a16, 2);
  put_anim(15, a15, 2);
  put_anim(44, a44, 3);
  put_anim(45, a45, 4);
  put_anim(46, a46, 2);
}

int32_t voices;
void rec_voice(PLW* p, int32_t id) {
  if (p == &player_work[0] && id == 39) voices++;
}

// Player 1 of character 0x19 at x 0 facing +x, the camera's view -200..200.
PLW* fresh_owner() {
  PLW* p = fresh_owners(0x19);
  put_pls19_anims();
  set_view(-200, 200);
  sys_work()->intro_hold = 0;
  p->wk.x = 0;
  p->wk.facing = 1;
  voices = 0;
  port_test::bind(move_call::VorqSnd_pl_vo_Req, rec_voice);
  return p;
}

void done() {
  port_test::unbind(move_call::VorqSnd_pl_vo_Req);
  unbind_models();
}

WORK* make(PLW* p, int32_t kind) {
  pls19_set(p, kind);
  return newest();
}

}  // namespace

TEST(pls19, the_creator_starts_each_kind_before_it_returns) {
  struct start_case {
    int32_t kind;
    int16_t x;
    uint8_t facing;
    int16_t cell;
    int8_t stack, prio;
    uint8_t blend;
  };
  // Owner at x 0 facing +x, scale 1.5, stack 4, priority 6.
  const start_case starts[] = {
      {0, 144, 0, 1100, 7, 0, 5}, {1, 48, 0, 1200, 5, 0, 1}, {2, -48, 1, 1700, 4, 5, 5}, {3, -48, 1, 4700, 3, 0, 5},
      {4, 0, 1, 4400, 7, 0, 1},   {5, 0, 1, 4500, 6, 0, 1},  {6, 0, 1, 4600, 7, 0, 1},
  };
  for (const start_case& k : starts) {
    CASE("kind", k.kind);
    PLW* p = fresh_owner();
    p->wk.scale_x = 1.5f;
    p->wk.stack = 4;
    p->wk.prio = 6;
    p->wk.pal_base = 3;
    p->side_no = 1;
    RndInit();
    WORK* w = make(p, k.kind);
    ASSERT_EQ(Work_chain_ctr[0], 1);
    EXPECT_EQ(w->move, port_slot_of(pls19_move));
    EXPECT_EQ(w->side, 1);
    EXPECT_EQ(w->phase, 1);
    EXPECT_EQ(w->shown, 1);
    EXPECT_EQ(w->x_int, k.x);
    EXPECT_EQ(w->facing, k.facing);
    EXPECT_EQ(w->ss_char, k.cell);
    EXPECT_EQ(w->stack, k.stack);
    EXPECT_EQ(w->prio, k.prio);
    EXPECT_EQ(w->trans_type, 4);
    EXPECT_EQ(w->trans_no, k.blend);
    EXPECT_EQ(w->pal_base, 3);
    EXPECT_EQ(w->scale_x, 1.5f);
    const uint8_t* m = work_margins(w);
    EXPECT_TRUE(m[0] == 32 && m[1] == 32 && m[2] == 32 && m[3] == 32);
    EXPECT_EQ(w->speed_x, k.kind == 1 ? 30 : 0);
    EXPECT_EQ(w->timer0, k.kind == 2 || k.kind == 3 ? 176 : 0);
    EXPECT_EQ(w->alpha, k.kind == 5 ? 0.75f : k.kind == 6 ? 0.5f : 1.0f);
    EXPECT_EQ(w->disp_flags & 0x20u, 0x20u);
    // Kind 2 drew one value (200, even: animation 17); the owner's own choice draws the next.
    if (k.kind == 2) EXPECT_EQ(Rnd(), 217u);
  }
  CASE(nullptr, 0);

  // Kinds above 6 make nothing; a fighter's move that makes kind 4 sees it run its first run
  // step in the same frame; the opponent's hit-stop holds even the start.
  PLW* p = fresh_owner();
  pls19_set(p, 7);
  pls19_set(p, 255);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  WORK* w = make(p, 4);
  run_lists();
  EXPECT_EQ(w->ss_char, 4401);
  player_work[1].super_freeze = 1;
  w = make(p, 4);
  EXPECT_EQ(w->phase, 0);
  EXPECT_EQ(w->shown, 0);
  done();
}

TEST(pls19, intro_figures_wait_176_frames_play_their_end_and_walk_off_backwards) {
  struct walk_case {
    int32_t kind;
    int16_t end_cell;
    int32_t voices;
  };
  // Kind 3's voice comes on the marker-2 frames of its wait and end animations only.
  const walk_case walks[] = {{2, 1400, 0}, {3, 1600, 2}};
  for (const walk_case& k : walks) {
    CASE("kind", k.kind);
    PLW* p = fresh_owner();
    WORK* w = make(p, k.kind);
    run_frames(175);
    EXPECT_EQ(w->rtn[0], 0);
    run_frames(1);
    EXPECT_EQ(w->rtn[0], 1);
    EXPECT_EQ(w->ss_char, k.end_cell);
    run_frames(2);
    ASSERT_EQ(w->rtn[0], 2);
    EXPECT_EQ(voices, k.voices);
    // At scale 1.0, 3 a frame away from its facing, until it finds itself off the screen.
    int32_t walked = 0;
    int16_t x = w->x_int;
    while (walked < 200) {
      run_frames(1);
      if (w->phase != 1) break;
      EXPECT_EQ(w->x_int, x - 3);
      x = w->x_int;
      walked++;
    }
    EXPECT_EQ(w->phase, 2);
    EXPECT_EQ(w->x_int, x);  // no move on the frame it goes
    EXPECT_TRUE(x + 32 < -200 && x + 35 >= -200);
    EXPECT_EQ(voices, k.voices);
    run_frames(2);
    EXPECT_EQ(Work_chain_ctr[0], 0);
  }
  CASE(nullptr, 0);

  // An owner that leaves its state sends the figure to its end step at once.
  PLW* p = fresh_owner();
  WORK* w = make(p, 2);
  p->wk.phase = 0;
  p->wk.rtn[0] = 0;
  run_frames(1);
  EXPECT_EQ(w->rtn[0], 1);
  EXPECT_EQ(w->timer0, 176);
  done();
}

TEST(pls19, kind_1_lives_30_frames_on_screen_and_kind_0_stops_at_its_wait_step) {
  PLW* p = fresh_owner();
  WORK* w = make(p, 1);
  run_frames(29);
  EXPECT_EQ(w->phase, 1);
  run_frames(1);
  EXPECT_EQ(w->phase, 2);
  set_view(1000, 1100);
  w = make(p, 1);
  run_frames(1);
  EXPECT_EQ(w->phase, 2);

  // Kind 0 at its end frame with its owner out of its state: two reasons to stop in one frame
  // end in the wait for leaving the screen, which then ends it.
  p = fresh_owner();
  w = make(p, 0);
  p->wk.phase = 0;
  p->wk.rtn[0] = 0;
  run_frames(1);
  EXPECT_EQ(w->rtn[0], 1);
  run_frames(3);
  EXPECT_EQ(w->phase, 1);
  set_view(1000, 1100);
  run_frames(1);
  EXPECT_EQ(w->phase, 2);
  EXPECT_EQ(holes_named("pls19"), 0);
  done();
}

TEST(pls19, kind_5_is_lighter_on_marker_1_and_keeps_its_place_on_marker_2) {
  PLW* p = fresh_owner();
  WORK* w = make(p, 5);
  struct frame_case {
    int16_t owner_x, cell;
    float alpha;
    int16_t x;
  };
  const frame_case frames[] = {{10, 4501, 0.5f, 10}, {20, 4502, 0.75f, 10}, {30, 4503, 0.75f, 30}};
  for (const frame_case& k : frames) {
    CASE("owner x", k.owner_x);
    p->wk.x_int = k.owner_x;
    run_frames(1);
    EXPECT_EQ(w->ss_char, k.cell);
    EXPECT_EQ(w->alpha, k.alpha);
    EXPECT_EQ(w->x_int, k.x);
  }
  CASE(nullptr, 0);
  run_frames(1);
  EXPECT_EQ(w->phase, 2);  // its end frame
  done();
}

TEST(pls19, the_intro_hold_stops_the_intro_figures_but_not_the_special_moves_cells) {
  PLW* p = fresh_owner();
  WORK* figure = make(p, 1);
  WORK* cell = make(p, 4);
  sys_work()->intro_hold = 1;
  run_frames(2);
  EXPECT_EQ(figure->ss_char, 1200);
  EXPECT_EQ(figure->speed_x, 30);
  EXPECT_EQ(cell->ss_char, 4402);
  sys_work()->intro_hold = 0;
  run_frames(1);
  EXPECT_EQ(figure->ss_char, 1201);
  EXPECT_EQ(figure->speed_x, 29);
  done();
}
