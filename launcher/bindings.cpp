/*
 * Works out which inputs each action has and how strong the rumble is from game.ini, and writes
 * changes back. An absent or unparsable key leaves an action on its default, less the inputs that
 * explicit lists claim; binding_rows applies that rule, and ini_set_binding edits its result, then
 * stores what the defaults alone would not give back. The ini_ setters read the file, change the
 * copy in memory and write it once. Player arguments count from 0, the numbers inside key names
 * from 1.
 */
#include "launcher/bindings.h"

#include "launcher/game_running.h"

// The order matters: binding_rows returns its rows in this order, and ini_set_binding uses one
// index for both. The text "none" parses to an empty list, so those actions start unbound.
const DefaultBinding DEFAULT_BINDINGS[binding_action_count] = {
    {"up", "dpup", {"W", "Up"}},
    {"down", "dpdown", {"S", "Down"}},
    {"left", "dpleft", {"A", "Left"}},
    {"right", "dpright", {"D", "Right"}},
    {"lp", "x", {"U", "Keypad 4"}},
    {"mp", "y", {"I", "Keypad 5"}},
    {"hp", "rightshoulder", {"O", "Keypad 6"}},
    {"lk", "a", {"J", "Keypad 1"}},
    {"mk", "b", {"K", "Keypad 2"}},
    {"hk", "righttrigger", {"L", "Keypad 3"}},
    {"ppp", "leftshoulder", {"P", "Keypad +"}},
    {"kkk", "lefttrigger", {";", "Keypad Enter"}},
    {"lplk", "none", {"none", "none"}},
    {"mpmk", "none", {"none", "none"}},
    {"hphk", "none", {"none", "none"}},
    {"start", "start", {"Return", "Keypad 0"}},
    {"select", "back", {"Right Shift", "Keypad ."}},
};

// These have no default and no row, but an explicit list for one still takes its inputs away from
// the defaults.
static const char* const stick_actions[2] = {"l3", "r3"};
static const char* const close_the_game = "Close the game before changing its controls.";

void to_json(nlohmann::json& j, const BindingRow& row) { j = {{"action", row.action}, {"inputs", row.inputs}}; }

// Folds ASCII letters only, so "keypad 4" matches "Keypad 4"; other bytes must be equal.
static bool same_input(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); i++) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? char(a[i] + 32) : a[i];
    char y = b[i] >= 'A' && b[i] <= 'Z' ? char(b[i] + 32) : b[i];
    if (x != y) return false;
  }
  return true;
}

static bool holds(const BindingList& list, const std::string& input) {
  for (const std::string& n : list)
    if (same_input(n, input)) return true;
  return false;
}

static std::string binding_key(int player_number, Device device, const std::string& action) {
  return "p" + std::to_string(player_number) + "_" + (device == Device::key ? "key" : "pad") + "_" + action;
}

static const char* default_text(const DefaultBinding& d, Device device, int player) {
  return device == Device::pad ? d.pad : d.key[player];
}

