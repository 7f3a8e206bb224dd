// What the input files share: the input table, the bindings, the players and the gamepad slots.
// Main thread only, except the rescan flag, which SDL's event watch sets from any thread.
#pragma once
#include <SDL2/SDL.h>
#include <stddef.h>
#include <stdint.h>

// One bindable input: its game.ini name, its bits in the button word, and its defaults.
struct host_input_row {
  const char* name;
  uint32_t mask;
  const char* pad;     // default gamepad input
  const char* key[2];  // default key of player 1 and player 2
};
constexpr int host_input_count = 19;
extern const host_input_row host_input_table[host_input_count];

// Button word bits used by the live poll itself.
constexpr uint32_t host_button_up = 0x10, host_button_right = 0x20, host_button_down = 0x40, host_button_left = 0x80;

enum host_entry_kind : int32_t {
  host_entry_none = 0,
  host_entry_button = 1,    // SDL controller button
  host_entry_axis_pos = 2,  // axis value 16001 or more
  host_entry_axis_neg = 3,  // axis value -16001 or less
  host_entry_key = 4,       // scancode down
};
constexpr int host_axis_threshold = 16001;
struct host_binding_entry {
  int32_t kind;
  int32_t code;
};
constexpr int host_binding_entries = 4;
struct host_binding {
  host_binding_entry entries[host_binding_entries];
  bool set;  // given by game.ini
};
enum { host_device_pad = 0, host_device_keys = 1 };
extern host_binding host_bindings[2][2][host_input_count];  // [device][player][input]
extern bool host_bindings_defaults_applied;

// Parses one binding value for a device kind; on refusal the message is in the buffer and out is
// left as it was.
bool host_binding_parse(int device, const char* value, host_binding* out, char* message, size_t size);
// Fills every binding game.ini left unset with its default, minus inputs moved elsewhere.
void host_bindings_apply_defaults();
// The button word of one device kind and player. pad is read for the gamepad kind, keys (nkeys
// entries, SDL_GetKeyboardState's form) for the keyboard. used gets bit 0 when a binding reads
// the left stick, bit 1 the right stick.
uint32_t host_bindings_eval(int device, int player, SDL_GameController* pad, const uint8_t* keys, int nkeys,
                            unsigned* used);
// "off", "on", or 0-100 with an optional "%": the percent, or -1.
int host_percent_parse(const char* text);

constexpr int host_filter_max = 127;
struct host_player {
  int slot = -1;  // gamepad slot, -1 for none
  bool remembered = false;
  SDL_JoystickGUID guid{};
  char serial[64] = "";
  char path[256] = "";
  char filter[host_filter_max + 1] = "";  // "" any pad, "none" no pad, else part of the name
  int rumble_percent = 100;
};
extern host_player host_players[2];

constexpr int host_pad_slot_count = 8;
struct host_pad_slot {
  SDL_GameController* pad;
  SDL_JoystickID id;
  bool is_new;
};
extern host_pad_slot host_pad_slots[host_pad_slot_count];

// Gives an open, unassigned pad to a player by the filters and the PORT_INPUT order.
void host_gamepad_choose_player(int slot);
// PORT_HEADLESS beginning with "1".
bool host_headless();
// PORT_INPUT as read once: "both" (also when unset), "keyboard", "gamepad" or "split".
const char* host_input_mode();

// Tests only, for cases that share one process: back to the state before the first gamepad call.
// Closes the open pads, forgets the players, leaves SDL's gamepad subsystem, and reads
// PORT_HEADLESS and the rumble switches again at their next use.
void host_gamepad_reset_for_tests();
// Tests only, likewise for the gamepad helper's scan: closes its pads and forgets the list it
// reported, so the next scan reports the list again. Call it before the reset above.
void host_pads_scan_reset_for_tests();
