// The replay mode's file screen: the cursor over stored slots (skipping, wrapping or stopping),
// the questions' first answers, the load and its checks of the replay head, the panel faces, the
// game started after a load, and the ways the screen ends.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/menus/menu_calls.h"
#include "game/saves/card_screen.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/saves/card_screen_fixture.h"

namespace {

using namespace screen_test;

constexpr uint16_t ok = 0x10, cancel = 0x20, up = 0x1, down = 0x2, right = 0x8;

int32_t entrances, exits;
void rec_entrance(int32_t players) { entrances += players; }
void rec_exit() { exits++; }

// Replays stored in the given slots; the counts as the list set-up makes them.
void stored(int32_t a, int32_t b) {
  memset(ReplayInfo, 0, sizeof ReplayInfo);
  int32_t highest = -1;
  gr_data_num = 0;
  const int32_t slots[2] = {a, b};
  for (int32_t s : slots) {
    ReplayInfo[20 * s + 9] = 1;
    gr_data_num++;
    if (s > highest) highest = s;
  }
  gr_panel_num = static_cast<uint8_t>(highest + 1);
}

int32_t sel(uint16_t pad) {
  sys_s16(18) = 0;
  Psw[0].sw_new = pad;
  int32_t r = gr_data_sel();
  Psw[0].sw_new = 0;
  return r;
}

// A replay head that plays back: 2 against 3 members, stream lengths inside the record.
void good_head(uint8_t* h) {
  memset(h, 0, 64);
  h[8] = 0;
  h[9] = 1;
  h[10] = 2;
  h[11] = 3;
  h[12] = 0x2f;
  h[13] = 3;
  h[14] = 0xFF;  // not a member: never read
  h[15] = 4;
  h[16] = 5;
  h[17] = 6;
  h[24] = 7;
  h[25] = 1;
  h[44] = 3417 & 0xFF;
  h[45] = 3417 >> 8;
}

}  // namespace

TEST(replay_list, cursor_skips_empty_panels_and_scrolls) {
  fresh("replay_cursor", false);
  stored(2, 7);
  sys_work()->body_step = 5;
  sys_s16(8) = 1;
  cs_replay02();
  EXPECT_EQ(sys_work()->body_step, 6);
  EXPECT_EQ(gr_data_cnt, 2);
  EXPECT_EQ(gr_data_ix, 2);
  EXPECT_EQ(gr_data_ptr, 0);
  EXPECT_EQ(gr_panel_num, 8);
  EXPECT_EQ(sel(down), 0);
  EXPECT_EQ(gr_data_cnt, 7);
  EXPECT_EQ(gr_data_ix, 2);
  EXPECT_EQ(gr_data_ptr, 5);
  EXPECT_EQ(sys_s16(18), 8);
  sel(down);  // more than 3 panels: round to the first stored slot
  EXPECT_EQ(gr_data_cnt, 2);
  sel(up);
  EXPECT_EQ(gr_data_cnt, 7);
  EXPECT_EQ(sel(ok), 1);
  // While the repeat delay runs nothing moves.
  sys_s16(18) = 3;
  Psw[0].sw_new = up;
  EXPECT_EQ(gr_data_sel(), 0);
  Psw[0].sw_new = 0;
  EXPECT_EQ(gr_data_cnt, 7);
  EXPECT_EQ(sys_s16(18), 2);
  release();
}

TEST(replay_list, three_panels_or_fewer_neither_wrap_nor_show_arrows) {
  fresh("replay_short", false);
  stored(0, 2);
  gr_data_cnt = 2;
  gr_data_ix = 2;
  gr_data_ptr = 0;
  sel(down);
  EXPECT_EQ(gr_data_cnt, 2);
  sel(up);
  EXPECT_EQ(gr_data_cnt, 0);
  EXPECT_EQ(gr_data_ix, 0);
  EXPECT_EQ(gr_data_ptr, 0);
  sel(up);
  EXPECT_EQ(gr_data_cnt, 0);
  WORK* arrow = Pull_work(nullptr, 5, 1);
  arrow->shown = 1;
  gr_kill_w = 0;
  gr_move0005(arrow);
  EXPECT_EQ(arrow->shown, 0);
  WORK* row = Pull_work(nullptr, 5, 1);
  row->rtn[2] = 2;
  order_tbl[0] = 0;
  order_tbl[1] = 1;
  gr_data_ptr = 0;
  gr_move0002(row);
  EXPECT_EQ(static_cast<int8_t>(row->count143), 2);  // the window start plus the row, no wrap
  EXPECT_EQ(row->rtn[0], 1);
  release();
}

