// Stage 0x07: the light's fall through the first rounds, the third round's event with its slides
// and voice, the round board, the lamps, the side-chosen loops, the marks, the path followers
// with their children and the shake of a pinned player.
#include <math.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "tests/module/stages/stage_objects_fixture.h"

using namespace stage_objects_test;

namespace {

constexpr uint32_t light_at = 61, event_at = 62, timer_at = 64;

WORK* wk(STAGE_WORK* w) { return reinterpret_cast<WORK*>(w); }

void fade_levels() {
  for (int32_t v = 0; v < 8; v++) st07_s000_fad[v] = 0.2f + 0.1f * static_cast<float>(v);
}

// A stage of the given objects with `rounds` rounds fought, its routine started.
void stage_of(const object* objects, int32_t n, int32_t rounds) {
  make_stage(7, objects, n);
  sys_work()->round_no = static_cast<uint8_t>(rounds);
  start();
}

// The event over: every slide has arrived (the routine then holds).
void event_done() {
  scroll_work[light_at] = 3;
  scroll_work[event_at] = 4;
}

void players_at(int16_t x1, int16_t x2) {
  player_work[0].wk.x_int = x1;
  player_work[1].wk.x_int = x2;
}

}  // namespace

TEST(st07, the_first_rounds_darken_in_three_steps) {
  fade_levels();
  const object objects[] = {{0x01, 0, 1, 0.0f, 0.0f, 0.0f, 0}, {0x01, 2, 1, 0.0f, 0.0f, 0.0f, 0},
                            {0x02, 0, 1, 0.0f, 0.0f, 0.0f, 0}, {0x06, 0, 15, 0.0f, 0.0f, 0.0f, 0},
                            {0x0f, 0, 1, 0.0f, 0.0f, 0.0f, 0}, {0x03, 0, 1, 0.0f, 0.0f, 0.0f, 50},
                            {0x03, 1, 1, 0.0f, 0.0f, 0.0f, 50}};
  stage_of(objects, 7, 0);
  int32_t reached[4] = {0, 0, 0, 0}, fall[2] = {0, 0}, at_level[2] = {0, 0};
  for (int32_t f = 1; f <= 2400; f++) {
    frame();
    const uint8_t s = state_u8(light_at);
    if (reached[s] == 0) reached[s] = f;
    if (f == 600) EXPECT_EQ(state_s16(timer_at), -601);
    for (int32_t k = 0; k < 2; k++) {
      const float c = nth(k)->colour[0];
      const float level = st07_s000_fad[k == 0 ? 0 : 2];
      if (fall[k] == 0 && c < 1.0f) fall[k] = f;
      if (at_level[k] == 0 && c == level) at_level[k] = f;
      if (at_level[k] != 0) EXPECT_EQ(c, level);  // and holds
    }
    if (f == 700) {
      EXPECT_EQ(nth(2)->alpha, 0.0f);         // no alpha before state 2
      EXPECT_EQ(nth(3)->model_no, 5);         // the first model: base - 10
      EXPECT_EQ(nth(4)->colour[0], 0.5f);     // half colour until state 2
      EXPECT_EQ(nth(5)->shown, 0);            // the late turner waits hidden
      EXPECT_EQ(nth(6)->ang[1], ps2_float_div(stage_f32(50 - 700), 10.0f));
    }
    if (f == 1000) {
      EXPECT_EQ(nth(2)->draw_flags, 0x20u);
      EXPECT_TRUE(nth(2)->alpha > 0.3f && nth(2)->alpha < 1.0f);
      EXPECT_EQ(nth(3)->draw_flags, 0x400u);
      EXPECT_TRUE(nth(3)->colour[0] > 0.5f && nth(3)->colour[0] < 1.0f);
      EXPECT_TRUE(nth(4)->colour[0] > 0.5f && nth(4)->colour[0] < 1.0f);
    }
  }
  EXPECT_EQ(reached[1], 600);
  EXPECT_EQ(reached[2], 799);
  EXPECT_EQ(reached[3], 1799);
  EXPECT_EQ(fall[0], 799);  // from state 2
  EXPECT_EQ(fall[1], 600);  // variant 2: from state 1
  EXPECT_EQ(at_level[0], 799 + 999);
  EXPECT_EQ(at_level[1], 600 + 999);
  EXPECT_EQ(nth(2)->alpha, 0.3f);
  EXPECT_EQ(nth(3)->model_no, 15);  // swapped for the second model
  EXPECT_EQ(nth(3)->draw_flags, 0u);
  EXPECT_EQ(nth(4)->colour[0], 1.0f);
  EXPECT_EQ(nth(4)->draw_flags, 3u);
  EXPECT_EQ(nth(5)->shown, 1);  // the late turner turns once the light is out
  EXPECT_EQ(Work_chain_ctr[work_list_stage], 6);  // the early turner erased itself at state 3
}

