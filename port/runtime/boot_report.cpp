/*
 * Ends a diagnostic run and reports what it found. port_title_entry_hash_check hashes two work
 * areas, dumps them if asked, compares them with a capture, and then calls port_boot_report, which
 * can also be called without it at the frame limit. The report flushes the logs, prints holes and
 * timing, and ends the process. The exit code carries the outcome: 0 for the title entry, 1 for
 * the frame limit, 2 for a file that cannot be used, 3 for a write to the low page.
 */
#include "port/runtime/boot_report.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "port/host_imports.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/boot_aids.h"
#include "port/runtime/flip_count.h"
#include "port/runtime/frame_loop.h"
#include "port/runtime/port_pool.h"
#include "port/runtime/run_places.h"

uint8_t port_title_entry_reached;

namespace {

// Bytes go out in memory order, two digits each, so a little-endian 0x1234 reads 3412.
void write_hex_line(FILE* f, const char* label, const uint8_t* p, uint32_t n) {
  fputs(label, f);
  for (uint32_t i = 0; i < n; i++) fprintf(f, "%02x", p[i]);
  fputc('\n', f);
}

// A capture value: 1 to 16 hexadecimal digits (an 0x in front allowed), blanks after.
bool read_hex64(const char* s, uint64_t* out) {
  // A bare "0x" still fails, because the digit count below stays 0.
  if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s += 2;
  uint64_t v = 0;
  int digits = 0;
  for (;; s++) {
    char c = *s;
    // 16 marks a character that is no hexadecimal digit, one more than the largest digit value.
    uint32_t d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 16;
    if (d == 16) break;
    // A 17th digit would shift the first one out of the 64 bits. Leading zeros count as digits
    // too.
    if (++digits > 16) return false;
    v = v << 4 | d;
  }
  // fgets keeps the line end, so a newline, or CR and newline, must pass here.
  for (; *s; s++) {
    if (*s != ' ' && *s != '\t' && *s != '\r' && *s != '\n') return false;
  }
  if (digits == 0) return false;
  *out = v;
  return true;
}

}  // namespace

