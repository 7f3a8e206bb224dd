// Render targets at render scale. Until their code is written the targets made at the back end's
// start stay as they are: every change reports that nothing was done.
#include "host/video/gpu_backend.h"

bool host_render_targets_set(int, int) { return false; }
bool host_render_scale_apply(int, uint32_t, uint32_t) { return false; }
