// Writing a whole file so that a run killed at any moment leaves the old file or the whole new
// one: the bytes go to the sibling "NAME.tmp", which is flushed and renamed over the file (the
// host's rename commits the contents before it moves them and the folder after).
#pragma once
#include <stdint.h>

enum class port_file_written { whole, not_opened, failed };

// On failure the temporary file is removed, the old file stays as it was, and *error holds the C
// library's error number (0 for a short write).
port_file_written port_write_whole_file(const char* path, const void* data, uint32_t n, int* error);
