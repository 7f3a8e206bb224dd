// The entry head's rules and the frame's creator and end forms on hand-made owners: which
// hit-stops pause under each rule, the owner test with the damage flag, the priorities and
// scales written, the fade, and a creator that runs the new object's first frame.
#include "port/runtime/ps2_float.h"
#include "tests/module/objects/object_view.h"

using namespace object_test;

namespace {

// A bare work of player 1 (character 0x1d) at the head of list 0.
WORK* bare(PLW* p) {
  WORK* w = Pull_work(nullptr, 0, pull_top);
  w->owner = port_addr(p);
  w->char_id = p->wk.char_id;
  return w;
}

obj_rules with(obj_pause_rule pause) {
  return {obj_owner_test::id, false, 0, obj_scale_form::none, obj_colour_form::none, -1, obj_prio_form::keep, pause};
}

}  // namespace

TEST(attached_rules, each_pause_rule_holds_on_its_own_hit_stops) {
  struct pause_case {
    obj_pause_rule rule;
    uint8_t own_334, own_420, opp_420;
    bool paused;
  };
  using r = obj_pause_rule;
  const pause_case cases[] = {
      {r::none, 1, 1, 1, false},    {r::opponent, 0, 0, 1, true},  {r::opponent, 1, 1, 0, false},
      {r::both, 0, 1, 0, true},     {r::both, 0, 0, 1, true},      {r::both, 1, 0, 0, false},
      {r::own_opp, 1, 0, 0, true},  {r::own_opp, 0, 0, 1, true},   {r::own_opp, 0, 1, 0, false},
      {r::opponent, 0, 0, 0, false}, {r::both, 0, 0, 0, false},    {r::own_opp, 0, 0, 0, false},
  };
  int32_t i = 0;
  for (const pause_case& k : cases) {
    CASE("case", i++);
    PLW* p = fresh_owners(0x1d);
    p->hit_stop_still = k.own_334;
    p->super_freeze = k.own_420;
    player_work[1].super_freeze = k.opp_420;
    WORK* w = bare(p);
    EXPECT_EQ(obj_enter(w, with(k.rule)), k.paused ? obj_paused : obj_runs);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(attached_rules, the_owner_test_copies_and_priorities_follow_the_rules) {
  PLW* p = fresh_owners(0x1d);
  p->wk.prio = 6;
  p->wk.stack = 3;
  p->wk.scale_x = 1.5f;
  p->wk.scale_y = 2.0f;
  p->wk.scale_z = 0.5f;
  p->wk.alpha = 0.25f;
  p->wk.rgb[0] = 0.75f;
  p->wk.disp_flags = 0x400;
  struct copy_case {
    obj_scale_form scale;
    obj_colour_form colour;
    int8_t stack;
    obj_prio_form prio;
    float sx, sy, alpha, red;
    int8_t want_stack, want_prio;
  };
  using s = obj_scale_form;
  using c = obj_colour_form;
  using pr = obj_prio_form;
  const copy_case cases[] = {  // 9.0: left alone
      {s::same, c::all, obj_stack_owner, pr::fixed_below, 1.5f, 2.0f, 0.25f, 0.75f, 3, -1},
      {s::twice, c::alpha, 2, pr::owner_below, 3.0f, 4.0f, 0.25f, 9.0f, 2, 5},
      {s::times_1_4, c::none, -1, pr::owner_above, ps2_float_mul(1.5f, 1.4f), ps2_float_mul(2.0f, 1.4f), 9.0f, 9.0f, 7, 7},
      {s::none, c::none, 5, pr::fixed_above, 9.0f, 9.0f, 9.0f, 9.0f, 5, 1},
  };
  int32_t i = 0;
  for (const copy_case& k : cases) {
    CASE("case", i++);
    WORK* w = bare(p);
    w->scale_x = w->scale_y = w->alpha = w->rgb[0] = 9.0f;
    w->stack = 7;
    w->prio = 7;
    obj_rules r{obj_owner_test::id, true, 0x20, k.scale, k.colour, k.stack, k.prio, obj_pause_rule::none};
    EXPECT_EQ(obj_enter(w, r), obj_runs);
    EXPECT_EQ(w->scale_x, k.sx);
    EXPECT_EQ(w->scale_y, k.sy);
    if (k.scale != s::none) EXPECT_EQ(w->scale_z, 0.5f);
    EXPECT_EQ(w->alpha, k.alpha);
    EXPECT_EQ(w->rgb[0], k.red);
    EXPECT_EQ(w->stack, k.want_stack);
    EXPECT_EQ(w->prio, k.want_prio);
    EXPECT_EQ(w->disp_flags, 0x420u);
    Push_work(w);
  }
  CASE(nullptr, 0);
  // The damage flag releases only under the test that reads it; a changed id under both.
  WORK* w = bare(p);
  p->reaction_402[0] = 1;
  obj_rules r = with(obj_pause_rule::none);
  EXPECT_EQ(obj_enter(w, r), obj_runs);
  r.test = obj_owner_test::id_and_damage;
  EXPECT_EQ(obj_enter(w, r), obj_released);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  p->reaction_402[0] = 0;
  w = bare(p);
  EXPECT_EQ(obj_enter(w, r), obj_runs);
  p->wk.char_id = 0x1e;
  r.test = obj_owner_test::none;
  EXPECT_EQ(obj_enter(w, r), obj_runs);
  r.test = obj_owner_test::id;
  EXPECT_EQ(obj_enter(w, r), obj_released);
  EXPECT_EQ(Work_free_ctr, 300);
  unbind_models();
}

TEST(attached_rules, the_fade_counts_the_alpha_down_and_releases_on_the_last_frame) {
  PLW* p = fresh_owners(0x1d);
  WORK* w = bare(p);
  w->char_data = p->wk.char_data;
  obj_anim(w, 1);
  w->timer0 = 4;
  w->timer1 = 4;
  const float alphas[] = {0.75f, 0.5f, 0.25f};
  for (float a : alphas) {
    obj_die_fade(w);
    EXPECT_EQ(w->alpha, a);
    EXPECT_EQ(w->disp_flags & 0x20u, 0x20u);
    EXPECT_EQ(Work_chain_ctr[0], 1);
  }
  obj_die_fade(w);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  // No fade length: released on its first die frame.
  w = bare(p);
  obj_die_fade(w);
  EXPECT_EQ(Work_free_ctr, 300);
  unbind_models();
}

TEST(attached_rules, pairs_take_their_second_record_and_a_running_creator_runs_the_first_frame) {
  PLW* p = fresh_owners(0x1d);
  p->wk.frame_b2 = 1;
  pls1d_pos_tbl[0] = pls1d_pos_tbl[1] = 0;
  obj_new n{obj_list, port_slot_of(pls1d_move), -1, 5, 0};
  WORK* w = obj_create_run(p, "test owner", n);
  ASSERT_TRUE(w != nullptr);
  EXPECT_EQ(w->phase, 1);
  EXPECT_EQ(w->shown, 1);
  // With one record left a pair gets only its first; with none, the second take still tries.
  leave_free(1);
  obj_create_pair(p, "test owner", {obj_list, 0, -1, 1, 0}, {obj_list, 0, -1, 2, 0});
  EXPECT_EQ(newest()->kind[0], 1);
  EXPECT_EQ(Work_free_ctr, 0);
  Work_init();
  unbind_models();
}
