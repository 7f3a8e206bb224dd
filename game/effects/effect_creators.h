// The move entries the named creators store, taken by name (a test points them at models), and the
// follower step the frame-following effects share.
#pragma once
#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"

namespace creator_call {

using move_entry = port_named<void(WORK*)>;

struct entries {
  move_entry efct_move_00287090{"efct_move_00287090"};
  move_entry efct_move_0028A750{"efct_move_0028A750"};
  move_entry efct_move_0028D120{"efct_move_0028D120"};
  move_entry free_move_00287000{"free_move_00287000"};
  move_entry free_move_0028A6C0{"free_move_0028A6C0"};
  move_entry free_move_0028D090{"free_move_0028D090"};
  move_entry pls17_move{"pls17_move"};
  move_entry pls17_move2{"pls17_move2"};
  move_entry pls17_move3{"pls17_move3"};
  move_entry pls17_move4{"pls17_move4"};
  move_entry pls17_move5{"pls17_move5"};
  move_entry pls0d_move{"pls0d_move"};
  move_entry pls2d_move{"pls2d_move"};
  move_entry pls0d_fr4_move{"pls0d_fr4_move"};
  move_entry pls0f_fr4_move{"pls0f_fr4_move"};
  move_entry pls2e_fr4_move{"pls2e_fr4_move"};
  move_entry pls2d_fr5_move{"pls2d_fr5_move"};
  move_entry pls00_move{"pls00_move"};
  move_entry pls01_move{"pls01_move"};
  move_entry pls04_move{"pls04_move"};
  move_entry pls07_move{"pls07_move"};
  move_entry pls12_move{"pls12_move"};
  move_entry pls19_move{"pls19_move"};
  move_entry pls2e_move{"pls2e_move"};
  move_entry pls2b_move{"pls2b_move"};
};
extern entries entry;

}  // namespace creator_call

// The follower step: shows, hides and animates the effect by byte `at` (18 or 19) of the current
// player frame of its owner (+24), or of its partner (+20) with `partner_frames`, from the owner's
// effect animation table. 0 hides it; a held number steps its animation, standing still through
// the owner's hit-stop when `waits`; a new number starts at once. A frame source outside module
// memory is the hole `hole`.
void effect_follow(WORK* w, uint32_t at, bool partner_frames, bool waits, const char* hole);
