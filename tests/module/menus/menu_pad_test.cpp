// The menu pad tests and sounds: controlling players, confirm and cancel with their sounds, the
// menu word with auto-repeat, the sound table, the blinking arrow and the select-grid cell.
#include <stdint.h>
#include <string.h>

#include "game/menus/menu_pad.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/menus/menu_fixture.h"

using menu_test::fresh_menu;

namespace {

// One frame of a player's Psw record with this held word, auto-repeat as the pad reading does it.
void hold(PSW_REC& p, uint16_t word) {
  // The old word has to be saved before sw is replaced, because new presses are the bits set now
  // and clear before: 0x11 after 0x10 gives 0x01.
  p.old = p.sw;
  p.sw = word;
  p.sw_new = static_cast<uint16_t>(word & ~p.old);
  p.repeat = 0;
  // Any change of the word restarts the count, whether a button is added or let go.
  if (p.old != word) {
    p.repeat_ctr = 0;
  } else if (p.repeat_ctr++ >= 35) {
    p.repeat = word;
    // Restarting at 30 rather than 0 shortens later gaps. The press is frame 0, the count reaches
    // 35 at frame 36, and from 30 it takes 6 more frames, so repeats come at 36, 42 and 48.
    p.repeat_ctr = 30;
  }
}

// hosei_step has two uses: it is the answer rec_lever gives, and then the place where rec_hosei
// notes the step it received.
int32_t lever_calls, hosei_calls, hosei_step;
int32_t rec_lever(PLW*) {
  lever_calls++;
  return hosei_step;
}
void rec_hosei(PLW*, int32_t step) {
  hosei_calls++;
  // The added 100 tells a value passed through cursor_sub from one merely left in place.
  hosei_step = step + 100;
}

}  // namespace

// Each row sets the mask of controlling players and both players' new presses, then checks the
// answers, the number of sounds and the combined menu word.
TEST(menu_pad, controlling_players) {
  struct row {
    const char* what;
    uint8_t controllers;
    uint16_t p1, p2;
    int32_t ok, ng;
    int32_t sounds;
    uint16_t word;
  };
  // Presses of a player outside the mask are dropped: with mask 2, 0x11 and 0x12 give the word
  // 0x12. When both confirm, the answer is still 1, but two sounds are requested.
  const row rows[] = {
      {"player 2 controls, player 1 confirms", 2, 0x10, 0, 0, 0, 0, 0},
      {"player 2 controls and confirms", 2, 0x11, 0x12, 1, 0, 1, 0x12},
      {"both confirm", 3, 0x10, 0x10, 1, 0, 2, 0x10},
      {"player 1 cancels", 1, 0x20, 0x20, 0, 1, 1, 0x20},
      {"nobody controls", 0, 0x30, 0x30, 0, 0, 0, 0},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    SYSTEM_WORK* s = fresh_menu();
    s->input_disp = r.controllers;
    Psw[0].sw_new = r.p1;
    Psw[1].sw_new = r.p2;
    // Player 2 has a repeat bit in every row, so it must appear in the menu word exactly when the
    // mask includes player 2.
    Psw[1].repeat = 0x4;
    EXPECT_EQ(shot_ok_ck(), r.ok);
    EXPECT_EQ(shot_ng_ck(), r.ng);
    EXPECT_EQ(flow_test::sound_count, r.sounds);
    for (int32_t k = 0; k < flow_test::sound_count && k < 8; k++) {
      EXPECT_EQ(flow_test::sounds[k].code, 17);
      // The id depends on the answer and not on the player: player 2's confirm is also 146 here.
      EXPECT_EQ(flow_test::sounds[k].id, r.ok ? 146 : 147);
      EXPECT_EQ(flow_test::sounds[k].pan, 8);
    }
    // For the second row this is 0x12 | 0x4 = 0x16.
    uint16_t expect = static_cast<uint16_t>(r.word | (r.controllers & 2 ? 0x4 : 0));
    EXPECT_EQ(op_swdata(), expect);
    EXPECT_EQ(menu_sw_get(), expect);
  }
  // Sound off: the same answers, no request.
  SYSTEM_WORK* s = fresh_menu();
  s->input_disp = 3;
  // Has to follow fresh_menu, whose set-up leaves the sounds on, as the rows above show.
  CS_Option_Work[12] = 0;
  Psw[0].sw_new = Psw[1].sw_new = 0x10;
  EXPECT_EQ(shot_ok_ck(), 1);
  EXPECT_EQ(flow_test::sound_count, 0);
  menu_test::release();
}

