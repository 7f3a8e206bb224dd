// File imports: open, descriptor control, seek, sync, close, make, remove, rename and the stat
// family. System-call style imports return -errno, the WASI-style ones errno; numbers are WASI's.
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include "host/file_sandbox.h"
#include "host/gameplay_pack.h"
#include "host/guest_memory.h"
#include "host/imports.h"
#include "host/platform/platform.h"
#include "host/rules_record.h"
#include "host/run_kind.h"
#include "host/saves/keeper.h"
#include "host/saves/write_open.h"

namespace {

int32_t host_neg_errno() { return -host_wasi_errno(errno); }

// False for a relative path with a real directory descriptor: it fails by the descriptor rule,
// touching nothing.
bool host_path_reaches_files(uint32_t dirfd, const char* path) {
  bool absolute = path[0] == '/' || path[0] == '\\' || (path[0] != 0 && path[1] == ':');
  return static_cast<int32_t>(dirfd) == host_at_cwd || absolute;
}

// 0 when the call may go on to the host's file system, else the negated WASI error it fails with:
// every path the module names must lie in the places the host set up at start.
int32_t host_path_refusal(uint32_t dirfd, const char* path, host_file_operation operation) {
  if (!host_path_reaches_files(dirfd, path)) return 0;
  int e = host_sandbox_check(path, operation);
  return e ? -host_wasi_errno(e) : 0;
}

// 0 when the change may go on, else the negated WASI error: while a gameplay pack is loaded, a save
// file the boot found is copied before it is first changed (host/saves/keeper.h).
int32_t host_keep_refusal(uint32_t dirfd, const char* path, host_save_change change) {
  if (!host_path_reaches_files(dirfd, path)) return 0;
  int e = host_save_keep(path, change);
  return e ? -host_wasi_errno(e) : 0;
}

// After a change made: what the boot leaves there (host/saves/keeper.h).
void host_kept_changed(uint32_t dirfd, const char* path) {
  if (host_path_reaches_files(dirfd, path)) host_save_changed(path);
}

}  // namespace

// The gameplay pack the module tries, or "" once none was taken: the saves follow the pack the game
// took or whose rule code ran (host/saves/keeper.h), the stops name the one taken
// (host/gameplay_pack.h). While a kept pack's rule module is loaded the module tries no pack: its
// code may have made the call, and renames nothing.
HOST_IMPORT(port_host_gameplay_pack)(Z_env_instance_t*, uint32_t pack) -> void {
  const char* id = host_guest_cstring(pack);
  if (host_rules_loaded_pack()[0]) return;
  host_save_keeper_pack(id ? id : "", host_rules_ran_pack());
  host_gameplay_pack_named(id ? id : "");
}

namespace {

// Opening writes when it may change the file: a writing access mode, creation or truncation.
host_file_operation host_open_operation(int host_flags) {
  bool writes = (host_flags & O_ACCMODE) != O_RDONLY || (host_flags & (O_CREAT | O_TRUNC | O_APPEND));
  return writes ? host_file_operation::write : host_file_operation::read;
}

// Module open flags: the access mode in bits 0-1 and a few flag bits; everything else is ignored.
int host_open_flags(uint32_t module_flags) {
  int flags = static_cast<int>(module_flags & 3);
  if (module_flags & 0x40) flags |= O_CREAT;
  if (module_flags & 0x80) flags |= O_EXCL;
  if (module_flags & 0x200) flags |= O_TRUNC;
  if (module_flags & 0x400) flags |= O_APPEND;
  if (module_flags & 0x10000) flags |= host_open_must_be_directory;
  if (module_flags & 0x80000) flags |= O_CLOEXEC;
  return flags;
}

// The module's 96-byte stat record. Times keep whole milliseconds.
void host_store_stat(uint32_t out, const host_stat_record& st) {
  uint8_t record[96] = {};
  auto put32 = [&](int at, uint32_t v) { memcpy(record + at, &v, 4); };
  auto put64 = [&](int at, uint64_t v) { memcpy(record + at, &v, 8); };
  auto ms_ns = [](int64_t ns) { return static_cast<uint32_t>(ns / 1000000 * 1000000); };
  put32(0, static_cast<uint32_t>(st.device));
  put32(4, st.mode);
  put32(8, static_cast<uint32_t>(st.links));
  put32(12, 0);
  put32(16, 0);
  put32(20, static_cast<uint32_t>(st.raw_device));
  put64(24, static_cast<uint64_t>(st.size));
  put32(32, 4096);
  put32(36, static_cast<uint32_t>((st.size + 511) / 512));
  put64(40, static_cast<uint64_t>(st.access_seconds));
  put32(48, ms_ns(st.access_nanoseconds));
  put64(56, static_cast<uint64_t>(st.modify_seconds));
  put32(64, ms_ns(st.modify_nanoseconds));
  put64(72, static_cast<uint64_t>(st.change_seconds));
  put32(80, ms_ns(st.change_nanoseconds));
  put64(88, 0);
  memcpy(host_guest_ptr(out, sizeof record), record, sizeof record);
}

int32_t host_stat_result(int r, uint32_t out, const host_stat_record& st) {
  if (r != 0) return host_neg_errno();
  host_store_stat(out, st);
  return 0;
}

}  // namespace

