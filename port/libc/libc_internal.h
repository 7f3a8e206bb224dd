// What the C library's parts share with the module's start-up code.
#pragma once
#include <stdint.h>

// Builds environ from the host's variables; an empty environment when anything fails.
void port_libc_environ_init();

// The record of the module's single thread.
struct port_libc_thread_record {
  uint32_t id;
  uint32_t stack_top;
  uint32_t stack_size;
};
extern port_libc_thread_record port_libc_thread;
