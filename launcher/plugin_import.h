// Importing a plugin: a folder is copied, anything else is unpacked as a zip archive, into a fresh
// staging folder in the plugins folder, where it waits for the player to install or discard it.
#pragma once
#include <stdint.h>
#include <sys/types.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/pack_links.h"
#include "launcher/operations.h"

struct StagedPlugin {
  std::string id;
  std::string name;
  std::string version;
  std::string kind;
  std::optional<std::string> replaces;  // the installed version of the same id
  std::string staging;
  // For a gameplay pack: the other gameplay packs turned on now, {id, name}. The game uses one
  // gameplay pack at a time, so turning this one on turns them off (install_plugin_task).
  std::vector<std::pair<std::string, std::string>> gameplay_on;
};
void to_json(nlohmann::ordered_json& j, const StagedPlugin& p);

// The payload of "import-progress".
struct ImportProgressEvent {
  std::string name;
  std::optional<uint64_t> percent;  // none while the total is unavailable
};
void to_json(nlohmann::ordered_json& j, const ImportProgressEvent& e);

// True while an import runs; a second one is refused.
extern std::atomic<bool> plugin_importing;

// The page that started an import or holds a staged plugin can go away (its web process ended):
// the running import stops and removes its staging folder, and every staged plugin the page was
// still asking about is discarded, so nothing is left half-installed.
void page_lost(const std::string& save_folder);
// Staged plugins handed to the page and not yet installed or discarded.
void page_holds_staging(const std::string& staging);
void page_released_staging(const std::string& staging);
constexpr const char* import_cancelled = "The import was cancelled: the launcher's page stopped.";

// What one import may unpack; the defaults are the launcher's, tests lower them.
struct import_limits {
  uint64_t entries = 65536;
  uint64_t bytes = uint64_t(4) << 30;
  int depth = host_pack_depth_max;  // folder levels of a copied source
  uint64_t ask_above = uint64_t(1) << 30;  // a zip that unpacks to more asks the player first
};

// A byte count as a player reads it: "2.1 GB", "350.0 MB", "2.1 kB", "12 bytes" (powers of 1000).
std::string size_text(uint64_t bytes);

// Turns byte counts into "import-progress" events: each whole percent at most once, null when the
// total is unavailable.
class import_progress {
 public:
  import_progress(std::string name, std::function<void(const ImportProgressEvent&)> send)
      : name_(std::move(name)), send_(std::move(send)) {}
  void operator()(uint64_t done, uint64_t total);

 private:
  std::string name_;
  std::function<void(const ImportProgressEvent&)> send_;
  std::optional<uint64_t> last_sent_;
};

using progress_fn = std::function<void(uint64_t done, uint64_t total)>;

// The progress state of one import: bytes only grow, the total is fixed before copying starts.
struct import_state {
  uint64_t done = 0;
  uint64_t total = 0;  // 0: unavailable
  progress_fn progress;
  import_limits limits;
  std::function<bool()> cancelled;  // checked between pieces of work; none: never
  bool stopped() const { return cancelled && cancelled(); }
};

// The event's name for a source path: its last component, or the whole path when it has none.
std::string import_event_name(const std::string& source);
op_error import_plugin(const std::string& save_folder, const std::string& source, const progress_fn& progress,
                       StagedPlugin* staged, const import_limits& limits = {},
                       const std::function<bool()>& cancelled = {});
// The entry of both import commands: refuses a second import, asks before a large zip is
// unpacked, sends the first (null) event. A player who declines leaves staged->staging empty.
op_error import_guarded(launcher_shell& app, const std::string& source, StagedPlugin* staged,
                        const import_limits& limits = {});

// Copies a folder's files and folders; a symbolic link inside refuses the copy by its path, and so
// does a FIFO, a socket or a device ("it is no plain file"), never opened.
op_error copy_tree(const std::string& from, const std::string& to, import_state& state, int depth = 0);
uint64_t tree_size(const std::string& folder, int depth = 0);

// An output file whose every successful write adds its bytes to the import's count.
class ProgressWriter {
 public:
  ProgressWriter(int fd, import_state& state) : fd_(fd), state_(state) {}
  // 0 or an errno.
  int write(const char* data, size_t size);

 private:
  int fd_;
  import_state& state_;
};

// Reads up to `size` bytes of an entry: the count (0 at its end), or -1 with the reason.
using bounded_reader = std::function<ssize_t(void* buffer, size_t size, std::string* error)>;
// Copies an entry's bytes to the writer, never more than it declares: a zip can claim 10 bytes and
// inflate to gigabytes, so the bytes read are counted, not the claim trusted. All reads together
// ask for at most one byte past the claim, to tell a lying entry from an honest one, and that
// byte is never written. The reason, as the end of a sentence about the entry, on failure.
op_error copy_bounded(const bounded_reader& read, uint64_t declared, ProgressWriter& writer, import_state& state);

// A relative path in an archive, as the components it is made of; none when a component is not a
// plain name ("..", a root, a drive prefix, a "." at the start, a NUL). "\" separates as "/" does.
std::optional<std::string> safe_zip_path(const std::string& name);

// Deletes a folder with everything in it, ignoring failures; links are removed, never followed.
void remove_tree(const std::string& path);
