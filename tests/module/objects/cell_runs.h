// Object animations whose cells tell frame and animation apart: animation n as `count`
// one-frame frames of cells 100 n + i, the last held.
#pragma once
#include "tests/module/objects/object_fixture.h"

namespace object_test {

inline void put_cell_run(uint32_t n, int count) {
  frame8 f[16];
  if (count > 16) count = 16;
  for (int i = 0; i < count; i++) {
    f[i] = {1, static_cast<uint8_t>(i == count - 1 ? flag_hold : 0), 0, 0, static_cast<int16_t>(100 * n + i), -1};
  }
  put_anim(n, f, static_cast<uint32_t>(count));
}

}  // namespace object_test
