// Module addresses are 32-bit offsets into module memory; records keep them as u32. In module code
// a pointer is such an offset, so these only change the type.
#pragma once
#include <stdint.h>

template <typename T>
inline T* port_at(uint32_t address) {
  return reinterpret_cast<T*>(static_cast<uintptr_t>(address));
}

inline uint32_t port_addr(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

#if defined(__wasm32__)
// The first address past module memory (as it is now; it only grows).
inline uint64_t port_memory_end() { return static_cast<uint64_t>(__builtin_wasm_memory_size(0)) * 65536u; }

// True when [address, address + length) lies inside module memory as it is now.
inline bool port_in_memory(uint32_t address, uint64_t length) {
  return static_cast<uint64_t>(address) + length <= port_memory_end();
}
#endif
