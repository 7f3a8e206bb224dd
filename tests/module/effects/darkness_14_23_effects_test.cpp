// Fighter 0x0e's darkness effect, fighter 0x14's frame-following effects (the resident pair and the
// shell's follower) and fighter 0x23's resident effect and smoke on hand-made owners, and a
// mutation run through all of them with shells given back under their followers.
#include <string.h>

#include "game/player/char_frame.h"
#include "tests/module/effects/effect_fixture.h"
#include "tests/module/objects/cell_runs.h"
#include "tests/module/objects/object_view.h"

using namespace object_test;

namespace {

alignas(4) CHAR_FRAME owner_frame, shell_frame;

void run(WORK* w) { port_slot_call<void(WORK*)>(w->move, "effect test move", w); }

// Player 1 of character c at x 20, y 7 facing -x, priority 5 on stack 4, scales 1.5, palette 3;
// its current frame is owner_frame, naming nothing. Animations 3, 4 and 7 are cell runs.
PLW* fresh_owner(uint8_t c) {
  PLW* p = effect_test::fresh_effects(c);
  put_cell_run(3, 8);
  put_cell_run(4, 8);
  put_cell_run(7, 8);
  riding_owner(p, &owner_frame);
  p->side_no = 1;
  return p;
}

// A live shell of the player at x 70, y 30 facing +x, priority 2 on stack 6, palette 9; its frame
// is shell_frame.
HITCK_WORK* fresh_shell(PLW* p) {
  Hitck_init();
  HITCK_WORK* s = Pull_hitck(nullptr, 0, pull_top);
  s->wk.owner = port_addr(p);
  s->wk.char_id = p->wk.char_id;
  s->wk.phase = 1;
  s->wk.x_int = 70;
  s->wk.y_int = 30;
  s->wk.facing = 0;
  s->wk.prio = 2;
  s->wk.stack = 6;
  s->wk.pal_base = 9;
  s->wk.char_data = p->wk.char_data;
  memset(&shell_frame, 0, sizeof shell_frame);
  s->wk.frame = port_addr(&shell_frame);
  return s;
}

}  // namespace

// ---- 0x0e's darkness ----

TEST(darkness_effect, it_plays_animation_6_once_at_the_followed_object_raised_and_upside_down_with_the_flag) {
  struct row {
    const char* what;
    bool on_shell;
    int32_t raised;
    float scale;
    int16_t rise;
  } rows[] = {{"on the fighter", false, 0, 1.5f, 0},
              {"raised at 1.0", true, 1, 1.0f, 128},
              {"raised at 1.5", true, 1, 1.5f, 192}};
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    PLW* p = fresh_owner(0x0e);
    const frame8 loop[] = {{1, 0, 0, 0, 600, -1}, {1, flag_link, 0, 0, 601, -1}};
    put_anim(6, loop, 2);
    p->wk.scale_y = r.scale;
    HITCK_WORK* s = fresh_shell(p);
    WORK* f = r.on_shell ? &s->wk : &p->wk;
    darkness_eff_set(f, p, r.raised);
    WORK* w = newest();
    ASSERT_TRUE(w != nullptr);
    EXPECT_EQ(w->move, port_slot_of(darkness_eff_main));
    EXPECT_EQ(w->target, port_addr(f));
    EXPECT_EQ(w->wide_flag, 1);
    EXPECT_EQ(w->trans_type * 256 + w->trans_no, 4 * 256 + 5);
    EXPECT_EQ(w->kind[3], 1);
    EXPECT_EQ(w->side, 1);
    EXPECT_EQ(w->prio, 4);
    EXPECT_EQ(w->pal_base, f->pal_base);
    EXPECT_EQ(w->facing, f->facing);
    EXPECT_EQ(w->roll, r.raised ? 0x8000 : 0);
    EXPECT_EQ(w->y_int, f->y_int);  // raised from the first move on
    EXPECT_EQ(w->shown, 0);
    run(w);
    EXPECT_EQ(w->shown, 1);
    EXPECT_EQ(w->ss_char, 600);
    EXPECT_EQ(w->x_int, f->x_int);
    EXPECT_EQ(w->y_int, f->y_int + r.rise);
    // The loop's last frame carries the end bit: hidden there, released a frame later.
    run(w);
    EXPECT_EQ(w->ss_char, 601);
    EXPECT_EQ(w->shown, 0);
    EXPECT_TRUE(work_linked(w));
    run(w);
    EXPECT_FALSE(work_linked(w));
  }
}

