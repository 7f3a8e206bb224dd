/*
 * Makes each side's first ordered team member its selected fighter, ignoring out-of-range order
 * bytes.
 */
#include "game/flow/first_members.h"

#include "data_symbols.h"

void first_members() {
  for (PLW& p : player_work) {
    uint32_t m = p.team_order[0];
    if (m >= sizeof p.team_char) continue;
    p.sel_char = p.team_char[m];
    p.sel_colour = p.team_colour[m];
    p.side_vitality_level = p.team_extra[m];
  }
}
