// Tells the host's record of running rule code what the module would: a load of the pack begins
// and its hook calls a game function. The names are put into module memory for the imports, then
// written over there, so that what the host shows afterwards can only be its own copies.
#pragma once
#include <stdint.h>
#include <string.h>

#include "host/guest_memory.h"
#include "host/imports.h"

HOST_IMPORT(port_host_rules_begin)(Z_env_instance_t*, uint32_t pack, uint32_t data_end) -> void;
HOST_IMPORT(port_host_rules_enter)(Z_env_instance_t*, uint32_t place, int32_t function, uint32_t name) -> uint32_t;
HOST_IMPORT(port_host_rules_calling)(Z_env_instance_t*, uint32_t game) -> void;
HOST_IMPORT(port_host_rules_leave)(Z_env_instance_t*, uint32_t left) -> void;

// Needs an instantiated module.
inline void rule_call_record_enter(const char* pack, const char* hook, const char* game) {
  uint32_t at = static_cast<uint32_t>(host_guest_size() - 4096);
  uint32_t pack_at = at, hook_at = at + 64, game_at = at + 128;
  strcpy(reinterpret_cast<char*>(host_guest_ptr(pack_at, 64)), pack);
  strcpy(reinterpret_cast<char*>(host_guest_ptr(hook_at, 64)), hook);
  strcpy(reinterpret_cast<char*>(host_guest_ptr(game_at, 64)), game);
  Z_envZ_port_host_rules_begin(nullptr, pack_at, 0);
  Z_envZ_port_host_rules_enter(nullptr, hook_at, 4, hook_at);
  Z_envZ_port_host_rules_calling(nullptr, game_at);
  memset(host_guest_ptr(at, 192), 'Z', 191);
}
