// Fighter 0x1e's object on hand-made owners: the creator's kinds and the kinds it refuses, the
// aura's fade-in, wait and shrink (the end flag during the fade included), the outer layer's
// height, the overlays' marker, the intro figure's slide and the win-pose figure's walk, and
// which kinds stand during the opponent's hit-stop.
#include "game/chars/pl1e.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/objects/object_view.h"

using namespace object_test;
using flow_test::hole_calls;

namespace {

constexpr uint8_t hold = flag_hold;
namespace f = pl1e_field;

// 0, 1, 19, 23: looping two-frame animations; 25 (intro): a marked frame, then an unmarked one,
// looping; 26 (walk-in): looping; 27 (arrival): held.
void put_pls1e_anims() {
  // In a frame row the third and fourth values reach the work as frame_b2 and frame_b3, and the
  // fifth as ss_char. The looping animations share cells 1000 and 1001, so a cell check tells
  // which frame is up but not which animation.
  static const frame8 loop[] = {{1, 0, 0, 0, 1000, -1}, {1, flag_link, 0, 0, 1001, -1}};
  const uint32_t looping[] = {0, 1, 19, 23, 26};
  for (uint32_t n : looping) put_anim(n, loop, 2);
  // Marked and unmarked frames alternate so that the intro figure's slide test sees both a moving
  // and a standing frame.
  static const frame8 a25[] = {{1, 0, 0, 1, 2500, -1}, {1, flag_link, 0, 0, 2501, -1}};
  // No marker here, so the arrived win-pose figure neither walks on nor sends its second signal;
  // it rests on the held frame.
  static const frame8 a27[] = {{9, hold, 0, 0, 2700, -1}};
  put_anim(25, a25, 2);
  put_anim(27, a27, 1);
}

// Player 1 of 0x1e in its super-move mode at (10, 20), facing +x, scales 2.0 x 1.25, alpha
// 0.75; the view -200..200.
PLW* fresh_owner() {
  // Also starts the work lists afresh, which lets the looped tests expect a chain count of exactly
  // 1 after each creation.
  PLW* p = fresh_owners(0x1e);
  put_pls1e_anims();
  set_view(-200, 200);
  // Gives phase 1, routine 0 and mode 8, the state the two aura layers need to stay alive.
  owner_in(p, 0, 8, 0, 0);
  // Positions are 16.16 fixed point: 10 << 16 reads as 10 in x_int, and a speed of 0x40000 is 4.0
  // a frame.
  p->wk.x = 10 << 16;
  p->wk.y = 20 << 16;
  p->wk.z = 0x30000;
  p->wk.facing = 1;
  p->wk.scale_x = 2.0f;
  p->wk.scale_y = 1.25f;
  p->wk.alpha = 0.75f;
  p->wk.rgb[0] = 0.5f;
  p->wk.disp_flags = 0x100;
  p->wk.stack = 4;
  p->wk.prio = 6;
  // A flag left set would cut the aura's fade-in and wait short.
  f::special2_phase::set(p, 0);
  return p;
}

// For kinds 0 to 5 with a work free; the creator returns 0 otherwise, and there is no record to
// look at.
WORK* make(PLW* p, int32_t kind) { return work_at(pls1e_set(p, kind)); }

// Comparing bit patterns catches a difference in the last bit of the emulated arithmetic.
uint32_t bits(float v) { return ps2_float_bits(v); }

}  // namespace

