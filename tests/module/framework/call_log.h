// A log of recorded calls kept as one string of "text;" entries, and how often an entry stands
// in it whole.
#pragma once
#include <stdint.h>
#include <stdio.h>
#include <string.h>

namespace port_test {

inline int32_t call_log_count(const char* log, const char* text) {
  char needle[64];
  snprintf(needle, sizeof needle, "%s;", text);
  int32_t n = 0;
  for (const char* at = log; (at = strstr(at, needle)) != nullptr; at += strlen(needle)) {
    if (at == log || at[-1] == ';') n++;
  }
  return n;
}

}  // namespace port_test
