// Opening a file that must be a plain one: the game's own files (its saves, the packs, the disc)
// are read whole or at will, and a FIFO, a device or a socket in a file's place must not hold the
// reader for ever.
#pragma once
#include <stdio.h>

#include "port/fileio/not_plain_words.h"

// The file at path below the folder dir (AT_FDCWD for the current one) opened with the C
// runtime's flags without waiting on what stands there: a FIFO opened for writing without its
// reader fails with ENXIO, one opened for reading without its writer opens and reads as ended.
// The descriptor it gives blocks as any other, unless flags ask for O_NONBLOCK.
int host_open_unwaited_at(int dir, const char* path, int flags);

// The file at path opened with the C runtime's flags when it is a plain file: opened without
// blocking (a FIFO read, or written with no reader, a device or a socket cannot hold the call),
// then judged by its descriptor; -1 with ENXIO for anything else, EISDIR for a folder. The
// descriptor it gives blocks as any other.
int host_open_plain_file(const char* path, int flags);
// The same for path below the folder dir (AT_FDCWD for the current one).
int host_open_plain_at(int dir, const char* path, int flags);
// host_open_plain_file for reading, as a stream ("rb"); nullptr with errno set.
FILE* host_fopen_plain(const char* path);

// A diagnostic output a driving program names (a PCM copy, a memory dump, a picture): a plain
// file, a device or a FIFO with its reader already there, opened for writing as a stream ("wb")
// without waiting for a reader that may never come (a FIFO without one fails with ENXIO).
// nullptr with errno set.
FILE* host_fopen_output(const char* path);

// What every refusal of it says, in both programs.
inline constexpr char host_not_plain_words[] = PORT_NOT_PLAIN_WORDS;

// What stands at path, links followed, judged by stat, which opens nothing and so cannot wait on
// it: nothing that can be reached, a plain file, a folder, or what is no plain file (a FIFO, a
// device, a socket).
enum class host_file_kind { none, plain, folder, not_plain };
host_file_kind host_file_kind_at(const char* path);
// The line every reader says when host_open_plain_file refused path as no plain file (ENXIO):
// "[host] file access refused: open for reading PATH (it is no plain file)", or "open for
// writing" with writing. Put into out (cut to size, ended by a line feed): its length.
// Async-signal-safe.
size_t host_not_plain_line(char* out, size_t size, const char* path, bool writing = false);
// The same line into log.
void host_say_not_plain(FILE* log, const char* path, bool writing = false);
