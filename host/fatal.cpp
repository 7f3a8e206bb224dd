#include "host/fatal.h"

#include <SDL.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

#include "host/frame_state.h"
#include "host/gameplay_pack.h"
#include "host/guest_stop.h"
#include "host/module_last_line.h"
#include "host/pack_stop_status.h"
#include "host/report.h"
#include "host/rules_record.h"
#include "host/run_kind.h"
#include "host/stop_words.h"

#include <atomic>

namespace {

std::atomic<bool> host_fatal_stopping{false};

}  // namespace

bool host_fatal_stop_begun() { return host_fatal_stopping.load(); }

void host_message_box(const char* text) {
  // A dialog the player leaves open is not a frozen game.
  bool was_paused = host_watchdog_paused();
  host_watchdog_pause(true);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Vexa Clash", text, nullptr);
  host_watchdog_pause(was_paused);
}

void host_fatal(const char* kind, const char* message, int code) {
  // A stop of the module during a gameplay pack's load refuses the pack instead.
  host_guarded_stop(message);
  host_fatal_stopping = true;
  // The run is ending here: a freeze counted while the report or the dialog takes its time
  // would end it with the wrong code.
  host_watchdog_pause(true);
  host_pack_stop_record(message);
  const char* folder = host_write_report(kind, message);
  if (!host_is_player_run() || host_env_flag("PORT_HEADLESS") || host_env_flag("PORT_NO_DIALOG")) exit(code);
  char text[2048];
  if (*folder) {
    snprintf(text, sizeof text, "The game stopped (%s: %s) at frame %u.\nA report was written to\n%s", kind, message,
             host_frame_number(), folder);
  } else {
    snprintf(text, sizeof text, "The game stopped (%s: %s) at frame %u.", kind, message, host_frame_number());
  }
  host_message_box(text);
  exit(code);
}

void host_fail(const char* format, ...) {
  host_fatal_stopping = true;
  char message[2048];
  va_list args;
  va_start(args, format);
  vsnprintf(message, sizeof message, format, args);
  va_end(args);
  // A failure once a pack is loaded may come from what it did.
  char line[2300];
  snprintf(line, sizeof line, "%s%s", message, host_rules_cause_note());
  fprintf(stderr, "[host] %s\n", line);
  if (host_gameplay_pack()[0]) {
    host_watchdog_pause(true);
    host_pack_stop_record(line);
    host_write_report("error", line);
  }
  if (host_is_player_run()) {
    if (host_env_flag("PORT_HEADLESS")) exit(2);
    if (!host_env_flag("PORT_NO_DIALOG")) host_message_box(line);
  }
  exit(2);
}

void host_exit_record(int code) {
  if (code == 0 || code == 1 || !host_gameplay_pack()[0]) return;
  // The game's stop on the pack's bytes, else the module's last line, says what ended it
  // ("[load] cannot open entry ...").
  char bare[48];
  snprintf(bare, sizeof bare, "exit with code %d", code);
  const char* message = host_module_last_line()[0] ? host_module_last_line() : bare;
  bool verdict = host_gameplay_stop(&message, nullptr, nullptr);
  // A stop of the game's own checks (a write at address 0, the stack moved) is told in a
  // player's words; the report keeps the port's line with them, as the log does.
  char plain[512], reported[1100];
  const char* pack = host_rules_suspect()[0] ? host_rules_suspect() : host_gameplay_pack();
  const char* told = message;
  if (!verdict && host_stop_plain_words(message, pack[0] ? host_gameplay_pack_words(pack) : "", plain, sizeof plain)) {
    fprintf(stderr, "[host] %s\n", plain);
    snprintf(reported, sizeof reported, "%s (the game's line: %s)", plain, message);
    told = plain;
    message = reported;
  }
  // The report's picture may take seconds: not a freeze.
  bool was_paused = host_watchdog_paused();
  host_watchdog_pause(true);
  host_pack_stop_record(told);
  host_write_report("exit", message);
  host_watchdog_pause(was_paused);
}

void host_quit(const char* reason) {
  fprintf(stderr, "[host] quit: %s\n", reason);
  exit(0);
}
