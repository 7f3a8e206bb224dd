// Fighter 0x26's move effects on hand-made owners and a hand-made projectile: the creator's kinds,
// the special-2 kinds that go with the special, the timed, shrinking, drifting and fading kinds,
// the overlays shown by the owner's frames, the frame-selected offsets with their guards, the
// projectile rider and the throw effect's sound stop.
#include "game/objects/pls26.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/objects/cell_runs.h"
#include "tests/module/objects/object_view.h"

using namespace object_test;
using flow_test::hole_calls;

namespace {

bool near(float a, float b, float eps = 1e-5f) { return a - b < eps && b - a < eps; }

int32_t sound_stops;
void rec_sd_stop(PLW*) { sound_stops++; }

// Player 1 of 0x26 at (-60, 30) facing +x in special 2, stack 3, alpha 0.8; animations 21-62 as
// four-frame cell runs; the offset tables hold dx = 10 m, dy = 20 + m by record m.
PLW* fresh_owner() {
  PLW* p = fresh_owners(0x26);
  for (uint32_t n = 21; n <= 62; n++) put_cell_run(n, 4);
  p->wk.facing = 1;
  p->wk.y_int = 30;
  p->wk.stack = 3;
  p->wk.alpha = 0.8f;
  p->special_no = 2;
  for (int m = 0; m < 8; m++) {
    ty01_pos_tbl__110[2 * m] = type0C_tbl__313[2 * m] = static_cast<int16_t>(10 * m);
    ty01_pos_tbl__110[2 * m + 1] = type0C_tbl__313[2 * m + 1] = static_cast<int16_t>(20 + m);
  }
  sound_stops = 0;
  port_test::bind(pls26_call::pl_sd_stop, rec_sd_stop);
  return p;
}

void done() {
  port_test::unbind(pls26_call::pl_sd_stop);
  unbind_models();
}

WORK* made(PLW* p, int32_t kind, int32_t sub = 0) {
  pls26_set(p, kind, sub);
  return newest();
}

// Frames until the list is empty, at most `limit`.
int32_t frames_to_release(int32_t limit) {
  int32_t n = 0;
  while (Work_chain_ctr[0] != 0 && n < limit) {
    run_lists();
    n++;
  }
  return n;
}

}  // namespace

TEST(pls26, the_creator_stores_the_owners_place_and_makes_kinds_0_to_13_only) {
  PLW* p = fresh_owner();
  uint32_t at = pls26_set(p, 13, 54);
  WORK* w = newest();
  ASSERT_TRUE(w != nullptr);
  EXPECT_EQ(at, port_addr(w));
  EXPECT_EQ(w->x_int, -60);
  EXPECT_EQ(w->kind[1], 54);
  uint32_t before = hole_calls("pls26_set: kind past pls26_jmp_tbl__44");
  EXPECT_EQ(pls26_set(p, 14, 0), 0u);
  EXPECT_EQ(hole_calls("pls26_set: kind past pls26_jmp_tbl__44"), before + 1);
  EXPECT_EQ(Work_chain_ctr[0], 1);
  done();
}

TEST(pls26, kinds_0_to_2_go_the_first_frame_the_special_is_not_2_and_kind_0_plays_two_timed_parts) {
  const int32_t kind_cases[] = {0, 1, 2};
  for (int32_t kind : kind_cases) {
    CASE("kind", kind);
    PLW* p = fresh_owner();
    made(p, kind);
    run_frames(3);
    EXPECT_EQ(Work_chain_ctr[0], 1);
    p->special_no = 3;
    run_lists();
    EXPECT_EQ(Work_chain_ctr[0], 0);
  }
  CASE(nullptr, 0);

  PLW* p = fresh_owner();
  WORK* w = made(p, 0);
  run_frames(2);  // int, then step 0 restarts animation 22
  EXPECT_EQ(w->ss_char, 2200);
  run_frames(18);
  EXPECT_EQ(w->ss_char, 2300);
  run_frames(17);
  EXPECT_EQ(w->phase, 1);
  run_lists();
  EXPECT_EQ(w->phase, 2);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(frames_to_release(3), 1);
  done();
}

TEST(pls26, kind_5_shrinks_a_tenth_a_frame_and_kind_10_drifts_and_fades_for_ten_frames) {
  PLW* p = fresh_owner();
  WORK* w = made(p, 5);
  p->wk.x_int = 40;  // placed where it was made
  run_lists();
  EXPECT_EQ(w->x_int, -60);
  EXPECT_EQ(w->y_int, 70);
  float sx = w->scale_x;
  for (int i = 1; i <= 10; i++) {
    run_lists();
    sx = ps2_float_sub_aligned(sx, 0.1f);
    EXPECT_EQ(w->scale_x, sx);
    EXPECT_EQ(w->scale_y, sx);
    EXPECT_EQ(w->phase, i < 10 ? 1 : 2);
  }

  const uint8_t facing_cases[] = {1, 0};
  for (uint8_t facing : facing_cases) {
    CASE("facing", facing);
    p = fresh_owner();
    p->wk.facing = facing;
    w = made(p, 10, 60);
    run_lists();
    EXPECT_EQ(w->x_int, facing ? -110 : -10);
    EXPECT_EQ(w->y_int, 140);
    EXPECT_EQ(w->ss_char, 6000);
    EXPECT_EQ(w->trans_no, 5);
    int32_t x = w->x, y = w->y;
    float alpha = w->alpha;
    for (int i = 1; i <= 10; i++) {
      run_lists();
      alpha = ps2_float_sub_aligned(alpha, 0.1f);
      EXPECT_EQ(w->x, x + i * (facing ? -0x20000 : 0x20000));
      EXPECT_EQ(w->y, y - i * 0x10000);
      EXPECT_EQ(w->alpha, alpha);
    }
    EXPECT_EQ(w->phase, 2);
  }
  CASE(nullptr, 0);
  done();
}

