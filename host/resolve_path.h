#pragma once
#include <stddef.h>

// The real path of path: symbolic links of its existing part followed, ".", ".." and repeated
// slashes removed, the part that does not exist yet appended as written. Relative paths are taken
// against cwd. 0, or ENOENT (empty path), ENAMETOOLONG or ELOOP.
int host_resolve_path(const char* path, const char* cwd, char* out, size_t size);
