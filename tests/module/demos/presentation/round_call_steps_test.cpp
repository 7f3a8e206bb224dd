// The fight presentation's steps: the controllers' voices, lettering and lifetimes, the pieces'
// motion, hold and vanish by their controller's frame, and the result controller's sounds.
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "tests/module/demos/presentation/present_fixture.h"
#include "tests/module/flow/scene_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace present_test;

namespace {

// A controller outside list 6, counted by hand; one piece of a kind in list 6.
PRESENT_WORK* controller() { return present_of(Pull_work(nullptr, 3, pull_end)); }

PRESENT_WORK* child(PRESENT_WORK* owner, uint8_t kind, int16_t appear, int16_t arrive, uint8_t vanish) {
  PRESENT_WORK* p = present_pull(present_list, pull_top, port_slot_of(&dm09_00_move_0016C440), kind);
  p->owner = port_addr(owner);
  p->frame = appear;
  p->life = arrive;
  p->vanish = vanish;
  return p;
}

// Runs the piece once for the controller's frame, then advances the controller.
void frame(PRESENT_WORK* owner, PRESENT_WORK* p) {
  dm09_00_move_0016C440(work_of(p));
  owner->frame++;
}

// Label pieces of a part number in list 6.
int32_t pieces_of_part(int32_t part) {
  PRESENT_WORK* p[64];
  int32_t n = made_at_head(present_list, p, 64), count = 0;
  for (int32_t i = 0; i < n; i++) count += p[i]->kind != 0 && p[i]->part == part ? 1 : 0;
  return count;
}

}  // namespace

TEST(round_call_steps, round_call_voice_and_lettering) {
  struct row {
    const char* what;
    uint8_t mode, final_round, round_no, stage, c1, c2;
    int32_t voice;
    int32_t label_part, labels;  // label pieces of that part (three a label)
    int32_t digit_part, digits;
  };
  const row rows[] = {
      {"round 2 by the sum", 0, 0, 1, 2, 3, 4, 129, 10, 3, 2, 3},
      {"round 10 lettering twice", 0, 0, 9, 0, 0, 0, 128, 10, 6, 10, 6},
      {"from round 11 only the word", 0, 0, 10, 0, 0, 1, 130, 12, 3, 11, 0},
      {"final round", 0, 1, 3, 0, 0, 0, 131, 11, 3, 4, 0},
      {"training, final round too", 3, 1, 3, 0, 0, 0, 137, 12, 3, 11, 0},
      {"survival", 1, 0, 0, 0, 0, 0, 137, 12, 3, 10, 0},
      {"network mode counts as arcade", 5, 0, 0, 1, 1, 0, 130, 10, 3, 1, 3},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    SYSTEM_WORK* s = flow_test::fresh_game();
    // Common pieces that no label check counts.
    memset(dm09_round_common_tbl00, 0, sizeof dm09_round_common_tbl00);
    for (uint32_t k = 0; k < 7; k++) {
      dm09_round_common_tbl00[36 * k] = 99;
      dm09_round_common_tbl00[36 * k + 4] = 5;
    }
    s->game_mode = r.mode;
    s->final_round = r.final_round;
    s->round_no = r.round_no;
    stage_type = r.stage;
    player_work[0].wk.char_id = r.c1;
    player_work[1].wk.char_id = r.c2;
    dm09_round_set();
    PRESENT_WORK* c[1];
    ASSERT_EQ(made_at_head(present_list, c, 1), 1);
    flow_test::watch_sounds();
    Work_move(present_list);
    flow_test::unwatch_sounds();
    ASSERT_EQ(flow_test::sound_count, 1);
    EXPECT_EQ(flow_test::sounds[0].id, r.voice);
    EXPECT_EQ(pieces_of_part(r.label_part), r.labels);
    if (r.digit_part != r.label_part) EXPECT_EQ(pieces_of_part(r.digit_part), r.digits);
    // The seven common pieces follow the round call.
    int32_t followers = 0;
    for (uint32_t k = 0; k < work_pool_size; k++)
      followers += Global_work[k].list == present_list && Global_work[k].owner == port_addr(c[0]) ? 1 : 0;
    EXPECT_EQ(followers, 7 + (r.labels + r.digits - (r.digit_part == r.label_part ? r.digits : 0)));
  }

  // Lifetimes: the round call ends the frame after its counter reaches 900, the fight call
  // (voice 132) after 300.
  const struct {
    int32_t (*make)();
    int32_t frames, voice;
  } lives[] = {{dm09_round_set, 900, -1}, {dm09_fight_set, 299, 132}};
  for (const auto& l : lives) {
    CASE("lifetime", l.frames);
    flow_test::fresh_game();
    l.make();
    PRESENT_WORK* c[1];
    made_at_head(present_list, c, 1);
    flow_test::watch_sounds();
    dm09_00_move_0016C440(work_of(c[0]));
    flow_test::unwatch_sounds();
    if (l.voice > 0) EXPECT_EQ(flow_test::sounds[0].id, l.voice);
    for (int32_t f = 1; f < l.frames; f++) dm09_00_move_0016C440(work_of(c[0]));
    EXPECT_EQ(c[0]->phase, 1);
    dm09_00_move_0016C440(work_of(c[0]));
    EXPECT_EQ(c[0]->phase, 2);
    uint32_t before = static_cast<uint32_t>(Work_free_ctr);
    dm09_00_move_0016C440(work_of(c[0]));
    EXPECT_EQ(static_cast<uint32_t>(Work_free_ctr), before + 1);
  }
}

