#include "host/file_sandbox.h"

#include <errno.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "host/plain_file.h"
#include "host/rules_record.h"
#include "host/saves/keeper.h"
#include "host/run_kind.h"
#include "port/plugins/pack_text.h"

namespace {

constexpr int host_place_max = 32;
// A module that probes path after path gets this many lines, then one saying the rest is quiet.
constexpr int host_refusal_lines_max = 64;

struct host_place {
  std::string path;  // resolved; for name_prefix the folder, "/" and the names' beginning
  host_place_kind kind;
  bool writable;
  bool plain;  // the game's own files: plain files and folders only
};

struct host_sandbox_state {
  host_place places[host_place_max];
  int count = 0;
  bool everything = false;
  int refusal_lines = 0;
  std::string cwd;
  std::vector<bool> module_fds;  // by descriptor number
};
host_sandbox_state host_sandbox;

// One line per refusal, until a module that probes path after path has had its share.
__attribute__((format(printf, 1, 2))) void host_refusal_line(const char* format, ...) {
  if (host_sandbox.refusal_lines < host_refusal_lines_max) {
    va_list args;
    va_start(args, format);
    vfprintf(stderr, format, args);
    va_end(args);
  } else if (host_sandbox.refusal_lines == host_refusal_lines_max) {
    fprintf(stderr, "[host] further file access refusals are not shown\n");
  }
  host_sandbox.refusal_lines++;
}

const std::string& host_sandbox_cwd() {
  if (host_sandbox.cwd.empty()) {
    char buffer[PATH_MAX];
    host_sandbox.cwd = getcwd(buffer, sizeof buffer) ? buffer : "/";
  }
  return host_sandbox.cwd;
}

bool host_is_within(const std::string& real, const std::string& folder) {
  if (folder == "/") return true;
  return real.size() >= folder.size() && real.compare(0, folder.size(), folder) == 0 &&
         (real.size() == folder.size() || real[folder.size()] == '/');
}

// True when real is a folder on the way to place (not the place itself).
bool host_is_above(const std::string& real, const host_place& place) {
  return real != place.path && host_is_within(place.path, real);
}

bool host_place_holds(const host_place& place, const std::string& real) {
  switch (place.kind) {
    case host_place_kind::folder:
      return host_is_within(real, place.path);
    case host_place_kind::file:
      return real == place.path;
    case host_place_kind::name_prefix: {
      size_t slash = place.path.rfind('/');
      size_t own = real.rfind('/');
      if (own != slash || real.compare(0, slash, place.path, 0, slash) != 0) return false;
      // The folder itself is no file in it.
      return real.size() > slash + 1 && real.compare(0, place.path.size(), place.path) == 0;
    }
  }
  return false;
}

// The most specific place decides: the packs stay read only inside a writable save folder.
const host_place* host_place_of(const std::string& real) {
  const host_place* best = nullptr;
  for (int i = 0; i < host_sandbox.count; i++) {
    const host_place& p = host_sandbox.places[i];
    if (host_place_holds(p, real) && (!best || p.path.size() > best->path.size())) best = &p;
  }
  return best;
}

bool host_operation_writes(host_file_operation operation) {
  return operation != host_file_operation::read && operation != host_file_operation::stat;
}

// The path as the module gave it (rule code's among them), shown as a pack's text, long ones cut.
std::string host_printable_path(const char* path) { return port_pack_text(std::string(path, strnlen(path, 300))); }

void host_add_env_place(const char* variable, const char* suffix, host_place_kind kind, bool writable,
                        bool empty_counts = false, bool plain = false) {
  const char* value = getenv(variable);
  if (!value || (!*value && !empty_counts)) return;
  std::string path = std::string(value) + suffix;
  if (!host_sandbox_add(path.c_str(), kind, writable, plain))
    fprintf(stderr, "[host] %s=%s: cannot be resolved, the module may not use it\n", variable,
            host_printable_path(value).c_str());
}

// The real path of the entry path names, its last part not followed: where a link stands, and
// what a rename or a removal acts on. "" when that part is no entry's name ("", "." or "..") or the
// folder cannot be resolved.
std::string host_entry_real(const char* path) {
  const std::string given = path;
  const size_t slash = given.rfind('/');
  const std::string leaf = slash == std::string::npos ? given : given.substr(slash + 1);
  if (leaf.empty() || leaf == "." || leaf == "..") return "";
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : given.substr(0, slash);
  char real[PATH_MAX];
  if (host_resolve_path(folder.c_str(), host_sandbox_cwd().c_str(), real, sizeof real) != 0) return "";
  return std::string(real) + (strcmp(real, "/") == 0 ? "" : "/") + leaf;
}

// True when path names, in one of the game's own places, a link that leads to what is no plain
// file (a device, a socket, a FIFO), wherever that lies: its refusal says so, as of a FIFO standing
// there, and tells nothing more of the place the link leads to. Judged by stat, which opens
// nothing, so nothing there can hold the caller. Where the place refuses the operation itself
// (a write in a read-only one, the kept saves), that refusal stands.
bool host_link_to_not_plain(const char* path, host_file_operation operation) {
  const std::string name = host_entry_real(path);
  if (name.empty()) return false;
  const std::string keep = host_save_keeper_folder();
  if (!keep.empty() && host_is_within(name, keep)) return false;
  const host_place* place = host_place_of(name);
  if (!place || !place->plain || (host_operation_writes(operation) && !place->writable)) return false;
  struct stat own;
  return lstat(name.c_str(), &own) == 0 && S_ISLNK(own.st_mode) &&
         host_file_kind_at(name.c_str()) == host_file_kind::not_plain;
}

}  // namespace

