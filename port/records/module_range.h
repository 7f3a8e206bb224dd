// Ranges of module memory. Model and picture files lie in memory without a length of their own, so
// readers check each range a file names before touching it.
#pragma once
#include <stdint.h>
#include <string.h>

#include "port/runtime/module_address.h"

// True when [address, address + length) is inside module memory and the address is not 0.
inline bool port_in_module(uint32_t address, uint64_t length) {
  uint64_t size = static_cast<uint64_t>(__builtin_wasm_memory_size(0)) * 65536u;
  return address != 0 && static_cast<uint64_t>(address) + length <= size;
}

// Unaligned little-endian reads of module memory.
inline uint32_t port_read32(uint32_t address) {
  uint32_t v;
  memcpy(&v, port_at<const void>(address), 4);
  return v;
}
inline uint16_t port_read16(uint32_t address) {
  uint16_t v;
  memcpy(&v, port_at<const void>(address), 2);
  return v;
}
inline float port_readf(uint32_t address) {
  float v;
  memcpy(&v, port_at<const void>(address), 4);
  return v;
}
