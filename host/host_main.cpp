#include "host/host_main.h"

#include <stdio.h>
#include <sys/resource.h>

#include "host/crash_handlers.h"
#include "host/file_sandbox.h"
#include "host/guest_runtime.h"
#include "host/input/input.h"
#include "host/run_kind.h"
#include "host/saves/lock.h"
#include "host/settings.h"
#include "host/sha256.h"
#include "host/stop_lines.h"
#include "host/watchdog.h"

void host_stdio_init() {
  // POSIX streams have no newline translation and C calls report bad arguments through errno,
  // so only standard error needs changing.
  setvbuf(stderr, nullptr, _IONBF, 0);
  // The translated module nests native frames as deep as its 10,000 calls; give the main
  // thread's stack room to grow for them.
  struct rlimit rl;
  if (getrlimit(RLIMIT_STACK, &rl) == 0) {
    rlim_t want = 64ull << 20;
    if (rl.rlim_cur != RLIM_INFINITY && rl.rlim_cur < want) {
      rl.rlim_cur = (rl.rlim_max == RLIM_INFINITY || rl.rlim_max >= want) ? want : rl.rlim_max;
      setrlimit(RLIMIT_STACK, &rl);
    }
  }
}

int host_main(int argc, char** argv, bool confine_files) {
  host_sha256_library_init();
  host_stdio_init();
  host_settings_load(&argc, argv);
  // The module's file imports reach only the places the settings just settled. The game holds its
  // save folder against a restore before the module can touch it.
  if (confine_files) {
    host_save_lock_boot(host_save_dir());
    host_sandbox_setup(argc, argv);
  } else {
    host_sandbox_allow_everything();
  }
  host_install_crash_handlers();
  // A bad replay file stops the run here, before the module starts.
  host_pad_start();
  host_guest_argc = argc;
  host_guest_argv = argv;
  host_stop_lines_install();
  // A rule call that never returns is ended from outside, frames or not.
  host_rule_clock_start();
  host_run_trapped(host_start_guest);
  return 0;
}
