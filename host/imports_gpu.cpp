// The GPU imports: range checks of the module's addresses, the hand-over to the GPU back end, the
// VIDEO changes applied at frame begin, and the diagnostics PORT_HAL_TRACE, PORT_HAL_TRACE_ALL,
// PORT_HAL_STATS and PORT_HAL_SHOTS.
#include "host/imports_gpu.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <algorithm>
#include <atomic>

#include "host/fatal.h"
#include "host/game_ini.h"
#include "host/guest_memory.h"
#include "host/imports.h"
#include "host/imports_frame.h"
#include "host/plain_file.h"
#include "host/run_kind.h"
#include "host/run_places.h"
#include "host/video/texpack.h"
#include "host/video/video_state.h"
#include "host/watchdog.h"
#include "port/runtime/run_places.h"

namespace {

// Both ways of showing a picture use this title: it goes into the back end's config and into
// host_software_open.
constexpr const char host_window_title[] = "Vexa Clash (native)";
constexpr uint32_t host_texture_ids = 4096;  // ids 1..4095

// Read by the picture writer's thread, set on the main thread.
std::atomic<const host_gpu_backend*> host_gpu_backend_in_use{nullptr};

// Texture sizes as created, so an update is checked against what the back end will read.
struct host_texture_size {
  // Both fields are zero for an id that was never recorded or has been destroyed. Slot 0 is never
  // filled, since recording starts at id 1.
  uint32_t width, height;
} host_texture_sizes[host_texture_ids];

// A module range of a GPU import: outside memory is a fault of the module, which ends the run.
template <typename T>
T* host_gpu_range(uint32_t addr, uint64_t length) {
  // The sum is taken in 64 bits, so an address near the top cannot wrap round and pass: 0xFFFFFFF0
  // + 0x20 gives 0x100000010 here, where 32 bits would give 0x10. A range that ends exactly at the
  // memory size is accepted.
  if (static_cast<uint64_t>(addr) + length > host_guest_size()) {
    fprintf(stderr, "[hal-host] offset %#x + %llu outside memory\n", addr, static_cast<unsigned long long>(length));
    abort();
  }
  return reinterpret_cast<T*>(host_guest_base() + addr);
}

// Reads the monotonic clock, which a change of the wall clock does not move, so a difference of
// two readings is a true duration. The zero point is arbitrary; a single value means nothing by
// itself.
int64_t host_now_ns() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// ---- Diagnostics switches, each read once -------------------------------------------------------

bool host_hal_stats_on() {
  static int on = -1;
  if (on < 0) {
    const char* v = getenv("PORT_HAL_STATS");
    // Only the first character is tested: "1" and "10" both switch the statistics on, while "0",
    // "yes" or an empty value leave them off.
    on = v && v[0] == '1';
  }
  return on;
}

bool host_hal_trace_all() {
  static int on = -1;
  // Presence alone counts, so even PORT_HAL_TRACE_ALL=0 switches this on.
  if (on < 0) on = getenv("PORT_HAL_TRACE_ALL") != nullptr;
  return on;
}

// Tells whether the variable exists, whatever its value. With PORT_HAL_TRACE=0 the texture lines
// are still printed, while the budget of 0 keeps the batch lines silent.
bool host_hal_trace_set() {
  static int on = -1;
  if (on < 0) on = getenv("PORT_HAL_TRACE") != nullptr;
  return on;
}

// The number of batches still to be traced, returned by reference so that host_gpu_batch_import
// can count it down. Below zero means "not read yet", so a caller must not decrement it at 0: the
// next call would read the environment again and refill the budget.
long& host_hal_trace_budget() {
  static long budget = -1;
  if (budget < 0) {
    const char* v = getenv("PORT_HAL_TRACE");
    budget = v ? strtol(v, nullptr, 10) : 0;
    // A negative setting becomes 0; left negative, it would look unread and be parsed at each
    // call.
    if (budget < 0) budget = 0;
  }
  return budget;
}

// The comma-separated frame list, never null: an unset variable and a failed copy both give an
// empty string, which host_shot_wanted takes as "no shots". The text is copied because the storage
// behind getenv may change with later changes to the environment.
const char* host_hal_shots() {
  static const char* text = nullptr;
  if (!text) {
    const char* v = getenv("PORT_HAL_SHOTS");
    text = v ? strdup(v) : "";
    if (!text) text = "";
  }
  return text;
}

// Sums for one reporting window, which closes when 300 periods are gathered. A period runs from
// the end of one end_frame to the end of the next, while end_ms times the end_frame call itself. A
// previous_end of 0 means no frame has ended yet.
struct host_hal_stats_record {
  long creates = 0, updates = 0;
  double create_ms = 0, update_ms = 0;
  double end_ms_sum = 0, end_ms_max = 0;
  long end_frames = 0;
  double periods[300];
  int period_count = 0;
  int64_t previous_end = 0;
} host_hal_stats;

// The frame number of the last attempted shot; 0 means none yet, which is why frame 0 is never
// wanted.
uint32_t host_last_shot;

}  // namespace

