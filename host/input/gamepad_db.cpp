#include "host/input/gamepad_db.h"

#include <SDL2/SDL.h>
#include <errno.h>
#include <string.h>

namespace {

bool hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A mapping field "key:value": both sides filled, printable ASCII without spaces.
bool mapping_field(const char* field, size_t size) {
  const char* colon = static_cast<const char*>(memchr(field, ':', size));
  if (!colon || colon == field || colon == field + size - 1) return false;
  for (size_t i = 0; i < size; i++)
    if (field[i] <= ' ' || field[i] > '~') return false;
  return true;
}

}  // namespace

const char* host_gamepad_db_line_problem(const char* line, size_t size) {
  if (size > host_gamepad_db_line_max) return "longer than 1024 bytes";
  for (size_t i = 0; i < size; i++)
    if (static_cast<unsigned char>(line[i]) < 0x20 || line[i] == 0x7F) return "a control character in it";
  const char* end = line + size;
  const char* comma = static_cast<const char*>(memchr(line, ',', size));
  if (!comma || comma - line != 32) return "it does not begin with a GUID of 32 hex digits and a comma";
  for (const char* p = line; p < comma; p++)
    if (!hex_digit(*p)) return "it does not begin with a GUID of 32 hex digits and a comma";
  const char* name = comma + 1;
  comma = static_cast<const char*>(memchr(name, ',', static_cast<size_t>(end - name)));
  if (!comma || comma == name) return "no name after its GUID";
  int fields = 0;
  for (const char* field = comma + 1; field < end;) {
    const char* next = static_cast<const char*>(memchr(field, ',', static_cast<size_t>(end - field)));
    if (!next) next = end;
    // The library's own lines end with a comma: an empty field is taken there only.
    if (next == field && next + 1 < end) return "an empty mapping field";
    if (next > field) {
      if (!mapping_field(field, static_cast<size_t>(next - field))) return "a mapping field that is not KEY:VALUE";
      fields++;
    }
    field = next + 1;
  }
  return fields ? nullptr : "no mapping fields after its name";
}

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
    if (const char* problem = host_gamepad_db_line_problem(line, length)) {
      if (++refused <= host_gamepad_db_said_max)
        fprintf(log, "[pad] %s:%zu: not a gamepad mapping (%s): the line is left out\n", path, number, problem);
      continue;
    }
    out.append(line, length).push_back('\n');
  }
  if (refused > host_gamepad_db_said_max)
    fprintf(log, "[pad] %s: %d more lines that are not gamepad mappings left out\n", path, refused - host_gamepad_db_said_max);
  return out;
}

int host_gamepad_db_load(const char* path, FILE* log) {
  FILE* f = fopen(path, "rb");
  if (!f) {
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
  if (mappings.empty()) return 0;
  SDL_RWops* rw = SDL_RWFromConstMem(mappings.data(), static_cast<int>(mappings.size()));
  int count = rw ? SDL_GameControllerAddMappingsFromRW(rw, 1) : -1;
  if (count < 0) fprintf(log, "[pad] %s: %s\n", path, SDL_GetError());
  return count;
}
