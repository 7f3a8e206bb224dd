/*
 * Turns the JSON arguments of a page call into C++ values, or throws one error worded for the
 * page. Each typed reader goes through value(), which refuses bytes payloads and missing required
 * keys, then tests the JSON kind before it converts. Failures end in fail(), which adds the key
 * and the command name. The reader object holds only a reference to the call, so the call must
 * outlive it.
 */
#include "launcher/command_args.h"

std::string json_value_description(const nlohmann::json& v) {
  switch (v.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return std::string("boolean `") + (v.get<bool>() ? "true" : "false") + "`";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "integer `" + v.dump() + "`";
    case nlohmann::json::value_t::number_float: return "floating point `" + v.dump() + "`";
    case nlohmann::json::value_t::string:
      // The replace handler turns invalid UTF-8 into U+FFFD; with the default handler dump would
      // throw while the error text is being built.
      return "string " + v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    case nlohmann::json::value_t::array: return "sequence";
    case nlohmann::json::value_t::object: return "map";
    default: return "value";
  }
}

void command_args::fail(const char* key, const std::string& reason) const {
  throw command_arg_error("invalid args `" + std::string(key) + "` for command `" + call_.name + "`: " + reason);
}

// Returns a pointer into the call's own arguments, null only when an optional key is absent. A key
// present with JSON null gives a pointer to a null value, so optional_text tests for both.
// Arguments that are not an object count as having no keys.
const nlohmann::json* command_args::value(const char* key, bool required) const {
  if (call_.bytes_payload)
    fail(key, "command " + call_.name + " expected a value for key " + key + " but the IPC call used a bytes payload");
  auto it = call_.args.is_object() ? call_.args.find(key) : call_.args.end();
  if (!call_.args.is_object() || it == call_.args.end()) {
    if (required) fail(key, "command " + call_.name + " missing required key " + key);
    return nullptr;
  }
  return &*it;
}

std::string command_args::text(const char* key) const {
  const nlohmann::json& v = *value(key, true);
  if (!v.is_string()) fail(key, "invalid type: " + json_value_description(v) + ", expected a string");
  return v.get<std::string>();
}

std::optional<std::string> command_args::optional_text(const char* key) const {
  const nlohmann::json* v = value(key, false);
  if (!v || v->is_null()) return std::nullopt;
  if (!v->is_string()) fail(key, "invalid type: " + json_value_description(*v) + ", expected a string or null");
  return v->get<std::string>();
}

bool command_args::flag(const char* key) const {
  const nlohmann::json& v = *value(key, true);
  if (!v.is_boolean()) fail(key, "invalid type: " + json_value_description(v) + ", expected a boolean");
  return v.get<bool>();
}

// Integer literals only: the reader keeps 1 and 1.0 apart, and 1.0 is no player.
uint64_t command_args::number(const char* key) const {
  const nlohmann::json& v = *value(key, true);
  // 5 is returned here; -1 is an integer but not unsigned, so it is an invalid value; 1.0 falls
  // through to invalid type.
  if (v.is_number_unsigned()) return v.get<uint64_t>();
  if (v.is_number_integer()) fail(key, "invalid value: " + json_value_description(v) + ", expected u64");
  fail(key, "invalid type: " + json_value_description(v) + ", expected u64");
}

uint32_t command_args::percent(const char* key) const {
  const nlohmann::json& v = *value(key, true);
  // The range is tested before narrowing: 4294967295 passes, while 4294967296 falls to the next
  // test, which also holds for unsigned numbers, and is refused instead of wrapping to 0.
  if (v.is_number_unsigned() && v.get<uint64_t>() <= UINT32_MAX) return static_cast<uint32_t>(v.get<uint64_t>());
  if (v.is_number_integer()) fail(key, "invalid value: " + json_value_description(v) + ", expected u32");
  fail(key, "invalid type: " + json_value_description(v) + ", expected u32");
}

Device command_args::device(const char* key) const {
  const nlohmann::json& v = *value(key, true);
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    if (s == "key") return Device::key;
    if (s == "pad") return Device::pad;
    fail(key, "unknown variant " + v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                  ", expected `key` or `pad`");
  }
  fail(key, "invalid type: " + json_value_description(v) + ", expected `key` or `pad`");
}
