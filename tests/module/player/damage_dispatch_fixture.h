// Shared set-up of the damage tests: a defender hit by one attack record, on a frame of its own,
// the attacker the other player, the handler tables filled as at boot.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/player/hit_boxes.h"
#include "port/plugins/rule_hooks.h"
#include "tests/module/player/player_fixture.h"

namespace damage_test {

inline uint8_t frame[20];
inline ATCK_BOX box;

// Defender on `side` with full vitality 10000, attacker the other player; the defender was hit
// by `box`, its frame has no guard state.
inline PLW* fresh(int32_t side, PLW** attacker) {
  if (dm_set_nml_jmp__536[0] == 0) port_apply_fixups(port_fixup_list1);
  port_rule_hook_on[7] = 0;
  player_test::fresh_pair();
  PLW* d = &player_work[side];
  PLW* a = &player_work[side ^ 1];
  memset(&box, 0, sizeof box);
  memset(frame, 0, sizeof frame);
  box.hit_stop = -1;
  box.hit_sound = -1;
  d->zero_920 = port_addr(&box);
  d->hit_by = port_addr(a);
  d->wk.frame = port_addr(frame);
  PLW* both[] = {a, d};
  for (PLW* p : both) {
    p->wk.player_no = p->side_no;
    p->vitality = p->vitality_max = 10000;
    p->groove_kind = 1;
    p->vitality_level = 1;
    p->piyo = 150;
    p->guard_value = 48;
  }
  sys_work()->damage_level = 1;
  vital_total[0] = vital_total[1] = 0;
  memset(atck_level_tbl, 0, sizeof atck_level_tbl);
  *attacker = a;
  return d;
}

// The damage table's value for the current record and the attacker's difficulty.
inline void level_points(const PLW* a, uint8_t points) {
  atck_level_tbl[(box.level & 0x7Fu) * 32 + a->cpu_difficulty] = points;
}

}  // namespace damage_test
