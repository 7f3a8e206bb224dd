// The places the module's file imports may reach. The host decides them once, at start, from its
// own environment and settings; whatever path the module hands over is resolved (through "..",
// symbolic links and the current folder) and must land in one of them. Neither the module nor
// rule code inside it is trusted with the file system.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "host/resolve_path.h"

enum class host_place_kind : uint8_t {
  folder,       // the folder and everything below it
  file,         // that one file
  name_prefix,  // files directly in a folder whose names begin with a given text
};

enum class host_file_operation : uint8_t {
  read,    // open for reading, list
  stat,    // describe
  write,   // open for writing, create, truncate, append
  mkdir,
  remove,       // unlink, rmdir
  rename_from,  // a rename's source, which leaves its place as a removed file does
  rename,       // a rename's target
};

// The operation's word in the refusal line ("open for writing", "stat", ...).
const char* host_file_operation_name(host_file_operation operation);

// Forgets every place: nothing is allowed (the state before the start sets them up).
void host_sandbox_reset();
// Allows every path, for programs whose modules are tests that make fixtures anywhere.
void host_sandbox_allow_everything();
// Adds a place; path is resolved now, relative paths against the current folder. For
// name_prefix, path is the folder and the text after its last "/" the names' beginning ("dir/"
// allows every file directly in dir). False when the path cannot be resolved or the table is full.
// A plain place holds the game's own files: the module opens only plain files and folders there.
bool host_sandbox_add(const char* path, host_place_kind kind, bool writable, bool plain = false);
// The places from the host's own settings: the disc and the installed packs read only; the save
// folder, its reports, game.ini and the diagnostic outputs that PORT_ variables name writable. The
// disc, the packs, the save folder and game.ini are plain places; the diagnostic outputs, the pad
// pipe and the module's arguments are the driver's, whatever they are.
// Called once, after the settings step and before the module starts; argv are the module's.
void host_sandbox_setup(int argc, char** argv);

// The decision alone: 0 when the operation on path is allowed, EACCES when the path lies outside
// every place or the place is read only (for a rename or a removal, the place of the name itself:
// a link there is replaced or removed, never what it leads to), ENOENT for an empty path, ENAMETOOLONG or ELOOP when the
// path cannot be resolved.
int host_sandbox_decide(const char* path, host_file_operation operation);
// The decision for an import: a refusal prints one "[host]" line naming the operation and the
// path and answers EACCES; an open of a link in a plain place that leads to what is no plain file
// (a device, a socket, a FIFO, inside the places or not) is refused as an open of a FIFO there
// is, with host_sandbox_not_plain's line and ENXIO. Returns 0 or the host errno the call fails with.
int host_sandbox_check(const char* path, host_file_operation operation);

// True when path lies in a plain place, where an open judges what it meets (host_open_plain_only).
bool host_sandbox_plain_only(const char* path);
// True when path is one end of the pad pipe that PORT_PAD_PIPE names: the driving program opens
// its ends after the run starts, and the run's opens of them wait for it (host_open_may_wait).
// Every other open of the module waits on nothing.
bool host_sandbox_waits_at(const char* path);
// The line of an open refused there: the path is no plain file.
void host_sandbox_not_plain(const char* path, host_file_operation operation);

// Descriptors: the module may use the standard streams and those its own opens gave it, never one
// the host opened for itself (its outputs, libraries, display connection).
void host_sandbox_fd_opened(int fd);
void host_sandbox_fd_closed(int fd);
// 0 when the module may use fd; else one "[host]" line naming the operation, and EBADF.
int host_sandbox_fd_check(int fd, const char* operation);