TEST(menu_pad, held_direction_repeats) {
  SYSTEM_WORK* s = fresh_menu();
  s->input_disp = 1;
  memset(Psw, 0, sizeof Psw);
  int32_t acted[8];
  int32_t n = 0;
  for (int32_t f = 0; f < 50; f++) {
    hold(Psw[0], 0x2);
    // Past eight hits the last slot is overwritten instead of writing outside the array; n stays
    // at 8 and the assertion below fails.
    if (op_swdata() & 0x2) acted[n < 8 ? n++ : 7] = f;
  }
  ASSERT_EQ(n, 4);
  EXPECT_EQ(acted[0], 0);
  EXPECT_EQ(acted[1], 36);
  EXPECT_EQ(acted[2], 42);
  EXPECT_EQ(acted[3], 48);
  // Released and pressed again: the count starts over.
  hold(Psw[0], 0);
  hold(Psw[0], 0x2);
  EXPECT_EQ(op_swdata(), 0x2);
  // The count stood at 31 after the loop above. Had the release not cleared it, a repeat would
  // come within these 35 silent frames.
  for (int32_t f = 1; f < 36; f++) {
    hold(Psw[0], 0x2);
    EXPECT_EQ(op_swdata(), 0);
  }
  hold(Psw[0], 0x2);
  EXPECT_EQ(op_swdata(), 0x2);
  menu_test::release();
}

TEST(menu_pad, sound_requests) {
  struct row {
    const char* what;
    void (*one)(int32_t);
    int32_t id0, pan0, id1, pan1;
  };
  // Each function is called with 0 and with 7, so any non-zero number has to select the second
  // player's sound, whose id is 5 higher. Some pairs keep pan 8 for both players; the others use 1
  // and 14.
  const row rows[] = {
      {"cs_snd_cur", cs_snd_cur, 144, 8, 149, 8},   {"cs_snd_cur2", cs_snd_cur2, 145, 8, 150, 8},
      {"cs_snd_ok", cs_snd_ok, 146, 8, 151, 8},     {"cs_snd_can", cs_snd_can, 147, 8, 152, 8},
      {"cs_snd_cur3", cs_snd_cur3, 144, 1, 149, 14}, {"cs_snd_cur4", cs_snd_cur4, 145, 1, 150, 14},
      {"cs_snd_ok2", cs_snd_ok2, 146, 1, 151, 14},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    fresh_menu();
    r.one(0);
    r.one(7);
    ASSERT_EQ(flow_test::sound_count, 2);
    EXPECT_EQ(flow_test::sounds[0].id, r.id0);
    EXPECT_EQ(flow_test::sounds[0].pan, r.pan0);
    EXPECT_EQ(flow_test::sounds[1].id, r.id1);
    EXPECT_EQ(flow_test::sounds[1].pan, r.pan1);
  }
  fresh_menu();
  // The grid cursor takes a second argument and has its own pans: 1 for the first call and 2 for
  // the second, in place of the 14 used above.
  cs_snd_chrcur(0, 0);
  cs_snd_chrcur(1, 1);
  ASSERT_EQ(flow_test::sound_count, 2);
  EXPECT_EQ(flow_test::sounds[0].id, 144);
  EXPECT_EQ(flow_test::sounds[0].pan, 1);
  EXPECT_EQ(flow_test::sounds[1].id, 149);
  EXPECT_EQ(flow_test::sounds[1].pan, 2);
  CS_Option_Work[12] = 0;
  cs_snd_ok(0);
  // The count is still 2 from the calls before the sound was switched off, so the last request was
  // dropped.
  EXPECT_EQ(flow_test::sound_count, 2);
  menu_test::release();
}

