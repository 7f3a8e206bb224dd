// The input table, game.ini's p1_/p2_ settings, the bindings' defaults and their evaluation.
#include <SDL2/SDL.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>

#include "host/input/input_state.h"
#include "host/settings.h"

// Turns binding text, from the settings or from the defaults written in this table, into keys,
// buttons and stick directions, and turns their live state into one word of input bits. A row's
// index is also the last index into host_bindings, so both must keep the same order. Settings are
// parsed first and marked as set; the default pass then fills only the unmarked bindings, and the
// evaluation reads whatever the bindings hold at that moment. A combined row carries the bits of
// both its buttons: lplk is 0x8000 | 0x4000 = 0xC000.
const host_input_row host_input_table[host_input_count] = {
    {"up", 0x0010, "dpup", {"W", "Up"}},
    {"down", 0x0040, "dpdown", {"S", "Down"}},
    {"left", 0x0080, "dpleft", {"A", "Left"}},
    {"right", 0x0020, "dpright", {"D", "Right"}},
    {"lp", 0x8000, "x", {"U", "Keypad 4"}},
    {"mp", 0x1000, "y", {"I", "Keypad 5"}},
    {"hp", 0x0800, "rightshoulder", {"O", "Keypad 6"}},
    {"lk", 0x4000, "a", {"J", "Keypad 1"}},
    {"mk", 0x2000, "b", {"K", "Keypad 2"}},
    {"hk", 0x0200, "righttrigger", {"L", "Keypad 3"}},
    {"ppp", 0x0400, "leftshoulder", {"P", "Keypad +"}},
    {"kkk", 0x0100, "lefttrigger", {";", "Keypad Enter"}},
    {"lplk", 0xC000, "none", {"none", "none"}},
    {"mpmk", 0x3000, "none", {"none", "none"}},
    {"hphk", 0x0A00, "none", {"none", "none"}},
    {"start", 0x0008, "start", {"Return", "Keypad 0"}},
    {"select", 0x0001, "back", {"Right Shift", "Keypad ."}},
    {"l3", 0x0002, "leftstick", {"none", "none"}},
    {"r3", 0x0004, "rightstick", {"none", "none"}},
};

// Indexed by device, then player, then table row. A binding that is set but has no entries means
// the player chose "none", and the default pass leaves it alone.
host_binding host_bindings[2][2][host_input_count];
bool host_bindings_defaults_applied;

namespace {

constexpr int host_token_max = 63;

bool host_is_blank(char c) { return c == ' ' || c == '\t'; }

// One token of a binding value as an entry; false when it names nothing that can be bound.
bool host_token_entry(int device, const char* token, host_binding_entry* entry) {
  if (device == host_device_keys) {
    int code;
    if (strcmp(token, "Left Alt") == 0)
      code = SDL_SCANCODE_LALT;
    else if (strcmp(token, "Right Alt") == 0)
      code = SDL_SCANCODE_RALT;
    else
      code = SDL_GetScancodeFromName(token);
    // Escape, F11 and F12 stay the quit and fullscreen keys.
    if (code == SDL_SCANCODE_UNKNOWN || code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_F11 ||
        code == SDL_SCANCODE_F12)
      return false;
    *entry = {host_entry_key, code};
    return true;
  }
  SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(token);
  if (button != SDL_CONTROLLER_BUTTON_INVALID) {
    *entry = {host_entry_button, button};
    return true;
  }
  // Tokens are at most host_token_max characters.
  char name[host_token_max + 1];
  size_t len = strnlen(token, host_token_max);
  memcpy(name, token, len);
  name[len] = 0;
  // The direction is the last character: "lefty-" becomes the name "lefty" and the sign '-', while
  // text without a sign is looked up whole.
  char sign = len ? name[len - 1] : 0;
  if (sign == '+' || sign == '-') name[len - 1] = 0;
  else sign = 0;
  SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name);
  if (axis == SDL_CONTROLLER_AXIS_INVALID) return false;
  bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  if (trigger) {
    // A trigger only goes one way.
    if (sign == '-') return false;
    *entry = {host_entry_axis_pos, axis};
    return true;
  }
  // A stick axis rests in the middle, so without a sign the token does not say which half is
  // meant.
  if (!sign) return false;
  *entry = {sign == '+' ? host_entry_axis_pos : host_entry_axis_neg, axis};
  return true;
}

}  // namespace