// An empty list and no value mean different things: "none" is an action deliberately left unbound,
// while nullopt is text that cannot be used, which sends the caller back to the default. "W | Up"
// gives W and Up; "W||Up", "W|" and a list of five names give nullopt.
std::optional<BindingList> parse_binding_list(const std::string& text) {
  if (same_input(text, "none")) return BindingList{};
  BindingList list;
  size_t start = 0;
  for (;;) {
    size_t bar = text.find('|', start);
    std::string piece = trim_unicode(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (piece.empty()) return std::nullopt;
    list.push_back(piece);
    if (list.size() > 4) return std::nullopt;
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return list;
}

// A missing key and a malformed one look the same to the callers: both count as not explicit.
static std::optional<BindingList> explicit_list(const IniFile& ini, int player, Device device, const std::string& action) {
  std::optional<std::string> v = ini_get(ini, binding_key(player + 1, device, action));
  return v ? parse_binding_list(*v) : std::nullopt;
}

// Two passes, because a list later in the table can take a default from an earlier action: all
// explicit lists are gathered first, then the rows are filled.
std::vector<BindingRow> binding_rows(const IniFile& ini, Device device) {
  // Every explicit list of the device that can take a default away, per player.
  std::array<std::vector<BindingList>, 2> taken;
  for (int p = 0; p < 2; p++) {
    for (const DefaultBinding& d : DEFAULT_BINDINGS)
      if (auto l = explicit_list(ini, p, device, d.action)) taken[p].push_back(*l);
    for (const char* s : stick_actions)
      if (auto l = explicit_list(ini, p, device, s)) taken[p].push_back(*l);
  }
  // The keyboard is shared, so p2_key_lp = W leaves player 1's up, whose default is W, with
  // nothing.
  auto is_taken = [&](int player, const std::string& input) {
    for (int p = 0; p < 2; p++) {
      if (device == Device::pad && p != player) continue;  // each player has a gamepad of their own
      for (const BindingList& l : taken[p])
        if (holds(l, input)) return true;
    }
    return false;
  };
  std::vector<BindingRow> rows;
  for (const DefaultBinding& d : DEFAULT_BINDINGS) {
    BindingRow row{d.action, {}};
    for (int p = 0; p < 2; p++) {
      // An explicit list is taken as written, even where another explicit list has the same input;
      // only defaults give way.
      if (auto l = explicit_list(ini, p, device, d.action)) {
        row.inputs[p] = *l;
        continue;
      }
      for (const std::string& name : parse_binding_list(default_text(d, device, p)).value_or(BindingList{}))
        if (!is_taken(p, name)) row.inputs[p].push_back(name);
    }
    rows.push_back(row);
  }
  return rows;
}

// The reverse of parse_binding_list. An empty list has to be written as "none", since leaving the
// key out would bring the default back.
static std::string list_value(const BindingList& list) {
  if (list.empty()) return "none";
  std::string v;
  for (const std::string& n : list) v += (v.empty() ? "" : " | ") + n;
  return v;
}

static bool list_equals_default(const BindingList& list, const char* default_value) {
  BindingList d = parse_binding_list(default_value).value_or(BindingList{});
  if (d.size() != list.size()) return false;
  for (size_t i = 0; i < d.size(); i++)
    if (!same_input(d[i], list[i])) return false;
  return true;
}

// Makes input the action's only one, or unbinds the action when there is no input. If player 1
// puts W on lp, up loses its default W, so p1_key_up = none and p1_key_lp = W are both written.
op_error ini_set_binding(const std::string& folder, Device device, uint64_t player, const std::string& action,
                         const std::optional<std::string>& input) {
  int row_index = -1;
  for (int i = 0; i < binding_action_count; i++)
    if (action == DEFAULT_BINDINGS[i].action) row_index = i;
  if (player > 1 || row_index < 0) return "no such control";
  if (input) {
    // A '|' in a name would be read back as a separator, splitting it into two inputs.
    if (trim_unicode(*input).empty() || input->find('|') != std::string::npos) return "no such input";
    for (unsigned char c : *input)
      if (c < 0x20 || c == 0x7f) return "no such input";  // would end or break the game.ini line
  }
  IniFile ini = ini_read(folder);
  std::vector<BindingRow> rows = binding_rows(ini, device);
  int asked = static_cast<int>(player);
  for (int p = 0; p < 2; p++) {
    // A new input is taken from every other action of the asked player, and on the keyboard from
    // the other player's too. Unbinding takes nothing from anyone.
    bool in_scope = input && (p == asked || device == Device::key);
    for (int i = 0; i < binding_action_count; i++) {
      BindingList& list = rows[i].inputs[p];
      if (p == asked && i == row_index) {
        list = input ? BindingList{*input} : BindingList{};
      } else if (in_scope) {
        std::erase_if(list, [&](const std::string& n) { return same_input(n, *input); });
      }
    }
    // The stick actions are not among the rows, so a list of theirs that holds the input is
    // dropped by its key.
    if (in_scope)
      for (const char* s : stick_actions)
        if (auto l = explicit_list(ini, p, device, s); l && holds(*l, *input)) ini_remove(ini, binding_key(p + 1, device, s));
  }
  // True when another row holds one of this row's inputs. Such a row must keep its key even if it
  // equals the default: with lp and mp both explicitly on U, dropping lp's key would let mp's list
  // take U, and lp would read back empty.
  auto conflicts = [&](int p, int i) {
    for (const std::string& name : rows[i].inputs[p])
      for (int q = 0; q < 2; q++) {
        if (device == Device::pad && q != p) continue;
        for (int j = 0; j < binding_action_count; j++)
          if (!(q == p && j == i) && holds(rows[j].inputs[q], name)) return true;
      }
    return false;
  };
  // Every row of the device is settled, not just the changed one, so what binding_rows showed
  // becomes fixed. If lp held W and moves to X, up was read as empty and is now stored as "none";
  // W does not return to it by itself.
  for (int i = 0; i < binding_action_count; i++)
    for (int p = 0; p < 2; p++) {
      std::string key = binding_key(p + 1, device, DEFAULT_BINDINGS[i].action);
      if (list_equals_default(rows[i].inputs[p], default_text(DEFAULT_BINDINGS[i], device, p)) && !conflicts(p, i))
        ini_remove(ini, key);
      else
        ini_set(ini, key, list_value(rows[i].inputs[p]));
    }
  return ini_write(ini);
}

// Clears both players' keys for this device, stick actions included; the other device and the
// rumble keys stay.
op_error ini_reset_bindings(const std::string& folder, Device device) {
  IniFile ini = ini_read(folder);
  for (int p = 1; p <= 2; p++) {
    for (const DefaultBinding& d : DEFAULT_BINDINGS) ini_remove(ini, binding_key(p, device, d.action));
    for (const char* s : stick_actions) ini_remove(ini, binding_key(p, device, s));
  }
  return ini_write(ini);
}

// Accepts "on", "off" or a whole number up to 100 with an optional leading '+' and trailing '%':
// "+75%" gives 75. A lone "%" or "-5" gives nullopt.
std::optional<uint32_t> parse_rumble_percent(const std::string& text) {
  std::string t = trim_unicode(text);
  if (same_input(t, "on")) return 100;
  if (same_input(t, "off")) return 0;
  if (!t.empty() && t.back() == '%') t.pop_back();
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  if (t.empty()) return std::nullopt;
  uint64_t v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + uint64_t(c - '0');
    // Checked after each digit, so v is small enough before the next multiplication that a long
    // run of digits cannot wrap around into range.
    if (v > UINT32_MAX) return std::nullopt;
  }
  if (v > 100) return std::nullopt;
  return static_cast<uint32_t>(v);
}

static std::string rumble_key(int player_number) { return "p" + std::to_string(player_number) + "_rumble"; }

// Full strength stands in for a missing or unreadable value.
std::array<uint32_t, 2> rumble_percents(const IniFile& ini) {
  std::array<uint32_t, 2> out{100, 100};
  for (int p = 0; p < 2; p++)
    if (std::optional<std::string> v = ini_get(ini, rumble_key(p + 1)))
      out[p] = parse_rumble_percent(*v).value_or(100);
  return out;
}

// 100 is what a missing key means, so it is stored by removing the key.
op_error ini_set_rumble(const std::string& folder, uint64_t player, uint32_t percent) {
  if (player > 1 || percent > 100) return "rumble is a percent, 0 to 100";
  IniFile ini = ini_read(folder);
  std::string key = rumble_key(static_cast<int>(player) + 1);
  if (percent == 100)
    ini_remove(ini, key);
  else
    ini_set(ini, key, std::to_string(percent));
  return ini_write(ini);
}

// The running check comes before game.ini is read, so a refusal leaves the file untouched.
op_error set_binding(Device device, uint64_t player, const std::string& action, const std::optional<std::string>& input) {
  if (game_running) return close_the_game;
  return ini_set_binding(ini_dir(), device, player, action, input);
}

op_error reset_bindings(Device device) {
  if (game_running) return close_the_game;
  return ini_reset_bindings(ini_dir(), device);
}

op_error set_rumble(uint64_t player, uint32_t percent) {
  if (game_running) return close_the_game;
  return ini_set_rumble(ini_dir(), player, percent);
}
