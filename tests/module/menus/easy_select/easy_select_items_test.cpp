// The easy select's items: creation and dispatch, the board kinds, the character step's kinds
// and the other steps' kinds.
#include <math.h>

#include "tests/module/framework/module_test.h"
#include "tests/module/menus/easy_select/easy_select_fixture.h"

using namespace easy_test;

namespace {

// Positions: entry i at (i, -i, -80); grid points: cell v at (v, 2v, -89.9).
void item_tables() {
  // The value in each entry gives away its index, so a test can tell from an item's position which
  // entry was read.
  for (uint32_t i = 0; i < 256; i++) {
    esel_pos_tbl[3 * i] = static_cast<float>(i);
    esel_pos_tbl[3 * i + 1] = -static_cast<float>(i);
    esel_pos_tbl[3 * i + 2] = -80.0f;
  }
  // Ids 0 to 50 have a grid point; the wall id 52 has none.
  for (uint32_t v = 0; v < 51; v++) {
    esel_crspos_tbl[3 * v] = static_cast<float>(v);
    esel_crspos_tbl[3 * v + 1] = static_cast<float>(2 * v);
    esel_crspos_tbl[3 * v + 2] = -89.9f;
  }
  for (uint32_t i = 0; i < 15; i++) esel_ang_tbl[i] = static_cast<float>(i);
  for (uint32_t i = 0; i < 12; i++) esel_scl_tbl[i] = 1.0f;
  for (uint32_t i = 0; i < 48; i++) {
    esel_rtnumpos_tbl[i] = static_cast<float>(i);
    esel_ratiopos_tbl[i] = static_cast<float>(i);
  }
}

// Builds an item in the caller's own WORK, wiping what it held. The returned pointer is a view
// into that WORK and lasts as long as it does. Such an item is on no work list, so it moves
// through run and not through Work_move.
ESEL_ITEM* item(WORK& w, uint8_t kind, uint8_t var, int8_t model = 0) {
  w = WORK{};
  ESEL_ITEM* it = esel_item(&w);
  it->item_kind = kind;
  it->item_var = var;
  it->model_base = model;
  it->model_no = model;
  it->draw_flags = 1;
  return it;
}

void run(WORK& w, int32_t frames = 1) {
  for (int32_t f = 0; f < frames; f++) esel_work_move(&w);
}

// Writes n records of four bytes with the kind in byte 1. Byte 2 stays 0 for a test to fill in,
// and 0x80 in the first byte of the record after them ends the list.
void records(uint32_t n, uint8_t kind) {
  memset(easy_sel_tbl, 0, sizeof easy_sel_tbl);
  for (uint32_t i = 0; i < n; i++) {
    easy_sel_tbl[4 * i] = static_cast<uint8_t>(i);
    easy_sel_tbl[4 * i + 1] = kind;
    easy_sel_tbl[4 * i + 3] = static_cast<uint8_t>(i);
  }
  easy_sel_tbl[4 * n] = 0x80;
}

int32_t list5() {
  WORK* works[300];
  return flow_test::list_works(5, works, 300);
}

}  // namespace

TEST(easy_select_items, creation) {
  fresh_easy(0);
  item_tables();
  records(0, 0);
  esel_work_set();
  EXPECT_EQ(list5(), 0);

  // Four free works and ten records: the first four are made, each running its handler twice
  // in the frame (the cursor's pulse counter shows two calls).
  fresh_easy(0);
  item_tables();
  records(10, 0x19);
  WORK* held[300];
  int32_t n = 0;
  while (n < 300 && (held[n] = Pull_work(nullptr, 7, pull_end)) != nullptr) n++;
  // All free works were pulled into list 7 first, so pushing four back leaves exactly four for ten
  // records.
  for (int32_t i = 0; i < 4; i++) Push_work(held[--n]);
  esel_work_set();
  Work_move(5);
  WORK* works[8];
  EXPECT_EQ(flow_test::list_works(5, works, 8), 4);
  for (int32_t i = 0; i < 4; i++) {
    ESEL_ITEM* it = esel_item(works[i]);
    // The rest counter starts at 24 and drops by one a call: one call while the item is made and
    // one from Work_move leave 22.
    EXPECT_EQ(it->timer2, 22);
    EXPECT_EQ(it->move, port_slot_of(&esel_work_move));
    // Linked at the top: the last made comes first.
    EXPECT_EQ(it->model_base, 3 - i);
  }
}

