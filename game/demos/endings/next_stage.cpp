// Between two fights of a one-player run: the next stage and opponent, colours that no
// same-character fighter on screen already wears, the fighters' data queued for loading, each
// side's member order, the continue screen's objects and the way back to the select screen.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/match_calls.h"
#include "game/flow/sys.h"
#include "game/flow/system_work.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/load_queue.h"
#include "port/runtime/scene_loaders.h"

namespace {

constexpr uint8_t no_character = 255;
constexpr uint32_t stages_per_route = 5;

uint8_t* bytes(PLW* p) { return reinterpret_cast<uint8_t*>(p); }
PLW* opponent_of(PLW* p) { return port_at<PLW>(p->opponent); }
uint8_t side_bit(const PLW* p) { return static_cast<uint8_t>(1u << (p->side_no & 1)); }

bool rushes_groove(uint8_t g) { return g == 3 || g == 4 || g == 5; }

// The opponent's team for stage s of the player's run.
void set_opponent(PLW* player, PLW* o, uint32_t s, uint32_t r) {
  SYSTEM_WORK* sys = sys_work();
  bool second = player->extra_stage != 0;
  uint32_t d = player->side_no & 1;
  // Both groove tables hold five stages a side, so side 1 at stage 2 reads entry 1 * 5 + 2 = 7. A
  // nonzero extra_stage switches to the second pair of tables.
  uint8_t g = (second ? Groove_seq_work2 : Groove_seq_work)[d * stages_per_route + s];
  o->team_groove = g;
  // The range test on g must come first, because it keeps the index inside 0 to 3: groove 7 on
  // side 1 reads entry 7 - 6 + 2 = 3.
  bool edited = (g == 6 || g == 7) && rushes_groove(sys->edit_groove_kind[g - 6 + 2 * (o->side_no & 1)]);
  o->face_variant = rushes_groove(g) || edited ? 1 : 0;

  const uint8_t* seq = second ? Enemy_seq_work2 : Enemy_seq_work;
  uint8_t count = 0;
  for (uint32_t m = 0; m < 3; m++) {
    o->team_order[m] = static_cast<uint8_t>(m);
    // Fifteen bytes a side, three a stage: side 1 at stage 2 reads entries 21 to 23. A slot of 255
    // stays empty and is left out of the count.
    o->team_char[m] = seq[d * 15 + s * 3 + m];
    if (o->team_char[m] != no_character) count++;
  }
  o->team_count = count;

  // The random number picks one of three rows of three. With r = 5, j is 6, so a full team reads
  // entries 6 to 8 and a team of two reads 15 to 17.
  uint32_t j = 3 * (r % 3);
  for (uint32_t m = 0; m < 3; m++) {
    if (count == 3) o->team_extra[m] = level_rnd_tbl__1155[j + m];
    if (count == 2) o->team_extra[m] = level_rnd_tbl__1155[9 + j + m];
    if (count == 1) o->team_extra[m] = m == 0 ? 3 : 255;
    if (sys->match_format != 0) o->team_extra[m] = 1;
  }
  // Runs after team_char is filled and in rising member order, since Pl_color_set compares a
  // member with the colours already stored for the ones before it.
  for (int32_t m = 0; m < 3; m++) o->team_colour[m] = static_cast<uint8_t>(Pl_color_set(o->side_no, m));
}

}  // namespace

