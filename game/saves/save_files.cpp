// The save files. Saves go to ordinary files in the save folder unless the player asks for the
// console's card screens. A file is read whole into the work buffer and handed to the image
// check; a write goes to a temporary sibling that is flushed and renamed over the file (the host's
// rename commits the contents before it moves them and the folder after, so the write syncs
// once), so a run killed at any moment leaves the old file or the whole new one; the temporary
// file such a run leaves is removed at the next boot's load. A file that exists but is refused is
// copied aside before anything can replace it.
#include "game/saves/save_files.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data_symbols.h"
#include "port/fileio/whole_file_write.h"
#include "port/plugins/pack_text.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/frame_loop.h"

extern "C" {
int32_t port_save_flow = -1;
int32_t port_save_log_on = -1;
char port_save_default_dir[1024];
uint8_t port_default_system_image[system_image_size];
uint8_t port_default_system_kept;
}

namespace {

constexpr uint32_t temp_path_size = 1040;  // the path, ".tmp" and the end
// Numbered copies of a damaged file: a player who gathers more loses the oldest first.
constexpr int32_t damaged_copies = 999;

bool set_and_not_empty(const char* v) { return v != nullptr && v[0] != 0; }

// A path or a cause naming one as the lines print it: the save folder's and the card files' names
// are chosen by whoever made them (rule code can write the card names), so their bytes go through
// the pack-text rule.
struct shown {
  char text[port_pack_text_max(temp_path_size + 64) + 1];
  explicit shown(const char* raw) { port_pack_text(raw, text, sizeof text); }
};

// The bytes stored for the kind: its mc_data_size entry, or the image's own size when the entry
// is below it or would run the work buffer out of module memory; 0 when neither serves.
uint32_t stored_size(int32_t kind) {
  uint32_t image = save_image_size(kind);
  uint32_t size = mc_data_size[kind];
  if (size >= image && save_buffer(size) != nullptr) return size;
  port_asm_hole("mc_data_size");
  if (image == 0 || save_buffer(image) == nullptr) return 0;
  return image;
}



using written = port_file_written;

void report_write_failure(const char* path, written step, int error) {
  // Only the temporary file is opened; the rename after it names the file itself.
  char temp[temp_path_size];
  snprintf(temp, sizeof temp, "%s.tmp", path);
  port_save_report_write_failure(path, step == written::not_opened ? temp : path, error);
}

// Writes n bytes as the whole file at path through path.tmp, saying so on a failure.
written write_whole(const char* path, const uint8_t* data, uint32_t n) {
  int error = 0;
  written w = port_write_whole_file(path, data, n, &error);
  if (w != written::whole) report_write_failure(path, w, error);
  return w;
}

// The whole file at path in a fresh heap block (n bytes); nullptr when it cannot be read.
uint8_t* read_whole(const char* path, uint32_t& n) {
  struct stat st;
  if (stat(path, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 || st.st_size > 0x7FFFFFFF) return nullptr;
  n = static_cast<uint32_t>(st.st_size);
  FILE* f = fopen(path, "rb");
  if (f == nullptr) return nullptr;
  uint8_t* data = static_cast<uint8_t*>(malloc(n != 0 ? n : 1));
  if (data != nullptr && fread(data, 1, n, f) != n) {
    free(data);
    data = nullptr;
  }
  fclose(f);
  return data;
}

// The files the save kinds share: the system file (its kind and the edit kinds), the network
// file, a replay's file (its record and its list entry), the numbered data files.
constexpr int32_t save_files = 2 + replay_slots + 2;
int32_t file_of(int32_t kind) {
  if (kind == kind_network) return 1;
  if (kind >= kind_replay && kind < kind_replay + replay_slots) return 2 + kind - kind_replay;
  if (kind >= kind_replay_info && kind < kind_replay_info + replay_slots) return 2 + kind - kind_replay_info;
  if (kind > kind_groove_merge) return 2 + replay_slots + kind - kind_groove_merge - 1;
  return 0;
}

// The files of the save folder it names whose damaged bytes could not be copied aside: this run
// writes nothing over them. Another save folder starts with none marked.
struct unkept_files {
  char folder[save_path_size];
  bool file[save_files];
};
unkept_files unkept_marks;

bool& unkept(int32_t kind) {
  const char* folder = port_save_dir();
  if (strcmp(unkept_marks.folder, folder) != 0) {
    memset(&unkept_marks, 0, sizeof unkept_marks);
    snprintf(unkept_marks.folder, sizeof unkept_marks.folder, "%s", folder);
  }
  return unkept_marks.file[file_of(kind)];
}

void copy_name(const char* path, int32_t number, char (&copy)[temp_path_size]) {
  if (number == 1) {
    snprintf(copy, sizeof copy, "%s.bad", path);
  } else {
    snprintf(copy, sizeof copy, "%s.bad%d", path, number);
  }
}

// Keeps a refused file as the first of "<file>.bad", "<file>.bad2", ... that is free or already
// holds the same bytes, so reading the same damaged file again adds no copy. With every number
// taken, the oldest copy (by its time, the lowest number among equals) is given up for it, said
// so; a file that cannot be copied at all is left as it is for the rest of the run.
void keep_damaged(int32_t kind, const char* path, const char* why) {
  uint32_t n = 0;
  uint8_t* data = read_whole(path, n);
  if (data == nullptr) return;
  char copy[temp_path_size];
  int32_t oldest = 0;
  long long oldest_time = 0;
  bool kept = false, tried = false;
  for (int32_t i = 1; i <= damaged_copies && !kept && !tried; i++) {
    copy_name(path, i, copy);
    struct stat st;
    if (stat(copy, &st) != 0) {
      tried = true;
      kept = write_whole(copy, data, n) == written::whole;
      continue;
    }
    uint32_t m = 0;
    uint8_t* other = read_whole(copy, m);
    kept = other != nullptr && m == n && memcmp(other, data, n) == 0;
    // Only a file of ours may be given up: a folder or a file that cannot be read stays.
    if (other != nullptr && (oldest == 0 || static_cast<long long>(st.st_mtime) < oldest_time)) {
      oldest = i;
      oldest_time = static_cast<long long>(st.st_mtime);
    }
    free(other);
  }
  if (kept) {
    fprintf(stderr, "[save] %s: damaged (%s), kept as %s\n", shown(path).text, why, shown(copy).text);
  } else if (!tried && oldest != 0) {
    copy_name(path, oldest, copy);
    kept = write_whole(copy, data, n) == written::whole;
    if (kept) {
      fprintf(stderr,
              "[save] %s: damaged (%s), kept as %s: every name up to .bad%d was taken, so the oldest copy, "
              "which that name held, is given up\n",
              shown(path).text, why, shown(copy).text, damaged_copies);
    }
  }
  if (!kept) {
    unkept(kind) = true;
    fprintf(stderr, "[save] %s: damaged (%s), and no copy of it could be made; it stays as it is, unwritten "
            "this run\n", shown(path).text, why);
  }
  free(data);
}

}  // namespace

void port_save_make_folders(const char* dir) {
  char prefix[save_path_size];
  snprintf(prefix, sizeof prefix, "%s", dir);
  for (char* p = prefix + 1; *p != 0; p++) {
    if (*p != '/') continue;
    *p = 0;
    mkdir(prefix, 0755);
    *p = '/';
  }
  mkdir(prefix, 0755);
}

void port_save_sync_folder(const char* path) {
  char folder[save_path_size];
  port_folder_of(path, folder, sizeof folder);
  int fd = open(folder, O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

void port_save_remove_stale_temporary(int32_t kind) {
  char path[save_path_size], temp[temp_path_size];
  port_save_path(kind, path);
  snprintf(temp, sizeof temp, "%s.tmp", path);
  struct stat st;
  if (stat(temp, &st) != 0 || !S_ISREG(st.st_mode)) return;  // a folder of that name is not ours
  if (unlink(temp) == 0) fprintf(stderr, "[save] %s: left by an interrupted write, removed\n", shown(temp).text);
}

void port_save_report_write_failure(const char* path, const char* failed_at, int error) {
  char cause[temp_path_size + 64];
  port_write_failure_cause(path, failed_at, error, cause, sizeof cause);
  fprintf(stderr, "[save] cannot write %s: %s\n", shown(path).text, shown(cause).text);
}

void port_save_keep_refused(int32_t kind, const char* why) {
  if (!save_kind_valid(kind)) return;
  char path[save_path_size];
  port_save_path(kind, path);
  keep_damaged(kind, path, why);
}

extern "C" {

int32_t port_save_card_flow() {
  if (port_save_flow == 0 || port_save_flow == 1) return port_save_flow;
  const char* flow = getenv("PORT_SAVE_FLOW");
  if (set_and_not_empty(flow)) {
    port_save_flow = strcmp(flow, "card") == 0 ? 1 : 0;
  } else {
    port_save_flow = set_and_not_empty(getenv("PORT_BOOT_PAD")) ? 1 : 0;
  }
  return port_save_flow;
}

const char* port_save_dir() {
  // Once the boot has taken the folder, strings rewritten in memory later do not move the saves.
  if (port_boot_save_dir[0] != 0) return port_boot_save_dir;
  const char* dir = getenv("PORT_SAVE_DIR");
  if (set_and_not_empty(dir)) return dir;
  if (port_save_default_dir[0] == 0) snprintf(port_save_default_dir, sizeof port_save_default_dir, "save");
  return port_save_default_dir;
}

int32_t port_save_path(int32_t kind, char* buffer) {
  const char* dir = port_save_dir();
  if (kind == kind_network) return snprintf(buffer, save_path_size, "%s/network.sav", dir);
  if (kind >= kind_replay && kind < kind_replay + replay_slots) {
    return snprintf(buffer, save_path_size, "%s/replay%d.sav", dir, kind - kind_replay);
  }
  if (kind >= kind_replay_info && kind < kind_replay_info + replay_slots) {
    return snprintf(buffer, save_path_size, "%s/replay%d.sav", dir, kind - kind_replay_info);
  }
  if (kind > kind_groove_merge) return snprintf(buffer, save_path_size, "%s/data%d.sav", dir, kind);
  return snprintf(buffer, save_path_size, "%s/system.sav", dir);
}

void port_save_log(const char* operation, int32_t kind, int32_t result) {
  if (port_save_log_on < 0) {
    const char* v = getenv("PORT_SAVE_LOG");
    port_save_log_on = v != nullptr && v[0] != 0 && v[0] != '0' ? 1 : 0;
  }
  if (port_save_log_on == 0) return;
  char line[96 + 2 * sizeof CS_Option_Work];
  int n = snprintf(line, sizeof line, "[save] %s kind %d -> %d options ", operation, kind, result);
  if (n < 0 || static_cast<size_t>(n) >= sizeof line) return;
  for (uint32_t i = 0; i < sizeof CS_Option_Work; i++) n += snprintf(line + n, sizeof line - n, "%02x", CS_Option_Work[i]);
  fprintf(stderr, "%s\n", line);
}

int32_t port_save_file_read(int32_t kind) {
  if (!save_kind_valid(kind)) return bup_failed;
  if (kind >= kind_replay_info && kind < kind_replay_info + replay_slots) {
    memset(ReplayInfo + replay_info_size * (kind - kind_replay_info), 0, replay_info_size);
  }
  uint32_t size = stored_size(kind);
  if (size == 0) return bup_failed;
  char path[save_path_size];
  port_save_path(kind, path);
  FILE* f = fopen(path, "rb");
  if (f == nullptr) {
    unkept(kind) = false;
    return bup_no_file;
  }
  struct stat st;
  if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {  // a folder of that name holds no save
    fclose(f);
    unkept(kind) = false;
    return bup_no_file;
  }
  uint8_t* buffer = save_buffer(size);
  memset(buffer, 0, size);
  uint32_t got = static_cast<uint32_t>(fread(buffer, 1, size, f));
  fclose(f);
  if (got < size) {
    keep_damaged(kind, path, "short");
    return bup_failed;
  }
  int32_t result = anal_vms_image(kind) < 0 ? bup_failed : bup_done;
  if (result != bup_done) {
    keep_damaged(kind, path, "failed check");
  } else {
    unkept(kind) = false;
  }
  if (result == bup_done && st.st_size > static_cast<off_t>(size)) {
    // A file from elsewhere with more than a save: the save is read, the rest left in the file.
    fprintf(stderr, "[save] %s: read, the %lld bytes after its %u ignored\n", shown(path).text,
            static_cast<long long>(st.st_size) - size, size);
  }
  port_save_log("load", kind, result);
  return result;
}

int32_t port_save_file_write(int32_t kind) {
  if (!save_kind_valid(kind)) return bup_failed;
  uint32_t size = stored_size(kind);
  if (size == 0) return bup_failed;
  make_savedata(kind);
  port_save_make_folders(port_save_dir());
  char path[save_path_size];
  port_save_path(kind, path);
  if (unkept(kind)) {
    fprintf(stderr, "[save] cannot write %s: its damaged bytes could not be copied aside, so it is kept as it is\n",
            shown(path).text);
    return bup_failed;
  }
  written w = write_whole(path, save_buffer(size), size);
  if (w == written::not_opened) return bup_failed;
  int32_t result = w == written::whole ? bup_done : bup_failed;
  port_save_log("save", kind, result);
  return result;
}

int32_t psw_bit4_ck(int32_t player) {
  if (player < 0 || player >= static_cast<int32_t>(sizeof Psw / sizeof Psw[0])) return 0;
  return (Psw[player].sw_new >> 4) & 1;
}

int32_t psw_bit5_ck(int32_t player) {
  if (player < 0 || player >= static_cast<int32_t>(sizeof Psw / sizeof Psw[0])) return 0;
  return (Psw[player].sw_new >> 5) & 1;
}

}  // extern "C"
