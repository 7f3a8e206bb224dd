// Each side's groove and character steps: the groove lever and its kinds, the decision buttons
// and their colours, the member presentation's timing, team completion and the time-over picks,
// and the text select's steps.
#include "tests/module/menus/select/select_fixture.h"
#include "tests/module/framework/module_test.h"

namespace {

using namespace select_test;

SELECT_WORK* sw() { return sel_work(); }

// One frame of the character steps for side 0 alone, with this frame's presses; the copy of the
// pad is kept as the scene step would.
void pick_frame(uint16_t press = 0) {
  set_pad(0, 0, press);
  PLW* p = &player_work[0];
  // The step is read before the call, so a step that moves the side on takes effect in the next
  // pick_frame, not in this one.
  port_table_call<int32_t(PLW*)>(pl_sel_grv_sub_jmp__523, sw()->side_step[0], "pl_sel_grv_sub_jmp__523", p);
  // The copy comes after the step because the step compares this frame's pads with the previous
  // ones. Copying first would make both the same and lose a button pressed one frame earlier.
  memcpy(old_sw_data, &pads[0], 20);
}

// Side 0 at its first pick, cursor on grid cell (column, row), everything built.
PLW* at_first_pick(uint8_t column, uint8_t row) {
  fresh_select();
  plain_grid();
  sel_cursor_maps_build();
  // A running clock keeps the time-over path out of the way; tests that want it set the clock to 0
  // afterwards.
  sys_work()->seq_clock = 3600;
  sw()->cursor_cell[0][0] = column;
  sw()->cursor_cell[0][1] = row;
  cursor_point[0] = 16 + 32 * column;  // middle of the cell, on its resting half
  cursor_point[1] = 8 + 32 * row;
  sw()->side_step[0] = 1;
  sw()->pick_state[0] = 0;
  PLW* p = &player_work[0];
  const uint8_t chars[4] = {0, 0, 0, 255};
  memcpy(p->team_char, chars, 4);
  memset(p->team_colour, 255, 3);
  return p;
}

}  // namespace

TEST(select_steps, groove_lever_wraps_and_the_decision_stores_its_kind) {
  struct row {
    const char* label;
    uint8_t groove, edit, base;
    uint16_t press;
    uint8_t groove_after;
    int8_t kind;  // -1: not confirmed
  };
  // The lever wraps over grooves 0 to 5, or 0 to 7 when edit grooves are on. Confirming stores a
  // kind: groove 4 gives 1 and groove 2 gives 0, while edited groove 6 takes its kind from its
  // base, 1 for base 3 and 0 for base 1.
  const row rows[] = {
      {"up from 0", 0, 0, 0, pad_up, 5, -1},
      {"up from 0 with edit grooves", 0, 1, 0, pad_up, 7, -1},
      {"down past the last", 5, 0, 0, pad_down, 0, -1},
      {"confirm 4", 4, 0, 0, 0x0010, 4, 1},
      {"confirm 2", 2, 0, 0, 0x8000, 2, 0},
      {"edited 6 on base 3", 6, 1, 3, 0x0020, 6, 1},
      {"edited 6 on base 1", 6, 1, 1, 0x0020, 6, 0},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    SYSTEM_WORK* s = fresh_select();
    s->seq_clock = 100;
    s->edit_grooves = r.edit;
    s->edit_groove_kind[0] = r.base;
    PLW* p = &player_work[0];
    p->team_groove = r.groove;
    // -1 is neither of the two kinds, so a row that doesn't confirm can show that the field was
    // left alone.
    p->face_variant = -1;
    sw()->side_step[0] = 1;
    set_pad(0, 0, r.press);
    pl_sel_sub_grb(p);
    EXPECT_EQ(p->team_groove, r.groove_after);
    // A changed groove asks for a reload with the value 5. Confirming without moving the lever
    // must not.
    EXPECT_EQ(reload_flag, r.groove_after != r.groove ? 5u : 0u);
    EXPECT_EQ(sw()->side_step[0], r.kind >= 0 ? 2 : 1);
    EXPECT_EQ(p->face_variant, r.kind >= 0 ? r.kind : -1);
  }
}

