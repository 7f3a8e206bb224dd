// GPU imports, in the state before any GPU back end exists in this executable: the start finds
// none, and every other import does nothing (there is no back end to hand the work to).
#include <stdio.h>

#include "host/imports.h"
// The records these imports carry; their layout checks run on the host's compiler too.
#include "port/hal/hal_records.h"

HOST_IMPORT(port_host_gpu_init)(Z_env_instance_t*, uint32_t, uint32_t, float, float, uint32_t) -> uint32_t {
  fprintf(stderr, "[hal-host] no GPU backend in this executable\n");
  return 0;
}

HOST_IMPORT(port_host_gpu_shutdown)(Z_env_instance_t*) -> void {}

HOST_IMPORT(port_host_gpu_texture_create)(Z_env_instance_t*, uint32_t, uint32_t, uint32_t) -> uint32_t { return 0; }

HOST_IMPORT(port_host_gpu_texture_update)(Z_env_instance_t*, uint32_t, uint32_t) -> void {}

HOST_IMPORT(port_host_gpu_texture_destroy)(Z_env_instance_t*, uint32_t) -> void {}

HOST_IMPORT(port_host_gpu_texture_indexed)(Z_env_instance_t*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                                           uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) -> void {}

HOST_IMPORT(port_host_gpu_begin_frame)(Z_env_instance_t*, uint32_t, uint32_t) -> uint32_t { return 0; }

HOST_IMPORT(port_host_gpu_batch)(Z_env_instance_t*, uint32_t, uint32_t, uint32_t, uint32_t) -> void {}

// Without a back end the width and height cells are not written.
HOST_IMPORT(port_host_gpu_end_frame)(Z_env_instance_t*, uint32_t, uint32_t, uint32_t) -> void {}