TEST(darkness_effect, the_freeze_holds_place_and_animation_while_draw_values_follow_and_a_new_character_ends_it) {
  PLW* p = fresh_owner(0x0e);
  put_cell_run(6, 8);
  darkness_eff_set(&p->wk, p, 0);
  WORK* w = newest();
  run(w);
  player_work[0].super_freeze = 1;
  p->wk.x_int = 90;
  p->wk.prio = 9;
  p->wk.disp_flags = 0x20;
  run(w);
  run(w);
  EXPECT_EQ(w->ss_char, 600);
  EXPECT_EQ(w->x_int, 20);
  EXPECT_EQ(w->prio, 8);
  EXPECT_EQ(w->disp_flags, 0x20u);
  player_work[0].super_freeze = 0;
  run(w);
  EXPECT_EQ(w->ss_char, 601);
  EXPECT_EQ(w->x_int, 90);
  p->wk.char_id = 0x01;
  run(w);
  EXPECT_FALSE(work_linked(w));
  // dark_set_pos: the owner mirrored through the opponent, facing turned.
  darkness_eff_set(&p->wk, p, 0);
  w = newest();
  player_work[1].wk.x_int = 60;
  p->wk.y_int = 33;
  dark_set_pos(w);
  EXPECT_EQ(w->x_int, 2 * 60 - 90);
  EXPECT_EQ(w->y_int, 33);
  EXPECT_EQ(w->facing, 0);
}

// ---- 0x14 ----

TEST(effects_14, the_pair_shows_both_numbers_at_twice_the_scale_in_front_and_behind_and_ends_with_the_owner) {
  PLW* p = fresh_owner(0x14);
  owner_frame.b15[3] = 3;
  owner_frame.b15[4] = 4;
  efct14_set(p);
  ASSERT_EQ(Work_chain_ctr[0], 2);
  WORK* front = newest();
  WORK* back = work_at(front->next);
  EXPECT_EQ(front->kind[0], 1);
  EXPECT_EQ(back->kind[0], 0);
  run_lists();
  EXPECT_EQ(front->ss_char, 400);
  EXPECT_EQ(back->ss_char, 300);
  WORK* both[] = {front, back};
  for (WORK* w : both) {
    EXPECT_EQ(w->shown, 1);
    EXPECT_EQ(w->facing, 0);  // unmirrored in the int frame
    EXPECT_EQ(w->scale_x, 3.0f);
    EXPECT_EQ(w->scale_y, 3.0f);
    EXPECT_EQ(w->trans_type * 256 + w->trans_no, 4 * 256 + 1);
  }
  EXPECT_EQ(front->prio, 6);
  EXPECT_EQ(back->prio, 4);
  p->wk.scale_x = 1.0f;
  p->hit_stop_still = 1;
  run_lists();
  EXPECT_EQ(front->facing, 1);
  EXPECT_EQ(front->scale_x, 2.0f);
  EXPECT_EQ(front->ss_char, 400);  // the hit-stop holds a held number
  p->hit_stop_still = 0;
  run_lists();
  EXPECT_EQ(front->ss_char, 401);
  // The owner leaving play: hidden at once, released at the next moved frame.
  p->wk.phase = 2;
  run_lists();
  EXPECT_EQ(front->shown + back->shown, 0);
  EXPECT_EQ(Work_chain_ctr[0], 2);
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);
}

