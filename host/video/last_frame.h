// The report's last_frame.png: the last picture the game showed, encoded on a thread of its own.
#pragma once
#include <stdint.h>

// Thread body: writes the picture to path (or nothing when no frame was shown), then wakes the
// report writer.
void host_png_writer(const char* path);
// The GPU back end's last frame as RGBA bytes (the caller frees them), or null without one.
uint8_t* host_last_frame_readback(int* width, int* height);
