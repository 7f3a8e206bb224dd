// What the fourteen lists of characters 0x10-0x1d share: their cells of the list table, the
// provoke and guard-cancel rows that end each list, and a mutation run over records, input words
// and move states that must never trap or write a special number the list does not have.
#include <string.h>

#include "port/runtime/slot_call.h"
#include "tests/module/player/command_lists_10_1d_fixture.h"

using namespace lists_test;

namespace {

struct ListCase {
  uint8_t id;
  int32_t (*list)(PLW*);
  int16_t provoke;
  int16_t guard_cancel;
  int16_t numbers[14];  // every +512 the list writes, -1 ends
};

const ListCase lists[] = {
    {0x10, pl10_special_ck, 0, 10, {5, 6, 4, 1, 8, 2, 9, 3, 11, 0, 10, -1}},
    {0x11, pl11_special_ck, 2, 8, {6, 7, 3, 5, 0, 1, 4, 2, 8, -1}},
    {0x12, pl12_special_ck, 4, 9, {2, 5, 6, 0, 7, 1, 3, 4, 9, -1}},
    {0x13, pl13_special_ck, 6, 11, {7, 8, 0, 3, 2, 9, 4, 5, 1, 6, 11, -1}},
    {0x14, pl14_special_ck, 1, 10, {9, 5, 3, 0, 2, 6, 8, 7, 4, 1, 10, -1}},
    {0x15, pl15_special_ck, 5, 11, {8, 7, 10, 1, 4, 12, 2, 6, 3, 5, 11, -1}},
    {0x16, pl16_special_ck, 6, 9, {3, 7, 8, 0, 2, 1, 4, 6, 9, -1}},
    {0x17, pl17_special_ck, 1, 11, {10, 9, 5, 7, 3, 2, 4, 6, 0, 1, 11, -1}},
    {0x18, pl18_special_ck, 2, 14, {10, 1, 12, 6, 0, 5, 7, 3, 13, 11, 4, 2, 14, -1}},
    {0x19, pl19_special_ck, 10, 11, {1, 7, 9, 3, 2, 4, 6, 0, 10, 11, -1}},
    {0x1a, pl1a_special_ck, 2, 13, {10, 3, 5, 6, 9, 1, 0, 8, 4, 2, 13, -1}},
    {0x1b, pl1b_special_ck, 5, 11, {10, 7, 3, 9, 1, 8, 6, 0, 2, 5, 11, -1}},
    {0x1c, pl1c_special_ck, 6, 10, {9, 8, 7, 3, 4, 2, 1, 0, 6, 10, -1}},
    {0x1d, pl1d_special_ck, 10, 11, {7, 8, 5, 1, 6, 4, 3, 0, 10, 11, -1}},
};

bool has_number(const ListCase& l, uint16_t n) {
  for (int16_t x : l.numbers) {
    if (x < 0) return false;
    if (x == n) return true;
  }
  return false;
}

// A record no row of these lists uses, holding progress.
constexpr uint16_t spare_record = 888;

}  // namespace

TEST(command_lists_10_1d, cells_of_the_list_table) {
  for (const ListCase& l : lists) {
    CASE("id", l.id);
    EXPECT_EQ(pl_sp_ck_jmp[l.id], port_slot_of(l.list));
  }
}

// The provoke starts with the counter flag cleared and the records kept.
TEST(command_lists_10_1d, provoke_rows) {
  for (const ListCase& l : lists) {
    CASE("id", l.id);
    PLW* p = player(l.id);
    command_row::record_at(p, spare_record)->state = 1;
    command_row::record_at(p, spare_record)->timer = 5;
    provoke_pressed(p);
    EXPECT_EQ(l.list(p), 0);
    EXPECT_EQ(p->special_no, l.provoke);
    EXPECT_EQ(p->wk.rtn[1], 7);
    EXPECT_EQ(p->attacking, 0);
    EXPECT_EQ(p->wk.facing, 1);
    EXPECT_EQ(p->strength, 0x66);
    EXPECT_EQ(command_row::record_at(p, spare_record)->timer, 5);
  }
}

