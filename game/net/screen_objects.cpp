// The network screens' pieces: creation onto work list 3, change of part, release, the screens'
// background and menu items, the colour pulse and the decision blink, and the helpers all
// network pieces share.
#include "game/net/screen_objects.h"

#include <math.h>
#include <string.h>

#include "game/flow/work.h"
#include "port/runtime/ps2_float.h"

namespace {

// The position table of each model set; sets 4 and above 6 have none.
const float* pos_table(int32_t set, const char** name) {
  // The name goes out beside the table so that a bad row can be reported against the right table.
  // The default path leaves it unset, so callers must test the returned table first.
  switch (set) {
    case 0: *name = "dc20_model_pos_tbl__56"; return dc20_model_pos_tbl__56;
    case 1: *name = "dc21_model_pos_tbl__57"; return dc21_model_pos_tbl__57;
    case 2: *name = "dc22_model_pos_tbl__58"; return dc22_model_pos_tbl__58;
    case 3: *name = "dc23_model_pos_tbl__59"; return dc23_model_pos_tbl__59;
    case 5: *name = "dc25_model_pos_tbl__60"; return dc25_model_pos_tbl__60;
    case 6: *name = "dc26_model_pos_tbl__61"; return dc26_model_pos_tbl__61;
    default: return nullptr;
  }
}

// Flags are assigned, not or-ed in, so a new piece starts without the scaled, alpha or coloured
// bits; the routines that need those bits add them. The position is left to the caller.
NET_EFF* made(WORK* w, int32_t part, uint32_t move, uint32_t model) {
  NET_EFF* e = net_eff(w);
  e->part = static_cast<int16_t>(part);
  e->r = e->g = e->b = 1.0f;
  e->flags = eff_placed;
  e->model = model;
  e->move = move;
  e->shown = 1;
  return e;
}

}  // namespace

float net_float(int32_t v) { return ps2_float_value(ps2_float_from_int(v)); }

// A full turn is 65536 units, converted to degrees and then to radians: 16384 gives 90 degrees,
// about 1.5708. Each step rounds, so merging the constants could change the last bits.
float net_angle(int32_t units) {
  float a = ps2_float_mul(net_float(units), 360.0f);
  a = ps2_float_mul(a, 1.0f / 65536.0f);
  a = ps2_float_mul(3.1415927f, a);
  return ps2_float_div(a, 180.0f);
}
float net_sin(int32_t units) { return sinf(net_angle(units)); }
float net_cos(int32_t units) { return cosf(net_angle(units)); }

// The sign is tested before the cast, since a negative index would turn into a huge unsigned one.
// A count of 0 refuses every index.
bool net_index_ok(const char* table, int32_t index, uint32_t count) {
  if (index >= 0 && static_cast<uint32_t>(index) < count) return true;
  port_asm_hole(port_hole_name_at(table, index));
  return false;
}

uint32_t net_text_length(uint32_t address, uint32_t cap) {
  if (!port_in_module(address, 1)) return 0;
  uint64_t room = port_memory_end() - address;
  // The cap shrinks to the memory left after the address, so unterminated text near the end cannot
  // carry the scan past it. Text with no zero within the cap gives the cap itself.
  if (room < cap) cap = static_cast<uint32_t>(room);
  const uint8_t* t = port_at<const uint8_t>(address);
  uint32_t n = 0;
  while (n < cap && t[n] != 0) n++;
  return n;
}

void net_default_place(WORK* piece, int32_t set, int32_t number) {
  const char* name = nullptr;
  const float* table = pos_table(set, &name);
  if (table != nullptr && net_index_ok(name, number, net_pos_rows)) {
    // A row is three floats, so number 2 copies floats 6 to 8. The 12 bytes run on from x, which
    // needs y and z to follow it directly in NET_EFF.
    memcpy(&net_eff(piece)->x, table + 3 * number, 12);
  }
}

