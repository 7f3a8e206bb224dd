#include "host/game_ini.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "host/plain_file.h"
#include "host/platform/platform.h"
#include "host/run_kind.h"
#include "host/saves/files_at.h"
#include "host/saves/keeper.h"

namespace {

// Lines are kept whole, however long, so a rewrite never splits one into two; past this size the
// rest of a line is dropped rather than let one line exhaust memory.
constexpr size_t host_ini_line_keep_max = 1 << 20;

std::vector<std::string> host_ini_lines;

bool host_ini_blank(char c) { return c == ' ' || c == '\t'; }
bool host_ini_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string host_ini_path() {
  const char* folder = host_settings_folder();
  if (!folder || !*folder) return std::string();
  return std::string(folder) + "/game.ini";
}

// Creates the folder and every parent that is missing; errors show up when the file is opened.
void host_make_folders(const char* folder) {
  char path[host_path_max];
  size_t n = strnlen(folder, sizeof path - 1);
  memcpy(path, folder, n);
  path[n] = 0;
  for (size_t i = 1; i < n; i++) {
    if (path[i] != '/') continue;
    path[i] = 0;
    mkdir(path, 0755);
    path[i] = '/';
  }
  mkdir(path, 0755);
}

}  // namespace

bool host_ini_parse_line(const char* line, char* key, size_t key_size, char* value, size_t value_size) {
  char copy[host_ini_line_max + 1];
  size_t n = strnlen(line, host_ini_line_max);
  memcpy(copy, line, n);
  copy[n] = 0;
  char* s = copy;
  while (host_ini_blank(*s)) s++;
  char* end = s + strlen(s);
  while (end > s && host_ini_space(end[-1])) *--end = 0;
  if (*s == 0 || *s == '#') return false;
  char* eq = strchr(s, '=');
  if (!eq) return false;
  char* k_end = eq;
  while (k_end > s && host_ini_blank(k_end[-1])) k_end--;
  char* v = eq + 1;
  while (host_ini_blank(*v)) v++;
  // The line's trailing whitespace is already gone, so the value ends where the line does.
  size_t kn = static_cast<size_t>(k_end - s);
  size_t vn = strlen(v);
  if (key_size) {
    if (kn >= key_size) kn = key_size - 1;
    memcpy(key, s, kn);
    key[kn] = 0;
  }
  if (value_size) {
    if (vn >= value_size) vn = value_size - 1;
    memcpy(value, v, vn);
    value[vn] = 0;
  }
  return true;
}

void host_ini_clear() { host_ini_lines.clear(); }

int host_ini_line_count() { return static_cast<int>(host_ini_lines.size()); }

const char* host_ini_line(int index) {
  if (index < 0 || index >= host_ini_line_count()) return nullptr;
  return host_ini_lines[static_cast<size_t>(index)].c_str();
}

namespace {
// Why game.ini, there at the last read, could not be read whole (0: read whole, or missing): its
// lines are the player's, and the defaults the run took in their place are never written over them.
int host_ini_unread = 0;
}  // namespace

void host_ini_read() {
  host_ini_lines.clear();
  host_ini_unread = 0;
  std::string path = host_ini_path();
  if (path.empty()) return;
  FILE* f = host_fopen_plain(path.c_str());
  if (!f) {
    // A FIFO, a device or a socket in its place is never waited on: the settings are the defaults.
    if (errno == ENXIO) host_say_not_plain(stderr, path.c_str());
    // A folder there refuses the write's rename by itself.
    if (errno != ENOENT && errno != ENOTDIR && errno != EISDIR) host_ini_unread = errno;
    return;
  }
  // Byte by byte, so zero bytes and odd encodings stay inside their line.
  std::string line;
  bool open_line = false;
  for (int c; static_cast<int>(host_ini_lines.size()) < host_ini_max_lines && (c = getc(f)) != EOF;) {
    if (c == '\n') {
      host_ini_lines.push_back(line);
      line.clear();
      open_line = false;
      continue;
    }
    open_line = true;
    if (line.size() < host_ini_line_keep_max) line.push_back(static_cast<char>(c));
  }
  // A last line without its line feed.
  if (open_line && static_cast<int>(host_ini_lines.size()) < host_ini_max_lines) host_ini_lines.push_back(line);
  if (ferror(f)) host_ini_unread = errno ? errno : EIO;
  fclose(f);
}

const char* host_ini_get(const char* key) {
  static char value[1024];
  char k[host_ini_line_max + 1];
  for (const std::string& line : host_ini_lines) {
    if (!host_ini_parse_line(line.c_str(), k, sizeof k, value, sizeof value)) continue;
    if (strcmp(k, key) == 0) return value;
  }
  return nullptr;
}

