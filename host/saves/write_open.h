// The module's opens for writing of a name in the save folder, made as the save layer makes its
// parts: nothing another put at the name, a link symbolic or hard, leads a write anywhere.
#pragma once
#include <limits.h>

// What host_save_write_open gives for a path whose folder is not the save folder nor below it,
// or whose name is a folder or another thing that is no plain file nor link (a FIFO, a socket, a
// device): the caller opens it as any other, under the rules of the place it lies in.
constexpr int host_save_open_elsewhere = INT_MIN;

// path opened with flags (the C runtime's, a writing open), save being the save folder. An open that truncates, or finds
// nothing at the name, makes the file new (host_at_make_new): what stood there is removed first,
// so a link someone planted there leads nowhere and the file the game then reads is the one it
// wrote. An open that keeps the bytes (append, in place) takes a plain file of one name as it is;
// a file of several names (a hard link to one elsewhere) is first copied into a file of its own
// put at its name, so the game reads the same bytes and the other name keeps them; a link is
// ELOOP and anything else that is no plain file EINVAL. The descriptor, -errno, or
// host_save_open_elsewhere.
int host_save_write_open(const char* save, const char* path, int flags);
