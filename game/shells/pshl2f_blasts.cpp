// The blasts of character 0x2f's bombs, which its attached objects set off too: the first at the
// work, 16 pixels up, with a rumble on the owner's opponent's pad; the others at a random offset
// of the blast table. Each is voiced.
#include "game/shells/shell_frame.h"
#include "game/shells/shell_template.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/absent_services.h"

namespace {

constexpr int32_t blast_voice = 0x51, first_dy = 16, rumble_pattern = 4;
constexpr uint32_t offsets = sizeof exp_rnd_tbl__190 / sizeof exp_rnd_tbl__190[0] / 2;
static_assert(offsets == 16, "the random index takes four bits");

bool player_record(uint32_t a) { return a == port_addr(&player_work[0]) || a == port_addr(&player_work[1]); }

}  // namespace

extern "C" {

void pshl2f1_exp0_pull(WORK* w) {
  ef_bomb_set(w, 0, first_dy);
  VorqSnd_cw_vo_Req(w, blast_voice);
  // An attached object's owner is a player too; anything else has no opponent's pad to shake.
  if (!player_record(w->owner)) {
    port_asm_hole("pshl2f1_exp0_pull: owner");
    return;
  }
  Vib_req(static_cast<int8_t>(shell_opponent(port_at<PLW>(w->owner))->side_no), rumble_pattern);
}

void pshl2f1_exp1_pull(WORK* w) {
  uint32_t i = Rnd() & (offsets - 1);
  ef_bomb_set(w, exp_rnd_tbl__190[2 * i], exp_rnd_tbl__190[2 * i + 1]);
  VorqSnd_cw_vo_Req(w, blast_voice);
}

}  // extern "C"
