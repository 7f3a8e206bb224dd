// A shell that touched a player: the hit goes through the damage dispatch with the shell as the
// attacker, the judge points go to the player's opponent, and the shell either records how the
// hit was taken and stops hitting (a shell that stays) or spends one of its hits.
#include "data_symbols.h"
#include "game/player/hit_aftermath.h"

namespace {

constexpr int8_t taken_guarded = -1;
constexpr int8_t taken_parried = -2;
constexpr int8_t taken_hit = 1;

int8_t how_taken(const PLW* p) {
  if (p->ko_pause != 0) return taken_guarded;
  uint8_t b = static_cast<uint8_t>(p->blocking);
  if (b == 1) return taken_parried;
  return b == 255 ? taken_guarded : taken_hit;
}

}  // namespace

extern "C" {

void pshl_pl_hit(HITCK_WORK* shell, PLW* p) {
  aftermath::calls.dm_data_set(reinterpret_cast<PLW*>(shell), p);
  PLW* o = port_at<PLW>(p->opponent);
  aftermath::calls.gp_at_checker(o, p, p->side_no != 0 ? keep_p2 : keep_p1);
  shell->wk.live++;
  if (shell->stays != 0) {
    shell->hit_result = how_taken(p);
    shell->no_more_hits = 1;
    return;
  }
  shell->wk.phase = 1;
  shell->wk.rtn[0] = 1;
  shell->wk.rtn[1] = 0;
  shell->wk.rtn[2] = 0;
  shell->hit_count--;
  if (shell->hit_count < 0) {
    // The s16 phase word: die.
    shell->wk.phase = 2;
    shell->wk.rtn[0] = 0;
  }
}

}  // extern "C"
