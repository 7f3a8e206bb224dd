// libFuzzer target: a dropped text/uri-list of any bytes. Each path comes from a line of its own
// and decoding only shortens it.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <string>

#include "launcher/uri_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string list(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> paths = uri_list_paths(list);
  size_t lines = 1;
  for (char c : list) lines += c == '\n';
  if (paths.size() > lines) abort();
  size_t total = 0;
  for (const std::string& p : paths) total += p.size();
  if (total > size) abort();
  return 0;
}