const char* host_file_operation_name(host_file_operation operation) {
  switch (operation) {
    case host_file_operation::read: return "open for reading";
    case host_file_operation::stat: return "stat";
    case host_file_operation::write: return "open for writing";
    case host_file_operation::mkdir: return "mkdir";
    case host_file_operation::remove: return "remove";
    case host_file_operation::rename_from: return "rename";
    case host_file_operation::rename: return "rename onto";
  }
  return "use";
}

void host_sandbox_reset() {
  host_save_keeper_reset();
  for (host_place& p : host_sandbox.places) p = {};
  host_sandbox.count = 0;
  host_sandbox.everything = false;
  host_sandbox.refusal_lines = 0;
  host_sandbox.cwd.clear();
  host_sandbox.module_fds.clear();
}

void host_sandbox_allow_everything() { host_sandbox.everything = true; }

bool host_sandbox_add(const char* path, host_place_kind kind, bool writable, bool plain) {
  if (host_sandbox.count >= host_place_max) return false;
  std::string folder = path, start;
  if (kind == host_place_kind::name_prefix) {
    size_t slash = folder.rfind('/');
    start = folder.substr(slash == std::string::npos ? 0 : slash + 1);
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
  }
  char real[PATH_MAX];
  if (host_resolve_path(folder.c_str(), host_sandbox_cwd().c_str(), real, sizeof real) != 0) return false;
  host_place& place = host_sandbox.places[host_sandbox.count++];
  place.path = real;
  if (kind == host_place_kind::name_prefix) place.path += (place.path == "/" ? "" : "/") + start;
  place.kind = kind;
  place.writable = writable;
  place.plain = plain;
  return true;
}

