// libFuzzer target: game.ini as a whole file, read by the game's store and by the launcher's, and
// each one's rewrite after a change read back by both. Any bytes: each reader keeps what it read
// through its own rewrite, and a file the launcher cannot take as text is left as it was. On the
// text both readers are meant to read alike, every key has the same value in both, before and
// after either rewrite: UTF-8 without control characters but tabs (and carriage returns at line
// ends), no white space but blanks, at most the game's 256 lines, none longer than the 1023
// characters of a value the game gives back.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/game_ini.h"
#include "host/run_kind.h"
#include "host/saves/keeper.h"
#include "launcher/settings_store.h"
#include "tests/fuzz/fuzz_scratch.h"

namespace {

std::string folder, path;
// What game.ini held before the game's rewrite, whether the keeper was asked for it while it did, and
// whether it was told once the rewrite was done.
std::string before;
bool kept, told;

[[noreturn]] void fail(const char* what, const std::string& key) {
  fprintf(stderr, "game.ini: %s (key \"%s\")\n", what, key.c_str());
  abort();
}

void write_bytes(const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string read_bytes() {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Within the text both readers read alike.
bool shared_text(const std::string& text) {
  if (!is_utf8(text)) return false;
  size_t lines = 0, line_at = 0;
  for (size_t i = 0; i <= text.size(); i++) {
    if (i < text.size() && text[i] != '\n') continue;
    std::string line = text.substr(line_at, i - line_at);
    if (!line.empty() || i < text.size()) lines++;
    line_at = i + 1;
    if (line.size() > 1023) return false;
    size_t end = line.find_last_not_of('\r') + 1;  // carriage returns only at the end
    for (size_t k = 0; k < end;) {
      unsigned char c = static_cast<unsigned char>(line[k]);
      if (c < 0x80) {
        if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
        k++;
        continue;
      }
      size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
      if (trim_unicode(line.substr(k, n)).empty()) return false;  // white space to the launcher
      k += n;
    }
  }
  return lines <= host_ini_max_lines;
}

// The keys of the game's store, as its lookups see them.
std::vector<std::string> game_keys() {
  std::vector<std::string> keys;
  static char key[host_ini_line_max + 1];
  for (int i = 0; i < host_ini_line_count(); i++)
    if (host_ini_parse_line(host_ini_line(i), key, sizeof key, nullptr, 0)) keys.push_back(key);
  return keys;
}

// The file on disk read by both, every key of the game's store looked up in both.
void agree(const std::string& changed_key, const char* changed_value) {
  host_ini_read();
  IniFile ini = ini_read(folder);
  if (static_cast<size_t>(host_ini_line_count()) != ini.lines.size()) fail("the readers see other lines", "");
  std::vector<std::string> keys = game_keys();
  for (const std::string& key : keys) {
    const char* game = host_ini_get(key.c_str());
    std::optional<std::string> launcher = ini_get(ini, key);
    if (!game || !launcher || *launcher != game) fail("the readers give other values", key);
  }
  if (changed_value) {
    const char* game = host_ini_get(changed_key.c_str());
    if (!game || strcmp(game, changed_value) != 0) fail("the change is not read back", changed_key);
  }
}

}  // namespace

// The save keeper, asked before the rewrite changes anything: the file still holds its old bytes.
int host_save_keep(const char* file, host_save_change change) {
  if (file == path) {
    if (change != host_save_change::write || read_bytes() != before) fail("the keeper is asked after the change", "");
    kept = true;
  }
  return 0;
}

// ... and told once it is done, after it was asked.
void host_save_changed(const char* file) {
  if (file != path) return;
  if (!kept) fail("the keeper is told of a change it was not asked for", "");
  told = true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (folder.empty()) {
    folder = fuzz_scratch_folder("game_ini_fuzz");
    path = folder + "/game.ini";
    host_set_settings_folder(folder.c_str());
  }
  const std::string file(reinterpret_cast<const char*>(data), size);
  bool shared = shared_text(file);

  // The game changes the first key it reads (or adds one) and writes the store back whole.
  write_bytes(file);
  host_ini_read();
  std::vector<std::string> keys = game_keys();
  std::string key = keys.empty() ? "render_scale" : keys.front();
  bool room = host_ini_line_count() < host_ini_max_lines || !keys.empty();
  host_ini_set(key.c_str(), "fit");
  std::vector<std::string> stored;
  for (int i = 0; i < host_ini_line_count(); i++) stored.push_back(host_ini_line(i));
  before = file;
  kept = told = false;
  host_ini_write();
  if (!kept) fail("the rewrite did not ask the keeper", key);
  if (!told) fail("the keeper was not told of the rewrite", key);
  host_ini_read();
  for (int i = 0; i < host_ini_line_count(); i++)
    if (i >= static_cast<int>(stored.size()) || stored[static_cast<size_t>(i)] != host_ini_line(i))
      fail("the game's rewrite reads back other lines", key);
  if (static_cast<size_t>(host_ini_line_count()) != stored.size()) fail("the game's rewrite lost lines", key);
  if (shared) agree(key, room ? "fit" : nullptr);

  // The launcher changes the same key in the file as it was.
  write_bytes(file);
  if (shared) agree(key, nullptr);
  IniFile ini = ini_read(folder);
  ini_set(ini, key, "2");
  op_error refused = ini_write(ini);
  if (refused) {
    if (!ini.refuse_write) fail("the launcher cannot write a file it read", key);
    if (read_bytes() != file) fail("a refused change altered the file", key);
    return 0;
  }
  IniFile back = ini_read(folder);
  if (back.lines.size() != ini.lines.size()) fail("the launcher's rewrite reads back other lines", key);
  // The launcher's keys are trimmed of all white space, the game's of blanks only.
  if (trim_unicode(key) == key && ini_get(back, key) != std::optional<std::string>("2"))
    fail("the launcher's change is not read back", key);
  if (shared) agree(key, "2");
  return 0;
}
