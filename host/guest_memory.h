// Range-checked access to module memory. Every module address the host is given passes through here.
#pragma once
#include <cstdint>
#include <cstddef>

uint8_t* host_guest_base();
uint64_t host_guest_size();

// Both at once, for a caller that takes both a call (one call instead of two).
struct host_guest_view {
  uint8_t* base;
  uint64_t size;
};
host_guest_view host_guest_memory();

// Ends in the fatal "trap" stop unless [address, address + length) lies inside memory.
void host_guest_check(uint32_t address, uint64_t length);
// A host pointer to length bytes at address, checked.
uint8_t* host_guest_ptr(uint32_t address, uint64_t length);

uint32_t host_guest_load32(uint32_t address);
void host_guest_store16(uint32_t address, uint16_t value);
void host_guest_store32(uint32_t address, uint32_t value);
void host_guest_store64(uint32_t address, uint64_t value);
// A module string: the address must lie inside memory and a zero byte must follow inside it.
const char* host_guest_cstring(uint32_t address);
