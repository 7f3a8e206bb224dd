/*
 * Keeps the single instance of the translated module and forwards the host's plain C calls to its
 * exports. vexa_module_instantiate has to run first: vexa_module_memory answers 0 before that,
 * while the other calls use the instance without looking at the flag.
 */
#include "vexa_module.h"
#include "host/guest_binding.h"

#include <stddef.h>
#include <string.h>

static Z_vexa_instance_t g_instance;
static int g_instantiated;

void vexa_module_instantiate(void) {
  Z_vexa_init_module();
  Z_vexa_instantiate(&g_instance, 0);
  // Set last, so during the first instantiation vexa_module_memory still answers 0.
  g_instantiated = 1;
}

wasm_rt_memory_t* vexa_module_memory(void) {
  return g_instantiated ? Z_vexaZ_memory(&g_instance) : 0;
}

void vexa_guest_stack_init(void) { Z_vexaZ_guest_stack_init(&g_instance); }
uint32_t vexa_guest_stack_get_end(void) { return Z_vexaZ_guest_stack_get_end(&g_instance); }
uint32_t vexa_guest_stack_get_base(void) { return Z_vexaZ_guest_stack_get_base(&g_instance); }
void vexa_guest_stack_set_limits(uint32_t base, uint32_t end) { Z_vexaZ_guest_stack_set_limits(&g_instance, base, end); }
void vexa_guest_call_ctors(void) { Z_vexaZ_guest_call_ctors(&g_instance); }
uint32_t vexa_guest_stack_alloc(uint32_t size) { return Z_vexaZ_guest_stack_alloc(&g_instance, size); }
int32_t vexa_guest_main(int32_t argc, uint32_t argv) { return (int32_t)Z_vexaZ_guest_main(&g_instance, (uint32_t)argc, argv); }
void vexa_guest_run_exit_handlers(void) { Z_vexaZ_guest_run_exit_handlers(&g_instance); }

// The instance's globals lie between its import pointer and its memory (the stack pointer and the
// stack's limits): copied whole, whatever globals the module has.
#define VEXA_GLOBALS_FROM (offsetof(Z_vexa_instance_t, Z_env_instance) + sizeof(struct Z_env_instance_t*))
// Relies on the struct's order of import pointer, globals, memory: with the globals starting at
// offset 8 and the memory at 24, 16 bytes are copied, padding included.
#define VEXA_GLOBALS_SIZE (offsetof(Z_vexa_instance_t, w2c_memory) - VEXA_GLOBALS_FROM)
_Static_assert(VEXA_GLOBALS_SIZE <= sizeof(struct vexa_guest_globals), "the globals fit the copy");

void vexa_guest_globals_save(struct vexa_guest_globals* out) {
  memcpy(out->bytes, (const char*)&g_instance + VEXA_GLOBALS_FROM, VEXA_GLOBALS_SIZE);
}

// Puts back the globals alone; what the interrupted call wrote to linear memory stays.
void vexa_guest_globals_restore(const struct vexa_guest_globals* saved) {
  memcpy((char*)&g_instance + VEXA_GLOBALS_FROM, saved->bytes, VEXA_GLOBALS_SIZE);
}

int vexa_guest_call_slot(uint32_t slot, uint32_t argument, uint32_t* result) {
  static uint32_t type;
  // Registered on the first call and kept; equal signatures share one id, so comparing ids
  // compares types.
  if (!type) type = wasm_rt_register_func_type(1, 1, WASM_RT_I32, WASM_RT_I32);
  const wasm_rt_funcref_table_t* table = &g_instance.w2c_T0;
  // The bound is tested before the entry is read. On 0 the caller's result is left untouched.
  if (slot >= table->size || !table->data[slot].func || table->data[slot].func_type != type) return 0;
  const wasm_rt_funcref_t* f = &table->data[slot];
  *result = ((u32(*)(void*, u32))f->func)(f->module_instance, argument);
  return 1;
}
