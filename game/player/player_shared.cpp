// Small operations the fight code and its neighbours share: score points, the per-player set-up
// and per-frame entry, the team colour check, the afterimage ring reset and a few tests.
#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/graphics/module_range.h"
#include "game/player/afterimage_ring.h"
#include "game/player/hit_check.h"
#include "port/runtime/absent_services.h"

namespace {

constexpr int32_t score_max = 9999999;
constexpr int32_t score_min = -999999;
constexpr uint8_t mode_training = 3;
constexpr uint32_t team_size = 3;
constexpr uint32_t char_record_size = 64;
constexpr uint8_t phase_taken_off = 99;

bool taken(const PLW* p, uint32_t n, int32_t c, int32_t colour) {
  for (uint32_t i = 0; i < n; i++) {
    if (p->team_char[i] == static_cast<uint8_t>(c) && p->team_colour[i] == static_cast<uint8_t>(colour)) return true;
  }
  return false;
}

}  // namespace

extern "C" {

void pl_gp_calc(PLW* p, int32_t points, int32_t type) {
  SYSTEM_WORK* s = sys_work();
  if (p->cpu != 0 || s->versus != 0 || s->game_mode == mode_training) return;
  int64_t v = static_cast<int64_t>(static_cast<int32_t>(p->score)) + points;
  v = v > score_max ? score_max : v < score_min ? score_min : v;
  p->score = static_cast<uint32_t>(static_cast<int32_t>(v));
  if (type >= 0) {
    efct_req_flag = 1;
    efct_req_type = static_cast<uint8_t>(type);
  }
}

void pl_local_work_init(PLW* p) {
  uint8_t side = p->side_no;
  if (side > 1) {
    // A side past the two records would link the player to memory that is no player.
    port_asm_hole("pl_local_work_init: side byte above 1");
    return;
  }
  p->wk.list = work_list_player;
  p->wk.char_id = p->sel_char;
  p->wk.colour = static_cast<int8_t>(p->sel_colour);
  p->wk.pal_base = side == 1 ? 8 : 0;
  p->wk.char_data = port_addr(pl_table_bin) + side * char_record_size;
  p->opponent = port_addr(&player_work[side ^ 1]);
}

void pl_main(PLW* p) {
  if (p->wk.phase != 0) {
    hit_check::calls.pl_move_00267DC0(p);
    return;
  }
  pl_init(p);
  p->wk.shown = 1;
  p->wk.facing = static_cast<uint8_t>(p->side_no ^ 1);
}

int32_t pl_color_ck(int32_t side, int32_t count, int32_t c, int32_t colour) {
  if (side < 0 || side > 1 || count < 0 || static_cast<uint32_t>(count) > team_size) {
    // Only three team entries exist; a larger count would read the next fields as characters.
    port_asm_hole("pl_color_ck: side above 1 or count above 3");
    if (side < 0 || side > 1) return 0;
    count = count < 0 ? 0 : static_cast<int32_t>(team_size);
  }
  const PLW* own = &player_work[side];
  const PLW* other = &player_work[side ^ 1];
  return taken(own, static_cast<uint32_t>(count), c, colour) || taken(other, team_size, c, colour) ? 255 : 0;
}

int32_t pl_color_ck_001B7FF0(int32_t side, int32_t count, int32_t c, int32_t colour) {
  return pl_color_ck(side, count, c, colour);
}

int32_t player_face_type_check(int32_t side, int32_t groove) {
  if (groove >= 3 && groove <= 5) return 1;
  if ((groove != 6 && groove != 7) || side < 0 || side > 1) return 0;
  uint8_t kind = sys_work()->edit_groove_kind[2 * side + groove - 6];
  return kind >= 3 && kind <= 5 ? 1 : 0;
}

void init_pl_bak_data(int32_t side, int32_t kind) {
  if (side < 0 || side > 1) {
    port_asm_hole("init_pl_bak_data: side above 1");
    return;
  }
  uint8_t* ring = pl_bak_tbl + bak_side_bytes * static_cast<uint32_t>(side);
  __builtin_memset(ring, 0, bak_side_bytes);
  uint32_t d = bak_spacing(kind);
  if (d == 0) {
    // 2d entries of 12 bytes must fit the side's 288 bytes.
    port_asm_hole("init_pl_bak_data: dt_tbl delay outside 1-12");
    return;
  }
  uint32_t n = 2 * d;
  uint32_t base = port_addr(ring);
  for (uint32_t i = 0; i < n; i++) {
    uint32_t next = base + bak_entry_size * ((i + 1) % n);
    __builtin_memcpy(ring + bak_entry_size * i + 8, &next, 4);
  }
  pl_bak_ptr[2 * side] = base;
  pl_bak_ptr[2 * side + 1] = base + bak_entry_size * d;
}

int32_t basho_ck2(WORK* w, int32_t x, int32_t y) {
  int32_t dx = w->x_int - x, dy = w->y_int - y;
  return dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2 ? 1 : 0;
}

int32_t comn_dead_ck(WORK* w) {
  const SYSTEM_WORK* s = sys_work();
  int8_t step = static_cast<int8_t>(s->sub_step[0] != 0 ? s->sub_step[1] : s->body_step);
  if (step < w->rtn[2]) return 0;
  w->shown = 0;
  w->phase = phase_taken_off;
  return 1;
}

// Entries the game keeps with empty bodies.
int32_t joke_ck() { return 0; }
int32_t pl_type_changer() { return 0; }

}  // extern "C"