HOST_IMPORT(port_host_openat)(Z_env_instance_t*, uint32_t dirfd, uint32_t path, uint32_t flags, uint32_t mode) -> uint32_t {
  // The mode is not used (files get read and write permission), but its word must be readable.
  if (mode != 0) host_guest_load32(mode);
  const char* name = host_guest_cstring(path);
  int host_flags = host_open_flags(flags);
  host_file_operation operation = host_open_operation(host_flags);
  int32_t refused = host_path_refusal(dirfd, name, operation);
  if (!refused && operation == host_file_operation::write)
    refused = host_keep_refusal(dirfd, name, host_save_change::write);
  if (refused) return static_cast<uint32_t>(refused);
  // The game writes no file through a link someone placed at its name (a part the game renames
  // over a save, the packs' verdicts): the link's target, another save among them, stays as it is.
  // In the save folder what a write truncates is made new, so a hard link leads nowhere either
  // (host/saves/write_open.h). The game's own files are plain files: a FIFO, a device or a socket
  // there is refused, never waited on. Elsewhere (the outputs a driving program names, a capture)
  // an open waits on nothing either: a FIFO without its reader is refused with the same line, one
  // with its reader takes the stream. Only the pad pipe's ends wait for the driver.
  const bool writes = operation == host_file_operation::write;
  const bool reaches = host_path_reaches_files(dirfd, name);
  const bool plain_only = reaches && host_sandbox_plain_only(name);
  int fd = host_save_open_elsewhere;
  if (writes && reaches && !(host_flags & host_open_must_be_directory))
    fd = host_save_write_open(host_save_dir(), name, host_flags);
  int cause = fd < 0 && fd != host_save_open_elsewhere ? -fd : 0;
  if (fd == host_save_open_elsewhere) {
    int flags = writes ? host_flags | host_open_no_link : host_flags;
    if (plain_only) {
      flags |= host_open_plain_only;
    } else if (reaches && host_sandbox_waits_at(name)) {
      flags |= host_open_may_wait;
    }
    fd = host_open(static_cast<int32_t>(dirfd), name, flags);
    cause = fd < 0 ? errno : 0;
    // ENXIO: no reader at a FIFO, a socket, a device without its hardware; nothing to open as a file.
    if (cause == ENXIO) host_sandbox_not_plain(name, operation);
  } else if (cause == EINVAL && plain_only) {
    host_sandbox_not_plain(name, operation);
  }
  if (fd < 0) return static_cast<uint32_t>(-host_wasi_errno(cause));
  host_sandbox_fd_opened(fd);
  if (operation == host_file_operation::write && host_path_reaches_files(dirfd, name)) host_save_opened(fd, name);
  return static_cast<uint32_t>(fd);
}