extern "C" {

// The part number also picks the row of the set's position table. Null comes back when no work can
// be pulled.
WORK* tk_eff_set(int32_t set, int32_t part, uint32_t move) {
  WORK* w = Pull_work(nullptr, 3, pull_end);
  if (w == nullptr) return nullptr;
  net_default_place(net_work(made(w, part, move, net_model())), set, part);
  return w;
}

// Unlike tk_eff_set, this pulls with pull_top, uses the second model and looks up no position, so
// the caller must place the piece.
WORK* tk_eff_set2(int32_t part, uint32_t move) {
  WORK* w = Pull_work(nullptr, 3, pull_top);
  if (w == nullptr) return nullptr;
  made(w, part, move, net_model2());
  return w;
}

// The model is fetched again along with the part, so a piece made by tk_eff_set2 needs
// tk_eff_change2 to stay on its own model. Position, flags and steps carry over.
int32_t tk_eff_change(WORK* piece, int32_t part) {
  NET_EFF* e = net_eff(piece);
  e->part = static_cast<int16_t>(part);
  e->model = net_model();
  return 0;
}

int32_t tk_eff_change2(WORK* piece, int32_t part) {
  NET_EFF* e = net_eff(piece);
  e->part = static_cast<int16_t>(part);
  e->model = net_model2();
  return 0;
}

// The two menu items of every network screen, at the head of list 5; their routine shows and
// places them.
void net_item00_set() {
  static const int8_t items[2][2] = {{0, 0}, {1, 3}};  // number, selector
  for (const auto& item : items) {
    WORK* w = Pull_work(nullptr, 5, pull_top);
    if (w == nullptr) return;
    NET_EFF* e = net_eff(w);
    e->move = port_slot_of(&::sel_item00);
    e->model = port_data_addr_model_work + net_items_model_offset;
    e->part = item[0];
    e->kind = item[1];
  }
}

// The background of a network screen, once a screen: the items, then a still picture drawn
// before the screen's other pieces.
void tk_bg_set() {
  if (bg_set_flag != 0) return;
  // Set before the pulls, so a failed one is not retried while the flag stands.
  bg_set_flag = 1;
  net_item00_set();
  WORK* w = tk_eff_set(1, 10, port_slot_of(&::tk_eff_dummy));
  if (w != nullptr) net_eff(w)->z = -1.0f;
}

void tk_eff_release(uint32_t piece) {
  if (!port_in_module(piece, sizeof(WORK))) return;
  Push_work(work_at(piece));
}

// The pulse and the blink share counter and state, so reset when switching between them; otherwise
// the blink would skip its set-up and count down from the pulse's counter.
void netInit_Cursor(WORK* piece) {
  NET_EFF* e = net_eff(piece);
  e->counter = 0;
  e->state = 0;
}

void tk_bright_sub(WORK* piece) {
  NET_EFF* e = net_eff(piece);
  if (e->state == 0) {
    e->state = 1;
    e->r = e->g = e->b = 0.5f;
    e->flags |= eff_coloured;
    e->counter = 1;
  } else {
    e->counter++;
  }
  // A step of 2048 units makes a 32-call cycle: counter 8 gives 1.0, 16 gives 0.5 and 24 gives
  // 0.0.
  float s = net_sin(e->counter * 2048);
  float v = ps2_float_add_aligned(0.5f, ps2_float_mul(0.5f, s));
  e->r = e->g = e->b = v;
}

// The first call only arms the counter. The next sixteen alternate 0.5 and 1.0, and the last of
// them, with c at 1, is the first to return 1.
int32_t tk_kettei_sub(WORK* piece) {
  NET_EFF* e = net_eff(piece);
  if (e->state == 0) {
    e->counter = 16;
    e->state = 1;
    e->flags |= eff_coloured;
    return 0;
  }
  if (e->state != 1 && e->state != 2) return 0;
  int16_t c = e->counter;
  e->counter = static_cast<int16_t>(c - 1);
  float v = (c & 1) != 0 ? 1.0f : 0.5f;
  e->r = e->g = e->b = v;
  // Once finished, it keeps flickering and returns 1 on every call until the state is reset.
  if (e->state == 2) return 1;
  if (c == 1) {
    e->state = 2;
    return 1;
  }
  return 0;
}

void tk_eff_dummy(WORK*) {}

}  // extern "C"
