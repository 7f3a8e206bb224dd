// The ranking screen: number formats, a row's objects, the panel's marks, the place labels' and
// faces' switch between panel and shimmer, the frame's records and the play demo's choice.
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "game/demos/presentation/ranking.h"
#include "port/records/sys.h"
#include "tests/module/demos/presentation/present_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace present_test;

namespace {

constexpr uint8_t B = rank_blank;

// flag38 and flag88 must be set before rank_shown_block, which picks the block from them. The
// result points into RankingWork, so it stays usable after another fresh_game.
RANK_ENTRY* fresh_table(bool wins) {
  SYSTEM_WORK* s = flow_test::fresh_game();
  memset(RankingWork, 0, sizeof RankingWork);
  s->flag38 = wins ? 1 : 0;
  s->flag88 = 1;
  return rank_shown_block();
}

struct made {
  WORK* w[64];
  int32_t n;
};

// Works come in list order, which the tests rely on to match objects by index.
made list5_in_order() {
  made m{};
  m.n = flow_test::list_works(rank_list, m.w, 64);
  return m;
}

}  // namespace

TEST(ranking, number_formats) {
  // Zero is padded to four digits while 5 shows a single one. A negative score is all blanks, and
  // one too long for seven digits shows as all nines.
  struct score_case {
    int32_t v;
    uint8_t d[7];
  } scores[] = {
      {0, {B, B, B, 0, 0, 0, 0}},       {5, {B, B, B, B, B, B, 5}},
      {1000005, {1, 0, 0, 0, 0, 0, 5}}, {-3, {B, B, B, B, B, B, B}},
      {40300, {B, B, 4, 0, 3, 0, 0}},   {12345678, {9, 9, 9, 9, 9, 9, 9}},
  };
  for (const score_case& c : scores) {
    CASE("score", c.v);
    uint8_t d[7];
    rank_score_digits(c.v, d);
    EXPECT_EQ(memcmp(d, c.d, 7), 0);
  }
  // Unlike a score, zero wins shows one 0; a negative count is blank throughout.
  struct wins_case {
    int32_t w;
    uint8_t d[3];
  } wins[] = {{0, {B, B, 0}}, {7, {B, B, 7}}, {42, {B, 4, 2}}, {105, {1, 0, 5}}, {-1, {B, B, B}}};
  for (const wins_case& c : wins) {
    CASE("wins", c.w);
    uint8_t d[3];
    rank_wins_digits(c.w, d);
    EXPECT_EQ(memcmp(d, c.d, 3), 0);
  }
}

TEST(ranking, score_row_and_its_highlighted_copy) {
  RANK_ENTRY* t = fresh_table(false);
  // Each cell is 100 + code, so codes 1 and 2 give 101 and 102, and the out-of-range 60 falls back
  // to code 0's 100.
  for (uint8_t i = 0; i < 48; i++) name_uv_tbl[i] = static_cast<uint8_t>(100 + i);
  RANK_ENTRY& e = t[7];
  e.name[0] = 1;
  e.name[1] = 2;
  e.name[2] = 60;  // past the table: cell of code 0
  e.score = 5;
  // Rows count from 1, so row 8 is entry t[7].
  Set_rank_name(8);
  made m = list5_in_order();
  // Three name letters, seven score digits and one label.
  ASSERT_EQ(m.n, 11);
  static const int16_t models[11] = {39, 40, 41, 42, 43, 44, 45, 47, 48, 49, 46};
  static const uint8_t kinds[11] = {4, 5, 5, 6, 6, 6, 6, 6, 6, 6, 7};
  static const uint8_t codes[11] = {101, 102, 100, B, B, B, B, B, B, 5, 0};
  for (int32_t i = 0; i < 11; i++) {
    CASE("object", i);
    WORK* w = m.w[i];
    EXPECT_EQ(w->frame_no, models[i]);
    EXPECT_EQ(w->rtn[2], static_cast<uint8_t>(models[i]));
    EXPECT_EQ(w->kind[3], kinds[i]);
    EXPECT_EQ(w->kind[1], codes[i]);
    EXPECT_EQ(w->kind[0], 8);
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(w->target, port_addr(&e));
    EXPECT_EQ(w->model, port_addr(&model_work[2]));
    // The first letter is the parent: the other ten name it as owner and use the matrix 192 bytes
    // into it, so the link checks below skip it.
    if (i == 0) {
      EXPECT_EQ(w->disp_flags, 0x3u);
      continue;
    }
    uint32_t matrix;
    memcpy(&matrix, w->data188, 4);
    EXPECT_EQ(w->owner, port_addr(m.w[0]));
    EXPECT_EQ(matrix, port_addr(m.w[0]) + 192);
    EXPECT_EQ(w->disp_flags, 0x1000u);
  }
  CASE(nullptr, 0);

  // A new entry adds the copy on models 50-60 with the same codes, after the plain row.
  flow_test::fresh_game();
  // The table is not cleared here, so e keeps its name and score; flag88 is set again so that the
  // same block is shown.
  sys_work()->flag88 = 1;
  e.named = 1;
  Set_rank_name(8);
  m = list5_in_order();
  ASSERT_EQ(m.n, 22);
  // Each copy uses the plain object's model plus 11, such as 39 to 50 and 46 to 57.
  static const int16_t copy_models[11] = {50, 51, 52, 53, 54, 55, 56, 58, 59, 60, 57};
  static const uint8_t copy_kinds[11] = {11, 11, 11, 12, 12, 12, 12, 12, 12, 12, 13};
  for (int32_t i = 0; i < 11; i++) {
    CASE("copy", i);
    EXPECT_EQ(m.w[11 + i]->frame_no, copy_models[i]);
    EXPECT_EQ(m.w[11 + i]->kind[3], copy_kinds[i]);
    EXPECT_EQ(m.w[11 + i]->kind[1], codes[i]);
  }
}

