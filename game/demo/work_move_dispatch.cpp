#include "game/demo/work_move_dispatch.h"

#include "data_symbols.h"

extern "C" void work_move_dispatch(WORK* work, uint32_t byte, const uint32_t* table, uint32_t cells, const char* name) {
  int32_t index = byte < sizeof(WORK) ? static_cast<int8_t>(reinterpret_cast<const uint8_t*>(work)[byte]) : -1;
  port_table_call<void(WORK*)>(table, cells, index, name, work);
}
