// The conversion dictionary's file service (read-only over the disc) and its opening sequence.
#pragma once
#include <stdint.h>

extern "C" {

// Opens the dictionary named by mydicname and readies the engine's images of it; 0, or -1 when
// the file is refused (one "[dic] NAME refused: WHY" line on standard error, dic_fd -1).
int32_t port_dic_open();
// The byte count of an open handle's file, or -1 for a handle not open.
int64_t port_dic_file_size(int32_t handle);

}