// Null until a back end's init has succeeded and again after shutdown. The imports test it first
// and do nothing, or return 0, when it is null.
const host_gpu_backend* host_gpu_active() { return host_gpu_backend_in_use.load(); }

// ---- GPU start and the notice -------------------------------------------------------------------

void host_no_gpu_notice() {
  static const char notice[] =
      "No graphics driver the game can use was found (it needs Direct3D 11 or Vulkan on Windows, Vulkan on Linux). "
      "The game draws on the processor instead and may run slowly. A newer graphics driver may fix this.";
  // The log line comes before the tests, so harness and headless runs report the missing driver
  // too, without a dialog that would wait for an answer.
  fprintf(stderr, "[host] %s\n", notice);
  if (!host_is_player_run() || host_env_flag("PORT_HEADLESS") || host_env_flag("PORT_NO_DIALOG")) return;
  if (host_frame_seen()) return;
  // The ini entry makes the dialog a one-time matter across runs. It is set and written after the
  // box returns, so a run that ends while the box is open shows it again next time.
  const char* shown = host_ini_get("no_gpu_notice");
  if (shown && strcmp(shown, "shown") == 0) return;
  host_message_box(notice);
  host_ini_set("no_gpu_notice", "shown");
  host_ini_write();
}

namespace {

// A player run cannot go on without a window; a harness run runs on without one.
void host_require_window() {
  if (host_is_player_run()) host_fail("The game could not open a window.");
}

// The software path after a failed or absent back end. DRIVER names the graphics driver the back
// end had opened before its start failed, or is null when it opened none: only then is the driver
// said to be missing.
uint32_t host_gpu_fall_back(bool headless, const char* driver) {
  // Every path returns 0, which host_gpu_init_with passes on as "no GPU started". A headless run
  // opens nothing, and a software path that is already open is left as it is.
  if (headless || host_frame_state.software_path_open) return 0;
  if (driver) {
    fprintf(stderr,
            "[host] The graphics driver (%s) started, but the game's picture could not be set up on it. The game "
            "draws on the processor instead and may run slowly.\n",
            driver);
  } else {
    host_no_gpu_notice();
  }
  host_software_path_start();
  return 0;
}

// The driver the back end opened, asked before its shutdown after a failed start; null for none.
const char* host_gpu_opened_driver(const host_gpu_backend* backend) {
  const char* driver = backend->driver ? backend->driver() : nullptr;
  if (!driver || !driver[0] || strcmp(driver, "none") == 0) return nullptr;
  // The name is copied because the caller shuts the back end down before it prints the name. The
  // static buffer holds 63 characters plus the terminator; a longer name is cut, and the next call
  // overwrites it.
  static char copy[64];
  snprintf(copy, sizeof copy, "%s", driver);
  return copy;
}

}  // namespace

void host_software_path_start() {
  if (host_frame_state.software_path_open) return;
  bool open = host_software_open(host_window_title);
  // Both flags follow the result, so after a failed open no window counts as shown and a later
  // call may try again. A player run goes to host_fail instead.
  host_frame_state.software_path_open = open;
  host_frame_state.window_shown = open;
  if (!open) host_require_window();
}