TEST(easy_select_items, bad_kinds_are_holes) {
  fresh_easy(0);
  WORK w;
  item(w, 26, 0);
  uint32_t before = flow_test::hole_calls("esel_work_jmp__1531[26]");
  run(w);
  EXPECT_EQ(flow_test::hole_calls("esel_work_jmp__1531[26]"), before + 1);
  // The high digit of the variant picks the handler inside kind 9, so 0x30 asks for entry 3, which
  // is a hole.
  item(w, 0x09, 0x30);
  run(w);
  EXPECT_EQ(flow_test::hole_calls("esel_work_mov09_jmp__1834[3]"), 1u);
  // A colour number past the table is refused and the colour kept.
  ESEL_ITEM* it = item(w, 0x04, 0);
  esel_work()->sides = 1;
  esel_kind(&player_work[0]) = 0;
  player_work[0].team_groove = 12;
  // The test table holds opacities of 1 and 0.5, so 0.75 can survive only if no entry was copied.
  it->alpha = 0.75f;
  run(w);
  EXPECT_EQ(it->alpha, 0.75f);
  EXPECT_TRUE(flow_test::hole_calls("esel_fad_tbl") >= 1);
}

TEST(easy_select_items, locked_cover_dims_while_nobody_picks) {
  SYSTEM_WORK* s = fresh_easy(0);
  item_tables();
  records(2, 0x0e);
  // Byte 2 of a record is the character to cover. Character 40 has its lock in the second word, at
  // bit 40 - 32 = 8.
  easy_sel_tbl[2] = 3;       // unlocked: releases itself
  easy_sel_tbl[4 + 2] = 40;  // locked
  s->unlock_bits[1] &= ~(1u << (40 - 32));
  esel_work_set();
  WORK* works[4];
  // Counted before any Work_move, so the cover of the unlocked character has already gone while
  // the board was being made.
  EXPECT_EQ(flow_test::list_works(5, works, 4), 1);
  ESEL_ITEM* it = esel_item(works[0]);
  EXPECT_EQ(it->shown, 1);
  EXPECT_EQ(it->pos[0], 40.0f);
  EXPECT_EQ(it->pos[2], -89.995f);
  // Flag 0x400 is set while the side's kind is not the character step (0 here) and is cleared once
  // it is 1.
  esel_kind(&player_work[0]) = 0;
  Work_move(5);
  EXPECT_EQ(it->draw_flags & 0x400, 0x400u);
  esel_kind(&player_work[0]) = 1;
  Work_move(5);
  EXPECT_EQ(it->draw_flags & 0x400, 0u);
}

TEST(easy_select_items, countdown_digits) {
  struct row {
    int16_t timer;
    int16_t digits[3];
    float red;
  };
  // The timer counts sixtieths of a second and the digits are tens, ones and tenths: 600 reads
  // 10.0, 599 reads 09.9 and 61 reads 01.0. Below 600 the colour changes from entry 0 to entry 1,
  // whose red is 1/32.
  const row rows[] = {{600, {1, 0, 0}, 0.0f}, {599, {0, 9, 9}, 1.0f / 32.0f}, {61, {0, 1, 0}, 1.0f / 32.0f}};
  for (const row& r : rows) {
    CASE("timer", r.timer);
    fresh_easy(5);
    esel_work()->timer = r.timer;
    for (uint8_t v = 0; v < 3; v++) {
      WORK w;
      ESEL_ITEM* it = item(w, 0x15, v, 30);
      run(w);
      EXPECT_EQ(it->shown, 1);
      EXPECT_EQ(it->model_no, 30 + r.digits[v]);
      EXPECT_EQ(it->tint[0], r.red);
    }
  }
  // This type runs without a time limit (timer -1), so the digits stay hidden.
  fresh_easy(1);
  WORK w;
  ESEL_ITEM* it = item(w, 0x15, 0, 30);
  run(w, 2);
  EXPECT_EQ(it->shown, 0);
}

