// The keeper's and the restore's file steps, each reached from a folder's descriptor one name at
// a time without following a link (openat, renameat, unlinkat, mkdirat with O_NOFOLLOW): a link
// the player or a hand-edited point put anywhere below the save folder leads nowhere outside it.
// Every function returns 0 or the errno unless it says otherwise.
#pragma once
#include <stdint.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

// A relative name of plain parts: not empty, no leading "/", no NUL, no empty part, no "." nor "..".
bool host_rel_plain(const std::string& rel);
// The parts of a plain name.
std::vector<std::string> host_rel_parts(const std::string& rel);

// The folder rel below dir (rel "" is dir itself, duplicated): a descriptor, or -errno. With make,
// missing folders are made on the way. A link on the way is ELOOP, a file ENOTDIR.
int host_at_folder(int dir, const std::string& rel, bool make);
// The folder holding rel's last part, and that part: a descriptor, or -errno.
int host_at_parent(int dir, const std::string& rel, bool make, std::string* leaf);
// lstat of name in dir: false when it is not there.
bool host_at_stat(int dir, const std::string& name, struct stat* st);
// The SHA-256 of a regular file name in dir (its size on *size), "" when it is none or unreadable.
std::string host_at_digest(int dir, const std::string& name, uint64_t* size = nullptr);
// The bytes of a regular file, at most `most`.
int host_at_read(int dir, const std::string& name, uint64_t most, std::string* out);
// The lines of a regular file, each without its "\n" nor one "\r" before it (a list saved by an
// editor of another system reads as the same lines; the game writes no raw "\r", escaping it in
// names), handed to line(text, number) in order, at most lines_max of them and each at most
// line_max bytes, read as they come (a file of a million lines costs no more than its first
// lines_max). EFBIG past lines_max, EMSGSIZE for a line longer than line_max, EBADMSG for a last
// line cut before its "\n", ECANCELED when line returns false; else 0 or the errno of the read.
// Once the file is open, an end other than 0 puts on *stopped (when given) the number of the line
// it stopped at.
int host_at_read_lines(int dir, const std::string& name, size_t lines_max, size_t line_max,
                       const std::function<bool(const std::string& text, size_t number)>& line,
                       size_t* stopped = nullptr);
// A file made new in dir for writing (O_CREAT|O_EXCL|O_NOFOLLOW, so nothing another put at the
// name is written through), named stem-PID, or stem.N-PID when that is taken: the descriptor, its
// name on *name; or -errno.
int host_at_make_part(int dir, const std::string& stem, mode_t mode, std::string* name);
// name in dir made a new file for writing: what stands at the name (a file, a link itself, a FIFO,
// anything but a folder) is removed, then the file is created with O_CREAT|O_EXCL|O_NOFOLLOW, so
// neither a symbolic nor a hard link someone put at the name leads the write anywhere. flags add
// the access mode and O_APPEND. The descriptor, or -errno (EISDIR for a folder at the name).
// Async-signal-safe.
int host_at_make_new(int dir, const char* name, int flags, mode_t mode);
// The pid a part's name ends in ("-PID", as host_at_make_part names it), 0 for a name without one.
pid_t host_at_part_maker(const std::string& name);
// The part's maker may still be at work on it: a live process, or a name that ends in no pid (which
// no sweep takes for its own). A part of a maker gone is litter anyone may take away.
bool host_at_part_maker_alive(const std::string& name);
// text as the whole of name in dir: a part made new beside it (with mode), synced, renamed over it,
// dir synced.
int host_at_write_whole(int dir, const std::string& name, const std::string& text, mode_t mode = 0666);
// The regular file from in from_dir copied into a part made new in to_dir (host_at_make_part of
// stem, with mode), synced, with its times, then renamed over to, to_dir synced; with to "" the
// copy stays under the part's name, given on *part. *digest (when given) is the SHA-256 of the
// bytes copied. Nothing is left of a copy that failed.
int host_at_copy(int from_dir, const std::string& from, int to_dir, const std::string& stem, const std::string& to,
                 std::string* digest = nullptr, mode_t mode = 0666, std::string* part = nullptr);
// Removes name in dir and everything below it (links themselves, never what they lead to).
int host_at_remove_all(int dir, const std::string& name);
// The names in dir but "." and "..", sorted.
std::vector<std::string> host_at_names(int dir);
// Everything below dir, never through a link, at most depth_max folders deep, in name order:
// visit(folder, name, path, lstat) for each entry, path being its name below dir joined to rel
// ("" for none); a folder's own entries follow when visit returns true for it.
using host_at_visit = std::function<bool(int dir, const std::string& name, const std::string& path, const struct stat& st)>;
void host_at_walk(int dir, const std::string& rel, int depth_max, const host_at_visit& visit);
// Bytes of the regular files below dir, at most depth_max folders deep.
uint64_t host_at_bytes(int dir, int depth_max);
int host_at_sync(int dir);
// path is folder or lies below it (both resolved, as strings).
bool host_path_within(const std::string& path, const std::string& folder);