int host_sandbox_decide(const char* path, host_file_operation operation) {
  if (!path || !*path) return ENOENT;
  if (host_sandbox.everything) return 0;
  char buffer[PATH_MAX];
  int r = host_resolve_path(path, host_sandbox_cwd().c_str(), buffer, sizeof buffer);
  if (r != 0) return r;
  // A rename or a removal acts on the name, never on what a link there leads to: it is judged
  // where the name stands (a link in the save folder is replaced or removed as any file there).
  const bool on_name = operation == host_file_operation::remove || operation == host_file_operation::rename_from ||
                       operation == host_file_operation::rename;
  const std::string entry = on_name ? host_entry_real(path) : "";
  const std::string real = entry.empty() ? buffer : entry;
  // The copies kept of the player's saves are no save of the module's: it may neither see nor
  // change them, nor move or remove a folder that holds them.
  const std::string keep = host_save_keeper_folder();
  if (!keep.empty() && (host_is_within(real, keep) ||
                        (host_is_within(keep, real) && operation != host_file_operation::read &&
                         operation != host_file_operation::stat && operation != host_file_operation::mkdir)))
    return EACCES;
  const host_place* best = host_place_of(real);
  bool writes = host_operation_writes(operation);
  if (best) {
    if (writes && !best->writable) return EACCES;
    // Nor may a read-only place inside be moved or removed with the folder that holds it.
    if (operation == host_file_operation::remove || operation == host_file_operation::rename_from ||
        operation == host_file_operation::rename) {
      for (int i = 0; i < host_sandbox.count; i++) {
        const host_place& p = host_sandbox.places[i];
        if (!p.writable && host_is_above(real, p)) return EACCES;
      }
    }
    return 0;
  }
  // The folders on the way to a place may be described, and made on the way to a writable one
  // (a save folder that does not exist yet).
  if (operation == host_file_operation::stat || operation == host_file_operation::mkdir) {
    for (int i = 0; i < host_sandbox.count; i++) {
      const host_place& p = host_sandbox.places[i];
      if (host_is_above(real, p) && (operation == host_file_operation::stat || p.writable)) return 0;
    }
  }
  return EACCES;
}

bool host_sandbox_plain_only(const char* path) {
  if (!path || !*path || host_sandbox.everything) return false;
  char real[PATH_MAX];
  if (host_resolve_path(path, host_sandbox_cwd().c_str(), real, sizeof real) != 0) return false;
  const host_place* place = host_place_of(real);
  return place && place->plain;
}

bool host_sandbox_waits_at(const char* path) {
  // From the host's own environment, which rule code cannot change, in a confined run or not.
  const char* pipe = getenv("PORT_PAD_PIPE");
  if (!path || !*path || !pipe || !*pipe) return false;
  char real[PATH_MAX], end[PATH_MAX];
  if (host_resolve_path(path, host_sandbox_cwd().c_str(), real, sizeof real) != 0) return false;
  for (const char* suffix : {".out", ".in"}) {
    std::string name = std::string(pipe) + suffix;
    if (host_resolve_path(name.c_str(), host_sandbox_cwd().c_str(), end, sizeof end) == 0 && strcmp(real, end) == 0)
      return true;
  }
  return false;
}

void host_sandbox_not_plain(const char* path, host_file_operation operation) {
  // The one line every reader says of it, with the module's path made printable.
  char line[1400];
  host_not_plain_line(line, sizeof line, host_printable_path(path).c_str(), operation == host_file_operation::write);
  host_refusal_line("%s", line);
}

int host_sandbox_check(const char* path, host_file_operation operation) {
  // Rule code reaches no file, wherever the path points: the module refuses it first, and this
  // holds even when rule code has written over the module's own record of that.
  if (host_rules_running()) {
    host_refusal_line("[host] file access refused: %s %s (rule code of gameplay pack %s is running)\n",
                      host_file_operation_name(operation), host_printable_path(path).c_str(), host_rules_pack());
    return EACCES;
  }
  int r = host_sandbox_decide(path, operation);
  if (r != EACCES) return r;
  // Answered as the open of a FIFO there is, so that every reader goes on as it does for one.
  if ((operation == host_file_operation::read || operation == host_file_operation::write) &&
      host_link_to_not_plain(path, operation)) {
    host_sandbox_not_plain(path, operation);
    return ENXIO;
  }
  host_refusal_line("[host] file access refused: %s %s (outside the game's folders or read only)\n",
                    host_file_operation_name(operation), host_printable_path(path).c_str());
  return EACCES;
}

void host_sandbox_fd_opened(int fd) {
  if (fd < 0) return;
  if (static_cast<size_t>(fd) >= host_sandbox.module_fds.size()) host_sandbox.module_fds.resize(fd + 1);
  host_sandbox.module_fds[fd] = true;
}

void host_sandbox_fd_closed(int fd) {
  if (fd >= 0 && static_cast<size_t>(fd) < host_sandbox.module_fds.size()) host_sandbox.module_fds[fd] = false;
}