TEST(round_call_steps, pieces_move_hold_and_vanish_by_their_controller) {
  // From (0, 0, 0) to (10, 0, 0) between controller frames 0 and 4.
  const struct {
    uint8_t kind;
    float at[4];
  } moves[] = {{5, {2.5f, 5.0f, 7.5f, 10.0f}}, {6, {1, 3, 6, 10}}, {7, {4, 7, 9, 10}}, {10, {4, 7, 9, 10}}};
  for (const auto& m : moves) {
    CASE("kind", m.kind);
    flow_test::fresh_game();
    PRESENT_WORK* o = controller();
    PRESENT_WORK* p = child(o, m.kind, 0, 4, 20);
    p->goal[0] = 10.0f;
    float* v = m.kind >= 8 ? p->scale : p->pos;
    for (int32_t f = 0; f < 4; f++) {
      frame(o, p);
      EXPECT_EQ(v[0], m.at[f]);
      EXPECT_EQ(p->shown, 1);
    }
    EXPECT_EQ(p->draw_flags & 0x10u, m.kind >= 8 ? 0x10u : 0u);
    // Held at the end until the vanish frame, then five frames of alpha.
    while (o->frame < 20) frame(o, p);
    EXPECT_EQ(v[0], 10.0f);
    EXPECT_EQ(p->phase, 2);
    const float alpha[4] = {0.8f, 0.6f, 0.4f, 0.2f};
    for (int32_t k = 0; k < 4; k++) {
      frame(o, p);
      EXPECT_TRUE(fabsf(p->alpha - alpha[k]) < 1e-6f);
      EXPECT_EQ(p->shown, 1);
    }
    EXPECT_EQ(p->draw_flags & 0x20u, 0x20u);
    frame(o, p);
    EXPECT_EQ(p->shown, 0);
    EXPECT_EQ(Work_chain_ctr[present_list], 1);
    frame(o, p);
    EXPECT_EQ(Work_chain_ctr[present_list], 0);
  }

  // A piece created after its start frame starts at once, counting from the controller's frame;
  // one whose arrive frame is not after it does not move.
  flow_test::fresh_game();
  PRESENT_WORK* o = controller();
  o->frame = 2;
  PRESENT_WORK* late = child(o, 5, 0, 4, 30);
  late->goal[0] = 10.0f;
  PRESENT_WORK* still = child(o, 5, 0, 2, 30);
  still->goal[0] = 10.0f;
  dm09_00_move_0016C440(work_of(late));
  dm09_00_move_0016C440(work_of(still));
  EXPECT_EQ(late->pos[0], 5.0f);
  EXPECT_EQ(still->pos[0], 0.0f);
  EXPECT_EQ(still->shown, 1);

  // Model part 14 of the scaling kinds vanishes over 20 frames at 0.05.
  flow_test::fresh_game();
  o = controller();
  PRESENT_WORK* p = child(o, 9, 0, 1, 3);
  p->part = 14;
  p->scale[0] = 1.0f;
  p->goal[0] = 1.0f;
  while (o->frame <= 3) frame(o, p);
  EXPECT_TRUE(fabsf(p->step[0] - 0.05f) < 1e-7f);
  EXPECT_TRUE(fabsf(p->alpha - 0.95f) < 1e-6f);

  // Darkening instead: a fifth of the colour a frame, the alpha untouched.
  flow_test::fresh_game();
  o = controller();
  p = child(o, 5, 0, 1, 2);
  p->vanish_style = 1;
  p->colour[0] = p->colour[1] = p->colour[2] = 1.0f;
  p->alpha = 0.5f;
  while (o->frame <= 2) frame(o, p);
  EXPECT_TRUE(fabsf(p->step[0] - 0.2f) < 1e-7f);
  EXPECT_TRUE(fabsf(p->colour[2] - 0.8f) < 1e-6f);
  EXPECT_EQ(p->alpha, 0.5f);
  for (int32_t k = 0; k < 4; k++) frame(o, p);
  EXPECT_EQ(p->shown, 0);
  EXPECT_TRUE(p->colour[0] > 0.1f);  // hidden one step before black

  // A piece whose owner is no work of the pool hides and goes.
  flow_test::fresh_game();
  p = child(controller(), 5, 0, 4, 20);
  p->owner = 12345;
  dm09_00_move_0016C440(work_of(p));
  EXPECT_EQ(Work_chain_ctr[present_list], 0);
}

