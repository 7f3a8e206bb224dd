#include "host/input/gamepad_db.h"

#include <SDL2/SDL.h>
#include <errno.h>
#include <string.h>
#include <strings.h>

#include "host/plain_file.h"

namespace {

bool hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool decimal(char c) { return c >= '0' && c <= '9'; }

bool named(const char* p, size_t size, const char* word) { return size == strlen(word) && memcmp(p, word, size) == 0; }

// Up to three decimal digits from p: how many.
size_t index_digits(const char* p, const char* end) {
  size_t n = 0;
  while (p + n < end && n < 4 && decimal(p[n])) n++;
  return n <= 3 ? n : 0;
}

// A control's input as SDL reads it: nothing, a button "bN", an axis "aN" (half of one with "+"
// or "-" before it, turned round with "~" after it) or a hat's direction "hN.M". SDL reads the
// numbers without a bound (a minus makes a negative index) and a hat's number as one digit.
bool input_value(const char* p, size_t size) {
  const char* end = p + size;
  if (p == end) return true;
  if (*p == '+' || *p == '-') {
    p++;
    if (p == end || *p != 'a') return false;
  }
  char kind = *p++;
  size_t n = index_digits(p, end);
  if (!n) return false;
  p += n;
  if (kind == 'b') return p == end;
  if (kind == 'a') return p == end || (*p == '~' && p + 1 == end);
  if (kind != 'h' || n != 1 || p == end || *p++ != '.') return false;
  n = index_digits(p, end);
  return n && p + n == end;
}

// A hint field's value, "!" or not, an SDL hint's name and ":=N", its default: false when it is
// not one, else *taken says whether SDL would take the line now.
bool hint_value(const char* p, size_t size, bool* taken) {
  const char* end = p + size;
  bool negate = p < end && *p == '!';
  if (negate) p++;
  const char* name = p;
  while (p < end && (decimal(*p) || (*p >= 'A' && *p <= 'Z') || *p == '_')) p++;
  if (p == name || p - name > 96) return false;
  std::string hint(name, static_cast<size_t>(p - name));
  bool fallback = false;
  if (p < end) {
    if (end - p < 3 || p[0] != ':' || p[1] != '=') return false;
    for (const char* d = p + 2; d < end; d++)
      if (!decimal(*d)) return false;
    fallback = strtol(p + 2, nullptr, 10) != 0;
  }
  *taken = (SDL_GetHintBoolean(hint.c_str(), fallback ? SDL_TRUE : SDL_FALSE) == SDL_TRUE) != negate;
  return true;
}

// One line's fields as judged: the problem, or nullptr; where its hint field lies (hint_at ==
// nullptr for none) and whether SDL would take the line now.
struct line_check {
  const char* problem = nullptr;
  const char* hint_at = nullptr;
  size_t hint_size = 0;
  bool hint_taken = true;
};

line_check check_line(const char* line, size_t size) {
  line_check c;
  auto refuse = [&](const char* why) {
    c.problem = why;
    return c;
  };
  if (size > host_gamepad_db_line_max) return refuse("longer than 1024 bytes");
  for (size_t i = 0; i < size; i++)
    if (static_cast<unsigned char>(line[i]) < 0x20 || line[i] == 0x7F) return refuse("a control character in it");
  const char* end = line + size;
  const char* comma = static_cast<const char*>(memchr(line, ',', size));
  if (!comma || comma - line != 32) return refuse("it does not begin with a GUID of 32 hex digits and a comma");
  for (const char* p = line; p < comma; p++)
    if (!hex_digit(*p)) return refuse("it does not begin with a GUID of 32 hex digits and a comma");
  const char* name = comma + 1;
  comma = static_cast<const char*>(memchr(name, ',', static_cast<size_t>(end - name)));
  if (!comma || comma == name) return refuse("no name after its GUID");
  // SDL looks for its platform by the first "platform:" anywhere in the line.
  const char* said_platform = static_cast<const char*>(memmem(line, size, "platform:", 9));
  const char* platform = nullptr;
  bool linux_platform = false;
  int fields = 0;
  for (const char* field = comma + 1; field < end;) {
    const char* next = static_cast<const char*>(memchr(field, ',', static_cast<size_t>(end - field)));
    if (next == field) return refuse("an empty mapping field");
    if (!next) {
      if (named(field, static_cast<size_t>(end - field), "platform:Linux"))
        return refuse("no comma after platform:Linux");
      return refuse("no comma after its last field");
    }
    size_t length = static_cast<size_t>(next - field);
    for (size_t i = 0; i < length; i++)
      if (field[i] <= ' ' || field[i] > '~') return refuse("a mapping field that is not KEY:VALUE");
    const char* colon = static_cast<const char*>(memchr(field, ':', length));
    if (!colon || colon == field) return refuse("a mapping field that is not KEY:VALUE");
    size_t key = static_cast<size_t>(colon - field);
    const char* value = colon + 1;
    size_t value_size = static_cast<size_t>(next - value);
    if (named(field, key, "hint")) {
      if (c.hint_at) return refuse("two hint fields");
      if (!hint_value(value, value_size, &c.hint_taken)) return refuse("a hint field that is not hint:NAME:=0 or 1");
      c.hint_at = field;
      c.hint_size = length + 1;
    } else {
      if (key > host_gamepad_db_field_max) return refuse("a key of 20 bytes or more");
      if (value_size > host_gamepad_db_field_max) return refuse("a value of 20 bytes or more");
      if (memchr(value, ':', value_size)) return refuse("a mapping field with two colons");
      if (named(field, key, "platform")) {
        if (platform) return refuse("two platform fields");
        platform = field;
        linux_platform = value_size == 5 && strncasecmp(value, "Linux", 5) == 0;
      } else if (!named(field, key, "crc")) {
        if (!input_value(value, value_size))
          return refuse("a control's input that is not bN, aN, +aN, -aN, aN~ or hN.M");
        fields++;
      }
    }
    field = next + 1;
  }
  if (!fields) return refuse("no mapping fields after its name");
  if (!platform) return refuse("no platform:Linux, field (SDL leaves out a line without one)");
  if (!linux_platform) return refuse("a mapping for another platform (SDL takes only platform:Linux, here)");
  if (said_platform != platform) return refuse("\"platform:\" before its platform field");
  // SDL reads a hint from the first "hint:" anywhere in the line it gets, the name too, and takes
  // nothing (yet says the mapping was taken) when that hint is off: the hint field, taken out
  // here, must be the only one.
  for (const char* at = line; (at = static_cast<const char*>(memmem(at, static_cast<size_t>(end - at), "hint:", 5)));
       at += 5)
    if (at != c.hint_at) return refuse("\"hint:\" outside its hint field");
  return c;
}

}  // namespace

