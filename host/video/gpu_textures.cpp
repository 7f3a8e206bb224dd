// The GPU texture table. Until the texture code is written no texture is made, so every batch
// that names one draws with the placeholder.
#include "host/video/gpu_state.h"

uint32_t port_hal_sdl3_texture_create(int32_t, int32_t, const uint32_t*) { return 0; }
void port_hal_sdl3_texture_update(uint32_t, const uint32_t*) {}
void port_hal_sdl3_texture_destroy(uint32_t) {}