TEST(menu_pad, blinking_arrow) {
  for (int32_t flag = 0; flag < 2; flag++) {
    CASE("flag", flag);
    WORK w{};
    float base = 100.0f;
    // The resting height is a float at byte 88 of the record, written by offset; the arrow returns
    // to it when a cycle ends.
    memcpy(reinterpret_cast<uint8_t*>(&w) + 88, &base, 4);
    w.pos[1] = base;
    arrow_flash_move(&w, flag);
    EXPECT_EQ(w.rtn[0], 2);
    EXPECT_EQ(w.shown, 1);
    EXPECT_EQ(w.disp_flags & 0x20u, 0x20u);
    EXPECT_EQ(w.timer0, 39);
    // With the call above this makes 39 frames, so the height has moved 39 x 0.075 = 2.925 from
    // 100. The checks use ranges because rounding adds up over the steps.
    for (int32_t f = 1; f < 39; f++) arrow_flash_move(&w, flag);
    // 39 frames of 0.075 and 0.025 steps: the last frame of the cycle.
    EXPECT_TRUE(flag == 0 ? w.pos[1] > 102.8f && w.pos[1] < 103.0f : w.pos[1] < 97.2f && w.pos[1] > 97.0f);
    EXPECT_TRUE(w.alpha > 0.02f && w.alpha < 0.04f);
    arrow_flash_move(&w, flag);  // the timer runs out: back to the base, one step on
    EXPECT_EQ(w.timer0, 40);
    // One step from the reset values can be compared exactly, provided the expected value goes
    // through the same ps2_float arithmetic.
    EXPECT_EQ(w.alpha, ps2_float_sub(1.0f, 0.025f));
    EXPECT_EQ(w.pos[1], flag == 0 ? ps2_float_add(base, 0.075f) : ps2_float_sub(base, 0.075f));
    // A hide request mid-cycle finishes the cycle, then hides at the base.
    w.rtn[2] = 1;
    // The timer stands at 40, so 39 frames leave 1 and the arrow is still shown. The next call
    // moves to phase 3, and the one after that hides it.
    for (int32_t f = 0; f < 39; f++) arrow_flash_move(&w, flag);
    EXPECT_EQ(w.rtn[0], 2);
    EXPECT_EQ(w.shown, 1);
    arrow_flash_move(&w, flag);
    EXPECT_EQ(w.rtn[0], 3);
    arrow_flash_move(&w, flag);
    EXPECT_EQ(w.shown, 0);
    EXPECT_EQ(w.pos[1], base);
    // Released again: a new cycle from phase 1.
    w.rtn[2] = 0;
    // The first call after the release just sets phase 1; the arrow is visible again one call
    // later.
    arrow_flash_move(&w, flag);
    EXPECT_EQ(w.rtn[0], 1);
    arrow_flash_move(&w, flag);
    EXPECT_EQ(w.shown, 1);
    EXPECT_EQ(w.rtn[0], 2);
  }
}

TEST(menu_pad, select_grid_cell) {
  static uint8_t kinds[360], ids[360];
  memset(kinds, 0, sizeof kinds);
  // Ids stay within 0 to 127, so the 255 returned for no answer cannot be mistaken for one. From
  // cell 128 on they start again at 0.
  for (int32_t i = 0; i < 360; i++) ids[i] = static_cast<uint8_t>(i & 0x7F);
  // A split cell in the first column of the first row, where there is no cell to the left to take
  // the id from.
  kinds[0] = 13;
  kinds[21] = 9;
  kinds[22] = 12;
  kinds[23] = 13;
  kinds[24] = 14;
  kinds[25] = 5;
  struct row {
    const char* what;
    int32_t x, y;
    uint8_t expect;
  };
  // Cells are 32 wide and 20 to a row, so (37, 37) is cell 20 + 1 = 21. In kind 13 the point (20,
  // 10) within the cell keeps 23, while (10, 20) takes the left neighbour, 22. Kind 14 splits
  // along the other diagonal: (20, 20) keeps 24 and (5, 5) gives 23. Row 18 would start at cell
  // 360, just past the grid.
  const row rows[] = {
      {"kind 9", 32 + 5, 32 + 5, 21},
      {"kind 12", 64, 32, 22},
      {"kind 13, below the diagonal", 96 + 20, 32 + 10, 23},
      {"kind 13, above the diagonal", 96 + 10, 32 + 20, 22},
      {"kind 14, below the other diagonal", 128 + 20, 32 + 20, 24},
      {"kind 14, above it", 128 + 5, 32 + 5, 23},
      {"kind without an answer", 160, 32, 255},
      {"diagonal at cell 0", 3, 20, 0},
      {"past the grid", 0, 18 * 32, 255},
      {"left of the grid", -40, 0, 255},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    EXPECT_EQ(select_grid_cell(kinds, ids, r.x, r.y), r.expect);
  }
}

TEST(menu_pad, cursor_sub_moves_the_point_first) {
  fresh_menu();
  // These two slots are not among those bind_all fills, so this test has to unbind them itself
  // before release.
  port_test::bind(menu_call::point_lever_ck, rec_lever);
  port_test::bind(menu_call::point_hosei, rec_hosei);
  lever_calls = hosei_calls = 0;
  // A lever answer of 255 means there is no step to apply, so the correction must not be called.
  hosei_step = 255;
  cursor_sub(&player_work[0]);
  EXPECT_EQ(lever_calls, 1);
  EXPECT_EQ(hosei_calls, 0);
  hosei_step = 3;
  cursor_sub(&player_work[1]);
  EXPECT_EQ(hosei_calls, 1);
  // 3 + 100: the lever's answer was handed on unchanged.
  EXPECT_EQ(hosei_step, 103);
  port_test::unbind(menu_call::point_lever_ck);
  port_test::unbind(menu_call::point_hosei);
  menu_test::release();
}
