#include "host/rules_record.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <atomic>

#include "host/gameplay_pack.h"
#include "host/guest_memory.h"
#include "host/guest_runtime.h"
#include "host/imports.h"
#include "host/memory_snapshot.h"
#include "host/rules_guard.h"
#include "port/plugins/pack_text.h"
#include "port/plugins/rule_trap_texts.h"

namespace {

constexpr size_t host_rules_name_max = 64;
// A note on the suspect: its words and the text around them.
constexpr size_t host_rules_note_size = host_gameplay_pack_words_size + 128;

// One call into the module: the hook (or "start code", or nothing for a call the engine makes),
// the module function and the game function it is calling. The names are copied when the module
// hands a new address for them; the addresses are only the cache's keys.
struct host_rules_level {
  uint32_t place_at, function_name_at, game_at;
  int32_t function;
  // Entered inside the host's guarded load: only the host's flag makes a call start code, never
  // the place's name, which rule code can write over.
  bool start_code;
  char place[host_rules_name_max], function_name[host_rules_name_max], game[host_rules_name_max];
};

// Nests deeper than this (hooks reached through game functions that rule code called) keep the
// names of the deepest level recorded.
constexpr uint32_t host_rules_level_max = 32;

// Written by the module's thread only. The watchdog reads it from its own thread once no frame
// has come for seconds, when the module's thread is stuck and the record no longer changes; the
// depth, the count of outermost calls and the load's flag are atomic so that the rule clock's
// questions (is rule code running, is it the same call as before, is it start code) are always
// answered whole.
struct host_rules_state {
  char pack[host_rules_name_max];
  std::atomic<uint32_t> depth;
  std::atomic<uint32_t> calls;
  // One more for each guarded load.
  std::atomic<uint32_t> loads;
  host_rules_level levels[host_rules_level_max];
  // The first trap of a load's start code: the refusal's reason.
  bool trapped;
  char trap_reason[256];
  // The "[rules]" line of a stop, once printed, and the pack's part of it for its status.
  bool stopped;
  // The line of a run's end, once printed.
  bool ended;
  char line[512];
  char stop_reason[256];
  // Inside the guarded load: traps refuse the pack instead of ending the run.
  std::atomic<bool> guarded;
  // The guarded load's step has yet to begin: taken once by the step (port_host_rules_load_step).
  bool step_due;
  // The end of the module's own data (its constants among it).
  uint32_t data_end;
  char suspect[host_rules_name_max];
  // The pack whose rule code ran last, kept or refused since.
  char ran[host_rules_name_max];
  // Set as a load begins, cleared when the pack is refused (its memory is put back then).
  char loaded[host_rules_name_max];
  // Each names the pack as every end does (host_gameplay_pack_words), with room for the longest.
  char suspect_note[host_rules_note_size];
  char cause_note[host_rules_note_size];
  // The report's lines on the suspect: stopped inside its rule call, or after its code ran.
  char report_cause[host_rules_note_size];
  char report_after[host_rules_note_size];
};
host_rules_state host_rules;

}  // namespace

// The string at `address` as a pack's text (port/plugins/pack_text.h), as the module's own
// messages show module bytes. During a load, strings of the module's own data (its names are
// constants there) are read from the copy taken before the load: start code may have written
// over them.
void host_rules_copy(uint32_t address, char* out, size_t size) {
  host_guest_view view = host_guest_memory();
  if (host_rules.guarded.load(std::memory_order_relaxed) && address < host_rules.data_end) {
    const uint8_t* saved = host_snapshot_copy();
    if (saved) view = {const_cast<uint8_t*>(saved), host_snapshot_size()};
  }
  // Every byte shows as one at least: more than `size` of them never fit.
  uint32_t length = 0;
  if (address != 0 && address < view.size) {
    const uint8_t* at = view.base + address;
    size_t most = std::min<size_t>(view.size - address, size);
    const void* end = memchr(at, 0, most);
    length = static_cast<uint32_t>(end ? static_cast<const uint8_t*>(end) - at : most);
  }
  port_pack_text_bytes(view.base + (length ? address : 0), length, out, static_cast<uint32_t>(size));
}

