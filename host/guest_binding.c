#include "vexa_module.h"
#include "host/guest_binding.h"

static Z_vexa_instance_t g_instance;
static int g_instantiated;

void vexa_module_instantiate(void) {
  Z_vexa_init_module();
  Z_vexa_instantiate(&g_instance, 0);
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