TEST(select_steps, groove_time_over_confirms_and_a_side_not_choosing_is_done_on_its_second_frame) {
  SYSTEM_WORK* s = fresh_select();
  // Only side 0 is choosing although both sides are in. With the clock at 0, side 0 confirms in
  // the second frame without a button press.
  s->challenger = 1;
  s->sides_in = 2;
  s->seq_clock = 0;
  player_work[1].team_groove = 5;
  for (uint32_t frame = 0; frame < 2; frame++) {
    for (uint32_t side = 0; side < 2; side++) {
      port_table_call<int32_t(PLW*)>(pl_sel_grv_sub_jmp__471, sw()->side_step[side], "pl_sel_grv_sub_jmp__471",
                                     &player_work[side]);
    }
  }
  // Each side owns one bit, so 2 means side 1 alone is done. Side 0 has only reached step 2.
  EXPECT_EQ(sw()->done_bits, 2);  // side 0 has just confirmed; side 1 is done
  EXPECT_EQ(player_work[1].face_variant, 1);  // kind recomputed for the kept groove
  EXPECT_EQ(sw()->side_step[0], 2);
}

TEST(select_steps, decision_buttons_choose_the_colour) {
  struct row {
    const char* label;
    uint16_t press, old_press;
    uint8_t edit_colours;
    uint32_t edit_bit;
    uint8_t colour;
  };
  // Single buttons give colours 0 to 5, three together give 6 or 7, and 0x8000 gives 8 if edit
  // colours are on and the character's own bit is set. Character 3 needs bit 3; with bit 4 set
  // instead, the colour falls back to 0.
  const row rows[] = {
      {"0x0200", 0x0200, 0, 0, 0, 1}, {"0x0400", 0x0400, 0, 0, 0, 2}, {"0x0010", 0x0010, 0, 0, 0, 3},
      {"0x0020", 0x0020, 0, 0, 0, 4}, {"0x0040", 0x0040, 0, 0, 0, 5}, {"0x0100", 0x0100, 0, 0, 0, 0},
      {"0x0700 across two frames", 0x0300, 0x0400, 0, 0, 6},
      {"0x0070", 0x0070, 0, 0, 0, 7},
      {"0x8000 with edit colour", 0x8000, 0, 1, 1u << 3, 8},
      {"0x8000 edit colours off", 0x8000, 0, 0, 1u << 3, 0},
      {"0x8000 character without one", 0x8000, 0, 1, 1u << 4, 0},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    PLW* p = at_first_pick(3, 0);
    sys_work()->edit_colours = r.edit_colours;
    sys_work()->edit_colour_bits[0] = r.edit_bit;
    // The earlier press goes through the pads into old_sw_data before the new one replaces it. In
    // the two-frame row 0x0400 is kept and 0x0300 is new, and together they make 0x0700, colour 6.
    set_pad(0, 0, r.old_press);
    memcpy(old_sw_data, &pads[0], 20);
    set_pad(0, 0, r.press);
    pl_sel_sub_pl(p);
    EXPECT_EQ(p->team_char[0], 3);
    EXPECT_EQ(p->team_colour[0], r.colour);
    EXPECT_EQ(sw()->side_step[0], 2);
    EXPECT_EQ(sw()->pick_state[0], 1);
    EXPECT_EQ(p->wk.timer0, 32);
  }
}

TEST(select_steps, a_decision_queues_the_face_on_the_fifth_frame_and_opens_the_next_pick_38_frames_on) {
  PLW* p = at_first_pick(3, 0);
  // This is the deciding frame and is not counted; frame 1 is the first one after it.
  pick_frame(0x0010);
  ASSERT_EQ(sw()->side_step[0], 2);
  uint32_t frame = 0;
  int32_t face_frame = -1;
  while (sw()->pick_state[0] != 0 && frame < 100) {
    frame++;
    pick_frame();
    // The first frame with a request is kept, since the event stays in the list and would be found
    // again in later frames.
    if (face_frame < 0 && find("LoadBinReq") >= 0) face_frame = static_cast<int32_t>(frame);
  }
  EXPECT_EQ(face_frame, 5);
  EXPECT_EQ(frame, 38u);
  EXPECT_EQ(sw()->side_step[0], 4);
  EXPECT_EQ(sw()->team_slot[0], 1);
  // The next member starts off the one taken (cursor_ck2 moves right of column 3 < 8).
  EXPECT_EQ(grid_cell(0), 4u);
  EXPECT_EQ(p->team_char[1], 4);
  const event& e = events[find("LoadBinReq")];
  // The file number requested is the character plus 17, so character 3 asks for 20.
  EXPECT_EQ(static_cast<uint32_t>(e.a), 3u + 17);
  EXPECT_EQ(static_cast<uint32_t>(e.b), RAM_FREE_WORK_START + 0x758000);
}