namespace {

// A function type from its two numbers (pw_trap_type_code), as a hook's type text; "?" for
// numbers no type gives.
void host_rules_type_text(uint32_t bits, uint32_t counts, char* out, size_t size) {
  static constexpr char letters[] = {'F', 'f', 'I', 'i'};  // 0x7C..0x7F
  uint32_t params = counts & 0xFF, result = counts >> 8;
  if (params > 16 || result > 4 || size < 20) {
    snprintf(out, size, "?");
    return;
  }
  uint32_t n = 0;
  for (uint32_t i = 0; i < params; i++) out[n++] = letters[(bits >> (2 * i)) & 3];
  out[n++] = ':';
  out[n++] = result ? letters[result - 1] : 'v';
  out[n] = 0;
}

// One argument of a trap's text, from the trap's numbers.
void host_rules_trap_arg(const pw_trap_arg_use& use, const uint32_t (&values)[3], char* out, size_t size) {
  uint32_t v = values[use.value];
  const char* name = nullptr;
  const char* type = nullptr;
  switch (use.kind) {
    case pw_arg_number: snprintf(out, size, "%u", v); break;
    case pw_arg_hex: snprintf(out, size, "%x", v); break;
    case pw_arg_wait: snprintf(out, size, "%s", v < pw_wait_count ? pw_wait_names[v] : "a wait of no known kind"); break;
    case pw_arg_routine:
    case pw_arg_routine_type:
      if (!host_rules_callable_names(v, &name, &type)) {
        snprintf(out, size, "slot %u", v);
      } else {
        snprintf(out, size, "%s", use.kind == pw_arg_routine ? name : type);
      }
      break;
    case pw_arg_path: {
      // A path is the routine's argument, not a text: bounded and shown as its bytes are.
      char path[204];
      host_rules_copy(v, path, sizeof path);
      snprintf(out, size, "%s", path);
      break;
    }
    case pw_arg_type: host_rules_type_text(v, values[use.value + 1], out, size); break;
  }
}

// A trap's message: the host's own text of its kind, its "{}" filled from the trap's numbers.
void host_rules_trap_text(int32_t kind, const uint32_t (&values)[3], char* out, size_t size) {
  const pw_trap_text_entry* e = pw_trap_entry(kind);
  if (!e) {
    snprintf(out, size, "trap of no known kind %d", kind);
    return;
  }
  size_t n = 0;
  uint32_t arg = 0;
  for (const char* c = e->text; *c && n + 1 < size; c++) {
    if (c[0] == '{' && c[1] == '}' && arg < e->arg_count) {
      char part[256];
      host_rules_trap_arg(e->args[arg++], values, part, sizeof part);
      n += static_cast<size_t>(snprintf(out + n, size - n, "%s", part));
      if (n >= size) n = size - 1;
      c++;
    } else {
      out[n++] = *c;
    }
  }
  out[n] = 0;
}

void host_rules_copy_name(uint32_t address, uint32_t* cached, char (&out)[host_rules_name_max]) {
  if (*cached == address && address != 0) return;
  *cached = address;
  host_rules_copy(address, out, sizeof out);
}

host_rules_level* host_rules_innermost() {
  uint32_t depth = host_rules.depth.load(std::memory_order_relaxed);
  if (depth == 0) return nullptr;
  return &host_rules.levels[(depth < host_rules_level_max ? depth : host_rules_level_max) - 1];
}

// "hook NAME, function NAME, calling GAME": the place only when asked for, the function by its
// index when it has no export name, the game function while a call out runs.
void host_rules_culprit(const host_rules_level& l, bool with_place, char* out, size_t size) {
  char function[96] = "";
  if (l.function_name[0]) {
    snprintf(function, sizeof function, "function %s", l.function_name);
  } else if (l.function >= 0) {
    snprintf(function, sizeof function, "function %d", l.function);
  }
  int n = 0;
  if (with_place && l.place[0]) {
    n = snprintf(out, size, "%s%s%s%s", l.start_code ? "" : "hook ", l.place, function[0] ? ", " : "", function);
  } else {
    n = snprintf(out, size, "%s", function);
  }
  if (l.game[0] && n >= 0 && static_cast<size_t>(n) < size) {
    snprintf(out + n, size - n, "%scalling %s", n ? ", " : "", l.game);
  }
}

// The first trap of a load, as the refusal gives it: "start code trapped: WHAT (function F)"; an
// interruption's WHAT is the whole reason ("start code ran past its time limit (function F)").
void host_rules_record_trap(const char* what, bool interrupted = false) {
  if (host_rules.trapped) return;
  host_rules.trapped = true;
  const host_rules_level* l = host_rules_innermost();
  char who[200] = "";
  if (l) host_rules_culprit(*l, false, who, sizeof who);
  const char* prefix = interrupted ? "" : l ? "start code trapped: " : "the rules module's load trapped: ";
  snprintf(host_rules.trap_reason, sizeof host_rules.trap_reason, "%s%s%s%s%s", prefix, what, who[0] ? " (" : "",
           who, who[0] ? ")" : "");
}

void host_rules_forget_levels() {
  host_rules.depth.store(0, std::memory_order_relaxed);
  for (host_rules_level& l : host_rules.levels) {
    l = {};
    l.function = -1;
  }
}

// The stop as the pack's status gives it: "WHAT (hook NAME)", without the "trap: " every trap's
// description begins with.
void host_rules_keep_reason(const char* what, const host_rules_level* l) {
  if (strncmp(what, "trap: ", 6) == 0) what += 6;
  if (l && l->place[0]) {
    snprintf(host_rules.stop_reason, sizeof host_rules.stop_reason, "%s (%s%s)", what, l->start_code ? "" : "hook ",
             l->place);
  } else {
    snprintf(host_rules.stop_reason, sizeof host_rules.stop_reason, "%s", what);
  }
}

}  // namespace

