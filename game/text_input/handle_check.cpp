// The handle name's check when its text entry ends: a name that starts with a full-width space
// counts as empty and is wiped; any other goes through the forbidden-word filter.
#include <string.h>

#include "data_symbols.h"

extern "C" int32_t check_kinsoku(uint8_t* text, int32_t size) {
  if (text[0] == 0x81 && text[1] == 0x40) {
    if (size > 0) memset(text, 0, static_cast<uint32_t>(size));
    return 0;
  }
  check_kinsi(text);
  return 0;
}
