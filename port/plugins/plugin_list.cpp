// Start-up reading of the gameplay packs: the enabled list of the save folder, each enabled
// pack's manifest with its checks in order, and the first acceptable pack made active. Every
// refusal is one line naming the pack and its reason; the next pack is then tried as if the
// refused one had never been seen. What became of each pack is also kept for the launcher, in
// the save folder's status file; nothing else is written into the plugins or save folders.
#include "port/plugins/plugin_list.h"

#include <stdarg.h>
#include <stdlib.h>
#include <string.h>

#include "port/disc/disc.h"
#include "port/host_imports.h"
#include "port/plugins/afs_entry_files.h"
#include "port/plugins/data_patches.h"
#include "port/plugins/gameplay_state.h"
#include "port/plugins/json_reader.h"
#include "port/plugins/manifest_rules.h"
#include "port/plugins/pack_text.h"
#include "port/plugins/plugin_status.h"
#include "port/plugins/rule_calls.h"
#include "port/runtime/module_address.h"
#include "port/runtime/run_places.h"

namespace plugin_list {
port_direct<uint32_t(const char*, const char*), ::port_rules_load> port_rules_load;
port_direct<void(), ::port_rules_reset> port_rules_reset;
port_direct<int32_t(), ::port_rules_hooks> port_rules_hooks;
}  // namespace plugin_list

FILE* port_plugin_lines;

namespace {
// The refusal of a pack's archive folder or entry file, or of a file of it that is no plain file,
// which names them.
char afs_reason[port_afs_reason_size];
}  // namespace

