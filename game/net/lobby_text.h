// The lobby pieces' text helpers: texts copied out of fixed-size records (a record's text may
// lack its end) and numbers formatted by the game data's format texts.
#pragma once
#include <stdint.h>

// Copies at most cap bytes of the text at address into out (room cap + 1) and ends it; an address
// outside module memory gives an empty text. Returns the length.
uint32_t net_text_copy(uint8_t* out, uint32_t address, uint32_t cap);

// Formats up to two integers by the format text at address (at most cap bytes). Only "%d"
// conversions (with flags and a width of at most two digits) and "%%" take part; any other
// conversion, and a "%d" past the values given, is copied as it stands, so a damaged format
// never reads what it was not given.
void net_format_ints(uint8_t* out, uint32_t room, uint32_t address, uint32_t cap, int32_t a, int32_t b = 0,
                     uint32_t count = 1);

// The text made full-width (room for twice its length and its end).
constexpr uint32_t net_full_room(uint32_t half) { return 2 * half + 1; }
