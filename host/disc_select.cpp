#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include "host/disc.h"
#include "host/fatal.h"
#include "host/platform/platform.h"

namespace {

// A run that ends during start-up (a refused data block, a quick quit) would otherwise lose the
// identify line, the one hint that the image is not the catalogued one; exit waits a little for it.
constexpr int64_t host_identify_exit_wait_seconds = 3;
host_lock host_identify_lock = HOST_LOCK_INIT;
host_cond host_identify_cond = HOST_COND_INIT;
bool host_identify_done;

void host_identify_run(void* argument) {
  host_disc_identify_thread(argument);
  host_lock_exclusive(&host_identify_lock);
  host_identify_done = true;
  host_cond_wake_all(&host_identify_cond);
  host_unlock_exclusive(&host_identify_lock);
}

void host_identify_wait_at_exit() {
  // A fatal stop ends at once: its message matters, not the identify line.
  if (host_fatal_stop_begun()) return;
  host_timespec deadline;
  host_clock_gettime(host_clock_realtime, &deadline);
  deadline.seconds += host_identify_exit_wait_seconds;
  host_lock_exclusive(&host_identify_lock);
  while (!host_identify_done)
    if (host_cond_timedwait(&host_identify_cond, &host_identify_lock, &deadline) == host_wait_timeout) break;
  host_unlock_exclusive(&host_identify_lock);
}

}  // namespace

void host_disc_identify_start(const char* path) {
  snprintf(host_identify_path, sizeof host_identify_path, "%s", path);
  host_thread thread;
  // The verdict only reaches the log, so a thread that cannot start is not an error.
  if (host_thread_start(&thread, host_identify_run, nullptr) != 0) return;
  host_thread_close(thread);
  atexit(host_identify_wait_at_exit);
}

void host_disc_image_judge(const char* path, const char* source) {
  host_stat_record record;
  if (host_stat(path, &record) != 0) return;
  mode_t kind = mode_t(record.mode & S_IFMT);
  if (kind != S_IFREG && kind != S_IFDIR) host_fail(HOST_NOT_IMAGE_FORMAT " (%s)", path, source);
}

void host_disc_select(const char* path, const char* source) {
  char message[2048];
  host_stat_record record;
  mode_t kind = host_stat(path, &record) == 0 ? mode_t(record.mode & S_IFMT) : 0;
  // Whatever else stands there is judged as an image: a FIFO, a device or a socket is refused as
  // no disc image, never waited on, as the launcher refuses it.
  if (kind != 0 && kind != S_IFDIR) {
    if (host_disc_check(path, message, sizeof message) != 0) host_fail("%s (%s)", message, source);
    host_disc_identify_start(path);
    host_setenv("PORT_DISC_IMAGE", path, 1);
    return;
  }
  if (kind == S_IFDIR) {
    char folder[2048];
    snprintf(folder, sizeof folder, "%s/PS2", path);
    if (host_stat(folder, &record) != 0 || (record.mode & S_IFMT) != S_IFDIR)
      host_fail("Missing disc data in %s (expected a PS2 folder) (%s)", path, source);
    if (host_disc_check(path, message, sizeof message) != 0) host_fail("%s (%s)", message, source);
    host_disc_identify_start(path);
    host_setenv("PORT_DISC_DIR", folder, 1);
    char executable[2048];
    snprintf(executable, sizeof executable, "%s/QXPT_904.17", path);
    host_setenv("PORT_ELF", executable, 0);
    return;
  }
  host_fail("No disc found at %s (%s): pass --disc with your QXPT-90417 disc image (.iso) or its extracted folder",
            path, source);
}
