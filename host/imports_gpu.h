// The GPU imports: they check the module's addresses, copy what they need and hand the work to the
// active GPU back end, or, when none starts, open the software path.
#pragma once
#include <stdint.h>

#include "host/video/gpu_backend.h"

// The back end in use, or null (before the start, after a failed start or a shutdown).
const host_gpu_backend* host_gpu_active();

// The GPU start with the back end this executable carries.
uint32_t host_gpu_init(uint32_t width, uint32_t height, float scale_x, float scale_y, uint32_t headless);
// The same with a given back end (null: none in this build).
uint32_t host_gpu_init_with(const host_gpu_backend* backend, uint32_t width, uint32_t height, float scale_x,
                            float scale_y, uint32_t headless);
void host_gpu_shutdown();
// The one-time notice that the game draws on the processor.
void host_no_gpu_notice();
// Opens the window of the software path, whose frames arrive through the present import, unless
// it is open already; a player run that is left without a window stops here.
void host_software_path_start();

uint32_t host_gpu_texture_create(uint32_t width, uint32_t height, uint32_t addr);
void host_gpu_texture_update(uint32_t texture, uint32_t addr);
void host_gpu_texture_destroy(uint32_t texture);
void host_gpu_texture_indexed(uint32_t texture, uint32_t index_addr, uint32_t row_width, uint32_t format, int32_t x,
                              int32_t y, int32_t width, int32_t height, uint32_t palette_addr, uint32_t palette_format);
void host_gpu_begin_frame(uint32_t clear, uint32_t colour);
void host_gpu_batch_import(int32_t kind, uint32_t state_addr, uint32_t vertex_addr, uint32_t count);
void host_gpu_end_frame(uint32_t readback_addr, uint32_t width_addr, uint32_t height_addr);