const char* host_rules_stop_reason() { return host_rules.stop_reason; }

bool host_rules_running() { return host_rules.depth.load(std::memory_order_relaxed) != 0; }

const char* host_rules_pack() { return host_rules.pack; }

const char* host_rules_suspect() { return host_rules.suspect; }

const char* host_rules_loaded_pack() { return host_rules.loaded; }

const char* host_rules_ran_pack() { return host_rules.ran; }

void host_rules_reset() {
  host_rules_forget_levels();
  for (char* text : {host_rules.pack, host_rules.ran, host_rules.suspect, host_rules.loaded, host_rules.line,
                     host_rules.stop_reason, host_rules.trap_reason, host_rules.suspect_note, host_rules.cause_note,
                     host_rules.report_cause, host_rules.report_after})
    text[0] = 0;
  host_rules.trapped = host_rules.stopped = host_rules.ended = false;
}

const char* host_rules_suspect_note() { return host_rules.suspect_note; }

const char* host_rules_cause_note() {
  if (host_rules_running() || host_rules.stopped) return "";
  return host_rules.cause_note;
}

bool host_rules_stopped_in_call() { return host_rules.suspect[0] && (host_rules_running() || host_rules.stopped); }

const char* host_rules_report_note() {
  if (!host_rules.suspect[0]) return "";
  return host_rules_stopped_in_call() ? host_rules.report_cause : host_rules.report_after;
}

bool host_rules_outermost_call(uint32_t* number, bool* start_code) {
  // A pack's whole load is one call to the clock, its start code's steps and what lies between
  // them: the steps together have one limit.
  if (host_rules.guarded.load(std::memory_order_relaxed)) {
    *number = host_rules.loads.load(std::memory_order_relaxed) | 0x80000000u;
    *start_code = true;
    return true;
  }
  if (host_rules.depth.load(std::memory_order_relaxed) == 0) return false;
  *number = host_rules.calls.load(std::memory_order_relaxed);
  *start_code = host_rules.guarded.load(std::memory_order_relaxed);
  return true;
}