bool host_binding_parse(int device, const char* value, host_binding* out, char* message, size_t size) {
  // The result is built here and copied to out only on success, so a refused value leaves the
  // caller's binding as it was.
  host_binding parsed{};
  if (strcasecmp(value, "none") == 0) {
    *out = parsed;
    return true;
  }
  int count = 0;
  const char* p = value;
  for (;;) {
    const char* end = strchr(p, '|');
    if (!end) end = p + strlen(p);
    const char* a = p;
    const char* b = end;
    while (a < b && host_is_blank(*a)) a++;
    while (b > a && host_is_blank(b[-1])) b--;
    // Checked before the token is parsed, because entries[count] would lie past the end of the
    // array.
    if (count == host_binding_entries) {
      snprintf(message, size, "more than %d inputs", host_binding_entries);
      return false;
    }
    char token[host_token_max + 2];
    size_t n = static_cast<size_t>(b - a);
    // A token too long to be any name is cut for the message only; it is refused either way.
    memcpy(token, a, n < sizeof token - 1 ? n : sizeof token - 1);
    token[n < sizeof token - 1 ? n : sizeof token - 1] = 0;
    // Empty tokens are refused too: "A|" gives "A" and then the empty text after the bar.
    if (n < 1 || n > host_token_max || !host_token_entry(device, token, &parsed.entries[count])) {
      snprintf(message, size, "\"%s\" is not a %s", token,
               device == host_device_keys ? "key that can be bound" : "gamepad input");
      return false;
    }
    count++;
    if (!*end) break;
    p = end + 1;
  }
  *out = parsed;
  return true;
}

// Returns 0 to 100, or -1 for anything else: "75" and "75%" give 75, while "", "%", "101" and "5x"
// give -1.
int host_percent_parse(const char* text) {
  if (strcasecmp(text, "off") == 0) return 0;
  if (strcasecmp(text, "on") == 0) return 100;
  int value = 0, digits = 0;
  const char* p = text;
  for (; *p >= '0' && *p <= '9'; p++, digits++) {
    value = value * 10 + (*p - '0');
    // Stopping at the first value over 100 keeps a long row of digits from overflowing the int.
    if (value > 100) return -1;
  }
  if (!digits) return -1;
  if (*p == '%') p++;
  return *p ? -1 : value;
}

// Returns 0 for a key without a player's prefix, 1 when the setting was stored, and -1 with a
// message when it was refused.
int host_input_setting_parse(const char* key, const char* value, char* message, size_t size) {
  if (key[0] != 'p' || (key[1] != '1' && key[1] != '2') || key[2] != '_') return 0;
  int player = key[1] - '1';
  const char* rest = key + 3;
  host_player& who = host_players[player];
  if (strcmp(rest, "gamepad") == 0) {
    // Automatic choice is kept as an empty filter; "none" is kept as text and admits no pad.
    snprintf(who.filter, sizeof who.filter, "%s", strcasecmp(value, "auto") == 0 ? "" : value);
    return 1;
  }
  if (strcmp(rest, "rumble") == 0) {
    int percent = host_percent_parse(value);
    if (percent < 0) {
      snprintf(message, size, "rumble is a percent, 0 to 100");
      return -1;
    }
    who.rumble_percent = percent;
    return 1;
  }
  // Both prefixes are four characters long, which is why the input's name starts at rest + 4.
  int device = strncmp(rest, "pad_", 4) == 0 ? host_device_pad : strncmp(rest, "key_", 4) == 0 ? host_device_keys : -1;
  if (device >= 0) {
    for (int i = 0; i < host_input_count; i++) {
      if (strcmp(rest + 4, host_input_table[i].name) != 0) continue;
      host_binding& binding = host_bindings[device][player][i];
      if (!host_binding_parse(device, value, &binding, message, size)) return -1;
      // The parse replaced the whole binding, this mark included, so the mark has to be set after
      // it.
      binding.set = true;
      // The new binding may use an input that a default holds, so the defaults have to be applied
      // again.
      host_bindings_defaults_applied = false;
      return 1;
    }
  }
  snprintf(message, size, "no such input setting");
  return -1;
}