TEST(pls1e, the_creator_makes_kinds_0_to_5_and_refuses_the_others_with_one_hole) {
  for (int32_t kind = 0; kind < 6; kind++) {
    CASE("kind", kind);
    PLW* p = fresh_owner();
    // Not 0, so the side check below cannot pass on a field the creator left at zero.
    p->side_no = 1;
    uint32_t a = pls1e_set(p, kind);
    ASSERT_EQ(Work_chain_ctr[0], 1);
    WORK* w = newest();
    EXPECT_EQ(a, port_addr(w));
    EXPECT_EQ(w->move, port_slot_of(pls1e_move));
    EXPECT_EQ(w->kind[0], kind);
    EXPECT_EQ(w->owner, port_addr(p));
    EXPECT_EQ(w->char_id, 0x1e);
    EXPECT_EQ(w->side, 1);
    EXPECT_EQ(w->stack, 4);
    EXPECT_EQ(w->prio, -1);
    EXPECT_EQ(w->wide_flag, 0);
    EXPECT_EQ(w->live, 1);
    EXPECT_EQ(w->phase, 0);
  }
  CASE(nullptr, 0);
  PLW* p = fresh_owner();
  const int32_t refused[] = {6, 255, -1};
  for (int32_t kind : refused) {
    // Holes are counted by name, and the name carries the kind, so the count is taken afresh for
    // each refused value.
    uint32_t before = hole_calls(port_hole_name_at("pls1e_jmp_tbl__44", kind));
    EXPECT_EQ(pls1e_set(p, kind), 0u);
    EXPECT_EQ(hole_calls(port_hole_name_at("pls1e_jmp_tbl__44", kind)), before + 1);
  }
  EXPECT_EQ(Work_free_ctr, 300);
  // With the pool empty even a valid kind returns 0.
  leave_free(0);
  EXPECT_EQ(pls1e_set(p, 0), 0u);
  unbind_models();
}

TEST(pls1e, the_inner_aura_fades_in_for_16_frames_takes_the_owners_colour_then_shrinks_for_41) {
  PLW* p = fresh_owner();
  WORK* w = make(p, 0);
  // The fade adds 1/16 a frame: 0.0625 after the first pass and 1.0 after the 16th, with the step
  // still 0 until the pass after that.
  float alpha = 0.0f;
  for (int32_t frame = 1; frame <= 16; frame++) {
    run_lists();
    alpha = ps2_float_add(alpha, 1.0f / 16.0f);
    EXPECT_EQ(bits(w->alpha), bits(alpha));
    EXPECT_EQ(w->rtn[0], 0);
  }
  EXPECT_EQ(w->disp_flags, 0x100u);  // no alpha bit of its own
  EXPECT_EQ(w->x_int, 10);
  EXPECT_EQ(w->y_int, 20 + 80);  // 64 x 1.25 above the owner
  EXPECT_EQ(w->z, 0x30000);
  EXPECT_EQ(w->trans_type, 4);
  EXPECT_EQ(w->trans_no, 1);
  run_lists();  // the 17th: the owner's colour, then it waits
  EXPECT_EQ(w->rtn[0], 1);
  EXPECT_EQ(w->alpha, 0.75f);
  EXPECT_EQ(w->rgb[0], 0.5f);
  run_frames(5);
  EXPECT_EQ(w->rtn[0], 1);
  EXPECT_EQ(w->scale_x, 2.0f);

  f::special2_phase::set(p, 1);
  run_lists();
  EXPECT_EQ(w->rtn[0], 2);
  EXPECT_EQ(w->timer0, 40);
  // Each frame takes off 1/40 of the owner's scale, 0.05 across and 0.03125 up. A timer of 40
  // gives 41 steps, so the last one carries both scales just below zero, in the same frame that
  // hides the aura.
  float sx = 2.0f, sy = 1.25f;
  int32_t frames = 0;
  while (w->phase == 1 && frames < 60) {
    run_lists();
    sx = ps2_float_sub_aligned(sx, ps2_float_div(2.0f, 40.0f));
    sy = ps2_float_sub_aligned(sy, ps2_float_div(1.25f, 40.0f));
    EXPECT_EQ(bits(w->scale_x), bits(sx));
    EXPECT_EQ(bits(w->scale_y), bits(sy));
    frames++;
  }
  EXPECT_EQ(frames, 41);
  EXPECT_EQ(w->shown, 0);
  run_lists();  // die
  EXPECT_EQ(w->phase, 3);
  run_lists();  // ers
  EXPECT_EQ(Work_chain_ctr[0], 0);
  EXPECT_EQ(works_accounted(), 300);
  unbind_models();
}

