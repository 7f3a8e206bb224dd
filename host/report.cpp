#include "host/report.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>

#include "host/frame_state.h"
#include "host/gameplay_pack.h"
#include "host/json.h"
#include "host/plain_file.h"
#include "host/platform/platform.h"
#include "host/report_text.h"
#include "host/rules_record.h"
#include "host/run_kind.h"
#include "host/saves/files_at.h"
#include "host/video/last_frame.h"
#include "port/plugins/pack_text.h"

#ifndef VEXA_BUILD_REVISION
#define VEXA_BUILD_REVISION "unknown"
#endif

const char host_build_revision[] = VEXA_BUILD_REVISION;
host_report_parts host_report_extras = {.pad_recording = nullptr, .png_writer = host_png_writer};

extern char** environ;

// Everything below may run inside a signal handler of a dying process, possibly interrupting
// malloc, stdio or the time-zone code on its own thread. So the writer makes only
// async-signal-safe calls (open, openat, fcntl, write, read, lseek, fstat, fstatat, mkdir, mkdirat,
// unlinkat, readlink, close, clock_gettime, nanosleep, gettid), reads the environment array without calling setenv's
// locks (getenv and a scan of environ), keeps its texts in static buffers (one report per
// process, one writer at a time), formats numbers itself, and turns the time into local time
// with an offset taken beforehand. Only the picture, which needs a thread, is left out there.
namespace {

constexpr size_t host_report_path_max = 1300;  // the folder path: at most 1299 bytes
constexpr int64_t host_log_tail_bytes = 262144;

// The report lock. A mutex cannot be taken safely in a signal handler, and a thread that faults
// while writing the report must not wait for itself, so the lock is a state word: the first
// caller moves it from "none" to "writing", later callers wait until it reads "done".
enum : int { host_report_none, host_report_writing, host_report_done };
std::atomic<int> host_report_state{host_report_none};
std::atomic<long> host_report_writer{0};
char host_report_folder[host_report_path_max];

// The hand-off with the picture writer.
host_lock host_picture_lock = HOST_LOCK_INIT;
host_cond host_picture_cond = HOST_COND_INIT;
bool host_picture_done;
char host_picture_path[host_report_path_max + 32];
int host_picture_folder = -1;  // the report folder's descriptor the picture writer takes

std::atomic<long> host_utc_offset{0};  // seconds east of UTC, taken by host_report_prepare

// The gameplay and texture packs the player had enabled, from the enabled list the game reads,
// taken outside any signal handler: "a-pack, b-pack", "none", or empty until read.
char host_report_packs[640];
std::atomic<bool> host_report_packs_read{false};
void host_report_read_packs();

void host_stderr(const host_text& t) { host_write_all(2, t.p, t.len); }

// report.txt through one buffer, flushed with plain writes.
struct host_report_file {
  int fd = -1;
  size_t used = 0;
  char buf[4096];