uint32_t host_gpu_init_with(const host_gpu_backend* backend, uint32_t width, uint32_t height, float scale_x,
                            float scale_y, uint32_t headless) {
  // A second start reports success and ignores its arguments; the running back end keeps its size
  // and scale.
  if (host_gpu_active()) return 1;
  if (!backend) {
    fprintf(stderr, "[hal-host] no GPU backend in this executable\n");
    // Without a back end the game still has to be seen: the same way as a back end that fails.
    return host_gpu_fall_back(headless != 0, nullptr);
  }
  host_gpu_backend_config config = {};
  config.width = static_cast<int32_t>(width);
  config.height = static_cast<int32_t>(height);
  config.scale_x = scale_x;
  config.scale_y = scale_y;
  config.headless = headless ? 1 : 0;
  config.title = host_window_title;
  if (!backend->init(&config)) {
    // The driver has to be asked before shutdown, and shutdown has to come before the fall-back,
    // which may open a window of its own.
    const char* driver = host_gpu_opened_driver(backend);
    backend->shutdown();
    return host_gpu_fall_back(headless != 0, driver);
  }
  // Published only after init has succeeded, so host_gpu_active never hands out a back end that
  // failed to start.
  host_gpu_backend_in_use.store(backend);
  if (!headless) host_frame_state.window_shown = true;
  // A scale_y of 0.0 is accepted beside 1.0. A start with (1.0, 0.0) allows later changes; one
  // with (2.0, 2.0) does not, and host_gpu_begin_frame then never applies the VIDEO options.
  host_frame_state.scale_changes_allowed = scale_x == 1.0f && (scale_y == 1.0f || scale_y == 0.0f);
  host_video_options_current();
  host_frame_state.auto_scale = host_display_scale();
  // Marks the options as changed so that the first frame begin applies the current ones.
  host_frame_state.video_pending = true;
  const char *saves, *plugins;
  host_texpack_folders(&saves, &plugins);
  if (*saves) host_texpack_load(saves, plugins);
  fprintf(stderr, "[hal-host] %s (%s) %dx%d scale %.2f%s\n", backend->name, backend->driver(), config.width,
          config.height, static_cast<double>(scale_x), headless ? " headless" : "");
  return 1;
}

uint32_t host_gpu_init(uint32_t width, uint32_t height, float scale_x, float scale_y, uint32_t headless) {
  return host_gpu_init_with(port_hal_gpu_sdl3(), width, height, scale_x, scale_y, headless);
}

void host_gpu_shutdown() {
  const host_gpu_backend* b = host_gpu_active();
  if (!b) return;
  // The back end is shut down before the pointer is cleared; from then on the other imports return
  // early, and host_gpu_init_with can start one again.
  b->shutdown();
  host_gpu_backend_in_use.store(nullptr);
}

// ---- Textures -----------------------------------------------------------------------------------

uint32_t host_gpu_texture_create(uint32_t width, uint32_t height, uint32_t addr) {
  const host_gpu_backend* b = host_gpu_active();
  if (!b) return 0;
  uint64_t texels = static_cast<uint64_t>(width) * height;
  // An address of 0 creates the texture without pixels: the back end is given null and no range is
  // checked.
  const uint32_t* pixels = addr ? host_gpu_range<const uint32_t>(addr, texels * 4) : nullptr;
  int64_t start = host_hal_stats_on() ? host_now_ns() : 0;
  uint32_t id = b->texture_create(static_cast<int32_t>(width), static_cast<int32_t>(height), pixels);
  if (host_hal_stats_on()) {
    host_hal_stats.creates++;
    host_hal_stats.create_ms += (host_now_ns() - start) / 1e6;
  }
  // The size is kept for host_gpu_texture_update, whose caller passes no size. An id of 0 is not
  // recorded.
  if (id >= 1 && id < host_texture_ids) host_texture_sizes[id] = {width, height};
  if (host_hal_trace_set() && pixels) {
    long colour = 0, alpha = 0;
    for (uint64_t i = 0; i < texels; i++) {
      uint32_t t;
      // The texel is copied out because the module's address need not be aligned for a 32-bit
      // read. The low 24 bits count as colour and the top 8 as alpha: 0xFF000000 adds to the alpha
      // count only.
      memcpy(&t, pixels + i, 4);
      colour += (t & 0xFFFFFF) != 0;
      alpha += (t >> 24) != 0;
    }
    fprintf(stderr, "[hal-host] texture %u %dx%d: %ld texels with colour, %ld with alpha\n", id,
            static_cast<int32_t>(width), static_cast<int32_t>(height), colour, alpha);
  }
  return id;
}