TEST(pls26, kind_6_shows_on_the_owners_marked_frames_40_up_first_and_38_after_until_the_attack_ends) {
  PLW* p = fresh_owner();
  p->special_no = 3;
  p->airborne = 1;
  p->wk.frame_b2 = 0;
  WORK* first = made(p, 6, 0);
  WORK* second = made(p, 6, 1);
  run_lists();
  EXPECT_EQ(first->y_int, 70);
  EXPECT_EQ(first->x_int, -69);
  EXPECT_EQ(first->shown, 0);
  EXPECT_EQ(first->alpha, 1.0f);
  EXPECT_TRUE(near(second->alpha, 0.35f));
  EXPECT_EQ(second->ss_char, 3100);
  p->wk.frame_b2 = 4;
  run_lists();
  EXPECT_EQ(first->y_int, 68);
  EXPECT_NE(first->shown, 0);
  p->wk.frame_b2 = 0;
  run_lists();
  EXPECT_EQ(first->shown, 0);
  EXPECT_EQ(first->phase, 1);
  p->special_no = 8;
  run_lists();
  EXPECT_EQ(first->phase, 1);
  p->airborne = 0;
  run_lists();
  EXPECT_EQ(first->phase, 2);
  EXPECT_EQ(second->phase, 2);
  done();
}

TEST(pls26, the_frame_selected_offsets_read_their_record_and_an_index_past_the_table_stays_on_the_owner) {
  struct Case {
    int32_t kind;
    uint8_t marker;
    int16_t x, y;
    const char* hole;
  } cases[] = {
      {1, 3, -90, 53, nullptr},   {1, 8, -60, 30, "ty01_pos_tbl__110[8]"},
      {12, 1, -60, 50, nullptr},  {12, 8, -130, 57, nullptr},
      {12, 0, -60, 30, "type0C_tbl__313[-1]"}, {12, 9, -60, 30, "type0C_tbl__313[8]"},
  };
  for (const Case& c : cases) {
    CASE("marker", c.marker);
    PLW* p = fresh_owner();
    p->wk.frame_b2 = c.marker;
    uint32_t before = c.hole ? hole_calls(c.hole) : 0;
    WORK* w = made(p, c.kind);
    run_lists();
    EXPECT_EQ(w->x_int, c.x);
    EXPECT_EQ(w->y_int, c.y);
    if (c.hole) EXPECT_EQ(hole_calls(c.hole), before + 1);
  }
  CASE(nullptr, 0);

  // Kind 1 rides the owner at its current marker's record, at half the owner's scale.
  PLW* p = fresh_owner();
  p->wk.frame_b2 = 1;
  WORK* w = made(p, 1);
  run_lists();
  EXPECT_EQ(w->scale_x, 0.5f);
  p->wk.frame_b2 = 2;
  p->wk.x_int = 0;
  run_lists();
  EXPECT_EQ(w->x_int, -20);
  EXPECT_EQ(w->y_int, 52);
  done();
}

TEST(pls26, kind_11_rides_its_shell_until_the_shell_dies_and_kind_13_stops_the_sound_as_it_ends) {
  PLW* p = fresh_owner();
  Hitck_init();
  HITCK_WORK* s = Pull_hitck(nullptr, 0, pull_top);
  s->wk.owner = port_addr(p);
  s->wk.phase = 1;
  s->wk.x_int = 100;
  s->wk.facing = 0;
  p->registered_work = port_addr(s);
  WORK* w = made(p, 11);
  run_lists();
  EXPECT_EQ(w->x_int, 100);
  EXPECT_EQ(w->target, port_addr(s));
  s->wk.x_int = 130;
  run_lists();
  EXPECT_EQ(w->x_int, 130);
  EXPECT_EQ(w->facing, 0);
  s->wk.phase = 2;
  run_lists();
  EXPECT_EQ(w->phase, 2);
  EXPECT_EQ(frames_to_release(3), 1);
  // No shell at +940: gone at once.
  p->registered_work = 0;
  w = made(p, 11);
  run_lists();
  EXPECT_EQ(w->phase, 2);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(frames_to_release(3), 1);

  // Kind 13: at the animation's end, or earlier when the owner's marker falls to 0.
  const uint8_t marker_falls_cases[] = {0, 1};
  for (uint8_t marker_falls : marker_falls_cases) {
    CASE("marker falls", marker_falls);
    p = fresh_owner();
    p->wk.frame_b2 = 2;
    w = made(p, 13, 54);
    run_lists();
    EXPECT_EQ(w->ss_char, 5400);
    if (marker_falls) p->wk.frame_b2 = 0;
    int32_t frames = 0;
    while (w->phase == 1 && frames < 10) {
      run_lists();
      frames++;
    }
    EXPECT_EQ(frames, marker_falls ? 1 : 3);
    EXPECT_EQ(sound_stops, 1);
    run_lists();
    EXPECT_EQ(sound_stops, 1);
  }
  CASE(nullptr, 0);

  // The owner's damage takes every one of its objects on the next frame.
  p = fresh_owner();
  made(p, 7);
  made(p, 3);
  made(p, 0);
  run_lists();
  p->reaction_402[0] = 1;
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);
  EXPECT_EQ(Work_free_ctr, 300);
  done();
}
