// The card services on host folders: the card in port p is the folder mc<p> of the save folder,
// always a formatted console card with 8,000 free units. Each service works at once and posts its
// result for the library's next poll.
//
// Card paths never leave the card folder: ".." only cuts the path built so far. A file opened for
// writing is worked on as a hidden sibling ".<name>.tmp" filled with the file's bytes, and the
// close renames it over the file, so a run killed at any moment leaves the old file or the new
// one whole; listings skip names beginning with ".", so the sibling never shows.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "data_symbols.h"
#include "game/saves/memory_card.h"
#include "game/saves/save_files.h"
#include "port/records/module_range.h"

extern "C" {
char port_mc_cwd[2][mc_cwd_size] = {"/", "/"};
port_mc_open_files port_mc_files;
port_mc_posted port_mc_pending;
}

namespace {

constexpr uint32_t sibling_size = mc_path_size + 16;
constexpr uint32_t copy_chunk = 4096;
constexpr uint16_t attr_directory = 0x8427;
constexpr uint16_t attr_file = 0x8497;
constexpr uint32_t entry_name_size = 32;
constexpr uint32_t previous_dir_size = 56;

// The card file each write descriptor replaces at its close (empty for a read descriptor), and
// whether a write to it failed, which discards the sibling, with the failure's error number.
char replaces[mc_files][mc_path_size];
bool write_failed[mc_files];
int write_cause[mc_files];

// A text of module memory, cut to the buffer; 0 or an address outside memory gives "".
void module_text(uint32_t address, char* out, uint32_t size) {
  uint32_t n = 0;
  while (n + 1 < size && port_in_module(address + n, 1) && port_at<const char>(address)[n] != 0) {
    out[n] = port_at<const char>(address)[n];
    n++;
  }
  out[n] = 0;
}

uint32_t port_index(int32_t port) { return static_cast<uint32_t>(port) & 1; }

// The card path the name means on the port, "" for the card folder itself: "." parts vanish,
// ".." cuts what is built so far at its last "/", and the text never passes 511 characters.
void card_path(int32_t port, const char* name, char (&built)[mc_path_size]) {
  char joined[mc_cwd_size + mc_path_size + 2];
  if (name[0] == '/') {
    snprintf(joined, sizeof joined, "%s", name);
  } else {
    snprintf(joined, sizeof joined, "%s/%s", port_mc_cwd[port_index(port)], name);
  }
  uint32_t len = 0;
  built[0] = 0;
  for (char* part = joined; *part != 0;) {
    char* end = strchr(part, '/');
    uint32_t n = end != nullptr ? static_cast<uint32_t>(end - part) : static_cast<uint32_t>(strlen(part));
    if (n == 1 && part[0] == '.') {
      // the same folder
    } else if (n == 2 && part[0] == '.' && part[1] == '.') {
      char* slash = strrchr(built, '/');
      len = slash != nullptr ? static_cast<uint32_t>(slash - built) : 0;
      built[len] = 0;
    } else if (n != 0) {
      for (uint32_t i = 0; i <= n && len < mc_path_size - 1; i++) built[len++] = i == 0 ? '/' : part[i - 1];
      built[len] = 0;
    }
    if (end == nullptr) break;
    part = end + 1;
  }
}

// The host path of a card path built by card_path, cut to 511 characters.
void host_path(int32_t port, const char* built, char (&out)[mc_path_size]) {
  port_mc_dir(port, out);
  size_t n = strlen(out);
  snprintf(out + n, sizeof out - n, "%s", built);
}

void path_of(int32_t port, uint32_t name, char (&out)[mc_path_size]) {
  char text[mc_path_size];
  module_text(name, text, sizeof text);
  port_mc_path(port, text, out);
}

void make_card_folder(int32_t port) {
  char dir[mc_path_size];
  port_mc_dir(port, dir);
  port_save_make_folders(dir);
}

void put_word(uint32_t address, int32_t v) {
  if (port_in_module(address, 4)) memcpy(port_at<void>(address), &v, 4);
}

// The descriptor's index when it is one the game holds, else -1; read unsigned, so a negative
// descriptor is never an index.
int32_t open_descriptor(int32_t fd) {
  uint32_t i = static_cast<uint32_t>(fd);
  if (i >= mc_files || port_mc_files.used[i] == 0 || port_mc_files.fd[i] < 0) return -1;
  return static_cast<int32_t>(i);
}

// Reads or writes up to size bytes of module memory; the count done, or -4 when nothing could be
// (a bad descriptor, a buffer outside memory, a host failure). A failed write marks the
// descriptor, whose close then keeps the old file.
int32_t transfer(int32_t fd, uint32_t buffer, int32_t size, bool writing) {
  int32_t i = open_descriptor(fd);
  if (i < 0 || size < 0 || !port_in_module(buffer, static_cast<uint32_t>(size))) return mc_no_entry;
  int32_t done = 0;
  while (done < size) {
    uint8_t* at = port_at<uint8_t>(buffer) + done;
    size_t n = static_cast<size_t>(size - done);
    ssize_t moved = writing ? write(port_mc_files.fd[i], at, n) : read(port_mc_files.fd[i], at, n);
    if (moved < 0 || (writing && moved == 0)) {
      if (writing) {
        write_failed[i] = true;
        write_cause[i] = moved < 0 ? errno : 0;
      }
      if (done == 0) return mc_no_entry;
      break;
    }
    if (moved == 0) break;
    done += static_cast<int32_t>(moved);
  }
  return done;
}

void sibling_of(const char* path, char (&out)[sibling_size]) {
  const char* slash = strrchr(path, '/');
  int folder = slash != nullptr ? static_cast<int>(slash - path) : 0;
  snprintf(out, sizeof out, "%.*s/.%s.tmp", folder, path, slash != nullptr ? slash + 1 : path);
}

// Fills the sibling with the file's current bytes, so the descriptor reads and overwrites as it
// would in place.
bool copy_into(const char* path, int to) {
  int from = open(path, O_RDONLY);
  if (from < 0) return false;
  static uint8_t chunk[copy_chunk];
  bool ok = true;
  for (;;) {
    ssize_t got = read(from, chunk, sizeof chunk);
    if (got == 0) break;
    if (got < 0 || write(to, chunk, static_cast<size_t>(got)) != got) {
      ok = false;
      break;
    }
  }
  close(from);
  return ok;
}

// Opens the sibling of a file opened with write access; -1 when the open fails, said with its
// cause unless the file is only missing.
int open_for_writing(const char* path, int32_t mode, char (&sibling)[sibling_size]) {
  struct stat st;
  bool exists = stat(path, &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    port_save_report_write_failure(path, path, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    return -1;
  }
  if (!exists && (mode & 0x200) == 0) return -1;
  sibling_of(path, sibling);
  int flags = ((mode & 3) == 3 ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC | ((mode & 0x100) != 0 ? O_APPEND : 0);
  errno = 0;
  int fd = open(sibling, flags, 0644);
  if (fd < 0) {
    port_save_report_write_failure(path, sibling, errno);
    return -1;
  }
  if (exists && (mode & 0x400) == 0 && !copy_into(path, fd)) {
    port_save_report_write_failure(path, sibling, errno);
    close(fd);
    unlink(sibling);
    return -1;
  }
  lseek(fd, 0, SEEK_SET);
  return fd;
}

void put_date(uint8_t* at, time_t t) {
  struct tm local;
  if (localtime_r(&t, &local) == nullptr) return;
  at[0] = 0;
  at[1] = static_cast<uint8_t>(local.tm_sec);
  at[2] = static_cast<uint8_t>(local.tm_min);
  at[3] = static_cast<uint8_t>(local.tm_hour);
  at[4] = static_cast<uint8_t>(local.tm_mday);
  at[5] = static_cast<uint8_t>(local.tm_mon + 1);
  uint16_t year = static_cast<uint16_t>(local.tm_year + 1900);
  memcpy(at + 6, &year, 2);
}

void fill_entry(uint8_t* e, const char* name, const struct stat& st) {
  memset(e, 0, mc_entry_size);
  put_date(e, st.st_ctime);  // the host keeps no creation time: its change time stands in
  put_date(e + 8, st.st_mtime);
  uint32_t size = static_cast<uint32_t>(st.st_size);
  memcpy(e + 16, &size, 4);
  uint16_t attr = S_ISDIR(st.st_mode) ? attr_directory : attr_file;
  memcpy(e + 20, &attr, 2);
  snprintf(reinterpret_cast<char*>(e + 32), entry_name_size, "%s", name);
}

int32_t list(int32_t port, uint32_t pattern_address, int32_t max, uint32_t table) {
  char text[mc_path_size], built[mc_path_size];
  module_text(pattern_address, text, sizeof text);
  card_path(port, text, built);
  // The pattern is the last part of the card path, so "/" lists nothing above the card.
  char* slash = strrchr(built, '/');
  const char* pattern = "";
  if (slash != nullptr) {
    *slash = 0;
    pattern = slash + 1;
  }
  char dir[mc_path_size];
  host_path(port, built, dir);
  DIR* d = opendir(dir);
  if (d == nullptr) return mc_no_entry;
  int32_t count = 0;
  while (count < max) {
    struct dirent* e = readdir(d);
    if (e == nullptr) break;
    if (e->d_name[0] == '.' || port_mc_wildcard(pattern, e->d_name) == 0) continue;
    char path[mc_path_size + 256];
    snprintf(path, sizeof path, "%s/%s", dir, e->d_name);
    struct stat st;
    if (stat(path, &st) != 0) continue;
    uint32_t at = table + mc_entry_size * static_cast<uint32_t>(count);
    if (!port_in_module(at, mc_entry_size)) break;
    fill_entry(port_at<uint8_t>(at), e->d_name, st);
    count++;
  }
  closedir(d);
  return count;
}

}  // namespace

void mc_post(int32_t command, int32_t result) {
  port_mc_pending.pending = 1;
  port_mc_pending.command = static_cast<uint32_t>(command);
  port_mc_pending.result = result;
}

extern "C" {

int32_t port_mc_dir(int32_t port, char* out) {
  return snprintf(out, mc_path_size, "%s/mc%d", port_save_dir(), static_cast<int32_t>(port_index(port)));
}

int32_t port_mc_path(int32_t port, const char* name, char* out) {
  char built[mc_path_size];
  card_path(port, name, built);
  char path[mc_path_size];
  host_path(port, built, path);
  memcpy(out, path, mc_path_size);
  return static_cast<int32_t>(strlen(out));
}

int32_t port_mc_wildcard(const char* pattern, const char* name) {
  if (*pattern == 0) return *name == 0 ? 1 : 0;
  if (*pattern == '*') {
    for (const char* rest = name;; rest++) {
      if (port_mc_wildcard(pattern + 1, rest) != 0) return 1;
      if (*rest == 0) return 0;
    }
  }
  if (*name == 0) return 0;
  if (*pattern != '?' && *pattern != *name) return 0;
  return port_mc_wildcard(pattern + 1, name + 1);
}

int32_t sceMcInit() { return 0; }

int32_t sceMcGetInfo(int32_t port, int32_t, uint32_t type, uint32_t free, uint32_t format) {
  make_card_folder(port);
  if (type != 0) put_word(type, mc_card_type_ps2);
  if (free != 0) put_word(free, mc_free_units);
  if (format != 0) put_word(format, 1);
  mc_post(mc_cmd_get_info, 0);
  return 0;
}

int32_t sceMcFormat(int32_t port, int32_t) {
  make_card_folder(port);
  mc_post(mc_cmd_format, 0);
  return 0;
}

int32_t sceMcGetEntSpace(int32_t, int32_t, uint32_t) {
  mc_post(mc_cmd_get_ent_space, 500);
  return 0;
}

int32_t sceMcOpen(int32_t port, int32_t, uint32_t name, int32_t mode) {
  char path[mc_path_size];
  path_of(port, name, path);
  char sibling[sibling_size];
  sibling[0] = 0;
  int fd;
  if ((mode & 3) >= 2) {
    fd = open_for_writing(path, mode, sibling);
  } else {
    fd = open(path, O_RDONLY | ((mode & 0x200) != 0 ? O_CREAT : 0), 0644);
    struct stat st;
    if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {  // a folder holds no card file
      close(fd);
      fd = -1;
    }
  }
  if (fd < 0) {
    mc_post(mc_cmd_open, mc_no_entry);
    return 0;
  }
  for (uint32_t i = 0; i < mc_files; i++) {
    if (port_mc_files.used[i] != 0) continue;
    port_mc_files.used[i] = 1;
    port_mc_files.fd[i] = fd;
    write_failed[i] = false;
    write_cause[i] = 0;
    snprintf(replaces[i], sizeof replaces[i], "%s", sibling[0] != 0 ? path : "");
    mc_post(mc_cmd_open, static_cast<int32_t>(i));
    return 0;
  }
  close(fd);
  if (sibling[0] != 0) unlink(sibling);
  mc_post(mc_cmd_open, mc_no_descriptor);
  return 0;
}

int32_t sceMcClose(int32_t fd) {
  int32_t i = open_descriptor(fd);
  if (i < 0) {
    mc_post(mc_cmd_close, mc_no_entry);
    return 0;
  }
  int host = port_mc_files.fd[i];
  port_mc_files.used[i] = 0;
  port_mc_files.fd[i] = -1;
  int32_t result = 0;
  if (replaces[i][0] != 0) {
    char sibling[sibling_size];
    sibling_of(replaces[i], sibling);
    int cause = write_cause[i];
    const char* failed_at = sibling;
    errno = 0;
    bool ok = !write_failed[i] && fsync(host) == 0;
    if (!ok && !write_failed[i]) cause = errno;
    if (close(host) != 0 && ok) {
      ok = false;
      cause = errno;
    }
    if (ok && rename(sibling, replaces[i]) != 0) {
      ok = false;
      cause = errno;
      failed_at = replaces[i];
    }
    if (ok) {
      port_save_sync_folder(replaces[i]);
    } else {
      port_save_report_write_failure(replaces[i], failed_at, cause);
      unlink(sibling);  // the old file stays as it was
      result = mc_no_entry;
    }
    replaces[i][0] = 0;
  } else {
    close(host);
  }
  mc_post(mc_cmd_close, result);
  return 0;
}

int32_t sceMcSeek(int32_t fd, int32_t offset, int32_t origin) {
  int32_t i = open_descriptor(fd);
  off_t at = -1;
  if (i >= 0 && origin >= 0 && origin <= 2) {
    at = lseek(port_mc_files.fd[i], offset, origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END);
  }
  mc_post(mc_cmd_seek, at < 0 || at > 0x7FFFFFFF ? mc_no_entry : static_cast<int32_t>(at));
  return 0;
}

int32_t sceMcRead(int32_t fd, uint32_t buffer, int32_t size) {
  mc_post(mc_cmd_read, transfer(fd, buffer, size, false));
  return 0;
}

int32_t sceMcWrite(int32_t fd, uint32_t buffer, int32_t size) {
  mc_post(mc_cmd_write, transfer(fd, buffer, size, true));
  return 0;
}

int32_t sceMcFlush(int32_t fd) {
  int32_t i = open_descriptor(fd);
  if (i >= 0) fsync(port_mc_files.fd[i]);
  mc_post(mc_cmd_flush, i >= 0 ? 0 : mc_no_entry);
  return 0;
}

int32_t sceMcMkdir(int32_t port, int32_t, uint32_t name) {
  char path[mc_path_size];
  path_of(port, name, path);
  int32_t result = 0;
  if (mkdir(path, 0755) != 0) result = errno == EEXIST ? mc_no_entry : mc_failed;
  mc_post(mc_cmd_mkdir, result);
  return 0;
}

int32_t sceMcChdir(int32_t port, int32_t, uint32_t name, uint32_t previous) {
  uint32_t p = port_index(port);
  if (previous != 0 && port_in_module(previous, previous_dir_size)) {
    snprintf(port_at<char>(previous), previous_dir_size, "%s", port_mc_cwd[p]);
  }
  char text[mc_path_size], built[mc_path_size];
  module_text(name, text, sizeof text);
  card_path(port, text, built);
  char path[mc_path_size];
  host_path(port, built, path);
  struct stat st;
  if (stat(path, &st) != 0 || !S_ISDIR(st.st_mode)) {
    mc_post(mc_cmd_chdir, mc_no_entry);
    return 0;
  }
  snprintf(port_mc_cwd[p], mc_cwd_size, "%s", built[0] != 0 ? built : "/");
  mc_post(mc_cmd_chdir, 0);
  return 0;
}

int32_t sceMcGetDir(int32_t port, int32_t, uint32_t name, int32_t, int32_t max, uint32_t table) {
  mc_post(mc_cmd_get_dir, list(port, name, max, table));
  return 0;
}

int32_t sceMcDelete(int32_t port, int32_t, uint32_t name) {
  char text[mc_path_size], built[mc_path_size];
  module_text(name, text, sizeof text);
  card_path(port, text, built);
  char path[mc_path_size];
  host_path(port, built, path);
  struct stat st;
  int32_t result = mc_no_entry;
  if (built[0] != 0 && stat(path, &st) == 0) {  // the card folder itself is never removed
    if (S_ISDIR(st.st_mode)) {
      if (rmdir(path) == 0) {
        result = 0;
      } else if (errno == ENOTEMPTY || errno == EEXIST) {
        result = mc_not_empty;
      }
    } else if (unlink(path) == 0) {
      result = 0;
    }
  }
  mc_post(mc_cmd_delete, result);
  return 0;
}

int32_t sceMcSync(int32_t, uint32_t command, uint32_t result) {
  if (port_mc_pending.pending == 0) {
    if (command != 0) put_word(command, 0);
    return -1;
  }
  if (command != 0) put_word(command, static_cast<int32_t>(port_mc_pending.command));
  if (result != 0) put_word(result, port_mc_pending.result);
  port_mc_pending.pending = 0;
  return 1;
}

}  // extern "C"
