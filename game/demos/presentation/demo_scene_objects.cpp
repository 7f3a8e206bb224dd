// The move slots of the start, win and rank demo scenes' objects: each picks the routine of the
// object's id from its scene's table, and most ids run their init routine while the phase is 0
// and their move routine after. The win demo's objects of ids 0-12 end with the scene's first 300
// frames, and all of them when its counter turns negative.
#include "data_symbols.h"
#include "game/demo/work_move_dispatch.h"
#include "game/flow/sys.h"
#include "game/flow/work.h"
#include "port/runtime/table_call.h"

namespace {

constexpr uint32_t id_byte = 35;
constexpr uint32_t phase_byte = 4;

// The win and rank demos' init and move routines return 0: their phase tables are called so.
void int_id(const uint32_t (&table)[2], const char* name, WORK* w) {
  port_table_call<int32_t(WORK*)>(table, static_cast<int8_t>(w->phase), name, w);
}

constexpr int32_t win_ids_last = 12;
constexpr uint32_t win_frames = 300;

}  // namespace

#define START_ID(handler, table) \
  void handler(WORK* w) { work_move_dispatch(w, phase_byte, table, #table); }
#define INT_ID(handler, table) \
  void handler(WORK* w) { int_id(table, #table, w); }

extern "C" {

void dm03_mv(WORK* w) { work_move_dispatch(w, id_byte, dm03_id_jmp__168, "dm03_id_jmp__168"); }

void dm06_mv(WORK* w) {
  uint32_t u = static_cast<uint16_t>(sys_work()->seq_clock);
  if (u & 0x8000u) {
    Push_work(w);
    return;
  }
  if (static_cast<int8_t>(w->kind[3]) > win_ids_last || u <= win_frames) {
    work_move_dispatch(w, id_byte, dm06_id_jmp__167, "dm06_id_jmp__167");
    return;
  }
  Push_work(w);
}

void dm08_mv(WORK* w) { work_move_dispatch(w, id_byte, dm08_id_jmp__254, "dm08_id_jmp__254"); }

START_ID(dm03_id00, dm03_id00_jmp__173)
START_ID(dm03_id01, dm03_id01_jmp)
START_ID(dm03_id02, dm03_id02_jmp)
START_ID(dm03_id03, dm03_id03_jmp)
START_ID(dm03_id04, dm03_id04_jmp)
START_ID(dm03_id05, dm03_id05_jmp)
START_ID(dm03_id06, dm03_id06_jmp)
START_ID(dm03_id07, dm03_id07_jmp)
START_ID(dm03_id08, dm03_id08_jmp)
START_ID(dm03_id09, dm03_id09_jmp)
START_ID(dm03_id0a, dm03_id0a_jmp)
START_ID(dm03_id0b, dm03_id0b_jmp)
START_ID(dm03_id0c, dm03_id0c_jmp)
START_ID(dm03_id0d, dm03_id0d_jmp)
START_ID(dm03_id0e, dm03_id0e_jmp)
START_ID(dm03_id0f, dm03_id0f_jmp)
START_ID(dm03_id10, dm03_id10_jmp)
START_ID(dm03_id11, dm03_id11_jmp)
START_ID(dm03_id12, dm03_id12_jmp__652)

INT_ID(dm06_id00, dm06_id00_jmp__180)
INT_ID(dm06_id01, dm06_id01_jmp)
INT_ID(dm06_id02, dm06_id02_jmp)
INT_ID(dm06_id03, dm06_id03_jmp)
INT_ID(dm06_id04, dm06_id04_jmp)
INT_ID(dm06_id05, dm06_id05_jmp)
INT_ID(dm06_id09, dm06_id09_jmp)
INT_ID(dm06_id0a, dm06_id0a_jmp)
INT_ID(dm06_id0b, dm06_id0b_jmp__401)
INT_ID(dm06_id0c, dm06_id0c_jmp)
INT_ID(dm06_id0d, dm06_id0d_jmp)
INT_ID(dm06_id0e, dm06_id0e_jmp)
INT_ID(dm06_id0f, dm06_id0f_jmp)
INT_ID(dm06_id10, dm06_id10_jmp)
INT_ID(dm06_id11, dm06_id11_jmp)

INT_ID(dm08_id00, dm08_id00_jmp__259)
INT_ID(dm08_id01, dm08_id01_jmp__272)
INT_ID(dm08_id02, dm08_id02_jmp__287)
INT_ID(dm08_id03, dm08_id03_jmp__319)

}  // extern "C"
