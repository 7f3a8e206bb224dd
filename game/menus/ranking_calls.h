// Routines of later subsystems that the records code calls by name (a missing one is a hole
// reported once and skipped); tests put their own versions in these slots.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"

namespace rank_call {

// The network screens' effect objects: kind, model number, move slot.
extern port_named<WORK*(int32_t, int32_t, uint32_t)> tk_eff_set;
// The options scene's page services and the menus' silent cancel test.
extern port_named<void()> cs_option_init_sub;
extern port_named<void()> option_set_common_sub;
extern port_named<void()> option_menu_return;
extern port_named<void(int32_t)> option_bg_set;
extern port_named<int32_t(WORK*)> op_dead_check;
extern port_named<int32_t()> shot_ng_ck_no_snd;

}  // namespace rank_call
