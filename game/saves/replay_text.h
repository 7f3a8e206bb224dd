// Texts of the replay head and the result screens: strings come from the game data, which data
// patches may rewrite, so a string is used only when it ends inside its symbol, and a text is
// written into a fixed field cut to it.
#pragma once
#include <stdint.h>

#include "game/flow/int_format.h"

// The string of `size` bytes at `data`, or nullptr when it has no end inside them.
const char* replay_own_text(const uint8_t* data, uint32_t size);

// Writes `text` into a field of `size` bytes: a shorter text with its end byte, a text that fills
// the field without one, nothing past the field.
void replay_put_field(uint8_t* field, uint32_t size, const char* text);
