// Drawing is split from moving: after the works have moved, the transfer step puts every shown
// work on the draw stack its +36 names, the stacks are sorted by priority, and the scene queues
// the callbacks that draw them in the drawing half of the frame.
#include "data_symbols.h"
#include "game/flow/list_walk.h"
#include "game/flow/work.h"

namespace {

// A stack's counter is a signed byte, so 127 entries is as many as it can count; a push onto a
// full stack, or onto a stack number outside 0-7, is dropped rather than written past the array.
constexpr int32_t draw_stack_limit = 127;

void trans_chain(uint32_t first) {
  for (uint32_t a = first; a != 0;) {
    const WORK* w = work_at(a);
    if (w->shown != 0) work_stack_push(w);
    a = w->next;
  }
}

int8_t prio_of(uint32_t entry) { return work_at(entry)->prio; }

}  // namespace

void work_stack_push(const WORK* w) {
  int32_t s = w->stack;
  if (s < 0 || s >= static_cast<int32_t>(draw_stack_count)) return;
  int32_t n = Trans_stk_ctr[s];
  if (n < 0 || n >= draw_stack_limit) return;
  Trans_stk_ptr[s][n] = port_addr(w);
  Trans_stk_ctr[s] = static_cast<int8_t>(n + 1);
}

extern "C" {

void WorkStackClear() {
  for (uint32_t s = 0; s < draw_stack_count; s++) Trans_stk_ctr[s] = 0;
}

void Player_trans() {
  for (uint32_t i = 0; i < 2; i++) {
    const WORK* w = &player_work[i].wk;
    if (w->shown != 0) work_stack_push(w);
  }
}

void Hitck_trans(uint32_t list) {
  if ((list & 0x7f) != 0) return;
  list_walk walk = hitck_chain_walk(&Hitck_trans);
  if (walk.goes_on()) trans_chain(Hitck_chain_top);
}

void Work_trans(uint32_t list) {
  list &= 0xff;
  if (list >= work_list_count) return;
  list_walk walk = work_list_walk(Work_chain_top[list], &Work_trans);
  if (walk.goes_on()) trans_chain(Work_chain_top[list]);
}

// An exchange sort, highest priority first. Equal priorities do not keep their pushed order.
void WorkStackSort() {
  for (uint32_t s = 0; s < draw_stack_count; s++) {
    int32_t n = Trans_stk_ctr[s];
    if (n < 2) continue;
    uint32_t* e = Trans_stk_ptr[s];
    for (int32_t j = 0; j < n - 1; j++) {
      for (int32_t k = j + 1; k < n; k++) {
        if (prio_of(e[j]) < prio_of(e[k])) {
          uint32_t t = e[j];
          e[j] = e[k];
          e[k] = t;
        }
      }
    }
  }
}

void GameTransReset() {
  game_trans_num = 0;
  game_tr_print_num = 0;
}

void GameTransSet(uint32_t slot) {
  if (game_trans_num >= 16) return;  // the first sixteen of a frame run, the rest are dropped
  game_trans_func[game_trans_num] = slot;
  game_trans_num++;
}

void SysTransReset() {
  sys_trans_num = 0;
  sys_tr_print_num = 0;
}

void SysTransSet(uint32_t slot) {
  if (sys_trans_num >= 16) return;
  sys_trans_func[sys_trans_num] = slot;
  sys_trans_num++;
}

}  // extern "C"
