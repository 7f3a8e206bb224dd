#include "launcher/startup.h"

#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "host/sha256.h"
#include "launcher/dispatch.h"
#include "launcher/operations.h"
#include "launcher/path_text.h"
#include "launcher/plugin_import.h"
#include "launcher/settings_store.h"

app_context launcher_context_call(const launcher_asset_table& assets) { return launcher_context(assets); }

struct context_job {
  const launcher_asset_table* assets;
  app_context context;
  bool failed = false;
};

static void* context_thread(void* arg) {
  auto* job = static_cast<context_job*>(arg);
  try {
    job->context = launcher_context_call(*job->assets);
  } catch (...) {
    job->failed = true;
  }
  return nullptr;
}

// Valid UTF-8 counts as valid Unicode here: the environment holds bytes.
static bool env_is_text(const char* value) {
  std::string v = value;
  return path_text(v) == v;
}

void auto_play_thread(launcher_shell* app) {
  std::this_thread::sleep_for(std::chrono::seconds(2));
  if (op_error e = play(*app)) fprintf(stderr, "[launcher] %s\n", e->c_str());
}

void auto_play_hook(launcher_shell& app) {
  const char* value = getenv("VEXA_LAUNCHER_PLAY");
  if (!value || !env_is_text(value)) return;
  try {
    std::thread(auto_play_thread, &app).detach();
  } catch (const std::system_error& e) {
    fprintf(stderr, "[launcher] cannot start the auto-play thread: %s\n", e.what());
    abort();
  }
}

void on_window_event(launcher_shell& app, const window_event& event) {
  if (event.kind != window_event::drop) return;
  nlohmann::json paths = nlohmann::json::array();
  for (const std::string& p : event.paths) paths.push_back(path_text(p));
  app.emit("dropped", paths);  // a failure to emit is ignored
}

int launcher_main(shell_run_fn run_shell) {
  // Before anything hashes: worker threads may still be hashing a disc image when the window
  // closes and the process ends, which libcrypto's own clean-up at exit would cut from under them.
  host_sha256_library_init();
  // A gamepad helper that has gone away must not end the launcher when it is written to.
  signal(SIGPIPE, SIG_IGN);
  shell_hooks hooks;
  hooks.on_start = auto_play_hook;
  hooks.on_window_event = on_window_event;
  hooks.on_command = invoke_handler;
  hooks.on_page_lost = [](launcher_shell& app) { app.run_task([] { page_lost(save_dir(ini_dir())); }); };

  // The context is built on a thread with a large stack; the main thread keeps its default.
  context_job job{&launcher_page_assets(), {}};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, launcher_context_stack);
  pthread_t thread;
  int err = pthread_create(&thread, &attr, context_thread, &job);
  pthread_attr_destroy(&attr);
  if (err != 0) {
    fprintf(stderr, "unable to create thread with 8MiB stack: %s\n", strerror(err));
    return 101;
  }
  pthread_join(thread, nullptr);
  if (job.failed) {
    fprintf(stderr, "[launcher] the generated application context failed during creation\n");
    return 101;
  }

  if (std::optional<std::string> error = run_shell(job.context, hooks)) {
    fprintf(stderr, "launcher failed to start: %s\n", error->c_str());
    return 101;
  }
  return 0;
}