TEST(st07, the_third_round_slides_in_and_sounds_the_voice_three_times) {
  recording r;
  fade_levels();
  const object objects[] = {{0x07, 0, 1, 10.0f, 0.0f, 0.0f, 0}, {0x07, 1, 1, 10.0f, 0.0f, 0.0f, 0},
                            {0x0b, 4, 1, 10.0f, 0.0f, 0.0f, 0}, {0x02, 0, 1, 0.0f, 0.0f, 0.0f, 0},
                            {0x01, 3, 4, 0.0f, 0.0f, 0.0f, 0}, {0x01, 5, 4, 0.0f, 0.0f, 0.0f, 0},
                            {0x01, 1, 4, 0.0f, 0.0f, 0.0f, 0}, {0x05, 1, 2, 0.0f, 0.0f, 0.0f, 3}};
  make_stage(7, objects, 8);
  sys_work()->round_no = 2;
  frame();
  EXPECT_EQ(nth(0)->pos[0], 10.0f - 100.0f);  // T = 0 before the routine starts: 50 x d out
  EXPECT_EQ(nth(1)->pos[0], 10.0f + 100.0f);
  EXPECT_EQ(nth(2)->pos[0], 10.0f + 100.0f);  // a mark of side 1: d = 2
  EXPECT_EQ(Work_chain_ctr[work_list_stage], 7);  // the alpha object erased itself
  EXPECT_EQ(calls_of("sw_vo(8)"), 2);  // once for each sliding object
  frame();
  int32_t states[5] = {0, 1, 0, 0, 0}, arrived = 0, voices[3] = {0, 0, 0}, nv = 0;
  for (int32_t f = 1; f <= 200; f++) {
    const int32_t before = calls_of("st_vo(10)");
    frame();
    const uint8_t e = state_u8(event_at);
    if (states[e] == 0) states[e] = f;
    if (arrived == 0 && nth(0)->phase == 1) arrived = f;
    if (calls_of("st_vo(10)") > before && nv < 3) voices[nv++] = f;
    if (f == 20) EXPECT_EQ(nth(0)->pos[0], ps2_float_add_aligned(10.0f, stage_f32(-2 * 30)));
    if (f == 100) {
      const float f3 = st07_s000_fad[3], f5 = st07_s000_fad[5];
      const float c = stage_f32(2);  // 89 + 8: two event steps
      EXPECT_EQ(nth(3)->model_no, 22);  // variant 3's lit model
      EXPECT_EQ(nth(3)->colour[0],
                ps2_float_add_aligned(f3, ps2_float_div(ps2_float_mul(ps2_float_sub_aligned(1.0f, f3), c), 12.0f)));
      EXPECT_EQ(nth(4)->base_model, 10);  // base + 6
      EXPECT_EQ(nth(4)->colour[0],
                ps2_float_add_aligned(f5, ps2_float_div(ps2_float_mul(ps2_float_sub_aligned(1.0f, f5), c), 12.0f)));
      EXPECT_TRUE(fabsf(nth(5)->colour[0] - (st07_s000_fad[1] - 0.1f * 2.0f / 12.0f)) < 1e-6f);
    }
  }
  EXPECT_EQ(states[2], 50);
  EXPECT_EQ(states[3], 89);
  EXPECT_EQ(states[4], 137);
  EXPECT_EQ(arrived, 50);
  EXPECT_EQ(nth(0)->pos[0], 10.0f);
  EXPECT_EQ(nth(0)->draw_flags, 0u);
  EXPECT_EQ(calls_of("st_vo(10)"), 3);
  EXPECT_EQ(voices[0], 105);
  EXPECT_EQ(voices[1], 121);
  EXPECT_EQ(voices[2], 137);
  EXPECT_EQ(calls_of("sw_vo(8)"), 2);  // and never again
  EXPECT_EQ(calls_of("sw_vo(9)"), 2);
  EXPECT_EQ(nth(3)->colour[0], 1.0f);
  EXPECT_TRUE(fabsf(nth(5)->colour[0] - (st07_s000_fad[1] - 0.1f)) < 1e-6f);
  EXPECT_EQ(nth(6)->shown, 1);  // the late object: 3 frames after state 3
  EXPECT_EQ(nth(6)->phase, 3);
  EXPECT_EQ(nth(6)->ang[0], 160.0f);
}