void host_gpu_texture_update(uint32_t texture, uint32_t addr) {
  const host_gpu_backend* b = host_gpu_active();
  if (!b) return;
  const uint32_t* pixels = nullptr;
  if (addr) {
    // The module gives just an address, so the length to check comes from the size recorded at
    // creation: a 64x32 texture needs 64 * 32 * 4 = 8192 bytes. An address of 0 is passed on as
    // null.
    host_texture_size s = texture < host_texture_ids ? host_texture_sizes[texture] : host_texture_size{0, 0};
    pixels = host_gpu_range<const uint32_t>(addr, static_cast<uint64_t>(s.width) * s.height * 4);
  }
  int64_t start = host_hal_stats_on() ? host_now_ns() : 0;
  b->texture_update(texture, pixels);
  if (host_hal_stats_on()) {
    host_hal_stats.updates++;
    host_hal_stats.update_ms += (host_now_ns() - start) / 1e6;
  }
}

void host_gpu_texture_destroy(uint32_t texture) {
  const host_gpu_backend* b = host_gpu_active();
  if (!b) return;
  b->texture_destroy(texture);
  // The id may be given out again, so the old size must not remain for a later update to be
  // checked against.
  if (texture < host_texture_ids) host_texture_sizes[texture] = {0, 0};
}

// Looks up a replacement for a palette texture in the loaded pack and attaches it to an existing
// texture. It returns without a word when no pack scale is set, the format is not handled, the
// rectangle is bad or nothing matches; the texture then stays as it was created.
void host_gpu_texture_indexed(uint32_t texture, uint32_t index_addr, uint32_t row_width, uint32_t format, int32_t x,
                              int32_t y, int32_t width, int32_t height, uint32_t palette_addr,
                              uint32_t palette_format) {
  if (!host_gpu_active()) return;
  int scale = host_texpack_scale();
  if (scale == 0) return;
  if (format != 19 && format != 20) return;
  if (width <= 0 || height <= 0 || x < 0 || y < 0) return;
  // The rectangle has to fit in its row. The sum is taken in 64 bits so that large values cannot
  // wrap: x 48 with width 32 needs a row_width of at least 80.
  if (static_cast<uint64_t>(row_width) < static_cast<uint64_t>(x) + static_cast<uint64_t>(width)) return;
  const uint8_t* palette = nullptr;
  if (palette_addr) {
    // Format 19 uses one byte per index and 256 colours, format 20 half a byte and 16 colours. The
    // palette's size follows from both formats: format 19 with palette_format 0 needs 256 * 4 =
    // 1024 bytes, format 20 with palette_format 2 needs 16 * 2 = 32.
    uint64_t colours = format == 19 ? 256 : 16;
    uint64_t bytes = palette_format == 0 ? 4 : palette_format == 1 ? 3 : 2;
    palette = host_gpu_range<const uint8_t>(palette_addr, colours * bytes);
  }
  const uint8_t* indices = nullptr;
  if (index_addr) {
    uint64_t texels = static_cast<uint64_t>(row_width) * static_cast<uint64_t>(height);
    // Half-byte indices are rounded up to whole bytes: a row_width of 33 and a height of 3 make 99
    // indices, so (99 + 1) / 2 = 50 bytes.
    indices = host_gpu_range<const uint8_t>(index_addr, format == 19 ? texels : (texels + 1) / 2);
  }
  host_texpack_result* result =
      host_texpack_lookup(indices, static_cast<int>(row_width), static_cast<int>(format), x, y, width, height, palette,
                          static_cast<int>(palette_format));
  if (!result) return;
  // Static because host_texpack_attach is given its address, and a local would be gone once this
  // call returns. It is filled at each attach, so the scale is the current one; every attach
  // shares this one object.
  static host_texpack_ops ops;
  ops = {scale, host_texpack_compose, host_texpack_release};
  host_texpack_attach(texture, result, &ops);
}

// ---- Frames -------------------------------------------------------------------------------------

