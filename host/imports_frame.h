// The once-a-frame imports: the software frame hand-over, the window's event pump, the VIDEO
// options and the audio push; and the state they share with the GPU imports.
#pragma once
#include <stdint.h>

struct host_frame_dispatch {
  bool window_shown;           // a window shows frames (a GPU back end with a window, or the software path)
  bool software_path_open;
  bool scale_changes_allowed;  // the module started the GPU at render scale 1.0
  bool video_pending;          // VIDEO options changed, applied at the next GPU frame begin
  bool widescreen_applied;     // widescreen as the picture shows it now
  int auto_scale;              // what "fit" stands for, 1-5; 0 until computed
};
extern host_frame_dispatch host_frame_state;

// The automatic scale, computed at its first use.
int host_frame_auto_scale();

// host_present: the module's software frame at addr, w x h RGBA pixels; a bad range is ignored.
void host_present(uint32_t addr, uint32_t width, uint32_t height);
// Shows the frame when the software path is open, then pumps the window's events. In a player run
// that is not headless the first frame opens the software path when no GPU back end runs.
void host_present_cpu_frame(const uint8_t* rgba, int width, int height);
// Drains the event queue: window close, focus lines, F12, the Escape dialog, the fullscreen key.
void host_poll_events();
// The packed VIDEO word after operation op with value.
uint32_t host_video_settings(uint32_t op, uint32_t value);
// Frames queued after pushing frames stereo frames from addr, or 0xFFFFFFFF without audio.
uint32_t host_snd_push(uint32_t addr, uint32_t frames);

// A copy of the last presented frame (RGBA), which the caller frees; null when none was kept.
uint8_t* host_kept_frame_copy(int* width, int* height);
