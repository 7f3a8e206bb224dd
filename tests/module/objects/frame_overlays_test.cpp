// The frame overlays of fighters 0x24, 0x28 and 0x2a on hand-made owners: the pair the set-up
// makes, the animation the owner's frame bytes 18 and 19 start, step, hide and restart, each
// fighter's first-frame form and later follow, the pause rule of both players, an owner that
// changes character and a pool that runs short.
#include <string.h>

#include "game/player/char_frame.h"
#include "tests/module/objects/cell_runs.h"
#include "tests/module/objects/object_view.h"

using namespace object_test;

namespace {

alignas(4) CHAR_FRAME owner_frame;

struct fighter_case {
  uint8_t c;
  void (*set)(PLW*);
  void (*behind)(WORK*);
  void (*front)(WORK*);
  bool fixed_prio;   // 0x28: +1 behind, -1 in front for life
  bool z_back;       // 0x28: the first frame 4 nearer
  bool front_lit;    // 0x2a: the front overlay's first frame lit at 0.5
};

const fighter_case fighters[] = {
    {0x24, efct24_set, free_move_00287000, efct_move_00287090, false, false, false},
    {0x28, efct28_set, free_move_0028A6C0, efct_move_0028A750, true, true, false},
    {0x2a, efct2a_set, free_move_0028D090, efct_move_0028D120, false, false, true},
};

// Player 1 of character c at x 20, z 10, facing +x, priority 3, stack 4, side 1 with its own +140
// of 0; its current frame is owner_frame.
PLW* fresh_owner(uint8_t c) {
  PLW* p = fresh_owners(c);
  put_cell_run(5, 8);
  put_cell_run(7, 8);
  put_cell_run(8, 8);
  p->wk.x_int = 20;
  p->wk.z = 10 << 16;
  p->wk.facing = 1;
  p->wk.prio = 3;
  p->wk.stack = 4;
  p->side_no = 1;
  p->wk.side = 0;
  memset(&owner_frame, 0, sizeof owner_frame);
  p->wk.frame = port_addr(&owner_frame);
  return p;
}

void names(uint8_t behind, uint8_t front) {
  owner_frame.b15[3] = behind;  // byte 18
  owner_frame.b15[4] = front;   // byte 19
}

int16_t z_whole(const WORK* w) { return static_cast<int16_t>(static_cast<uint32_t>(w->z) >> 16); }

}  // namespace

