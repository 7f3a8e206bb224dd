/*
 * Hooks the game's loop at the flip, the input read and the end of the frame to apply test aids,
 * record shots, dumps, hashes and timings, and end the run on a failed check. The three hooks
 * number their work from port_flip_count, which port_on_frame advances last, so all of one frame's
 * hooks see the same number. Frame timing also needs them in the order flip, input, frame. Dumps
 * and hashes are made from scratch copies, in which shadowed symbols or their addresses are put
 * back in console terms, so game memory is not altered by them.
 */
#include "port/runtime/boot_aids.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "port/hal/graphics_entries.h"
#include "port/hal/raster.h"
#include "port/hal/renderer.h"
#include "port/host_imports.h"
#include "port/pads/pad_script.h"
#include "port/pads/pad_state.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/boot_report.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/clocks.h"
#include "port/runtime/flip_count.h"
#include "port/runtime/frame_data_harness.h"
#include "port/runtime/frame_loop.h"
#include "port/runtime/game_entry.h"
#include "port/runtime/module_address.h"
#include "port/runtime/pad_pipe.h"
#include "port/runtime/port_pool.h"
#include "port/runtime/run_places.h"

// Shared by the three hooks: last_mark is the start of the span being timed, and samples[count]
// stays open from the flip until port_on_frame closes it.
port_timing_record port_timing;

// Byte offsets of the words in a player record that hold addresses, closed by
// port_hash_pointers_end. port_state_hash also compares the list's own address to recognise a
// player record, so a copy of this table would not behave the same.
const uint32_t port_plw_pointers[] = {20,  24,  44,  160, 184, 352,  356,  360,  364,  368,  372,  376,
                                      900, 904, 908, 912, 916, 920,  924,  928,  932,  936,  940,  944,
                                      1204, 1208, 1212, 1216, 1220, 1224, 1260, 1264, 1356, port_hash_pointers_end};

