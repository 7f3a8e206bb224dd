// Where the pad import's input comes from besides the devices (a replay file or
// PORT_PAD_RECORD_TEST's script), and where the live input is recorded to (the PORT_PAD_RECORD
// file at exit, and the report folder's pad.txt and sticks.txt).
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <atomic>
#include <string>

#include "host/fatal.h"
#include "host/input/input.h"
#include "host/input/pad_script.h"
#include "host/plain_file.h"
#include "host/platform/platform.h"
#include "host/report.h"
#include "host/run_kind.h"
#include "host/saves/files_at.h"

namespace {

enum host_pad_source_kind { host_source_unknown, host_source_live, host_source_replay, host_source_script };
host_pad_source_kind host_source = host_source_unknown;
host_replay_table host_replay;
const char* host_script;

int host_recording_state = -1;  // -1 undecided, 0 off, 1 on
const char* host_record_file;   // PORT_PAD_RECORD, or nullptr
host_pad_recording_lists host_recording;
// The report writer may read the lists from another thread (the watchdog) while the main thread
// appends; a spin lock, since a signal handler may have to give up on it.
std::atomic_flag host_recording_busy = ATOMIC_FLAG_INIT;

const char* host_nonempty_env(const char* name) {
  const char* v = getenv(name);
  return v && *v ? v : nullptr;
}

[[noreturn]] void host_replay_refused(const char* file, const char* reason) {
  fprintf(stderr, "[pad-host] PORT_PAD_REPLAY %s: %s\n", file, reason);
  exit(2);
}

// A replay and its sticks are read whole: a FIFO or a device at either name is refused with the
// boot's line for it, never waited on (the pad pipe is where a stream of input comes in).
void host_replay_load(const char* path) {
  FILE* in = host_fopen_plain(path);
  if (!in) {
    if (errno == ENXIO) host_say_not_plain(stderr, path);
    host_replay_refused(path, "cannot open");
  }
  const char* reason = host_replay_read_pads(in, &host_replay);
  fclose(in);
  if (reason) host_replay_refused(path, reason);
  // Sized to the path, so a long one is never cut into the name of some other file.
  std::string sticks(strlen(path) + sizeof "sticks.txt", '\0');
  host_replay_sticks_path(path, sticks.data(), sticks.size());
  in = host_fopen_plain(sticks.c_str());
  // Without its sticks the replay goes on with them centred, as when there is no such file.
  if (!in && errno == ENXIO) host_say_not_plain(stderr, sticks.c_str());
  if (in) {
    reason = host_replay_read_sticks(in, &host_replay);
    fclose(in);
    if (reason) host_replay_refused(sticks.c_str(), reason);
  }
  fprintf(stderr, "[pad-host] replaying %s\n", path);
}

void host_source_decide() {
  if (host_source != host_source_unknown) return;
  host_source = host_source_live;
  if (const char* replay = host_nonempty_env("PORT_PAD_REPLAY")) {
    host_replay_load(replay);
    host_source = host_source_replay;
  } else if (const char* script = host_nonempty_env("PORT_PAD_RECORD_TEST")) {
    host_script = script;
    host_source = host_source_script;
  }
}

void host_recording_lock() {
  while (host_recording_busy.test_and_set(std::memory_order_acquire)) {
  }
}
// For the report: the holder may be a thread that faulted or hung inside an append (even the
// very thread a signal handler interrupted), so wait a little, then give up rather than hang a
// dying process.
bool host_recording_lock_bounded() {
  for (int i = 0; i < 1000; i++) {
    if (!host_recording_busy.test_and_set(std::memory_order_acquire)) return true;
    struct timespec pause = {0, 100000};
    nanosleep(&pause, nullptr);
  }
  return false;
}
void host_recording_unlock() { host_recording_busy.clear(std::memory_order_release); }

void host_record_file_save() {
  std::string tmp = std::string(host_record_file) + ".tmp";
  // At exit: a FIFO at the part's name must not hold the process.
  int fd = host_open_plain_file(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENXIO) host_say_not_plain(stderr, tmp.c_str(), true);
    fprintf(stderr, "[pad-host] cannot write %s\n", tmp.c_str());
    return;
  }
  host_recording_lock();
  bool failed = false;
  size_t entries = host_recording_write_script(host_recording, fd, &failed);
  uint32_t last = host_recording.last_frame;
  host_recording_unlock();
  // A short write (a full disk) must not replace the file with part of the recording.
  bool ok = close(fd) == 0 && !failed && host_rename_replace(tmp.c_str(), host_record_file) == 0;
  if (!ok) {
    unlink(tmp.c_str());
    fprintf(stderr, "[pad-host] cannot save %s\n", host_record_file);
    return;
  }
  fprintf(stderr, "[pad-host] recorded flips 1-%u: %zu entries in %s\n", last, entries, host_record_file);
}

void host_recording_decide() {
  if (host_recording_state >= 0) return;
  host_recording_state = 0;
  if (const char* file = host_nonempty_env("PORT_PAD_RECORD")) {
    if (host_nonempty_env("PORT_BOOT_PAD")) {
      fprintf(stderr, "[pad-host] PORT_PAD_RECORD ignored: PORT_BOOT_PAD drives the pads\n");
    } else {
      host_record_file = file;
      host_recording_state = 1;
      atexit(host_record_file_save);
      fprintf(stderr, "[pad-host] recording input to %s\n", file);
    }
  }
  if (host_is_player_run() && host_reports_enabled()) host_recording_state = 1;
}

void host_pad_record_report(int folder, bool) { host_pad_record_write(folder); }

}  // namespace

bool host_pad_script_input(uint32_t frame, uint32_t buttons[2], uint8_t sticks[8]) {
  host_source_decide();
  switch (host_source) {
    case host_source_replay:
      host_replay_lookup(host_replay, frame, buttons, sticks);
      return true;
    case host_source_script:
      host_pad_script_eval(host_script, frame, buttons);
      memset(sticks, 0x80, 8);
      return true;
    default:
      return false;
  }
}

bool host_pad_recording() {
  host_recording_decide();
  return host_recording_state == 1;
}

bool host_pad_recording_to_file() {
  host_recording_decide();
  return host_record_file != nullptr;
}

void host_pad_record_sample(uint32_t frame, const uint32_t buttons[2], const uint8_t sticks[8]) {
  host_recording_lock();
  host_recording_add(&host_recording, frame, buttons, sticks);
  host_recording_unlock();
}

void host_pad_record_write(int folder) {
  const char* boot = getenv("PORT_BOOT_PAD");
  if ((boot && *boot) || host_recording_state != 1) return;
  if (!host_recording_lock_bounded()) return;
  int fd = host_at_make_new(folder, "pad.txt", O_WRONLY, 0644);
  if (fd >= 0) {
    host_recording_write_script(host_recording, fd);
    close(fd);
  }
  if (host_recording.stick_count) {
    fd = host_at_make_new(folder, "sticks.txt", O_WRONLY, 0644);
    if (fd >= 0) {
      host_recording_write_sticks(host_recording, fd);
      close(fd);
    }
  }
  host_recording_unlock();
}

void host_pad_start() {
  host_source_decide();
  host_recording_decide();
  host_report_extras.pad_recording = host_pad_record_report;
}
