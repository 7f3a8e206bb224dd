// Fighter 0x2e's objects on hand-made owners: the creator's records and placements, the backdrop
// held on the camera and the floor until the presentation ends, the waiting figures that turn
// and walk off (their wait stretched by the intro hold, kind 3 speaking on its marker), the
// short-lived and the riding figures, and the opponent's freeze.
#include <string.h>

#include "game/objects/pls2e.h"
#include "tests/module/objects/cell_runs.h"
#include "tests/module/objects/object_view.h"

using namespace object_test;

namespace {

int32_t voices, last_voice;
void rec_voice(PLW*, int32_t v) {
  voices++;
  last_voice = v;
}

// Player 1 of 0x2e at x 10, y 20 (floor 20), facing +x, scale 1.5, priority 6, palette 3; the
// figures' animations cell runs of 6 frames (kind 3's marks its second frame 2, kind 5's its
// second 1 and third 2).
PLW* fresh_owner() {
  PLW* p = fresh_owners(0x2e);
  const uint32_t ns[] = {0, 11, 12, 13, 14, 15, 16, 17, 44, 46};
  for (uint32_t n : ns) put_cell_run(n, 6);
  static const frame8 a47[] = {{1, 0, 0, 0, 4700, -1}, {1, 0, 0, 2, 4701, -1}, {1, 0, 0, 0, 4702, -1},
                               {1, flag_hold, 0, 0, 4703, -1}};
  static const frame8 a45[] = {{1, 0, 0, 0, 4500, -1}, {1, 0, 0, 1, 4501, -1}, {1, 0, 0, 2, 4502, -1},
                               {1, 0, 0, 0, 4503, -1}, {1, flag_hold, 0, 0, 4504, -1}};
  put_anim(47, a47, 4);
  put_anim(45, a45, 5);
  set_view(-400, 400);
  p->wk.x_int = 10;
  p->wk.y_int = 20;
  p->floor_y = 20;
  p->wk.facing = 1;
  p->wk.scale_x = 1.5f;
  p->wk.prio = 6;
  p->wk.pal_base = 3;
  p->side_no = 1;
  sys_work()->intro_hold = 0;
  sys_work()->ko_hold = 0;
  voices = 0;
  port_test::bind(pls2e_call::VorqSnd_pl_vo_Req, rec_voice);
  return p;
}

void done() {
  port_test::unbind(pls2e_call::VorqSnd_pl_vo_Req);
  player_work[1].super_freeze = 0;
  unbind_models();
}

int32_t anim_of(const WORK* w) { return w->ss_char / 100; }

}  // namespace

TEST(pls2e, the_creator_places_each_figure_and_runs_its_start_in_the_same_frame) {
  struct start_case {
    int32_t kind;
    int16_t x;  // scale 1.5: 96 -> 144, 32 -> 48
    uint8_t facing;
    int32_t anim;
    int8_t stack;
    uint8_t blend;
  };
  // Kind 2 draws 200 from a fresh generator: even, animation 17.
  const start_case starts[] = {{1, 58, 0, 12, 5, 1}, {2, -38, 1, 17, 3, 5}, {3, -38, 1, 47, 3, 5},
                               {4, 10, 1, 44, 7, 1}, {5, 10, 1, 45, 6, 1}, {6, 10, 1, 46, 7, 1}};
  for (const start_case& k : starts) {
    CASE("kind", k.kind);
    PLW* p = fresh_owner();
    RndInit();
    pls2e_set(p, k.kind);
    ASSERT_EQ(Work_chain_ctr[0], 1);
    WORK* w = newest();
    EXPECT_EQ(w->move, port_slot_of(pls2e_move));
    EXPECT_EQ(w->side, 1);
    EXPECT_EQ(w->phase, 1);
    EXPECT_EQ(w->shown, 1);
    EXPECT_EQ(w->x_int, k.x);
    EXPECT_EQ(w->y_int, 20);
    EXPECT_EQ(w->facing, k.facing);
    EXPECT_EQ(anim_of(w), k.anim);
    EXPECT_EQ(w->stack, k.stack);
    EXPECT_EQ(w->trans_no, k.blend);
    EXPECT_EQ(w->pal_base, 3);
    const uint8_t* m = work_margins(w);
    EXPECT_TRUE(m[0] == 32 && m[1] == 32 && m[2] == 32 && m[3] == 32);
    EXPECT_EQ(w->speed_x, k.kind == 1 ? 30 : 0);
    EXPECT_EQ(w->timer0, k.kind == 2 || k.kind == 3 ? 176 : 0);
    EXPECT_EQ(w->alpha, k.kind == 5 ? 0.75f : k.kind == 6 ? 0.5f : 1.0f);
    EXPECT_EQ(w->disp_flags & obj_alpha_flag, obj_alpha_flag);
    if (k.kind == 2) EXPECT_EQ(Rnd(), 217u);  // one draw taken
  }
  CASE(nullptr, 0);
  // Kind 0 in front and facing the owner; facing -x puts it on the other side. An odd draw makes
  // kind 2 start animation 13.
  PLW* p = fresh_owner();
  p->wk.facing = 0;
  free_set_002904D0(p, 0);
  WORK* w = newest();
  EXPECT_EQ(w->x_int, 10 - 144);
  EXPECT_EQ(w->facing, 1);
  EXPECT_EQ(anim_of(w), 11);
  EXPECT_EQ(w->stack, 7);
  RndInit();
  Rnd();
  pls2e_set(p, 2);  // draws 217
  EXPECT_EQ(anim_of(newest()), 13);
  // Kinds past 6 and an empty pool make nothing.
  Work_init();
  pls2e_set(p, 7);
  pls2e_set(p, -1);
  EXPECT_EQ(Work_chain_ctr[0] + Work_chain_ctr[2], 0);
  leave_free(0);
  pls2e_set(p, 4);
  pls2e_set(p, 0);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  EXPECT_EQ(Work_chain_ctr[2], 0);
  EXPECT_EQ(works_accounted(), 300);
  Work_init();
  done();
}