TEST(replay_list, questions_start_on_their_answers) {
  static const int32_t questions[] = {0, 1, 2, 3};
  for (int32_t q : questions) {
    CASE("question", q);
    fresh("replay_question", false);
    EXPECT_EQ(gr_decision_sub(q), 0);
    EXPECT_EQ(gr_yn_f, q == 2 ? 0 : 1);
    Psw[0].sw_new = right;
    EXPECT_EQ(gr_decision_sub(q), 0);
    EXPECT_EQ(gr_yn_f, q == 2 ? 1 : 0);
    Psw[0].sw_new = ok;
    for (int32_t i = 0; i < 8; i++) gr_decision_sub(q);  // the repeat delay
    EXPECT_EQ(gr_decision_sub(q), q == 2 ? -1 : 1);
    Psw[0].sw_new = cancel;
    EXPECT_EQ(gr_decision_sub(q), -1);
    Psw[0].sw_new = 0;
    release();
  }
}

namespace {

// A sum of a file's bytes by their places, 0 for none: two files alike give the same.
uint32_t replay_bytes(const char* name) {
  static uint8_t data[14720];
  uint32_t n = save_test::read_file(name, data, sizeof data), sum = n;
  for (uint32_t i = 0; i < n; i++) sum = sum * 31 + data[i];
  return sum;
}

}  // namespace

TEST(replay_list, load_checks_the_head) {
  struct row {
    const char* what;
    int32_t offset;
    uint8_t value;
  };
  static const row rows[] = {{"good", -1, 0},        {"no replay", 9, 0},   {"team of four", 10, 4},
                             {"team of none", 11, 0}, {"character", 13, 0x30}, {"groove", 25, 8},
                             {"format", 8, 3},        {"stream", 47, 0x0E},  {"missing", -2, 0}};
  for (const row& r : rows) {
    CASE(r.what, r.offset);
    fresh("replay_load", false);
    good_head(ReplayWork);
    if (r.offset >= 0) ReplayWork[r.offset] = r.value;
    if (r.offset != -2) EXPECT_EQ(port_save_file_write(kind_replay + 4), 0);
    memset(ReplayWork, 0, 64);
    gr_data_cnt = 4;
    mc_w[1] = 0;
    int32_t answer = 0;
    for (int32_t i = 0; i < 4 && answer == 0; i++) answer = gr_load_func();
    EXPECT_EQ(answer, r.offset == -1 ? 1 : -1);
    EXPECT_EQ(gr_mes_no, r.offset == -1 ? 14 : 10);
    EXPECT_EQ(sys_u8(66), 0);
    EXPECT_EQ(sys_u8(6), 0);
    // A refused head's file is kept aside whole, as a cut file is; a good one or none is not.
    bool refused = r.offset >= 0;
    EXPECT_EQ(save_test::exists("replay4.sav.bad"), refused);
    if (refused) EXPECT_EQ(save_test::file_size("replay4.sav.bad"), 14720);
    if (refused) EXPECT_EQ(replay_bytes("replay4.sav.bad"), replay_bytes("replay4.sav"));
    release();
  }
}

