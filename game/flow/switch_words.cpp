// The switch words: each frame, while the game is not paused, the raw pad word of each side goes
// through the player's button assignment into the side's switch word, and the player records
// are pointed at both records. Training, replay playback or replay recording then take over.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "port/runtime/call_by_name.h"

namespace {


constexpr uint32_t assignable_buttons = 8;
constexpr uint32_t assignable_functions = 16;
constexpr uint32_t replay_entry_limit = 3416;  // a side records while it has fewer

uint16_t u16_at(const uint8_t* p) {
  uint16_t v;
  memcpy(&v, p, 2);
  return v;
}

void record_side(int32_t side) {
  if (replay_rec_ptr[side] >= replay_entry_limit) return;
  const PSW_REC& c = Csw[side];
  if (c.sw != c.old || replay_key_timer[side] == -1) {
    Replay_record_sub(side, 0);
  } else {
    replay_key_timer[side] = static_cast<int16_t>(replay_key_timer[side] + 1);
  }
}

}  // namespace

extern "C" {

PSW_REC* sw_data_conv_sub(int32_t side) {
  PSW_REC& raw = Psw[side];
  PSW_REC& out = Csw[side];
  uint16_t r = raw.sw;
  const uint8_t* assignment = CS_Option_Work + 32 + 16 * side;
  uint16_t g = 0;
  for (uint32_t i = 0; i < assignable_buttons; i++) {
    uint16_t m = init_key_tbl[i] & r;
    key_data_buf[assignable_buttons * side + i] = m;
    uint16_t function = u16_at(assignment + 2 * i);
    // The assignment comes from saved options: one past the table gives no bits.
    if (m != 0 && function < assignable_functions) g |= key_data_tbl[function];
  }
  uint16_t w = static_cast<uint16_t>((r & 0x800F) | g);
  if (r & 0x4000) w |= 0x8010;
  uint16_t previous = out.sw;
  out.old = previous;
  out.sw = w;
  out.sw_new = w & static_cast<uint16_t>(~previous);
  out.sw_off = previous & static_cast<uint16_t>(~w);
  return &out;
}

void sw_set() {
  player_work[0].psw = port_addr(&Psw[0]);
  player_work[1].psw = port_addr(&Psw[1]);
  sw_data_conv_sub(0);
  sw_data_conv_sub(1);
  player_work[0].csw = port_addr(&Csw[0]);
  player_work[1].csw = port_addr(&Csw[1]);

  SYSTEM_WORK* s = sys_work();
  if (s->game_mode == 3) {
    TrainingControll();
    return;
  }
  if (s->replay_state == 1) {
    if ((ReplayWork[8] & 0x10) == 0) {
      replay_key_play(0);
      replay_key_play(1);
    }
    return;
  }
  if (s->replay_state == 2 && s->game_mode != 5) {
    if (replay_start_flag != 0) {
      replay_start_flag = 0;
      return;
    }
    record_side(0);
    record_side(1);
  }
}

}  // extern "C"
