// The module's environment switches. Two kinds: on whenever the variable is set, to any value,
// even empty (read at each use, so a test can change them); or on only when the value begins with
// the character 1, read once and cached for the run.
#pragma once
#include <stdint.h>

bool port_env_set(const char* name);
// Set to a value that is not empty.
bool port_env_not_empty(const char* name);

// The cache starts at -1 and holds 1 or 0 after the first read.
bool port_env_one_cached(int32_t* cache, const char* name);