// With no provoke trigger the guard cancel is tried last; with the trigger reported and the
// provoke refused (the player is in guard stun) it is tried too, except by 0x18, whose trigger
// ends the list.
TEST(command_lists_10_1d, guard_cancel_rows) {
  for (int trigger = 0; trigger <= 1; trigger++) {
    for (const ListCase& l : lists) {
      CASE(trigger ? "trigger reported, id" : "id", l.id);
      PLW* p = player(l.id);
      guard_stunned(p);
      if (trigger) provoke_pressed(p);
      EXPECT_EQ(l.list(p), 0);
      bool blocked = trigger && l.id == 0x18;
      EXPECT_EQ(p->special_no, blocked ? untouched : l.guard_cancel);
      EXPECT_EQ(p->wk.rtn[0], blocked ? 1 : 0);
      if (!blocked) {
        EXPECT_EQ(p->wk.rtn[1], 7);
        EXPECT_EQ(p->strength, 1);
        EXPECT_EQ(p->attacking, 1);
        EXPECT_EQ(p->wk.facing, 1);
      }
    }
  }
}

// Records, input words, move states and follow-up bytes at random (fixed seed): no list traps,
// and every special number a list writes is one of its own.
TEST(command_lists_10_1d, mutation_run) {
  uint32_t seed = 0x1D10u;
  auto next = [&seed]() {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  uint32_t starts = 0;
  for (const ListCase& l : lists) {
    for (int run = 0; run < 400; run++) {
      CASE("id", l.id * 1000 + run);
      PLW* p = player(l.id);
      uint8_t* recs = reinterpret_cast<uint8_t*>(p->char_cmd);
      for (size_t i = 0; i < sizeof p->char_cmd; i++) recs[i] = static_cast<uint8_t>(next());
      // Mostly small states, so the recognizers run their steps rather than the hole of a
      // state past their tables.
      for (CMD_REC& r : p->char_cmd) r.state = static_cast<uint8_t>(next() % 4);
      for (uint16_t& w : p->lever_face) w = static_cast<uint16_t>(next());
      for (uint16_t& w : p->lever_opponent) w = static_cast<uint16_t>(next());
      for (uint8_t& b : p->char_work) b = static_cast<uint8_t>(next());
      p->airborne = static_cast<int8_t>(next() % 2 ? -1 : 0);
      p->wk.y_int = static_cast<int16_t>(next() % 200 - 50);
      p->wk.speed_y = static_cast<int32_t>(next()) - 0x800000;
      p->clear_470 = static_cast<uint8_t>(next() % 2);
      p->groove_kind = static_cast<uint8_t>(next() % 7);
      p->groove_gauge = static_cast<int16_t>(next() % 200);
      p->step_339 = static_cast<uint8_t>(next());
      p->wk.frame_b2 = static_cast<uint8_t>(next());
      p->wk.frame_b3 = static_cast<uint8_t>(next());
      p->start_cmd.report = static_cast<uint8_t>(next() % 4);
      p->wk.rtn[0] = static_cast<uint8_t>(next() % 3);
      p->wk.rtn[1] = static_cast<uint8_t>(next() % 20);
      p->wk.rtn[2] = static_cast<uint8_t>(next());
      uint16_t before = static_cast<uint16_t>(next() % 2 ? next() % 16 : 0xBEEF);
      p->special_no = before;
      if (next() % 2) guard_stunned(p);
      EXPECT_EQ(l.list(p), 0);
      if (p->special_no != before) {
        starts++;
        EXPECT_TRUE(has_number(l, p->special_no));
      }
    }
  }
  EXPECT_TRUE(starts > 100);  // the run reaches the starts, not only the refusals
}