TEST(effects_14, the_shell_follower_stands_at_its_shell_holds_on_the_owners_hit_stop_and_ends_with_the_shell) {
  struct row {
    const char* what;
    int how;  // 0 the shell dies, 1 it is given back, 2 the owner plays another character
  } rows[] = {{"shell dies", 0}, {"shell given back", 1}, {"owner changes", 2}};
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    PLW* p = fresh_owner(0x14);
    HITCK_WORK* s = fresh_shell(p);
    shell_frame.b15[3] = 7;
    owner_frame.b15[3] = 3;  // the fighter's own number is not the follower's
    free14_ps_set(s);
    WORK* w = newest();
    ASSERT_TRUE(w != nullptr);
    EXPECT_EQ(w->target, port_addr(s));
    run(w);
    EXPECT_EQ(w->ss_char, 700);
    EXPECT_EQ(w->shown, 1);
    EXPECT_EQ(w->x_int, 70);
    EXPECT_EQ(w->y_int, 30);
    EXPECT_EQ(w->facing, 0);
    EXPECT_EQ(w->stack, 6);
    EXPECT_EQ(w->prio, 1);
    EXPECT_EQ(w->scale_x, 3.0f);
    EXPECT_EQ(w->pal_base, 3);
    s->wk.x_int = 80;
    s->wk.facing = 1;
    p->hit_stop_still = 1;
    run(w);
    EXPECT_EQ(w->ss_char, 700);
    EXPECT_EQ(w->x_int, 80);
    EXPECT_EQ(w->facing, 1);
    p->hit_stop_still = 0;
    run(w);
    EXPECT_EQ(w->ss_char, 701);
    switch (r.how) {
      case 0:
        s->wk.phase = 2;
        run(w);
        EXPECT_EQ(w->shown, 0);
        EXPECT_TRUE(work_linked(w));
        run(w);
        break;
      case 1:
        // The record given back is not read again, whatever it holds by now.
        Push_hitck(s);
        s->wk.frame = 0xFFFFFFF0u;
        run(w);
        break;
      default:
        p->wk.char_id = 0x15;
        run(w);
        break;
    }
    EXPECT_FALSE(work_linked(w));
    EXPECT_EQ(holes_named("free14_ps_char_set"), 0);
  }
}

// ---- 0x23 ----

namespace {

alignas(4) uint32_t wide_table[256];

// Effect number n plays the cell run of the fixture's animation `slot` (cells 100 slot + i): the
// owner's effect table moves to one of 256 entries.
void number_plays(uint8_t n, uint32_t slot) {
  uint8_t* base = image + sizeof(CHAR_DATA);
  put_cell_run(slot, 4);
  memcpy(&wide_table[n], base + table_at + 4 * slot, 4);
  uint32_t off = port_addr(wide_table) - port_addr(base);
  memcpy(base + 12, &off, 4);
}

}  // namespace

TEST(effects_23, numbers_7_to_127_draw_soft_on_stack_2_the_others_plain_on_the_owners_stack) {
  struct row {
    uint8_t n;
    int8_t stack;
    uint8_t blend;
  } rows[] = {{3, 4, 1}, {6, 4, 1}, {7, 2, 5}, {127, 2, 5}, {128, 4, 1}, {200, 4, 1}};
  for (const row& r : rows) {
    CASE("number", r.n);
    PLW* p = fresh_owner(0x23);
    number_plays(3, 20);
    number_plays(7, 21);
    number_plays(r.n, 10);
    owner_frame.b15[3] = r.n;
    efct23_set(p);
    WORK* w = newest();
    run(w);
    EXPECT_EQ(w->shown, 1);
    EXPECT_EQ(w->ss_char, 1000);
    EXPECT_EQ(w->stack, r.stack);
    EXPECT_EQ(w->trans_no, r.blend);
    EXPECT_EQ(w->prio, 4);
    // A 0 hides it and gives it the owner's stack again; the blend waits for the next start.
    owner_frame.b15[3] = 0;
    run(w);
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(w->stack, 4);
    EXPECT_EQ(w->trans_no, r.blend);
    owner_frame.b15[3] = r.blend == 5 ? 3 : 7;
    run(w);
    EXPECT_EQ(w->trans_no, r.blend == 5 ? 1 : 5);
    EXPECT_EQ(w->stack, r.blend == 5 ? 4 : 2);
  }
}

