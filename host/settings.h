// Settings from the command line, game.ini and the environment, settled into PORT_ variables
// before the module starts.
#pragma once
#include <stddef.h>

// The display and input options that share one rule: "--<key> WORD", game.ini "<key>=WORD", and
// the PORT_ variable that carries the word's value to the readers.
struct host_option_row {
  const char* key;
  const char* variable;
  int count;
  const char* words[4];
  const char* values[4];
};
constexpr int host_option_count = 7;
extern const host_option_row host_option[host_option_count];

// The row's words for messages: "on or off", "both, keyboard, gamepad or split".
void host_option_words(const host_option_row& row, char* out, size_t size);
// "WxH" with 320 <= W <= 7680 and 240 <= H <= 4320, and nothing after.
bool host_window_value_valid(const char* value);

// Parses the command line, decides the run kind and, in a player run, merges game.ini, selects
// the disc and sets the PORT_ variables. On return argv holds the module's arguments and a null
// entry, and argc their count. Ends the process for --help, --pads and every command-line error.
void host_settings_load(int* argc, char** argv);
void host_print_usage();
// Chooses the per-user settings folder (host_settings_folder reads it).
void host_settings_dir();
// Applies the p1_/p2_ lines of game.ini and finds the gamepad mapping file.
void host_input_settings_load();
// Takes the saves snapshot from the PORT_SAVE_DIR folder.
void host_save_snapshot_take();

// The input layer's game.ini lines (p1_*, p2_*): 0 not an input key, 1 applied, -1 refused with
// the reason in message. And the gamepad helper of --pads, which never returns.
int host_input_setting_parse(const char* key, const char* value, char* message, size_t size);
[[noreturn]] void host_pads_mode();
