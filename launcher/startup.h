// The launcher's entry and the handlers it gives the shell.
#pragma once
#include "launcher/context.h"
#include "launcher/shell.h"

// Starts libcrypto so that hashing still works while the process ends, builds the context on an
// 8 MiB thread, runs the shell until the window closes. Returns the exit
// status: 0 after a normal end, 101 when the launcher cannot start (the reason on standard error).
int launcher_main(shell_run_fn run_shell);

app_context launcher_context_call(const launcher_asset_table& assets);
// Start-up hook: with VEXA_LAUNCHER_PLAY present (even empty), plays 2 seconds later.
void auto_play_hook(launcher_shell& app);
void auto_play_thread(launcher_shell* app);
// Window events: a completed drop becomes the event "dropped" with the paths as text.
void on_window_event(launcher_shell& app, const window_event& event);

constexpr size_t launcher_context_stack = 8388608;
