// The judgement of the game's own walks over the lists rule code can lengthen (the work lists, the
// hit-check chain), the same as a rule call's over such a list: a list holds at most its pool's
// records, so one that runs on past that was made by rule code (or is circular), and while a pack
// is loaded the walk ends the run with the pack's "[rules]" line instead of crawling through it.
// A list that holds a record outside its pool (only rule code links one in) is a pack-made list:
// the host times the walks over it for the slow frames' watch. Without a pack both are walked as
// they stand (the module's tests build such lists).
#pragma once
#include <stdint.h>

// A walk has counted more works than its pool holds: true when it goes on (no pack was loaded),
// false when it must stop here (a pack's start code is running and unwinds); otherwise the run
// ends. `routine_slot` names the walk's routine in the line.
bool port_list_past_pool(uint32_t routine_slot, uint32_t pool_records);
// A walk met a record outside its pool (entering), or such a walk ended.
void port_list_pack_made(bool entering);
