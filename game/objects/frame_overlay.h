// The resident frame overlays of fighters 0x24, 0x28 and 0x2a: two objects made at the fighter's
// set-up that show, behind and in front of it, the object animation its current frame names in
// byte 18 (behind) or byte 19 (front). A number held over several frames keeps its animation
// running, a changed number restarts at the new animation's first frame, 0 hides the overlay.
// One routine set serves the three fighters; each fighter's named entries pass their form.
#pragma once
#include <stdint.h>

#include "game/objects/attached.h"

struct obj_overlay {
  void (*follow)(WORK*);  // the fighter's named follower step of byte 18 or 19
  int8_t first_prio;    // +139 of the first frame
  int8_t prio_by;       // later frames: the owner's +139 plus this; 0 keeps first_prio for life
  bool z_back;          // first frame: +84..+91 cleared and the z integer 4 below the owner's
  bool lit_first;       // first frame: +40 | 0x400 and the colour components 0.5
};

// The entry: the display block from the owner, the pause rule of both players, then the phase.
void obj_overlay_entry(WORK* w, const uint32_t (&phases)[4], const char* name);
void obj_overlay_int(WORK* w, const obj_overlay& f);
// The owner test (a changed character id releases the work), then the frame rule and the follow.
void obj_overlay_mov(WORK* w, const obj_overlay& f);
