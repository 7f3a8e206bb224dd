// Input bindings and rumble strength as game.ini keys the game reads ("p1_key_lp", "p2_rumble").
#pragma once
#include <stdint.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "launcher/operations.h"
#include "launcher/settings_store.h"

// The texts go through parse_binding_list, so "none" stands for no input. A single pad name serves
// both players, as each has a gamepad of their own.
struct DefaultBinding {
  const char* action;
  const char* pad;
  const char* key[2];  // player 1, player 2
};
// Must equal the number of rows written in DEFAULT_BINDINGS: with fewer rows the rest would hold
// null names, which the loops turn into strings.
constexpr int binding_action_count = 17;
extern const DefaultBinding DEFAULT_BINDINGS[binding_action_count];

using BindingList = std::vector<std::string>;

// One action's inputs in effect, defaults included; an empty list means unbound.
struct BindingRow {
  std::string action;
  std::array<BindingList, 2> inputs;  // player 1 first
};
void to_json(nlohmann::json& j, const BindingRow& row);

// No value means unusable text, an empty list means "none".
std::optional<BindingList> parse_binding_list(const std::string& text);
std::optional<uint32_t> parse_rumble_percent(const std::string& text);
std::vector<BindingRow> binding_rows(const IniFile& ini, Device device);
std::array<uint32_t, 2> rumble_percents(const IniFile& ini);

op_error ini_set_binding(const std::string& folder, Device device, uint64_t player, const std::string& action,
                         const std::optional<std::string>& input);
op_error ini_reset_bindings(const std::string& folder, Device device);
op_error ini_set_rumble(const std::string& folder, uint64_t player, uint32_t percent);
