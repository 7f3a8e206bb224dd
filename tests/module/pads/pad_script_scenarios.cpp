// Whole-program runs of the pad script reader, compared outside against a reader of its own.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "port/pads/pad_script.h"
#include "port/runtime/module_address.h"
#include "tests/module/framework/module_test.h"

// Each line of the file named by the argument is "frame<TAB>script"; prints "p1 p2" in
// hexadecimal for each, one line each.
SCENARIO(pad_script_samples) {
  if (port_test::scenario_argc != 1) {
    printf("usage: pad_script_samples FILE\n");
    return;
  }
  FILE* f = fopen(port_test::scenario_argv[0], "rb");
  if (!f) {
    printf("cannot open %s\n", port_test::scenario_argv[0]);
    return;
  }
  static char line[4096];
  while (fgets(line, sizeof line, f)) {
    char* tab = strchr(line, '\t');
    if (!tab) continue;
    *tab = 0;
    char* script = tab + 1;
    size_t n = strlen(script);
    if (n && script[n - 1] == '\n') script[n - 1] = 0;
    uint32_t out[2] = {0, 0};
    port_pad_script_held(port_addr(script), static_cast<uint32_t>(strtoul(line, nullptr, 10)), port_addr(out));
    printf("%x %x\n", out[0], out[1]);
  }
  fclose(f);
}
