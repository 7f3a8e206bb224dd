/*
 * Holds the game at the start of a frame until an outside driver says what to press. The input
 * step announces the flip number and loops on commands: reads and picture requests are answered at
 * the same prompt, a play command stores the two pad words and lets the frame run, and a quit or
 * the end of the input ends the process. Flips separately fill a ring of copied pictures, from
 * which picture requests are served. The pipe and the ring each read their settings on first use.
 */
#include "port/runtime/pad_pipe.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "port/host_imports.h"
#include "port/pads/pad_state.h"
#include "port/runtime/boot_aids.h"
#include "port/runtime/module_address.h"

namespace {

int32_t pipe_on = -1;  // -1 until the first call
FILE* pipe_out;
FILE* pipe_in;

// The held flips' pictures, flip F in slot F % held_count.
struct held_picture {
  bool used;      // a flip has come into this slot
  bool shown;     // that flip had a framebuffer, copied to rgba
  uint32_t flip;
  int32_t w, h;
  uint32_t size;  // bytes allocated at rgba
  uint8_t* rgba;
};
int32_t held_count = -1;  // -1 until read
held_picture held[pad_pipe_held_max];
uint32_t latest_flip;

// Without the pipe itself the count is 0, since held pictures leave only through its commands. A
// number that does not parse or is over the maximum stops the process with code 2.
int32_t read_held_count() {
  const char* base = getenv("PORT_PAD_PIPE");
  const char* v = getenv("PORT_PAD_PIPE_HELD");
  if (!base || !*base || !v || !*v) return 0;
  uint32_t n = 0;
  if (!port_read_decimal(v, v + strlen(v), &n) || n > pad_pipe_held_max) {
    fprintf(stderr, "PORT_PAD_PIPE_HELD must be a number of flips from 0 to %u\n", pad_pipe_held_max);
    port_host_exit(2);
  }
  return static_cast<int32_t>(n);
}

FILE* open_end(const char* base, const char* suffix, const char* mode) {
  char path[pad_pipe_line_max + 1];
  // A name that does not fit is refused whole, never cut into another file's name.
  if (static_cast<size_t>(snprintf(path, sizeof path, "%s%s", base, suffix)) >= sizeof path) {
    fprintf(stderr, "%s%s: %s\n", base, suffix, strerror(ENAMETOOLONG));
    port_host_exit(2);
  }
  FILE* f = fopen(path, mode);
  if (!f) {
    perror(path);
    port_host_exit(2);
  }
  return f;
}

void quit() {
  fflush(nullptr);
  port_host_exit(0);
}

void answer_read(const char* line, uint32_t address, uint32_t length) {
  // The sum is taken in 64 bits: in 32, address ffffffff with length 2 would wrap to 1 and pass. A
  // refused read still answers with an empty line, so the driver is not left waiting.
  if (static_cast<uint64_t>(address) + length > port_memory_end()) {
    fprintf(stderr, "pad_pipe: read outside module memory: %s", line);
    fputc('\n', pipe_out);
    return;
  }
  static const char digits[] = "0123456789abcdef";
  char chunk[512];
  const uint8_t* p = port_at<uint8_t>(address);
  uint32_t used = 0;
  for (uint32_t i = 0; i < length; i++) {
    chunk[used++] = digits[p[i] >> 4];
    chunk[used++] = digits[p[i] & 15];
    // Digits come in pairs and 512 is even, so the chunk fills exactly, after 256 bytes, and is
    // emptied at once. The closing newline therefore has room.
    if (used == sizeof chunk) {
      fwrite(chunk, 1, used, pipe_out);
      used = 0;
    }
  }
  chunk[used++] = '\n';
  fwrite(chunk, 1, used, pipe_out);
}

// Answers "s": "ok" once the held picture of FLIP is written to PATH, else "error REASON", the
// reason also on stderr. The game goes on either way.
void answer_shot(uint32_t flip, const char* path_in_line) {
  char path[pad_pipe_line_max + 1];
  size_t n = strcspn(path_in_line, "\n");
  memcpy(path, path_in_line, n);
  path[n] = 0;
  char reason[pad_pipe_line_max + 96];
  const held_picture* p = held_count > 0 ? &held[flip % static_cast<uint32_t>(held_count)] : nullptr;
  // Slots are shared, so the number must match too: with 4 held, flips 5 and 9 both use slot 1,
  // and 5 is gone once 9 comes.
  if (!p || !p->used || p->flip != flip) {
    if (held_count <= 0) {
      snprintf(reason, sizeof reason, "flip %u is not held: no flips are (PORT_PAD_PIPE_HELD)", flip);
    } else {
      // With 4 held and flip 9 the latest, this gives 6; with flip 2 the latest, the ring is not
      // yet full and it gives 0.
      uint32_t oldest = latest_flip + 1 >= static_cast<uint32_t>(held_count) ? latest_flip + 1 - held_count : 0;
      snprintf(reason, sizeof reason, "flip %u is not held: flips %u-%u are", flip, oldest, latest_flip);
    }
  } else if (!p->shown) {
    snprintf(reason, sizeof reason, "flip %u had no framebuffer to write", flip);
  } else if (!port_shot_write(path, p->rgba, p->w, p->h)) {
    snprintf(reason, sizeof reason, "%s: %s", path, strerror(errno));
  } else {
    fputs("ok\n", pipe_out);
    return;
  }
  fprintf(stderr, "pad_pipe: %s\n", reason);
  fprintf(pipe_out, "error %s\n", reason);
}

}  // namespace

