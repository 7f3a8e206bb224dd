// Render targets at render scale and the frame readback. Without a GPU back end in this
// executable there is no target: every operation reports that nothing was done.
#include "host/video/gpu_backend.h"

host_gpu_texture* host_render_target_current(int*, int*) { return nullptr; }
bool host_gpu_download(host_gpu_texture*, int, int, uint8_t*) { return false; }
bool host_render_targets_set(int, int) { return false; }
bool host_render_scale_apply(int, uint32_t, uint32_t) { return false; }
bool host_gpu_readback_size(int*, int*) { return false; }
uint8_t* host_gpu_last_frame_copy(int*, int*) { return nullptr; }
