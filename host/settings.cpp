/*
 * Settles what a run uses, taking settings from PORT_ variables, the command line and game.ini,
 * and passes the results on through the environment. host_settings_load reads the whole command
 * line into a host_command_line first, then ends the process in a restore command or, for a player
 * run, goes through host_player_run. There the settings folder is chosen and game.ini read before
 * values are looked up, and PORT_SAVE_DIR is filled before the snapshot reads it. Disc, save
 * folder, window size and option rows given on the command line are also written back to game.ini.
 */
#include "host/settings.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/disc.h"
#include "host/fatal.h"
#include "host/game_ini.h"
#include "host/plain_file.h"
#include "host/platform/platform.h"
#include "host/run_kind.h"
#include "host/saves/restore.h"

extern char** environ;

// words and values run in parallel: fullscreen=on finds index 0 and becomes PORT_FULLSCREEN=1.
// count must match the filled entries, since loops over a row stop there and the rest are null. A
// row's position is also its index in row_value of host_command_line.
const host_option_row host_option[host_option_count] = {
    {"fullscreen", "PORT_FULLSCREEN", 2, {"on", "off"}, {"1", "0"}},
    {"aspect", "PORT_ASPECT", 2, {"4:3", "stretch"}, {"4:3", "stretch"}},
    {"scale", "PORT_SCALE", 2, {"fit", "integer"}, {"fit", "integer"}},
    {"filter", "PORT_FILTER", 2, {"linear", "nearest"}, {"linear", "nearest"}},
    {"vsync", "PORT_VSYNC", 2, {"on", "off"}, {"1", "0"}},
    {"hidpi", "PORT_HIDPI", 2, {"on", "off"}, {"1", "0"}},
    {"input", "PORT_INPUT", 4, {"both", "keyboard", "gamepad", "split"}, {"both", "keyboard", "gamepad", "split"}},
};

