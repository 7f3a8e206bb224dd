// The frame imports: the software frame hand-over with the frame kept for the report's picture,
// the window's event pump with the quit keys and dialog, the VIDEO options of the game's menus and
// the audio push into SDL's playback queue.
//
// SDL2 stands in for SDL3: quit and close arrive as SDL_QUIT and SDL_WINDOWEVENT_CLOSE; the
// audio stream is a queued device (SDL_OpenAudioDevice without callback, SDL_QueueAudio and
// SDL_GetQueuedAudioSize).
#include "host/imports_frame.h"

#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <mutex>

#include "host/fatal.h"
#include "host/game_ini.h"
#include "host/guest_memory.h"
#include "host/imports.h"
#include "host/imports_gpu.h"
#include "host/plain_file.h"
#include "host/report.h"
#include "host/run_kind.h"
#include "host/run_places.h"
#include "host/video/video_state.h"
#include "host/watchdog.h"
#include "port/runtime/run_places.h"

host_frame_dispatch host_frame_state;

int host_frame_auto_scale() {
  if (host_frame_state.auto_scale == 0) host_frame_state.auto_scale = host_display_scale();
  return host_frame_state.auto_scale;
}

// ---- Present ------------------------------------------------------------------------------------

namespace {

// The last frame, for the picture of a report. The picture writer copies it from its own thread.
struct host_kept_frame_record {
  std::mutex lock;
  uint8_t* pixels = nullptr;
  int width = 0, height = 0;
  uint64_t size = 0;
  int decided = -1;  // -1 until the first present, then 0 or 1
} host_kept_frame;

void host_keep_frame(const uint8_t* rgba, int width, int height, uint64_t size) {
  std::lock_guard<std::mutex> hold(host_kept_frame.lock);
  if (width != host_kept_frame.width || height != host_kept_frame.height || !host_kept_frame.pixels) {
    free(host_kept_frame.pixels);
    host_kept_frame.pixels = static_cast<uint8_t*>(malloc(size));
    host_kept_frame.width = host_kept_frame.pixels ? width : 0;
    host_kept_frame.height = host_kept_frame.pixels ? height : 0;
    host_kept_frame.size = host_kept_frame.pixels ? size : 0;
  }
  if (host_kept_frame.pixels) memcpy(host_kept_frame.pixels, rgba, size);
}

}  // namespace

uint8_t* host_kept_frame_copy(int* width, int* height) {
  std::lock_guard<std::mutex> hold(host_kept_frame.lock);
  if (!host_kept_frame.pixels) return nullptr;
  uint8_t* copy = static_cast<uint8_t*>(malloc(host_kept_frame.size));
  if (!copy) return nullptr;
  memcpy(copy, host_kept_frame.pixels, host_kept_frame.size);
  *width = host_kept_frame.width;
  *height = host_kept_frame.height;
  return copy;
}

void host_present(uint32_t addr, uint32_t width, uint32_t height) {
  if (host_kept_frame.decided < 0) host_kept_frame.decided = host_is_player_run() && host_reports_enabled();
  if (width > 4096 || height > 4096) return;
  uint64_t size = static_cast<uint64_t>(width) * height * 4;
  if (size == 0 || addr + size > host_guest_size()) return;
  const uint8_t* rgba = host_guest_base() + addr;
  host_present_cpu_frame(rgba, static_cast<int>(width), static_cast<int>(height));
  if (host_kept_frame.decided) host_keep_frame(rgba, static_cast<int>(width), static_cast<int>(height), size);
}

void host_present_cpu_frame(const uint8_t* rgba, int width, int height) {
  // A module that draws on the processor from its start (PORT_GPU=0) has no GPU start to open the
  // window: in a player run its first frame opens it. Harness and headless runs stay without, and
  // a window a GPU back end made (or still runs) is not taken over.
  static int window_wanted = -1;
  if (window_wanted < 0) window_wanted = host_is_player_run() && !host_env_flag("PORT_HEADLESS");
  if (window_wanted && !host_frame_state.software_path_open && !host_video_state.window && !host_gpu_active())
    host_software_path_start();
  if (!host_frame_state.software_path_open) return;
  host_software_present(rgba, width, height);
  host_poll_events();
}

