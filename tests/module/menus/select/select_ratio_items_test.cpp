// The ratio phase's timing and the patterns of sides without a choice, the load-queue test and
// the face loads, the creators' objects and the text select's stage step.
#include <stdarg.h>
#include <stdio.h>

#include "game/flow/player_side_calls.h"
#include "game/graphics/screen_work.h"
#include "tests/module/menus/select/select_fixture.h"
#include "tests/module/framework/module_test.h"

namespace {

using namespace select_test;

// Ratio steps that confirm a side on the frame the phase's counter reaches its confirm frame.
uint16_t confirm_at[2];
// It takes the place of the side's step in the handler table, so ratio_select itself runs it. The
// bit is set again on each later frame, which changes nothing because the step only ORs it in.
int32_t confirming_step(PLW* p) {
  uint32_t side = p->side_no & 1;
  if (sel_work()->frame_ctr >= confirm_at[side]) sel_work()->ratio_bits |= 1u << side;
  return 0;
}

// The frame counter's value on the frame the closing fade starts, running ratio_select as the
// phase does.
int32_t fade_frame() {
  // The fade is found by comparing the number of fade notes before and after the call, and
  // frame_ctr goes up only afterwards, so the value returned is the counter as the call left it.
  // After 400 frames without a fade the result is -1, which matches no row.
  for (uint32_t f = 0; f < 400; f++) {
    uint32_t fades = count("fade");
    ratio_select();
    if (count("fade") != fades) return sel_work()->frame_ctr;
    sel_work()->frame_ctr++;
  }
  return -1;
}

}  // namespace

TEST(select_ratio, the_closing_fade_waits_for_both_confirmations_and_160_frames) {
  struct row {
    const char* label;
    uint16_t side0, side1;
    int32_t fade;
  };
  // The expected frame is the later of 160 and the last confirmation plus 40. Confirming at 0
  // would give 40, so 160 holds; 130 gives 170; with 300 and 200 the later side counts and gives
  // 340.
  const row rows[] = {{"nobody chooses", 0, 0, 160}, {"a confirm at 130", 130, 3, 170}, {"both late", 300, 200, 340}};
  for (uint32_t i = 0; i < 5; i++) ratio_sel_sub_jp__69[i] = port_slot_of(&confirming_step);
  for (const row& r : rows) {
    CASE(r.label, 0);
    fresh_select();
    // All five entries get the same step, so a side confirms whatever its side_step is.
    for (uint32_t i = 0; i < 5; i++) ratio_sel_sub_jp__69[i] = port_slot_of(&confirming_step);
    confirm_at[0] = r.side0;
    confirm_at[1] = r.side1;
    sel_work()->ratio_state = 0;
    sel_work()->frame_ctr = 0;
    EXPECT_EQ(fade_frame(), r.fade);
    int32_t f = find("fade");
    ASSERT_TRUE(f >= 0);
    EXPECT_EQ(events[f].a, 0);
    EXPECT_EQ(events[f].b, 40);
    EXPECT_EQ(events[f].c, 6);
    // The phase ends once the fade has run out.
    reinterpret_cast<SCREEN_WORK*>(ScreenWork)->counter = 5;
    // While the screen counter is still 5 the bits stay at 3, one for each confirmed side. With
    // the counter at 0 the next call replaces them with 48, which is bits 4 and 5 and no longer
    // the sides' own bits.
    ratio_select();
    EXPECT_EQ(sel_work()->ratio_bits, 3);
    reinterpret_cast<SCREEN_WORK*>(ScreenWork)->counter = 0;
    ratio_select();
    EXPECT_EQ(sel_work()->ratio_bits, 48);
  }
  // The table still points at confirming_step here. Applying the fixup list again keeps it away
  // from later tests that go through ratio_sel_sub and expect the game's steps.
  port_apply_fixups(port_fixup_list1);
}