namespace {

const char* const host_usage_lines[] = {
    "Usage: vexa_game [--play] [--disc IMAGE.iso|DIR] [--save DIR] [options] [P70 capture]",
    "  --play        run as the game (on by default when no PORT_* variable is set)",
    "  --disc PATH   your QXPT-90417 disc image (.iso) or its extracted folder (holding PS2/); saved in game.ini",
    "  --save DIR    where the saves go; saved in game.ini (which stays in the per-user folder)",
    "  --settings DIR  the per-user folder itself, holding game.ini: no other folder is looked for, and a",
    "                relative save= in its game.ini is taken against DIR (the launcher starts the game so)",
    "Window options (saved in game.ini; F11 or Cmd+Ctrl+F toggles fullscreen while playing):",
    "  --window WxH              windowed size in points (default 960x720)",
    "  --fullscreen on|off       borderless desktop fullscreen (default off)",
    "  --aspect 4:3|stretch      4:3 with black bars, or fill the window (default 4:3)",
    "  --scale fit|integer       largest size that fits, or whole multiples of 448 lines (default fit)",
    "  --filter linear|nearest   filter for the scale-up (default linear)",
    "  --vsync on|off            wait for the display's refresh when presenting (default on)",
    "  --hidpi on|off            draw at the display's pixel density (default on)",
    "  --render-scale auto|1-5|fit   render scale for this run only (the game keeps it under Options, VIDEO)",
    "Input (saved in game.ini; buttons and keys are its p1_* and p2_* lines, docs/native-port.md):",
    "  --input both|keyboard|gamepad|split   devices that play; split: keyboard P1, first gamepad P2 (default both)",
    "  --pads        print connected gamepads and presses until stdin closes (the launcher uses it)",
    "Saves (while a gameplay pack is loaded, the bytes of every save file are kept in the save folder's",
    "before-packs before each change, each version once; a restore point is made at the first change of each",
    "boot with a pack and just before each restore; at most 16 points and 256 MiB are kept, the oldest",
    "pack-made copies dropped first, never the saves from before any pack, and nothing while a kept list",
    "cannot be read):",
    "  --restore-points      list the points, newest first: number, name (its time), what, files that differ",
    "  --restore-saves [P]   put every save file back as point P (a number, default 1, or a name) found it,",
    "                        setting aside files made since; the folder as it was is kept as a new point first",
    "                        (its name undoes the restore); a restore that fails part way is undone whole",
    "  --restore-preview P   say what --restore-saves P would put back and set aside, changing nothing",
    "  (a restore refuses to run while the game runs on the same save folder)",
    "Settings: game.ini in --settings DIR, else in the per-user folder (./save with ./save or ./portable.txt, or PORT_SAVE_DIR).",
};

// 16 MiB, the largest file the snapshot takes into memory; a bigger one is skipped, not cut.
constexpr size_t host_save_file_max = 16777216;

// What the command line asked for, kept until the merge with game.ini.
struct host_command_line {
  // Set by --play, --render-scale, --window and the option rows; --disc and --save also make a
  // player run, but host_settings_load sees that from their own pointers.
  bool player = false;
  bool pads = false;
  // --restore-points, --restore-saves or --restore-preview, and the point's number.
  const char* restore = nullptr;
  // Kept as text, since a point may be a number or a name. --restore-saves without one falls back
  // to this 1, while --restore-preview insists on a word.
  const char* restore_point = "1";
  const char* disc = nullptr;
  const char* save = nullptr;
  const char* window = nullptr;
  const char* row_value[host_option_count] = {};
};

// --settings as an absolute path; empty when not given.
char host_settings_option[1024];

bool host_is_kind(const char* path, mode_t kind) {
  host_stat_record record;
  return host_stat(path, &record) == 0 && (record.mode & S_IFMT) == kind;
}

// Makes a variable or game.ini value that is set but empty count as absent. Where being set at all
// matters, getenv is tested directly, as host_select_disc does for the disc variables.
const char* host_nonempty(const char* value) { return value && *value ? value : nullptr; }

// Command-line errors never show a dialog, even in a would-be player run.
[[noreturn]] __attribute__((format(printf, 1, 2))) void host_command_line_error(const char* format, ...) {
  va_list args;
  va_start(args, format);
  vfprintf(stderr, format, args);
  va_end(args);
  fflush(stderr);
  exit(2);
}

// One "%d" conversion as scanf reads it: blanks, a sign, digits (clamped far outside the range).
bool host_read_int(const char*& p, long* out) {
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v') p++;
  bool negative = *p == '-';
  if (*p == '+' || *p == '-') p++;
  if (*p < '0' || *p > '9') return false;
  // Digits are added only while v is below 1000000, so it ends at 9999999 at most and cannot
  // overflow, yet stays too large for a window side. Further digits are still consumed.
  long v = 0;
  for (; *p >= '0' && *p <= '9'; p++)
    if (v < 1000000) v = v * 10 + (*p - '0');
  *out = negative ? -v : v;
  return true;
}

// A slash, a backslash or a drive letter in front.
bool host_path_absolute(const char* path) { return path[0] == '/' || path[0] == '\\' || (path[0] && path[1] == ':'); }

// The --disc, --save and --settings paths as absolute paths with slashes.
void host_absolute_path(const char* path, char* out, size_t size) {
  char cwd[1024], joined[2048];
  if (!host_path_absolute(path) && getcwd(cwd, sizeof cwd))
    snprintf(joined, sizeof joined, "%s/%s", cwd, path);
  else
    snprintf(joined, sizeof joined, "%s", path);
  // The precision cuts a longer path to size - 1 bytes. --settings, which must not accept a cut
  // path, passes a buffer one byte larger than it allows and tests the length.
  snprintf(out, size, "%.*s", int(size - 1), joined);
  for (char* p = out; *p; p++)
    if (*p == '\\') *p = '/';
}

// Even an empty PORT_ variable counts, as only the start of the entry is compared. One is enough
// to turn off the default player run.
bool host_any_port_variable() {
  for (char** e = environ; e && *e; e++)
    if (strncmp(*e, "PORT_", 5) == 0) return true;
  return false;
}

// Callers pass i++, so this sees the option's own index while the loop then steps past the value.
// Whatever follows is taken as the value, even a word that begins with --.
const char* host_needs_value(int argc, char** argv, int i) {
  if (i + 1 >= argc) host_command_line_error("[host] %s needs a value\n", argv[i]);
  return argv[i + 1];
}

[[noreturn]] void host_pads_run() {
  host_settings_dir();
  host_ini_read();
  const char* input = host_nonempty(host_ini_get("input"));
  if (input && !getenv("PORT_INPUT")) host_setenv("PORT_INPUT", input, 1);
  host_input_settings_load();
  host_pads_mode();
}

// Reads argv, ending the process for --help, --pads and errors; compacts the module's arguments.
void host_parse_command_line(int* argc, char** argv, host_command_line* line) {
  // Slot 0, the program's name, stays. Words left for the module move down: vexa_game --play P70 x
  // becomes vexa_game P70 x with argc 3. kept never passes i, so no unread word is overwritten.
  int kept = 1;
  for (int i = 1; i < *argc; i++) {
    const char* a = argv[i];
    if (strcmp(a, "--help") == 0 || strcmp(a, "-h") == 0) {
      host_print_usage();
      fflush(stdout);
      exit(0);
    }
    // After the whole line: a --settings after it still names the folder whose input lines it reads.
    if (strcmp(a, "--pads") == 0) {
      line->pads = true;
      continue;
    }
    if (strcmp(a, "--play") == 0) {
      line->player = true;
      continue;
    }
    if (strcmp(a, "--restore-points") == 0 || strcmp(a, "--restore-saves") == 0 || strcmp(a, "--restore-preview") == 0) {
      line->restore = a;
      // The next word names the point unless it is an option: "abc" too, which the restore refuses.
      const char* n = i + 1 < *argc ? argv[i + 1] : nullptr;
      // A word after --restore-points is not consumed and goes through the loop by itself. In
      // --restore-saves --play the next word is an option, so the default point stays.
      bool point = n && strncmp(n, "--", 2) != 0;
      if (point && strcmp(a, "--restore-points") != 0) line->restore_point = argv[++i];
      else if (strcmp(a, "--restore-preview") == 0)
        host_command_line_error("[host] --restore-preview needs a point: its number (1, 2, ...) or its name\n");
      continue;
    }
    if (strcmp(a, "--disc") == 0 || strcmp(a, "--save") == 0) {
      const char* v = host_needs_value(*argc, argv, i++);
      (a[2] == 'd' ? line->disc : line->save) = v;
      continue;
    }
    if (strcmp(a, "--settings") == 0) {
      const char* v = host_needs_value(*argc, argv, i++);
      if (!*v) host_command_line_error("[host] --settings needs a folder\n");
      // Cut short, the path would name another folder.
      char full[sizeof host_settings_option + 1];
      host_absolute_path(v, full, sizeof full);
      // full has one byte more than the option's buffer, so a path that was cut still measures
      // 1024 and is refused, while 1023 characters and their terminator fit the copy below.
      if (strlen(full) >= sizeof host_settings_option)
        host_command_line_error("[host] --settings %s: the folder's path is over %zu bytes\n", v,
                                sizeof host_settings_option - 1);
      memcpy(host_settings_option, full, sizeof host_settings_option);
      continue;
    }
    if (strcmp(a, "--render-scale") == 0) {
      const char* v = i + 1 < *argc ? argv[++i] : nullptr;
      bool valid = v && (strcmp(v, "auto") == 0 || strcmp(v, "fit") == 0 || (v[0] >= '1' && v[0] <= '5' && !v[1]));
      if (!valid) host_command_line_error("[host] --render-scale: expected auto, 1 to 5 or fit\n");
      host_set_render_scale_option(v);
      line->player = true;
      continue;
    }
    if (strcmp(a, "--window") == 0) {
      const char* v = host_needs_value(*argc, argv, i++);
      if (!host_window_value_valid(v))
        host_command_line_error("[host] --window %s: expected WxH, 320x240 to 7680x4320\n", v);
      line->window = v;
      line->player = true;
      continue;
    }
    bool matched = false;
    for (int r = 0; r < host_option_count && !matched; r++) {
      const host_option_row& row = host_option[r];
      if (strncmp(a, "--", 2) != 0 || strcmp(a + 2, row.key) != 0) continue;
      matched = true;
      const char* v = host_needs_value(*argc, argv, i++);
      bool valid = false;
      for (int w = 0; w < row.count; w++) valid = valid || strcmp(v, row.words[w]) == 0;
      if (!valid) {
        char words[128];
        host_option_words(row, words, sizeof words);
        host_command_line_error("[host] --%s %s: expected %s\n", row.key, v, words);
      }
      line->row_value[r] = v;
      line->player = true;
    }
    if (matched) continue;
    if (strncmp(a, "--", 2) == 0) host_command_line_error("[host] unknown option %s (--help)\n", a);
    argv[kept++] = argv[i];
  }
  argv[kept] = nullptr;
  *argc = kept;
  if (line->pads) host_pads_run();
}

// game.ini's save value, or nullptr. A folder named by --settings is the one a relative value is
// taken against, wherever the game was started; otherwise the working folder is.
const char* host_ini_save_folder() {
  const char* value = host_nonempty(host_ini_get("save"));
  if (!value || !host_settings_option[0]) return value;
  if (host_path_absolute(value)) return value;
  // Static, so the result outlives the call; the next joined path overwrites it. With --settings
  // /s and save=games this gives /s/games.
  static char joined[2048];
  snprintf(joined, sizeof joined, "%s/%s", host_settings_option, value);
  return joined;
}

// The first source that answers wins: the PORT_ variables, --disc, game.ini, then ./disc as a
// folder or a file. An empty PORT_DISC_IMAGE is not judged, but being set at all it still ends the
// search.
void host_select_disc(const char* disc_option) {
  if (const char* image = host_nonempty(getenv("PORT_DISC_IMAGE"))) host_disc_image_judge(image, "PORT_DISC_IMAGE");
  if (getenv("PORT_DISC_IMAGE") || getenv("PORT_DISC_DIR")) return;
  if (disc_option) {
    host_disc_select(disc_option, "--disc");
    return;
  }
  if (const char* ini = host_nonempty(host_ini_get("disc"))) {
    char path[1024];
    snprintf(path, sizeof path, "%s", ini);
    host_disc_select(path, "game.ini disc=");
    return;
  }
  if (host_is_kind("disc", S_IFDIR) || host_is_kind("disc", S_IFREG)) {
    host_disc_select("disc", "the default ./disc");
    return;
  }
  host_fail("No disc set: pass --disc with your QXPT-90417 disc image (.iso) or its extracted folder");
}

void host_apply_window(const char* window_option) {
  char value[1024];
  if (window_option) {
    snprintf(value, sizeof value, "%s", window_option);
  } else if (const char* ini = host_nonempty(host_ini_get("window"))) {
    snprintf(value, sizeof value, "%s", ini);
  } else {
    return;
  }
  // The argument 0, like setenv's overwrite, leaves a PORT_WINDOW_SIZE already in the environment
  // in place; the option is still saved below.
  if (host_window_value_valid(value))
    host_setenv("PORT_WINDOW_SIZE", value, 0);
  else
    fprintf(stderr, "[host] game.ini window=%s ignored (WxH, 320x240 to 7680x4320)\n", value);
  if (window_option) host_ini_set("window", window_option);
}

void host_apply_option_rows(const host_command_line& line) {
  for (int r = 0; r < host_option_count; r++) {
    const host_option_row& row = host_option[r];
    char value[1024];
    if (line.row_value[r]) {
      snprintf(value, sizeof value, "%s", line.row_value[r]);
    } else if (const char* ini = host_nonempty(host_ini_get(row.key))) {
      snprintf(value, sizeof value, "%s", ini);
    } else {
      continue;
    }
    // Turns the word into its index: filter=nearest stops at 1 and sets PORT_FILTER to values[1].
    // Reaching row.count means no word matched, which only a game.ini value can do, as option
    // words were checked in parsing.
    int w = 0;
    while (w < row.count && strcmp(value, row.words[w]) != 0) w++;
    if (w < row.count) {
      host_setenv(row.variable, row.values[w], 0);
    } else {
      char words[128];
      host_option_words(row, words, sizeof words);
      fprintf(stderr, "[host] game.ini %s=%s ignored (%s)\n", row.key, value, words);
    }
    if (line.row_value[r]) host_ini_set(row.key, line.row_value[r]);
  }
}

// --restore-points, --restore-saves and --restore-preview on the save folder the run would use
// (--save, PORT_SAVE_DIR, game.ini's save or the settings folder), and the process ends.
[[noreturn]] void host_restore_saves_run(const host_command_line& line) {
  char save[1024];
  if (line.save) {
    host_absolute_path(line.save, save, sizeof save);
  } else if (const char* variable = host_nonempty(getenv("PORT_SAVE_DIR"))) {
    snprintf(save, sizeof save, "%s", variable);
  } else if (host_any_port_variable()) {
    // Some other PORT_ variable is set, so the folder comes from host_save_dir and the save line
    // of game.ini is not consulted.
    snprintf(save, sizeof save, "%s", host_save_dir());
  } else {
    host_settings_dir();
    host_ini_read();
    const char* ini_save = host_ini_save_folder();
    snprintf(save, sizeof save, "%s", ini_save ? ini_save : host_settings_folder());
  }
  int status = strcmp(line.restore, "--restore-points") == 0   ? host_restore_points_list(save)
               : strcmp(line.restore, "--restore-preview") == 0 ? host_saves_preview(save, line.restore_point)
                                                                : host_saves_restore(save, line.restore_point);
  fflush(stdout);
  exit(status);
}

void host_player_run(host_command_line& line) {
  host_set_player_run(true);
  // host_settings_dir itself looks at PORT_SAVE_DIR, so it must run before that variable is filled
  // in below; otherwise, without --settings, the settings folder would follow the save folder.
  host_settings_dir();
  host_ini_read();

  char disc[1024], save[1024];
  if (line.disc) host_absolute_path(line.disc, disc, sizeof disc);
  if (line.save) host_absolute_path(line.save, save, sizeof save);

  // A non-empty PORT_SAVE_DIR wins over --save and game.ini. Otherwise the order is --save, the
  // save line, the settings folder; the argument 1 is needed because the variable may exist but be
  // empty.
  if (!host_nonempty(getenv("PORT_SAVE_DIR"))) {
    const char* ini_save = host_ini_save_folder();
    host_setenv("PORT_SAVE_DIR", line.save ? save : ini_save ? ini_save : host_settings_folder(), 1);
  }

  host_select_disc(line.disc ? disc : nullptr);

  // Reached only when host_select_disc returns, so a start that ends there does not get to this
  // write. The absolute form is stored, so a later start from another folder finds the same place.
  if (line.disc) host_ini_set("disc", disc);
  if (line.save) host_ini_set("save", save);
  if (line.disc || line.save) host_ini_write();

  host_apply_window(line.window);
  host_apply_option_rows(line);
  bool row_given = false;
  for (const char* v : line.row_value) row_given = row_given || v;
  if (line.window || row_given) host_ini_write();

  host_input_settings_load();
  atexit(host_window_settings_save);
  // Needs PORT_SAVE_DIR settled above, since the snapshot takes its folder from there.
  if (!host_env_flag("PORT_NO_REPORTS")) host_save_snapshot_take();

  // Defaults only: with the argument 0, a value already in the environment stays.
  host_setenv("PORT_BOOT_PAST_TITLE", "1", 0);
  host_setenv("PORT_BOOT_FRAMES", "4294967295", 0);
  host_setenv("PORT_GPU", "1", 0);

  const char* image = getenv("PORT_DISC_IMAGE");
  const char* shown = image ? image : getenv("PORT_DISC_DIR");
  fprintf(stderr, "[host] player: settings %s/game.ini, saves %s, disc %s\n", host_settings_folder(),
          getenv("PORT_SAVE_DIR"), shown ? shown : "");
}

}  // namespace

