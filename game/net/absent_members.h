// The body of an absent network service: it reports its name as a hole (printed on its first
// call, counted after; a strict run stops there) and returns 0, touching none of its arguments.
#pragma once
#include "port/runtime/absent_services.h"

#define NET_ABSENT(name, ...) \
  int32_t name(__VA_ARGS__) { return port_asm_hole(#name); }
