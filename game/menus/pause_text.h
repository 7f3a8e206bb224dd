// Texts of the pause screens: disc texts and formats copied into 64-byte buffers, never read past
// their symbol or past module memory, and printed through pause_pr.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "port/runtime/module_address.h"

constexpr uint32_t pause_text_size = 64;
using pause_text = char[pause_text_size];

// A disc text into a buffer, cut to 63 characters; an address outside memory (or 0) gives an
// empty text.
inline uint32_t pause_copy_text(pause_text& out, uint32_t address) {
  uint32_t n = 0;
  if (address != 0) {
    while (n + 1 < pause_text_size && port_in_memory(address + n, 1) && port_at<const char>(address)[n] != 0) {
      out[n] = port_at<const char>(address)[n];
      n++;
    }
  }
  out[n] = 0;
  return n;
}

// The text of a text symbol, kept inside the symbol's own bytes.
template <size_t N>
inline uint32_t pause_copy_symbol(pause_text& out, const uint8_t (&text)[N]) {
  uint32_t n = 0;
  while (n + 1 < pause_text_size && n + 1 < N && text[n] != 0) {
    out[n] = static_cast<char>(text[n]);
    n++;
  }
  out[n] = 0;
  return n;
}

// A disc format applied to one argument, the result cut to 63 characters.
template <size_t N, typename T>
inline uint32_t pause_format(pause_text& out, const uint8_t (&format)[N], T argument) {
  pause_text fmt;
  pause_copy_symbol(fmt, format);
  snprintf(out, pause_text_size, fmt, argument);
  return static_cast<uint32_t>(strlen(out));
}

inline void pause_print_text(int32_t x, int32_t y, int32_t attribute, const char* text) {
  pause_pr(x, y, attribute, "%s", text);
}

inline void pause_print_word(int32_t x, int32_t y, int32_t attribute, uint32_t address) {
  pause_text text;
  pause_copy_text(text, address);
  pause_print_text(x, y, attribute, text);
}

// A text centred on x at 14 pixels a character; no text (address 0), no line.
inline void pause_print_centred(int32_t x, int32_t y, int32_t attribute, uint32_t address) {
  if (address == 0) return;
  pause_text text;
  int32_t n = static_cast<int32_t>(pause_copy_text(text, address));
  pause_print_text(x - 7 * n, y, attribute, text);
}

// A text that ends at x, at 14 pixels a character; no text, no line.
inline void pause_print_right(int32_t x, int32_t y, int32_t attribute, uint32_t address) {
  if (address == 0) return;
  pause_text text;
  int32_t n = static_cast<int32_t>(pause_copy_text(text, address));
  pause_print_text(x - 14 * n, y, attribute, text);
}

// Word i of a table of text addresses, 0 (no text) outside the table.
template <size_t N>
inline uint32_t pause_label(const uint32_t (&table)[N], int32_t i) {
  return i >= 0 && static_cast<size_t>(i) < N ? table[i] : 0;
}

// Pause text attributes.
constexpr int32_t attr_normal = 16;
constexpr int32_t attr_chosen = 17;
constexpr int32_t attr_greyed = 19;
constexpr int32_t attr_other = 20;
constexpr int32_t attr_small = 8;