  void flush() {
    if (used) host_write_all(fd, buf, used);
    used = 0;
  }
  void put_n(const char* s, size_t n) {
    while (n) {
      size_t room = sizeof buf - used;
      size_t k = n < room ? n : room;
      memcpy(buf + used, s, k);
      used += k;
      s += k;
      n -= k;
      if (used == sizeof buf) flush();
    }
  }
  void put(const char* s) { put_n(s, strlen(s)); }
  void put_dec(uint64_t v) {
    char tmp[24];
    host_text t(tmp, sizeof tmp);
    t.add_dec(v);
    put_n(t.p, t.len);
  }
};
host_report_file host_report_out;

char host_copy_buffer[8192];

// A file of the report made new in its folder's descriptor, once report.txt made the folder this
// report's: what another put at the name (a link to a file elsewhere, symbolic or hard) is taken
// away, never written through. The descriptor, or -1.
int host_report_new_file(int dir, const char* name) {
  int fd = host_at_make_new(dir, name, O_WRONLY, 0644);
  return fd < 0 ? -1 : fd;
}

// The folder name in dir, made when missing, opened without following a link: a descriptor, or
// -errno (ELOOP for a link, ENOTDIR for anything else that is not a folder).
int host_report_folder_at(int dir, const char* name) {
  constexpr int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  int fd = openat(dir, name, flags);
  if (fd < 0 && errno == ENOENT && (mkdirat(dir, name, 0755) == 0 || errno == EEXIST)) fd = openat(dir, name, flags);
  if (fd >= 0) return fd;
  int error = errno;
  // O_DIRECTORY meets a link first: a link to a folder is a link, not "not a directory".
  struct stat st;
  if (error == ENOTDIR && fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) error = ELOOP;
  return -error;
}

// Copies src to name in dir in 8 KiB pieces; with tail, only the last tail bytes of src. src is
// opened only when it is a plain file, without waiting on what else stands at its name (a FIFO
// would hold a dying process for ever). 0, or why src was not opened.
int host_copy_file(const char* src, int dir, const char* name, int64_t tail) {
  int in = host_open_plain_file(src, O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  if (tail > 0) {
    struct stat st;
    if (fstat(in, &st) == 0 && st.st_size > tail) lseek(in, st.st_size - tail, SEEK_SET);
  }
  int out = host_report_new_file(dir, name);
  if (out >= 0) {
    for (;;) {
      ssize_t n = read(in, host_copy_buffer, sizeof host_copy_buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0 || !host_write_all(out, host_copy_buffer, static_cast<size_t>(n))) break;
    }
    close(out);
  }
  close(in);
  return 0;
}

const char* host_error_text(int error) {
  // strerror may touch the locale; the description table is plain data.
  const char* text = strerrordesc_np(error);
  return text ? text : "Unknown error";
}

// A copy into the report: a missing src is left out unsaid; one refused is named in report.txt
// ("game.ini: not copied (it is no plain file)"), and on standard error in the words the boot
// used for it.
void host_report_copy(host_report_file& out, const char* src, int dir, const char* name, int64_t tail) {
  int error = host_copy_file(src, dir, name, tail);
  if (!error || error == ENOENT) return;
  out.put(name);
  out.put(": not copied (");
  out.put(error == ENXIO ? host_not_plain_words : error == EISDIR ? "it is a folder" : host_error_text(error));
  out.put(")\n");
  if (error == ENXIO) {
    static char line[host_path_max * 4 + 96];
    host_write_all(2, line, host_not_plain_line(line, sizeof line, src));
  }
}

// Creates every "/"-separated prefix of path after its first character; errors are ignored.
void host_make_prefixes(char* path, size_t len) {
  for (size_t i = 1; i < len; i++) {
    if (path[i] != '/') continue;
    path[i] = 0;
    mkdir(path, 0755);
    path[i] = '/';
  }
}

void host_civil_time(int64_t t, struct tm* out) {
  // Days since 1970-01-01 to a proleptic Gregorian date (H. Hinnant's days_from_civil inverse).
  int64_t days = t / 86400, secs = t % 86400;
  if (secs < 0) {
    secs += 86400;
    days--;
  }
  days += 719468;
  int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  int64_t doe = days - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int64_t d = doy - (153 * mp + 2) / 5 + 1;
  int64_t m = mp < 10 ? mp + 3 : mp - 9;
  int64_t y = yoe + era * 400 + (m <= 2);
  out->tm_year = static_cast<int>(y - 1900);
  out->tm_mon = static_cast<int>(m - 1);
  out->tm_mday = static_cast<int>(d);
  out->tm_hour = static_cast<int>(secs / 3600);
  out->tm_min = static_cast<int>(secs / 60 % 60);
  out->tm_sec = static_cast<int>(secs % 60);
}

void host_png_writer_entry(void* path) {
  host_report_extras.png_writer(host_picture_folder, static_cast<const char*>(path));
}

// The last picture of a player run into the report folder dir, waited for at most 5 seconds. The
// writer takes a descriptor of its own: it may outlive the wait.
void host_report_picture(int dir, const char* folder) {
  host_text path(host_picture_path, sizeof host_picture_path);
  path.add(folder).add("/last_frame.png");
  host_picture_folder = fcntl(dir, F_DUPFD_CLOEXEC, 0);
  if (host_picture_folder < 0) return;
  host_timespec deadline;
  host_clock_gettime(host_clock_realtime, &deadline);
  deadline.seconds += 5;
  host_lock_exclusive(&host_picture_lock);
  host_picture_done = false;
  host_unlock_exclusive(&host_picture_lock);
  host_thread thread;
  if (host_thread_start(&thread, host_png_writer_entry, host_picture_path) != 0) {
    close(host_picture_folder);
    return;
  }
  host_thread_close(thread);
  host_lock_exclusive(&host_picture_lock);
  bool timed_out = false;
  while (!host_picture_done && !timed_out)
    timed_out = host_cond_timedwait(&host_picture_cond, &host_picture_lock, &deadline) == host_wait_timeout;
  bool done = host_picture_done;
  host_unlock_exclusive(&host_picture_lock);
  if (!done) {
    static const char line[] = "[host] no last frame: the readback did not finish\n";
    host_write_all(2, line, sizeof line - 1);
  }
}

const char* host_report_finish(const char* folder) {
  host_report_state.store(host_report_done);
  return folder;
}

const char* host_report_write(const char* kind, const char* message, bool in_signal) {
  // The saves folder and the time are taken before the lock.
  const char* save = host_save_dir();
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  char folder_time[16], text_time[20];
  host_report_format_time(now.tv_sec, in_signal, folder_time, text_time);

  long self = syscall(SYS_gettid);
  int expected = host_report_none;
  if (!host_report_state.compare_exchange_strong(expected, host_report_writing)) {
    while (host_report_state.load() == host_report_writing) {
      // A fault inside our own report: the first attempt stands, with no folder to give.
      if (host_report_writer.load() == self) return "";
      struct timespec pause = {0, 1000000};
      nanosleep(&pause, nullptr);
    }
    return host_report_folder;
  }
  host_report_writer.store(self);
  host_report_folder[0] = 0;
  if (!host_reports_enabled()) return host_report_finish(host_report_folder);

  host_text folder(host_report_folder, sizeof host_report_folder);
  folder.add(save);
  const size_t save_len = folder.len;
  folder.add("/reports/");
  const size_t name_at = folder.len;
  folder.add(folder_time).add("-").add(kind);
  // The save folder and those above it are made by path: a link the player chose for one of them
  // is the player's. Below it, reports and the report's own folder are reached through the save
  // folder's descriptor without following a link, so the report is where its line says.
  host_make_prefixes(folder.p, save_len + 1);
  int save_fd = folder.overflow ? -1 : open(save, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int error = folder.overflow ? ENAMETOOLONG : save_fd < 0 ? errno : 0;
  int reports_fd = error ? -1 : host_report_folder_at(save_fd, "reports");
  if (!error && reports_fd < 0) error = -reports_fd;
  size_t link_len = name_at - 1;  // the link a report is not written through
  if (save_fd >= 0) close(save_fd);
  // Two runs failing in the same second would share a folder; the later one takes a numbered
  // one, still sorting after the first and still ending in "-<kind>".
  if (!error && mkdirat(reports_fd, folder.p + name_at, 0755) != 0 && errno == EEXIST) {
    for (int n = 2; n <= 99; n++) {
      folder.clear().add(save).add("/reports/");
      folder.add(folder_time).add(".").add_dec(static_cast<uint64_t>(n), 2).add("-").add(kind);
      if (mkdirat(reports_fd, folder.p + name_at, 0755) == 0 || errno != EEXIST) break;
    }
  }
  int report_fd = error ? -1 : host_report_folder_at(reports_fd, folder.p + name_at);
  if (!error && report_fd < 0) {
    error = -report_fd;
    link_len = folder.len;
  }
  if (reports_fd >= 0) close(reports_fd);

  static char path_buffer[host_report_path_max + 128];
  host_text path(path_buffer, sizeof path_buffer);
  path.add(folder.p).add("/report.txt");
  // Exclusive: when every numbered folder of the second is taken, the last one tried holds
  // another run's report, which must stay as it is.
  int fd = error ? -1 : openat(report_fd, "report.txt", O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (!error) error = errno;
    static char line_buffer[host_report_path_max * 2 + 256];
    host_text line(line_buffer, sizeof line_buffer);
    line.add("[host] cannot write report ").add(path.p).add(": ");
    if (error == ELOOP)
      line.add_n(folder.p, link_len).add(" is a link, which a report is not written through");
    else
      line.add(host_error_text(error));
    line.add("\n");
    host_stderr(line);
    if (report_fd >= 0) close(report_fd);
    host_report_folder[0] = 0;
    return host_report_finish(host_report_folder);
  }

  host_report_file& out = host_report_out;
  out.fd = fd;
  out.used = 0;
  out.put("Vexa Clash native report\n");
  out.put("kind: ");
  out.put(kind);
  out.put("\nmessage: ");
  // The message may quote a module's line or a pack's text: one line, shown as the lines show them.
  static char shown_message[port_pack_text_max(2048) + 1];
  if (!message) message = "";
  port_pack_text_bytes(reinterpret_cast<const uint8_t*>(message), static_cast<uint32_t>(strnlen(message, 2048)),
                       shown_message, sizeof shown_message);
  out.put(shown_message);
  out.put("\n");
  if (host_frame_seen()) {
    out.put("frame: ");
    out.put_dec(host_frame_number());
    out.put("\n");
  } else {
    out.put("frame: none (before the first frame)\n");
  }
  out.put("build: ");
  out.put(host_build_revision);
  out.put("\ntranslator: wasm2c\n");
  out.put("time: ");
  out.put(text_time);
  out.put("\nplayer: ");
  out.put(host_is_player_run() ? "yes" : "no (harness run)");
  if (!in_signal) host_report_read_packs();
  out.put("\npacks enabled: ");
  out.put(host_report_packs[0] ? host_report_packs : "unknown");
  if (host_rules_report_note()[0]) {
    out.put("\n");
    out.put(host_rules_report_note());
  } else if (host_gameplay_pack()[0]) {
    // Loaded, its rule code never run or it has none: its data and files were in play all the same.
    // Named as every end names it, in the words made when the pack was named (nothing made here).
    out.put("\npack loaded: gameplay pack ");
    out.put(host_gameplay_pack_words(host_gameplay_pack()));
    out.put(" was enabled: starting the game without it tells whether it is the cause");
  }
  out.put("\nsettings:\n");
  for (char** e = environ; e && *e; e++) {
    if (strncmp(*e, "PORT_", 5) != 0) continue;
    out.put("  ");
    out.put(*e);
    out.put("\n");
  }
  // What report.txt says so far is on disk before any copy is tried; the copies' refusals follow.
  out.flush();

  const char* settings = host_settings_folder();
  if (settings && *settings) {
    static char ini_buffer[host_path_max + 16];
    host_text ini(ini_buffer, sizeof ini_buffer);
    ini.add(settings).add("/game.ini");
    if (!ini.overflow) host_report_copy(out, ini.p, report_fd, "game.ini", 0);
  }

  if (host_is_player_run()) {
    if (host_report_extras.pad_recording) host_report_extras.pad_recording(report_fd, in_signal);
    int saves_fd = host_report_folder_at(report_fd, "saves");
    for (int i = 0; saves_fd >= 0 && i < host_save_snapshot.count; i++) {
      const host_save_entry& entry = host_save_snapshot.entries[i];
      int save_fd = host_report_new_file(saves_fd, entry.name);
      if (save_fd < 0) continue;
      host_write_all(save_fd, entry.bytes, entry.size);
      close(save_fd);
    }
    if (saves_fd >= 0) close(saves_fd);
  }

  struct stat err_stat;
  if (fstat(2, &err_stat) == 0 && S_ISREG(err_stat.st_mode)) {
    static char log_path[host_path_max * 4];
    ssize_t n = readlink("/proc/self/fd/2", log_path, sizeof log_path - 1);
    if (n > 0 && log_path[0] == '/') {
      log_path[n] = 0;
      host_report_copy(out, log_path, report_fd, "game.log.tail", host_log_tail_bytes);
    }
  }
  out.flush();
  close(fd);

  if (host_is_player_run() && !in_signal && host_report_extras.png_writer) host_report_picture(report_fd, folder.p);
  close(report_fd);

  static char done_buffer[host_report_path_max + 64];
  host_text done(done_buffer, sizeof done_buffer);
  done.add("[host] ").add(kind).add(" report written to ").add(folder.p).add("\n");
  host_stderr(done);
  return host_report_finish(host_report_folder);
}

// The enabled list beside the saves, the one list the game reads.
void host_report_read_packs() {
  if (host_report_packs_read.exchange(true)) return;
  // The ids the game takes, read as the game reads the list.
  const char* save = host_save_dir();
  std::vector<std::string> ids;
  if (save && *save) host_plugin_list_read(save, &ids);
  host_text packs(host_report_packs, sizeof host_report_packs);
  for (const std::string& id : ids) {
    if (packs.len) packs.add(", ");
    packs.add(port_pack_text(id).c_str());
  }
  if (!packs.len) packs.add("none");
}

}  // namespace

bool host_reports_enabled() { return !host_env_flag("PORT_NO_REPORTS"); }

void host_report_prepare() {
  host_report_read_packs();
  tzset();
  time_t now = time(nullptr);
  struct tm local;
  if (localtime_r(&now, &local)) host_utc_offset.store(local.tm_gmtoff);
}

void host_report_format_time(int64_t t, bool in_signal, char folder_time[16], char text_time[20]) {
  struct tm local{};
  time_t tt = static_cast<time_t>(t);
  if (in_signal || !localtime_r(&tt, &local)) host_civil_time(t + host_utc_offset.load(), &local);
  host_text f(folder_time, 16);
  f.add_dec(static_cast<uint64_t>(local.tm_year + 1900), 4).add_dec(static_cast<uint64_t>(local.tm_mon + 1), 2);
  f.add_dec(static_cast<uint64_t>(local.tm_mday), 2).add("-").add_dec(static_cast<uint64_t>(local.tm_hour), 2);
  f.add_dec(static_cast<uint64_t>(local.tm_min), 2).add_dec(static_cast<uint64_t>(local.tm_sec), 2);
  host_text s(text_time, 20);
  s.add_dec(static_cast<uint64_t>(local.tm_year + 1900), 4).add("-").add_dec(static_cast<uint64_t>(local.tm_mon + 1), 2);
  s.add("-").add_dec(static_cast<uint64_t>(local.tm_mday), 2).add(" ").add_dec(static_cast<uint64_t>(local.tm_hour), 2);
  s.add(":").add_dec(static_cast<uint64_t>(local.tm_min), 2).add(":").add_dec(static_cast<uint64_t>(local.tm_sec), 2);
}

const char* host_write_report(const char* kind, const char* message) { return host_report_write(kind, message, false); }

const char* host_write_report_in_signal(const char* kind, const char* message) {
  return host_report_write(kind, message, true);
}

void host_report_picture_done() {
  host_lock_exclusive(&host_picture_lock);
  host_picture_done = true;
  host_cond_wake_all(&host_picture_cond);
  host_unlock_exclusive(&host_picture_lock);
}
