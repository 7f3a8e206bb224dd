// The resident effects of fighters 0x01-0x13: objects a fighter's set-up makes on list 0 that
// ride on the fighter and play the effect animation its current frame names in byte 18 (the
// first number) or 19 (the second); 0 hides the object, a held number keeps its animation
// running (standing still through the owner's hit-stop), a new number restarts at once. The
// shared pieces below make the plain rows; the variants build their own steps from them.
#pragma once
#include <stdint.h>

#include "game/objects/attached.h"

constexpr uint32_t resident_first = 18, resident_second = 19;  // CHAR_FRAME bytes
constexpr uint8_t resident_blend = 1, resident_blend_soft = 5;   // +39

// A new work at the head of list 0 for the player with the move entry `move` and +142 `wide`;
// nullptr when the pool is empty (the set-up goes on without it).
WORK* resident_make(PLW* p, void (*move)(WORK*), uint8_t wide = 0);

// The entry's copies from the owner (draw stack, priority owner's + `prio_by`, +40, colours and
// scale, doubled when `doubled`) and the freeze test of both players; obj_runs when the phase
// routine is to run.
obj_frame resident_enter(WORK* w, int8_t prio_by, bool doubled = false);
// The plain entry: resident_enter, then the phase cell of +4.
void resident_entry(WORK* w, const uint32_t (&phases)[4], const char* name, int8_t prio_by, bool doubled = false);

// Byte `at` of the current 20-byte frame the work at `source` names in its +184; 0 after the
// hole `hole` when either record lies outside module memory.
uint8_t resident_number(uint32_t source, uint32_t at, const char* hole);

// The int steps: +4 += 1, the owner's character record, nothing playing; `follow` starts what
// the frame names or hides the object; then the owner's place, palette and facing, the margins
// and drawing mode 4 with blend `blend`.
void resident_int(WORK* w, void (*follow)(WORK*), uint8_t blend);
// The mov head: false (the work released) once the owner plays another character.
bool resident_owner_kept(WORK* w);
// The mov steps: the owner test, `follow`, then the owner's facing and place.
void resident_mov(WORK* w, void (*follow)(WORK*));
// The first frame of the animation the owner's first number names, started again every frame
// it is named (+34 stays 0), hidden while the number is 0; `hole` reports an unreadable frame.
void resident_first_frame(WORK* w, const char* hole);
// The unmirrored mov: the owner test, `follow`, the owner's place moved left by 5 x the x scale
// (console product, truncated) while the owner faces -x; the facing is never copied.
void resident_unmirrored_mov(WORK* w, void (*follow)(WORK*));
// +72 and +76 times 2 in console float arithmetic.
void resident_twice_scale(WORK* w);
// The end forms: released at once, or hidden now and released by ers.
void resident_die(WORK* w);
void resident_die_hide(WORK* w);
void resident_ers(WORK* w);
