// The module's start-up exports: stack bounds, constructors and the single-thread record.
#include <stdint.h>

#include "port/host_imports.h"
#include "port/libc/libc_internal.h"

extern "C" {
extern char __heap_base[];
void __wasm_call_ctors(void);
void port_stack_set_bounds(uint32_t base, uint32_t end);
uint32_t port_stack_base(void);
uint32_t port_stack_end(void);
}

namespace {

constexpr uint32_t port_stack_size = 1048576;

// The stack lies just below the heap's start; its upper end is the stack pointer's first value.
uint32_t port_stack_extent_base() { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(__heap_base)); }
uint32_t port_stack_extent_end() { return port_stack_extent_base() - port_stack_size; }

// The non-local-jump pair of the C library.
uint32_t port_threw, port_threw_value;

}  // namespace

port_libc_thread_record port_libc_thread;

extern "C" {

__attribute__((export_name("guest_stack_init"))) void guest_stack_init() {
  port_stack_set_bounds(port_stack_extent_base(), port_stack_extent_end());
}

__attribute__((export_name("guest_stack_get_end"))) uint32_t guest_stack_get_end() { return port_stack_end(); }

__attribute__((export_name("guest_stack_get_base"))) uint32_t guest_stack_get_base() { return port_stack_base(); }

__attribute__((export_name("guest_stack_set_limits"))) void guest_stack_set_limits(uint32_t base, uint32_t end) {
  port_stack_set_bounds(base, end);
}

__attribute__((export_name("guest_call_ctors"))) void guest_call_ctors() {
  port_stack_set_bounds(port_stack_extent_base(), port_stack_extent_end());
  port_libc_environ_init();
  port_libc_thread.id = 42;
  port_libc_thread.stack_top = port_stack_extent_base();
  port_libc_thread.stack_size = port_stack_size;
  __wasm_call_ctors();
}

__attribute__((export_name("guest_set_threw"))) void guest_set_threw(uint32_t threw, uint32_t value) {
  if (port_threw == 0) {
    port_threw = threw;
    port_threw_value = value;
  }
}

}  // extern "C"