extern "C" {

// Compares instead of subtracting: a difference of 0.3 cut to an integer would read as equal.
int32_t guest_compare_doubles(const void* a, const void* b) {
  double x = *static_cast<const double*>(a), y = *static_cast<const double*>(b);
  return x < y ? -1 : x > y ? 1 : 0;
}

// Returns 1 at the first "name=" line whose value parses. A malformed value does not stop the
// search, and *out is written only on success. The code after the failed open uses f, so it relies
// on port_host_exit not returning.
int32_t port_capture_value(const char* name, uint64_t* out) {
  FILE* f = port_boot_capture ? fopen(port_boot_capture, "r") : nullptr;
  if (!f) {
    fprintf(stderr, "vexa_game: cannot open %s\n", port_boot_capture ? port_boot_capture : "(none)");
    port_host_exit(2);
  }
  size_t len = strlen(name);
  char line[4096];
  bool line_start = true;
  int32_t found = 0;
  while (!found && fgets(line, sizeof line, f)) {
    size_t got = strlen(line);
    bool starts = line_start;
    // A line longer than the buffer arrives in pieces; only its first piece can name a value.
    line_start = got > 0 && line[got - 1] == '\n';
    // The '=' test keeps a name from matching a longer one that begins with it. It runs only after
    // len characters matched, so line[len] is inside the string.
    if (!starts || strncmp(line, name, len) != 0 || line[len] != '=') continue;
    // The feof test lets through a last line that has no newline.
    if (!line_start && !feof(f)) continue;  // a value cut by the buffer is not a value
    found = read_hex64(line + len + 1, out) ? 1 : 0;
  }
  fclose(f);
  return found;
}

void port_boot_report() {
  // The logs are flushed first because the low-page check below may already end the run.
  if (port_state_hash_log) fflush(port_state_hash_log);
  if (port_picture_hash_log) fflush(port_picture_hash_log);
  // A negative result means no such write was found; offset 0 is a valid hit.
  int32_t at = port_low_page_check();
  if (at >= 0) {
    printf("[boot] frame %u: write below 0x1000 at 0x%X\n", port_flip_count, at);
    port_host_exit(3);
  }
  printf("[boot] stopped at frame %u (%s); %d holes reached:\n", port_flip_count,
         port_title_entry_reached ? "title entry" : "frame limit", port_hole_count);
  for (int32_t i = 0; i < port_hole_count; i++) {
    printf("[boot]   %-32s first frame %u, %u calls\n", port_holes[i].name, port_holes[i].first_flip, port_holes[i].calls);
  }
  uint32_t c = port_timing.count;
  if (port_boot_timing && c > 0) {
    double* s = port_timing.samples;
    double total = 0;
    for (uint32_t i = 0; i < c; i++) total += s[i];
    // The series must be written before qsort, which reorders the samples in place and loses the
    // frame order. With port_boot_timing_from at 100 the first line is labelled 101.
    if (port_timing_series) {
      for (uint32_t i = 0; i < c; i++)
        fprintf(port_timing_series, "%u %.4f\n", static_cast<uint32_t>(port_boot_timing_from) + 1 + i, s[i]);
      fclose(port_timing_series);
      port_timing_series = nullptr;
    }
    qsort(s, c, sizeof(double), guest_compare_doubles);
    // Percentiles are picked by index: with 200 samples, s[100], s[190], s[198] and s[199]. One
    // sample gives index 0 throughout.
    printf("[boot] timing: %u frames, %.2f ms total, ms of work a frame median %.4f p95 %.4f p99 %.4f max %.3f\n", c,
           total, s[c / 2], s[c * 19 / 20], s[c * 99 / 100], s[c - 1]);
    if (port_timing.wall_start > 0) {
      double wall = port_now_ms() - port_timing.wall_start;
      // The wall time covers every frame after the first counted one; the samples stop at 1,024,
      // so dividing by their number would overstate longer runs' frames.
      uint32_t from = static_cast<uint32_t>(port_boot_timing_from);
      // With from = 100 and a flip count of 1301 this gives 1200 frames. The comparison keeps the
      // unsigned subtraction from wrapping, and the fallback c is above 0, so the division holds.
      uint32_t frames = port_flip_count > from + 1 ? port_flip_count - from - 1 : c;
      printf("[boot] timing: wall %.2f ms from frame %u (%.3f ms a frame, flip included)\n", wall, from, wall / frames);
    }
  }
  if (getenv("PORT_BOOT_TRACE")) printf("[boot] system memory handles: peak %d live\n", static_cast<int32_t>(port_mem_handles_peak()));
  port_host_exit(port_title_entry_reached ? 0 : 1);
}

// Only as the step the boot put in demo_wait's table: planted in another pointer it would end the
// run.
void port_title_entry_hash_check() {
  if (!port_host_place_due(port_place_title_check)) return;
  uint64_t sys = port_fnv1a64(SystemWork, sizeof SystemWork);
  uint64_t psw = port_fnv1a64(Psw, sizeof Psw);
  // Must be set before port_boot_report, which takes the stop reason and the exit code from it.
  port_title_entry_reached = 1;
  printf("[boot] frame %u title entry (demo_wait00): Sys %016llx Psw %016llx\n", port_flip_count,
         static_cast<unsigned long long>(sys), static_cast<unsigned long long>(psw));
  // The dump is written before the comparison, so it exists even when an unusable capture ends the
  // run.
  if (const char* path = getenv("PORT_BOOT_DUMP")) {
    FILE* f = fopen(path, "w");
    if (!f) {
      perror("vexa_game: PORT_BOOT_DUMP");
      port_host_exit(2);
    }
    write_hex_line(f, "sys_hex=", SystemWork, sizeof SystemWork);
    write_hex_line(f, "psw_hex=", reinterpret_cast<const uint8_t*>(Psw), sizeof Psw);
    fclose(f);
  }
  if (port_boot_capture) {
    // Each lookup reads the capture from its start, so the two lines may stand in either order.
    uint64_t want_sys = 0, want_psw = 0;
    int32_t have_sys = port_capture_value("sys_hash", &want_sys);
    int32_t have_psw = port_capture_value("psw_hash", &want_psw);
    if (!have_sys || !have_psw) {
      fprintf(stderr, "vexa_game: %s has no sys_hash/psw_hash\n", port_boot_capture);
      port_host_exit(2);
    }
    // A difference is only printed; the exit code stays 0.
    printf("[boot] guest P70 hashes: Sys %016llx %s, Psw %016llx %s\n", static_cast<unsigned long long>(want_sys),
           want_sys == sys ? "match" : "DIFFER", static_cast<unsigned long long>(want_psw),
           want_psw == psw ? "match" : "DIFFER");
  }
  port_boot_report();
}

void port_trace_bgm_start(int32_t number) { printf("[snd] bgm start %d flip %u\n", number, port_flip_count); }

void port_trace_sound_request(int32_t code, int32_t id, int32_t pan, int32_t priority) {
  printf("[snd] req code %#x id %#x pan %d prio %d flip %u\n", code, id, pan, priority, port_flip_count);
}

}  // extern "C"