TEST(st07, later_rounds_show_the_end_colours_at_once) {
  fade_levels();
  const object objects[] = {{0x01, 3, 4, 0.0f, 0.0f, 0.0f, 0}, {0x01, 2, 4, 0.0f, 0.0f, 0.0f, 0},
                            {0x01, 4, 4, 0.0f, 0.0f, 0.0f, 0}};
  stage_of(objects, 3, 3);
  frame();
  EXPECT_EQ(nth(0)->colour[0], 1.0f);
  EXPECT_EQ(nth(0)->model_no, 4);  // no model switch
  EXPECT_EQ(nth(1)->colour[0], ps2_float_sub_aligned(st07_s000_fad[2], 0.1f));
  EXPECT_EQ(nth(2)->colour[2], 1.0f);
  EXPECT_EQ(nth(2)->model_no, 7);  // variant 4 on the right: base + 3
  EXPECT_EQ(nth(2)->draw_flags, 0x401u);
}

TEST(st07, the_board_leads_with_the_round_then_walks_its_records) {
  for (int32_t n = 0; n < 16; n++) {
    st07_s032_chr[4 * n] = static_cast<int8_t>(40 + n);
    st07_s032_chr[4 * n + 1] = 2;
    st07_s032_chr[4 * n + 2] = 0;
    st07_s032_chr[4 * n + 3] = 3;
  }
  st07_s032_chr[4 * 2] = 78;  // the round model
  st07_s032_chr[4 * 3 + 1] = 0;  // a x b = 0: one frame
  st07_s032_chr[4 * 4 + 2] = 3;  // a jitter
  for (int32_t final_round = 0; final_round < 2; final_round++) {
    CASE("final", final_round);
    const object objects[] = {{0x04, 0, 1, 0.0f, 5.0f, 0.0f, 0}};
    stage_of(objects, 1, 2);
    sys_work()->final_round = static_cast<uint8_t>(final_round);
    const int32_t m = final_round ? 82 : 80;
    int32_t shown[64], changes = 0, y_off = 0;
    uint16_t last = 0;
    for (int32_t f = 1; f <= 300 && changes < 64; f++) {
      Work_move(work_list_stage);
      STAGE_WORK* w = nth(0);
      if (w->pos[1] != 5.0f) y_off++;
      if (f == 1 || w->model_no != last) {
        shown[changes++] = f;
        shown[changes++] = w->model_no;
        last = w->model_no;
      }
    }
    // (frame first shown, model): M, 83, 84, 85, 32, then records 1, 2 (M), 3, 4, 5
    const int32_t want[] = {1, m, 121, 83, 127, 84, 133, 85, 253, 32, 265, 41, 271, m, 277, 43, 278, 44, 284, 45};
    for (int32_t i = 0; i < 20; i++) EXPECT_EQ(shown[i], want[i]);
    EXPECT_EQ(y_off, 8 + 8 + 3);  // the two lead-in jitters and record 4's
  }
  // A new round under the board starts it again from its round model.
  STAGE_WORK* w = nth(0);
  sys_work()->final_round = 0;
  sys_work()->round_no = 3;
  Work_move(work_list_stage);
  EXPECT_EQ(w->phase, 0);
  Work_move(work_list_stage);
  EXPECT_EQ(w->model_no, 81);
  EXPECT_EQ(w->board_round, 3);
}

