// Benchmark of the input layer: the live poll with eight virtual gamepads and both players'
// keyboard bindings (it runs at every vertical blank), and loading the largest replay accepted.
#include <SDL2/SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/input/input.h"
#include "host/input/pad_script.h"

namespace {

double now_ms() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// ru_maxrss is the process's high-water mark, in kilobytes on Linux. It never falls, so a
// difference of two calls shows only growth past the earlier peak, not memory currently held.
long max_rss_kb() {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

void bench_live_poll(int calls) {
  host_gamepad_init();
  std::vector<SDL_Joystick*> pads;
  for (int i = 0; i < 8; i++) {
    SDL_VirtualJoystickDesc d;
    SDL_zero(d);
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = 6;
    d.nbuttons = 21;
    // All eight pads share one name and vendor; only the product id, 100 to 107, tells them apart.
    d.vendor_id = 0x7e57;
    d.product_id = static_cast<Uint16>(100 + i);
    d.name = "Bench Pad";
    int device = SDL_JoystickAttachVirtualEx(&d);
    pads.push_back(SDL_JoystickOpen(device));
  }
  uint32_t buttons[2];
  uint8_t sticks[8];
  host_pad_poll_live(buttons, sticks);  // opens and assigns the pads, applies the defaults
  std::vector<double> times;
  times.reserve(calls);
  // Multiplying by 977 sweeps the axis over the Sint16 range: call 0 writes -32768, call 1 -31791,
  // call 67 32691, and call 68 wraps round to -31868.
  for (int i = 0; i < calls; i++) {
    // Something changes each call, as it would in play.
    SDL_JoystickSetVirtualAxis(pads[i % 8], i % 6, static_cast<Sint16>((i * 977) % 65536 - 32768));
    SDL_JoystickSetVirtualButton(pads[i % 8], i % 21, i & 1);
    // The clock starts after the virtual pad has been changed, so a sample holds the poll alone.
    double t0 = now_ms();
    host_pad_poll_live(buttons, sticks);
    times.push_back(now_ms() - t0);
  }
  // Sorting turns ranks into indexes: with 20000 calls the median is element 10000, the 99th
  // percentile element 19800 and the maximum the last.
  std::sort(times.begin(), times.end());
  double sum = 0;
  for (double t : times) sum += t;
  printf("live poll, 8 pads and both keyboards: %d calls, mean %.4f ms, median %.4f ms, p99 %.4f ms, max %.4f ms\n",
         calls, sum / calls, times[calls / 2], times[calls * 99 / 100], times.back());
}

// Overwrites pad.txt and sticks.txt in the folder and removes them at the end. Only reading them
// back into the table is timed, not writing them.
void bench_replay_load(const char* folder) {
  // An entry every 10 frames up to the last frame a replay may name, and sticks beside it.
  std::string pads_path = std::string(folder) + "/pad.txt", sticks_path = std::string(folder) + "/sticks.txt";
  FILE* f = fopen(pads_path.c_str(), "wb");
  FILE* s = fopen(sticks_path.c_str(), "wb");
  if (!f || !s) {
    fprintf(stderr, "cannot write in %s\n", folder);
    exit(1);
  }
  uint32_t limit = static_cast<uint32_t>(host_replay_frame_limit);
  for (uint32_t frame = 0; frame < limit; frame += 10) {
    // The comma goes before every entry but the first, so none trails: the text begins
    // "0:0:10:0,10:1:10:1,20:2:10:2". The second field is hexadecimal.
    fprintf(f, "%s%u:%x:%u:%u", frame ? "," : "", frame, (frame / 10) & 0xFFFF, 10u, frame / 10 % 3);
    // One stick line per 1000 frames, with the second field alternating: "0:0:1000:01020304", then
    // "1000:1:1000:01020304".
    if (frame % 1000 == 0) fprintf(s, "%u:%u:%u:%02x%02x%02x%02x\n", frame, frame / 1000 % 2, 1000u, 1, 2, 3, 4);
  }
  // Closing flushes the buffered text; the readers below open the same paths again and need it
  // complete.
  fclose(f);
  fclose(s);
  long before = max_rss_kb();
  double t0 = now_ms();
  host_replay_table table;
  FILE* in = fopen(pads_path.c_str(), "rb");
  const char* reason = host_replay_read_pads(in, &table);
  fclose(in);
  double t1 = now_ms();
  in = fopen(sticks_path.c_str(), "rb");
  // A null reason means accepted. After a refused pad script the sticks are skipped, so their
  // printed time is then close to zero.
  if (!reason) reason = host_replay_read_sticks(in, &table);
  fclose(in);
  double t2 = now_ms();
  printf("largest replay (%u frames): %s; pad script %.0f ms, sticks %.0f ms, table %.1f MB, peak memory +%.1f MB\n",
         table.count, reason ? reason : "accepted", t1 - t0, t2 - t1, table.capacity * sizeof(host_replay_frame) / 1e6,
         (max_rss_kb() - before) / 1e3);
  // Freed only after the report, which still reads the table's count and capacity.
  host_replay_free(&table);
  remove(pads_path.c_str());
  remove(sticks_path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  bench_live_poll(argc > 1 ? atoi(argv[1]) : 20000);
  bench_replay_load(argc > 2 ? argv[2] : "/tmp");
  return 0;
}
