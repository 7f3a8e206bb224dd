/*
 * Turns names into text that fits one field of a tab-separated line and back again, and words the
 * reasons a kept list is refused. Escaping leaves no tab or newline in a name, so a line can be
 * cut at its tabs first and its names unescaped afterwards. Nothing here opens a file or keeps
 * state.
 */
#include "host/saves/kept_lists.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "host/plain_file.h"

std::string host_point_escape(const std::string& name) {
  std::string out;
  // Unsigned, so a UTF-8 byte such as 0xC3 is not negative where char is signed, and is copied as
  // it is instead of counting as below 0x20.
  for (unsigned char c : name) {
    // The backslash must be escaped too: a name holding the four characters \x41 is written
    // \x5cx41 and read back unchanged, where it would otherwise come back as A.
    if (c == '\\' || c < 0x20 || c == 0x7F) {
      char escaped[8];
      snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string host_point_unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); i++) {
    // A backslash that ends the text has nothing after it to decode and is kept.
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    char c = s[++i];
    if (c == 'n')
      out += '\n';
    else if (c == 't')
      out += '\t';
    else if (c == 'r')
      out += '\r';
    else if (c == 'x' && i + 2 < s.size()) {
      out += static_cast<char>(strtol(s.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 2;
    } else
      out += c;
  }
  return out;
}

bool host_is_digest(const std::string& s) {
  if (s.size() != 64) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Empty fields are kept, so positions hold: two tabs in a row give an empty part between them, and
// an empty line gives one empty part.
std::vector<std::string> host_split_tabs(const std::string& line) {
  std::vector<std::string> parts;
  size_t at = 0;
  for (;;) {
    size_t tab = line.find('\t', at);
    parts.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
    if (tab == std::string::npos) return parts;
    at = tab + 1;
  }
}

std::string host_keep_why(int error) {
  switch (error) {
    case ENOENT:
      return "it is not where it was";
    case ELOOP:
      return "it is a link";
    case EISDIR:
      return "it is a folder";
    case ENOTDIR:
      return "it is no folder";
    case EINVAL:
      return host_not_plain_words;
    case EBADMSG:
      return "it is cut short";
    case EFBIG:
      return "it is longer than any the game writes";
  }
  return strerror(error);
}

std::string host_kept_lines_why(int error, size_t bad_line, const char* first, const char* entry, const char* verb) {
  if (error == EFBIG) return "it " + std::string(verb) + " more than " + std::to_string(host_point_entries_max) + " files";
  if (error == EMSGSIZE)
    return (bad_line ? "its line " + std::to_string(bad_line) : std::string("a line of it")) + " is longer than " +
           std::to_string(host_keep_line_max) + " bytes";
  if (error == ECANCELED && bad_line == 1) return first;
  if (error == ECANCELED) return "its line " + std::to_string(bad_line) + " " + entry;
  return error ? host_keep_why(error) : "";
}

std::string host_kept_list_unwritable(size_t entries, const std::string& text, const char* verb) {
  if (entries > host_point_entries_max)
    return "it would " + std::string(verb) + " " + std::to_string(entries) + " files, more than the " +
           std::to_string(host_point_entries_max) + " a list may";
  size_t number = 1;
  for (size_t at = 0; at < text.size(); number++) {
    size_t nl = text.find('\n', at);
    if (nl == std::string::npos) nl = text.size();
    // The newline is not counted, so a line of exactly 32768 bytes passes; a last line without a
    // newline is measured to the end of the text.
    if (nl - at > host_keep_line_max)
      return "its line " + std::to_string(number) + " would be longer than the " + std::to_string(host_keep_line_max) +
             " bytes a line of it may hold";
    at = nl + 1;
  }
  return "";
}