namespace {

constexpr uint32_t region_size = port_game_data_end - port_game_data_start;

bool masks_read;
int32_t one_hp_mask, full_hp_mask;
int32_t unlock_bits = -1;  // -1 until read
// Forced failure: -1 until read, then 0 none, 1 trap, 2 freeze.
int32_t fail_mode = -1;
uint32_t fail_frame;
bool stack_marked;
uintptr_t stack_mark;
// Starts as zeros, so the trace prints nothing until a record differs from all zeros.
uint8_t last_trace[16];

// Scratch of the dumps (the whole region) and of the hashes, taken from the heap at first use.
uint8_t* dump_scratch;
// Grows to the largest count hashed so far and is reused, so hashing every frame does not allocate
// every frame.
uint8_t* hash_scratch;
uint32_t hash_scratch_size;

// Reads the wasm stack pointer global directly; it builds for wasm only.
uintptr_t stack_pointer() {
  uintptr_t sp;
  __asm__("global.get __stack_pointer\n\tlocal.set %0" : "=r"(sp));
  return sp;
}

void get16(const uint8_t* p, int16_t* v) { memcpy(v, p, 2); }
void put16(uint8_t* p, int16_t v) { memcpy(p, &v, 2); }

// Works on two 16-bit values of each player record, the current one at +324 and its upper limit at
// +328. A negative current value or a limit of 0 or less leaves that player alone.
void health_aids() {
  if (!masks_read) {
    masks_read = true;
    one_hp_mask = port_boot_hp_mask("PORT_BOOT_ONE_HP");
    full_hp_mask = port_boot_hp_mask("PORT_BOOT_FULL_HP");
    if (one_hp_mask || full_hp_mask) {
      printf("[boot] test aid: one-hp mask %d, full-hp mask %d (P89)\n", one_hp_mask, full_hp_mask);
    }
  }
  if ((one_hp_mask == 0 && full_hp_mask == 0) || SystemWork[0] != 2) return;
  for (int p = 0; p < 2; p++) {
    uint8_t* plw = reinterpret_cast<uint8_t*>(&player_work[p]);
    int16_t v, m;
    get16(plw + 324, &v);
    get16(plw + 328, &m);
    if (v < 0 || m <= 0) continue;
    // A player named by both masks gets the one-hp aid. A value of 0 stays 0 here, so the aid
    // never lifts a player back to 1.
    if (one_hp_mask & (1 << p)) {
      if (v != 0) put16(plw + 324, 1);
    } else if ((full_hp_mask & (1 << p)) && v < m) {
      put16(plw + 324, m);
    }
  }
}

// Keeps the two low bits of the setting, so 5 acts as 1, and text that is no decimal number acts
// as 0. The bits are set again at every flip, which restores them if the game clears them.
void unlock_aid() {
  if (unlock_bits < 0) {
    const char* v = getenv("PORT_BOOT_UNLOCK_STAGES");
    uint32_t n = 0;
    if (v && !port_read_decimal(v, v + strlen(v), &n)) n = 0;
    unlock_bits = static_cast<int32_t>(n & 3);
  }
  if (unlock_bits) CS_Option_Work[31] |= static_cast<uint8_t>(unlock_bits);
}

// Counts the records of list 7, but gives 0 as soon as one has a move other than stage_wk_move.
// The limit of 300, the size of the work pool, ends the walk even if the chain loops.
uint32_t fight_nodes() {
  const uint32_t move = port_slot_of(stage_wk_move);
  uint32_t n = 0;
  for (uint32_t a = Work_chain_top[7]; a != 0 && n < 300; n++) {
    const WORK* w = reinterpret_cast<const WORK*>(static_cast<uintptr_t>(a));
    if (w->move != move) return 0;
    a = w->next;
  }
  return n;
}

// Writes one line of the state log. The frame is port_flip_count + 1, because the count has not
// yet advanced when the flip hook runs; the picture log uses the count as it stands.
void state_hash_line() {
  uint32_t sys_mode;
  memcpy(&sys_mode, SystemWork, 4);
  uint64_t sys = port_state_hash(port_addr(SystemWork), 346, nullptr);
  uint64_t plw0 = port_state_hash(port_addr(&player_work[0]), sizeof(PLW), port_plw_pointers);
  uint64_t plw1 = port_state_hash(port_addr(&player_work[1]), sizeof(PLW), port_plw_pointers);
  fprintf(port_state_hash_log, "%u,%08x,%08x,%u,%016llx,%016llx,%016llx,-\n", port_flip_count + 1, 0x49D370u,
          sys_mode, fight_nodes(), static_cast<unsigned long long>(sys), static_cast<unsigned long long>(plw0),
          static_cast<unsigned long long>(plw1));
}

void write_shot(uint32_t n) {
  char name[32];
  snprintf(name, sizeof name, "shot_%04u.ppm", n);
  int32_t w, h;
  uint32_t fb = port_shot_pixels(&w, &h);
  if (fb == 0) {
    fprintf(stderr, "[boot] %s: no %d x %d framebuffer to write\n", name, w, h);
    return;
  }
  if (!port_shot_write(name, reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(fb)), w, h)) {
    perror(name);
    port_host_exit(2);
  }
}