void host_option_words(const host_option_row& row, char* out, size_t size) {
  size_t used = 0;
  out[0] = 0;
  for (int w = 0; w < row.count; w++) {
    const char* joint = w == 0 ? "" : w == row.count - 1 ? " or " : ", ";
    int n = snprintf(out + used, size - used, "%s%s", joint, row.words[w]);
    // snprintf returns the length it wanted. At or above the room left, the text was cut but is
    // still terminated, so stopping here leaves a usable string.
    if (n < 0 || size_t(n) >= size - used) return;
    used += size_t(n);
  }
}

bool host_window_value_valid(const char* value) {
  // 960x720 reads 960, stops at x, steps over it, reads 720 and ends on the terminator. Since
  // host_read_int skips leading blanks, "960x 720" passes too, while "960 x720" fails at the blank
  // before x.
  const char* p = value;
  long width, height;
  if (!host_read_int(p, &width) || *p != 'x') return false;
  p++;
  if (!host_read_int(p, &height)) return false;
  if (*p) return false;  // a third conversion (%c) took something
  return width >= 320 && width <= 7680 && height >= 240 && height <= 4320;
}

void host_print_usage() {
  for (const char* line : host_usage_lines) printf("%s\n", line);
}

// The order is --settings, PORT_SAVE_DIR, the portable layout, then APPDATA, XDG_DATA_HOME and
// HOME. With only HOME=/home/a set and no portable layout it gives /home/a/.local/share/vexa.
void host_settings_dir() {
  char folder[1024];
  const char* appdata = host_nonempty(getenv("APPDATA"));
  const char* xdg = host_nonempty(getenv("XDG_DATA_HOME"));
  const char* home = host_nonempty(getenv("HOME"));
  // A folder named on the command line is taken as it is: a start that names it (the launcher's)
  // never takes the portable layout from what its working folder holds.
  if (host_settings_option[0]) {
    snprintf(folder, sizeof folder, "%s", host_settings_option);
  } else if (const char* dir = host_nonempty(getenv("PORT_SAVE_DIR"))) {
    snprintf(folder, sizeof folder, "%s", dir);
  } else if (host_is_kind("save", S_IFDIR) || host_is_kind("portable.txt", S_IFREG)) {
    snprintf(folder, sizeof folder, "save");
  } else if (appdata) {
    snprintf(folder, sizeof folder, "%s/vexa", appdata);
    for (char* p = folder; *p; p++)
      if (*p == '\\') *p = '/';
  } else if (xdg) {
    snprintf(folder, sizeof folder, "%s/vexa", xdg);
  } else {
    snprintf(folder, sizeof folder, "%s/.local/share/vexa", home ? home : ".");
  }
  host_set_settings_folder(folder);
}