HOST_IMPORT(port_host_present)(Z_env_instance_t*, uint32_t addr, uint32_t width, uint32_t height) -> void {
  host_present(addr, width, height);
}

// ---- Event pump ---------------------------------------------------------------------------------

namespace {

void host_quit_dialog() {
  host_watchdog_pause(true);
  static const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Keep playing"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Quit"},
  };
  SDL_MessageBoxData box = {SDL_MESSAGEBOX_INFORMATION, SDL_GetKeyboardFocus(), "Vexa Clash", "Quit the game?", 2,
                            buttons, nullptr};
  int chosen = 0;
  if (SDL_ShowMessageBox(&box, &chosen) != 0) fprintf(stderr, "[hal-host] quit dialog: %s\n", SDL_GetError());
  host_watchdog_pause(false);
  if (chosen == 1) host_quit("Escape, confirmed");
}

[[noreturn]] void host_window_closed() {
  fprintf(stderr, "[hal-host] window closed\n");
  exit(0);
}

}  // namespace

void host_poll_events() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) host_window_closed();
    if (e.type == SDL_WINDOWEVENT) {
      uint8_t what = e.window.event;
      if (what == SDL_WINDOWEVENT_CLOSE) host_window_closed();
      if (what == SDL_WINDOWEVENT_FOCUS_GAINED || what == SDL_WINDOWEVENT_FOCUS_LOST)
        fprintf(stderr, "[video] keyboard focus %s at %.1f s\n",
                what == SDL_WINDOWEVENT_FOCUS_GAINED ? "gained" : "lost", SDL_GetTicks() / 1000.0);
      continue;
    }
    if (e.type != SDL_KEYDOWN) continue;
    if (!e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F12) host_quit("F12");
    if (!e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
      host_quit_dialog();
      continue;
    }
    host_fullscreen_toggle(e.key.keysym.sym, e.key.keysym.mod, e.key.repeat != 0);
  }
}

// ---- VIDEO options ------------------------------------------------------------------------------

namespace {

uint32_t host_video_word(const host_video_options& o) {
  return (o.render_scale & 0x3F) | (host_frame_state.widescreen_applied ? 1u << 6 : 0) |
         (o.widescreen ? 1u << 7 : 0) | (o.sprite_filter & 0xFF) << 8 | (o.poly_filter & 0xFF) << 16 |
         static_cast<uint32_t>(host_frame_auto_scale() & 0xFF) << 24;
}

}  // namespace

uint32_t host_video_settings(uint32_t op, uint32_t value) {
  if (op == 4) host_quit("EXIT GAME on the mode select");
  host_video_options& o = host_video_options_current();
  if (op == 3) return host_frame_state.widescreen_applied ? 64 : 0;
  if (op != 0) {
    uint32_t scale = value & 0x3F, widescreen = value >> 7 & 1;
    uint32_t sprite = value >> 8 & 0xFF, poly = value >> 16 & 0xFF;
    if (scale < 1 || scale > 6 || sprite > 4 || poly > 4) return 0;
    if (scale != o.render_scale || sprite != o.sprite_filter || poly != o.poly_filter || widescreen != o.widescreen) {
      if (scale != o.render_scale || sprite != o.sprite_filter || poly != o.poly_filter) {
        o.render_scale_source = "Options";
        o.filter_source = "Options";
      }
      o.render_scale = scale;
      o.widescreen = widescreen;
      o.sprite_filter = sprite;
      o.poly_filter = poly;
      host_frame_state.video_pending = true;
    }
    if (op == 2) host_video_settings_save(&o);
  }
  return host_video_word(o);
}

HOST_IMPORT(port_host_video_settings)(Z_env_instance_t*, uint32_t op, uint32_t value) -> uint32_t {
  // A change (or the quit) only for the player's press on the VIDEO page or in the exit box: a slot
  // of the routine planted in a game function pointer would set the picture up again, save
  // game.ini or quit at each call. The readings (0, 3) change nothing; 0 is the page opening.
  if (op == 0) host_video_page_read();
  if (op != 0 && op != 3 && !host_video_change_due(op)) return host_video_settings(0, 0);
  return host_video_settings(op, value);
}

// ---- Audio push ---------------------------------------------------------------------------------

