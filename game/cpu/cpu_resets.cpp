// The resets the player routines ask for when a hit, a landing or a recovery interrupts the CPU's
// plan, chosen by the current script's reset kind: end the action, go back to the level script,
// or one of the two by the level's chance.
#include "data_symbols.h"
#include "game/cpu/cpu_moves.h"
#include "game/cpu/cpu_read.h"

using namespace cpu_read;

extern "C" {

void em_reset0(PLW* p) { em_move_exit(p); }

// Back where the level script was left; a control word found there runs at once. The running
// action keeps its selection and ends by its own rule.
void em_reset1(PLW* p) {
  session hold(p);  // a reset comes between reads: the control word runs within it
  p->cpu_switch_depth = 0;
  p->cpu_if_depth = 0;
  p->cpu_stance = stance_wait;
  p->cpu_reset_kind = p->cpu_saved_reset_kind;
  p->cpu_read_pos = p->cpu_saved_pos[stance_wait];
  uint16_t w = load_instruction(p, p->cpu_read_pos);
  if (w < word_control || stopped()) return;
  level_load(p);
  if (stopped()) return;
  run_control(p, static_cast<uint8_t>(p->cpu_word));
}

void em_reset2(PLW* p) {
  uint32_t mask = reset_ritu_tbl[cpu_moves::level_row(p)];
  if (((mask >> (cpu_call::Rnd() & 31)) & 1) != 0) {
    em_reset0(p);
  } else {
    em_reset1(p);
  }
}

}  // extern "C"
