// The "sdl3-gpu" back end. Its OpenGL implementation is not in this executable yet, so the GPU
// start finds none and the game draws on the processor.
#include "host/video/gpu_backend.h"

const host_gpu_backend* port_hal_gpu_sdl3() { return nullptr; }