TEST(easy_select_items, captions_by_type_and_member_count) {
  struct row {
    const char* what;
    int8_t type;
    uint8_t style;
    uint8_t shown;
    int16_t model;
  };
  const row rows[] = {{"versus, style 2", 1, 2, 1, 12}, {"negative table byte", 1, 0, 0, 10},
                      {"training", 3, 2, 0, 10}};
  for (const row& r : rows) {
    CASE(r.what, 0);
    SYSTEM_WORK* s = fresh_easy(r.type);
    s->team_style = r.style;
    // The team style picks a byte that is added to the base model: style 2 gives 10 + 2 = 12. A
    // negative byte hides the caption and leaves the model alone, and training hides it whatever
    // the style.
    const int8_t bytes[4] = {-1, 0, 2, 1};
    memcpy(anon_1576_003F1890, bytes, 4);
    WORK w;
    ESEL_ITEM* it = item(w, 0x02, 1, 10);
    run(w);
    EXPECT_EQ(it->shown, r.shown);
    EXPECT_EQ(it->model_no, r.model);
    EXPECT_EQ(it->phase, 1);
  }
}

TEST(easy_select_items, grid_cursor_point_and_pulse) {
  fresh_easy(0);
  item_tables();
  esel_kind(&player_work[0]) = 1;
  esel_work()->cell[0] = 10;
  WORK w;
  ESEL_ITEM* it = item(w, 0x19, 0);
  cursor_point[0] = 24;
  cursor_point[1] = 24;
  run(w, 2);
  EXPECT_EQ(it->shown, 1);
  EXPECT_EQ(it->pos[0], 10.0f);
  EXPECT_EQ(it->pos[1], 20.0f);
  EXPECT_EQ(it->pos[2], -89.75f);
  // Four units past the centre along the column axis move the item by 0.7071 in both x and y,
  // since that axis runs diagonally across the screen.
  cursor_point[0] = 28;
  run(w);
  EXPECT_TRUE(fabsf(it->pos[0] - 10.7071f) < 0.001f);
  EXPECT_TRUE(fabsf(it->pos[1] - 20.7071f) < 0.001f);

  // The pulse: 24 frames of rest, then 10 to the pulse colour, 8 to colour 5, 12 to colour 0.
  WORK p;
  ESEL_ITEM* q = item(p, 0x19, 1);
  // Four steps make a cycle of 24 + 10 + 8 + 12 = 54 calls. Red is the entry number over 32, so
  // the end colours 18, 5 and 0 are easy to tell apart. The rest step has no colour check.
  const int32_t lengths[4] = {24, 10, 8, 12};
  const int32_t ends[4] = {0, 18, 5, 0};
  for (int32_t k = 0; k < 4; k++) {
    CASE("pulse step", k);
    int32_t calls = 0;
    while (q->sub_step == k && calls < 40) {
      esel_work_mov19_00(&p);
      calls++;
    }
    // The last call of a step also moves sub_step on, so the loop count is the step's full length.
    // The limit of 40 ends the loop if a step never finishes.
    EXPECT_EQ(calls, lengths[k]);
    EXPECT_EQ(q->sub_step, (k + 1) % 4);
    if (k > 0) EXPECT_TRUE(fabsf(q->tint[0] - esel_fad_tbl[4 * ends[k] + 1]) < 0.0001f);
  }
}

TEST(easy_select_items, portrait_pages) {
  struct row {
    uint8_t var;  // side 0 slot 0, or side 1 slot 0
    int16_t model;
  };
  const row rows[] = {{0, 41}, {3, 38}};
  for (const row& r : rows) {
    CASE("item", r.var);
    fresh_easy(1);
    esel_work()->sides = 3;
    // Three variants belong to each side, so 3 is side 1, slot 0.
    uint32_t side = r.var / 3;
    PLW* p = &player_work[side];
    esel_kind(p) = 1;
    p->team_count = 1;
    p->team_char[0] = 0x12;
    WORK w;
    ESEL_ITEM* it = item(w, 0x11, r.var, 40);
    run(w);
    // Character 0x12 is 18, on page 18 / 16 = 1. Side 0 counts up from the base, 40 + 1 = 41,
    // while side 1 counts down and gets 38.
    EXPECT_EQ(it->model_no, r.model);
    EXPECT_EQ(it->draw_flags & 0x4000, 0x4000u);
    EXPECT_EQ(it->uv_ofs[0], 0.5f);   // (0x12 mod 16) mod 4 = 2 cells of 64
    EXPECT_EQ(it->uv_ofs[1], 0.0f);
  }
}