TEST(st07, lamps_show_vitality_and_condition) {
  for (int32_t n = 0; n < 32; n++) st07_s005_chr[n] = static_cast<int8_t>(20 + n);
  struct {
    int16_t lamp, vitality, full;
    uint8_t combo, decided;
    int32_t model;  // -1 hidden
  } cases[] = {
      {1, 100, 144, 0, 0, 14},  // r = 6: lamp 0's half step
      {1, 112, 144, 0, 0, 14},  // r = 6 (999 / 144)
      {1, 113, 144, 0, 0, 13},  // r = 7
      {1, 90, 144, 0, 0, 12},   // r = 5
      {3, 80, 144, 0, 0, 13},   // lamp 1, r = 4
      {3, 60, 144, 0, 0, 14},   // r = 3
      {5, 17, 144, 0, 0, 13},   // lamp 2, r = 1
      {5, 1, 144, 0, 0, 14},    // r = 0
      {5, -1, 144, 0, 0, 12},   // knocked out
      {1, 50, 0, 0, 0, 12},     // no full vitality to divide by
      {7, 144, 144, 0, 0, 13},  // player 2's first vitality lamp
      {7, 144, 144, 0, 1, -1},  // the round decided for player 2
      {0, 36, 144, 0, 0, 20},   // exactly a quarter: not state 2
      {0, 35, 144, 0, 0, 26},   // below a quarter: state 2
      {2, 100, 144, 2, 0, 30},  // the opponent's combo: state 3
      {4, 100, 144, 0, 1, 2 + 20},  // player 1 is not the winner
      {6, 100, 144, 0, 1, 3 + 12 + 12 + 20},  // player 2 won: state 4
      {10, 100, 144, 0, 0, 5 + 12 + 20},
      {12, 100, 144, 0, 0, -1},  // no such lamp
      {-1, 100, 144, 0, 0, -1},
  };
  for (size_t c = 0; c < sizeof cases / sizeof cases[0]; c++) {
    CASE("case", static_cast<int32_t>(c));
    const object objects[] = {{0x09, 0, 1, 0.0f, 0.0f, 0.0f, static_cast<uint16_t>(cases[c].lamp)}};
    stage_of(objects, 1, 2);
    event_done();
    PLW* p = &player_work[cases[c].lamp / 6 == 1 ? 1 : 0];
    PLW* o = &player_work[cases[c].lamp / 6 == 1 ? 0 : 1];
    player_work[0].opponent = port_addr(&player_work[1]);
    player_work[1].opponent = port_addr(&player_work[0]);
    player_work[1].side_no = 1;
    p->vitality = cases[c].vitality;
    p->vitality_max = cases[c].full;
    o->reaction_388 = cases[c].combo;
    sys_work()->round_over = cases[c].decided;
    sys_work()->winner = 1;
    frame();  // arrives
    frame();
    STAGE_WORK* w = nth(0);
    if (cases[c].model < 0) {
      EXPECT_EQ(w->shown, 0);
    } else {
      EXPECT_EQ(w->shown, 1);
      EXPECT_EQ(w->model_no, cases[c].model);
    }
  }
  // The status lamp blinks: state 1 in the second half of its 360-frame cycle.
  const object objects[] = {{0x09, 0, 1, 0.0f, 0.0f, 0.0f, 0}};
  stage_of(objects, 1, 2);
  event_done();
  player_work[0].vitality = player_work[0].vitality_max = 100;
  int32_t lit = 0;
  frame();
  for (int32_t f = 0; f < 360; f++) {
    frame();
    lit += nth(0)->model_no == 23;
  }
  EXPECT_EQ(lit, 179);
}