TEST(ranking, an_empty_pool_skips_the_rest_of_a_row) {
  RANK_ENTRY* t = fresh_table(false);
  t[0].named = 1;
  int32_t free_works = 0;
  while (Pull_work(nullptr, 1, pull_top)) free_works++;
  ASSERT_TRUE(free_works > 3);
  // The drained works all hang in list 1, so pushing its top twice leaves exactly two free.
  Push_work(work_at(Work_chain_top[1]));
  Push_work(work_at(Work_chain_top[1]));
  // A named row wants 22 objects. It takes the two free ones and stops, and SetGroove then finds
  // none.
  Set_rank_name(1);
  SetGroove(port_addr(t) + 320, 0);
  EXPECT_EQ(list5_in_order().n, 2);
  // No room at all: no row and no marks, and the frame's records are skipped too.
  Set_rank_name(2);
  Dm08_set();
  EXPECT_EQ(list5_in_order().n, 2);
}

TEST(ranking, wins_row_label_by_count) {
  struct wins_case {
    int8_t wins;
    int16_t label, copy_label;
    // One win takes label 61, two take 80, and a negative count takes 61 again with blank digits.
    uint8_t last_digit;
  } cases[] = {{1, 61, 62, 1}, {2, 80, 81, 2}, {-5, 61, 62, B}};
  for (const wins_case& c : cases) {
    CASE("wins", c.wins);
    RANK_ENTRY* t = fresh_table(true);
    t[0].wins = c.wins;
    t[0].named = 1;
    Set_rank_name(1);
    made m = list5_in_order();
    // Two rows of seven: three letters, three digits and a label. The copy's digits are again 11
    // models on (44 to 55), but its label is just one on (61 to 62).
    ASSERT_EQ(m.n, 14);
    EXPECT_EQ(m.w[5]->frame_no, 44);
    EXPECT_EQ(m.w[5]->kind[1], c.last_digit);
    EXPECT_EQ(m.w[6]->frame_no, c.label);
    EXPECT_EQ(m.w[6]->kind[3], 7);
    EXPECT_EQ(m.w[12]->frame_no, 55);
    EXPECT_EQ(m.w[13]->frame_no, c.copy_label);
    EXPECT_EQ(m.w[13]->kind[3], 13);
  }
}