namespace {

// The VIDEO options changed since the last frame: render targets and texture filters follow.
void host_apply_video_options() {
  // Cleared before the work, so a change that fails is logged once and not repeated at every
  // frame; it is tried again when the options are next marked as changed.
  host_frame_state.video_pending = false;
  host_video_options& o = host_video_options_current();
  bool fit = o.render_scale == host_render_scale_fit;
  // "Fit" is worked out from the display at each application, not taken from the auto_scale stored
  // at start.
  int scale = fit ? host_display_scale() : static_cast<int>(o.render_scale);
  bool widescreen = o.widescreen != 0;
  if (widescreen != host_frame_state.widescreen_applied) {
    // New targets are made only when the widescreen choice differs from what the picture shows.
    // widescreen_applied changes only on success, so after a failure the next application sees the
    // difference and tries again.
    if (host_render_targets_set(widescreen ? 854 : 640, scale)) {
      host_frame_state.widescreen_applied = widescreen;
      fprintf(stderr, "[video] widescreen %s\n", widescreen ? "on" : "off");
    } else {
      fprintf(stderr, "[video] widescreen %s not applied\n", widescreen ? "on" : "off");
    }
  }
  // Runs even when the widescreen change failed, so scale and filters do not depend on it.
  if (host_render_scale_apply(scale, o.sprite_filter, o.poly_filter)) {
    fprintf(stderr, "[video] render scale %dx%s (%s), textures sprite=%s,poly=%s (%s)\n", scale, fit ? " fit" : "",
            o.render_scale_source, host_texture_filter_name(o.sprite_filter), host_texture_filter_name(o.poly_filter),
            o.filter_source);
  } else {
    fprintf(stderr, "[video] render scale %dx not applied\n", scale);
  }
}

// Adds one end_frame to the window and prints a report once 300 periods are in. The very first
// call has no earlier end to measure from, so the first report takes 301 calls and later ones 300;
// the end_frame average therefore divides by its own count.
void host_hal_stats_frame(int64_t start, int64_t end) {
  host_hal_stats_record& s = host_hal_stats;
  double end_ms = (end - start) / 1e6;
  if (s.previous_end != 0 && s.period_count < 300) s.periods[s.period_count++] = (end - s.previous_end) / 1e6;
  s.previous_end = end;
  s.end_ms_sum += end_ms;
  s.end_frames++;
  if (end_ms > s.end_ms_max) s.end_ms_max = end_ms;
  if (s.period_count < 300) return;
  // After the sort a position is a rank: index 150 is the median, 285 of 300 the 95th percentile
  // and 299 the longest period.
  std::sort(s.periods, s.periods + 300);
  fprintf(stderr,
          "[hal-host] period median %.2f p95 %.2f max %.2f ms; end_frame %.2f ms (max %.2f); create %.2f/frame %.2f ms; "
          "update %.2f/frame %.2f ms\n",
          s.periods[150], s.periods[285], s.periods[299], s.end_ms_sum / s.end_frames, s.end_ms_max, s.creates / 300.0,
          s.create_ms / 300.0, s.updates / 300.0, s.update_ms / 300.0);
  // The last end time survives the reset, so the period that spans two windows is counted in the
  // new one.
  int64_t previous = s.previous_end;
  s = host_hal_stats_record();
  s.previous_end = previous;
}

// Compares the frame number as text with each entry of the list. Length and bytes must both match,
// so with "60,120" frame 12 is refused and frame 120 accepted; an entry with a space or a leading
// zero matches nothing. The last shot's frame is refused, so a second end_frame under the same
// number does not write it again.
bool host_shot_wanted(uint32_t frame) {
  const char* list = host_hal_shots();
  if (!*list || frame == 0 || frame == host_last_shot) return false;
  char number[16];
  snprintf(number, sizeof number, "%u", frame);
  size_t n = strlen(number);
  for (const char* p = list;;) {
    const char* comma = strchr(p, ',');
    size_t len = comma ? static_cast<size_t>(comma - p) : strlen(p);
    if (len == n && memcmp(p, number, n) == 0) return true;
    if (!comma) return false;
    p = comma + 1;
  }
}

// "hal_<frame>.ppm" in the current folder from the render target; any failure skips it.
void host_write_shot(uint32_t frame) {
  // Noted before anything can fail, so a failed shot is not tried again for the same frame number.
  host_last_shot = frame;
  int w = 0, h = 0;
  host_gpu_texture* target = host_render_target_current(&w, &h);
  if (!target || w <= 0 || h <= 0) return;
  uint8_t* rgba = static_cast<uint8_t*>(malloc(static_cast<size_t>(w) * h * 4));
  if (!rgba) return;
  if (host_gpu_download(target, w, h, rgba)) {
    char name[32];
    snprintf(name, sizeof name, "hal_%u.ppm", frame);
    if (FILE* f = host_fopen_output(name)) {
      fprintf(f, "P6\n%d %d\n255\n", w, h);
      size_t pixels = static_cast<size_t>(w) * h;
      // The file format holds three bytes per pixel, so the fourth of each RGBA group, the alpha,
      // is left out.
      for (size_t i = 0; i < pixels; i++) fwrite(rgba + i * 4, 1, 3, f);
      fclose(f);
    }
  }
  free(rgba);
}

}  // namespace

