// The save-flow switch and the boot load of the system data. In the card flow the game's own card
// screens run; with saves in host files the boot load only settles the option bytes and moves the
// attract cycle on (reading and writing the save file come with the save images).
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "port/runtime/call_by_name.h"

namespace {

port_named<void(int32_t)> auto_load__matched{"auto_load__matched"};

int32_t card_flow = -1;

bool set_and_not_empty(const char* v) { return v != nullptr && v[0] != 0; }

constexpr uint32_t option_auto_save = 6;
constexpr uint32_t option_save_bits = 7;

}  // namespace

extern "C" {

int32_t port_save_card_flow() {
  if (card_flow == 0 || card_flow == 1) return card_flow;
  const char* flow = getenv("PORT_SAVE_FLOW");
  if (set_and_not_empty(flow)) {
    card_flow = strcmp(flow, "card") == 0 ? 1 : 0;
  } else {
    card_flow = set_and_not_empty(getenv("PORT_BOOT_PAD")) ? 1 : 0;
  }
  return card_flow;
}

void auto_load() {
  if (port_save_card_flow() != 0) {
    auto_load__matched(0);
    return;
  }
  SYSTEM_WORK* s = sys_work();
  uint8_t* b = reinterpret_cast<uint8_t*>(s);
  b[76] = 0;
  memset(b + 74, 0, 2);
  CS_Option_Work[option_auto_save] = 1;
  CS_Option_Work[option_save_bits] |= 3;
  // The end of the boot load: the attract cycle's next step.
  s->main_step = 11;
  s->root_step = 0;
  s->reset_off = 0;
}

}  // extern "C"
