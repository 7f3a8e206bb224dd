// Bad input for the command lists of characters 0x1e-0x2f: random command records, input words,
// flags and running states (fixed seed, bounded), with the start tests real or answering at
// random. No list may trap, and a special number a list writes is always one of its own.
#include "tests/module/player/command_lists_1e_2f_fixture.h"

namespace {

using namespace lists2_test;

// Pairs a command list with the character its player is built as and the numbers it may write. The
// -1 has to be there: slots past it are zero-filled, and 0 is a real number in these rows, so
// without the end mark an empty slot would read as an entry.
struct List {
  int32_t (*run)(PLW*);
  uint8_t char_id;
  int8_t numbers[20];  // every +512 the list can write, -1 ends
};

// The longest row, 0x2d, holds 16 numbers and the end mark, 17 of the 20 slots. A number missing
// from a row makes the random test fail once its list writes it over a different one.
const List lists[] = {
    {pl1e_special_ck, 0x1e, {9, 11, 2, 3, 10, 1, 4, 6, 7, 8, 12, 0, -1}},
    {pl1f_special_ck, 0x1f, {6, 7, 5, 0, 1, 4, 2, 8, -1}},
    {pl20_special_ck, 0x20, {7, 8, 0, 1, 2, 3, 4, 5, 9, 10, 11, 14, 6, 12, -1}},
    {pl21_special_ck, 0x21, {11, 8, 9, 4, 5, 7, 0, 1, 10, 2, 3, 6, 12, -1}},
    {pl22_special_ck, 0x22, {3, 4, 8, 0, 1, 2, 7, 6, 5, 9, -1}},
    {pl23_special_ck, 0x23, {6, 5, 3, 4, 0, 1, 2, 7, 8, -1}},
    {pl24_special_ck, 0x24, {6, 5, 7, 1, 0, 3, 2, 10, 4, 8, 9, -1}},
    {pl25_special_ck, 0x25, {7, 9, 11, 6, 5, 1, 2, 0, 3, 4, 8, 10, -1}},
    {pl26_special_ck, 0x26, {6, 8, 7, 1, 5, 2, 0, 4, 3, 9, 10, -1}},
    {pl27_special_ck, 0x27, {7, 6, 2, 1, 3, 4, 5, 0, 8, 9, -1}},
    {pl28_special_ck, 0x28, {5, 4, 1, 2, 0, 3, 6, 7, -1}},
    {pl29_special_ck, 0x29, {6, 7, 8, 9, 4, 1, 3, 0, 2, 5, 10, 11, -1}},
    {pl2a_special_ck, 0x2a, {5, 6, 7, 0, 1, 2, 3, 4, 8, 9, -1}},
    {pl2b_special_ck, 0x2b, {5, 4, 0, 1, 2, 3, 6, 7, -1}},
    {pl2c_special_ck, 0x2c, {5, 8, 6, 9, 4, 0, 1, 2, 3, 7, 10, -1}},
    {pl2d_special_ck, 0x2d, {11, 12, 9, 5, 7, 8, 0, 10, 1, 4, 3, 2, 13, 14, 18, 6, -1}},
    {pl2e_special_ck, 0x2e, {12, 13, 1, 7, 9, 14, 3, 2, 4, 6, 0, 10, 8, 11, -1}},
    {pl2f_special_ck, 0x2f, {0, 1, 2, 4, 3, 5, 7, 6, 11, 12, 9, 10, -1}},
};

uint32_t seed;
uint32_t next() {
  // A linear congruential step that wraps at 32 bits by unsigned arithmetic. The low bits of such
  // a generator repeat with short periods, so 8 of them are dropped and the values have 24 bits.
  seed = seed * 1103515245u + 12345u;
  return seed >> 8;
}
// Gives 0 to n - 1; n must not be 0.
uint32_t below(uint32_t n) { return next() % n; }

bool one_of(const List& l, uint16_t number) {
  for (int8_t n : l.numbers) {
    if (n < 0) return false;
    if (static_cast<uint16_t>(n) == number) return true;
  }
  return false;
}

WORK object;

// Random records, words, flags and running state; the opponent and the animation stay valid.
void scramble(PLW* p) {
  uint8_t* base = reinterpret_cast<uint8_t*>(p);
  // The raw fill goes first, so that the chosen ranges written below win wherever such a field
  // lies in bytes 600 to 895.
  for (uint32_t at = 600; at < 896; at++) base[at] = static_cast<uint8_t>(next());
  // Mostly records at rest or reporting, so that the rows behind the recognizers are reached.
  for (CMD_REC& r : p->char_cmd) {
    if (below(4) != 0) r.state = 0;
    r.report = static_cast<uint8_t>(below(4) == 0 ? 2 + below(2) : 0);
  }
  // Two words in three keep just the punch bits 0x700 and the kick bits 0x70; the others take 16
  // random bits.
  for (uint16_t& w : p->lever_face) w = static_cast<uint16_t>(below(3) == 0 ? next() : next() & 0x0770);
  for (uint16_t& w : p->lever_opponent) w = static_cast<uint16_t>(below(3) == 0 ? next() : next() & 0x8077);
  const uint8_t modes[] = {5, 7, 8, 3, 13, 1};
  p->wk.rtn[0] = static_cast<uint8_t>(below(4) == 0 ? 1 : 0);
  // One run in four takes a mode from 0 to 19; the others draw from the six above, among them 7
  // for specials and 8 for supers.
  p->wk.rtn[1] = below(4) == 0 ? static_cast<uint8_t>(below(20)) : modes[below(6)];
  p->wk.rtn[2] = static_cast<uint8_t>(below(4) == 0 ? next() : below(12));
  p->special_no = static_cast<uint16_t>(below(8) == 0 ? next() : below(16));
  p->airborne = static_cast<uint8_t>(below(3));
  p->clear_470 = static_cast<uint8_t>(below(2));
  p->edge_pushed = static_cast<uint8_t>(below(2));
  p->step_339 = static_cast<uint8_t>(below(3));
  p->wk.frame_b2 = static_cast<uint8_t>(next());
  p->wk.frame_b3 = static_cast<uint8_t>(next());
  p->strength = static_cast<uint8_t>(below(4));
  p->wk.facing = static_cast<uint8_t>(below(2));
  p->opponent_side = static_cast<uint8_t>(below(2));
  for (uint8_t& b : p->char_work) b = static_cast<uint8_t>(below(2) == 0 ? 0 : next());
  p->wk.timer0 = static_cast<int16_t>(below(4) == 0 ? next() : below(5));
  p->wk.timer1 = static_cast<int16_t>(below(4) == 0 ? next() : below(12));
  p->wk.kind[2] = static_cast<uint8_t>(next());
  p->step_timer = static_cast<int16_t>(below(3));
  // Covers -100 to 299, so zero and negative vitality both occur.
  p->vitality = static_cast<int16_t>(static_cast<int32_t>(below(400)) - 100);
  p->wk.y_int = static_cast<int16_t>(next());
  p->floor_y = static_cast<int16_t>(below(2) == 0 ? 0 : next());
  p->wk.speed_y = static_cast<int32_t>(next() << 8);
  entry::shell_contact(p) = static_cast<uint8_t>(below(3));
  entry::gc_attack_allowed(p) = static_cast<uint8_t>(below(2));
  sys_work()->guard_action[0] = static_cast<uint8_t>(below(10));
  p->groove_kind = static_cast<uint8_t>(below(6));
  p->groove_gauge = static_cast<int16_t>(below(193));
  object.kind[2] = static_cast<uint8_t>(next());
  // The registered work is an address of 0, the real object with a random +34 byte, or an address
  // from 0xF0000000 up, each about equally often.
  switch (below(3)) {
    case 0: p->registered_work = 0; break;
    case 1: p->registered_work = port_addr(&object); break;
    default: p->registered_work = next() << 8 | 0xF0000000u; break;  // far outside memory
  }
}

}  // namespace

