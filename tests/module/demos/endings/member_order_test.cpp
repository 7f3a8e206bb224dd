// Each side's member order: picks by a punch and kick held together, start and the countdown,
// the settled cases of the set-up frame, and the continue screen's objects.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/demos/presentation/demo_track.h"
#include "port/runtime/call_by_name.h"
#include "tests/module/flow/game_flow_fixture.h"
#include "tests/module/framework/module_test.h"

namespace {

uint16_t pads[2][4];  // per side: held (+0), newly pressed (+4)

// Reads the order state by byte offset. In these tests 1168 holds the step (1 choosing, 2 pausing
// after a pick, 3 settled) and 1178 stays 0 until a pick is made.
uint8_t order_byte(const PLW* p, uint32_t offset) { return reinterpret_cast<const uint8_t*>(p)[offset]; }

SYSTEM_WORK* order_game(uint8_t members) {
  SYSTEM_WORK* s = flow_test::fresh_game();
  memset(pads, 0, sizeof pads);
  for (uint32_t i = 0; i < 2; i++) {
    PLW& p = player_work[i];
    // Clears bytes 1168 to 1181, which covers every offset the tests read, so the first
    // oder_sel_sub call after this runs the set-up.
    memset(reinterpret_cast<uint8_t*>(&p) + 1168, 0, 14);
    p.psw = port_addr(pads[i]);
    p.team_count = members;
    p.cpu = 0;
    for (uint8_t m = 0; m < 3; m++) p.team_char[m] = static_cast<uint8_t>(4 + m);
  }
  // One bit per side: 3 puts both in play, and the "not in play" row uses 2 to leave side 0 out.
  s->sides_in = 3;
  s->game_mode = 0;
  return s;
}

// Writes only the held word, which stays set on later frames until it is overwritten. A new press
// has to be written to pads[side][2], four bytes in.
void hold(int32_t side, uint16_t buttons) { pads[side][0] = buttons; }

int32_t flashes() {
  WORK* all[64];
  int32_t n = flow_test::list_works(demo_list, all, 64), c = 0;
  for (int32_t i = 0; i < n; i++) c += dm_of(all[i])->id == 0x10 ? 1 : 0;
  return c;
}

}  // namespace

TEST(member_order, picks_by_punch_and_kick_of_one_strength) {
  SYSTEM_WORK* s = order_game(3);
  PLW* p = &player_work[0];
  oder_sel_sub(p);  // set-up
  EXPECT_EQ(order_byte(p, 1168), 1);
  EXPECT_EQ(order_byte(p, 1179), 3);
  hold(0, 0x100);  // light punch alone picks nothing
  oder_sel_sub(p);
  EXPECT_EQ(order_byte(p, 1178), 0);
  // 0x440 joins 0x400 and 0x40, as 0x110 below joins 0x100 and 0x10. A pick needs both bits of its
  // pair, so 0x100 alone left the count at 0.
  hold(0, 0x440);  // heavy: member 2
  oder_sel_sub(p);
  EXPECT_EQ(order_byte(p, 1178), 1);
  EXPECT_EQ(order_byte(p, 1168), 2);
  EXPECT_EQ(order_byte(p, 1172), 255);
  EXPECT_EQ(s->screen_sub2, 1);
  EXPECT_EQ(flashes(), 2);
  // The heavy pair is still held through all 17 calls, yet the step comes back to 1 and not to
  // another pause, so holding on does not pick again.
  for (int32_t f = 0; f < 17; f++) oder_sel_sub(p);  // the 16-frame pause
  EXPECT_EQ(order_byte(p, 1168), 1);
  // With member 2 first and member 0 second, only member 1 remains. It is placed without a pick,
  // giving the order 2, 0, 1, and the step goes straight to 3 with no second pause.
  hold(0, 0x110);  // light: member 0, and one is left: settled
  oder_sel_sub(p);
  EXPECT_EQ(order_byte(p, 1168), 3);
  EXPECT_EQ(p->team_order[0], 2);
  EXPECT_EQ(p->team_order[1], 0);
  EXPECT_EQ(p->team_order[2], 1);
  EXPECT_EQ(s->sub_step[1], 1);
}