void host_gpu_begin_frame(uint32_t clear, uint32_t colour) {
  if (host_hal_trace_all()) fprintf(stderr, "[hal-host] begin_frame clear %d\n", static_cast<int>(clear));
  const host_gpu_backend* b = host_gpu_active();
  if (!b) return;
  // Applied before the back end begins the frame, so render targets and filters do not change
  // between the batches of one frame. Without permission to change the scale, the pending flag
  // simply stays set.
  if (host_frame_state.scale_changes_allowed && host_frame_state.video_pending) host_apply_video_options();
  b->begin_frame(clear ? 1 : 0, colour);
}

void host_gpu_batch_import(int32_t kind, uint32_t state_addr, uint32_t vertex_addr, uint32_t count) {
  const host_gpu_backend* b = host_gpu_active();
  if (!b) return;
  host_gpu_batch record;
  record.kind = kind;
  // The state is copied into the record, which also avoids reading it at an unaligned module
  // address. The vertices are not copied: the record points into the module's memory. The record
  // itself lives on this call's stack, so the back end may use its address only during batch.
  memcpy(&record.state, host_gpu_range<const uint8_t>(state_addr, sizeof(port_hal_state)), sizeof(port_hal_state));
  record.vertices = nullptr;
  record.count = count;
  if (vertex_addr)
    record.vertices =
        host_gpu_range<const port_hal_vertex>(vertex_addr, static_cast<uint64_t>(count) * sizeof(port_hal_vertex));
  long& budget = host_hal_trace_budget();
  // Batches without a texture are neither printed nor charged to the budget unless
  // PORT_HAL_TRACE_ALL is set. The test for more than 0 also keeps the budget from falling below
  // zero, which would mean "unread".
  if (budget > 0 && (record.state.texture != 0 || host_hal_trace_all())) {
    budget--;
    const port_hal_state& s = record.state;
    fprintf(stderr,
            "[hal-host] batch prim %d n %u tex %u tfx %d tcc %d blend %d(%d%d%d%d fix %d) atst %d aref %d ztst %d zw %d "
            "mask %#x sc %d,%d-%d,%d\n",
            kind, count, s.texture, s.tfx, s.tcc, s.blend_enable, s.alpha_a, s.alpha_b, s.alpha_c, s.alpha_d,
            s.alpha_fix, s.atst, s.aref, s.ztst, s.zwrite, s.frame_mask, s.scissor_x0, s.scissor_y0, s.scissor_x1,
            s.scissor_y1);
    // Two vertices at most are printed per batch, and none when the module passed no vertex
    // address.
    for (uint32_t i = 0; record.vertices && i < count && i < 2; i++) {
      port_hal_vertex v;
      memcpy(&v, record.vertices + i, sizeof v);
      fprintf(stderr, "[hal-host]   v (%.1f,%.1f) z %.6f uv (%.3f,%.3f) rgba %02x%02x%02x%02x\n", v.x, v.y, v.z, v.u,
              v.v, v.r, v.g, v.b, v.a);
    }
  }
  b->batch(&record);
}

