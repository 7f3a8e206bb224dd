// Texture substitution by content hash. Not in this executable yet: nothing ever matches.
#include "host/video/texpack.h"

host_texpack_result* host_texpack_lookup(const uint8_t*, int, int, int, int, int, int, const uint8_t*, int) {
  return nullptr;
}

int host_texpack_compose(host_texpack_result*, int, uint32_t**) { return -1; }
void host_texpack_release(host_texpack_result*) {}
void host_texpack_attach(uint32_t, host_texpack_result*, const host_texpack_ops*) {}
