/*
 * Answers from getenv; only the cached switch stores its result, so later changes to that variable
 * go unseen.
 */
#include "port/runtime/env_switch.h"

#include <stdlib.h>

bool port_env_set(const char* name) { return getenv(name) != nullptr; }

bool port_env_not_empty(const char* name) {
  const char* v = getenv(name);
  return v != nullptr && v[0] != 0;
}

bool port_env_one_cached(int32_t* cache, const char* name) {
  if (*cache < 0) {
    const char* v = getenv(name);
    *cache = (v && v[0] == '1') ? 1 : 0;
  }
  return *cache == 1;
}