TEST(select_ratio, patterns_of_sides_without_a_choice) {
  struct row {
    const char* label;
    uint8_t kept, size, r0, r1;
    uint8_t pattern, size_after;
  };
  // For a team of three the pattern is the number of the favoured member. For a team of two 0 is
  // an even share, 1 favours the first member and 2 the second: ratios 2 and 0 give 1, while 0 and
  // 0 give 2. reader_pl_type reads the patterns the same way.
  const row rows[] = {
      {"size 3, first high", 0, 3, 1, 0, 0, 3}, {"size 3, second 1", 0, 3, 0, 1, 1, 3},
      {"size 3, third", 0, 3, 0, 2, 2, 3},      {"size 2, first 0", 0, 2, 0, 0, 2, 2},
      {"size 2, first 2", 0, 2, 2, 0, 1, 2},    {"size 2, even", 0, 2, 1, 1, 0, 2},
      {"size 0 becomes one", 0, 0, 1, 1, 0, 1}, {"a kept side keeps its pattern", 2, 2, 0, 0, 9, 2},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    SYSTEM_WORK* s = fresh_select();
    // Only side 0 chooses, so player 1 is a side without a choice. Its bit in sides_in is 2, which
    // is why the last row uses 2 to mark it as kept.
    s->challenger = 1;
    s->sides_in = r.kept;
    PLW* p = &player_work[1];
    p->team_count = r.size;
    p->team_extra[0] = r.r0;
    p->team_extra[1] = r.r1;
    p->team_char[0] = 20;
    // No row computes a 9, so finding it afterwards shows that the byte was left alone.
    sel_work()->ratio_pattern[1] = 9;
    ratio_ratio_adjust(p);
    EXPECT_EQ(sel_work()->ratio_pattern[1], r.pattern);
    EXPECT_EQ(p->team_count, r.size_after);
    // An empty team gets a count of one and character 0 in its first place. Other sizes keep the
    // 20 set above.
    EXPECT_EQ(p->team_char[0], r.size == 0 ? 0 : 20);
  }
}

TEST(select_faces, busy_check_looks_at_the_live_requests_only) {
  fresh_select();
  const uint32_t files[3] = {40, 41, 229};
  for (uint32_t i = 0; i < 3; i++) LoadQArea[i].file_id = files[i];
  load_w.read_index = 0;
  load_w.write_index = 3;
  EXPECT_EQ(LoadBusyCheckOnce(229), 1);
  EXPECT_EQ(LoadBusyCheckOnce(40), 1);
  load_w.read_index = 2;
  EXPECT_EQ(LoadBusyCheckOnce(229), 1);  // being served
  load_w.read_index = 3;
  LoadQArea[3].file_id = 229;  // stale at the free slot
  // With both indices at 3 the queue is empty, so neither the new 229 in slot 3 nor the old one in
  // slot 2 counts.
  EXPECT_EQ(LoadBusyCheckOnce(229), 0);
  // A ring that wrapped: requests 30, 31, 0 are live.
  load_w.read_index = 30;
  load_w.write_index = 1;
  LoadQArea[0].file_id = 77;
  EXPECT_EQ(LoadBusyCheckOnce(77), 1);
  // 41 is still in slot 1, but slot 1 is now the write index and lies just outside the live range
  // 30, 31, 0.
  EXPECT_EQ(LoadBusyCheckOnce(41), 0);
}

