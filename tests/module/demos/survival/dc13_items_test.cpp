// Survival's dc13 items: the chart entries and their covered boss places, the marker, the
// opponent cards' flip, the roulette card and its counter, the banner and its highlight, and
// indices outside the tables.
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/demos/survival/dc13_item.h"
#include "tests/module/flow/game_flow_fixture.h"
#include "tests/module/framework/module_test.h"

namespace {

DC13_FIELDS* fields() { return reinterpret_cast<DC13_FIELDS*>(SystemWork + dc13_fields_offset); }

// A fresh game with chart point i at (i, 100 + i, -9), scales {k + 1, k + 2, 1} and player 1's
// progress, course and win count.
SYSTEM_WORK* fresh_items(int8_t progress, uint8_t course = 0) {
  SYSTEM_WORK* s = flow_test::fresh_game();
  for (int32_t i = 0; i < 84; i++) {
    dc13_pos00[3 * i] = static_cast<float>(i);
    dc13_pos00[3 * i + 1] = 100.0f + i;
    dc13_pos00[3 * i + 2] = -9.0f;
  }
  for (int32_t k = 0; k < 4; k++) {
    dc13_scl00[3 * k] = k + 1.0f;
    dc13_scl00[3 * k + 1] = k + 2.0f;
    dc13_scl00[3 * k + 2] = 1.0f;
  }
  for (int32_t i = 0; i < 192; i++) survival_em_tbl[i] = static_cast<uint8_t>(i % 48);
  for (int32_t v = 0; v < 8; v++) wait_time_tbl__347[v] = static_cast<int16_t>(2 * v);
  player_work[0].stages_cleared = static_cast<uint8_t>(progress);
  player_work[0].line_choice = course;
  req_flag = 0;
  return s;
}

DC13_ITEM* item(uint8_t id, uint8_t var = 0, uint8_t var2 = 0, int32_t pos_index = 0, int32_t scale_index = 0) {
  WORK* w = Pull_work(nullptr, 5, pull_top);
  w->shown = 1;
  w->move = port_slot_of(&dc13_move);
  DC13_ITEM* it = dc13_item(w);
  it->owner_plw = port_addr(&player_work[0]);
  it->dc13_id = id;
  it->item_var = var;
  it->item_var2 = var2;
  it->pos_index = pos_index;
  it->scale_index = scale_index;
  return it;
}

void step(DC13_ITEM* it, int32_t frames = 1) {
  for (int32_t f = 0; f < frames; f++) dc13_move(reinterpret_cast<WORK*>(it));
}

bool in_list(const DC13_ITEM* it) { return work_linked(reinterpret_cast<const WORK*>(it)); }

}  // namespace

TEST(dc13_items, chart_entries_cover_the_boss_places_until_they_are_reached) {
  struct row {
    int32_t pos_index;
    int8_t progress;
    bool covered;
  };
  const row rows[] = {{46, 45, true}, {46, 46, false}, {47, 46, true}, {47, 47, false}, {12, 0, false}};
  for (const row& r : rows) {
    CASE("entry", r.pos_index * 100 + r.progress);
    fresh_items(r.progress, 6);  // course 2 (the low two bits)
    DC13_ITEM* it = item(1, 1, 0, r.pos_index, 1);
    step(it);
    EXPECT_EQ(it->phase, 1);
    EXPECT_EQ(it->scale[0], 2.0f);
    EXPECT_EQ(it->tint[0], r.pos_index < r.progress ? 0.6f : 1.0f);
    uint8_t c = survival_em_tbl[96 + r.pos_index];
    if (r.covered) {
      EXPECT_EQ(it->model_no, 76);
      EXPECT_EQ(it->draw_flags, 0x411u);
    } else {
      EXPECT_EQ(it->model_no, c / 16 + 6);
      EXPECT_EQ(it->model_copy, c / 16 + 6);
      EXPECT_EQ(it->draw_flags, 0x4411u);
      EXPECT_EQ(it->uv_ofs[0], 0.25f * ((c % 16) % 4));
      EXPECT_EQ(it->uv_ofs[1], 0.25f * ((c % 16) / 4));
    }
    EXPECT_EQ(it->model_set, port_data_addr_model_work + 64);
  }
  // After its delay (variant 1: 2 frames, then the frame it goes negative) an upper entry sinks
  // 10 over 60 frames; a lower one (variant 4) rises.
  for (uint8_t var = 1; var <= 4; var += 3) {
    CASE("variant", var);
    fresh_items(0);
    DC13_ITEM* it = item(1, var, 0, 8, 0);
    step(it);
    EXPECT_EQ(it->model_no, 0);  // scale index 0: no portrait
    step(it, wait_time_tbl__347[var] + 1);
    EXPECT_EQ(it->phase, 2);
    step(it, 60);
    EXPECT_EQ(it->phase, 3);
    EXPECT_TRUE(fabsf(it->pos[1] - (var < 4 ? 98.0f : 118.0f)) < 1e-3f);
  }
}

