// The GPU texture table. Until the texture code is written no texture is made, so every batch
// that names one draws with the placeholder.
#include "host/video/gpu_state.h"
#include "host/video/texpack.h"

uint32_t port_hal_sdl3_texture_create(int32_t, int32_t, const uint32_t*) { return 0; }
void port_hal_sdl3_texture_update(uint32_t, const uint32_t*) {}
void port_hal_sdl3_texture_destroy(uint32_t) {}
// No texture is held yet, so a pack picture is never attached (its result is released).
bool host_gpu_texture_attach_pack(uint32_t, host_texpack_result*, const host_texpack_ops*) { return false; }
