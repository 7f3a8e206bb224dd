// Opening a file that must be a plain one: the game's own files (its saves, the packs, the disc)
// are read whole or at will, and a FIFO, a device or a socket in a file's place must not hold the
// reader for ever.
#pragma once
#include <stdio.h>

// The file at path opened with the C runtime's flags when it is a plain file: opened without
// blocking (a FIFO read, or written with no reader, a device or a socket cannot hold the call),
// then judged by its descriptor; -1 with ENXIO for anything else, EISDIR for a folder. The
// descriptor it gives blocks as any other.
int host_open_plain_file(const char* path, int flags);
// The same for path below the folder dir (AT_FDCWD for the current one).
int host_open_plain_at(int dir, const char* path, int flags);
// host_open_plain_file for reading, as a stream ("rb"); nullptr with errno set.
FILE* host_fopen_plain(const char* path);
