/*
 * Bounds game strings by size: memchr looks for an end byte, and memcpy cuts a text to its field.
 */
#include "game/saves/replay_text.h"

#include <string.h>

const char* replay_own_text(const uint8_t* data, uint32_t size) {
  return memchr(data, 0, size) != nullptr ? reinterpret_cast<const char*>(data) : nullptr;
}

void replay_put_field(uint8_t* field, uint32_t size, const char* text) {
  size_t n = strlen(text);
  memcpy(field, text, n < size ? n + 1 : size);
}