TEST(ranking, group_marks_score_and_wins) {
  RANK_ENTRY* t = fresh_table(false);
  for (int32_t i = 0; i < 5; i++) t[5 + i].groove = static_cast<int8_t>(i + 1);
  t[5].boss_mark = 1;     // level 1 only
  t[6].boss_mark = 0x87;  // level 7 and the second mark
  t[7].boss_mark = 0x80;  // second mark only
  SetGroove(port_addr(t) + 320, 5);
  made m = list5_in_order();
  // Five grooves, then two objects for each mark: entry 5 has one mark, entry 6 two and entry 7
  // one.
  ASSERT_EQ(m.n, 5 + 2 + 4 + 2);
  for (int32_t i = 0; i < 5; i++) {
    CASE("groove", i);
    EXPECT_EQ(m.w[i]->kind[3], 8);
    EXPECT_EQ(m.w[i]->frame_no, i + 1 + 28);
    EXPECT_EQ(m.w[i]->kind[0], i + 1);
    EXPECT_EQ(m.w[i]->kind[1], i);
    EXPECT_EQ(m.w[i]->disp_flags, 0x11u);
  }
  // The low seven bits of boss_mark are the level and 0x80 is the second mark. The last column is
  // 1 just where the second mark joins a level on the same entry, so slot 1 has it and slot 2,
  // with 0x80 alone, does not.
  struct mark {
    int16_t model;
    uint8_t kind, slot, value, both;
  } marks[] = {{37, 9, 0, 2, 0},  {38, 10, 0, 2, 0}, {82, 9, 1, 4, 0}, {83, 10, 1, 4, 0},
               {82, 9, 1, 4, 1},  {83, 10, 1, 4, 1}, {82, 9, 2, 4, 0}, {83, 10, 2, 4, 0}};
  for (int32_t i = 0; i < 8; i++) {
    CASE("mark", i);
    WORK* w = m.w[5 + i];
    EXPECT_EQ(w->frame_no, marks[i].model);
    EXPECT_EQ(w->kind[3], marks[i].kind);
    EXPECT_EQ(w->kind[1], marks[i].slot);
    EXPECT_EQ(w->kind[0], marks[i].value);
    EXPECT_EQ(w->kind[2], marks[i].both);
  }
  CASE(nullptr, 0);
  // A wins table's pause shows the grooves only.
  t = fresh_table(true);
  // In a score table 0x83 would add marks for a level and the second mark.
  t[0].boss_mark = 0x83;
  SetGroove(port_addr(t) + 320, 0);
  EXPECT_EQ(list5_in_order().n, 5);
}

TEST(ranking, place_label_and_face_follow_the_drum) {
  RANK_ENTRY* t = fresh_table(false);
  SYSTEM_WORK* s = sys_work();
  t[5].team[1] = 0xFF;
  t[6].team[1] = 0x21;
  WORK* label = Pull_work(nullptr, rank_list, pull_top);
  label->kind[1] = 2;
  dm08_id02_init(label);
  EXPECT_EQ(label->rate[0], 0.00390625f);
  // Bit 0x4000 must be set and bits 2, 4 and 8 clear; other bits are not checked.
  EXPECT_EQ(label->disp_flags & 0x400Eu, 0x4000u);
  // Paused with the panel counter at 3: slot 2 shows cell 7, the label of place 8.
  s->sub_step[0] = 1;
  // Cells are an eighth of the texture wide, so cell 7 starts at u = 0.875.
  s->screen_sub = 3;
  dm08_id02_move(label);
  EXPECT_EQ(label->frame_no, 10);
  EXPECT_EQ(label->tex_scroll[0], 0.875f);
  EXPECT_EQ(label->tex_scroll[1], 0.0f);
  // Turning: the shimmer, one 512-degree step a frame.
  s->sub_step[0] = 0;
  dm08_id02_move(label);
  EXPECT_EQ(label->frame_no, 5);
  EXPECT_EQ(label->timer0, 512);
  // The shimmer's reach is 16/256 = 0.0625. A tolerance is used because the expected value is
  // computed in a different way.
  EXPECT_TRUE(fabsf(label->tex_scroll[0] - 0.0625f * sinf(512 * 3.1415927f / 180)) < 1e-6f);
  EXPECT_TRUE(fabsf(label->tex_scroll[1] - 0.0625f * cosf(512 * 3.1415927f / 180)) < 1e-6f);

  WORK* face = Pull_work(nullptr, rank_list, pull_top);
  face->target = port_addr(t);
  face->kind[0] = 1;  // team member 1
  face->rtn[2] = 20;
  s->sub_step[0] = 1;
  struct face_case {
    // With the counter at 3, slots 0 and 1 read entries 5 and 6. Eight faces make a row: cell 33
    // is column 1, row 4, so (0.125, 0.5). Cell -1 gives column -1 in row 0, since C++ division
    // rounds towards zero.
    uint8_t slot;
    float u, v;
  } faces[] = {{0, -0.125f, 0.0f}, {1, 0.125f, 0.5f}};  // 0xFF: cell -1; 0x21: cell 33
  for (const face_case& c : faces) {
    CASE("slot", c.slot);
    face->kind[1] = c.slot;
    // Phase goes back to 0 so that each case runs the init from the same state.
    face->phase = 0;
    dm08_id03_init(face);
    EXPECT_EQ(face->frame_no, 20);
    EXPECT_EQ(face->tex_scroll[0], c.u);
    EXPECT_EQ(face->tex_scroll[1], c.v);
  }
  CASE(nullptr, 0);
  // Outside the table the faces run through all 48, one every fourth frame, then start over.
  s->screen_sub = 40;
  // Cell 47 is the last and timer1 has run out, so this move wraps to 0 and reloads timer1 with 3.
  face->timer0 = 47;
  face->timer1 = 0;
  dm08_id03_move(face);
  EXPECT_EQ(face->timer0, 0);
  EXPECT_EQ(face->timer1, 3);
  s->sub_step[0] = 0;
  dm08_id03_move(face);
  EXPECT_EQ(face->frame_no, 71);
  // timer0 holds the face's cell, so the shimmer angle is kept in speed_x, where the label uses
  // timer0.
  EXPECT_EQ(face->speed_x, 512);
}