// Rebuilds each unset binding from the table, so a later run also brings back defaults whose
// conflict has gone.
void host_bindings_apply_defaults() {
  char ignored[128];
  for (int device = 0; device < 2; device++) {
    for (int player = 0; player < 2; player++) {
      for (int i = 0; i < host_input_count; i++) {
        host_binding& binding = host_bindings[device][player][i];
        if (binding.set) continue;
        const char* text = device == host_device_pad ? host_input_table[i].pad : host_input_table[i].key[player];
        host_binding fresh{};
        host_binding_parse(device, text, &fresh, ignored, sizeof ignored);
        binding = fresh;
        // The table's defaults name at most one input each, so only the first entry needs
        // comparing.
        host_binding_entry& first = binding.entries[0];
        if (first.kind == host_entry_none) continue;
        // An input the player bound elsewhere loses its default action here. Keys conflict
        // across both players (one keyboard), gamepad inputs only within a player's own pad.
        for (int other = 0; other < 2 && first.kind != host_entry_none; other++) {
          if (device == host_device_pad && other != player) continue;
          for (int j = 0; j < host_input_count && first.kind != host_entry_none; j++) {
            const host_binding& set = host_bindings[device][other][j];
            // Only the player's own settings displace a default. With p2_key_lp = W, player 1's
            // default W for up is emptied; with p1_pad_lp = b, player 1's mk loses its button and
            // player 2's keeps it.
            if (!set.set) continue;
            for (const host_binding_entry& e : set.entries)
              if (e.kind == first.kind && e.code == first.code) first = {host_entry_none, 0};
          }
        }
      }
    }
  }
  host_bindings_defaults_applied = true;
}

// One pressed entry is enough for an input, and the masks are ORed, so a combined input and its
// single buttons can be held together. Bits are only added to used, so the caller must give it a
// starting value.
uint32_t host_bindings_eval(int device, int player, SDL_GameController* pad, const uint8_t* keys, int nkeys,
                            unsigned* used) {
  uint32_t word = 0;
  for (int i = 0; i < host_input_count; i++) {
    bool pressed = false;
    for (const host_binding_entry& e : host_bindings[device][player][i].entries) {
      switch (e.kind) {
        case host_entry_button:
          if (pad && SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(e.code))) pressed = true;
          break;
        case host_entry_axis_pos:
        case host_entry_axis_neg: {
          // Bit 1 marks a binding on the left stick and bit 2 one on the right, whether or not the
          // stick is moved; triggers mark neither.
          if (e.code <= SDL_CONTROLLER_AXIS_LEFTY) *used |= 1;
          else if (e.code <= SDL_CONTROLLER_AXIS_RIGHTY) *used |= 2;
          int value = pad ? SDL_GameControllerGetAxis(pad, static_cast<SDL_GameControllerAxis>(e.code)) : 0;
          if (e.kind == host_entry_axis_pos ? value >= host_axis_threshold : value <= -host_axis_threshold)
            pressed = true;
          break;
        }
        case host_entry_key:
          // A code outside the caller's key array counts as released.
          if (keys && e.code >= 0 && e.code < nkeys && keys[e.code]) pressed = true;
          break;
        default:
          break;
      }
    }
    if (pressed) word |= host_input_table[i].mask;
  }
  return word;
}