// The picture's digest, red, green and blue of each pixel (alpha is no part of the shot), two
// pixels a step.
void picture_hash_line(uint32_t n) {
  int32_t w, h;
  uint32_t fb = port_shot_pixels(&w, &h);
  uint64_t hash = 0xcbf29ce484222325ull;
  if (fb != 0) {
    const uint8_t* px = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(fb));
    uint32_t count = static_cast<uint32_t>(w) * static_cast<uint32_t>(h);
    uint32_t i = 0;
    // The mask clears bytes 3 and 7, the alpha of both pixels. A multiplication carries only
    // upwards, so the shift folds the high bits, where the second pixel lies, back into the low
    // ones.
    for (; i + 2 <= count; i += 2) {
      uint64_t two;
      memcpy(&two, px + 4 * i, 8);
      hash = (hash ^ (two & 0x00FFFFFF00FFFFFFull)) * 0x100000001b3ull;
      hash ^= hash >> 31;
    }
    // An odd pixel count leaves one last pixel, which is hashed alone and without the fold.
    if (i < count) {
      uint32_t one;
      memcpy(&one, px + 4 * i, 4);
      hash = (hash ^ (one & 0x00FFFFFFu)) * 0x100000001b3ull;
    }
  }
  // With no usable framebuffer the line is still written, holding the unchanged start value, so
  // the log keeps one line for each flip.
  fprintf(port_picture_hash_log, "%u,%016llx\n", n, static_cast<unsigned long long>(hash));
}

// Reads the setting as a decimal start frame, a colon and one to eight hex digits; anything else
// leaves the scroll untouched. The start may be negative, which begins the sweep part-way through.
void scroll_aid(uint32_t n) {
  const char* v = getenv("PORT_BOOT_SCROLL");
  if (!v) return;
  const char* colon = strchr(v, ':');
  if (!colon || colon == v) return;
  bool negative = v[0] == '-';
  uint32_t f;
  if (!port_read_decimal(v + (negative ? 1 : 0), colon, &f)) return;
  const char* hex = colon + 1;
  uint32_t value = 0;
  int digits = 0;
  for (; *hex; hex++, digits++) {
    char c = *hex;
    uint32_t d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 16;
    if (d == 16 || digits == 8) return;
    value = value << 4 | d;
  }
  if (digits == 0) return;
  // Signed 64-bit arithmetic lets the start lie before frame 0: a start of -5 at frame 0 gives 5.
  int64_t since = static_cast<int64_t>(n) - (negative ? -static_cast<int64_t>(f) : static_cast<int64_t>(f));
  if (since < 0) return;
  port_wide_probe.probe = value;
  scroll_work[0] = 2;
  // Each position holds for 3 frames and the sweep repeats after 75 positions, or 225 frames. The
  // first value runs from -192 to 192 and the second through 0, 16 and 32: 10 frames in, c is 3,
  // giving -176 and 0.
  uint32_t c = static_cast<uint32_t>((since / 3) % 75);
  put16(&scroll_work[6], static_cast<int16_t>(static_cast<int32_t>(c / 3) * 16 - 192));
  put16(&scroll_work[10], static_cast<int16_t>((c % 3) * 16));
}

void read_forced_failure() {
  // Leaving -1 at once means the setting is read a single time, even when it is absent or
  // malformed.
  fail_mode = 0;
  const char* v = getenv("PORT_FORCE_FAIL");
  if (!v) return;
  int32_t mode = strncmp(v, "trap@", 5) == 0 ? 1 : strncmp(v, "freeze@", 7) == 0 ? 2 : 0;
  const char* at = strchr(v, '@');
  // The mode is tested first because only a matched prefix guarantees that the '@' was found.
  if (mode && port_read_decimal(at + 1, at + 1 + strlen(at + 1), &fail_frame)) fail_mode = mode;
}

}  // namespace

// 64-bit FNV-1a, one byte at a time; an n of 0 returns the start value.
uint64_t port_fnv1a64(const void* data, uint32_t n) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  uint64_t h = 0xcbf29ce484222325ull;
  for (uint32_t i = 0; i < n; i++) {
    h ^= p[i];
    h *= 0x100000001b3ull;
  }
  return h;
}

double port_now_ms() { return static_cast<double>(port_monotonic_ns()) / 1e6; }

void port_path_too_long(const char* prefix, const char* rest) {
  fprintf(stderr, "%s%s: %s\n", prefix, rest, strerror(ENAMETOOLONG));
  port_host_exit(2);
}

