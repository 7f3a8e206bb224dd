// Character 0x10's attached parts: what its move entries, layers and frame-driven placement
// share with the parts of character 0x11 and the explosions.
#pragma once
#include <stdint.h>

#include "game/objects/attached.h"

// The three forms of a part's move entry. All copy the layer rule's stack and priority and the
// owner's scale block, then double +72 and +76; `pls10_shown_part` and `pls10_pose_part` also
// copy the display flags and colour block. `pls10_pose_part` pauses only while the opponent's
// hit-stop flag is set, the others also while the owner's hit-stop counter (+334) runs.
enum pls10_entry_form : uint8_t { pls10_shown_part, pls10_pose_part, pls10_faded_part };
obj_frame pls10_entry(WORK* w, pls10_entry_form form);

// A move entry of that form: the head, then phase [+4] of `table` when the part runs.
template <size_t N>
inline void pls10_run(WORK* w, pls10_entry_form form, const uint32_t (&table)[N], const char* name) {
  if (pls10_entry(w, form) == obj_runs) obj_dispatch(table, obj_phase(w), name, w);
}

// Places w by the owner's animation: hidden while the owner's frame record marks bit 7 of its
// byte 3; else at the owner, moved by entry [owner's +176] of `table` ({dx, dy} pairs, `entries`
// of them) and shown, playing the animation byte 12 of the record names. An owner marker past
// the table keeps the part's place for that frame and is the hole "name[marker]"; an owner
// whose frame record lies outside module memory leaves the part alone and is the hole
// `no_frame`.
void pls10_frame_place(WORK* w, const int16_t* table, uint32_t entries, const char* name, const char* no_frame);

// The owner in play (+4 = 1, routine 0) in a super move (mode 8) at a step from `first` to
// `last`.
bool pls10_owner_in_super(const PLW* o, uint8_t first, uint8_t last);
