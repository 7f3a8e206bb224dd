// Writing a whole file so that a run killed at any moment leaves the old file or the whole new
// one: the bytes go to the sibling "NAME.tmp", which is flushed and renamed over the file (the
// host's rename commits the contents before it moves them and the folder after).
#pragma once
#include <stdint.h>

enum class port_file_written { whole, not_opened, failed };

// On failure the temporary file is removed, the old file stays as it was, and *error holds the C
// library's error number (0 for a short write).
port_file_written port_write_whole_file(const char* path, const void* data, uint32_t n, int* error);

// Why writing path failed, in the player's words, into out: the folder in the file's place, a
// full disk, a read-only disk or folder and the like; the C library's text for a cause without
// words of its own, "short write" for 0. failed_at is the file the failing call named: path itself
// or the temporary file it is written through (whose name a folder may have taken instead).
void port_write_failure_cause(const char* path, const char* failed_at, int error, char* out, uint32_t size);
// The folder that holds path into folder (size bytes): "." for a bare name, "/" for a file at
// the root.
void port_folder_of(const char* path, char* folder, uint32_t size);