void host_ini_set(const char* key, const char* value) {
  char line[host_ini_line_max + 1];
  snprintf(line, sizeof line, "%s=%s", key, value);
  char k[host_ini_line_max + 1];
  for (std::string& existing : host_ini_lines) {
    if (!host_ini_parse_line(existing.c_str(), k, sizeof k, nullptr, 0)) continue;
    if (strcmp(k, key) == 0) {
      existing = line;
      return;
    }
  }
  if (static_cast<int>(host_ini_lines.size()) >= host_ini_max_lines) return;
  if (host_ini_lines.empty()) host_ini_lines.push_back(host_ini_header);
  host_ini_lines.push_back(line);
}

bool host_ini_write() {
  std::string path = host_ini_path();
  if (path.empty()) return false;
  if (host_ini_unread && host_ini_unread != ENXIO) {
    fprintf(stderr, "[host] cannot save %s: it could not be read at start (%s), and what it holds is left as it is\n",
            path.c_str(), strerror(host_ini_unread));
    return false;
  }
  // In a save folder, while a gameplay pack is loaded, the file is a save like any other: its bytes
  // are kept before the rewrite; when they cannot be, the keeper's line says so and the settings
  // stay as they were. The part the text goes to is made new, so it holds nothing to keep.
  if (!host_ini_unread && host_save_keep(path.c_str(), host_save_change::write) != 0) return false;
  host_make_folders(host_settings_folder());
  std::string text;
  for (const std::string& line : host_ini_lines) {
    text += line;
    text += '\n';
  }
  // Through the folder's descriptor and a part made new beside game.ini: nothing another put at a
  // part's name (a link to a file elsewhere) is written through, and no kill leaves half a file.
  int dir = open(host_settings_folder(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int error = dir < 0 ? errno : 0;
  // A FIFO, a socket or a device at game.ini (or one a link there led to at start) is the
  // player's, which the boot refused to read: it is left standing, never replaced. A link there is
  // replaced (never written through), and a folder refuses the rename by itself.
  struct stat st;
  bool not_plain = host_ini_unread == ENXIO || (!error && host_at_stat(dir, "game.ini", &st) && !S_ISREG(st.st_mode) &&
                                                !S_ISLNK(st.st_mode) && !S_ISDIR(st.st_mode));
  if (!error && !not_plain) error = host_at_write_whole(dir, "game.ini", text, 0644);
  if (dir >= 0) close(dir);
  if (not_plain) fprintf(stderr, "[host] cannot save %s: %s\n", path.c_str(), host_not_plain_words);
  else if (error) fprintf(stderr, "[host] cannot save %s: %s\n", path.c_str(), strerror(error));
  if (error || not_plain) return false;
  host_save_changed(path.c_str());
  return true;
}

// ---- VIDEO options --------------------------------------------------------------------------

namespace {

const char* const host_filter_words[] = {"native", "nearest", "bilinear", "scale2x", "scale4x"};

bool host_filter_mode(const char* word, uint32_t* mode) {
  for (uint32_t i = 0; i < 5; i++) {
    if (strcmp(word, host_filter_words[i]) == 0) {
      *mode = i;
      return true;
    }
  }
  return false;
}

// "sprite=MODE,poly=MODE" in any order, either name optional, a later one winning.
bool host_parse_texture_filter(const char* value, uint32_t* sprite, uint32_t* poly) {
  char text[128];
  size_t n = strnlen(value, sizeof text - 1);
  memcpy(text, value, n);
  text[n] = 0;
  uint32_t s = host_filter_native, p = host_filter_native;
  char* item = text;
  for (;;) {
    char* comma = strchr(item, ',');
    if (comma) *comma = 0;
    char* eq = strchr(item, '=');
    if (!eq) return false;
    *eq = 0;
    char* name = item;
    char* mode = eq + 1;
    while (host_ini_blank(*name)) name++;
    while (host_ini_blank(*mode)) mode++;
    for (char* e = name + strlen(name); e > name && host_ini_blank(e[-1]);) *--e = 0;
    for (char* e = mode + strlen(mode); e > mode && host_ini_blank(e[-1]);) *--e = 0;
    uint32_t m;
    if (!host_filter_mode(mode, &m)) return false;
    if (strcmp(name, "sprite") == 0) {
      s = m;
    } else if (strcmp(name, "poly") == 0) {
      p = m;
    } else {
      return false;
    }
    if (!comma) break;
    item = comma + 1;
  }
  *sprite = s;
  *poly = p;
  return true;
}

const char* host_nonempty_env(const char* name) {
  const char* v = getenv(name);
  return v && *v ? v : nullptr;
}

}  // namespace

const char* host_texture_filter_name(uint32_t mode) { return mode < 5 ? host_filter_words[mode] : "native"; }

host_video_options& host_video_options_current() {
  static host_video_options options;
  if (!options.loaded) host_video_settings_load(&options);
  return options;
}

void host_video_settings_load(host_video_options* options) {
  options->render_scale = 1;
  options->sprite_filter = host_filter_native;
  options->poly_filter = host_filter_native;
  options->widescreen = 0;
  options->render_scale_source = "default";
  options->filter_source = "default";
  options->loaded = true;

  const char* source = "PORT_WIDESCREEN";
  const char* wide = host_nonempty_env("PORT_WIDESCREEN");
  if (!wide) {
    source = "game.ini";
    wide = host_ini_get("widescreen");
  }
  if (wide) {
    if (strcmp(wide, "1") == 0 || strcmp(wide, "on") == 0) {
      options->widescreen = 1;
    } else if (*wide && strcmp(wide, "0") != 0 && strcmp(wide, "off") != 0) {
      fprintf(stderr, "[host] %s widescreen=%s ignored (on or off)\n", source, wide);
    }
  }

  // Only the first place that has a value counts; a bad value there does not fall back further.
  const char* scale = host_render_scale_option();
  source = "--render-scale";
  if (!scale) {
    scale = host_nonempty_env("PORT_RENDER_SCALE");
    source = "PORT_RENDER_SCALE";
  }
  if (!scale) {
    scale = host_ini_get("render_scale");
    if (scale && !*scale) scale = nullptr;
    source = "game.ini";
  }
  if (scale) {
    uint32_t value = 0;
    if (strcmp(scale, "auto") == 0) {
      value = 1;
    } else if (strcmp(scale, "fit") == 0) {
      value = host_render_scale_fit;
    } else if (scale[0] >= '1' && scale[0] <= '5' && scale[1] == 0) {
      value = static_cast<uint32_t>(scale[0] - '0');
    }
    if (value) {
      options->render_scale = value;
      options->render_scale_source = source;
    } else {
      fprintf(stderr, "[host] %s render_scale=%s ignored (auto, 1 to 5 or fit)\n", source, scale);
    }
  }

  const char* filter = host_nonempty_env("VEXA_GS_TEXFILTER");
  source = "VEXA_GS_TEXFILTER";
  if (!filter) {
    filter = host_ini_get("texture_filter");
    if (filter && !*filter) filter = nullptr;
    source = "game.ini";
  }
  if (filter) {
    uint32_t sprite, poly;
    if (host_parse_texture_filter(filter, &sprite, &poly)) {
      options->sprite_filter = sprite;
      options->poly_filter = poly;
      options->filter_source = source;
    } else {
      fprintf(stderr,
              "[host] %s texture_filter=%s ignored (sprite=MODE,poly=MODE: native, nearest, bilinear, scale2x or "
              "scale4x)\n",
              source, filter);
    }
  }
}

void host_video_settings_save(const host_video_options* options) {
  if (!host_is_player_run()) {
    fprintf(stderr, "[host] VIDEO settings not saved (not a player run)\n");
    return;
  }
  char scale[16];
  if (options->render_scale == host_render_scale_fit) {
    snprintf(scale, sizeof scale, "fit");
  } else {
    snprintf(scale, sizeof scale, "%d", static_cast<int>(options->render_scale));
  }
  char filter[64];
  snprintf(filter, sizeof filter, "sprite=%s,poly=%s", host_texture_filter_name(options->sprite_filter),
           host_texture_filter_name(options->poly_filter));
  bool on = options->widescreen != 0;

  // host_ini_get shares one buffer, so each value is compared before the next lookup.
  const char* v = host_ini_get("render_scale");
  bool same = v && strcmp(v, scale) == 0;
  v = host_ini_get("texture_filter");
  same = same && v && strcmp(v, filter) == 0;
  v = host_ini_get("widescreen");
  bool has_wide = v != nullptr;
  same = same && ((v && strcmp(v, "on") == 0) == on);
  if (same) return;

  if (on) {
    host_ini_set("widescreen", "on");
  } else if (has_wide) {
    host_ini_set("widescreen", "off");
  }
  host_ini_set("render_scale", scale);
  host_ini_set("texture_filter", filter);
  if (host_ini_write())
    fprintf(stderr, "[host] saved render_scale=%s texture_filter=%s widescreen=%s\n", scale, filter, on ? "on" : "off");
}

// ---- Window settings at exit ----------------------------------------------------------------

namespace {
struct host_window_record {
  bool shown;
  int width, height;
  bool fullscreen;
} host_window_last;
}  // namespace

void host_window_state_note(bool shown, int width, int height, bool fullscreen) {
  host_window_last = {shown, width, height, fullscreen};
}

bool host_window_state(int* width, int* height, bool* fullscreen) {
  if (!host_window_last.shown || host_window_last.width <= 0) return false;
  *width = host_window_last.width;
  *height = host_window_last.height;
  *fullscreen = host_window_last.fullscreen;
  return true;
}

void host_window_settings_save() {
  int width, height;
  bool fullscreen;
  if (!host_window_state(&width, &height, &fullscreen)) return;
  char window[32];
  snprintf(window, sizeof window, "%dx%d", width, height);
  const char* full = fullscreen ? "on" : "off";
  const char* v = host_ini_get("window");
  bool same = v && strcmp(v, window) == 0;
  v = host_ini_get("fullscreen");
  same = same && v && strcmp(v, full) == 0;
  if (same) return;
  host_ini_set("window", window);
  host_ini_set("fullscreen", full);
  if (host_ini_write()) fprintf(stderr, "[host] saved window=%s fullscreen=%s\n", window, full);
}