TEST(replay_list, panel_faces) {
  fresh("replay_faces", false);
  WORK* w = Pull_work(nullptr, 5, 1);
  w->rtn[2] = 1;   // row
  w->kind[3] = 1;  // side
  gr_face_rewrite(w, 0x23);
  EXPECT_EQ(w->frame_no, 51);
  EXPECT_EQ(w->tex_scroll[0], 0.75f);
  EXPECT_EQ(w->tex_scroll[1], 0.0f);
  face_hide_x[2] = 123.0f;
  gr_face_rewrite(w, 0x30);  // no such character: the hidden face
  EXPECT_EQ(w->frame_no, 58);
  EXPECT_EQ(w->pos[0], 123.0f);
  EXPECT_EQ(w->pos[1], -21.0f);
  release();
}

TEST(replay_list, confirm_after_a_load_starts_the_game) {
  fresh("replay_start", false);
  entrances = 0;
  port_test::bind(menu_call::GameEntrance, rec_entrance);
  sys_work()->scene_step = 2;
  sys_work()->body_step = 11;
  sys_s16(8) = 180;
  cs_replay02();
  EXPECT_EQ(sys_work()->body_step, 11);
  Psw[0].sw_new = ok;
  cs_replay02();
  Psw[0].sw_new = 0;
  EXPECT_EQ(sys_work()->body_step, 12);
  EXPECT_TRUE(fade_count == 1 && fades[0].type == 6 && fades[0].frames == 40u);
  // The wipe out closing (step 1) holds the start; once it holds the closed screen (step 2,
  // still active) the game is entered.
  memset(ScreenWork, 0, sizeof ScreenWork);
  ScreenWork[0] = 1;
  ScreenWork[1] = 6;
  ScreenWork[5] = 1;
  cs_replay02();
  EXPECT_EQ(entrances, 0);
  ScreenWork[5] = 2;
  cs_replay02();
  EXPECT_EQ(entrances, 3);
  memset(ScreenWork, 0, sizeof ScreenWork);
  EXPECT_EQ(sys_work()->scene_step, 4);
  EXPECT_EQ(sys_work()->no_part, 1);
  EXPECT_EQ(sys_s16(62), 256);
  port_test::unbind(menu_call::GameEntrance);
  release();
}

// The replay screens draw as the menu scene does: a frame queues draw_dm23 last.
TEST(replay_list, each_frame_queues_the_menu_scene_drawing) {
  fresh("replay_draw", false);
  sys_work()->scene_step = 3;  // a step that does nothing of its own
  GameTransReset();
  ReplayModeMain(0);
  ASSERT_TRUE(game_trans_num >= 1u);
  EXPECT_EQ(game_trans_func[game_trans_num - 1], port_slot_of(menu_call::draw_dm23.fn));
  release();
}

TEST(replay_list, cancel_on_the_list) {
  for (int32_t card_flow = 0; card_flow < 2; card_flow++) {
    CASE("card flow", card_flow);
    fresh("replay_cancel", card_flow != 0);
    exits = 0;
    port_test::bind(card_call::demo_exit_sub, rec_exit);
    card_test::units = 1;
    card_test::files = 1;
    sys_work()->scene_step = 2;
    sys_work()->body_step = 7;
    result_flag = 0;
    Psw[0].sw_new = cancel;
    ReplayModeMain(0);
    Psw[0].sw_new = 0;
    if (card_flow) {
      EXPECT_EQ(sys_work()->body_step, 13);
      ReplayModeMain(0);
      EXPECT_EQ(gr_jump_f, 5);
    } else {
      EXPECT_EQ(gr_jump_f, 1);
    }
    EXPECT_EQ(sys_work()->scene_step, 4);
    EXPECT_EQ(sys_s16(8), 40);
    for (int32_t i = 0; i < 40; i++) ReplayModeMain(0);
    EXPECT_EQ(gr_kill_w, 1);
    if (card_flow) {
      // Back to the card screen's list, which is read again.
      EXPECT_EQ(sys_work()->scene_step, 2);
      EXPECT_EQ(sys_work()->body_step, 0);
      EXPECT_EQ(exits, 0);
    } else {
      EXPECT_EQ(exits, 1);
    }
    port_test::unbind(card_call::demo_exit_sub);
    release();
  }
}