TEST(select_faces, face_numbers_and_slots) {
  struct row {
    const char* label;
    uint32_t side;
    uint8_t ch;
    int8_t kind;
    int32_t member;
    uint32_t file, slot;
  };
  // The file is the face number plus 17: character 18 gives 35, and kind 1 adds 48 to make 83. On
  // side 1 characters 18 and 47 have faces of their own, 101 and 106, hence 118 and 123, while
  // character 20 keeps the plain 37. The slot is three times the side plus the member.
  const row rows[] = {
      {"side 0", 0, 18, 0, 1, 35, 1},     {"side 0, kind 1", 0, 18, 1, 2, 83, 2},
      {"side 1 own face", 1, 18, 1, 0, 118, 3}, {"side 1 plain", 1, 20, 0, 2, 37, 5},
      {"side 1 47", 1, 47, 0, 1, 123, 4},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    fresh_select();
    PLW* p = &player_work[r.side];
    p->team_char[r.member] = r.ch;
    p->face_variant = r.kind;
    load_req_player_face_once(p, r.member);
    ASSERT_EQ(count("LoadBinReq"), 1u);
    EXPECT_EQ(static_cast<uint32_t>(events[0].a), r.file);
    // Each slot is 0x15000 bytes long, so slot 5 starts 0x69000 past the first one.
    EXPECT_EQ(static_cast<uint32_t>(events[0].b), RAM_FREE_WORK_START + 0x758000 + r.slot * 0x15000);
  }
  fresh_select();
  load_req_player_face_once(&player_work[0], 3);  // no fourth slot
  EXPECT_EQ(count("LoadBinReq"), 0u);

  // All faces at once, sorted by face number.
  player_work[0].team_count = 2;
  player_work[0].team_char[0] = 30;
  player_work[0].team_char[1] = 4;
  player_work[1].team_count = 1;
  player_work[1].team_char[0] = 9;
  // The teams are filled as 30, 4 and 9, out of order on purpose. Character 9 on side 1 turns into
  // face 98, so it must come last; sorting by character number would put it between 4 and 30.
  load_player_face(3);
  ASSERT_EQ(count("LoadBin"), 3u);
  EXPECT_EQ(events[0].a, 4 + 17);
  EXPECT_EQ(events[1].a, 30 + 17);
  EXPECT_EQ(events[2].a, 98 + 17);
}

TEST(select_items, creators_fill_the_records_from_their_tables) {
  fresh_select();
  // Each byte holds its own offset, cut to eight bits, so the value found in a field tells which
  // byte of the table it was read from.
  for (uint32_t i = 0; i < sizeof sel_item01_data; i++) sel_item01_data[i] = static_cast<uint8_t>(i);
  sel_item01_data[0] = 0xF0;  // a model number read signed
  sel_item01_set();
  ASSERT_EQ(Work_chain_ctr[5], 71);
  WORK* w = work_at(Work_chain_top[5]);
  EXPECT_EQ(w->frame_no, -16);
  // Byte 0 feeds two fields: frame_no takes it signed as -16, and kind[2] keeps the raw 0xF0.
  EXPECT_EQ(w->kind[2], 0xF0);
  EXPECT_EQ(w->kind[0], 1);
  EXPECT_EQ(w->kind[1], 2);
  EXPECT_EQ(w->kind[3], 3);
  EXPECT_EQ(w->char_id, 4);
  EXPECT_EQ(w->colour, 5);
  EXPECT_EQ(w->model, port_addr(&model_work) + 64);
  WORK* last = work_at(Work_chain_end[5]);
  // The records are 8 bytes long and the chain keeps their order, so its end is record 70. Byte 1
  // of that record is at offset 561, which was stored as 49.
  EXPECT_EQ(last->kind[0], (70 * 8 + 1) & 0xFF);

  struct row {
    const char* label;
    uint8_t edit;
    int16_t made;
  };
  const row rows[] = {{"groove items", 0, 10}, {"with edit grooves", 1, 12}};
  for (const row& r : rows) {
    CASE(r.label, 0);
    fresh_select();
    sys_work()->edit_grooves = r.edit;
    sel_item02_set();
    EXPECT_EQ(Work_chain_ctr[5], r.made);
  }
  fresh_select();
  // Counting from 200 makes byte 7 equal to 207. Its top bit is set, so a signed read would give a
  // different gate.
  for (uint32_t i = 0; i < sizeof sel_item10_data; i++) sel_item10_data[i] = static_cast<uint8_t>(200 + i);
  sel_item10_set();
  ASSERT_EQ(Work_chain_ctr[5], 47);
  uint32_t gate;
  memcpy(&gate, reinterpret_cast<uint8_t*>(work_at(Work_chain_top[5])) + 152, 4);
  EXPECT_EQ(gate, 207u);  // zero-extended
}