TEST(command_lists_1e_2f, random_state_never_traps_and_writes_only_own_numbers) {
  // Seeded once for all lists, so a run depends on every draw before it: adding or removing a draw
  // changes the runs that follow.
  seed = 0x1e2f;
  for (const List& l : lists) {
    CASE("list", l.char_id);
    for (int i = 0; i < 300; i++) {
      bool random_gates = (i & 1) != 0;
      Gates gates;
      // Even runs undo the bindings that Gates has just made; odd runs keep them and get random
      // answers below.
      if (!random_gates) Gates::real();
      PLW* p = player(l.char_id);
      scramble(p);
      if (random_gates) {
        // Each of the first eight tests passes three times in four, and the feet count as below
        // the ground one time in three. Braced values are evaluated left to right, so the draws
        // keep the member order.
        answers = Answers{static_cast<int32_t>(below(4) != 0), static_cast<int32_t>(below(4) != 0),
                          static_cast<int32_t>(below(4) != 0), static_cast<int32_t>(below(4) != 0),
                          static_cast<int32_t>(below(4) != 0), static_cast<int32_t>(below(4) != 0),
                          static_cast<int32_t>(below(4) != 0), static_cast<int32_t>(below(4) != 0),
                          static_cast<int32_t>(below(3) == 0)};
      }
      // Read after scramble, which may have set a number that is not in the row; a list that
      // starts nothing must be allowed to leave it there.
      uint16_t before = p->special_no;
      EXPECT_EQ(l.run(p), 0);
      if (p->special_no != before && !one_of(l, p->special_no)) {
        // The two values are known to differ here, so this check fails and reports both; the
        // return then ends the test at the first stray number.
        EXPECT_EQ(p->special_no, before);
        return;
      }
    }
  }
}
