// The host's side of the module's imports. Each import is defined with the translated module's
// symbol name (Z_envZ_<import>) and receives the module instance first, which the host ignores.
#pragma once
#include <cstdint>

struct Z_env_instance_t;
#define HOST_IMPORT(name) extern "C" auto Z_envZ_##name

// WASI error number for a host errno value.
int32_t host_wasi_errno(int host_errno);

// Drops fd's directory listing, if it has one, so the next getdents starts again at ".".
void host_listing_discard(int32_t fd);
