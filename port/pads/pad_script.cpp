// Pad scripts, read with the module's sscanf: integer fields keep the low 32 bits of a longer
// number, and reading stops at the first entry without its three leading fields.
#include "port/pads/pad_script.h"

#include <stdio.h>
#include <string.h>

#include "port/runtime/module_address.h"

namespace {

constexpr uint32_t both_players = 2;

// The text's length when it ends inside module memory, else -1: a script at the very end of
// memory without its terminator is not read at all.
int64_t text_length(uint32_t address) {
  uint64_t room = static_cast<uint64_t>(__builtin_wasm_memory_size(0)) * 65536u;
  if (address >= room) return -1;
  size_t n = strnlen(port_at<char>(address), room - address);
  return n == room - address ? -1 : static_cast<int64_t>(n);
}

}  // namespace

extern "C" {

void port_pad_script_held(uint32_t script, uint32_t frame, uint32_t out) {
  if (!port_in_memory(out, 8)) return;
  uint32_t held[2] = {0, 0};
  if (script != 0 && text_length(script) < 0) return;
  const char* s = script ? port_at<const char>(script) : nullptr;
  while (s) {
    unsigned start = 0, buttons = 0, length = 0;
    int used = 0;
    if (sscanf(s, "%u:%x:%u%n", &start, &buttons, &length, &used) < 3) break;
    s += used;
    unsigned player = both_players;
    int more = 0;
    if (sscanf(s, ":%u%n", &player, &more) == 1) s += more;
    if (start <= frame && frame < start + length) {
      if (player != 1) held[0] |= buttons;
      if (player != 0) held[1] |= buttons;
    }
    if (*s == ',') s++;
  }
  memcpy(port_at<uint8_t>(out), held, 8);
}

int32_t port_pad_script_write(FILE* stream, uint32_t runs, uint32_t count, uint32_t end) {
  if (!port_in_memory(runs, static_cast<uint64_t>(count) * sizeof(port_pad_run))) return 0;
  const port_pad_run* run = port_at<const port_pad_run>(runs);
  int32_t written = 0;
  for (uint32_t k = 0; k < count; k++) {
    uint32_t frame = run[k].frame;
    uint32_t until = k + 1 < count ? run[k + 1].frame : end;
    if (frame >= until) continue;
    uint32_t p1 = run[k].words[0], p2 = run[k].words[1];
    if (p1 != 0 && p1 == p2) {
      fprintf(stream, "%s%u:%x:%u", written ? "," : "", frame, p1, until - frame);
      written++;
      continue;
    }
    if (p1 != 0) {
      fprintf(stream, "%s%u:%x:%u:%d", written ? "," : "", frame, p1, until - frame, 0);
      written++;
    }
    if (p2 != 0) {
      fprintf(stream, "%s%u:%x:%u:%d", written ? "," : "", frame, p2, until - frame, 1);
      written++;
    }
  }
  return written;
}

}  // extern "C"