TEST(effects_23, the_smoke_loops_animation_5_while_the_number_is_4_then_plays_6_once_through_hit_stop_not_the_freeze) {
  PLW* p = fresh_owner(0x23);
  const frame8 loop[] = {{1, 0, 0, 0, 500, -1}, {1, flag_link, 0, 0, 501, -1}};
  put_anim(5, loop, 2);
  const frame8 once[] = {{1, 0, 0, 0, 600, -1}, {1, flag_hold, 0, 0, 601, -1}};
  put_anim(6, once, 2);
  owner_frame.b15[3] = 4;
  efct23_smoke_set(p);
  WORK* w = newest();
  EXPECT_EQ(w->move, port_slot_of(smoke23_move));
  run(w);
  EXPECT_EQ(w->shown, 1);
  EXPECT_EQ(w->ss_char, 500);
  p->hit_stop_still = 1;
  const int16_t looped[] = {501, 500, 501, 500};
  for (int16_t c : looped) {
    run(w);
    EXPECT_EQ(w->ss_char, c);
  }
  player_work[1].super_freeze = 1;
  run(w);
  EXPECT_EQ(w->ss_char, 500);
  player_work[1].super_freeze = 0;
  owner_frame.b15[3] = 3;
  run(w);  // 501 with its end sign: animation 6 at once
  EXPECT_EQ(w->ss_char, 600);
  run(w);  // 601 holds: the end sign releases it
  EXPECT_FALSE(work_linked(w));
}

// ---- Bad input ----

TEST(effects_0e_14_23, random_frames_flags_followed_objects_and_shells_given_back_trap_nothing_and_keep_300_works) {
  PLW* p = fresh_owner(0x14);
  effect_test::lcg numbers{0x0131u};
  auto next = [&numbers] { return numbers.next(); };
  for (uint32_t n = 0; n < 12; n++) put_cell_run(n, 3);
  HITCK_WORK* s = fresh_shell(p);
  uint8_t* frames[2] = {reinterpret_cast<uint8_t*>(&owner_frame), reinterpret_cast<uint8_t*>(&shell_frame)};
  bool bad = false;
  for (int32_t f = 0; f < 2000 && !bad; f++) {
    PLW* q = &player_work[next() % 2];
    switch (next() % 6) {
      case 0: {
        WORK* followed[] = {&q->wk, &s->wk, port_at<WORK>(0xFFFFFF00u), &Global_work[next() % work_pool_size]};
        darkness_eff_set(followed[next() % 4], q, static_cast<int32_t>(next() % 3));
        break;
      }
      case 1: efct14_set(q); break;
      case 2: free14_ps_set(s); break;
      case 3: efct23_set(q); break;
      case 4: efct23_smoke_set(q); break;
      default: break;
    }
    frames[next() % 2][18 + next() % 2] = static_cast<uint8_t>(next() % 4 == 0 ? next() : next() % 12);
    q->wk.char_id = static_cast<uint8_t>(next() % 8 == 0 ? 0x0e + next() % 0x20 : q->wk.char_id);
    q->wk.phase = static_cast<uint8_t>(next() % 6 == 0 ? 2 : 1);
    q->hit_stop_still = next() % 4 == 0 ? 1 : 0;
    q->super_freeze = next() % 8 == 0 ? 1 : 0;
    if (next() % 5 == 0) {
      // The shell given back under its followers, often taken again at once.
      if (hitck_linked(s)) Push_hitck(s);
      HITCK_WORK* again = next() % 3 != 0 ? Pull_hitck(nullptr, 0, pull_top) : nullptr;
      if (again != nullptr) {
        again->wk.owner = port_addr(q);
        again->wk.char_id = q->wk.char_id;
        again->wk.phase = static_cast<uint8_t>(next() % 4);
        again->wk.frame = next() % 4 == 0 ? 0xFFFFFFF0u : port_addr(&shell_frame);
        s = again;
      }
    }
    if (next() % 7 == 0 && hitck_linked(s)) s->wk.phase = static_cast<uint8_t>(next() % 4);
    run_lists();
    bad = works_accounted() != static_cast<int32_t>(work_pool_size);
    if (f % 500 == 499) Work_init();
  }
  EXPECT_FALSE(bad);
  for (PLW& q : player_work) q.super_freeze = 0;
  unbind_models();
}
