/*
 * Turns module addresses into host pointers once their range is checked against the memory's
 * present size. Base and size are asked of the module on each call, not cached, so a grown memory
 * counts at once.
 */
#include "host/guest_memory.h"

#include <stdio.h>
#include <string.h>

#include "host/guest_binding.h"
#include "host/guest_stop.h"

host_guest_view host_guest_memory() {
  wasm_rt_memory_t* memory = vexa_module_memory();
  // With size 0, a check of one or more bytes fails before the null base is used.
  if (!memory) return {nullptr, 0};
  return {memory->data, memory->size};
}

uint8_t* host_guest_base() { return host_guest_memory().base; }
uint64_t host_guest_size() { return host_guest_memory().size; }

[[noreturn]] static void host_guest_range_fail(uint32_t address, uint64_t length) {
  char message[96];
  snprintf(message, sizeof message, "guest range 0x%x+0x%llx outside memory", address,
           static_cast<unsigned long long>(length));
  host_guest_stopped({"trap", message, message, message, 134});
}

// The end may equal the size: in 65536 bytes, 0xfffc with length 4 passes and 0xfffd fails.
void host_guest_check(uint32_t address, uint64_t length) {
  // 64-bit arithmetic: address + length cannot wrap.
  if (static_cast<uint64_t>(address) + length > host_guest_size()) host_guest_range_fail(address, length);
}

uint8_t* host_guest_ptr(uint32_t address, uint64_t length) {
  host_guest_check(address, length);
  return host_guest_base() + address;
}

uint32_t host_guest_load32(uint32_t address) {
  uint32_t v;
  // memcpy, since a module address need not be aligned.
  memcpy(&v, host_guest_ptr(address, 4), 4);
  return v;
}

void host_guest_store16(uint32_t address, uint16_t value) { memcpy(host_guest_ptr(address, 2), &value, 2); }
void host_guest_store32(uint32_t address, uint32_t value) { memcpy(host_guest_ptr(address, 4), &value, 4); }
void host_guest_store64(uint32_t address, uint64_t value) { memcpy(host_guest_ptr(address, 8), &value, 8); }

const char* host_guest_cstring(uint32_t address) {
  uint64_t size = host_guest_size();
  // Tested first so that size - address below cannot wrap.
  if (address >= size) host_guest_range_fail(address, 1);
  const uint8_t* start = host_guest_base() + address;
  // The search stops at the memory's end. The result points into module memory, not to a copy, so
  // later module writes show through it.
  if (!memchr(start, 0, size - address)) host_guest_range_fail(address, size - address);
  return reinterpret_cast<const char*>(start);
}
