// The CPU's follow-ups of character 0x2f's specials 3-7. The script that starts such a move puts
// a variant 0-15 into the low four bits of +518; the move's first step runs the variant's set-up
// (em2f_sp_set_jmp__1642), which draws the follow-up's delay and strength, and its shot checks
// run the variant's fire test (em2f_sp_move_jmp__1591) in every frame a human's button would be
// read. The cells are the em2f_sp_setNN and em2f_sp_moveNN routines.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"

// The random delay: one draw r of Rnd, (r & 31) + rnd_time_tbl__1667[+477] as a 16-bit sum. A
// difficulty past the table's 32 rows reads 0 there and is the hole "rnd_time_tbl__1667[index]".
// The draw is left in *drawn when asked.
int16_t em2f_random_delay(PLW* p, uint32_t* drawn = nullptr);

// The variant's set-up, for a CPU player only (a human's follow-up comes from its buttons).
void em2f_variant_set_up(PLW* p);
// The variant's fire test: non-zero to fire the follow-up now.
int32_t em2f_variant_fires(PLW* p);
