// The timing and player rules every select-screen item follows: the set-up threshold on the
// screen's frame counter, the players taking part, their grooves and decisions, the count-down
// timers and an item's own removal.
#pragma once
#include <stdint.h>

#include "game/menus/select/select_work.h"
#include "game/menus/select_items.h"

// True from the first frame at which the screen is N frames old.
inline bool waited(uint32_t n) { return sel_work()->frame_ctr >= n; }
inline bool takes_part(uint32_t player) { return ((sys_work()->challenger >> (player & 1u)) & 1u) != 0; }
inline bool decided(uint32_t player) { return ((sel_work()->done_bits >> (player & 1u)) & 1u) != 0; }
inline int32_t item_groove(uint32_t player) { return sel_player(player)->team_groove; }
inline bool eight_grooves() { return sys_work()->edit_grooves != 0; }

// A timer steps down every frame and acts in the frame it goes from 1 to 0 (at once when it was
// already 0 or below).
inline bool runs_out(int16_t& t) { return t-- <= 1; }

// The item hides and releases itself; false, for the set-up that ends with it.
inline bool item_leaves(SEL_ITEM* i) {
  item_release(i);
  return false;
}

// Property k (0-9) of groove g: the game's table for grooves 0-5, the edited-groove record for 6
// and 7; 0 (the groove lacks it) for anything past the tables, reported as a hole.
int32_t groove_property(int32_t g, uint32_t k);
