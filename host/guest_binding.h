// The host's view of the translated module. guest_binding.c is compiled once per module (the game
// and the test module), so the rest of the host never sees a module's instance layout.
#pragma once
#include <stdint.h>
#include "wasm-rt.h"

#ifdef __cplusplus
extern "C" {
#endif

void vexa_module_instantiate(void);
// The module's linear memory; 0 until the module is instantiated.
wasm_rt_memory_t* vexa_module_memory(void);

void vexa_guest_stack_init(void);
uint32_t vexa_guest_stack_get_end(void);
uint32_t vexa_guest_stack_get_base(void);
void vexa_guest_stack_set_limits(uint32_t base, uint32_t end);
void vexa_guest_call_ctors(void);
uint32_t vexa_guest_stack_alloc(uint32_t size);
int32_t vexa_guest_main(int32_t argc, uint32_t argv);
void vexa_guest_run_exit_handlers(void);

// The module's globals (its stack pointer among them), for putting back after a trap unwound a
// call that moved them.
struct vexa_guest_globals {
  unsigned char bytes[64];
};
void vexa_guest_globals_save(struct vexa_guest_globals* out);
void vexa_guest_globals_restore(const struct vexa_guest_globals* saved);
// Calls the function of a function-table slot whose type is (i32) -> i32: 1 with its result, or 0
// when the slot holds no such function.
int vexa_guest_call_slot(uint32_t slot, uint32_t argument, uint32_t* result);

#ifdef __cplusplus
}
#endif
