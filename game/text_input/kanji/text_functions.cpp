// The engine's text functions over Shift-JIS texts: cutting, inserting, copying whole characters,
// common prefixes, character widths and the reading codes of symbols.
#include <string.h>

#include "data_symbols.h"
#include "game/text_input/kb_work.h"
#include "port/records/module_range.h"
#include "port/runtime/module_address.h"

namespace {

constexpr uint32_t tail_area = 128;
constexpr uint32_t btoudata_records = 45;

bool lead_byte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Every edit restarts the cursor blink of the running text entry, when one runs.
void restart_blink() {
  if (kb != 0 && port_in_module(kb, sizeof(KB_WORK))) port_at<KB_WORK>(kb)->blink = 0;
}

int32_t length_of(const uint8_t* s) { return static_cast<int32_t>(strlen(reinterpret_cast<const char*>(s))); }

}  // namespace

extern "C" {

int32_t backspace_all(uint8_t* text, int32_t n) {
  int32_t length = length_of(text);
  int32_t cut = n < 0 ? 0 : n > length ? length : n;
  if (cut > 0) {
    memmove(text, text + cut, static_cast<uint32_t>(length - cut + 1));
    restart_blink();
  }
  return n;
}

int32_t delete_all(uint8_t* text, int32_t n) {
  int32_t length = length_of(text);
  if (n >= 0 && length > n) {
    text[n] = 0;
    restart_blink();
  }
  return length;
}

int32_t insert(uint8_t* text, const uint8_t* piece, int32_t offset, int32_t limit) {
  int32_t length = length_of(text);
  int32_t count = length_of(piece);
  // A text already past the limit takes nothing.
  if (limit < length) return 0;
  if (length + count > limit) count = (limit - length) & ~1;
  int32_t at = offset < 0 ? 0 : offset > length ? length : offset;
  // The tail is kept in a 128-byte area: a longer one is cut to 127 bytes.
  uint8_t tail[tail_area];
  uint32_t tail_length = static_cast<uint32_t>(length - at);
  if (tail_length > tail_area - 1) tail_length = tail_area - 1;
  memcpy(tail, text + at, tail_length);
  memcpy(text + at, piece, static_cast<uint32_t>(count));
  memcpy(text + at + count, tail, tail_length);
  text[at + count + static_cast<int32_t>(tail_length)] = 0;
  return count;
}

int32_t kstrncpy(uint8_t* destination, const uint8_t* source, int32_t n) {
  int32_t copied = 0;
  while (copied < n && source[copied] != 0) {
    if (lead_byte(source[copied])) {
      // A lead byte without its trail byte ends the text as well.
      if (n - copied < 2 || source[copied + 1] == 0) break;
      destination[copied] = source[copied];
      destination[copied + 1] = source[copied + 1];
      copied += 2;
    } else {
      destination[copied] = source[copied];
      copied++;
    }
  }
  destination[copied] = 0;
  return copied;
}

int32_t prefix(const uint8_t* a, const uint8_t* b, int32_t n) {
  int32_t i = 0;
  while (i < n && a[i] != 0 && a[i] == b[i]) i++;
  return i;
}

int32_t shiftlen(uint32_t code) {
  uint32_t high = (code >> 8) & 0xFF, low = code & 0xFF;
  return high == 0x80 || high == 0x85 || (high == 0x86 && low < 0x9E) ? 1 : 2;
}

uint32_t srch_ucode(uint32_t code) {
  uint32_t c = code & 0xFFFF;
  for (uint32_t r = 0; r < btoudata_records; r++) {
    uint16_t key;
    memcpy(&key, &btoudata[4 * r], 2);
    if (key == c) return btoudata[4 * r + 2];
    if (key > c) return 0;
  }
  return 0;
}

}  // extern "C"
