// Reading command arguments by kind, with the errors the page sees. Every reader throws
// command_arg_error; the dispatcher turns it into "invalid args `{}` for command `{}`: {}".
#pragma once
#include <stdint.h>

#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "launcher/shell.h"

enum class Device { key, pad };

struct command_arg_error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The arguments of one call, read in the table's order.
class command_args {
 public:
  explicit command_args(const command_call& call) : call_(call) {}
  std::string text(const char* key) const;
  std::optional<std::string> optional_text(const char* key) const;
  bool flag(const char* key) const;
  uint64_t number(const char* key) const;  // a whole number, 0 or more
  uint64_t player(const char* key) const { return number(key); }
  uint32_t percent(const char* key) const;
  Device device(const char* key) const;

 private:
  const nlohmann::json* value(const char* key, bool required) const;
  [[noreturn]] void fail(const char* key, const std::string& reason) const;
  const command_call& call_;
};

// How the reader names a JSON value in its descriptions ("integer `-1`", "string \"Key\"").
std::string json_value_description(const nlohmann::json& v);