// Returns the framebuffer's address, or 0 when it cannot be used. The width and height are set in
// both cases, as write_shot prints them in its error.
uint32_t port_shot_pixels(int32_t* w, int32_t* h) {
  *w = flWidth + 2 * port_wide.margin;
  *h = flHeight;
  uint32_t fb = port_framebuffer();
  // Only a framebuffer that exists, inside memory, at a size a frame can have (the host shows at
  // most 4096 x 4096) is taken: the frame size comes from the disc's data.
  uint64_t bytes = static_cast<uint64_t>(*w > 0 ? *w : 0) * static_cast<uint64_t>(*h > 0 ? *h : 0) * 4;
  // Memory size comes in 64 KiB wasm pages. The sum below is made in 64 bits, so an address near
  // the top of the 32-bit range cannot wrap past the test.
  uint64_t memory_end = static_cast<uint64_t>(__builtin_wasm_memory_size(0)) * 65536;
  if (fb == 0 || *w <= 0 || *h <= 0 || *w > 4096 || *h > 4096 || fb + bytes > memory_end) return 0;
  return fb;
}

bool port_boot_shot_wanted(uint32_t n) { return port_list_holds(getenv("PORT_BOOT_SHOTS"), n); }

void port_boot_shots_write(uint32_t n) {
  uint32_t shots = 0;
  if (!port_list_holds(getenv("PORT_BOOT_SHOTS"), n, &shots)) return;
  for (uint32_t i = 0; i < shots; i++) write_shot(n);
}

// Prints its message once a run, however many shots are asked for.
void port_boot_shots_unread(float scale) {
  static bool said = false;
  if (said) return;
  said = true;
  fprintf(stderr,
          "[boot] PORT_BOOT_SHOTS: the GPU path at render scale %.2f cannot read its frame back; shots need "
          "PORT_GPU_SCALE=1 or the software path, none is written\n",
          static_cast<double>(scale));
}

// Writes a binary PPM, dropping each pixel's alpha. The row buffer holds 4096 pixels, so w must
// not exceed that; port_shot_pixels refuses larger frames.
bool port_shot_write(const char* path, const uint8_t* rgba, int32_t w, int32_t h) {
  FILE* f = fopen(path, "wb");
  if (!f) return false;
  fprintf(f, "P6\n%d %d\n255\n", w, h);
  uint8_t row[3 * 4096];
  for (int32_t y = 0; y < h; y++) {
    const uint8_t* src = rgba + static_cast<uint32_t>(y) * static_cast<uint32_t>(w) * 4;
    for (int32_t x = 0; x < w; x++) memcpy(row + 3 * x, src + 4 * x, 3);
    fwrite(row, 3, static_cast<size_t>(w), f);
  }
  // The stream's error state must be read before the close, and the close itself can still fail
  // while flushing, so both decide the result. The file is closed either way.
  bool written = !ferror(f);
  return fclose(f) == 0 && written;
}

// Counts the comma-separated items equal to n: the list 3,7,7 gives 2 matches for 7. Items that
// are not decimal numbers are passed over, and a null list holds nothing.
bool port_list_holds(const char* list, uint32_t n, uint32_t* matches) {
  uint32_t found = 0;
  while (list) {
    const char* comma = strchr(list, ',');
    const char* end = comma ? comma : list + strlen(list);
    uint32_t v;
    if (port_read_decimal(list, end, &v) && v == n) found++;
    list = comma ? comma + 1 : nullptr;
  }
  if (matches) *matches = found;
  return found != 0;
}

