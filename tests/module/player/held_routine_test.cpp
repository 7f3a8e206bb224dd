// Routine 3 and the throw escape: the escape window after punch and kick throws, what does not
// escape, the CPU's chance, the pair kept on screen, the separation with its sound and effect,
// and the way back to play.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/player_fixture.h"
#include "tests/module/player/throw_fixture.h"

using namespace throw_test;

namespace {

// Player 1 throws player 2 on the ground (kind `kind`); player 2 has just been caught. The grab
// stored the buffers at x -40 and +40, the thrower facing larger x.
PLW* caught(uint8_t kind) {
  fresh();
  PLW* t = p1();
  PLW* v = p2();
  t->throw_kind = kind;
  pl_routine_set(t, 2, 3, 0);
  t->move_priority = 1;
  pl_routine_set(v, 3, 0, 0);
  v->move_priority = -1;
  t->wk.x_int = -40;
  v->wk.x_int = 40;
  t->wk.facing = 1;
  v->wk.facing = 0;
  chr_dir_buff = 1;
  pl_x_buff = -40;
  em_x_buff = 40;
  PLW* const pair[] = {t, v};
  for (PLW* p : pair) {
    p->floor_y = 0;
    p->vitality = 100;
  }
  Work_init();
  return v;
}

void press(PLW* v, uint16_t held, uint16_t pressed) {
  v->lever_face[lever_current] = held;
  v->lever_face[lever_pressed] = pressed;
}

bool escaped(const PLW* v) { return routine_is(v, 3, 0, 2); }

}  // namespace

TEST(held_routine, a_new_heavy_button_with_a_horizontal_lever_escapes_inside_the_window) {
  struct row {
    uint8_t kind;
    int32_t frame;  // the frame of the press, counting the grab's next frame as 1
    uint16_t held, pressed;
    bool escapes;
  } rows[] = {
      {0, 1, 0x404, 0x400, true},  {0, 7, 0x408, 0x400, true},  {0, 8, 0x404, 0x400, false},
      {1, 3, 0x048, 0x040, true},  {1, 4, 0x048, 0x040, false}, {2, 3, 0x444, 0x040, true},
      {0, 2, 0x400, 0x400, false},  // no horizontal lever
      {0, 2, 0x402, 0x400, false},  // down is not horizontal
      {0, 2, 0x404, 0x000, false},  // the button held from before the window
      {0, 2, 0x204, 0x200, false},  // not a heavy button
  };
  for (const row& r : rows) {
    CASE("kind and frame", r.kind * 100 + r.frame);
    PLW* v = caught(r.kind);
    bool out = false;
    for (int32_t f = 1; f <= 10 && !out; f++) {
      press(v, f == r.frame ? r.held : 0, f == r.frame ? r.pressed : 0);
      pl_move3(v);
      out = escaped(v);
      EXPECT_EQ(out, r.escapes && f == r.frame);
    }
    EXPECT_EQ(out, r.escapes);
    if (!r.escapes) EXPECT_TRUE(routine_is(v, 3, 0, 1));
  }
  CASE(nullptr, 0);
  unbind_throw_calls();
}

TEST(held_routine, the_window_shuts_for_a_beaten_victim_an_air_throw_and_a_thrower_out_of_the_throw) {
  struct row {
    const char* label;
    int16_t vitality;
    uint8_t stance, routine, escape_block;
    int16_t timer_after;  // +28 after the press frame
  } rows[] = {
      {"vitality below 0", -1, 0, 2, 0, 7},
      {"an air throw", 100, 1, 2, 0, 6},
      {"the thrower left routine 2", 100, 0, 1, 0, 6},
      {"the escape block", 100, 0, 2, 1, 7},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    PLW* v = caught(0);
    p1()->attack_stance = r.stance;
    p1()->wk.rtn[0] = r.routine;
    v->vitality = r.vitality;
    v->escape_block = r.escape_block;
    press(v, 0x404, 0x400);
    pl_move3(v);
    EXPECT_TRUE(routine_is(v, 3, 0, 1));
    EXPECT_EQ(v->wk.timer0, r.timer_after);
  }
  CASE(nullptr, 0);
  unbind_throw_calls();
}