bool host_rules_stop_line(const char* what, char* out, size_t size, bool* printed) {
  *printed = false;
  if (host_rules.stopped) {
    snprintf(out, size, "%.*s", static_cast<int>(strcspn(host_rules.line, "\n")), host_rules.line);
    *printed = true;
    return true;
  }
  const host_rules_level* l = host_rules_innermost();
  if (!l) return false;
  host_rules_keep_reason(what, l);
  char who[240];
  host_rules_culprit(*l, true, who, sizeof who);
  snprintf(out, size, "[rules] %s: %s%s%s%s", host_rules.pack, what, who[0] ? " (" : "", who, who[0] ? ")" : "");
  return true;
}

void host_rules_end_line(const char* how) {
  if (host_rules.stopped || host_rules.ended) return;
  char line[512];
  bool printed = false;
  if (!host_rules_stop_line(how, line, sizeof line, &printed)) {
    if (!host_rules.suspect[0]) return;
    // The pack as every end names it: "NAME (ID)".
    snprintf(line, sizeof line, "[rules] gameplay pack %s was on when the run ended (%s)",
             host_gameplay_pack_words(host_rules.suspect), how);
  }
  host_rules.ended = true;
  fprintf(stderr, "%s\n", line);
}

// A pack's load begins: its id, and nothing of an earlier pack's calls or traps.
HOST_IMPORT(port_host_rules_begin)(Z_env_instance_t*, uint32_t pack, uint32_t data_end) -> void {
  host_rules.data_end = data_end;
  host_rules_copy(pack, host_rules.pack, sizeof host_rules.pack);
  snprintf(host_rules.loaded, sizeof host_rules.loaded, "%s", host_rules.pack[0] ? host_rules.pack : "?");
  host_rules_forget_levels();
  host_rules.trapped = false;
  host_rules.stopped = false;
  host_rules.stop_reason[0] = 0;
}

// The pack of rule code run without a load (the engine's own tests): taken only while none is
// known, so rule code that rewrites the module's copy of the id renames nothing.
HOST_IMPORT(port_host_rules_pack)(Z_env_instance_t*, uint32_t pack) -> void {
  if (!host_rules.pack[0]) host_rules_copy(pack, host_rules.pack, sizeof host_rules.pack);
}

namespace {

// A note on the suspect: LEAD, the pack's WORDS, TAIL, whole whatever the words' length.
template <size_t L, size_t T>
void host_rules_note(char (&note)[host_rules_note_size], const char (&lead)[L], const char* words,
                     const char (&tail)[T]) {
  static_assert(L + T + host_gameplay_pack_words_size <= host_rules_note_size, "the note cannot be cut");
  snprintf(note, host_rules_note_size, "%s%s%s", lead, words, tail);
}

// Everything of an entry but the repeat of the last call at that depth.
__attribute__((noinline)) void host_rules_enter_level(uint32_t depth, uint32_t place, int32_t function,
                                                      uint32_t function_name) {
  if (depth < host_rules_level_max) {
    host_rules_level& l = host_rules.levels[depth];
    if (l.place_at != place || place == 0) host_rules_copy_name(place, &l.place_at, l.place);
    host_rules_copy_name(function_name, &l.function_name_at, l.function_name);
    l.function = function;
    if (l.game_at) {
      l.game_at = 0;
      l.game[0] = 0;
    }
  }
  if (depth == 0 && !host_rules.suspect[0] && host_rules.pack[0]) {
    snprintf(host_rules.suspect, sizeof host_rules.suspect, "%s", host_rules.pack);
    snprintf(host_rules.ran, sizeof host_rules.ran, "%s", host_rules.pack);
    // Made here, outside any signal handler, for the stops and the report to read as they are.
    const char* words = host_gameplay_pack_words(host_rules.pack);
    host_rules_note(host_rules.suspect_note, "; gameplay pack ", words,
                    " was enabled: starting the game without it tells whether the disc is at fault");
    host_rules_note(host_rules.cause_note, "; gameplay pack ", words,
                    " was enabled: starting the game without it tells whether it is the cause");
    host_rules_note(host_rules.report_cause, "cause: gameplay pack ", words,
                    ", whose rule code was running: turn it off to play without it");
    host_rules_note(host_rules.report_after, "rule code ran: gameplay pack ", words,
                    " was enabled: starting the game without it tells whether it is the cause");
  }
}

}  // namespace

