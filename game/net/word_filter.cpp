// The forbidden-word filter of the texts players write for each other, the chat's entry to it
// and the mail address check.
#include <string.h>

#include "data_symbols.h"
#include "game/text_input/char_codes.h"
#include "port/records/module_range.h"
#include "port/runtime/absent_services.h"

namespace {

constexpr uint8_t mask_first = 0x81, mask_second = 0x96;  // full-width asterisk
constexpr uint8_t space_first = 0x81, space_second = 0x40;  // full-width space
constexpr uint32_t word_cap = 256;
constexpr uint32_t mail_buffer = 128;

// Whether the two bytes at p are one of the full-width symbols that may delimit a word.
bool symbol(const uint8_t* p) {
  for (uint32_t i = 0; i + 1 < port_data_size_kigou_zen_dat && kigou_zen_dat[i] != 0; i += 2) {
    if (kigou_zen_dat[i] == p[0] && kigou_zen_dat[i + 1] == p[1]) return true;
  }
  return false;
}

// Masks the acceptable occurrences of one word, searching again from the start after each.
void mask_word(uint8_t* text, const uint8_t* word, uint32_t length) {
  char* t = reinterpret_cast<char*>(text);
  const char* w = reinterpret_cast<const char*>(word);
  uint32_t text_length = static_cast<uint32_t>(strlen(t));
  // Every mask covers at least two bytes, so a text holds fewer acceptable occurrences than bytes;
  // a word that the mask itself spells would otherwise be found again for ever.
  for (uint32_t masks = 0; masks <= text_length; masks++) {
    const char* found = strstr(t, w);
    if (!found) return;
    uint32_t at = static_cast<uint32_t>(found - t);
    if (at != 0) {
      if (at == 1 || !symbol(&text[at - 2])) return;
      if (at + length != text_length && !symbol(&text[at + length])) return;
    }
    bool changed = false;
    for (uint32_t u = 0; u < length / 2; u++) {
      uint8_t* p = &text[at + 2 * u];
      changed |= p[0] != mask_first || p[1] != mask_second;
      p[0] = mask_first;
      p[1] = mask_second;
    }
    if (!changed) return;
  }
}

}  // namespace

extern "C" {

int32_t check_kinsi(uint8_t* text) {
  for (uint32_t w = 0; w < port_data_size_kinsoku_tbl / 4; w++) {
    uint32_t length;
    const uint8_t* word = text_codes::text_at(kinsoku_tbl[w], word_cap, &length);
    if (!word) {
      port_asm_hole("check_kinsi: word outside module memory");
      return 0;
    }
    if (length == 0) return 0;
    // A one-byte word cannot be masked in two-byte units: it is passed over.
    if (length == 1) continue;
    mask_word(text, word, length);
  }
  return 0;
}

int32_t check_chat_kinsoku(uint8_t* text) {
  uint32_t n = static_cast<uint32_t>(strlen(reinterpret_cast<const char*>(text)));
  if (n < 2) return 0;
  for (uint32_t i = 0; i + 1 < n; i += 2) {
    if (text[i] != space_first || text[i + 1] != space_second) {
      check_kinsi(text);
      return 1;
    }
  }
  return 0;
}

int32_t mail_check(const uint8_t* text) {
  uint8_t copy[mail_buffer];
  uint32_t n = 0;
  while (n < mail_buffer && text[n] != 0) n++;
  // A text that does not fit the copy with its terminator is no address.
  if (n == mail_buffer) return 1;
  memcpy(copy, text, n + 1);
  for (uint32_t i = 0; i < n; i++) {
    uint8_t b = copy[i];
    if (b < 0x20 || b > 0x7F || mail_check_tbl[b - 0x20] < 0) return 1;
  }
  const uint8_t* at = static_cast<const uint8_t*>(memchr(copy, '@', n));
  if (!at || at == copy) return 1;
  uint32_t rest = n - static_cast<uint32_t>(at - copy) - 1;
  return memchr(at + 1, '.', rest) ? 0 : 1;
}

}  // extern "C"
