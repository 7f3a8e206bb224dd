// What the text entry's files share of the character codes: the walkers' lead-byte rule, the
// katakana row turned into hiragana, and the text entry record reached through kb.
#pragma once
#include <stdint.h>

#include "game/text_input/kb_work.h"

namespace text_codes {

// A byte that the walkers take as the first of a double-byte character (0x80-0x9F, 0xE0-0xFF).
bool lead_byte(uint8_t b);
// A row-0x25 code in row 0x24 unless the unit's katakana flag (0x100) is set.
uint32_t katakana_to_hiragana(uint32_t code, uint32_t unit);
// The running text entry, or nullptr (reported as the hole `who`) when kb names none.
KB_WORK* entry(const char* who);
// The zero-terminated text at a module address, with its length, when it lies in module memory
// and ends within `cap` bytes; nullptr otherwise.
const uint8_t* text_at(uint32_t address, uint32_t cap, uint32_t* length);

}  // namespace text_codes
