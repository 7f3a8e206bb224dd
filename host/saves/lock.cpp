#include "host/saves/lock.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "host/saves/restore.h"
#include "host/saves/run_files.h"
#include "port/plugins/pack_text.h"

namespace {

// A restore moves a few files: a boot that meets one waits this long for it, in steps.
constexpr int host_lock_wait_ms = 5000, host_lock_step_ms = 50;

int host_boot_lock_fd = -1;
std::string host_boot_lock_pending;  // a save folder that did not exist at the boot

int host_open_folder(const char* folder) { return open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

}  // namespace

void host_save_lock_boot(const char* save) {
  host_save_lock_boot_release();
  int fd = host_open_folder(save);
  // A folder the game has not made yet holds no points to restore: the hold is taken when the
  // keeper makes the first (host_save_lock_boot_late).
  if (fd < 0 && errno == ENOENT) {
    host_boot_lock_pending = save;
    return;
  }
  if (fd < 0) {
    fprintf(stderr, "[saves] the save folder %s cannot be held (%s): a restore could run beside this game\n",
            port_pack_text(std::string(save)).c_str(), strerror(errno));
    return;
  }
  // Alone on the folder, a boot first undoes a restore that was cut off there.
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    char real[PATH_MAX];
    if (realpath(save, real)) host_save_packs_folder_from_environment(real);
    host_restore_recover(fd, stderr);
    flock(fd, LOCK_SH);
  }
  for (int waited = 0; flock(fd, LOCK_SH | LOCK_NB) != 0; waited += host_lock_step_ms) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK || waited >= host_lock_wait_ms) {
      bool restore = errno == EWOULDBLOCK;
      fprintf(stderr, "[saves] %s: the game does not start (%s)\n",
              restore ? "a restore of the saves is running on this save folder" : "the save folder cannot be held",
              restore ? "start it again when the restore is done" : strerror(errno));
      fflush(stderr);
      exit(1);
    }
    const struct timespec step = {0, host_lock_step_ms * 1000000L};
    nanosleep(&step, nullptr);
  }
  host_boot_lock_fd = fd;
}

void host_save_lock_boot_release() {
  if (host_boot_lock_fd >= 0) close(host_boot_lock_fd);
  host_boot_lock_fd = -1;
  host_boot_lock_pending.clear();
}

void host_save_lock_boot_late() {
  if (host_boot_lock_pending.empty()) return;
  int fd = host_open_folder(host_boot_lock_pending.c_str());
  host_boot_lock_pending.clear();
  if (fd >= 0 && flock(fd, LOCK_SH | LOCK_NB) != 0) {
    close(fd);
    fd = -1;
  }
  host_boot_lock_fd = fd;
}