namespace {

constexpr uint32_t path_size = port_pack_path_size;
// The rules let through no more records than the state holds.
static_assert(gameplay_afs_records == port_manifest_afs_max);
static_assert(port_disc_path_size == 512 && port_afs_folder_max < sizeof gameplay_state.afs[0].folder);

// A line's ids, versions, names and reasons are the pack's bytes: the whole line is printed as a
// pack's text, its own closing newline aside.
void line(const char* format, ...) __attribute__((format(printf, 1, 2)));
void line(const char* format, ...) {
  va_list args, again;
  va_start(args, format);
  va_copy(again, args);
  int length = vsnprintf(nullptr, 0, format, args);
  va_end(args);
  char* raw = length > 0 ? static_cast<char*>(malloc(static_cast<size_t>(length) + 1)) : nullptr;
  uint32_t size = raw ? port_pack_text_max(static_cast<uint32_t>(length)) + 1 : 0;
  char* shown = raw ? static_cast<char*>(malloc(size)) : nullptr;
  if (shown) {
    vsnprintf(raw, static_cast<size_t>(length) + 1, format, again);
    bool newline = raw[length - 1] == '\n';
    if (newline) raw[length - 1] = 0;
    port_pack_text(raw, shown, size);
    fprintf(port_plugin_lines ? port_plugin_lines : stderr, "%s%s", shown, newline ? "\n" : "");
  }
  va_end(again);
  free(raw);
  free(shown);
}

// Formats into the buffer; false when the text would not fit whole.
bool join(char* out, size_t size, const char* a, const char* b) {
  int n = snprintf(out, size, "%s/%s", a, b);
  return n >= 0 && static_cast<size_t>(n) < size;
}

int32_t hooks_bound() { return gameplay_state.rules[0] ? plugin_list::port_rules_hooks() : 0; }

// A gameplay manifest: the rules every reader of it shares, then what only the game can do: the
// archive entries taken (their folders and files there, as the launcher's import judges them),
// the data patches loaded and the rule module bound. 0 when the pack is
// taken, else the reason.
const char* take_pack(const port_json_node* root, const char* id, const char* pack) {
  if (const char* reason = port_manifest_check(root, id, port_reader_game)) return reason;
  const port_json_node* gameplay = port_json_member(root, "gameplay");

  char path[path_size];
  if (const port_json_node* afs = port_json_member(gameplay, "afs")) {
    for (const port_json_node* record = afs->first; record; record = record->next) {
      const port_json_node* entries = port_json_member(record, "entries");
      GAMEPLAY_AFS& taken = gameplay_state.afs[gameplay_state.afs_used];
      if (!join(taken.folder, sizeof taken.folder, pack, port_json_str(record, "dir")) ||
          strlen(taken.folder) > port_afs_folder_max) {
        memset(taken.folder, 0, sizeof taken.folder);
        return "path too long";
      }
      if (const char* reason = port_afs_record_files(record, pack, afs_reason, sizeof afs_reason)) return reason;
      int32_t count = 0;
      for (const port_json_node* e = entries->first; e; e = e->next) count++;
      int32_t* numbers = static_cast<int32_t*>(calloc(count ? static_cast<size_t>(count) : 1, sizeof(int32_t)));
      if (!numbers) return "out of memory";
      taken.archive = port_json_int(record, "archive", -1);
      taken.entries = port_addr(numbers);
      taken.entry_count = count;
      gameplay_state.afs_used++;
      int32_t i = 0;
      for (const port_json_node* e = entries->first; e; e = e->next) numbers[i++] = static_cast<int32_t>(e->number);
    }
  }

  const char* patches = port_json_str(gameplay, "data_patches");
  if (patches[0]) {
    if (!join(path, sizeof path, pack, patches)) return "path too long";
    if (const char* reason = port_pack_file_not_plain(path, patches, "the data patches file its plugin.json names",
                                                      afs_reason, sizeof afs_reason))
      return reason;
    if (const char* reason = port_data_patches_load(path)) return reason;
  }
  const char* rules = port_json_str(gameplay, "rules");
  if (rules[0]) {
    if (!join(path, sizeof path, pack, rules)) return "path too long";
    if (const char* reason =
            port_pack_file_not_plain(path, rules, "the rule module its plugin.json names", afs_reason, sizeof afs_reason))
      return reason;
    // Last, so that its code runs only for a pack every other check has taken; the name is kept
    // first, so that the reset after a refusal unbinds the module.
    memcpy(gameplay_state.rules, rules, strlen(rules) + 1);
    uint32_t message = plugin_list::port_rules_load(path, id);
    if (message) return port_at<const char>(message);
  }
  return nullptr;
}

void refuse(const char* id, const char* reason) {
  line("plugins: %s refused: %s\n", id, reason);
  port_plugin_status_add(id, port_pack_refused, reason);
}

// One enabled id: read its manifest and take the pack when it is an acceptable gameplay pack.
void try_pack(const char* plugins, const char* id) {
  char pack[path_size], manifest[path_size];
  if (!join(pack, sizeof pack, plugins, id) || !join(manifest, sizeof manifest, pack, "plugin.json")) {
    refuse(id, "path too long");
    return;
  }
  // A link inside refuses the pack before any of its files is read, as the launcher's import does.
  char link[port_afs_reason_size];
  if (port_host_pack_link(pack, link, sizeof link)) {
    refuse(id, link);
    return;
  }
  uint32_t size = 0;
  int32_t status = port_read_ok;
  char* text = port_read_file_bounded(manifest, port_plugin_file_max, &size, &status);
  if (!text) {
    if (status == port_read_too_large) refuse(id, "plugin.json is too large");
    // A FIFO, a device or a socket in its place, which the host does not open: the launcher's words.
    if (status == port_read_not_plain) refuse(id, "no plugin.json");
    return;
  }
  port_json_node* root = port_json_parse_text(text, size);
  free(text);
  if (!root) {
    refuse(id, "plugin.json is not valid JSON");
    return;
  }
  const char* kind = port_json_str(root, "kind");
  if (strcmp(kind, "render") == 0) {
    refuse(id, "render plugins are retired: set VIDEO in the game's Options");
  } else if (strcmp(kind, "gameplay") != 0) {
    // Texture packs and other kinds are the host's or nobody's business.
  } else if (gameplay_state.id[0]) {
    char reason[128];
    snprintf(reason, sizeof reason, "gameplay plugin %s is already active", gameplay_state.id);
    line("plugins: %s not used: %s\n", id, reason);
    port_plugin_status_add(id, port_pack_not_used, reason);
  } else {
    // Said before the pack's rule code can run: from here on the host keeps the save files for it,
    // unless it is refused before any of its code runs.
    port_host_gameplay_pack(id);
    port_host_gameplay_pack_name(port_json_str(root, "name"));
    if (const char* reason = take_pack(root, id, pack)) {
      // Undo all that this pack set up; the next one starts from nothing.
      refuse(id, reason);
      port_gameplay_reset();
    } else {
      int32_t entries = 0;
      for (int32_t r = 0; r < gameplay_state.afs_used; r++) entries += gameplay_state.afs[r].entry_count;
      // The pack's start code has run and may have written over this list's copies of the id and
      // the count of data patches: the record, the line and the verdict take the host's.
      char taken[sizeof gameplay_state.id];
      if (!port_host_gameplay_pack_id(taken, sizeof taken)) snprintf(taken, sizeof taken, "%s", id);
      memcpy(gameplay_state.id, taken, strlen(taken) + 1);
      line("plugins: %s %s (gameplay): %d AFS entries, %d data patches, rules %s (%d hooks)\n", taken,
           port_json_str(root, "version"), entries, port_host_gameplay_patch_count(),
           gameplay_state.rules[0] ? gameplay_state.rules : "none", hooks_bound());
      port_plugin_status_add(taken, port_pack_loaded, "");
    }
  }
  port_json_free(root);
}

void ignored(const char* list) {
  line("plugins: %s ignored (unreadable or newer format): no plugins enabled\n", list);
}

// The enabled list: "plugins.json" in the base folder, the one the launcher writes and the host's
// texture-pack loader reads; a list anywhere else is not the player's. 0 when there is none or it
// is not to be used; *found tells whether there was a list at all.
port_json_node* read_list(const char* base, bool* found) {
  char path[path_size];
  uint32_t size = 0;
  int32_t status = port_read_not_opened;
  char* text = nullptr;
  if (join(path, sizeof path, base, "plugins.json")) {
    text = port_read_file_bounded(path, port_plugin_file_max, &size, &status);
  }
  *found = text || status != port_read_not_opened;
  if (!text) {
    if (status == port_read_too_large || status == port_read_not_plain) ignored(path);
    return nullptr;
  }
  port_json_node* root = port_json_parse_text(text, size);
  free(text);
  if (!port_plugin_list_usable(root)) {
    ignored(path);
    port_json_free(root);
    return nullptr;
  }
  return root;
}

}  // namespace