TEST(held_routine, a_cpu_victim_draws_once_against_its_chance) {
  struct row {
    uint8_t kind, chance;
    bool escapes;
    int32_t frame;
  } rows[] = {{0, 0, false, 0}, {0, 64, true, 6}, {1, 64, true, 2}, {1, 0, false, 0}};
  for (const row& r : rows) {
    CASE("kind and chance", r.kind * 100 + r.chance);
    PLW* v = caught(r.kind);
    v->cpu = 1;
    v->cpu_difficulty = r.chance;
    int32_t at = 0;
    for (int32_t f = 1; f <= 10 && at == 0; f++) {
      pl_move3(v);
      if (escaped(v)) at = f;
    }
    EXPECT_EQ(at, r.frame);
  }
  CASE(nullptr, 0);
  unbind_throw_calls();
}

TEST(held_routine, the_pair_is_kept_on_screen_together) {
  struct row {
    const char* label;
    int16_t centre, victim, thrower;
    int16_t victim_after, thrower_after;
    uint8_t victim_edge, thrower_edge;
  } rows[] = {
      {"victim past the left edge", 300, 130, 200, 140, 210, 1, 0},
      {"thrower past the right edge", 0, 100, 170, 90, 160, 0, 2},
      {"level: the thrower is the left one", 0, -165, -165, -160, -160, 0, 1},
      {"inside", 0, -20, 20, -20, 20, 0, 0},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    PLW* v = caught(0);
    set_centre(r.centre);
    v->escape_block = 1;  // the window does nothing
    v->wk.x_int = r.victim;
    p1()->wk.x_int = r.thrower;
    v->edge_pushed = 9;
    p1()->edge_pushed = 9;
    pl_move3(v);
    EXPECT_EQ(v->wk.x_int, r.victim_after);
    EXPECT_EQ(p1()->wk.x_int, r.thrower_after);
    EXPECT_EQ(v->edge_pushed, r.victim_edge);
    EXPECT_EQ(p1()->edge_pushed, r.thrower_edge);
  }
  CASE(nullptr, 0);
  // +433 of the held player: no correction.
  PLW* v = caught(0);
  v->escape_block = 1;
  v->state_433 = 1;
  v->wk.x_int = -170;
  pl_move3(v);
  EXPECT_EQ(v->wk.x_int, -170);
  unbind_throw_calls();
}

namespace {
int32_t distance(const PLW* a, const PLW* b) {
  int32_t d = a->wk.x_int - b->wk.x_int;
  return d < 0 ? -d : d;
}
}  // namespace

TEST(held_routine, after_an_escape_both_slide_apart_and_return_to_play_on_the_32nd_frame) {
  const uint8_t facings[] = {0, 1};
  for (uint8_t dir : facings) {
    CASE("thrower's facing at the grab", dir);
    PLW* v = caught(0);
    PLW* t = p1();
    // The grab: the thrower facing the victim, at x -40 and +40.
    chr_dir_buff = dir;
    pl_x_buff = static_cast<int16_t>(dir == 1 ? -40 : 40);
    em_x_buff = static_cast<int16_t>(-pl_x_buff);
    // The throw lifted both: they come down to the floor.
    t->wk.y_int = -30;
    v->wk.y_int = -50;
    t->airborne = -1;
    v->airborne = -1;
    t->floor_y = 7;
    v->floor_y = 7;
    press(v, 0x404, 0x400);
    pl_move3(v);
    ASSERT_TRUE(escaped(v));
    EXPECT_TRUE(routine_is(t, 3, 0, 2));
    EXPECT_EQ(t->wk.facing, dir);
    EXPECT_EQ(v->wk.facing, dir ^ 1);
    EXPECT_EQ(v->escape_block, 1);
    EXPECT_EQ(t->escape_block, 1);
    EXPECT_EQ(v->reaction_385, 1);
    EXPECT_EQ(play_test::shown_anim(v), 52);
    EXPECT_EQ(play_test::shown_anim(t), 53);
    // Each a step of 32 towards the other from where the grab stood them (buffers 40 and -40).
    EXPECT_EQ(v->wk.x_int, dir == 1 ? 8 : -8);
    EXPECT_EQ(t->wk.x_int, -v->wk.x_int);
    EXPECT_EQ(v->wk.speed_x, -t->wk.speed_x);
    PLW* const pair[] = {t, v};
    for (PLW* p : pair) {
      EXPECT_EQ(p->airborne, 0);
      EXPECT_EQ(p->wk.y_int, 7);
    }
    constexpr int32_t grab_distance = 80;
    for (int32_t f = 1; f <= 32; f++) {
      pl_move3(t);
      pl_move3(v);
      bool done = f == 32;
      EXPECT_EQ(routine_is(t, 1, 2, 0), done);
      EXPECT_EQ(routine_is(v, 1, 2, 0), done);
    }
    EXPECT_EQ(distance(v, t), grab_distance + 52);
    // The slide moved each one away from the other, so they still face each other.
    EXPECT_EQ(v->wk.x_int < t->wk.x_int, v->wk.facing == 1);
    for (PLW* p : pair) {
      EXPECT_EQ(p->escape_block, 1);
      EXPECT_EQ(p->reaction_end2, 1);
      EXPECT_EQ(p->step_countdown, 6);
    }
  }
  CASE(nullptr, 0);
  unbind_throw_calls();
}

