// The report's last_frame.png: the last picture the game showed, encoded on a thread of its own.
#pragma once
#include <stdint.h>

// Thread body: writes the picture as last_frame.png made new in folder (or nothing when no frame
// was shown), closes folder, then wakes the report writer. path names the picture in its line.
void host_png_writer(int folder, const char* path);
// The GPU back end's last frame as RGBA bytes (the caller frees them), or null without one.
uint8_t* host_last_frame_readback(int* width, int* height);