TEST(easy_select_items, name_plate_on_the_end_cell) {
  fresh_easy(0);
  PLW* p = &player_work[0];
  esel_kind(p) = 1;
  p->team_count = 1;
  p->team_char[0] = 5;
  esel_cur_char(p) = 7;
  // The cursor is on the end cell, so slot 1, the one being picked, has no name to show although
  // the current character is 7. Slot 0 is already chosen and keeps its plate.
  esel_work()->cell[0] = 48;
  WORK w;
  ESEL_ITEM* picking = item(w, 0x07, 1);
  run(w);
  EXPECT_EQ(picking->shown, 0);
  WORK v;
  ESEL_ITEM* first = item(v, 0x07, 0);
  Name_uv_tbl_0039F040[5] = 0x21;
  run(v);
  EXPECT_EQ(first->shown, 1);
  EXPECT_EQ(first->uv_ofs[0], 170.0f / 256.0f);
  EXPECT_EQ(first->uv_ofs[1], 16.0f / 256.0f);
  // With no member chosen the current character's plate shows.
  p->team_count = 0;
  run(w);
  EXPECT_EQ(picking->shown, 0);  // slot 1 is past the team
  WORK u;
  ESEL_ITEM* zero = item(u, 0x07, 0);
  run(u);
  EXPECT_EQ(zero->shown, 1);
}

TEST(easy_select_items, member_marks_hide_while_same_characters_are_allowed) {
  SYSTEM_WORK* s = fresh_easy(0);
  item_tables();
  PLW* p = &player_work[0];
  esel_kind(p) = 1;
  esel_phase(p) = 1;
  p->team_count = 2;
  p->team_char[1] = 9;
  WORK w;
  ESEL_ITEM* it = item(w, 0x12, 1);
  run(w, 2);
  EXPECT_EQ(it->shown, 1);
  // The mark sits on the grid point of the member's character, 9, to show that it is taken.
  EXPECT_EQ(it->pos[0], 9.0f);
  // Once the same character may be picked again nothing is taken, and the mark hides although the
  // team is unchanged.
  s->same_char_ok = 1;
  run(w);
  EXPECT_EQ(it->shown, 0);
}

TEST(easy_select_items, stage_plate_grows_then_shows_its_picture) {
  fresh_easy(1);
  item_tables();
  esel_kind(&player_work[0]) = 3;
  // Scales come in threes, so entry 2's y is at 3 * 2 + 1 = 7. It starts at 0.125 to leave the
  // plate room to grow.
  esel_scl_tbl[7] = 0.125f;  // entry 2's y scale
  WORK w;
  ESEL_ITEM* it = item(w, 0x05, 0);
  run(w);
  EXPECT_EQ(it->draw_flags & 0x10, 0x10u);
  int32_t grown = 0;
  while (it->draw_flags & 0x10) {
    run(w);
    // The call that clears flag 0x10 does not grow the plate and is not counted. Fifteen steps of
    // 1/16 end at 0.125 + 0.9375 = 1.0625.
    if (it->draw_flags & 0x10) grown++;
    if (grown > 40) break;
  }
  EXPECT_EQ(grown, 15);
  EXPECT_EQ(it->scale[1], 0.125f + 15 * 0.0625f);
  WORK v;
  ESEL_ITEM* pic = item(v, 0x05, 1);
  stage_type = 5;
  run(v);
  EXPECT_EQ(pic->uv_ofs[0], 126.0f / 256.0f);
  EXPECT_EQ(pic->uv_ofs[1], 84.0f / 256.0f);
  // When no side is at the stage step (kind 3) the picture must hide and give up flag 0x4000 as
  // well.
  esel_kind(&player_work[0]) = 0;
  run(v);
  EXPECT_EQ(pic->shown, 0);
  EXPECT_EQ(pic->draw_flags & 0x4000, 0u);
}

TEST(easy_select_items, ratio_numbers) {
  fresh_easy(1);
  item_tables();
  // Every third entry is -1, which means no number at that place; the others hold their index mod
  // 16.
  for (uint32_t j = 0; j < 27; j++) ratio_npos_tbl[j] = static_cast<int8_t>(j % 3 == 2 ? -1 : j % 16);
  for (uint32_t side = 0; side < 2; side++) {
    esel_kind(&player_work[side]) = 2;
    player_work[side].team_count = 1;
  }
  WORK w;
  // In 32 + 3 the high digit 2 picks the handler and the low digit is side * 3 + slot.
  ESEL_ITEM* right = item(w, 0x09, 32 + 3);  // side 1, slot 0: j = 0, entry 0
  run(w);
  EXPECT_EQ(right->shown, 1);
  EXPECT_EQ(right->pos[0], 61.0f);
  WORK v;
  ESEL_ITEM* none = item(v, 0x09, 32 + 2);  // side 0, slot 2: j = 2, entry -1
  run(v);
  EXPECT_EQ(none->shown, 0);
  // A team size outside 1-3 is refused and the item keeps its place.
  player_work[1].team_count = 0;
  // A marker value: were the item placed again, 5 would be replaced by a table position.
  right->pos[0] = 5.0f;
  run(w);
  EXPECT_EQ(right->pos[0], 5.0f);
  EXPECT_EQ(flow_test::hole_calls("ratio_npos_tbl"), 1u);
}