TEST(member_order, settled_cases_start_and_the_countdown) {
  struct row {
    const char* what;
    uint8_t mode, format, members, cpu, sides_in;
    // Step after a single call: 3 when the set-up settles the order itself, 1 when the side still
    // has to choose. The marker tells whether that same call made the two flash objects.
    uint8_t state_after_setup;
    bool marker;
  };
  const row rows[] = {
      {"one member", 0, 0, 1, 0, 3, 3, true},    {"not in play", 0, 0, 3, 0, 2, 3, true},
      {"versus CPU", 2, 0, 3, 1, 3, 3, true},    {"training", 3, 0, 3, 0, 3, 3, false},
      {"rounds format", 0, 1, 3, 0, 3, 3, false}, {"replay", 7, 0, 3, 0, 3, 3, false},
      {"arcade CPU waits", 0, 0, 3, 1, 3, 1, false}};
  for (const row& r : rows) {
    CASE(r.what, r.mode);
    SYSTEM_WORK* s = order_game(r.members);
    s->game_mode = r.mode;
    s->match_format = r.format;
    s->sides_in = r.sides_in;
    PLW* p = &player_work[0];
    p->cpu = r.cpu;
    oder_sel_sub(p);
    EXPECT_EQ(order_byte(p, 1168), r.state_after_setup);
    EXPECT_EQ(flashes() == 2, r.marker);
    if (r.state_after_setup == 3) EXPECT_EQ(s->sub_step[1] & 1, 1);
  }

  // A CPU side waits the countdown of 180 and then keeps member order.
  order_game(3);
  PLW* p = &player_work[1];
  p->cpu = 1;
  // The light pair is held all through the wait to show that a CPU side ignores its pad: the pick
  // count ends at 0 and the order is unchanged.
  hold(1, 0x110);
  int32_t frames = 0;
  // The limit of 400 ends the loop if the side never settles, so a failure shows as a wrong frame
  // count and not as a hang.
  while (order_byte(p, 1168) != 3 && frames < 400) {
    oder_sel_sub(p);
    frames++;
  }
  EXPECT_EQ(frames, 182);  // set-up, 180 counted frames, then below 0
  EXPECT_EQ(order_byte(p, 1178), 0);
  EXPECT_EQ(p->team_order[0], 0);
  EXPECT_EQ(p->team_order[2], 2);

  // Start closes the choice at once.
  SYSTEM_WORK* s = order_game(3);
  p = &player_work[1];
  oder_sel_sub(p);
  pads[1][2] = 0x8000;
  oder_sel_sub(p);
  EXPECT_EQ(order_byte(p, 1168), 3);
  // screen_sub2 tells the sides apart: it read 1 after side 0's pick in the first test and reads 2
  // here for side 1.
  EXPECT_EQ(s->screen_sub2, 2);
  EXPECT_EQ(flashes(), 2);
}

TEST(continue_screen_objects, pieces_digits_board_and_an_empty_pool) {
  flow_test::fresh_game();
  // Each entry holds its own index, so a value read back names its row of three: pos[2] of 2 is
  // row 0, and the pieces' pos[0] of 9 is the start of row 3.
  for (uint32_t i = 0; i < 12; i++) {
    continue_pos[i] = static_cast<float>(i);
    continue_ang[i] = static_cast<float>(100 + i);
  }
  for (uint32_t k = 0; k < 3; k++) continue_model_no[k] = static_cast<int32_t>(7 + k);
  for (uint32_t k = 0; k < 4; k++) cont_mul_tbl[k] = static_cast<float>(1 + 10 * k);
  WORK* last = continue_set00();
  WORK* all[8];
  ASSERT_EQ(flow_test::list_works(5, all, 8), 6);
  EXPECT_EQ(last, all[5]);
  WORK* base = all[0];
  EXPECT_EQ(base->kind[3], 1);
  EXPECT_EQ(base->disp_flags, 0xFu);
  EXPECT_EQ(base->pos[2], 2.0f);
  EXPECT_EQ(base->angle[0], 100.0f);
  EXPECT_EQ(base->model, port_addr(&model_work[0]) + 160);
  for (int32_t i = 1; i < 5; i++) {
    CASE("piece", i);
    WORK* w = all[i];
    uint32_t parent;
    memcpy(&parent, reinterpret_cast<uint8_t*>(w) + 188, 4);
    EXPECT_EQ(parent, port_addr(base) + 192);
    EXPECT_EQ(w->owner, port_addr(base));
    EXPECT_EQ(w->disp_flags, 0x100Fu);
    EXPECT_EQ(w->pos[0], 9.0f);
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(w->move, port_function_slot("cont_set_move"));
    // Piece 1 has the fixed model 1. Pieces 2 to 4 are the digits and take continue_model_no in
    // order: 7, 8, 9.
    int32_t model = i == 1 ? 1 : 7 + (i - 2);
    EXPECT_EQ(w->frame_no, model);
    EXPECT_EQ(w->speed_x, model);
    EXPECT_EQ(w->speed_y, model);
    EXPECT_EQ(w->kind[3], i == 1 ? 0 : 2);
    // Digits count from 0 in kind[0], which also picks the multiplier: pieces 2, 3 and 4 expect 1,
    // 11 and 21.
    if (i >= 2) {
      float mul;
      memcpy(&mul, reinterpret_cast<uint8_t*>(w) + 112, 4);
      EXPECT_EQ(mul, cont_mul_tbl[i - 2]);
      EXPECT_EQ(w->kind[0], i - 2);
    }
  }
  WORK* board = all[5];
  EXPECT_EQ(board->shown, 1);
  EXPECT_EQ(board->alpha, 0.5f);
  EXPECT_EQ(board->pos[2], -12.0f);
  EXPECT_EQ(board->disp_flags, 0x40421u);
  EXPECT_EQ(board->move, port_function_slot("fade_screen"));

  // Pool emptied before the board: 0 without the stream; board alone missing: the last digit.
  const int32_t lefts[2] = {3, 5};
  // The screen needs six objects. Three run out among the pieces, so the result is null; five
  // cover the base and all four pieces, so only the board is lost.
  for (int32_t left : lefts) {
    CASE("works left", left);
    flow_test::fresh_game();
    while (Work_free_ctr > left) Pull_work(nullptr, 0, pull_end);
    WORK* got = continue_set00();
    if (left == 3) {
      EXPECT_TRUE(got == nullptr);
    } else {
      WORK* five[8];
      ASSERT_EQ(flow_test::list_works(5, five, 8), 5);
      EXPECT_EQ(got, five[4]);
    }
  }
}
