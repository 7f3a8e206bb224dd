// Fighter 0x29's object on hand-made owners: the creator's refusal of kinds past its table, the
// guard that ends super 9's blackout, the prop thrown to the opponent and its landing, super
// 6's effect growing in, layered by sub-kind and ended through its end animation, and the effect
// held on one effect byte that fades or vanishes on a hit; the sub-kind tables read nothing past
// their end.
#include "game/chars/move_framework.h"
#include "game/player/char_frame.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/objects/cell_runs.h"
#include "tests/module/objects/object_view.h"

using namespace object_test;
using flow_test::hole_calls;

namespace {

using stance_done = mv_char_field<965, uint8_t>;
using win_end = mv_char_field<970, uint8_t>;

CHAR_FRAME owner_frame;

// Player 1 of 0x29 at x 0, y 0 facing +x, priority 10, its frame record at `owner_frame`;
// player 2 (character 5) at x 200. Cell runs: 2, 20, 21 and 23 of 4 frames; 40-47 (super 6's
// effects by sub-kind) of 6; 50-57 (their ends) of 3.
PLW* fresh_owner() {
  PLW* p = fresh_owners(0x29);
  const uint32_t ns[] = {2u, 20u, 21u, 23u};
  for (uint32_t n : ns) put_cell_run(n, 4);
  for (uint32_t s = 0; s < 8; s++) {
    put_cell_run(40 + s, 6);
    put_cell_run(50 + s, 3);
    type01_char_tbl__89[s] = static_cast<uint8_t>(40 + s);
    type01_e_char_tbl__122[s] = static_cast<uint8_t>(50 + s);
  }
  set_view(-400, 400);
  memset(&owner_frame, 0, sizeof owner_frame);
  p->wk.frame = port_addr(&owner_frame);
  p->wk.x_int = 0;
  p->wk.facing = 1;
  p->wk.prio = 10;
  PLW& o = player_work[1];
  o.wk.char_id = 5;
  o.wk.x_int = 200;
  memset(pls2902_offset, 0, sizeof pls2902_offset);
  return p;
}

WORK* make(PLW* p, int32_t kind, int32_t sub) { return port_at<WORK>(pls29_set(p, kind, sub)); }

void offset(uint32_t half, uint8_t id, int8_t dx, int8_t dy) {
  pls2902_offset[2 * (48 * half + id)] = dx;
  pls2902_offset[2 * (48 * half + id) + 1] = dy;
}

}  // namespace

TEST(pls29, the_creator_refuses_kinds_past_its_eleven) {
  PLW* p = fresh_owner();
  WORK* w = make(p, 10, 2);
  ASSERT_TRUE(w != nullptr);
  EXPECT_EQ(w->move, port_slot_of(pls29_move));
  EXPECT_EQ(w->stack, 2);
  EXPECT_EQ(w->prio, 9);
  EXPECT_EQ(w->kind[1], 2);
  uint32_t holes = hole_calls("pls29_set: kind past pls29_jmp_tbl__50");
  EXPECT_EQ(pls29_set(p, 11, 0), 0u);
  EXPECT_EQ(pls29_set(p, 255, 0), 0u);
  EXPECT_EQ(Work_chain_ctr[0], 1);
  EXPECT_EQ(hole_calls("pls29_set: kind past pls29_jmp_tbl__50"), holes + 2);
  unbind_models();
}