TEST(dc13_items, reads_outside_the_tables_keep_the_field) {
  fresh_items(0, 3);
  uint32_t opponents = flow_test::hole_calls("survival_em_tbl");
  uint32_t points = flow_test::hole_calls("dc13_pos00");
  uint32_t scales = flow_test::hole_calls("dc13_scl00");
  uint32_t waits = flow_test::hole_calls("wait_time_tbl__347");
  DC13_ITEM* it = item(1, 9, 0, 84, 4);  // course 3, entry 84: 48 x 3 + 84 is past the 192
  it->pos[0] = 7.0f;
  it->scale[0] = 3.0f;
  it->model_no = 5;
  step(it);
  EXPECT_EQ(it->pos[0], 7.0f);
  EXPECT_EQ(it->scale[0], 3.0f);
  EXPECT_EQ(it->model_no, 5);  // no portrait
  EXPECT_EQ(it->draw_flags, 0x411u);
  EXPECT_EQ(it->timer2, 0);
  EXPECT_EQ(flow_test::hole_calls("survival_em_tbl"), opponents + 1);
  EXPECT_EQ(flow_test::hole_calls("dc13_pos00"), points + 1);
  EXPECT_EQ(flow_test::hole_calls("dc13_scl00"), scales + 1);
  EXPECT_EQ(flow_test::hole_calls("wait_time_tbl__347"), waits + 1);
  // A team card past the ten opponents of a block shows no portrait.
  uint32_t team = flow_test::hole_calls("next_pl_work");
  DC13_ITEM* card = item(4, 0, 1, 0, 1);
  card->entry_no = 10;
  step(card);
  EXPECT_EQ(card->draw_flags, 0x405u);
  EXPECT_EQ(flow_test::hole_calls("next_pl_work"), team + 1);
}

TEST(dc13_items, ids_5_to_7_keep_what_their_creator_gave) {
  for (uint8_t id = 5; id <= 7; id++) {
    CASE("id", id);
    fresh_items(3);
    DC13_ITEM* it = item(id, 1, 1, 4, 1);
    it->pos[1] = 3.0f;
    DC13_ITEM before = *it;
    step(it, 5);
    EXPECT_EQ(memcmp(&before, it, sizeof before), 0);
  }
}

TEST(dc13_items, the_marker_stands_above_or_below_its_chart_point) {
  struct row {
    int8_t progress;
    uint8_t team;
    int32_t point;
    float dy;
  };
  const row rows[] = {{30, 0, 30, 10.0f}, {5, 0, 5, -10.0f}, {-24, 0, 0, 10.0f}, {23, 1, 62, -13.0f}};
  for (const row& r : rows) {
    CASE("progress", r.progress);
    SYSTEM_WORK* s = fresh_items(r.progress);
    s->match_format = r.team;
    DC13_ITEM* it = item(3, 1);
    step(it);
    EXPECT_EQ(it->shown, 0);
    step(it, 138);
    EXPECT_EQ(it->shown, 0);
    step(it);
    EXPECT_EQ(it->shown, 1);
    EXPECT_EQ(it->phase, 2);
    EXPECT_EQ(it->pos[0], static_cast<float>(r.point));
    EXPECT_EQ(it->pos[1], 100.0f + r.point + r.dy);
    EXPECT_EQ(it->pos[2], -8.955f);
    EXPECT_EQ(it->scale[0], r.team ? 1.0f : 2.0f);
    EXPECT_EQ(it->draw_flags & 0x400u, 0x400u);
    // The grey level climbs for 30 frames, pauses a frame and comes down again.
    step(it, 30);
    EXPECT_TRUE(fabsf(it->tint[0] - 1.0f) < 1e-5f);
    step(it);
    EXPECT_TRUE(fabsf(it->tint[0] - 1.0f) < 1e-5f);
    step(it);
    EXPECT_TRUE(it->tint[0] < 0.99f);
  }
}