const char* host_gamepad_db_line_problem(const char* line, size_t size) { return check_line(line, size).problem; }

std::string host_gamepad_db_mappings(const char* path, const char* text, size_t size, FILE* log) {
  std::string out;
  int refused = 0;
  size_t number = 0;
  for (size_t at = 0; at < size;) {
    const char* line = text + at;
    const char* newline = static_cast<const char*>(memchr(line, '\n', size - at));
    size_t length = newline ? static_cast<size_t>(newline - line) : size - at;
    at += length + 1;
    number++;
    if (length && line[length - 1] == '\r') length--;
    size_t lead = 0;
    while (lead < length && (line[lead] == ' ' || line[lead] == '\t')) lead++;
    if (lead == length || line[lead] == '#') continue;
    line_check c = check_line(line, length);
    if (c.problem) {
      if (++refused <= host_gamepad_db_said_max)
        fprintf(log, "[pad] %s:%zu: not a gamepad mapping (%s): the line is left out\n", path, number, c.problem);
      continue;
    }
    if (!c.hint_taken) continue;
    if (c.hint_at) {
      out.append(line, static_cast<size_t>(c.hint_at - line));
      out.append(c.hint_at + c.hint_size, static_cast<size_t>(line + length - c.hint_at - c.hint_size));
    } else {
      out.append(line, length);
    }
    out.push_back('\n');
  }
  if (refused > host_gamepad_db_said_max)
    fprintf(log, "[pad] %s: %d more lines that are not gamepad mappings left out\n", path, refused - host_gamepad_db_said_max);
  return out;
}

int host_gamepad_db_load(const char* path, FILE* log) {
  // Read whole: a FIFO or a device at its name is refused, never waited on.
  FILE* f = host_fopen_plain(path);
  if (!f) {
    if (errno == ENXIO)
      host_say_not_plain(log, path);
    else
      fprintf(log, "[pad] %s: cannot read it: %s\n", path, strerror(errno));
    return -1;
  }
  std::string text;
  char buffer[65536];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, f)) > 0 && text.size() <= host_gamepad_db_file_max) text.append(buffer, n);
  bool failed = ferror(f) != 0;
  fclose(f);
  if (failed) {
    fprintf(log, "[pad] %s: cannot read it\n", path);
    return -1;
  }
  if (text.size() > host_gamepad_db_file_max) {
    fprintf(log, "[pad] %s: larger than 4 MiB, not read: no gamepad mappings taken from it\n", path);
    return -1;
  }
  return host_gamepad_db_hand_over(path, text.data(), text.size(), log);
}

int host_gamepad_db_hand_over(const char* path, const char* text, size_t size, FILE* log) {
  std::string mappings = host_gamepad_db_mappings(path, text, size, log);
  // One by one: SDL's own loader counts only pads it had no mapping for, and says nothing of a
  // line it refuses.
  int taken = 0, refused = 0;
  for (size_t at = 0; at < mappings.size();) {
    size_t end = mappings.find('\n', at);
    std::string line = mappings.substr(at, end - at);
    at = end + 1;
    if (SDL_GameControllerAddMapping(line.c_str()) >= 0) {
      taken++;
    } else {
      refused++;
      fprintf(log, "[pad] %s: SDL refused the mapping of \"%.32s\": %s\n", path, line.c_str(), SDL_GetError());
    }
  }
  return taken || !refused ? taken : -1;
}
