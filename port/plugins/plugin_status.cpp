/*
 * Collects the verdicts on gameplay packs in a fixed table in memory and turns that table into one
 * JSON file. A boot clears the table, adds or replaces entries by id, and then writes them all at
 * once. The JSON is built whole in a static buffer before the disk is touched. The writing helpers
 * carry an offset that keeps counting past the buffer's end, so overflow needs just one check at
 * the end. The table and the buffer are shared without a lock.
 */
#include "port/plugins/plugin_status.h"

#include <stdio.h>
#include <string.h>

#include "port/fileio/whole_file_write.h"
#include "port/plugins/pack_text.h"

namespace {

constexpr int32_t packs_max = 32;
constexpr uint32_t path_size = 1024;

struct pack_status {
  char id[64];
  // Kept as a pointer, not copied, so the text must outlive the entry; the state constants in the
  // header do.
  const char* state;
  char reason[256];
};

pack_status packs[packs_max];
int32_t pack_count;

// Stores only what fits but returns the full length, and adds no terminating zero.
uint32_t put_text(char* out, uint32_t at, uint32_t size, const char* text) {
  for (; *text; text++, at++) {
    if (at < size) out[at] = *text;
  }
  return at;
}

bool status_path(char (&path)[path_size], const char* base) {
  int n = snprintf(path, sizeof path, "%s/plugin-status.json", base);
  // snprintf returns the length it wanted, so a result of 1024 or more means the path was cut.
  return n >= 0 && static_cast<uint32_t>(n) < sizeof path;
}

}  // namespace

void port_plugin_status_clear() {
  memset(packs, 0, sizeof packs);
  pack_count = 0;
}

void port_plugin_status_add(const char* id, const char* state, const char* reason) {
  int32_t at = 0;
  while (at < pack_count && strcmp(packs[at].id, id) != 0) at++;
  // Reached only by a new id when all 32 entries are taken; a known id stops the search earlier
  // and can still be replaced.
  if (at == packs_max) return;
  if (at == pack_count) pack_count++;
  pack_status& p = packs[at];
  port_pack_text(id, p.id, sizeof p.id);
  p.state = state;
  port_pack_text(reason, p.reason, sizeof p.reason);
}

uint32_t port_plugin_status_string(char* out, uint32_t at, uint32_t size, const char* text) {
  auto put = [&](char c) {
    if (at < size) out[at] = c;
    at++;
  };
  put('"');
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; p++) {
    static constexpr char hex[] = "0123456789abcdef";
    if (*p == '"' || *p == '\\') put('\\');
    if (*p < 0x20) {
      const char escaped[] = {'\\', 'u', '0', '0', hex[*p >> 4], hex[*p & 15]};
      for (char c : escaped) put(c);
    } else {
      put(static_cast<char>(*p));
    }
  }
  put('"');
  return at;
}

bool port_plugin_status_write(const char* base) {
  char path[path_size];
  if (!status_path(path, base)) {
    fprintf(stderr, "plugins: cannot write %s/plugin-status.json: path too long\n", base);
    return false;
  }
  // Each entry takes at most its escaped texts (6 bytes a byte) and 40 bytes of its own.
  static char text[64 + packs_max * (6 * (64 + 256) + 64)];
  uint32_t n = put_text(text, 0, sizeof text, "{\"format\":1,\"packs\":[");
  for (int32_t i = 0; i < pack_count; i++) {
    const pack_status& p = packs[i];
    if (i) n = put_text(text, n, sizeof text, ",");
    n = put_text(text, n, sizeof text, "{\"id\":");
    n = port_plugin_status_string(text, n, sizeof text, p.id);
    n = put_text(text, n, sizeof text, ",\"state\":");
    n = port_plugin_status_string(text, n, sizeof text, p.state);
    n = put_text(text, n, sizeof text, ",\"reason\":");
    n = port_plugin_status_string(text, n, sizeof text, p.reason);
    n = put_text(text, n, sizeof text, "}");
  }
  n = put_text(text, n, sizeof text, "]}\n");
  int error = 0;
  // When the text did not fit, the write is never tried and error stays 0, which the message
  // reports as a short write.
  if (n > sizeof text || port_write_whole_file(path, text, n, &error) != port_file_written::whole) {
    fprintf(stderr, "plugins: cannot write %s: %s\n", path, error ? strerror(error) : "short write");
    // An older boot's verdicts must not pass for this one's.
    remove(path);
    return false;
  }
  return true;
}

void port_plugin_status_remove(const char* base) {
  char path[path_size];
  if (status_path(path, base)) remove(path);
}