TEST(easy_select_items, handicap_arrows_follow_the_arrow_state) {
  fresh_easy(1);
  item_tables();
  PLW* p = &player_work[0];
  esel_kind(p) = 5;
  // One bit for each direction, so the right arrow stays hidden and its pulse never starts,
  // however often it runs.
  esel_arrows(p) = 1;  // only direction 0
  set_pad(0, 0x4);
  WORK a, b;
  ESEL_ITEM* left = item(a, 0x17, 2);
  ESEL_ITEM* right = item(b, 0x17, 3);
  run(a, 5);
  run(b, 5);
  EXPECT_EQ(left->shown, 1);
  EXPECT_TRUE(left->alpha < 1.0f);
  EXPECT_EQ(right->shown, 0);
  EXPECT_EQ(right->sub_step, 0);
  // Placed on the handicap step's first entries: index dir + anon_2360[0].
  EXPECT_EQ(left->home[0], static_cast<float>(anon_2360[0]));
}

TEST(easy_select_items, training_ratio_items_leave_outside_type_3) {
  fresh_easy(1);
  // This item releases itself, so it has to be a real work on list 5 and not one on the stack.
  WORK* w = Pull_work(nullptr, 5, pull_top);
  esel_item(w)->item_kind = 0x13;
  esel_item(w)->move = port_slot_of(&esel_work_move);
  EXPECT_EQ(list5(), 1);
  Work_move(5);
  EXPECT_EQ(list5(), 0);
}

TEST(easy_select_items, handicap_marks_by_level) {
  fresh_easy(1);
  esel_kind(&player_work[0]) = 5;
  // At the handicap step the cell field holds the level. Level 3 lights marks 0, 1 and 2.
  esel_work()->cell[0] = 3;
  for (uint8_t m = 0; m < 8; m++) {
    CASE("mark", m);
    WORK w;
    ESEL_ITEM* it = item(w, 0x06, m);
    run(w);
    EXPECT_EQ(it->shown, m < 3 ? 1 : 0);
  }
}

TEST(easy_select_items, side_panel_stays_once_shown) {
  SYSTEM_WORK* s = fresh_easy(1);
  // Both side masks are cleared so that side 1 counts as absent at first. The panel appears when
  // its bit, 2, is set, and it must not vanish when the bit goes away again.
  esel_work()->sides = 0;
  s->sides_in = 0;
  WORK w;
  ESEL_ITEM* it = item(w, 0x0c, 1);
  run(w);
  EXPECT_EQ(it->shown, 0);
  esel_work()->sides = 2;
  run(w);
  EXPECT_EQ(it->shown, 1);
  EXPECT_EQ(it->tint[0], 2.0f / 32.0f);  // colour 1 + side
  EXPECT_EQ(it->draw_flags & 0x408, 0x408u);
  esel_work()->sides = 0;
  run(w);
  EXPECT_EQ(it->shown, 1);
}

TEST(easy_select_items, the_wait_phase_builds_the_board_once_loads_are_done) {
  fresh_easy(1);
  item_tables();
  records(5, 0x00);
  esel_work()->phase = 1;
  // While loads are busy a call may neither change the phase nor make an item. The first call
  // after they finish does it all: five items, the fade, the music and phase 2.
  load_w.busy = 1;
  esel_wait();
  EXPECT_EQ(list5(), 0);
  EXPECT_EQ(esel_work()->phase, 1);
  load_w.busy = 0;
  esel_wait();
  EXPECT_EQ(esel_work()->phase, 2);
  EXPECT_EQ(list5(), 5);
  EXPECT_EQ(select_test::events[select_test::find("fade")].b, 30);
  EXPECT_TRUE(select_test::find("music") >= 0);
}