TEST(select_steps, the_first_pick_step_fixes_the_team_size) {
  struct row {
    const char* label;
    uint8_t choosing, one_char, style, step;
  };
  // The entry step decides how much of the team is still to be picked: 1 is the first member's
  // pick and 4 the second's, while 10 goes straight to completion. The one-character rule leads to
  // 7 even with style 0.
  const row rows[] = {
      {"not choosing", 0, 0, 0, 10}, {"one-character rule", 1, 1, 0, 7}, {"style 1", 1, 0, 1, 7},
      {"style 2", 1, 0, 2, 4},      {"style 3", 1, 0, 3, 1},          {"ratio select", 1, 0, 0, 1},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    SYSTEM_WORK* s = fresh_select();
    s->challenger = r.choosing;
    s->match_format = r.one_char;
    s->team_style = r.style;
    pl_sel_sub_ck(&player_work[0]);
    EXPECT_EQ(sw()->side_step[0], r.step);
  }
}

TEST(select_steps, end_cells_close_a_team_only_after_its_first_member) {
  // The point rests on the end cell 49 while the grid cursor is on character 32.
  PLW* p = at_first_pick(0, 2);
  // The point (48, 104) lies in column 1 of row 3, and 16 * 3 + 1 is cell 49. With no member yet
  // the end cell is ignored and the character under the grid cursor is taken.
  cursor_point[0] = 16 + 32 * 1;
  cursor_point[1] = 8 + 32 * 3;
  pick_frame(0x0010);
  EXPECT_EQ(p->team_char[0], 32);
  EXPECT_EQ(sw()->side_step[0], 2);

  p = at_first_pick(0, 2);
  cursor_point[0] = 16 + 32 * 1;
  cursor_point[1] = 8 + 32 * 3;
  // Slot and step are set by hand to the second member's pick, the earliest place where an end
  // cell counts.
  sw()->team_slot[0] = 1;
  sw()->side_step[0] = 4;
  pick_frame(0x0010);
  EXPECT_EQ(grid_cell(0), 49u);
  EXPECT_EQ(sw()->side_step[0], 10);
  EXPECT_EQ(sw()->full_bits, 1);
  // Closing takes two frames: the press sets the full bit and step 10, and the next frame sets the
  // done bit and counts the team. The end cell itself is not a member, so the count is 1.
  pick_frame();
  EXPECT_EQ(sw()->side_step[0], 11);
  EXPECT_EQ(sw()->done_bits, 1);
  EXPECT_EQ(p->team_count, 1);
}

TEST(select_steps, random_cells_run_the_roulette_until_a_decision) {
  PLW* p = at_first_pick(0, 3);  // random cell 48
  sw()->delay_ctr[0] = 4;
  sw()->roulette_idx[0] = 0;
  sys_work()->unlock_bits[0] &= ~(1u << 2);  // 2 locked: skipped
  // The delay of 4 runs out on the fourth frame and the roulette moves from 0 to 1. Three more
  // frames are enough for the next move, which passes over locked 2 and lands on 3.
  for (uint32_t f = 0; f < 4; f++) pick_frame();
  EXPECT_EQ(sw()->roulette_idx[0], 1);
  EXPECT_EQ(p->wk.char_id, 1);
  for (uint32_t f = 0; f < 3; f++) pick_frame();
  EXPECT_EQ(sw()->roulette_idx[0], 3);
  pick_frame(0x0010);  // the pick shown is decided
  EXPECT_EQ(p->team_char[0], 3);
  EXPECT_EQ(sw()->side_step[0], 2);
}