extern "C" {

int32_t port_gameplay_load(const char* base, const char* plugins) {
  port_gameplay_reset();
  if (!base || !base[0]) base = port_save_dir();
  if (!base) base = "";
  char folder[path_size];
  if (!plugins || !plugins[0]) {
    if (!join(folder, sizeof folder, base, "plugins")) return 0;
    plugins = folder;
  }

  port_plugin_status_clear();
  bool found = false;
  port_json_node* list = read_list(base, &found);
  // A list made by hand inside the plugins folder turns nothing on: said once, and this boot's
  // (empty) verdicts written, so that an older boot's do not stand.
  char stray[path_size];
  if (join(stray, sizeof stray, plugins, "plugins.json")) {
    if (FILE* f = fopen(stray, "rb")) {
      fclose(f);
      line("plugins: %s is not read: packs are turned on in the save folder's plugins.json (the launcher's Plugins tab)\n",
           stray);
      found = true;
    }
  }
  const char* ids[port_plugin_list_ids_max];
  int32_t count = port_plugin_list_ids(list, ids, port_plugin_list_ids_max);
  qsort(ids, static_cast<size_t>(count), sizeof ids[0], port_plugin_id_cmp);
  for (int32_t i = 0; i < count; i++) {
    // An id listed twice is one pack.
    if (i > 0 && strcmp(ids[i], ids[i - 1]) == 0) continue;
    try_pack(plugins, ids[i]);
  }
  port_json_free(list);
  if (!gameplay_state.id[0]) port_host_gameplay_pack("");
  // Written once the active pack's rule module was bound or refused: every verdict is final here.
  if (!base[0]) {
    // No save folder to keep it in.
  } else if (found) {
    port_plugin_status_write(base);
  } else {
    port_plugin_status_remove(base);
  }
  return gameplay_state.id[0] ? 1 : 0;
}

int32_t port_gameplay_stopped(int32_t kind, const char* reason) {
  // The host knows whether a pack is active: rule code can write gameplay_state.id.
  // The game's own lines go first, so that the stop's is the last the run prints.
  fflush(stdout);
  fflush(stderr);
  return port_host_pack_stop(kind, reason);
}

const char* port_gameplay_id() { return gameplay_state.id; }

const char* port_gameplay_rules() { return gameplay_state.rules; }

uint32_t port_gameplay_patch(int32_t index) {
  if (index < 0 || index >= gameplay_state.patch_count || !gameplay_state.patches) return 0;
  return port_addr(&gameplay_state.patches[index]);
}

int32_t port_gameplay_patch_count() { return gameplay_state.patch_count; }

void port_gameplay_reset() {
  // Never from inside the running pack's own rule call, whose module it would free.
  if (!port_host_place_due(port_place_gameplay_reset)) return;
  for (GAMEPLAY_AFS& a : gameplay_state.afs) free(port_at<void>(a.entries));
  free(gameplay_state.patch_buffer);
  free(gameplay_state.patches);
  plugin_list::port_rules_reset();
  memset(&gameplay_state, 0, sizeof gameplay_state);
}

}  // extern "C"
