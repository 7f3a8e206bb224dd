// The last-frame picture of a report. It runs on the report writer's helper thread, which must not
// touch the GPU: on the GPU path it takes the copy the main thread made at the last frame end, on
// the software path the frame the present import kept.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include "host/imports_frame.h"
#include "host/imports_gpu.h"
#include "host/report.h"
#include "host/report_text.h"
#include "host/saves/files_at.h"
#include "host/video/last_frame.h"

uint8_t* host_last_frame_readback(int* width, int* height) {
  if (!host_gpu_active()) return nullptr;
  return host_gpu_last_frame_copy(width, height);
}

void host_png_writer(int folder, const char* path) {
  int width = 0, height = 0;
  uint8_t* pixels = host_last_frame_readback(&width, &height);
  if (!pixels) pixels = host_kept_frame_copy(&width, &height);
  if (pixels) {
    size_t count = static_cast<size_t>(width) * height;
    for (size_t i = 0; i < count; i++) pixels[i * 4 + 3] = 255;
    int length = 0;
    unsigned char* png = stbi_write_png_to_mem(pixels, width * 4, width, height, 4, &length);
    bool written = false;
    if (png) {
      // Made new in the report folder: nothing another put at the name is written through.
      int fd = host_at_make_new(folder, "last_frame.png", O_WRONLY, 0644);
      if (fd >= 0) {
        written = host_write_all(fd, png, static_cast<size_t>(length));
        written = close(fd) == 0 && written;
      }
      STBIW_FREE(png);
    }
    if (!written) fprintf(stderr, "[host] cannot write %s\n", path);
    free(pixels);
  }
  if (folder >= 0) close(folder);
  host_report_picture_done();
}