TEST(dc13_items, opponent_cards_turn_only_on_a_flip_request) {
  for (int16_t flip = 0; flip < 2; flip++) {
    CASE("flip", flip);
    fresh_items(12);
    for (int32_t n = 0; n < 10; n++) {
      next_pl_work[n] = static_cast<uint8_t>(20 + n);
      old_pl_work[n] = static_cast<uint8_t>(n);
    }
    for (int32_t v = 0; v < 4; v++) wait_time_tbl__436[v] = 3;
    fields()->flip_request = flip;
    DC13_ITEM* it = item(4, 0, 0, 10, 1);
    it->entry_no = 1;
    step(it);
    // Card 1 before the block's progress 2 is greyed; before the flip it shows the old block.
    EXPECT_EQ(it->tint[0], 0.6f);
    uint8_t c = flip ? old_pl_work[1] : next_pl_work[1];
    EXPECT_EQ(it->model_no, c / 16 + 6);
    EXPECT_EQ(it->draw_flags, 0x4405u);
    step(it, 4 + 60);  // the delay, then the drop of 13
    EXPECT_EQ(it->phase, 3);
    EXPECT_TRUE(fabsf(it->pos[1] - 97.0f) < 1e-3f);
    step(it);
    EXPECT_EQ(it->phase, flip ? 4 : 6);
    step(it, 4 + 1 + 32 + 5);
    EXPECT_EQ(it->phase, 6);
    EXPECT_EQ(it->rot[1], flip ? 180.0f : 0.0f);
    EXPECT_EQ(fields()->flip_request, 0);
  }
}

TEST(dc13_items, the_roulette_card_turns_the_turn_count_and_ends_the_roulette) {
  struct row {
    const char* what;
    uint8_t team;
    int16_t turns;
    int32_t frames;  // until it has released itself
  };
  // A turn: 2 frames of waiting (1 after the first), 8 of turning; then 16 of shrinking.
  const row rows[] = {{"no turns", 0, 0, 1}, {"a team run", 1, 7, 1}, {"three turns", 0, 3, 1 + 11 + 8 + 10 + 10 + 16}};
  for (const row& r : rows) {
    CASE(r.what, -1);
    SYSTEM_WORK* s = fresh_items(0);
    s->match_format = r.team;
    fields()->turn_count = r.turns;
    DC13_ITEM* it = item(8, 1, 3);
    step(it, 3);
    EXPECT_TRUE(in_list(it));  // waits for the start
    fields()->roulette_start = 600;
    int32_t frames = 0;
    while (in_list(it) && frames < 200) {
      step(it);
      frames++;
      if (r.turns == 3 && frames == 1) EXPECT_EQ(it->rot[1], 0.0f);
    }
    EXPECT_EQ(frames, r.frames);
    EXPECT_EQ(it->shown, 0);
    EXPECT_EQ(fields()->roulette_state, 1);
    EXPECT_EQ(fields()->turn_counter, r.team ? 7 : r.turns);
  }
}

TEST(dc13_items, the_counter_shows_its_digits) {
  struct row {
    int16_t count;
    int16_t models[3];
    uint8_t shown[4];  // variants 0, 1, 2, 4
  };
  const row rows[] = {{105, {46, 41, 42}, {1, 1, 1, 1}}, {7, {48, 41, 41}, {1, 0, 0, 1}}, {1, {42, 41, 41}, {1, 0, 0, 0}}};
  for (const row& r : rows) {
    CASE("count", r.count);
    fresh_items(0);
    for (int32_t k = 0; k < 5; k++) pos_z_tbl__560[k] = -9.0f - k;
    fields()->turn_counter = r.count;
    const uint8_t vars[4] = {0, 1, 2, 4};
    DC13_ITEM* d[4];
    for (int32_t k = 0; k < 4; k++) {
      d[k] = item(9, vars[k]);
      d[k]->pos[1] = 10.0f;
      step(d[k]);
    }
    for (int32_t k = 0; k < 3; k++) EXPECT_EQ(d[k]->model_no, r.models[k]);
    // 105's tens digit 0 is shown: the hundreds count.
    for (int32_t k = 0; k < 4; k++) EXPECT_EQ(d[k]->shown, r.shown[k]);
    EXPECT_EQ(d[2]->pos[0], -3.736f);
    EXPECT_EQ(d[2]->pos[2], -11.0f);
    // They drop 3.5 over 20 frames from the frame the roulette ends.
    step(d[0], 2);
    EXPECT_EQ(d[0]->pos[1], 10.0f);
    fields()->roulette_state = 1;
    step(d[0], 20);
    EXPECT_EQ(d[0]->phase, 3);
    EXPECT_TRUE(fabsf(d[0]->pos[1] - 6.5f) < 1e-4f);
  }
}