extern "C" {

void pad_pipe_on_flip(uint32_t flip) {
  if (held_count < 0) held_count = read_held_count();
  if (held_count == 0) return;
  held_picture& p = held[flip % static_cast<uint32_t>(held_count)];
  latest_flip = flip;
  p.used = true;
  p.flip = flip;
  // Cleared before the framebuffer is looked up, so that a flip without one cannot answer with the
  // picture its slot held before.
  p.shown = false;
  int32_t w, h;
  uint32_t fb = port_shot_pixels(&w, &h);
  if (fb == 0) return;
  uint32_t size = static_cast<uint32_t>(w) * static_cast<uint32_t>(h) * 4;
  // A slot's buffer only grows and serves later flips again; on first use realloc gets null and
  // allocates.
  if (size > p.size) {
    uint8_t* bigger = static_cast<uint8_t*>(realloc(p.rgba, size));
    if (!bigger) {
      fprintf(stderr, "pad_pipe: cannot allocate %u bytes to hold flip %u\n", size, flip);
      port_host_abort();
    }
    p.rgba = bigger;
    p.size = size;
  }
  memcpy(p.rgba, reinterpret_cast<const void*>(static_cast<uintptr_t>(fb)), size);
  p.w = w;
  p.h = h;
  p.shown = true;
}

void pad_pipe_on_input(uint32_t frame) {
  if (pipe_on < 0) {
    const char* base = getenv("PORT_PAD_PIPE");
    pipe_on = base && *base ? 1 : 0;
    if (pipe_on) {
      // "N.out" first: a driver opens it for reading before it opens "N.in" for writing.
      pipe_out = open_end(base, ".out", "w");
      pipe_in = open_end(base, ".in", "r");
      fprintf(pipe_out, "hello Sys=%x player_work=%x SelectWork=%x CS_Option_Work=%x cursor_point=%x stage_type=%x "
                        "UsePlayer=%x Work_chain_top=%x\n",
              port_addr(SystemWork), port_addr(&player_work), port_addr(SelectWork), port_addr(CS_Option_Work),
              port_addr(cursor_point), port_addr(&stage_type), port_addr(UsePlayer), port_addr(Work_chain_top));
    }
  }
  if (!pipe_on) return;
  fprintf(pipe_out, "flip %u\n", frame);
  for (;;) {
    // Output to the pipe is buffered: without a flush before each blocking read, the driver would
    // wait for a prompt or an answer while the game waits for its command.
    fflush(pipe_out);
    char line[pad_pipe_line_max + 3];
    bool too_long;
    if (!pad_pipe_read_command(pipe_in, line, sizeof line, &too_long)) quit();
    uint32_t a = 0, b = 0;
    // An overlong line is not parsed, so a cut one cannot run as a shorter command.
    int32_t kind = too_long ? pad_pipe_bad : pad_pipe_command(line, &a, &b);
    if (kind == pad_pipe_read) {
      answer_read(line, a, b);
    } else if (kind == pad_pipe_shot) {
      answer_shot(a, line + b);
    } else if (kind == pad_pipe_play) {
      port_pad_key_words[0] = a;
      port_pad_key_words[1] = b;
      return;
    } else if (kind == pad_pipe_quit) {
      quit();
    } else {
      if (too_long) {
        fprintf(stderr, "pad_pipe: bad command %.127s...\n", line);
      } else {
        fprintf(stderr, "pad_pipe: bad command %s", line);
      }
      fflush(nullptr);
      port_host_exit(2);
    }
  }
}

}  // extern "C"