TEST(pls29, the_guard_ends_super_9s_blackout_after_90_counted_frames_or_its_end) {
  enum { frames_out, marker_2, super_over, hit };
  const int16_t blackouts[] = {-1, 5};
  for (int16_t blackout : blackouts) {
    for (int end = frames_out; end <= hit; end++) {
      CASE("end", end + 10 * (blackout > 0));
      PLW* p = fresh_owner();
      owner_in(p, 0, 8, 1, 9);
      sys_work()->ko_hold = blackout;
      WORK* w = make(p, 9, 0);
      run_lists();
      EXPECT_EQ(w->timer0, 89);
      // Neither the owner's hit-stop nor the opponent's freeze counts.
      p->hit_stop_still = 1;
      run_frames(10);
      p->hit_stop_still = 0;
      player_work[1].super_freeze = 1;
      run_frames(10);
      player_work[1].super_freeze = 0;
      EXPECT_EQ(w->timer0, 89);
      EXPECT_EQ(w->shown, 0);
      if (end == frames_out) {
        run_frames(88);
        EXPECT_EQ(Work_chain_ctr[0], 1);
        EXPECT_EQ(sys_work()->ko_hold, blackout);
      } else {
        run_frames(5);
        if (end == marker_2) p->wk.frame_b3 = 2;
        if (end == super_over) p->wk.rtn[1] = 0;
        if (end == hit) p->reaction_402[0] = 1;
      }
      run_lists();
      EXPECT_EQ(Work_chain_ctr[0], 0);
      EXPECT_EQ(sys_work()->ko_hold, blackout < 0 ? 0 : blackout);
    }
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(pls29, the_thrown_prop_flies_to_its_landing_point_and_ends_the_win_pose) {
  struct throw_case {
    uint8_t id;
    int16_t opp_x;
    uint8_t opp_facing;
    int16_t tx;
  };
  // First half: dx 20 (10 for 0x17); second half: -100 (60 for 0x17). The owner throws from 44.
  const throw_case throws[] = {
      {5, 200, 0, 220},    // in front
      {5, 200, 1, 180},    // the opponent facing +x: the offset subtracted
      {5, 450, 0, 350},    // off screen: the second half
      {0x17, 20, 0, 80},   // behind the start: 0x17 takes the second half
      {5, 20, 0, 40},      // behind the start: other opponents recompute the first and keep it
  };
  for (const throw_case& k : throws) {
    CASE("opponent x", k.opp_x + k.opp_facing);
    PLW* p = fresh_owner();
    PLW& o = player_work[1];
    o.wk.char_id = k.id;
    o.wk.x_int = k.opp_x;
    o.wk.facing = k.opp_facing;
    offset(0, 5, 20, 10);
    offset(1, 5, -100, 10);
    offset(0, 0x17, 10, 10);
    offset(1, 0x17, 60, 10);
    WORK* w = make(p, 2, 0);
    run_lists();
    EXPECT_EQ(w->timer0, k.tx);
    EXPECT_EQ(w->timer1, 10);
    EXPECT_EQ(w->stack, p->wk.stack);
    EXPECT_EQ(w->prio, 1);
    EXPECT_EQ(w->trans_no, 5);
    EXPECT_EQ(w->speed_x, static_cast<int32_t>((static_cast<uint32_t>(k.tx) << 16) - (44u << 16)) >> 6);
    EXPECT_EQ(w->speed_y, 0x49000 - 0x3000);  // one frame flown at once
    EXPECT_EQ(w->x, (44 << 16) + w->speed_x);
    EXPECT_EQ(w->y_int, 92 + 4);
    int16_t before = y_before_change(w, w->rtn[0], 0, 200);
    EXPECT_EQ(w->rtn[0], 1);
    EXPECT_TRUE(before >= 10);
    EXPECT_EQ(w->y_int, 10);
    EXPECT_EQ(w->y_frac, 0);
    EXPECT_EQ(w->ss_char, 2100);
    run_frames(2);
    EXPECT_EQ(win_end::get(p), 0);
    run_lists();
    EXPECT_EQ(win_end::get(p), 1);
    EXPECT_EQ(w->timer0, 180);
    run_frames(300);
    EXPECT_EQ(Work_chain_ctr[0], 1);  // it stays lying there
    EXPECT_EQ(w->ss_char, 2103);
  }
  CASE(nullptr, 0);
  // A target below the owner: the prop lands at the owner's y.
  PLW* p = fresh_owner();
  p->wk.y_int = 50;
  offset(0, 5, 20, 10);
  WORK* w = make(p, 2, 0);
  run_frames(200);
  EXPECT_EQ(w->rtn[0] >= 1, true);
  EXPECT_EQ(w->y_int, 50);
  unbind_models();
}

TEST(pls29, super_6s_effect_grows_in_layers_by_sub_kind_and_ends_through_its_end_animation) {
  const uint8_t subs[] = {0, 3};
  for (uint8_t sub : subs) {
    CASE("sub-kind", sub);
    PLW* p = fresh_owner();
    p->wk.scale_x = 2.0f;
    p->wk.scale_y = 4.0f;
    owner_in(p, 0, 8, 2, 6);
    WORK* w = make(p, 1, sub);
    const float grown[] = {0.5f, 1.0f, 1.5f, 2.0f, 2.0f};
    for (float g : grown) {
      run_lists();
      EXPECT_EQ(w->scale_x, g);
      EXPECT_EQ(w->scale_y, 2.0f * g);
    }
    EXPECT_EQ(w->stack, sub >= 3 ? 5 : 2);
    EXPECT_EQ(w->prio, sub >= 3 ? 11 : 9);
    EXPECT_EQ(w->ss_char, static_cast<int16_t>(100 * (40 + sub) + 5));
    // The super over, the fighter standing: it goes on.
    owner_in(p, 0, 0, 0, 0);
    run_frames(10);
    EXPECT_EQ(w->phase, 1);
    stance_done::set(p, 1);
    bool ended_with_end_anim = false;
    for (int f = 0; f < 20 && Work_chain_ctr[0] == 1; f++) {
      ended_with_end_anim = ended_with_end_anim || w->ss_char / 100 == 50 + sub;
      run_lists();
    }
    EXPECT_EQ(Work_chain_ctr[0], 0);
    EXPECT_TRUE(ended_with_end_anim);
  }
  CASE(nullptr, 0);
  // A special or another super ends it at once.
  PLW* p = fresh_owner();
  owner_in(p, 0, 8, 2, 6);
  WORK* w = make(p, 1, 0);
  run_lists();
  owner_in(p, 0, 7, 0, 2);
  run_lists();
  EXPECT_EQ(w->phase, 2);
  run_lists();
  EXPECT_EQ(w->phase, 3);
  EXPECT_EQ(w->shown, 0);
  // A sub-kind past the eight names: no animation and one hole.
  uint32_t holes = hole_calls("type01_char_tbl__89[8]");
  owner_in(p, 0, 8, 2, 6);
  w = make(p, 1, 8);
  run_lists();
  EXPECT_EQ(hole_calls("type01_char_tbl__89[8]"), holes + 1);
  EXPECT_EQ(w->ss_char, -1);
  unbind_models();
}

TEST(pls29, the_effect_held_on_one_effect_byte_fades_after_it_changes_and_vanishes_on_a_hit) {
  const bool hits[] = {false, true};
  for (bool hit_mid_fade : hits) {
    CASE("hit", hit_mid_fade);
    PLW* p = fresh_owner();
    p->wk.scale_x = 2.0f;
    p->wk.facing = 0;
    pl2903_ofs_tbl__237[0] = 8;
    pl2903_ofs_tbl__237[1] = -4;
    owner_frame.voice23 = 4;
    WORK* w = make(p, 3, 0);
    run_frames(2);
    EXPECT_EQ(w->kind[2], 4);
    EXPECT_EQ(w->x_int, 16);
    EXPECT_EQ(w->y_int, -4);
    EXPECT_EQ(w->prio, -1);
    EXPECT_EQ(w->ss_char, 2302);
    owner_frame.voice23 = 0;
    p->wk.x_int = 30;
    run_lists();
    EXPECT_EQ(w->alpha, 7.0f / 8.0f);
    EXPECT_EQ(w->disp_flags & obj_alpha_flag, obj_alpha_flag);
    EXPECT_EQ(w->x_int, 46);  // still pinned to the owner
    run_frames(2);
    EXPECT_EQ(w->alpha, ps2_float_mul(5.0f, ps2_float_div(1.0f, 8.0f)));
    if (hit_mid_fade) p->reaction_402[0] = 1;
    run_frames(hit_mid_fade ? 1 : 4);
    EXPECT_EQ(Work_chain_ctr[0], hit_mid_fade ? 0 : 1);
    if (!hit_mid_fade) {
      EXPECT_EQ(w->alpha, ps2_float_mul(1.0f, ps2_float_div(1.0f, 8.0f)));
      run_lists();
      EXPECT_EQ(Work_chain_ctr[0], 0);
    }
  }
  CASE(nullptr, 0);
  unbind_models();
}