TEST(pls2e, the_backdrop_holds_on_the_camera_for_ten_frames_and_then_until_the_presentation_ends) {
  const bool held_ats[] = {false, true};
  for (bool held : held_ats) {
    CASE("held", held);
    PLW* p = fresh_owner();
    int16_t cam = 70, shake = -3;
    memcpy(&scroll_work[6], &cam, 2);
    memcpy(&scroll_work[84], &shake, 2);
    sys_work()->ko_hold = held ? -1 : 0;
    pls2e_set(p, 0);
    ASSERT_EQ(Work_chain_ctr[2], 1);
    WORK* w = work_at(Work_chain_top[2]);
    EXPECT_EQ(w->move, port_slot_of(pls2e_fr4_move));
    EXPECT_EQ(w->phase, 0);  // nothing until the list runs
    player_work[1].super_freeze = 1;  // no pause rule
    run_lists();
    EXPECT_EQ(w->phase, 1);
    EXPECT_EQ(w->x_int, 70);
    EXPECT_EQ(w->y_int, -1 + 20 + 81);
    EXPECT_EQ(w->stack, 7);
    EXPECT_EQ(w->prio, 5);
    EXPECT_EQ(w->facing, 0);
    EXPECT_EQ(w->timer0, 10);
    EXPECT_EQ(w->trans_no, 5);
    shake = 5;
    memcpy(&scroll_work[84], &shake, 2);
    run_frames(10);
    EXPECT_EQ(w->y_int, 2 + 20 + 81);
    EXPECT_EQ(w->shown, 1);
    EXPECT_EQ(w->phase, 1);
    if (held) {
      run_frames(20);
      EXPECT_EQ(w->phase, 1);
      EXPECT_EQ(w->ss_char, 0);  // animation 0's first frame, never stepped
      sys_work()->ko_hold = 0;
    }
    run_lists();
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(w->phase, 2);
    run_lists();
    EXPECT_EQ(w->phase, 3);
    run_lists();
    EXPECT_EQ(Work_chain_ctr[2], 0);
  }
  CASE(nullptr, 0);
  done();
}

