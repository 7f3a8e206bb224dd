// Keyboard and gamepads turned into the console pad state of two players, the module's pad and
// rumble imports, and the recorded, replayed or scripted input that can stand in for the devices.
#pragma once
#include <stddef.h>
#include <stdint.h>

// game.ini's p1_/p2_ lines (host_input_setting_parse and host_pads_mode are declared with the
// settings that call them, in host/settings.h).

// port_host_pad_read: writes the 16-byte pad record at a module address and returns 0, or returns
// 0xFFFFFFFF without writing when there is no input (a headless run without replay or script).
uint32_t host_pad_read(uint32_t address);
// The same on a host buffer: player 1 buttons, player 1 sticks, player 2 buttons, player 2 sticks,
// little-endian.
uint32_t host_pad_read_record(uint8_t record[16]);
// port_host_rumble: port 0 or 1, small motor on or off, large motor level.
void host_rumble(uint32_t port, uint32_t small_on, uint32_t large_level);

// Reads the live keyboard and gamepads for both players. Stick bytes: right X, right Y, left X,
// left Y of player 1, then of player 2; 0x80 at rest. Returns 0.
int host_pad_poll_live(uint32_t buttons[2], uint8_t sticks[8]);
// True when SDL's queue holds a quit or window-close event, or F12 is held. Events are only
// looked at, never taken off the queue (the window's event pump owns them).
bool host_quit_requested();

// Starts SDL's gamepad and event subsystems and loads the mapping file, once per process.
void host_gamepad_init();
// Matches the open gamepads with the connected ones and assigns new pads to players, when a
// hot-plug event asked for it since the last time.
void host_gamepad_rescan();
// Drives player port's gamepad: the small motor on or off, the large one at level 0-255, both
// scaled by the player's rumble percent. False when the player has no gamepad or it cannot rumble.
bool host_gamepad_rumble(uint32_t port, bool small_on, uint32_t level);
// The gamepad name of a player, or nullptr when the player has none.
const char* host_gamepad_player_name(int player);
// The open gamepad of a player (an SDL_GameController), or nullptr.
void* host_gamepad_player_pad(int player);

// Replay (PORT_PAD_REPLAY) or script (PORT_PAD_RECORD_TEST) input of a frame; false when neither
// is in use. The first call decides, and loads the replay: a bad one ends the process with code 2.
bool host_pad_script_input(uint32_t frame, uint32_t buttons[2], uint8_t sticks[8]);
// Whether the live input is recorded: to the PORT_PAD_RECORD file, or in memory for reports.
bool host_pad_recording();
// Whether the recording goes to the PORT_PAD_RECORD file (then the sticks are held centred).
bool host_pad_recording_to_file();
// Adds the sample of frame f (> 0) to the recording.
void host_pad_record_sample(uint32_t frame, const uint32_t buttons[2], const uint8_t sticks[8]);
// Writes pad.txt and, when the sticks moved, sticks.txt into a report folder's descriptor, each
// made new there. Only plain writes and no allocation, so a dying process can call it from a
// signal handler.
void host_pad_record_write(int folder);
// Decides the input source and the recording at start, before the module runs, so that a bad
// replay stops the run at once.
void host_pad_start();

// One scan of the gamepad helper: true with one protocol line (no line end) in the buffer.
bool host_pads_scan(char* line, size_t size);
// The helper's answer to a rumble test: "rumbled\tPLAYER\tPERCENT\tNAME", the pad's name escaped
// as the device list's names are.
void host_pads_rumbled_line(int player, int percent, const char* name, char* line, size_t size);
