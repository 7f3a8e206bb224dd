// Character 0x1b's attached object: what its creator and move entries, its bound cells and
// lightning, and its companion figure share.
#pragma once
#include <stdint.h>

#include "game/objects/attached.h"

// Drawing mode +39 of the plain cells and of the flight, throw cell and companion.
constexpr uint8_t pls1b_blend = 1, pls1b_blend_solid = 5;

// The common start: +4 += 1, the owner's character record, +34 = 0 and animation +32; the rates
// +84..+91 cleared; placed by pls1b_pos_set; set up, the owner's palette, shown, the owner's
// facing, margins 16, 16, 32, 32, drawing mode 4 with `blend`; then, with `note_anim`, +28 = the
// owner's animation number.
void pls1b_start(WORK* w, uint8_t blend, bool note_anim = true);

// The owner at w's place moved by {dx, dy} units of its scale, x the way the owner faces.
void pls1b_place(WORK* w, const PLW* o, int16_t dx, int16_t dy);

// The owner in a special or super move: initialised, routine 0, mode 7 or 8.
bool pls1b_owner_in_move(const PLW* o);
// Mode 7 or 8 with routine 0, the initialised byte unread (the lightning's test).
bool pls1b_owner_moving(const PLW* o);

// The fight's special mode (SYSTEM_WORK +284) hides the companion.
bool pls1b_special_mode();