// The first slice of the call's work budget is the answer (host/rules_guard.cpp).
HOST_IMPORT(port_host_rules_enter)(Z_env_instance_t*, uint32_t place, int32_t function, uint32_t function_name)
    -> uint32_t {
  uint32_t depth = host_rules.depth.load(std::memory_order_relaxed);
  // A hook's every call hands the same addresses as its last: nothing is copied or looked at then.
  const host_rules_level& l = host_rules.levels[depth < host_rules_level_max ? depth : 0];
  bool repeat = depth < host_rules_level_max && place != 0 && l.place_at == place && function_name != 0 &&
                l.function_name_at == function_name && l.game_at == 0 &&
                (depth != 0 || host_rules.suspect[0] || !host_rules.pack[0]);
  if (__builtin_expect(repeat, 1)) {
    host_rules.levels[depth].function = function;
  } else {
    host_rules_enter_level(depth, place, function, function_name);
  }
  // Every call inside the guarded load is the start code's, the engine's own calls among them.
  bool start_code = host_rules.guarded.load(std::memory_order_relaxed);
  if (depth < host_rules_level_max) host_rules.levels[depth].start_code = start_code;
  // A new outermost call: the rule clock times it from here.
  if (depth == 0) host_rules.calls.store(host_rules.calls.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
  host_rules.depth.store(depth + 1, std::memory_order_relaxed);
  return host_rules_guard_enter(depth == 0, start_code);
}

// LEFT: the units of the call's slice it did not use.
HOST_IMPORT(port_host_rules_leave)(Z_env_instance_t*, uint32_t left) -> void {
  uint32_t depth = host_rules.depth.load(std::memory_order_relaxed);
  if (depth) host_rules.depth.store(depth - 1, std::memory_order_relaxed);
  host_rules_guard_leave(left);
}

// The game function the innermost call is calling now; 0 when the call out has returned.
HOST_IMPORT(port_host_rules_calling)(Z_env_instance_t*, uint32_t game) -> void {
  uint32_t depth = host_rules.depth.load(std::memory_order_relaxed);
  if (depth == 0 || depth > host_rules_level_max) return;
  host_rules_level& l = host_rules.levels[depth - 1];
  if (game == 0) {
    l.game[0] = 0;
    l.game_at = 0;
    return;
  }
  host_rules_copy_name(game, &l.game_at, l.game);
}

// A trap the engine met: 1 when the start code of a load is running (recorded as the refusal's
// reason; the engine unwinds the start code), else 0 (the run stops with the stop line).
HOST_IMPORT(port_host_rules_trap)(Z_env_instance_t*, int32_t kind, uint32_t a, uint32_t b, uint32_t c,
                                  uint32_t note, uint32_t note_size) -> int32_t {
  const host_rules_level* l = host_rules_innermost();
  if (!l || !l->start_code) return 0;
  char what[256];
  host_rules_trap_text(kind, {a, b, c}, what, sizeof what);
  if (note_size) snprintf(reinterpret_cast<char*>(host_guest_ptr(note, note_size)), note_size, "%s", what);
  host_rules_record_trap(what);
  host_rules_guard_unwind();
  return 1;
}

// The reason of the start code's first trap since the load began: 1 and the text, else 0.
HOST_IMPORT(port_host_rules_trap_reason)(Z_env_instance_t*, uint32_t out, uint32_t size) -> int32_t {
  if (!host_rules.trapped || size == 0) return 0;
  char* text = reinterpret_cast<char*>(host_guest_ptr(out, size));
  snprintf(text, size, "%s", host_rules.trap_reason);
  return 1;
}

// A stop of rule code: "[rules] PACK: trap: MESSAGE (hook, function, game function)" on standard
// error, kept for the report. Inside a pack's load it only becomes the refusal's reason: the
// abort that follows ends the guarded load, not the run.
HOST_IMPORT(port_host_rules_stop)(Z_env_instance_t*, int32_t kind, uint32_t a, uint32_t b, uint32_t c) -> void {
  char what[256];
  host_rules_trap_text(kind, {a, b, c}, what, sizeof what);
  if (host_rules.guarded.load(std::memory_order_relaxed)) {
    host_rules_record_trap(what);
    return;
  }
  char trap[280];
  snprintf(trap, sizeof trap, "trap: %s", what);
  host_rules.stopped = false;
  bool printed = false;
  if (!host_rules_stop_line(trap, host_rules.line, sizeof host_rules.line, &printed)) {
    snprintf(host_rules.line, sizeof host_rules.line, "[rules] %s: %s", host_rules.pack, trap);
    host_rules_keep_reason(trap, nullptr);
  }
  host_rules.stopped = true;
  fprintf(stderr, "%s\n", host_rules.line);
}

// The load of a pack's rule module, from reading the file to the end of binding: the module's
// step of that slot (i32 -> i32) with its argument, and its result. A trap anywhere inside it (in
// start code, in a game function start code called, the game's allocator's abort, a guest stack
// overflow, the reader's own clean-up) ends only the step: the reason is written into the
// module's buffer and its address returned, and the module then undoes the load.
HOST_IMPORT(port_host_rules_guarded_load)(Z_env_instance_t*, uint32_t slot, uint32_t argument, uint32_t reason,
                                          uint32_t reason_size) -> uint32_t {
  host_guest_check(reason, reason_size ? reason_size : 1);
  host_rules.loads.store(host_rules.loads.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
  host_rules_guard_load(true);
  host_rules.guarded.store(true, std::memory_order_relaxed);
  host_rules.step_due = true;
  uint32_t result = 0;
  char what[256];
  bool interrupted = false;
  bool returned = host_guarded_call(slot, argument, &result, what, sizeof what, &interrupted);
  host_rules.guarded.store(false, std::memory_order_relaxed);
  host_rules_guard_load(false);
  host_rules.step_due = false;
  if (!returned) {
    host_rules_record_trap(what, interrupted);
    if (reason_size) {
      snprintf(reinterpret_cast<char*>(host_guest_ptr(reason, reason_size)), reason_size, "%s",
               host_rules.trap_reason);
    }
    result = reason;
  }
  host_rules_forget_levels();
  return result;
}

// 1 for the guarded load's step as it begins, once; 0 for a call of the step anywhere else (through
// a pointer planted in game data, or nested inside the load), which must then do nothing.
HOST_IMPORT(port_host_rules_load_step)(Z_env_instance_t*) -> int32_t {
  bool due = host_rules.step_due;
  host_rules.step_due = false;
  return due ? 1 : 0;
}

// The pack was refused: its load is undone, so it caused nothing that comes later.
HOST_IMPORT(port_host_rules_refused)(Z_env_instance_t*) -> void {
  host_rules.suspect[0] = 0;
  host_rules.loaded[0] = 0;
  host_rules.suspect_note[0] = 0;
  host_rules.cause_note[0] = 0;
  host_rules.report_cause[0] = 0;
  host_rules.report_after[0] = 0;
}

// The words a disc or file stop adds after a pack's rule code ran (host_rules_suspect_note), or
// "": their length.
HOST_IMPORT(port_host_rules_suspect_note)(Z_env_instance_t*, uint32_t out, uint32_t size) -> uint32_t {
  if (size == 0) return 0;
  char* text = reinterpret_cast<char*>(host_guest_ptr(out, size));
  snprintf(text, size, "%s", host_rules.suspect_note);
  return static_cast<uint32_t>(strlen(text));
}
