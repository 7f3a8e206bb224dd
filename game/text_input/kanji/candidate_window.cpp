// The candidate window: the current segment's candidates a group at a time, as many as fit its
// width (at most nine), and the moves to the next and the previous group.
#include "data_symbols.h"
#include "game/text_input/kanji/kanji_calls.h"
#include "port/runtime/module_address.h"
#include "port/runtime/routine_pointer.h"

namespace kanji {

port_named<int32_t()> first_group{"init_kouho"};
port_routine<int32_t()> draw_window{::disp_kouho, ::disp_kouho};

}  // namespace kanji

using namespace kanji;

namespace {

constexpr int32_t group_max = 9;
// The window's first columns hold the count of the candidates left; each candidate takes its
// width and four columns of label and gap.
constexpr int32_t count_columns = 10;
constexpr int32_t label_columns = 4;

// Moves the window to the group after the current one; false when it was the last.
bool step_forward() {
  uint32_t p = take_kouho(top_kh, gun_num);
  if (p == 0) return false;
  top_kh = p;
  gun_num = inc_gun(p);
  return true;
}

}  // namespace

extern "C" {

int32_t inc_gun(uint32_t p) {
  if (!kouho_at(p)) return 0;
  int32_t count = 0, sum = 0;
  for (uint32_t c = p; kouho_at(c) && count < group_max; c = kh_followed(c)) {
    sum += kh_length(c) + label_columns;
    if (sum > kwin_len - count_columns) break;
    count++;
  }
  return count < 1 ? 1 : count;
}

int32_t next_gun(int32_t mode, int32_t wrap) {
  if (!step_forward()) {
    if (wrap == 0) return 0;
    first_group();
  }
  gun_nkh = 0;
  if (mode == 1) draw_window();
  return 1;
}

int32_t back_gun(int32_t mode, int32_t wrap) {
  uint32_t remembered = top_kh;
  int32_t size = gun_num;
  first_group();
  if (top_kh == remembered) {
    if (wrap == 0) {
      top_kh = remembered;
      gun_num = size;
      gun_nkh = 0;
      return 0;
    }
    // The group before the first is the last: the one no candidate follows.
    remembered = 0;
  }
  // Groups are counted from the first; one pass over the chain, a group at a time, finds the
  // group before the remembered one when that one begins at a group boundary.
  for (uint32_t steps = 0; take_kouho(top_kh, gun_num) != remembered; steps++) {
    gun_nkh = 0;
    if (steps >= pool_blocks || !step_forward()) {
      first_group();
      return 0;
    }
  }
  if (mode == 1) draw_window();
  return 1;
}

}  // extern "C"