TEST(frame_overlays, the_set_up_makes_the_behind_then_the_front_overlay_for_the_owner) {
  for (const fighter_case& k : fighters) {
    CASE("fighter", k.c);
    PLW* p = fresh_owner(k.c);
    k.set(p);
    ASSERT_EQ(Work_chain_ctr[0], 2);
    WORK* front = newest();
    WORK* behind = work_at(front->next);
    EXPECT_EQ(behind->move, port_slot_of(k.behind));
    EXPECT_EQ(front->move, port_slot_of(k.front));
    WORK* const pair[] = {behind, front};
    for (WORK* w : pair) {
      EXPECT_EQ(w->owner, port_addr(p));
      EXPECT_EQ(w->char_id, k.c);
      EXPECT_EQ(w->live, 1);
      EXPECT_EQ(w->wide_flag, 0);
      // 0x28 takes the owner's own +140, the others its player index.
      EXPECT_EQ(w->side, k.c == 0x28 ? 0 : 1);
    }
    // One free work: only the behind overlay; none: nothing.
    Work_init();
    leave_free(1);
    k.set(p);
    ASSERT_EQ(Work_chain_ctr[0], 1);
    EXPECT_EQ(newest()->move, port_slot_of(k.behind));
    EXPECT_EQ(Work_free_ctr, 0);
    k.set(p);
    EXPECT_EQ(Work_chain_ctr[0], 1);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(frame_overlays, the_owners_frame_bytes_start_step_hide_and_restart_the_animations) {
  for (const fighter_case& k : fighters) {
    CASE("fighter", k.c);
    PLW* p = fresh_owner(k.c);
    k.set(p);
    WORK* front = newest();
    WORK* behind = work_at(front->next);
    // Byte 18: 5, 5, 0, 5; byte 19: 7, 7, 8, 0.
    names(5, 7);
    run_lists();
    EXPECT_EQ(behind->shown, 1);
    EXPECT_EQ(behind->kind[2], 5);
    EXPECT_EQ(behind->ss_char, 500);
    EXPECT_EQ(front->ss_char, 700);
    run_lists();
    EXPECT_EQ(behind->ss_char, 501);
    EXPECT_EQ(front->ss_char, 701);
    names(0, 8);
    run_lists();
    EXPECT_EQ(behind->shown, 0);
    EXPECT_EQ(behind->kind[2], 0);
    EXPECT_EQ(behind->ss_char, 501);  // hidden without a step
    EXPECT_EQ(front->shown, 1);
    EXPECT_EQ(front->ss_char, 800);  // switched at once
    names(5, 0);
    run_lists();
    EXPECT_EQ(behind->shown, 1);
    EXPECT_EQ(behind->ss_char, 500);  // from its first frame again
    EXPECT_EQ(front->shown, 0);
    // Hidden overlays keep their records.
    EXPECT_EQ(Work_chain_ctr[0], 2);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(frame_overlays, the_first_frame_has_its_own_form_and_later_frames_follow_the_owner) {
  for (const fighter_case& k : fighters) {
    CASE("fighter", k.c);
    PLW* p = fresh_owner(k.c);
    p->wk.rgb[0] = 0.25f;
    p->wk.disp_flags = 0x20;
    k.set(p);
    WORK* front = newest();
    WORK* behind = work_at(front->next);
    behind->rate[0] = front->rate[1] = 3.0f;
    names(5, 7);
    run_lists();
    WORK* const pair[] = {behind, front};
    for (WORK* w : pair) {
      bool is_front = w == front;
      EXPECT_EQ(w->facing, 0);
      EXPECT_EQ(w->prio, k.fixed_prio ? (is_front ? -1 : 1) : (is_front ? 1 : -1));
      EXPECT_EQ(w->stack, 4);
      EXPECT_EQ(w->x_int, 20);
      EXPECT_EQ(z_whole(w), k.z_back ? 6 : 10);
      EXPECT_EQ(w->rate[0] + w->rate[1], k.z_back ? 0.0f : 3.0f);
      bool lit = is_front && k.front_lit;
      EXPECT_EQ(w->disp_flags, lit ? 0x420u : 0x20u);
      EXPECT_EQ(w->rgb[0], lit ? 0.5f : 0.25f);
      EXPECT_EQ(w->rgb[1], lit ? 0.5f : 1.0f);
      EXPECT_EQ(w->set_up, 1);
      EXPECT_EQ(w->pal_base, 0);
      EXPECT_EQ(w->trans_type, 4);
      EXPECT_EQ(w->trans_no, 1);
      EXPECT_EQ(work_margins(w)[0], 16);
      EXPECT_EQ(work_margins(w)[3], 32);
    }
    p->wk.x_int = 44;
    p->wk.prio = 6;
    p->wk.stack = 5;
    run_lists();
    for (WORK* w : pair) {
      bool is_front = w == front;
      EXPECT_EQ(w->facing, 1);
      EXPECT_EQ(w->x_int, 44);
      EXPECT_EQ(z_whole(w), 10);
      EXPECT_EQ(w->prio, k.fixed_prio ? (is_front ? -1 : 1) : (is_front ? 7 : 5));
      EXPECT_EQ(w->stack, k.fixed_prio ? 4 : 5);
      // The lit colour lasts one frame: the entry copies the owner's display block first.
      EXPECT_EQ(w->disp_flags, 0x20u);
      EXPECT_EQ(w->rgb[0], 0.25f);
    }
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(frame_overlays, either_players_freeze_stops_the_animation_but_not_the_tint_and_an_owner_change_releases) {
  for (const fighter_case& k : fighters) {
    CASE("fighter", k.c);
    PLW* p = fresh_owner(k.c);
    k.set(p);
    WORK* front = newest();
    names(5, 7);
    run_frames(2);
    ASSERT_EQ(front->ss_char, 701);
    for (int s = 0; s < 2; s++) {
      player_work[s].super_freeze = 1;
      p->wk.alpha = s == 0 ? 0.5f : 0.75f;
      p->wk.scale_x = 1.5f;
      run_lists();
      EXPECT_EQ(front->ss_char, 701);
      EXPECT_EQ(front->alpha, p->wk.alpha);
      EXPECT_EQ(front->scale_x, 1.5f);
      player_work[s].super_freeze = 0;
    }
    run_lists();
    EXPECT_EQ(front->ss_char, 702);
    // The mov step's owner test: both released, nothing left.
    p->wk.char_id = static_cast<uint8_t>(k.c + 1);
    run_lists();
    EXPECT_EQ(Work_chain_ctr[0], 0);
    EXPECT_EQ(Work_free_ctr, 300);
  }
  CASE(nullptr, 0);
  unbind_models();
}