TEST(st07, kind10_takes_its_side_from_the_scroll) {
  for (int32_t n = 0; n < 12; n++) {
    st07_s036_pos[3 * n] = static_cast<float>(100 + n);
    st07_s036_pos[3 * n + 1] = 1.0f;
    st07_s036_pos[3 * n + 2] = 2.0f;
  }
  for (int32_t n = 0; n < 12; n++) st07_s036_ang[n] = static_cast<float>(n);
  const int8_t control[8] = {0, 0, 0, 0, 20, 1, 3, 0};
  memcpy(st07_s036_control, control, sizeof control);
  const object objects[] = {{0x0a, 1, 4, 0.0f, 0.0f, 0.0f, 0}, {0x0a, 7, 4, 0.0f, 0.0f, 0.0f, 0}};
  stage_of(objects, 2, 2);
  const int16_t scrolls[] = {21, 20, -5, 30};
  for (int32_t c = 0; c < 4; c++) {
    CASE("scroll", scrolls[c]);
    stage_test::scroll().x.whole = scrolls[c];
    frame();
    const bool right = scrolls[c] > 20;
    STAGE_WORK* w = nth(0);
    EXPECT_EQ(static_cast<int8_t>(w->stack), right ? 1 : -1);
    EXPECT_EQ(w->pos0[0], right ? 101.0f : 107.0f);
    EXPECT_EQ(w->ang[0], right ? 3.0f : 9.0f);
    // Sliding in from its side: 50 - T units of 2 (the routine's third frame on: T counts up).
    const float off = stage_f32((50 - state_s16(timer_at)) * (right ? 2 : -2));
    EXPECT_EQ(w->pos[0], ps2_float_add_aligned(w->pos0[0], off));
  }
  EXPECT_EQ(nth(1)->pos0[0], 0.0f);  // no control record 7: what it had
  event_done();
  frame();
  STAGE_WORK* w = nth(0);
  EXPECT_EQ(w->draw_flags, 0x1Fu);
  EXPECT_EQ(w->phase7, 0);  // set index 0
  float squash[40];
  uint16_t models[40];
  for (int32_t f = 0; f < 40; f++) {
    frame();
    squash[f] = w->scale[1];
    models[f] = w->model_no;
  }
  EXPECT_EQ(models[30], 4);
  EXPECT_EQ(models[31], 5);  // h = 31: the next picture
  EXPECT_EQ(squash[31], 0.85f);
  for (int32_t f = 32; f <= 35; f++) EXPECT_EQ(squash[f], 0.85f);  // g = 7..4 hold
  EXPECT_TRUE(fabsf(squash[36] - 1.0f) < 1e-6f);
  EXPECT_EQ(squash[37], 0.85f);
  EXPECT_TRUE(fabsf(squash[38] - 1.0f) < 1e-6f);
}

