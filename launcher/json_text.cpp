/*
 * Reads a file into memory under a byte cap and accepts text as JSON only when it also passes
 * checks the parser does not make. Size and nesting are measured before parsing, repeated keys are
 * caught during it by a callback, and syntax is judged from the result. Reading and parsing are
 * separate steps for the caller to join, and they share no state.
 */
#include "launcher/json_text.h"

#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <unistd.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "host/plain_file.h"
#include "port/plugins/pack_text.h"

file_read read_file_bounded(const std::string& path, size_t limit, std::string* bytes) {
  bytes->clear();
  int fd = host_open_plain_file(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENXIO ? file_read::not_plain : file_read::unreadable;
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // bytes may hold part of the file here, so its content counts only when the answer is ok.
    if (n < 0) {
      close(fd);
      return file_read::unreadable;
    }
    if (n == 0) break;
    // Checked before the append, so bytes never grows past limit; a file of exactly limit bytes
    // still passes.
    if (bytes->size() + static_cast<size_t>(n) > limit) {
      close(fd);
      bytes->clear();
      return file_read::too_large;
    }
    bytes->append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return file_read::ok;
}

int json_nesting_depth(const std::string& text) {
  int depth = 0, deepest = 0;
  bool in_string = false;
  for (size_t i = 0; i < text.size(); i++) {
    char c = text[i];
    if (in_string) {
      // Skips the escaped character, so an escaped quote does not end the string. In {"a\"[":[1]}
      // the first bracket is string text, and the answer is 2.
      if (c == '\\') i++;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      depth--;
    }
  }
  return deepest;
}

// A key as a message shows it: quoted and escaped, cut when long.
static std::string key_text(const std::string& key) {
  std::string shown = key.size() > 40 ? key.substr(0, 40) : key;
  // The cut at 40 bytes can split a UTF-8 character; the replace handler then writes U+FFFD where
  // dump would otherwise throw.
  std::string quoted = nlohmann::json(shown).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // JSON's quoting leaves DEL and the C1 controls as they are.
  return port_pack_text(key.size() > 40 ? quoted.insert(quoted.size() - 1, "...") : quoted);
}

std::optional<nlohmann::json> parse_json_text(const std::string& text, std::string* why) {
  if (why) why->clear();
  // The parser would skip a byte-order mark; the file formats do not allow one.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) return std::nullopt;
  if (text.size() > json_file_limit || json_nesting_depth(text) > json_depth_limit) return std::nullopt;
  // The parser takes a NUL byte as the end of the text; JSON allows none anywhere.
  if (text.find('\0') != std::string::npos) return std::nullopt;
  // The keys of every open object, innermost last.
  std::vector<std::unordered_set<std::string>> open;
  std::optional<std::string> twice;
  using event = nlohmann::json::parse_event_t;
  auto watch = [&](int, event e, nlohmann::json& parsed) {
    if (e == event::object_start) {
      open.emplace_back();
    } else if (e == event::object_end) {
      // Dropping the inner set makes keys unique per object only: {"a":{"a":1}} passes,
      // {"a":1,"a":2} does not.
      if (!open.empty()) open.pop_back();
    } else if (e == event::key && !twice && !open.empty() && !open.back().insert(parsed.get<std::string>()).second) {
      twice = parsed.get<std::string>();
    }
    return true;
  };
  nlohmann::json v = nlohmann::json::parse(text, watch, false, false);
  // Bad syntax wins over a repeated key, so why stays empty for it.
  if (v.is_discarded()) return std::nullopt;
  if (twice) {
    if (why) *why = "the key " + key_text(*twice) + " appears twice";
    return std::nullopt;
  }
  return v;
}

bool json_int64(const nlohmann::json& v, int64_t* value) {
  // Must come first, as is_number_integer is also true for unsigned values. 9223372036854775808 is
  // refused here, one above INT64_MAX.
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(INT64_MAX)) return false;
    *value = static_cast<int64_t>(u);
    return true;
  }
  if (v.is_number_integer()) {
    *value = v.get<int64_t>();
    return true;
  }
  return false;
}
