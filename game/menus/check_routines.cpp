// The small routines kept beside the records: two 8-bit sums over a byte range, the card checks'
// state steps, and the network screens' rank mark.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/menus/ranking.h"
#include "game/menus/ranking_calls.h"
#include "game/saves/card_records.h"
#include "port/runtime/call_by_name.h"

namespace rank_call {

port_named<WORK*(int32_t, int32_t, uint32_t)> tk_eff_set{"tk_eff_set"};

}  // namespace rank_call

namespace {

constexpr int32_t top_rank = 19;

// Addresses are 32-bit numbers of the program's own memory, turned into a pointer for one read.
uint8_t byte_at(uint32_t a) { return *port_at<uint8_t>(a); }

}  // namespace

extern "C" {

// Here n is the end address, not a count, and is left out of the sum. An empty or reversed range
// still reads and returns the byte at a. The sum wraps at 256: bytes 200 and 100 give 44.
uint8_t check_sum(uint32_t a, uint32_t n) {
  if (n <= a) return byte_at(a);
  uint8_t sum = 0;
  for (uint32_t i = a; i < n; i++) sum = static_cast<uint8_t>(sum + byte_at(i));
  return sum;
}

// Unlike check_sum, n is included, and bytes at odd offsets from a count twice: 1, 2, 3 give 1 + 4
// + 3 = 8.
uint8_t check_sum2(uint32_t a, uint32_t n) {
  if (n < a) return 0;
  uint8_t sum = 0;
  // The 64-bit index lets the loop end when n is 0xFFFFFFFF; a 32-bit one would wrap to 0 and go
  // on.
  for (uint64_t i = a; i <= n; i++) {
    uint8_t b = byte_at(static_cast<uint32_t>(i));
    sum = static_cast<uint8_t>(sum + (((i - a) & 1) != 0 ? 2 * b : b));
  }
  return sum;
}

int32_t check_ok(uint8_t* record, int32_t value) {
  int16_t v = static_cast<int16_t>(value);
  memcpy(record + 6, &v, 2);
  record[5] = 2;
  return 1;
}

void check_reset(uint8_t* record) {
  record[4] = 0;
  record[0] = 0;
}

void check_out_ck(int32_t code) {
  uint8_t* s = reinterpret_cast<uint8_t*>(sys_work());
  const PS2_CARD_WORK* card = reinterpret_cast<const PS2_CARD_WORK*>(&Ps2_card_work);
  if (CS_Option_Work[6] != 0 && s[74] == static_cast<uint8_t>(code) && card->result == -1) s[75] = 1;
}

void re_rank_set(int32_t a) {
  // Zero and non-zero are the two sides, so a = 2 with USER_PL_ID = 1 still takes USER_RANK.
  bool other = (a == 0) != (USER_PL_ID == 0);
  int32_t rank = other ? VS_USER_RANK : USER_RANK;
  // Keeps the rank inside 0-19 before it indexes rank_set_tbl.
  if (rank > top_rank) rank = top_rank;
  if (rank < 0) rank = 0;
  WORK* w = rank_call::tk_eff_set(2, rank_set_tbl[rank], port_function_slot("tk_eff_dummy"));
  if (w == nullptr) return;
  uint32_t side = a == 0 ? 0 : 1;  // the table has the two sides' places
  // Copies x and y; z stays as tk_eff_set left it.
  memcpy(&w->pos[0], &re_rank_pos_tbl[2 * side], 8);
  w->side = static_cast<uint8_t>(a);
  w->kind[0] = 0;
}

}  // extern "C"