HOST_IMPORT(port_host_fcntl)(Z_env_instance_t*, uint32_t fd_arg, uint32_t cmd, uint32_t arg) -> uint32_t {
  int fd = static_cast<int32_t>(fd_arg);
  if (host_sandbox_fd_check(fd, "fcntl") != 0 || host_fd_query(fd, 1) < 0) return static_cast<uint32_t>(-8);
  switch (cmd) {
    case 0: {  // duplicate; the lower bound is not honoured
      int r = host_fd_query(fd, 0);
      if (r < 0) return static_cast<uint32_t>(host_neg_errno());
      host_sandbox_fd_opened(r);
      return static_cast<uint32_t>(r);
    }
    case 1:
    case 2:
    case 4:
    case 13:
    case 14:
      return 0;
    case 3:
      return static_cast<uint32_t>(host_fd_query(fd, 3));
    case 12: {  // nothing is ever locked
      uint32_t lock = host_guest_load32(arg);
      host_guest_store16(lock, 2);
      return 0;
    }
    default:
      return static_cast<uint32_t>(-28);
  }
}

HOST_IMPORT(port_host_ioctl)(Z_env_instance_t*, uint32_t fd, uint32_t, uint32_t) -> uint32_t {
  return isatty(static_cast<int32_t>(fd)) ? 0 : static_cast<uint32_t>(-59);
}