TEST(held_routine, the_escape_sounds_and_shows_its_two_effects) {
  PLW* v = caught(1);
  v->wk.char_id = 0x21;
  v->wk.y_int = 0;
  press(v, 0x048, 0x040);
  player_test::watch_sounds(true);
  pl_move3(v);
  player_test::unwatch_sounds();
  ASSERT_TRUE(escaped(v));
  // The escape sound, then voice 5 of each fighter.
  ASSERT_EQ(player_test::request_count, 3);
  EXPECT_EQ(player_test::requests[0].code, 17);
  EXPECT_EQ(player_test::requests[0].id, 41);
  EXPECT_EQ(player_test::requests[0].bank, 1);
  EXPECT_EQ(player_test::requests[1].id, 5);
  EXPECT_EQ(player_test::requests[2].id, 5);
  EXPECT_NE(player_test::requests[1].code, player_test::requests[2].code);
  // Two effects, the second at the top of list 3; half the distance in front of the escaper.
  ASSERT_EQ(Work_chain_ctr[3], 2);
  WORK* second = port_at<WORK>(Work_chain_top[3]);
  WORK* first = port_at<WORK>(second->next);
  int32_t h = (v->wk.x_int - p1()->wk.x_int) / 2;
  struct expect {
    WORK* w;
    uint8_t kind, picture, curves;
    int8_t stack;
    uint32_t flags;
    float scale;
  } expects[] = {{first, 0, 136, 0, 0, 80, 0.0f}, {second, 1, 135, 2, 1, 1104, 1.0f}};
  for (const expect& e : expects) {
    CASE("effect", e.kind);
    WORK* w = e.w;
    EXPECT_EQ(w->owner, port_addr(v));
    EXPECT_EQ(w->move, port_slot_of(&ef_nagenuke_move));
    EXPECT_EQ(w->char_id, 0x21);
    EXPECT_EQ(w->side, 1);
    EXPECT_EQ(w->timer1, 16);
    EXPECT_EQ(w->model, port_data_addr_model_work + 32);
    EXPECT_EQ(w->x_int, v->wk.facing != 0 ? v->wk.x_int - (h < 0 ? -h : h) : v->wk.x_int + (h < 0 ? -h : h));
    EXPECT_EQ(w->y_int, 48);
    EXPECT_EQ(w->facing, v->wk.facing);
    EXPECT_TRUE(w->scale_x == 2.0f && w->scale_y == 2.0f && w->scale_z == 2.0f);
    EXPECT_EQ(w->trans_type, 4);  // 260 as 16 bits
    EXPECT_EQ(w->trans_no, 1);
    EXPECT_EQ(w->kind[0], e.kind);
    EXPECT_EQ(w->kind[1], e.picture);
    EXPECT_EQ(w->kind[2], e.curves);
    EXPECT_EQ(w->stack, e.stack);
    EXPECT_EQ(w->disp_flags, e.flags);
    EXPECT_TRUE(w->alpha == e.scale && w->rgb[0] == e.scale && w->rgb[1] == e.scale);
    EXPECT_EQ(w->frame_no, e.picture);
  }
  CASE(nullptr, 0);
  unbind_throw_calls();
}

TEST(held_routine, an_empty_pool_skips_the_effects_and_the_sound_follows_the_option) {
  PLW* v = caught(0);
  // One free work: only the first effect.
  while (Pull_work(nullptr, 0, pull_end) != nullptr) {
  }
  Push_work(port_at<WORK>(Work_chain_top[0]));
  ef_nagenuke_set(v, 10, 48);
  EXPECT_EQ(Work_chain_ctr[3], 1);
  EXPECT_EQ(port_at<WORK>(Work_chain_top[3])->kind[0], 0);
  // With effects off only the voices are asked for (they test the option themselves).
  player_test::watch_sounds(false);
  pl_nuke_sd(v);
  player_test::unwatch_sounds();
  EXPECT_EQ(player_test::request_count, 0);
  Work_init();
  unbind_throw_calls();
}