TEST(ranking, frame_records_take_their_vectors_and_the_table_kind) {
  fresh_table(true);
  memset(dm08_set_tbl, 0, sizeof dm08_set_tbl);
  number_floats(reinterpret_cast<uint8_t*>(dm08_pos_tbl), sizeof dm08_pos_tbl, 1000);
  number_floats(reinterpret_cast<uint8_t*>(dm08_ang_tbl), sizeof dm08_ang_tbl, 2000);
  // Records are six bytes long. The model needs 16 bits, and rtn[2] receives just its low byte,
  // 0xA3.
  uint8_t* r = &dm08_set_tbl[6];  // record 1
  put<int16_t>(r, 0x1A3);
  // Vectors are three floats each, so position 4 starts at float 12, value 1012.
  r[2] = 4;
  r[3] = 200;  // past the angle table: record 0
  r[4] = 1;
  Dm08_set();
  made m = list5_in_order();
  // The 25 records, then the backdrop's three items at the head.
  ASSERT_EQ(m.n, 28);
  for (int32_t i = 0; i < 3; i++) EXPECT_EQ(m.w[i]->move, port_slot_of(&sel_item00));
  // Index 27 is record 0, the oldest, and the newer records stand before it.
  WORK* w = m.w[26];  // pulled to the top: record 1 is second from the end
  EXPECT_EQ(w->frame_no, 0x1A3);
  EXPECT_EQ(w->rtn[2], 0xA3);
  EXPECT_EQ(w->kind[3], 1);
  EXPECT_EQ(w->rtn[1], 1);
  EXPECT_EQ(w->shown, 1);
  EXPECT_EQ(w->disp_flags, 0xFu);
  EXPECT_EQ(w->pos[0], 1012.0f);
  EXPECT_EQ(w->angle[0], 2000.0f);
  EXPECT_EQ(w->target, port_addr(rank_shown_block()));
  // Kind 1 in a wins table turns into model 79.
  dm08_id01_init(w);
  EXPECT_EQ(w->frame_no, 79);
  EXPECT_EQ(w->phase, 1);
}

TEST(ranking, play_demo_choice_avoids_barred_characters_and_stage_1) {
  flow_test::fresh_game();
  static const uint8_t barred[4] = {0x0f, 0x1f, 0x2d, 0x2e};
  for (int32_t i = 0; i < 32; i++) {
    // Odd entries go through all four barred characters, so half of each table must be turned
    // down. Neither 0x00 nor 0x10, also accepted below, is in these tables.
    demo_orv_pl_type__249[i] = i % 2 ? barred[i / 2 % 4] : 0x05;
    demo_qor_pl_type__250[i] = i % 2 ? barred[i / 2 % 4] : 0x06;
  }
  RndInit();
  bool stage6 = false;
  for (int32_t round = 0; round < 200; round++) {
    play_demo_work_set();
    CASE("round", round);
    ASSERT_TRUE(stage_type != 1u);
    ASSERT_TRUE(stage_type < 7u);
    stage6 |= stage_type == 6;
    uint8_t c0 = player_work[0].sel_char, c1 = player_work[1].sel_char;
    ASSERT_TRUE(c0 == 0x05 || c0 == 0x00);
    ASSERT_TRUE(c1 == 0x06 || c1 == 0x10);
    for (const PLW& p : player_work) {
      EXPECT_EQ(p.team_char[0], p.sel_char);
      // The AND is 0xFF only if all three other team places are 0xFF, which fits a team count of
      // 1.
      EXPECT_EQ(p.team_char[1] & p.team_char[2] & p.team_char[3], 0xFF);
      EXPECT_EQ(p.team_extra[0], 3);
      EXPECT_EQ(p.team_count, 1);
    }
  }
  // Stage 6 must turn up at least once, so the top of the allowed range is shown to be reachable.
  EXPECT_TRUE(stage6);
}