HOST_IMPORT(port_host_fd_seek)(Z_env_instance_t*, uint32_t fd, uint64_t offset, uint32_t whence, uint32_t out) -> uint32_t {
  if (whence > 2) return 28;
  if (host_sandbox_fd_check(static_cast<int32_t>(fd), "seek") != 0) return 8;
  if (whence == 0 && offset == 0) host_listing_discard(static_cast<int32_t>(fd));
  static const int whences[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  off_t at = lseek(static_cast<int32_t>(fd), static_cast<off_t>(offset), whences[whence]);
  if (at < 0) return static_cast<uint32_t>(host_wasi_errno(errno));
  host_guest_store64(out, static_cast<uint64_t>(at));
  return 0;
}

HOST_IMPORT(port_host_fd_sync)(Z_env_instance_t*, uint32_t fd) -> uint32_t {
  if (host_sandbox_fd_check(static_cast<int32_t>(fd), "sync") != 0) return 8;
  return host_fsync(static_cast<int32_t>(fd)) == 0 ? 0 : static_cast<uint32_t>(host_wasi_errno(errno));
}

HOST_IMPORT(port_host_fd_close)(Z_env_instance_t*, uint32_t fd) -> uint32_t {
  if (host_sandbox_fd_check(static_cast<int32_t>(fd), "close") != 0) return 8;
  host_sandbox_fd_closed(static_cast<int32_t>(fd));
  host_listing_discard(static_cast<int32_t>(fd));
  const int r = host_close(static_cast<int32_t>(fd)), error = errno;
  host_save_closed(static_cast<int32_t>(fd));
  return r == 0 ? 0 : static_cast<uint32_t>(host_wasi_errno(error));
}

HOST_IMPORT(port_host_mkdirat)(Z_env_instance_t*, uint32_t dirfd, uint32_t path, uint32_t mode) -> uint32_t {
  const char* name = host_guest_cstring(path);
  if (int32_t refused = host_path_refusal(dirfd, name, host_file_operation::mkdir))
    return static_cast<uint32_t>(refused);
  int r = host_mkdirat(static_cast<int32_t>(dirfd), name, static_cast<int32_t>(mode));
  return static_cast<uint32_t>(r == 0 ? 0 : host_neg_errno());
}

HOST_IMPORT(port_host_unlinkat)(Z_env_instance_t*, uint32_t dirfd, uint32_t path, uint32_t flags) -> uint32_t {
  if (flags != 0 && flags != 0x200) return static_cast<uint32_t>(-28);
  const char* name = host_guest_cstring(path);
  int32_t refused = host_path_refusal(dirfd, name, host_file_operation::remove);
  if (!refused) refused = host_keep_refusal(dirfd, name, host_save_change::remove);
  if (refused) return static_cast<uint32_t>(refused);
  int r = host_unlinkat(static_cast<int32_t>(dirfd), name, flags == 0x200);
  if (r == 0) host_kept_changed(dirfd, name);
  return static_cast<uint32_t>(r == 0 ? 0 : host_neg_errno());
}

HOST_IMPORT(port_host_renameat)(Z_env_instance_t*, uint32_t old_dirfd, uint32_t old_path, uint32_t new_dirfd, uint32_t new_path) -> uint32_t {
  const char* from = host_guest_cstring(old_path);
  const char* to = host_guest_cstring(new_path);
  int32_t refused = host_path_refusal(old_dirfd, from, host_file_operation::rename_from);
  if (!refused) refused = host_path_refusal(new_dirfd, to, host_file_operation::rename);
  if (!refused) refused = host_keep_refusal(old_dirfd, from, host_save_change::rename_from);
  if (!refused) refused = host_keep_refusal(new_dirfd, to, host_save_change::rename_onto);
  if (refused) return static_cast<uint32_t>(refused);
  int r = host_renameat(static_cast<int32_t>(old_dirfd), from, static_cast<int32_t>(new_dirfd), to);
  if (r == 0) host_kept_changed(old_dirfd, from);
  if (r == 0) host_kept_changed(new_dirfd, to);
  return static_cast<uint32_t>(r == 0 ? 0 : host_neg_errno());
}

HOST_IMPORT(port_host_rmdir)(Z_env_instance_t*, uint32_t path) -> uint32_t {
  const char* name = host_guest_cstring(path);
  int32_t refused = host_path_refusal(static_cast<uint32_t>(host_at_cwd), name, host_file_operation::remove);
  if (!refused) refused = host_keep_refusal(static_cast<uint32_t>(host_at_cwd), name, host_save_change::remove);
  if (refused) return static_cast<uint32_t>(refused);
  int r = host_unlinkat(host_at_cwd, name, true);
  if (r == 0) host_kept_changed(static_cast<uint32_t>(host_at_cwd), name);
  return static_cast<uint32_t>(r == 0 ? 0 : host_neg_errno());
}

HOST_IMPORT(port_host_stat)(Z_env_instance_t*, uint32_t path, uint32_t out) -> uint32_t {
  const char* name = host_guest_cstring(path);
  if (int32_t refused = host_path_refusal(static_cast<uint32_t>(host_at_cwd), name, host_file_operation::stat))
    return static_cast<uint32_t>(refused);
  host_stat_record st;
  int r = host_stat(name, &st);
  return static_cast<uint32_t>(host_stat_result(r, out, st));
}

// The host has no links to leave unfollowed.
HOST_IMPORT(port_host_lstat)(Z_env_instance_t* instance, uint32_t path, uint32_t out) -> uint32_t {
  return Z_envZ_port_host_stat(instance, path, out);
}

HOST_IMPORT(port_host_fstat)(Z_env_instance_t*, uint32_t fd, uint32_t out) -> uint32_t {
  if (host_sandbox_fd_check(static_cast<int32_t>(fd), "fstat") != 0) return static_cast<uint32_t>(-8);
  host_stat_record st;
  int r = host_fstat(static_cast<int32_t>(fd), &st);
  return static_cast<uint32_t>(host_stat_result(r, out, st));
}

HOST_IMPORT(port_host_fstatat)(Z_env_instance_t*, uint32_t dirfd_arg, uint32_t path_addr, uint32_t out, uint32_t flags) -> uint32_t {
  int dirfd = static_cast<int32_t>(dirfd_arg);
  const char* path = host_guest_cstring(path_addr);
  host_stat_record st;
  int r;
  // Flag 0x100 (do not follow links) changes nothing here.
  if ((flags & 0x1000) && path[0] == 0 && dirfd != host_at_cwd) {
    if (host_sandbox_fd_check(dirfd, "fstat") != 0) return static_cast<uint32_t>(-8);
    r = host_fstat(dirfd, &st);
  } else {
    if (int32_t refused = host_path_refusal(dirfd_arg, path, host_file_operation::stat))
      return static_cast<uint32_t>(refused);
    r = (flags & 0x1000) && path[0] == 0 ? host_stat(path, &st) : host_fstatat(dirfd, path, &st);
  }
  return static_cast<uint32_t>(host_stat_result(r, out, st));
}
