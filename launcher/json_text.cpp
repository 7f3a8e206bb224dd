#include "launcher/json_text.h"

#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

file_read read_file_bounded(const std::string& path, size_t limit, std::string* bytes) {
  bytes->clear();
  // Non-blocking, so that a named pipe in the file's place cannot hold the caller.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return file_read::unreadable;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return file_read::unreadable;
  }
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return file_read::unreadable;
    }
    if (n == 0) break;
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

// Deepest nesting of arrays and objects, counted outside strings. Exact for valid JSON; for
// anything else the parser refuses the text anyway.
static int nesting_depth(const std::string& text) {
  int depth = 0, deepest = 0;
  bool in_string = false;
  for (size_t i = 0; i < text.size(); i++) {
    char c = text[i];
    if (in_string) {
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

std::optional<nlohmann::json> parse_json_text(const std::string& text) {
  // The parser would skip a byte-order mark; the file formats do not allow one.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) return std::nullopt;
  if (text.size() > json_file_limit || nesting_depth(text) > json_depth_limit) return std::nullopt;
  // The parser takes a NUL byte as the end of the text; JSON allows none anywhere.
  if (text.find('\0') != std::string::npos) return std::nullopt;
  nlohmann::json v = nlohmann::json::parse(text, nullptr, false, false);
  if (v.is_discarded()) return std::nullopt;
  return v;
}

bool json_int64(const nlohmann::json& v, int64_t* value) {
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