extern "C" {

void next_stage_set(PLW* player) {
  SYSTEM_WORK* sys = sys_work();
  if (sys->game_mode == 3) {
    stage_type = 10;
    return;
  }
  if (sys->game_mode == 1) {
    suv_stage_set(player);
    return;
  }
  // A CPU side goes on only while main_step and root_step are both 1.
  if (!(sys->main_step == 1 && sys->root_step == 1) && player->cpu != 0) return;
  uint32_t r = Rnd();
  uint32_t s = player->stages_cleared;
  CpuHereCheck(player);
  if (sys->cpu_challenger != 0) return;
  // Stages 0 to 4 come from the tables of five; a higher count would read into the next side's or
  // route's entries, so it goes to the boss.
  if (s > 4) {
    BossBattleSet(player);
    return;
  }
  PLW* o = opponent_of(player);
  // Route 2 at stage 3 gives entry 13. An index past the table is reported and stage_type keeps
  // its old value, but the opponent is still set.
  uint32_t at = player->draw_1336 * stages_per_route + s;
  if (at < sizeof stage_seq_tbl) {
    stage_type = stage_seq_tbl[at];
  } else {
    port_asm_hole("stage_seq_tbl");
  }
  set_opponent(player, o, s, r);

  if (player->extra_stage == 0) {
    uint8_t f = player->side_flags;
    // Flags 0x01 count as met, while 0x41 do not, because bit 6 cancels bit 0. Setting bit 2 below
    // keeps rival_pending from being raised again while that bit stays set.
    bool rival_met = (f & 0x4) != 0 || ((f & 0x1) != 0 && (f & 0x40) == 0);
    if (s == 4 && !rival_met) {
      player->side_flags = static_cast<uint8_t>(f | 0x4);
      sys->rival_pending = 1;
    }
    return;
  }
  if (sys->match_format == 2) {
    stage_type = s == 4 ? 9 : 8;
  } else {
    // Reads the team that set_opponent has just written, so it has to stay after that call.
    uint8_t first = o->team_char[0];
    stage_type = first == 0x2d || first == 0x2e ? 9 : 8;
  }
}

// Returns the lowest free colour and leaves storing it to the caller. If the other side wears 0
// and 1 on the same character, the answer is 2; an empty slot or a bad member index gives 0.
int32_t Pl_color_set(int32_t side, int32_t member) {
  PLW* me = &player_work[side & 1];
  PLW* other = &player_work[(side & 1) ^ 1];
  if (member < 0 || member > 2) return 0;
  uint8_t c = me->team_char[member];
  if (c == no_character) return 0;
  auto taken = [&](int32_t colour) {
    // Later members of the same side are left out, as their colours may still be those of an
    // earlier team.
    for (int32_t i = 0; i < member; i++)
      if (me->team_char[i] == c && me->team_colour[i] == colour) return true;
    for (int32_t i = 0; i < 3; i++)
      if (other->team_char[i] == c && other->team_colour[i] == colour) return true;
    return false;
  };
  if (!taken(0)) return 0;
  // A side in play may wear the edit colour (8) as well.
  int32_t colours = (sys_work()->sides_in >> (side & 1)) & 1 ? 9 : 8;
  for (int32_t k = 1; k < colours; k++)
    if (!taken(k)) return k;
  return 0;
}

void load_req_player(PLW* p, int32_t character, int32_t mode) {
  uint32_t side = p->side_no & 1;
  p->wk.list = work_list_player;
  p->wk.pal_base = side == 1 ? 8 : 0;
  p->wk.char_data = port_data_addr_pl_table_bin + 64 * side;
  // Side 0 loads at 0x200000 and side 1 at 0x380000 above the free work area. The four offsets
  // below all lie inside one side's 0x180000 bytes.
  uint32_t area = RAM_FREE_WORK_START + 0x200000 + side * 0x180000;
  p->char_data_start = area;
  // Mode 1 sends the files to the start of the free area, though char_data_start still names the
  // side's own area.
  uint32_t base = mode == 1 ? RAM_FREE_WORK_START : area;
  // The sign is tested before the cast. A bad number queues no file, but the work fields above are
  // already set.
  if (character < 0 || static_cast<uint32_t>(character) >= character_count) {
    port_asm_hole("load_req_player: no such character");
    return;
  }
  LoadBinReq(pl_pak_tbl[character], base);
  LoadBinReq(pl_tbl_tbl[character], base + 0x150000);
  LoadBinReq(pl_hit_tbl[character], base + 0x15A000);
  LoadBinReq(em_tbl_tbl[character], base + 0x167000);
}

void ToSelect() {
  SYSTEM_WORK* s = sys_work();
  s->root_step = 0;
  s->scene_step = 0;
  s->body_step = 0;
  memset(s->sub_step, 0, sizeof s->sub_step);
  s->sides_in = 0;
  s->challenger = 3;
  s->joined = 3;
}

void start_demo_work_clear() { Work_init_all(); }

}  // extern "C"