TEST(select_items, an_exhausted_pool_ends_a_creator) {
  fresh_select();
  // Chain 6 takes works until Pull_work returns null, which leaves the pool empty. Five are then
  // given back, so the creator, which otherwise makes 71 items, has to stop after five.
  uint32_t taken = 0;
  while (Pull_work(nullptr, 6, pull_end) != nullptr) taken++;
  for (uint32_t i = 0; i < 5; i++) Push_work(work_at(Work_chain_end[6]));
  sel_item01_set();
  EXPECT_EQ(Work_chain_ctr[5], 5);
  EXPECT_TRUE(taken > 100);
}

TEST(select_items, ratio_objects_of_a_team_of_three) {
  SYSTEM_WORK* s = fresh_select();
  (void)s;
  memset(dm02_00_tbl, 0, sizeof dm02_00_tbl);
  memset(dm02_00_tbl2, 0, sizeof dm02_00_tbl2);
  dm02_00_tbl[2] = 20;  // a position index past the table: that record is skipped
  // A position is three floats, so float 33 starts position 11. Its third value, 9.0, is looked
  // for again in the second half.
  const float pos11[3] = {7.0f, 8.0f, 9.0f};
  memcpy(&dm02_pos_tbl[33], pos11, 12);
  dm02_00_set();
  EXPECT_EQ(Work_chain_ctr[5], 21 + 8);
  // The children follow their parents and carry the tints.
  WORK* parent = nullptr;
  for (uint32_t a = Work_chain_top[5]; a != 0; a = work_at(a)->next) {
    WORK* w = work_at(a);
    // A child comes directly after its parent in the chain, so the prev link of the work with
    // frame_no 97 leads to the parent. The pointer stays null if no such work was made, and the
    // assertion below catches that before it is used.
    if (w->frame_no == 97) parent = work_at(w->prev);
    if (w->frame_no == 99) {
      EXPECT_EQ(w->disp_flags, 0x401u);
      EXPECT_EQ(w->rgb[2], 1.0f);
      EXPECT_EQ(w->kind[2], 1);
      EXPECT_EQ(w->owner, w->prev);
    }
  }
  ASSERT_TRUE(parent != nullptr);
  EXPECT_EQ(parent->frame_no, 0);

  fresh_select();
  memcpy(&dm02_pos_tbl[33], pos11, 12);
  player_work[1].team_count = 3;
  dm02_00_set2();
  ASSERT_EQ(Work_chain_ctr[5], 18);
  const int16_t models[6] = {17, 21, 94, 61, 61, 101};  // member 2 of a team of three
  uint32_t a = Work_chain_top[5];
  // Each member has six objects, 18 for the team of three. Stepping over 12 passes members 0 and
  // 1, and kind[0] confirms that member 2 follows.
  for (uint32_t i = 0; i < 12; i++) a = work_at(a)->next;
  for (uint32_t i = 0; i < 6; i++, a = work_at(a)->next) {
    CASE("object", i);
    WORK* w = work_at(a);
    EXPECT_EQ(w->frame_no, models[i]);
    EXPECT_EQ(w->kind[0], 2);
    EXPECT_EQ(w->kind[1], 1);
    if (i == 2) EXPECT_EQ(w->pos[2], -34.98f);
    if (i == 3) EXPECT_EQ(w->pos[2], 9.0f);
    if (i == 1) EXPECT_EQ(w->owner, w->prev);
  }
}

