// Whole-program runs of the stick angle step, compared outside against a computation of its own.
#include <string.h>

#include "port/pads/pad_stick.h"
#include "tests/module/framework/module_test.h"

// Every stick position's angle and magnitude, one line each: x y magnitude degrees radian-bits.
SCENARIO(stick_dir_table) {
  for (int32_t x = -127; x <= 127; x++) {
    for (int32_t y = -127; y <= 127; y++) {
      PAD_STICK s = {static_cast<int16_t>(x), static_cast<int16_t>(y), 0, 0, 0.0f};
      update_pad_stick_dir(&s, 0);
      uint32_t bits;
      memcpy(&bits, &s.radians, 4);
      port_test::write_dec(x);
      port_test::write(" ");
      port_test::write_dec(y);
      port_test::write(" ");
      port_test::write_dec(s.magnitude);
      port_test::write(" ");
      port_test::write_dec(s.degrees);
      port_test::write(" ");
      port_test::write_udec(bits);
      port_test::write("\n");
    }
  }
}