TEST(st07, marks_light_by_the_round_results_and_stay_lit) {
  const object objects[] = {{0x0b, 0, 30, 0.0f, 0.0f, 0.0f, 0}, {0x0b, 1, 30, 0.0f, 0.0f, 0.0f, 0},
                            {0x0b, 2, 30, 0.0f, 0.0f, 0.0f, 0}, {0x0b, 3, 30, 0.0f, 0.0f, 0.0f, 0}};
  stage_of(objects, 4, 2);
  player_work[1].team_member = 2;  // side 0's marks follow player 2's count
  frame();
  EXPECT_EQ(nth(0)->model_no, 31);
  EXPECT_EQ(nth(1)->model_no, 31);
  EXPECT_EQ(nth(2)->model_no, 30);
  EXPECT_EQ(nth(3)->model_no, 30);  // player 1's count is 0
  player_work[1].team_member = 0;
  sys_work()->match_won = 1;  // side 0
  frame();
  EXPECT_EQ(nth(2)->model_no, 31);
  EXPECT_EQ(nth(3)->model_no, 30);
  sys_work()->match_won = 0;
  frame();
  EXPECT_EQ(nth(0)->model_no, 31);  // latched
  EXPECT_EQ(nth(2)->model_no, 31);
  sys_work()->match_won = 2;
  frame();
  EXPECT_EQ(nth(3)->model_no, 31);
  // The first rounds: hidden and unlit.
  stage_of(objects, 4, 1);
  player_work[1].team_member = 3;
  frame();
  EXPECT_EQ(nth(0)->shown, 0);
  EXPECT_EQ(nth(0)->model_no, 30);
}

TEST(st07, kind12_makes_its_children_and_follows_the_players) {
  recording r;
  const uint8_t pairs[8] = {5, 13, 6, 14, 7, 13, 8, 14};
  memcpy(st07_0c_pull_type_tbl, pairs, sizeof pairs);
  for (int32_t n = 0; n < 4; n++) {
    st07_s028_pos_x[n] = st07_s030_pos_x[n] = static_cast<float>(10 * n);
    st07_s028_pos_z[n] = st07_s030_pos_z[n] = 0.0f;
    st07_s028_ang_x[n] = st07_s030_ang_x[n] = 0.0f;
    st07_s028_ang_y[n] = st07_s030_ang_y[n] = 0.0f;
  }
  const object objects[] = {{0x0c, 1, 1, 0.0f, 0.0f, 0.0f, 310}, {0x0c, 0, 1, 0.0f, 0.0f, 0.0f, 5}};
  stage_of(objects, 2, 2);
  frame();
  EXPECT_EQ(Work_chain_ctr[work_list_stage], 6);
  STAGE_WORK* a = nth(0);
  STAGE_WORK* c = nth(1);  // each made right after its parent: the second first
  EXPECT_EQ(c->kind, 14);
  EXPECT_EQ(c->model_no, 8);
  EXPECT_EQ(c->base_model, 8);
  EXPECT_EQ(c->owner, port_addr(a));
  EXPECT_EQ(c->owner_matrix, port_addr(a) + 192);
  EXPECT_EQ(c->draw_flags, 0x1000u);
  EXPECT_EQ(c->move, port_slot_of(stage_wk_move));
  EXPECT_EQ(nth(2)->kind, 13);
  EXPECT_EQ(nth(2)->model_no, 7);
  EXPECT_EQ(calls_of("pull(7,2)"), 4);
  STAGE_WORK* b = nth(3);
  EXPECT_EQ(nth(4)->model_no, 6);
  EXPECT_EQ(nth(5)->model_no, 5);
  event_done();
  frame();  // arrive
  players_at(100, 200);  // one left of 160
  for (int32_t f = 0; f < 20; f++) frame();
  EXPECT_EQ(a->counter, 319);
  EXPECT_EQ(b->counter, 25);
  players_at(200, 200);
  frame();
  EXPECT_EQ(a->counter, 318);
  EXPECT_EQ(a->pos[0], stg_tblmove_calc(port_addr(st07_s028_pos_x), 480, 318, 3));
  players_at(-160, -170);
  for (int32_t f = 0; f < 30; f++) frame();
  EXPECT_EQ(b->counter, 0);
  players_at(-160, -159);  // one not far enough left
  frame();
  EXPECT_EQ(b->counter, 1);
  EXPECT_EQ(b->pos[0], stg_tblmove_calc(port_addr(st07_s030_pos_x), 360, 1, 3));
  // An empty pool: fewer children, the parent as before.
  stage_of(objects, 2, 2);
  stage_test::pool_of(1);
  frame();
  EXPECT_EQ(Work_chain_ctr[work_list_stage], 3);
  EXPECT_EQ(nth(0)->phase, 1);
}