TEST(select_text, stage_step_wraps_and_counts_decisions) {
  fresh_select();
  struct row {
    const char* label;
    uint32_t stage;
    uint16_t press0, press1;
    uint32_t after;
    uint8_t done;
  };
  // Stages run from 0 to 10 and wrap at both ends. The sides act one after the other on the same
  // stage, so two presses to the right take 5 to 7. Two decisions on one frame still leave
  // done_bits at 1.
  const row rows[] = {
      {"down from 0", 0, pad_left, 0, 10, 0}, {"up from 10", 10, 0, pad_right, 0, 0},
      {"both sides", 5, pad_right, pad_right, 7, 0}, {"a decision", 5, 0x0010, 0x0020, 5, 1},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    sel_work()->done_bits = 0;
    stage_type = r.stage;
    set_pad(0, 0, r.press0);
    set_pad(1, 0, r.press1);
    sel_stage();
    EXPECT_EQ(stage_type, r.after);
    EXPECT_EQ(sel_work()->done_bits, r.done);
  }
}

namespace {

// The text prints of the display: the finished line each call passes through "%s".
char printed[8][64];
int32_t printed_at[8][2];
uint32_t prints;

// The format is not looked at. The first variable argument is read as a string pointer, so this
// works only for calls that pass one. Prints after the eighth are dropped.
void record_print(int32_t x, int32_t y, int32_t, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const char* text = va_arg(args, const char*);
  va_end(args);
  if (prints < 8) {
    snprintf(printed[prints], sizeof printed[0], "%s", text);
    printed_at[prints][0] = x;
    printed_at[prints][1] = y;
    prints++;
  }
}

// The text must be shorter than size: the copy leaves out the terminator, and the zero fill before
// it supplies one.
void caption(uint8_t* symbol, uint32_t size, const char* text) {
  memset(symbol, 0, size);
  memcpy(symbol, text, strlen(text));
}

}  // namespace

TEST(select_text, display_prints_the_captions_of_the_side) {
  fresh_select();
  side_call::GTrPrint.fn = &record_print;
  caption(anon_1089_003CD010, sizeof anon_1089_003CD010, "P%d");
  caption(anon_1092_003CD060, sizeof anon_1092_003CD060, "GROOVE %s");  // not a format here
  caption(anon_1098_003CD120, sizeof anon_1098_003CD120, "CH%03d");
  caption(anon_1099_003CD12C, sizeof anon_1099_003CD12C, "C%d%d");       // two conversions: text
  pl_sel_groove_names[2] = port_data_addr_anon_1092_003CD060;
  pl_sel_groove_names[3] = 16;  // outside the game data
  PLW* p = &player_work[1];
  p->team_groove = 2;
  p->team_char[0] = 7;
  p->team_colour[0] = 4;
  sel_work()->side_step[1] = 3;
  prints = 0;
  pl_sel_disp(p);
  ASSERT_EQ(prints, 4u);
  EXPECT_STREQ(printed[0], "P2");
  // The name goes out with its %s untouched, which shows that it is passed on as text and not used
  // as a format.
  EXPECT_STREQ(printed[1], "GROOVE %s");
  EXPECT_STREQ(printed[2], "CH007");
  EXPECT_STREQ(printed[3], "C%d%d");
  EXPECT_EQ(printed_at[3][0], 424);
  EXPECT_EQ(printed_at[3][1], 136);

  p->team_groove = 3;
  // Groove 3 has the address 16, which cannot be read as a name. That line is left out, so three
  // prints remain, and the miss is counted once under the table's name.
  uint32_t holes = flow_test::hole_calls("pl_sel_groove_names");
  prints = 0;
  pl_sel_disp(p);
  EXPECT_EQ(prints, 3u);
  EXPECT_EQ(flow_test::hole_calls("pl_sel_groove_names"), holes + 1);
  // The hook outlives the test, so the game's own function has to be put back.
  side_call::GTrPrint.fn = side_call::GTrPrint.real;
}