void host_input_settings_load() {
  int applied = 0;
  // Goes from the last line to the first, so of two lines with one key the upper is handed over
  // last.
  for (int i = host_ini_line_count() - 1; i >= 0; i--) {
    char key[host_ini_line_max + 1], value[host_ini_line_max + 1];
    if (!host_ini_parse_line(host_ini_line(i), key, sizeof key, value, sizeof value)) continue;
    char reason[128] = "";
    int result = host_input_setting_parse(key, value, reason, sizeof reason);
    if (result > 0)
      applied++;
    else if (result < 0)
      fprintf(stderr, "[host] game.ini %s=%s ignored (%s)\n", key, value, reason);
  }
  if (applied) fprintf(stderr, "[host] %d input settings from game.ini\n", applied);
  char db[1100];
  snprintf(db, sizeof db, "%s/gamecontrollerdb.txt", host_settings_folder());
  if (host_is_kind(db, S_IFREG)) host_setenv("PORT_GAMEPAD_DB", db, 0);
}

// Adds files to host_save_snapshot until the table is full or the folder runs out. An unsuitable
// or unreadable file is passed over, so it does not cost the others.
void host_save_snapshot_take() {
  const char* folder = getenv("PORT_SAVE_DIR");
  if (!folder) return;
  host_dir* dir = host_dir_open(folder);
  if (!dir) return;
  while (host_save_snapshot.count < host_save_snapshot_max) {
    const host_dir_entry* entry = host_dir_read(dir);
    if (!entry) break;
    const char* name = entry->name;
    size_t n = strlen(name);
    if (n > size_t(host_save_name_max)) continue;
    // At least five characters, so a.sav is taken but a bare .sav is not.
    if (strcmp(name, "plugins.json") != 0 && !(n >= 5 && strcmp(name + n - 4, ".sav") == 0)) continue;
    char path[2048];
    snprintf(path, sizeof path, "%s/%s", folder, name);
    host_stat_record record;
    if (host_stat(path, &record) != 0 || (record.mode & S_IFMT) != S_IFREG) continue;
    if (record.size < 0 || uint64_t(record.size) > host_save_file_max) continue;
    FILE* f = host_fopen_plain(path);
    if (!f) continue;
    size_t size = size_t(record.size);
    // An empty file still asks for one byte, since malloc(0) may return null and would then look
    // like a failure.
    uint8_t* bytes = static_cast<uint8_t*>(malloc(size ? size : 1));
    // A short read shows a file that shrank since host_stat; the fgetc that follows finds one that
    // grew.
    size_t got = bytes ? fread(bytes, 1, size, f) : 0;
    // A file that changed under us is left out rather than kept half-read.
    bool whole = bytes && got == size && fgetc(f) == EOF;
    fclose(f);
    if (!whole) {
      free(bytes);
      continue;
    }
    // The slot is claimed only once the bytes are whole, and the entry then keeps the buffer, so
    // it is not freed here.
    host_save_entry& e = host_save_snapshot.entries[host_save_snapshot.count++];
    memcpy(e.name, name, n + 1);
    e.bytes = bytes;
    e.size = size;
  }
  host_dir_close(dir);
}

void host_settings_load(int* argc, char** argv) {
  host_command_line line;
  host_parse_command_line(argc, argv, &line);
  if (line.restore) host_restore_saves_run(line);
  // Must be worked out before PORT_PLUGIN_DIR is set below: host_any_port_variable would count it,
  // and a start with only VEXA_PLUGIN_DIR would stop being a player run. With no options and no
  // PORT_ variable this is true; with PORT_GPU=1 and no options it is false and host_player_run is
  // skipped.
  bool player = line.player || line.disc || line.save || !host_any_port_variable();
  // The module reads PORT_ variables only: a player's plugin folder reaches its gameplay packs so,
  // from the same folder the host takes texture packs from.
  if (!getenv("PORT_PLUGIN_DIR")) {
    if (const char* plugins = host_nonempty(getenv("VEXA_PLUGIN_DIR"))) host_setenv("PORT_PLUGIN_DIR", plugins, 1);
  }
  if (player) host_player_run(line);
}
