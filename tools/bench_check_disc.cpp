// Times the launcher's disc check of an image whose executable is 4 MiB against sha256sum of the
// same bytes (median of 15 runs each); the check runs at every focus of the window.
//   bench-check-disc   (needs xorriso and sha256sum on PATH)
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "launcher/disc_check.h"
#include "tools/bench_timing.h"

int main() {
  char pattern[] = "/tmp/bench-check-disc-XXXXXX";
  std::string dir = mkdtemp(pattern);
  std::filesystem::create_directories(dir + "/disc/PS2");
  std::string elf(4 << 20, '\0');
  for (size_t i = 0; i < elf.size(); i++) elf[i] = char(i * 2654435761u >> 24);
  std::ofstream(dir + "/disc/QXPT_904.17", std::ios::binary) << elf;
  for (const char* a : {"AFS00", "AFS01", "AFS02", "AFS03"}) std::ofstream(dir + "/disc/PS2/" + a + ".AFS") << a;
  std::string iso = dir + "/disc.iso";
  if (system(("xorriso -as mkisofs -quiet -o " + iso + " " + dir + "/disc 2>/dev/null").c_str()) != 0) {
    fprintf(stderr, "xorriso failed\n");
    return 1;
  }
  std::vector<double> check, tool;
  for (int i = 0; i < 15; i++) {
    check.push_back(time_ms([&] { check_disc(iso); }));
    tool.push_back(time_ms([&] {
      if (system(("sha256sum " + dir + "/disc/QXPT_904.17 > /dev/null").c_str()) != 0) exit(1);
    }));
  }
  double c = median(check), t = median(tool);
  printf("check_disc %.2f ms, sha256sum %.2f ms, ratio %.2f (targets: ratio <= 1.5, under 30 ms)\n", c, t, c / t);
  std::filesystem::remove_all(dir);
  return 0;
}
