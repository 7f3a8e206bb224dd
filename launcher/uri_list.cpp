/*
 * Splits the dropped text at newlines, skips empty and comment lines, and cuts file URIs down to
 * their path before percent-decoding, so an encoded slash cannot shift where the path starts.
 */
#include "launcher/uri_list.h"

static int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

static std::string percent_decode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); i++) {
    int hi, lo;
    // Both digits must lie inside the string: "%41" becomes "A", while "%4" and "%zz" stay as
    // written.
    if (s[i] == '%' && i + 2 < s.size() && (hi = hex_value(s[i + 1])) >= 0 && (lo = hex_value(s[i + 2])) >= 0) {
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::vector<std::string> uri_list_paths(const std::string& list) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find('\n', start);
    if (end == std::string::npos) end = list.size();
    std::string line = list.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line.compare(0, 7, "file://") == 0) {
      // file://host/path: the path begins at the first "/" after the authority.
      size_t slash = line.find('/', 7);
      out.push_back(percent_decode(slash == std::string::npos ? "" : line.substr(slash)));
    } else {
      out.push_back(percent_decode(line));
    }
  }
  return out;
}
