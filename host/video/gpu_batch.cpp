// Drawing a batch on the GPU: turns a merged batch into vertices of the frame's upload buffer and
// draw records. Until the batch code is written a batch draws nothing.
#include "host/video/gpu_state.h"

void port_hal_sdl3_batch(host_gpu_batch*) {}