TEST(pls2e, the_waiting_figures_turn_after_176_frames_of_play_and_walk_off_away_from_the_owner) {
  for (int32_t kind = 2; kind <= 3; kind++) {
    CASE("kind", kind);
    PLW* p = fresh_owner();
    RndInit();
    sys_work()->intro_hold = 1;
    pls2e_set(p, kind);
    WORK* w = newest();
    int16_t cell = w->ss_char;
    run_frames(40);
    EXPECT_EQ(w->timer0, 176);
    EXPECT_EQ(w->ss_char, cell);  // held still
    sys_work()->intro_hold = 0;
    run_frames(175);
    EXPECT_EQ(w->rtn[0], 0);
    run_lists();
    EXPECT_EQ(w->rtn[0], 1);
    EXPECT_EQ(anim_of(w), kind == 2 ? 14 : 16);
    EXPECT_EQ(voices, kind == 3 ? 1 : 0);
    EXPECT_EQ(last_voice, kind == 3 ? 39 : 0);
    run_frames(6);
    EXPECT_EQ(w->rtn[0], 2);
    EXPECT_EQ(anim_of(w), 15);
    int16_t x = w->x_int;
    run_lists();
    EXPECT_EQ(w->x_int, x - 4);  // 3 x 1.5, truncated; facing +x walks toward -x
    p->wk.scale_x = 2.0f;
    run_lists();
    EXPECT_EQ(w->x_int, x - 10);
    int32_t frames = 0;
    while (w->phase == 1 && frames < 200) {
      run_lists();
      frames++;
    }
    EXPECT_EQ(w->phase, 2);
    EXPECT_TRUE(w->x_int + 32 < -400);
    run_frames(2);
    EXPECT_EQ(Work_chain_ctr[0], 0);
    voices = last_voice = 0;
  }
  CASE(nullptr, 0);
  // An owner out of play skips the wait.
  PLW* p = fresh_owner();
  pls2e_set(p, 2);
  WORK* w = newest();
  p->wk.phase = 2;
  p->wk.rtn[0] = 0;
  run_lists();
  EXPECT_EQ(w->rtn[0], 1);
  EXPECT_EQ(w->timer0, 176);
  done();
}

TEST(pls2e, kind_0_and_kind_1_end_off_the_screen_and_kind_1_after_30_frames) {
  PLW* p = fresh_owner();
  pls2e_set(p, 1);
  WORK* w = newest();
  run_frames(29);
  EXPECT_EQ(w->phase, 1);
  run_lists();
  EXPECT_EQ(w->phase, 2);
  // Kind 0 leaves step 0 on the frame it goes off the screen and ends on the next mov frame.
  p = fresh_owner();
  free_set_002904D0(p, 0);
  w = newest();
  run_lists();
  EXPECT_EQ(w->rtn[0], 0);
  w->x_int = 600;
  run_lists();
  EXPECT_EQ(w->rtn[0], 1);
  EXPECT_EQ(w->phase, 1);
  run_lists();
  EXPECT_EQ(w->phase, 2);
  // Standing below the owner's floor also moves it on.
  free_set_002904D0(p, 0);
  w = newest();
  w->y_int = 19;
  run_lists();
  EXPECT_EQ(w->rtn[0], 1);
  Work_init();
  done();
}

TEST(pls2e, the_riding_figures_follow_the_owner_and_kind_5_fades_and_holds_on_its_marks) {
  PLW* p = fresh_owner();
  pls2e_set(p, 5);
  WORK* w = newest();
  p->wk.x_int = 30;
  run_lists();  // marker 1
  EXPECT_EQ(w->alpha, 0.5f);
  EXPECT_EQ(w->x_int, 30);
  p->wk.x_int = 50;
  run_lists();  // marker 2: stays
  EXPECT_EQ(w->alpha, 0.75f);
  EXPECT_EQ(w->x_int, 30);
  run_lists();
  EXPECT_EQ(w->x_int, 50);
  run_frames(2);  // the end frame
  EXPECT_EQ(w->phase, 2);

  // Kind 6 shows 0.5 on its first frame only; kind 4 ends on the owner's +177 of 1.
  p = fresh_owner();
  pls2e_set(p, 6);
  w = newest();
  p->wk.alpha = 0.25f;
  run_lists();
  EXPECT_EQ(w->alpha, 0.25f);
  pls2e_set(p, 4);
  WORK* k4 = newest();
  run_frames(2);
  EXPECT_EQ(k4->phase, 1);
  p->wk.frame_b2 = 1;
  run_lists();
  EXPECT_EQ(k4->phase, 2);
  EXPECT_EQ(k4->shown, 1);  // shown on its last frame while it dies
  Work_init();

  // The opponent's freeze holds a figure's place and frame while its flags, scale and alpha
  // follow the owner.
  p = fresh_owner();
  pls2e_set(p, 6);
  w = newest();
  int16_t cell = w->ss_char;
  player_work[1].super_freeze = 1;
  p->wk.x_int = 90;
  p->wk.scale_x = 2.0f;
  p->wk.alpha = 0.5f;
  p->wk.disp_flags = 0x4;
  run_frames(3);
  EXPECT_EQ(w->x_int, 10);
  EXPECT_EQ(w->ss_char, cell);
  EXPECT_EQ(w->scale_x, 2.0f);
  EXPECT_EQ(w->alpha, 0.5f);
  EXPECT_EQ(w->disp_flags, 0x24u);
  player_work[1].super_freeze = 0;
  run_lists();
  EXPECT_EQ(w->x_int, 90);
  // A changed character ends every figure at once.
  p->wk.char_id = 0x2f;
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);
  done();
}