TEST(st07, a_pinned_player_shakes_variant4_every_eleven_frames) {
  fade_levels();
  const object objects[] = {{0x01, 4, 4, 6.0f, 0.0f, 0.0f, 0}};
  stage_of(objects, 1, 0);
  STAGE_WORK* w = nth(0);
  w->ang0[1] = 20.0f;
  player_work[1].reaction_402[0] = 1;
  player_work[1].edge_pushed = 2;
  int32_t starts = 0, first = 0;
  for (int32_t f = 1; f <= 44; f++) {
    frame();
    if (w->timer == 10) {
      starts++;
      if (first == 0) first = f;
      EXPECT_EQ(w->draw_flags, 0x401u);  // armed on a frame without a shake
    } else {
      EXPECT_EQ(w->draw_flags, 0x405u);
      EXPECT_EQ(w->ang[1], ps2_float_mul(20.0f, sinf(ps2_float_div(ps2_float_mul(stage_f32(9 * w->timer), 3.1415927f),
                                                                    180.0f))));
    }
  }
  EXPECT_EQ(first, 1);
  EXPECT_EQ(starts, 4);
  EXPECT_EQ(w->pos[0], 6.0f);
  EXPECT_EQ(w->ang[2], 20.0f);
  // An airborne player or none at the edge: no shake; the other side mirrors.
  player_work[1].airborne = -1;
  for (int32_t f = 0; f < 11; f++) frame();
  EXPECT_EQ(w->timer, 0);
  stage_test::scroll().x.whole = -1;
  frame();
  EXPECT_EQ(w->pos[0], -6.0f);
  EXPECT_EQ(w->ang[2], -20.0f);
  EXPECT_EQ(w->model_no, 4);
  STAGE_WORK probe{};
  PLW pinned{};
  pinned.reaction_402[0] = 1;
  pinned.edge_pushed = 1;
  st07_01_check_sub(wk(&probe), &pinned);
  EXPECT_EQ(probe.timer, 10);
}

TEST(st07, the_match_goes_on_from_round_to_round) {
  recording r;
  const object objects[] = {{0x07, 0, 1, 10.0f, 0.0f, 0.0f, 0}, {0x02, 0, 1, 0.0f, 0.0f, 0.0f, 0}};
  stage_of(objects, 2, 0);
  for (int32_t f = 0; f < 1900; f++) frame();
  EXPECT_EQ(state_u8(light_at), 3);
  sys_work()->round_no = 1;  // the second round: the light holds where the first left it
  for (int32_t f = 0; f < 100; f++) frame();
  EXPECT_EQ(state_u8(light_at), 3);
  EXPECT_EQ(state_s16(timer_at), -1800);
  EXPECT_EQ(Work_chain_ctr[work_list_stage], 2);
  sys_work()->round_no = 2;  // the third: the event starts once, from T = 0
  frame();
  EXPECT_EQ(state_u8(event_at), 1);
  EXPECT_EQ(nth(0)->pos[0], ps2_float_add_aligned(10.0f, stage_f32(49 * -2)));
  EXPECT_EQ(Work_chain_ctr[work_list_stage], 1);
  int32_t arrived = 0;
  for (int32_t f = 2; f <= 300; f++) {
    frame();
    if (arrived == 0 && nth(0)->phase == 1) arrived = f;
  }
  EXPECT_EQ(arrived, 50);
  EXPECT_EQ(state_u8(event_at), 4);
  sys_work()->round_no = 3;
  for (int32_t f = 0; f < 200; f++) frame();
  EXPECT_EQ(calls_of("st_vo(10)"), 3);  // the event does not run again
  EXPECT_EQ(calls_of("sw_vo(8)"), 1);
}