TEST(select_steps, an_exhausted_roulette_keeps_its_index_and_is_one_hole) {
  PLW* p = at_first_pick(0, 3);
  // A delay of 1 makes the roulette try to move in the very next frame. With both unlock words
  // empty no entry can be chosen, so the cell number 48 stays as the character, and the whole
  // failed search counts as one hole, not one per entry.
  sw()->delay_ctr[0] = 1;
  sw()->roulette_idx[0] = 7;
  sys_work()->unlock_bits[0] = 0;
  sys_work()->unlock_bits[1] = 0;
  uint32_t before = flow_test::hole_calls("pl_rand_tbl");
  pick_frame();
  EXPECT_EQ(sw()->roulette_idx[0], 7);
  EXPECT_EQ(p->wk.char_id, 48);
  EXPECT_EQ(flow_test::hole_calls("pl_rand_tbl"), before + 1);
}

TEST(select_steps, time_over_in_style_0_with_no_member_makes_a_team_of_one) {
  PLW* p = at_first_pick(6, 1);
  sys_work()->seq_clock = 0;
  pick_frame();
  EXPECT_EQ(sw()->side_step[0], 10);
  EXPECT_EQ(p->team_char[0], 22);
  // The team is already closed at step 10, but it takes some frames to reach 11. The limit keeps a
  // stuck step from hanging the test.
  for (uint32_t f = 0; f < 40 && sw()->side_step[0] != 11; f++) pick_frame();
  EXPECT_EQ(sw()->side_step[0], 11);
  EXPECT_EQ(p->team_count, 1);
  EXPECT_EQ(count("LoadBinReq"), 1u);
}

TEST(select_steps, time_over_in_style_3_fills_the_team_with_clash_free_members) {
  PLW* p = at_first_pick(6, 1);
  sys_work()->team_style = 3;
  // at_first_pick built the maps before the style was changed, so they are built again for style
  // 3.
  sel_cursor_maps_build();
  pick_frame(0x0010);  // the first member decided
  for (uint32_t f = 0; f < 40 && sw()->pick_state[0] != 0; f++) pick_frame();
  // The clock runs out only after the first member's presentation has ended. The two missing
  // members are then filled in to the right of 22, as 23 and 24, with one load request each.
  sys_work()->seq_clock = 0;
  for (uint32_t f = 0; f < 200 && sw()->side_step[0] != 11; f++) pick_frame();
  EXPECT_EQ(sw()->side_step[0], 11);
  EXPECT_EQ(p->team_count, 3);
  EXPECT_EQ(p->team_char[0], 22);
  EXPECT_EQ(p->team_char[1], 23);
  EXPECT_EQ(p->team_char[2], 24);
  EXPECT_EQ(count("LoadBinReq"), 3u);
}

TEST(select_steps, text_select_steps_wrap_and_count_members) {
  SYSTEM_WORK* s = fresh_select();
  PLW* p = &player_work[0];
  p->team_char[0] = 47;
  p->team_colour[0] = 7;
  struct row {
    const char* label;
    uint8_t step;
    uint16_t press;
    uint8_t ch, colour, step_after;
  };
  // The rows depend on their order, because character and colour carry over from one to the next.
  // Characters wrap at 48: down from 47 is 63 - 48 = 15, and up from 15 is -1 + 48 = 47. Colours
  // wrap at 8, from 7 to 0.
  const row rows[] = {
      {"right from 47", 2, pad_right, 0, 7, 2}, {"left from 0", 2, pad_left, 47, 7, 2},
      {"down by 16", 2, pad_down, 15, 7, 2},   {"up wraps", 2, pad_up, 47, 7, 2},
      {"decided", 2, 0x0010, 47, 7, 3},        {"colour right wraps", 3, pad_right, 47, 0, 3},
      {"colour decided", 3, 0x0010, 47, 0, 4}, {"end", 4, 0, 47, 0, 14},
      {"end check", 14, 0, 47, 0, 15},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    sw()->side_step[0] = r.step;
    set_pad(0, 0, r.press);
    tex_select_sub(p);
    EXPECT_EQ(p->team_char[0], r.ch);
    EXPECT_EQ(p->team_colour[0], r.colour);
    EXPECT_EQ(sw()->side_step[0], r.step_after);
  }
  EXPECT_EQ(sw()->team_slot[0], 1);
  EXPECT_EQ(sw()->done_bits, 1);
  EXPECT_EQ(p->team_count, 1);
  EXPECT_EQ(s->challenger, 1);
}