TEST(dc13_items, the_banner_halves_meet_and_the_highlight_cycles_its_colours) {
  SYSTEM_WORK* s = fresh_items(0);
  s->past_limit = 1;  // the banner flag
  for (int32_t k = 0; k < 18; k++) recol_tbl__622[k] = (k % 3 == 0) ? 0.0f : 1.0f - 0.05f * k;
  DC13_ITEM* top = item(10, 0);
  DC13_ITEM* bottom = item(10, 1);
  DC13_ITEM* light = item(11, 0);
  step(top);
  step(bottom);
  step(light);
  EXPECT_EQ(top->pos[1], 8.0f);
  EXPECT_EQ(bottom->pos[1], -8.0f);
  EXPECT_EQ(top->shown, 0);
  step(top, 3);
  EXPECT_EQ(top->pos[1], 8.0f);  // waits for the banners' turn
  fields()->roulette_state = 2;
  step(top, 10);
  step(bottom, 10);
  EXPECT_EQ(top->shown, 1);
  EXPECT_EQ(top->phase, 2);
  EXPECT_EQ(bottom->phase, 2);
  EXPECT_TRUE(fabsf(top->pos[1]) < 1e-5f && fabsf(bottom->pos[1]) < 1e-5f);
  // The highlight: 20 frames of delay, 32 receding 8.8, then a colour every 20 frames.
  step(light, 20);
  EXPECT_EQ(light->shown, 1);
  step(light, 32);
  EXPECT_EQ(light->phase, 3);
  EXPECT_TRUE(fabsf(light->pos[2] + 8.8f) < 1e-4f);
  for (int32_t h = 0; h < 7; h++) {
    CASE("colour", h);
    step(light, 20);
    const float* target = &recol_tbl__622[3 * (h % 6)];
    for (int32_t k = 0; k < 3; k++) EXPECT_TRUE(fabsf(light->tint[k] - target[k]) < 1e-4f);
    EXPECT_EQ(light->colour_no, (h + 1) % 6);
  }
  // Without the banner flag (outside a team run) the banner items leave at once; in a team run
  // they stay only from 100 wins on.
  struct row {
    uint8_t team, flag;
    int16_t wins;
    bool stays;
  };
  const row rows[] = {{0, 0, 500, false}, {1, 1, 99, false}, {1, 0, 100, true}};
  for (const row& r : rows) {
    CASE("banner rule", r.wins);
    s = fresh_items(0);
    s->match_format = r.team;
    s->past_limit = r.flag;
    player_work[0].survival_wins = r.wins;
    DC13_ITEM* half = item(10, 0);
    DC13_ITEM* hl = item(11, 1);
    step(half);
    step(hl);
    EXPECT_EQ(in_list(half), r.stays);
    EXPECT_EQ(in_list(hl), r.stays);
  }
}

TEST(dc13_items, the_dark_board_waits_for_its_request) {
  fresh_items(0);
  DC13_ITEM* board = item(13);
  step(board, 2);
  EXPECT_EQ(board->shown, 0);
  EXPECT_EQ(board->phase, 0);
  req_flag = 1;
  step(board);
  EXPECT_EQ(board->shown, 1);
  EXPECT_EQ(board->draw_flags, 0x40421u);
  EXPECT_EQ(board->alpha, 0.5f);
  EXPECT_EQ(board->pos[2], -8.9f);
  req_flag = 0;
  step(board);
  EXPECT_EQ(board->shown, 1);  // for good
}