TEST(pls1e, an_end_flag_during_the_fade_shrinks_the_aura_at_once_for_the_frames_left) {
  PLW* p = fresh_owner();
  WORK* w = make(p, 0);
  run_frames(5);  // the timer at 11
  f::special2_phase::set(p, 1);
  run_lists();  // the 6th frame's fade, then straight to the shrink with 10 left
  EXPECT_EQ(w->rtn[0], 2);
  // Six fade steps of 1/16.
  EXPECT_EQ(w->alpha, 0.375f);
  int32_t frames = 0;
  while (w->phase == 1 && frames < 60) {
    run_lists();
    frames++;
  }
  // The shrink keeps the fade's timer instead of loading 40: 10 left gives 11 frames, just as 40
  // gives 41. Only the scale changes, so alpha stays where the fade stopped.
  EXPECT_EQ(frames, 11);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->alpha, 0.375f);
  unbind_models();
}

TEST(pls1e, the_aura_layers_hide_at_once_when_the_owner_leaves_its_super_mode) {
  struct row {
    const char* what;
    uint8_t phase, routine, mode;
  };
  // Each row breaks just one of the three conditions, so each is shown to hide the layer by
  // itself.
  const row rows[] = {{"mode 7", 1, 0, 7}, {"routine 1", 1, 1, 8}, {"not playing", 0, 0, 8}};
  for (int32_t kind = 0; kind < 2; kind++) {
    for (const row& r : rows) {
      CASE(r.what, kind);
      PLW* p = fresh_owner();
      WORK* w = make(p, kind);
      // Kind 0 is still fading in here, so hiding must not depend on its having reached the wait.
      run_frames(3);
      ASSERT_EQ(w->phase, 1);
      p->wk.phase = r.phase;
      p->wk.rtn[0] = r.routine;
      p->wk.rtn[1] = r.mode;
      run_lists();
      EXPECT_EQ(w->shown, 0);
      EXPECT_EQ(w->phase, 2);
      // Two passes are needed: the first moves phase 2 to 3, the second takes the work off the
      // list.
      run_frames(2);
      EXPECT_EQ(Work_chain_ctr[0], 0);
    }
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(pls1e, the_outer_aura_is_1_1_times_as_tall_draws_with_alpha_and_follows_the_owner) {
  PLW* p = fresh_owner();
  WORK* w = make(p, 1);
  run_lists();
  // ps2_float_mul takes and returns bit patterns, unlike ps2_float_add, hence no bits() around it.
  EXPECT_EQ(bits(w->scale_y), ps2_float_mul(ps2_float_bits(1.1f), ps2_float_bits(1.25f)));
  EXPECT_EQ(w->scale_x, 2.0f);
  // The owner's 0x100 with 0x20 added; the inner layer keeps the owner's value unchanged.
  EXPECT_EQ(w->disp_flags, 0x120u);
  EXPECT_EQ(w->alpha, 0.75f);
  EXPECT_EQ(w->y_int, 20);
  p->wk.x_int = -30;
  run_lists();
  EXPECT_EQ(w->x_int, -30);
  // Its own step table waits for the end flag, then widens and fades over 41 frames.
  f::special2_phase::set(p, 1);
  int32_t frames = 0;
  while (w->phase == 1 && frames < 60) {
    run_lists();
    frames++;
  }
  // One frame to notice the flag, then 41 of widening.
  EXPECT_EQ(frames, 42);
  unbind_models();
}

TEST(pls1e, the_overlays_follow_while_the_owners_marker_lasts_and_it_is_not_hit) {
  struct row {
    const char* what;
    bool hit;
  };
  const row rows[] = {{"marker gone", false}, {"owner hit", true}};
  for (int32_t kind = 2; kind <= 3; kind++) {
    for (const row& r : rows) {
      CASE(r.what, kind);
      PLW* p = fresh_owner();
      p->wk.frame_b3 = 1;
      WORK* w = make(p, kind);
      run_lists();
      EXPECT_EQ(w->ss_char, 1000);
      EXPECT_EQ(w->disp_flags, 0x120u);
      p->wk.x_int = 44;
      run_lists();
      EXPECT_EQ(w->x_int, 44);
      EXPECT_EQ(w->ss_char, 1001);
      p->wk.x_int = 50;
      if (r.hit) {
        p->reaction_402[0] = 1;
      } else {
        p->wk.frame_b3 = 0;
      }
      run_lists();
      EXPECT_EQ(w->shown, 0);
      EXPECT_EQ(w->phase, 2);
      // The end is decided before the follow, so the owner's move to 50 is not copied in the
      // closing frame.
      EXPECT_EQ(w->x_int, 44);
    }
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(pls1e, the_intro_figure_starts_60_units_behind_and_slides_away_on_marked_frames_until_off_screen) {
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("facing", facing);
    PLW* p = fresh_owner();
    p->wk.facing = facing;
    p->wk.scale_x = 1.25f;
    WORK* w = make(p, 4);
    run_lists();
    int32_t dir = facing != 0 ? -1 : 1;
    // 60 x 1.25 = 75 behind the owner: -65 when it faces +x, 85 when it faces the other way.
    EXPECT_EQ(w->x_int, 10 + dir * 75);
    EXPECT_EQ(w->speed_x, dir * 0x40000);
    EXPECT_EQ(w->trans_no, 5);
    // 4.0 a frame on the frames its animation marks, standing on the others.
    int32_t frames = 0, moved = 0;
    // At 4 units per marked frame it takes 42 moves from -65 or 37 from 85 to pass the margin, so
    // about 84 or 74 frames; the cap of 200 only stops a figure that never leaves.
    while (w->phase == 1 && frames < 200) {
      int32_t x = w->x;
      run_lists();
      // The marker is read after the pass, so the animation has to step before the figure moves.
      if (w->phase == 1) EXPECT_EQ(w->x - x, w->frame_b3 != 0 ? dir * 0x40000 : 0);
      moved += w->x != x ? 1 : 0;
      frames++;
    }
    EXPECT_TRUE(frames < 200);
    EXPECT_TRUE(moved > 0 && moved < frames);
    // Out past the view's side and its 32-pixel margin.
    EXPECT_TRUE(dir * w->x_int > 232);
    run_frames(2);
    EXPECT_EQ(Work_chain_ctr[0], 0);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(pls1e, the_win_figure_walks_in_from_430_behind_and_signals_its_arrival_in_the_72nd_frame) {
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("facing", facing);
    PLW* p = fresh_owner();
    p->wk.facing = facing;
    f::win_signal::set(p, 0);
    WORK* w = make(p, 5);
    run_lists();
    int32_t dir = facing != 0 ? -1 : 1;
    EXPECT_EQ(w->x_int, 10 + dir * 430);
    EXPECT_EQ(w->speed_x, -dir * 0x38000);
    EXPECT_EQ(w->timer0, 72);
    // The first pass only places the figure; these are the 71 walking frames.
    run_frames(71);
    EXPECT_EQ(f::win_signal::get(p), 0);
    run_lists();
    EXPECT_EQ(f::win_signal::get(p), 1);
    EXPECT_EQ(w->ss_char, 2700);
    // 71 steps of 3.5 make 248.5, so it stops at -171.5 or 191.5, still short of the owner.
    EXPECT_EQ(w->x, ((10 + dir * 430) << 16) - dir * 71 * 0x38000);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(pls1e, only_the_figures_move_during_the_opponents_hit_stop) {
  for (int32_t kind = 0; kind < 6; kind++) {
    CASE("kind", kind);
    PLW* p = fresh_owner();
    // Kinds 2 and 3 would end without the owner's marker.
    p->wk.frame_b3 = 1;
    WORK* w = make(p, kind);
    run_lists();
    p->wk.x_int = 33;
    int16_t x = w->x_int;
    player_work[1].super_freeze = 5;
    // Two frames, because the intro figure stands still on the unmarked one.
    run_frames(2);
    if (kind >= 4) {
      EXPECT_TRUE(w->x_int != x);
    } else {
      EXPECT_EQ(w->x_int, x);
    }
    player_work[1].super_freeze = 0;
    run_lists();
    // The attached kinds catch up with the owner in a single frame; the figures go by their own
    // speed instead.
    if (kind < 4) EXPECT_EQ(w->x_int, 33);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(pls1e, a_replaced_owner_releases_every_kind_at_once) {
  for (int32_t kind = 0; kind < 6; kind++) {
    CASE("kind", kind);
    PLW* p = fresh_owner();
    make(p, kind);
    run_lists();
    p->wk.char_id = 0x1f;
    // One pass is enough here: the work is released directly, without the hidden phases 2 and 3.
    run_lists();
    EXPECT_EQ(Work_chain_ctr[0], 0);
    EXPECT_EQ(works_accounted(), 300);
  }
  CASE(nullptr, 0);
  unbind_models();
}

// Bad input: random kinds 0-255 to the creator and random owner bytes the kinds read (+4..+6,
// +176, +402, +964, +989, +334, +526 and the opponent's +420) for 2,000 frames of the object
// lists. No trap and the works always balanced at 300; once the owners leave their moves and
// markers, every kind but the resting win-pose figure ends.
TEST(pls1e, random_kinds_and_owner_bytes_keep_the_works_balanced) {
  PLW* p = fresh_owner();
  uint32_t seed = 0x1e1eu;
  auto next = [&seed]() {
    // Unsigned arithmetic wraps, and the fixed seed repeats the same run. The shift drops the low
    // bits, which cycle quickly in such a generator.
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  auto byte = [&next]() { return static_cast<uint8_t>(next()); };
  int32_t bad = 0;
  for (int32_t f = 0; f < 2000 && bad == 0; f++) {
    PLW* q = &player_work[next() & 1];
    // About one frame in three creates; half of those use a raw byte, mostly refused, and half a
    // valid kind.
    if (next() % 3 == 0) pls1e_set(q, next() % 2 == 0 ? byte() : static_cast<int32_t>(next() % 6));
    switch (next() % 10) {
      case 0: q->wk.phase = byte() & 1; break;
      case 1: q->wk.rtn[0] = byte() & 1; break;
      // Modes 6 to 9, so the aura's mode 8 comes up often enough to let layers live.
      case 2: q->wk.rtn[1] = static_cast<uint8_t>(6 + next() % 4); break;
      case 3: q->wk.frame_b3 = byte() & 3; break;
      case 4: q->reaction_402[0] = byte() & 1; break;
      // The loop counter f does not hide the namespace alias, because a name before :: is looked
      // up only among namespaces and types.
      case 5: f::special2_phase::set(q, byte() & 1); break;
      case 6: f::win_signal::set(q, byte()); break;
      case 7: q->hit_stop_still = byte() & 3; break;
      case 8: q->floor_y = static_cast<int16_t>(next()); break;
      default: q->super_freeze = byte() & 1; break;
    }
    run_lists();
    if (works_accounted() != 300) bad = 1;
  }
  EXPECT_EQ(bad, 0);
  for (PLW& q : player_work) {
    // Mode 0 ends the aura layers, the cleared marker ends the overlays, and lifting the freeze
    // lets kinds 0 to 3 run again.
    q.wk.rtn[1] = 0;
    q.wk.frame_b3 = 0;
    q.super_freeze = 0;
  }
  run_frames(300);
  // A kind 5 figure may remain because nothing ends its held pose.
  for (uint32_t a = Work_chain_top[0]; a != 0; a = work_at(a)->next) EXPECT_EQ(work_at(a)->kind[0], 5);
  EXPECT_EQ(works_accounted(), 300);
  (void)p;
  unbind_models();
}
