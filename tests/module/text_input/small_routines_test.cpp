// The small-kana indicator on and off, the cell id under a cursor point over a hand-made map,
// and the request queue and the draw stack on hand-built works.
#include "tests/module/text_input/keys_fixture.h"

using namespace keys_test;
using entry_test::start;

TEST(SmallKana, indicator_on_and_off) {
  fresh();
  KB_WORK* k = start("", 16, 0);
  EXPECT_EQ(kmj_exec(), 0);
  EXPECT_EQ(k->komoji_on, 1);
  const NET_EFF* e = net_eff(work_at(k->obj_sub));
  EXPECT_EQ(e->part, 53);
  EXPECT_EQ(e->link, kb);
  // The table holds x and y in pairs, so entry 38 takes elements 76 and 77. The indicator sits 30
  // below that y.
  EXPECT_EQ(e->x, static_cast<float>(csr_pos_tbl[2 * 38]));
  EXPECT_EQ(e->y, static_cast<float>(csr_pos_tbl[2 * 38 + 1] + 30));
  EXPECT_EQ(e->sx, 2.0f);
  EXPECT_TRUE((e->flags & eff_scaled) != 0);
  int32_t pieces_on = net_test::list3();
  EXPECT_EQ(kmj_kill(), 0);
  EXPECT_EQ(k->komoji_on, 0);
  Work_move(3);
  EXPECT_EQ(net_test::list3(), pieces_on - 1);

  // Off while it is off: an object held in obj_sub stays.
  k->obj_sub = k->obj_panel;
  // obj_sub now names the panel, so a kmj_kill that released it without looking at komoji_on would
  // lower this count.
  int32_t pieces = net_test::list3();
  kmj_kill();
  Work_move(3);
  EXPECT_EQ(net_test::list3(), pieces);
  EXPECT_EQ(k->komoji_on, 0);
}

TEST(Point2id, cell_kinds_and_points_off_the_map) {
  // Kinds 13 and 14 split a cell between its own id and that of the cell before. For kind 13 the
  // point (20, 5) inside the cell has x above y and keeps id 47, while (5, 20) and the tie (9, 9)
  // give 46. Kind 14 splits the other way: (20, 30) keeps 47.
  struct cell_case {
    const char* label;
    int32_t x, y;
    uint8_t kind;
    int32_t expected;
  };
  // Cell 47 (column 7, row 2) holds id 47; the cell before it id 46.
  const cell_case cases[] = {
      {"kind 9", 7 * 32 + 3, 2 * 32 + 3, 9, 47},
      {"kind 12", 7 * 32 + 31, 2 * 32 + 31, 12, 47},
      {"kind 13 below the diagonal", 7 * 32 + 20, 2 * 32 + 5, 13, 47},
      {"kind 13 above the diagonal", 7 * 32 + 5, 2 * 32 + 20, 13, 46},
      {"kind 13 on the diagonal", 7 * 32 + 9, 2 * 32 + 9, 13, 46},
      {"kind 14 own half", 7 * 32 + 20, 2 * 32 + 30, 14, 47},
      {"kind 14 other half", 7 * 32 + 5, 2 * 32 + 5, 14, 46},
      {"kind 5 gives 0", 7 * 32 + 3, 2 * 32 + 3, 5, 0},
      {"past the last cell", 3, 18 * 32, 9, 0},
      {"negative cell", 3, -40, 9, 0},
      {"other half of cell 0", 5, 20, 13, 0},
  };
  for (const cell_case& c : cases) {
    CASE(c.label, c.x);
    memset(cursor_map, 0, sizeof cursor_map);
    for (uint32_t i = 0; i < sizeof map_id; i++) map_id[i] = static_cast<uint8_t>(i & 0x7F);
    // Cell 0 gets a non-zero id, so an expected 0 means that no cell was found, not that cell 0
    // was read.
    map_id[0] = 99;
    // A row has 20 cells of 32 by 32: the point (227, 67) is column 7, row 2, so 7 + 20 * 2 = 47.
    // A negative point marks cell 0 instead, which must still not be returned for it.
    uint32_t cell = c.x >= 0 && c.y >= 0 ? static_cast<uint32_t>(c.x / 32 + 20 * (c.y / 32)) : 0;
    if (cell < sizeof cursor_map) cursor_map[cell] = c.kind;
    // Side 1's point; side 0 points somewhere else.
    cursor_point[0] = 7 * 32 + 3;
    cursor_point[1] = 2 * 32 + 3;
    cursor_point[2] = c.x;
    cursor_point[3] = c.y;
    player_work[1].side_no = 1;
    EXPECT_EQ(point2id(&player_work[1]), c.expected);
  }
}