// Ends the frame in a fixed order: check the module's destinations, let the back end finish, take
// statistics and a shot, write the size back, then pump the window's events.
void host_gpu_end_frame(uint32_t readback_addr, uint32_t width_addr, uint32_t height_addr) {
  const host_gpu_backend* b = host_gpu_active();
  if (!b) return;
  if (host_hal_trace_all()) fprintf(stderr, "[hal-host] end_frame%s\n", readback_addr ? " readback" : "");
  uint32_t* readback = nullptr;
  int rw = 0, rh = 0;
  // A destination whose size the back end cannot tell is not handed on: nothing is written there.
  if (readback_addr && host_gpu_readback_size(&rw, &rh) && rw > 0 && rh > 0)
    readback = host_gpu_range<uint32_t>(readback_addr, static_cast<uint64_t>(rw) * static_cast<uint64_t>(rh) * 4);
  // The output addresses are checked before the back end runs, so a bad one ends the run before
  // the frame is finished. They are byte pointers written with memcpy because they need not be
  // aligned.
  uint8_t* width_out = width_addr ? host_gpu_range<uint8_t>(width_addr, 4) : nullptr;
  uint8_t* height_out = height_addr ? host_gpu_range<uint8_t>(height_addr, 4) : nullptr;
  uint32_t width = 0, height = 0;
  int64_t start = host_hal_stats_on() ? host_now_ns() : 0;
  b->end_frame(readback, &width, &height);
  // Statistics are taken before the shot, so writing the file does not count as end_frame time; it
  // does lengthen the next period.
  if (host_hal_stats_on()) host_hal_stats_frame(start, host_now_ns());
  uint32_t frame = host_frame_number();
  if (host_shot_wanted(frame)) host_write_shot(frame);
  if (width_out) memcpy(width_out, &width, 4);
  if (height_out) memcpy(height_out, &height, 4);
  // The GPU path pumps events here, once per ended frame; without a shown window, as in a headless
  // run, the pump is skipped.
  if (host_frame_state.window_shown) host_poll_events();
}

// ---- The imports --------------------------------------------------------------------------------

HOST_IMPORT(port_host_gpu_init)(Z_env_instance_t*, uint32_t width, uint32_t height, float scale_x, float scale_y,
                                uint32_t headless) -> uint32_t {
  // Only the game's own start (port_gpu_enable) starts the back end: a slot of "host-import"'s
  // init planted in a game function pointer would set the picture up again at every call.
  if (!host_place_due(port_place_graphics_start)) return 0;
  return host_gpu_init(width, height, scale_x, scale_y, headless);
}

HOST_IMPORT(port_host_gpu_shutdown)(Z_env_instance_t*) -> void { host_gpu_shutdown(); }

HOST_IMPORT(port_host_gpu_texture_create)(Z_env_instance_t*, uint32_t width, uint32_t height, uint32_t addr)
    -> uint32_t {
  return host_gpu_texture_create(width, height, addr);
}

HOST_IMPORT(port_host_gpu_texture_update)(Z_env_instance_t*, uint32_t texture, uint32_t addr) -> void {
  host_gpu_texture_update(texture, addr);
}

HOST_IMPORT(port_host_gpu_texture_destroy)(Z_env_instance_t*, uint32_t texture) -> void {
  host_gpu_texture_destroy(texture);
}

// The rectangle arrives unsigned and is turned into signed values, so 0xFFFFFFFF becomes -1 and
// host_gpu_texture_indexed refuses it.
HOST_IMPORT(port_host_gpu_texture_indexed)(Z_env_instance_t*, uint32_t texture, uint32_t index_addr,
                                           uint32_t row_width, uint32_t format, uint32_t x, uint32_t y, uint32_t width,
                                           uint32_t height, uint32_t palette_addr, uint32_t palette_format) -> void {
  host_gpu_texture_indexed(texture, index_addr, row_width, format, static_cast<int32_t>(x), static_cast<int32_t>(y),
                           static_cast<int32_t>(width), static_cast<int32_t>(height), palette_addr, palette_format);
}

// The result is 0 in every case, with or without a running back end, so the module learns nothing
// from it.
HOST_IMPORT(port_host_gpu_begin_frame)(Z_env_instance_t*, uint32_t clear, uint32_t colour) -> uint32_t {
  host_gpu_begin_frame(clear, colour);
  return 0;
}

HOST_IMPORT(port_host_gpu_batch)(Z_env_instance_t*, uint32_t kind, uint32_t state_addr, uint32_t vertex_addr,
                                 uint32_t count) -> void {
  host_gpu_batch_import(static_cast<int32_t>(kind), state_addr, vertex_addr, count);
}

HOST_IMPORT(port_host_gpu_end_frame)(Z_env_instance_t*, uint32_t readback_addr, uint32_t width_addr,
                                     uint32_t height_addr) -> void {
  host_gpu_end_frame(readback_addr, width_addr, height_addr);
}
