#include "host/pack_stop_status.h"

#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <atomic>

#include "host/gameplay_pack.h"
#include "host/json.h"
#include "host/report_text.h"
#include "host/rules_frame_bound.h"
#include "host/rules_record.h"
#include "host/run_kind.h"
#include "host/saves/files_at.h"
#include "port/plugins/pack_text.h"
#include "port/plugins/plugin_status.h"

// A crash may end the run at any moment, so the file is written as the crash handler may write it:
// from entries read beforehand, composed in static buffers, with plain open, write, fsync and
// renameat. Every stop writes it this one way.
namespace {

constexpr int host_status_max = 32;  // the boot's own bound

// A reason holds a stop's words and the slow frames' closing words after them.
constexpr int host_reason_max = 640;

struct host_status_entry {
  char id[64];
  const char* state;
  char reason[host_reason_max];
};

struct host_status_record {
  host_status_entry entries[host_status_max];
  int count;
  char folder[1100];  // the save folder
  // Each entry takes at most its escaped texts (6 bytes a byte) and 40 bytes of its own.
  char text[64 + host_status_max * (6 * (64 + host_reason_max) + 64)];
  char reason[host_reason_max];
};
host_status_record host_status;

// One writer at a time, and one stop per run: the first stands, as its report does (a crash while
// a stop writes the file, or after, leaves that stop's file).
enum : int { host_status_idle, host_status_busy, host_status_written };
std::atomic<int> host_status_state{host_status_idle};
std::atomic<bool> host_status_taken{false};

bool host_status_begin() {
  int idle = host_status_idle;
  return host_status_state.compare_exchange_strong(idle, host_status_busy);
}

// The states the file may hold, as the status writer keeps them (a pointer, not a copy).
const char* host_status_known(const char* state) {
  for (const char* s : {port_pack_loaded, port_pack_refused, port_pack_not_used, port_pack_stopped,
                        port_pack_ran_before_stop, port_pack_on_at_stop})
    if (strcmp(state, s) == 0) return s;
  return nullptr;
}

// A text as the status file keeps it: through the pack-text rule, cut to the entry's buffer.
void host_status_copy(char* out, size_t size, const char* text) {
  port_pack_text(text, out, static_cast<uint32_t>(size));
}

// The entries of the save folder's file as the boot wrote them; false without a save folder.
bool host_status_read() {
  host_status.count = 0;
  const char* save = host_save_dir();
  if (!save || !save[0]) return false;
  host_text folder(host_status.folder, sizeof host_status.folder);
  folder.add(save);
  if (folder.overflow) return false;
  host_json* file = host_json_read_file(save, "plugin-status.json");
  if (file && host_json_int(file, "format", 0) == 1) {
    const host_json* packs = host_json_member(file, "packs");
    for (const host_json* e = packs && packs->type == host_json_array ? packs->child : nullptr;
         e && host_status.count < host_status_max; e = e->next) {
      const char* state = host_status_known(host_json_text(e, "state"));
      if (!state || !host_json_text(e, "id")[0]) continue;
      host_status_entry& entry = host_status.entries[host_status.count++];
      host_status_copy(entry.id, sizeof entry.id, host_json_text(e, "id"));
      entry.state = state;
      host_status_copy(entry.reason, sizeof entry.reason, host_json_text(e, "reason"));
    }
  }
  host_json_free(file);
  return true;
}

// A JSON string as the game's status writer puts it.
void host_status_put_string(host_text& t, const char* s) {
  char quoted[6 * host_reason_max + 3];
  uint32_t n = port_plugin_status_string(quoted, 0, sizeof quoted, s);
  if (n > sizeof quoted) {
    t.overflow = true;
    return;
  }
  t.add_n(quoted, n);
}

// The entry of the pack, or null.
host_status_entry* host_status_entry_of(const char* pack) {
  for (int i = 0; i < host_status.count; i++)
    if (strcmp(host_status.entries[i].id, pack) == 0) return &host_status.entries[i];
  return nullptr;
}

// The pack's entry in the state and with the reason given, in place or added after the others;
// false when there is no room. Async-signal-safe.
bool host_status_set(host_status_entry* mine, const char* pack, const char* state, const char* reason) {
  if (!mine) {
    if (host_status.count == host_status_max) return false;
    mine = &host_status.entries[host_status.count++];
    host_status_copy(mine->id, sizeof mine->id, pack);
  }
  mine->state = state;
  host_status_copy(mine->reason, sizeof mine->reason, reason);
  return true;
}

// The entries written to the file through its temporary sibling. Async-signal-safe.
void host_status_flush();

// The pack's entry in the state and with the reason given, and the file written. Async-signal-safe.
void host_status_write(const char* pack, const char* state, const char* reason, bool verdict = false) {
  host_status_entry* mine = host_status_entry_of(pack);
  // A verdict already in the file stands: the boot refused the pack, or this run's first stop
  // wrote "stopped"; only the game's stop on the pack's bytes (VERDICT) is written over the
  // boot's "loaded".
  if (!verdict && mine && (mine->state == port_pack_refused || mine->state == port_pack_stopped)) return;
  if (host_status_set(mine, pack, state, reason)) host_status_flush();
}

void host_status_flush() {
  host_text t(host_status.text, sizeof host_status.text);
  t.add("{\"format\":1,\"packs\":[");
  for (int i = 0; i < host_status.count; i++) {
    const host_status_entry& e = host_status.entries[i];
    t.add(i ? ",{\"id\":" : "{\"id\":");
    host_status_put_string(t, e.id);
    t.add(",\"state\":");
    host_status_put_string(t, e.state);
    t.add(",\"reason\":");
    host_status_put_string(t, e.reason);
    t.add("}");
  }
  t.add("]}\n");
  if (t.overflow) return;
  int dir = open(host_status.folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  // A part made new in the folder's descriptor, as the save layer makes its parts: nothing another
  // put at its name (a link to a file elsewhere, symbolic or hard) is written through. What stands
  // at a part of this pid is one a write of this run, or of a gone run of the same pid, left when
  // cut off (one writer at a time): the name is taken away, never what a link there leads to.
  char part_name[48];
  host_text part(part_name, sizeof part_name);
  part.add(".plugin-status.json.part-").add_dec(static_cast<uint64_t>(getpid()));
  int fd = host_at_make_new(dir, part.p, O_WRONLY, 0644);
  if (fd >= 0) {
    bool ok = host_write_all(fd, t.p, t.len) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (!ok || renameat(dir, part.p, dir, "plugin-status.json") != 0) unlinkat(dir, part.p, 0);
    else fsync(dir);
  }
  close(dir);
}

// What the slow frames' line said before the stop, as they closed, after the stop's own words in
// the reason (cut, never inside a character, to leave room for them). Async-signal-safe.
void host_status_add_slow(char* reason, size_t size) {
  static char closing[host_reason_max];
  if (!host_pack_slow_closing(closing, sizeof closing)) return;
  size_t k = strlen(closing), n = strlen(reason);
  if (k + 2 >= size) return;
  if (n + 2 + k >= size) {
    n = size - 3 - k;
    while (n > 0 && (static_cast<unsigned char>(reason[n]) & 0xC0) == 0x80) n--;
  }
  memcpy(reason + n, "; ", 2);
  memcpy(reason + n + 2, closing, k + 1);
}

// The pack an end is written for: the one whose rule code ran, else the one loaded.
const char* host_status_pack() { return host_rules_suspect()[0] ? host_rules_suspect() : host_gameplay_pack(); }

// The entry for the stop with message, over the entries read last. Async-signal-safe.
void host_status_record_stop(const char* message) {
  const char* pack = host_status_pack();
  if (!pack[0]) return;
  // The game's stop on the pack's own bytes says what the pack did, wherever rule code was.
  const char *stop_state = nullptr, *stop_reason = nullptr;
  if (host_gameplay_stop(nullptr, &stop_state, &stop_reason)) {
    host_status_copy(host_status.reason, sizeof host_status.reason, stop_reason);
    host_status_add_slow(host_status.reason, sizeof host_status.reason);
    host_status_write(pack, stop_state, host_status.reason, true);
    return;
  }
  bool inside = host_rules_stopped_in_call();
  const char* state = inside ? port_pack_stopped : host_rules_suspect()[0] ? port_pack_ran_before_stop : port_pack_on_at_stop;
  const char* said = inside && host_rules_stop_reason()[0] ? host_rules_stop_reason() : message;
  // The message's own words on the pack are what this entry says: taken off before the cut, so a
  // long message or pack name leaves no piece of them.
  size_t n = strlen(said);
  for (const char* note : {host_rules_cause_note(), host_rules_suspect_note()}) {
    size_t k = strlen(note);
    if (k && n > k && memcmp(said + n - k, note, k) == 0) n -= k;
  }
  port_pack_text_bytes(reinterpret_cast<const uint8_t*>(said), static_cast<uint32_t>(n), host_status.reason,
                       sizeof host_status.reason);
  host_status_add_slow(host_status.reason, sizeof host_status.reason);
  host_status_write(pack, state, host_status.reason);
}

}  // namespace

namespace {
// The run's standing note and its pack, written once on the module's thread.
char host_standing_pack[64];
char host_standing_reason[host_reason_max];
}  // namespace

void host_pack_status_note(const char* pack, const char* reason) {
  if (!pack || !pack[0] || !host_status_begin()) return;
  char joined[host_reason_max];
  if (host_standing_reason[0] && strcmp(pack, host_standing_pack) == 0 && strcmp(reason, host_standing_reason) != 0) {
    snprintf(joined, sizeof joined, "%s; %s", host_standing_reason, reason);
    reason = joined;
  }
  if (host_status_read()) host_status_write(pack, port_pack_loaded, reason);
  // A note is no stop: the run's first stop still writes its own entry over it.
  host_status_state.store(host_status_idle);
}

void host_pack_status_note_standing(const char* pack, const char* reason) {
  if (!pack || !pack[0]) return;
  if (!host_standing_reason[0]) {
    snprintf(host_standing_pack, sizeof host_standing_pack, "%s", pack);
    snprintf(host_standing_reason, sizeof host_standing_reason, "%s", reason);
  }
  host_pack_status_note(pack, reason);
}

void host_pack_status_add(const host_pack_verdict* verdicts, int count) {
  if (count <= 0 || !host_status_begin()) return;
  if (host_status_read()) {
    bool added = false;
    for (int i = 0; i < count; i++) {
      const char* state = host_status_known(verdicts[i].state);
      // The module's verdict on an id stands: no pack gets two.
      if (state && !host_status_entry_of(verdicts[i].id))
        added = host_status_set(nullptr, verdicts[i].id, state, verdicts[i].reason) || added;
    }
    if (added) host_status_flush();
  }
  host_status_state.store(host_status_idle);
}

void host_pack_stop_record(const char* message) {
  if (!host_gameplay_pack()[0] && !host_rules_suspect()[0]) return;
  if (!host_status_begin()) return;
  if (host_status_read()) host_status_record_stop(message);
  host_status_state.store(host_status_written);
}

void host_pack_stop_prepare() {
  // A run's first frame: no standing note of another run's.
  host_standing_pack[0] = host_standing_reason[0] = 0;
  // Packs load at boot only: without one now, no stop will have one to record.
  if (!host_gameplay_pack()[0] || !host_status_begin()) return;
  host_status_taken.store(host_status_read());
  host_status_state.store(host_status_idle);
}

void host_pack_stop_record_in_signal(const char* message) {
  if (!host_status_taken.load() || !host_status_begin()) return;
  host_status_record_stop(message);
  host_status_state.store(host_status_written);
}

void host_pack_end_record_in_signal(const char* message) {
  if (!host_status_taken.load() || !host_status_begin()) return;
  if (const char* pack = host_status_pack(); pack[0]) {
    host_status_copy(host_status.reason, sizeof host_status.reason, message);
    host_status_add_slow(host_status.reason, sizeof host_status.reason);
    host_status_write(pack, port_pack_ended_by_signal, host_status.reason);
  }
  host_status_state.store(host_status_written);
}