namespace {

WORK owner, heads[2], taker;

void hand_built() {
  memset(&owner, 0, sizeof owner);
  memset(heads, 0, sizeof heads);
  memset(&taker, 0, sizeof taker);
  uint32_t a0 = port_addr(&heads[0]), a1 = port_addr(&heads[1]);
  memcpy(reinterpret_cast<uint8_t*>(&owner) + 160, &a0, 4);
  memcpy(reinterpret_cast<uint8_t*>(&owner) + 164, &a1, 4);
}

// The queue inside the owner, by byte offset: 16 kinds from 172, 16 four-byte values from 188, the
// read index at 252 and the write index at 253.
uint8_t& owner_byte(uint32_t at) { return reinterpret_cast<uint8_t*>(&owner)[at]; }
int32_t word(const WORK& w, uint32_t at) {
  int32_t v;
  memcpy(&v, reinterpret_cast<const uint8_t*>(&w) + at, 4);
  return v;
}

}  // namespace

TEST(RequestQueue, restarts_a_showing_object_or_queues) {
  // A request restarts a head only if that head is live and its stack equals the kind; when both
  // match, the first takes it. Kind 4 is queued even with both heads showing it.
  struct queue_case {
    const char* label;
    uint8_t live0, kind0, live1, kind1;
    int32_t kind;
    int32_t taken_by;  // -1: queued
  };
  const queue_case cases[] = {
      {"kind 3 shown by the first", 1, 3, 1, 3, 3, 0},
      {"kind 20 shown by the second", 1, 21, 1, 20, 20, 1},
      {"kind 22 on an inactive object queues", 0, 22, 0, 22, 22, -1},
      {"kind 4 always queues", 1, 4, 1, 4, 4, -1},
      {"kind 21 shown by neither queues", 1, 20, 1, 22, 21, -1},
  };
  for (const queue_case& c : cases) {
    CASE(c.label, c.kind);
    hand_built();
    heads[0].live = c.live0;
    heads[0].stack = static_cast<int8_t>(c.kind0);
    heads[1].live = c.live1;
    heads[1].stack = static_cast<int8_t>(c.kind1);
    // Starting at slot 5 puts a queued kind at 177 and its value at 208, and moves the index to 6.
    owner_byte(253) = 5;
    EXPECT_EQ(push_q(&owner, c.kind, 1234), 0);
    for (int32_t h = 0; h < 2; h++) {
      EXPECT_EQ(word(heads[h], 152), h == c.taken_by ? 1234 : 0);
      EXPECT_EQ(heads[h].phase, h == c.taken_by ? 3 : 0);
    }
    EXPECT_EQ(owner_byte(253), c.taken_by < 0 ? 6 : 5);
    EXPECT_EQ(owner_byte(172 + 5), c.taken_by < 0 ? c.kind : 0);
    EXPECT_EQ(word(owner, 188 + 4 * 5), c.taken_by < 0 ? 1234 : 0);
  }
}

TEST(RequestQueue, indices_wrap_at_sixteen) {
  hand_built();
  owner_byte(253) = 15;
  push_q(&owner, 7, -5);
  EXPECT_EQ(owner_byte(253), 0);
  EXPECT_EQ(owner_byte(172 + 15), 7);
  push_q(&owner, 8, 9);
  EXPECT_EQ(owner_byte(172), 8);

  // Reading starts at the slot written first, so the requests come back in order across the wrap.
  owner_byte(252) = 15;
  EXPECT_EQ(pull_q(&owner, &taker), 0);
  EXPECT_EQ(taker.stack, 7);
  EXPECT_EQ(word(taker, 144), -5);
  EXPECT_EQ(owner_byte(252), 0);
  pull_q(&owner, &taker);
  EXPECT_EQ(taker.stack, 8);
  EXPECT_EQ(word(taker, 144), 9);
  // Indices past the ring are taken modulo 16.
  owner_byte(252) = 0x30;
  // 0x30 is 48, which is slot 0 modulo 16. Pulling leaves a slot's contents in place, so kind 8 is
  // read again.
  pull_q(&owner, &taker);
  EXPECT_EQ(taker.stack, 8);
  EXPECT_EQ(owner_byte(252), 1);
}

TEST(DrawStack, push_stack_appends_and_a_full_stack_takes_nothing) {
  WORK w;
  memset(&w, 0, sizeof w);
  w.stack = 2;
  Trans_stk_ctr[2] = 5;
  EXPECT_EQ(push_stack(&w), 0);
  EXPECT_EQ(Trans_stk_ctr[2], 6);
  EXPECT_EQ(Trans_stk_ptr[2][5], port_addr(&w));
  // A count of 127 already means full, so slot 127 stays unused.
  Trans_stk_ctr[2] = 127;
  Trans_stk_ptr[2][127] = 0;
  push_stack(&w);
  EXPECT_EQ(Trans_stk_ctr[2], 127);
  EXPECT_EQ(Trans_stk_ptr[2][127], 0u);
  // The list still holds the address of w, which ends with this test, so the list is emptied here.
  Trans_stk_ctr[2] = 0;
}