TEST(round_call_steps, glow_pieces_end_after_their_last_frame) {
  const struct {
    uint8_t kind;
    int16_t last;
  } glows[] = {{11, 65}, {12, 45}, {13, 40}};
  for (const auto& g : glows) {
    CASE("kind", g.kind);
    flow_test::fresh_game();
    PRESENT_WORK* o = controller();
    PRESENT_WORK* p = child(o, g.kind, 5, 15, 90);
    p->goal[0] = p->goal[1] = 2.0f;
    p->scale[0] = p->scale[1] = 1.0f;
    while (o->frame < 5) frame(o, p);
    EXPECT_EQ(p->shown, 0);
    frame(o, p);
    EXPECT_EQ(p->shown, 1);
    EXPECT_EQ(p->alpha, 0.8f);
    EXPECT_TRUE(fabsf(p->step[0] - 0.1f) < 1e-7f);  // (2 - 1) / 10
    EXPECT_EQ(p->goal[0], 0.0f);
    while (o->frame <= g.last) frame(o, p);
    EXPECT_EQ(p->shown, 1);
    EXPECT_EQ(p->alpha, 0.0f);  // faded out before the end
    frame(o, p);
    EXPECT_EQ(p->shown, 0);
    frame(o, p);
    EXPECT_EQ(Work_chain_ctr[present_list], 0);
  }
}

TEST(round_call_steps, result_controller_sounds_and_pieces) {
  struct row {
    const char* what;
    uint8_t code, finish;
    int32_t now[3];  // sounds on the first frame, 0 ends
    int32_t pieces;
  };
  const row rows[] = {
      {"KO", 0, 0, {133, 104, 0}, 10},        {"KO after finish 3", 0, 3, {133, 0, 0}, 10},
      {"KO after finish 4", 0, 4, {0, 0, 0}, 10}, {"KO after the finishing move", 0, 2, {0, 0, 0}, 10},
      {"double KO", 1, 0, {135, 104, 0}, 11}, {"draw", 2, 0, {0, 0, 0}, 10},
      {"time over", 3, 0, {136, 0, 0}, 10},   {"unknown result", 5, 0, {0, 0, 0}, 0},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    SYSTEM_WORK* s = flow_test::fresh_game();
    PRESENT_WORK* c = present_pull(3, pull_end, 0, 4);
    c->sub_kind = r.code;
    s->finish_kind = r.finish;
    flow_test::watch_sounds();
    dm09_00_0004(work_of(c));
    int32_t expected = 0;
    while (expected < 3 && r.now[expected] != 0) expected++;
    ASSERT_EQ(flow_test::sound_count, expected);
    for (int32_t k = 0; k < expected; k++) EXPECT_EQ(flow_test::sounds[k].id, r.now[k]);
    EXPECT_EQ(Work_chain_ctr[present_list], r.pieces);
    // The finishing move's KO sound comes 15 frames later.
    for (int32_t f = 1; f <= 15 && c->phase == 1; f++) {
      flow_test::sound_count = 0;
      dm09_00_0004(work_of(c));
      bool late = r.finish == 2 && f == 15;
      ASSERT_EQ(flow_test::sound_count, late ? 1 : 0);
      if (late) EXPECT_EQ(flow_test::sounds[0].id, 133);
    }
    flow_test::unwatch_sounds();
    EXPECT_EQ(c->phase, r.code <= 3 ? 1 : 2);
    EXPECT_EQ(c->life, r.code <= 3 ? 900 : 0);
  }
}

TEST(round_call_steps, kinds_past_the_table_are_holes) {
  flow_test::fresh_game();
  PRESENT_WORK* p = present_pull(present_list, pull_top, port_slot_of(&dm09_00_move_0016C440), 14);
  uint32_t holes = flow_test::hole_calls("dm09_00_move_jp__38[14]");
  Work_move(present_list);
  EXPECT_EQ(flow_test::hole_calls("dm09_00_move_jp__38[14]"), holes + 1);
  // The timed sign's table has one cell.
  p->kind = 1;
  p->sub_kind = 1;
  holes = flow_test::hole_calls("dm09_00_0001_jp__64[1]");
  Work_move(present_list);
  EXPECT_EQ(flow_test::hole_calls("dm09_00_0001_jp__64[1]"), holes + 1);
  p->sub_kind = 0;
  Work_move(present_list);
  EXPECT_EQ(p->shown, 1);  // the sign's first frame
}