namespace {

struct host_audio_record {
  bool initialised;
  SDL_AudioDeviceID device;  // 0: no stream
  FILE* copy;
  int stats;  // PORT_SND_STATS: -1 unread, 0 off, 1 on
  int64_t window_start, last_push;
  double longest_gap_ms;
  long pushes, frames, dry, dry_total;
  int queued_min;
} host_audio = {false, 0, nullptr, -1, 0, 0, 0.0, 0, 0, 0, 0, 0x40000000};

int64_t host_audio_now_ns() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void host_audio_open() {
  host_audio.initialised = true;
  const char* out = getenv("PORT_SND_PCM_OUT");
  if (out && *out) {
    // A pipe to a reader is a way to take the stream; one without a reader is never waited for.
    host_audio.copy = host_fopen_output(out);
    if (!host_audio.copy) fprintf(stderr, "[snd-host] cannot write %s\n", out);
  }
  const char* headless = getenv("PORT_HEADLESS");
  if (headless && headless[0] == '1') return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    fprintf(stderr, "[snd-host] SDL audio: %s\n", SDL_GetError());
    return;
  }
  // The module's mixer output as it is: nothing for SDL to convert.
  SDL_AudioSpec want;
  SDL_zero(want);
  want.freq = 48000;
  want.format = AUDIO_S16LSB;
  want.channels = 2;
  want.samples = 1024;
  want.callback = nullptr;
  SDL_AudioSpec have;
  host_audio.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (host_audio.device == 0) {
    fprintf(stderr, "[snd-host] SDL audio: %s\n", SDL_GetError());
    return;
  }
  SDL_PauseAudioDevice(host_audio.device, 0);
}

void host_audio_stats(uint32_t frames) {
  if (host_audio.stats < 0) {
    const char* v = getenv("PORT_SND_STATS");
    host_audio.stats = v && v[0] == '1';
  }
  if (!host_audio.stats) return;
  int64_t now = host_audio_now_ns();
  int queued = static_cast<int>(SDL_GetQueuedAudioSize(host_audio.device));
  if (host_audio.window_start == 0) {
    host_audio.window_start = now;
  } else {
    double gap = (now - host_audio.last_push) / 1e6;
    if (gap > host_audio.longest_gap_ms) host_audio.longest_gap_ms = gap;
    if (queued < 4) {
      host_audio.dry++;
      host_audio.dry_total++;
    }
  }
  host_audio.last_push = now;
  if (queued / 4 < host_audio.queued_min) host_audio.queued_min = queued / 4;
  host_audio.pushes++;
  host_audio.frames += frames;
  if (now - host_audio.window_start > 4999999999) {
    fprintf(stderr, "[snd-host] %ld pushes, %ld frames, queued min %d, dry %ld (total %ld), longest gap %.1f ms\n",
            host_audio.pushes, host_audio.frames, host_audio.queued_min, host_audio.dry, host_audio.dry_total,
            host_audio.longest_gap_ms);
    host_audio.window_start = now;
    host_audio.pushes = host_audio.frames = host_audio.dry = 0;
    host_audio.longest_gap_ms = 0.0;
    host_audio.queued_min = 0x40000000;
  }
}

}  // namespace

uint32_t host_snd_push(uint32_t addr, uint32_t frames) {
  uint64_t bytes = static_cast<uint64_t>(frames) * 4;
  if (addr + bytes > host_guest_size()) {
    fprintf(stderr, "[snd-host] push outside memory\n");
    abort();
  }
  const uint8_t* samples = host_guest_base() + addr;
  if (!host_audio.initialised) host_audio_open();
  if (host_audio.copy && frames > 0) fwrite(samples, 4, frames, host_audio.copy);
  if (host_audio.device == 0) return 0xFFFFFFFF;
  host_audio_stats(frames);
  if (frames > 0) SDL_QueueAudio(host_audio.device, samples, static_cast<uint32_t>(bytes));
  return SDL_GetQueuedAudioSize(host_audio.device) / 4;
}

HOST_IMPORT(port_host_snd_push)(Z_env_instance_t*, uint32_t addr, uint32_t frames) -> uint32_t {
  return host_snd_push(addr, frames);
}
