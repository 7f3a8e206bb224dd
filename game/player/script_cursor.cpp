// The operand cursor of the CPU script reader: bytes consumed since the instruction at a0, read
// a halfword or one of its bytes at a time.
#include "data_symbols.h"
#include "game/graphics/module_range.h"

extern "C" {

void a0_work_clear() {
  a0_cnt2 = 0;
  a0_rem = 0;
  a0_cnt = 0;
}

void a0_work_calc(int32_t n) {
  a0_cnt = static_cast<uint16_t>(a0_cnt + n);
  a0_rem = static_cast<uint8_t>(a0_cnt & 1);
  a0_cnt2 = static_cast<uint16_t>(a0_cnt / 2);
}

uint32_t a0_adrs_ret() { return script_a0 + 2u * a0_cnt2; }

// Script halfwords keep their bytes in big-endian order: the first byte is the high one.
int32_t a0_read(int32_t type) {
  uint32_t at = a0_adrs_ret();
  if ((type != 1 && type != 2) || !port_in_module(at, 2)) return 0;
  int16_t v = static_cast<int16_t>(port_read16(at));
  if (type == 2) return v;
  return a0_rem != 0 ? (v & 0xFF) : ((v >> 8) & 0xFF);
}

}  // extern "C"