extern "C" {

// Gives a mask with bit 0 for the first player and bit 1 for the second. Note that "1" selects the
// second player, like "p2". An unknown word ends the run rather than being taken as off.
int32_t port_boot_hp_mask(const char* name) {
  const char* v = getenv(name);
  if (!v || !*v || strcmp(v, "off") == 0 || strcmp(v, "0") == 0) return 0;
  if (strcmp(v, "p1") == 0) return 1;
  if (strcmp(v, "p2") == 0 || strcmp(v, "1") == 0) return 2;
  if (strcmp(v, "both") == 0) return 3;
  fprintf(stderr, "%s must be p1, p2, both or off\n", name);
  port_host_exit(2);
}

void port_ramdump_write(const char* tag) {
  const char* prefix = getenv("PORT_BOOT_RAMDUMP");
  if (!prefix) prefix = "";
  char path[512];
  int n = snprintf(path, sizeof path, "%s_%s.ram", prefix, tag);
  // snprintf returns the length it needed, so a cut-off path is caught here before a file is
  // opened under the wrong name.
  if (n < 0 || n >= static_cast<int>(sizeof path)) {
    char rest[300];
    snprintf(rest, sizeof rest, "_%s.ram", tag);
    port_path_too_long(prefix, rest);
  }
  FILE* f = fopen(path, "wb");
  if (!f) {
    perror(path);
    port_host_exit(2);
  }
  if (!dump_scratch) dump_scratch = static_cast<uint8_t*>(malloc(region_size));
  if (!dump_scratch) {
    fprintf(stderr, "port_ramdump_write: cannot allocate %u bytes\n", region_size);
    port_host_abort();
  }
  memcpy(dump_scratch, reinterpret_cast<const void*>(uintptr_t{port_game_data_start}), region_size);
  // Shadowed symbols live elsewhere in the port, so their current bytes are laid over the copy at
  // their console addresses. A record of size 0 ends the table.
  for (const port_guest_shadow* s = port_guest_shadows; s->size != 0; s++) {
    // The tests run in this order because the unsigned offset means something only once the
    // address is known to be at or past the start. Comparing the size with what remains avoids an
    // overflowing sum: in a region of 100 bytes, offset 90 leaves 10, so a size of 20 is skipped.
    if (s->address < port_game_data_start || s->address - port_game_data_start > region_size ||
        s->size > region_size - (s->address - port_game_data_start)) {
      continue;
    }
    memcpy(dump_scratch + (s->address - port_game_data_start),
           reinterpret_cast<const void*>(static_cast<uintptr_t>(s->port_address)), s->size);
  }
  fwrite(dump_scratch, 1, region_size, f);
  fclose(f);
}

// Maps the arena's first byte to 0x800000 and keeps the distance from there. A result of 0 means
// the address is outside the arena or the arena is not ready.
uint32_t port_mem_guest_addr(uint32_t address) {
  const port_mem_arena_record& a = port_mem_arena;
  if (!a.ready || address < a.begin || address >= a.end) return 0;
  return address - a.begin + 0x800000;
}

namespace {

// A hashed word that holds a port address of a shadowed symbol becomes its console address; with
// pooled, a pool address becomes its console address too.
void hash_translate_word(uint8_t* at, bool pooled) {
  uint32_t w;
  memcpy(&w, at, 4);
  bool matched = false;
  // The first shadow containing the value wins and its offset is kept: with a port address of
  // 0x5000 and a console address of 0x300000, 0x5008 becomes 0x300008.
  for (const port_guest_shadow* s = port_guest_shadows; s->size != 0; s++) {
    if (w >= s->port_address && w - s->port_address < s->size) {
      w = s->address + (w - s->port_address);
      matched = true;
      break;
    }
  }
  // A word already translated must not be tried against the pool, since its new value could fall
  // inside the arena's port addresses.
  if (!matched && pooled) {
    uint32_t g = port_mem_guest_addr(w);
    if (g) w = g;
  }
  memcpy(at, &w, 4);
}

// Stops a word listed twice from being translated twice, which could change it again.
bool hash_listed_before(const uint32_t* list, const uint32_t* entry) {
  for (const uint32_t* q = list; q != entry; q++)
    if (*q == *entry) return true;
  return false;
}

}  // namespace

// Hashes a copy of count bytes after turning port addresses into console ones, so the result does
// not depend on where the port places things. Without a pointer list every whole word is a
// candidate except those at 12 and 16, and pool addresses stay as they are.
uint64_t port_state_hash(uint32_t address, uint32_t count, const uint32_t* pointers) {
  if (count > hash_scratch_size) {
    uint8_t* bigger = static_cast<uint8_t*>(realloc(hash_scratch, count));
    if (!bigger) {
      fprintf(stderr, "port_state_hash: cannot allocate %u bytes\n", count);
      port_host_abort();
    }
    hash_scratch = bigger;
    hash_scratch_size = count;
  }
  memcpy(hash_scratch, reinterpret_cast<const void*>(static_cast<uintptr_t>(address)), count);
  // Below 4 bytes there is no whole word, and count - 4 in the code below would wrap to a huge
  // number.
  if (count < 4) return port_fnv1a64(hash_scratch, count);
  if (!pointers) {
    for (uint32_t o = 0; o <= count - 4; o += 4)
      if (o != 12 && o != 16) hash_translate_word(hash_scratch + o, false);
    return port_fnv1a64(hash_scratch, count);
  }
  // The listed words are visited from the list rather than the list searched for every word;
  // each whole word inside the count moves once, however often it is listed.
  bool plw = pointers == port_plw_pointers && count > 1 && hash_scratch[1] == 0x23;
  for (const uint32_t* p = pointers; *p != port_hash_pointers_end; p++) {
    uint32_t o = *p;
    if (o % 4 != 0 || o > count - 4 || hash_listed_before(pointers, p)) continue;
    // A list that names 960 itself has it translated in this loop, so the extra step after the
    // loop is cancelled.
    if (o == 960) plw = false;
    hash_translate_word(hash_scratch + o, true);
  }
  // Player records whose byte +1 is 0x23 hold one more address, at +960, which the common list
  // leaves out.
  if (plw && 960 <= count - 4) hash_translate_word(hash_scratch + 960, true);
  return port_fnv1a64(hash_scratch, count);
}

// Applies the aids before the dump, hashes and shots, so that those record the state the aids have
// changed.
void port_on_flip() {
  uint32_t n = port_flip_count;
  fd_on_flip();
  health_aids();
  unlock_aid();
  if (getenv("PORT_BOOT_RAMDUMP")) {
    if (port_list_holds(getenv("PORT_BOOT_RAMDUMP_FRAMES"), n + 1)) {
      char tag[16];
      snprintf(tag, sizeof tag, "%u", n + 1);
      port_ramdump_write(tag);
    }
  }
  if (port_state_hash_log) state_hash_line();
  // Shots are taken here, and the picture presented below, only when the GPU path is not active.
  if (!port_gpu_active()) port_boot_shots_write(n);
  if (port_picture_hash_log) picture_hash_line(n);
  pad_pipe_on_flip(n);
  if (!port_gpu_active()) {
    uint32_t raw = port_framebuffer_raw();
    if (raw) port_host_present(reinterpret_cast<const void*>(static_cast<uintptr_t>(raw)), flWidth, flHeight);
  }
  // Assigns the time since last_mark, and port_on_frame adds the rest; the wait between flip and
  // input is left out. With a frame end at 100 ms, flip at 104, input at 110 and the next frame
  // end at 113, the sample is 4 + 3 = 7 ms.
  if (port_boot_timing && static_cast<uint32_t>(port_boot_timing_from) < n && port_timing.count < port_timing_capacity) {
    port_timing.samples[port_timing.count] = port_now_ms() - port_timing.last_mark;
  }
}

void port_on_input() {
  uint32_t n = port_flip_count;
  scroll_aid(n);
  port_snd_pump();
  if (port_boot_timing) port_timing.last_mark = port_now_ms();
  // Zeros mean no key held, should the script write nothing.
  uint32_t words[2] = {0, 0};
  port_pad_script_held(port_addr(getenv("PORT_BOOT_PAD")), n + 1, port_addr(words));
  port_pad_key_words[0] = words[0];
  port_pad_key_words[1] = words[1];
  fd_on_input();
  pad_pipe_on_input(n + 1);
  // The aids' presses, which the host takes as the player's only in a run that names an aid.
  port_host_pad_aid(port_pad_key_words[0], port_pad_key_words[1]);
}

// Closes the frame: timing, memory and stack checks and the trace all use the old count, then the
// count advances and the forced failure and frame limit are tested against the new one.
void port_on_frame() {
  uint32_t n = port_flip_count;
  if (port_boot_timing) {
    double now = port_now_ms();
    uint32_t from = static_cast<uint32_t>(port_boot_timing_from);
    if (from < n && port_timing.count < port_timing_capacity) {
      port_timing.samples[port_timing.count++] += now - port_timing.last_mark;
    }
    // The wall clock and the mark start at the end of frame `from`, so the first sample is that of
    // the frame after it.
    if (from == n) port_timing.wall_start = now;
    port_timing.last_mark = now;
  }
  int32_t at = port_low_page_check();
  if (at >= 0) {
    printf("[boot] frame %u: write below 0x1000 at 0x%X\n", n, at);
    port_host_exit(3);
  }
  uintptr_t sp = stack_pointer();
  // The first call sets the reference, so this hook must always be called at the same stack depth;
  // a call from a deeper function would end the run.
  if (!stack_marked) {
    stack_marked = true;
    stack_mark = sp;
  } else if (sp != stack_mark) {
    printf("[boot] frame %u: stack pointer moved by %ld bytes\n", n,
           static_cast<long>(static_cast<intptr_t>(sp) - static_cast<intptr_t>(stack_mark)));
    port_host_exit(3);
  }
  if (getenv("PORT_BOOT_TRACE")) {
    // Bytes 11 to 15 stay 0, which lets the whole record be compared. Only the low half of the
    // pad's switch word is kept, so a change in its high half alone prints no line.
    uint8_t rec[16] = {};
    if (Sys) memcpy(rec, reinterpret_cast<const void*>(static_cast<uintptr_t>(Sys)), 4);
    const uint8_t* psw = reinterpret_cast<const uint8_t*>(Psw);
    const uint8_t* pad = reinterpret_cast<const uint8_t*>(flpad_root);
    memcpy(rec + 4, psw, 2);
    memcpy(rec + 6, psw + 4, 2);
    uint32_t sw;
    memcpy(&sw, pad + 8, 4);
    memcpy(rec + 8, &sw, 2);
    rec[10] = pad[0];
    if (memcmp(rec, last_trace, 16) != 0) {
      memcpy(last_trace, rec, 16);
      uint16_t psw0, psw2;
      memcpy(&psw0, rec + 4, 2);
      memcpy(&psw2, rec + 6, 2);
      printf("[trace] frame %u sys %02x %02x %02x %02x Psw0 %04x Psw2 %04x pad state %d sw %04x\n", n, rec[0], rec[1],
             rec[2], rec[3], psw0, psw2, rec[10], sw);
    }
  }
  port_flip_count++;
  port_host_frame(port_flip_count);
  if (fail_mode < 0) read_forced_failure();
  if (fail_mode > 0 && port_flip_count == fail_frame) {
    printf("[boot] frame %u: PORT_FORCE_FAIL %s\n", port_flip_count, fail_mode == 1 ? "trap" : "freeze");
    if (fail_mode == 1) __builtin_trap();
    // Stays here for good, so port_host_frame is no longer called and the host sees frames stop
    // while the process lives on.
    for (;;) port_host_sleep_ms(1000);
  }
  if (port_flip_count >= port_boot_frame_limit) port_boot_report();
}

}  // extern "C"
