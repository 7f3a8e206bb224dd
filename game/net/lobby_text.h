// The lobby pieces' text helpers: texts copied out of fixed-size records (a record's text may
// lack its end) and drawn, and numbers formatted by the game data's format texts.
#pragma once
#include <stdint.h>

// Copies at most cap bytes of the text at address into out (room cap + 1) and ends it; an address
// outside module memory gives an empty text. Returns the length.
uint32_t net_text_copy(uint8_t* out, uint32_t address, uint32_t cap);

// The depth every lobby piece draws its texts at.
constexpr float net_text_depth = 1245.0f;
// The longest text net_draw_text draws (a regulation title or a button text).
constexpr uint32_t net_draw_most = 128;
// Draws in a colour the text of at most cap bytes at address (at most net_draw_most; it may lack
// its end) at (x, y, depth) through the font's routines.
void net_draw_text(int32_t colour, uint32_t address, uint32_t cap, float x, float y, float depth = net_text_depth);

// Formats up to three values by the format text at address (at most cap bytes). Only "%d", "%u",
// "%lu" and "%llu" conversions (with flags and a width of at most two digits) and "%%" take part:
// "%d" prints a value as a signed 32-bit integer, the others as an unsigned 64-bit one. Any other
// conversion, and one past the values given, is copied as it stands, so a damaged format never
// reads what it was not given.
void net_format_values(uint8_t* out, uint32_t room, uint32_t address, uint32_t cap, const int64_t* values,
                       uint32_t count);
// The same for up to two 32-bit integers.
void net_format_ints(uint8_t* out, uint32_t room, uint32_t address, uint32_t cap, int32_t a, int32_t b = 0,
                     uint32_t count = 1);

// The text made full-width (room for twice its length and its end).
constexpr uint32_t net_full_room(uint32_t half) { return 2 * half + 1; }