int host_sandbox_fd_check(int fd, const char* operation) {
  if (host_sandbox.everything || (fd >= 0 && fd <= 2)) return 0;
  if (fd < 0) return EBADF;  // names nothing the host has open
  if (static_cast<size_t>(fd) < host_sandbox.module_fds.size() && host_sandbox.module_fds[fd]) return 0;
  if (host_rules_running()) {
    host_refusal_line("[host] file access refused: %s descriptor %d, which the module did not open (rule code of "
                      "gameplay pack %s is running)\n", operation, fd, host_rules_pack());
  } else {
    host_refusal_line("[host] file access refused: %s descriptor %d, which the module did not open\n", operation, fd);
  }
  return EBADF;
}

void host_sandbox_setup(int argc, char** argv) {
  host_sandbox_reset();
  using kind = host_place_kind;
  // The disc: its image, or its PS2 folder and executable (beside that folder unless PORT_ELF
  // names it), read only.
  host_add_env_place("PORT_DISC_IMAGE", "", kind::file, false, false, true);
  host_add_env_place("PORT_DISC_DIR", "", kind::folder, false, false, true);
  host_add_env_place("PORT_ELF", "", kind::file, false, false, true);
  const char* image = getenv("PORT_DISC_IMAGE");
  const char* dir = getenv("PORT_DISC_DIR");
  bool has_dir = dir && *dir;
  if (!has_dir && !(image && *image)) host_sandbox_add("disc/PS2", kind::folder, false, true);
  const char* elf = getenv("PORT_ELF");
  if (!(elf && *elf) && !(image && *image && !has_dir)) {
    std::string beside = std::string(has_dir ? dir : "disc/PS2") + "/../QXPT_904.17";
    host_sandbox_add(beside.c_str(), kind::file, false, true);
  }

  // The save folder (its reports folder, plugins.json and the memory cards lie inside it), and
  // the installed packs, read only even where they lie inside the save folder.
  std::string save = host_save_dir();
  host_sandbox_add(save.c_str(), kind::folder, true, true);
  const char* plugins = getenv("PORT_PLUGIN_DIR");
  std::string packs = plugins && *plugins ? std::string(plugins) : save + "/plugins";
  host_sandbox_add(packs.c_str(), kind::folder, false, true);
  host_save_keeper_setup(save.c_str(), packs.c_str());

  if (const char* settings = host_settings_folder(); settings && *settings) {
    std::string ini = std::string(settings) + "/game.ini";
    host_sandbox_add(ini.c_str(), kind::file, true, true);
  }

  // Diagnostic outputs, each exactly as the module names it from its variable.
  for (const char* variable : {"PORT_FD", "PORT_FD_PAD", "PORT_BOOT_ADAPTERS", "PORT_BOOT_STATE_HASH",
                               "PORT_BOOT_TIMING_SERIES", "PORT_BOOT_DUMP", "PORT_BOOT_PICTURE_HASH"})
    host_add_env_place(variable, "", kind::file, true);
  host_add_env_place("PORT_BOOT_RAMDUMP", "_", kind::name_prefix, true, true);
  host_add_env_place("PORT_TEX_DUMP", ".txt", kind::file, true, true);
  host_add_env_place("PORT_TEX_DUMP", "_", kind::name_prefix, true, true);
  if (getenv("PORT_BOOT_SHOTS")) host_sandbox_add("shot_", kind::name_prefix, true);
  // The pad pipe's two ends, and its folder: the driving program names the files its "s"
  // command writes, relative to the folder it made the pipes in.
  if (const char* pipe = getenv("PORT_PAD_PIPE"); pipe && *pipe) {
    host_add_env_place("PORT_PAD_PIPE", ".out", kind::file, true);
    host_add_env_place("PORT_PAD_PIPE", ".in", kind::file, true);
    std::string base = pipe;
    size_t slash = base.rfind('/');
    host_sandbox_add(slash == std::string::npos ? "." : base.substr(0, slash + 1).c_str(), kind::folder, true);
  }

  // The module's arguments name files it reads (a capture).
  for (int i = 1; i < argc; i++)
    if (argv[i] && *argv[i]) host_sandbox_add(argv[i], kind::file, false);
}
