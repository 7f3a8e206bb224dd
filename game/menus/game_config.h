// The set-up of a game from the menus: the standing options and the per-game rules copied into
// the system record, the network rule record, the hand-over to the game and the player records'
// start. The functions themselves are declared with the game's data symbols.
#pragma once
#include <stdint.h>

#include "data_symbols.h"

// The boss mode is asked for by holding light punch and heavy kick, alone among the six attack
// buttons, while the player record is set up.
constexpr uint16_t attack_buttons = 0x0770;
constexpr uint16_t boss_mode_buttons = 0x0100 | 0x0040;

// A 20-byte edited-groove record (gauge kind at byte 3, sixteen 0/1 abilities from byte 4) packed
// as the system record keeps it: ability byte 4 + k is bit k of the word.
constexpr uint32_t groove_edit_size = 20;
constexpr uint32_t groove_gauge_byte = 3;
uint16_t groove_ability_word(const uint8_t* record);


// Routines of other areas the set-up reaches by name while they are not built (a hole reported
// once and skipped); tests point them at recorders.
#include "port/runtime/call_by_name.h"

namespace config_call {
extern port_named<void()> AdjustScreen;
}  // namespace config_call
