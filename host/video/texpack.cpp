// Texture pack loading. Not in this executable yet: no pack is ever active.
#include "host/video/texpack.h"

int host_texpack_load(const char*, const char*) { return 0; }
int host_texpack_scale() { return 0; }
