// The training control of every frame: the dummy stands, crouches, jumps, is left to the CPU or
// to its own pad, records the player's input or plays the recording back; the damage statistics
// are kept and shown. Also the training's game speed and the CPU difficulty test.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/menus/pause_text.h"
#include "game/menus/pause_work.h"
#include "game/menus/train_work.h"
#include "game/menus/training/training_calls.h"

namespace {

constexpr uint8_t mode_training_game = 3;
constexpr int16_t record_frames = 600;
constexpr int8_t record_freeze = 60;
constexpr int16_t playback_gap = 30;
constexpr uint16_t end_mark = 0x8000;
// Counted in 16-bit entries, one per recorded frame, with the end mark taking an entry of its own.
constexpr uint32_t rec_entries = sizeof rec_buff / 2;
constexpr uint16_t pad_down = 0x0002;
constexpr uint16_t pad_up = 0x0001;
constexpr uint16_t lever_left = 0x0004;
constexpr uint16_t lever_right = 0x0008;
constexpr int16_t nando_level = 16;

// Pad word bit -> record entry bit; pad bits 0x1000 and 0x2000 are not kept.
struct bit_move {
  uint16_t pad, entry;
};
// The entry bits together make 0x3FFF, so no recorded input can look like end_mark: pad bit
// 0x8000, for one, is stored as 0x1000. The four lever bits keep their values, which lets
// swap_lever work on entries.
constexpr bit_move moves[] = {{0x0001, 0x0001}, {0x0002, 0x0002}, {0x0004, 0x0004}, {0x0008, 0x0008},
                              {0x0010, 0x0080}, {0x0020, 0x0100}, {0x0040, 0x0200}, {0x0080, 0x0800},
                              {0x0100, 0x0010}, {0x0200, 0x0020}, {0x0400, 0x0040}, {0x0800, 0x0400},
                              {0x4000, 0x2000}, {0x8000, 0x1000}};

// Only a lone left or right is exchanged, so 0x0005 becomes 0x0009; with both bits or neither set
// the word comes back unchanged.
uint16_t swap_lever(uint16_t w) {
  uint16_t both = w & (lever_left | lever_right);
  if (both == lever_left || both == lever_right) w ^= lever_left | lever_right;
  return w;
}

// Entries are kept as the dummy faces: a dummy on side 0 facing 0 or on side 1 facing away has
// left and right exchanged, on the way in and on the way out.
bool mirrored(const PLW& dummy) { return (dummy.side_no == 0) == (dummy.wk.facing == 0); }

uint16_t entry_of(uint16_t pad, const PLW& dummy) {
  uint16_t e = 0;
  for (const bit_move& m : moves)
    if (pad & m.pad) e |= m.entry;
  return mirrored(dummy) ? swap_lever(e) : e;
}

// Undoes entry_of with the facing of the moment. Left (0x0004) recorded by a dummy on side 0
// facing 0 is kept as 0x0008; played back while it faces the other way it comes out as right, so
// the move is still aimed the same way relative to the facing.
uint16_t pad_of(uint16_t entry, const PLW& dummy) {
  if (mirrored(dummy)) entry = swap_lever(entry);
  uint16_t w = 0;
  for (const bit_move& m : moves)
    if (entry & m.entry) w |= m.pad;
  return w;
}

// A player's game pad word (its two 16-bit words); nullptr when the record's address lies
// outside memory.
uint16_t* pad_word(const PLW& p) {
  if (p.csw == 0 || !port_in_memory(p.csw, 4)) return nullptr;
  return port_at<uint16_t>(p.csw);
}

const PLW* opponent_of(const PLW& p) {
  if (p.opponent == 0 || !port_in_memory(p.opponent, sizeof(PLW))) return nullptr;
  return port_at<const PLW>(p.opponent);
}

int16_t larger(int16_t a, int16_t b) { return a > b ? a : b; }

void keep_statistics(CS_TRAIN* t, const PLW& p) {
  uint8_t b = p.side_no;
  if (b > 1) return;
  // A zero leaves the last hit's value standing, so the display does not drop back between hits.
  if (vital_buff0[b] != 0) t->last_damage[b] = vital_buff0[b];
  int16_t e = vital_total[b];
  // Once the total is back at zero the finished combo's figures stay. Totals of 30, 50, 0 and then
  // 20 leave combo_damage at 20 and max_damage at 50.
  if (e == 0) return;
  t->combo_damage[b] = e;
  t->max_damage[b] = larger(t->max_damage[b], e);
  t->max_combo[b] = larger(t->max_combo[b], p.reaction_388);
  t->stun_copy[b] = p.stun;
  t->piyo_copy[b] = p.piyo;
}

// d is the dummy's pad word and h the opponent's. The opponent's input steers the dummy and is
// stored, while the opponent's own character follows the stance chosen on the player page.
// TrainingWorkSet puts rec_state back to 0, which starts a new recording.
void record(CS_TRAIN* t, const PLW& dummy, uint16_t* d, uint16_t* h) {
  switch (t->rec_state) {
    case 0:
      h[0] = h[1] = 0;
      // The start waits here, with the opponent's input held at zero, until ko is clear.
      if (sys_work()->ko == 0) {
        t->rec_timer = record_frames;
        t->rec_index = 0;
        t->rec_state = 1;
        t->rec_open = 1;
        t->rec_valid = 1;
      }
      break;
    case 1: {
      // The copy must come before the stance overwrites h[0]; from here on d[0] is the only place
      // that still holds the input to be stored.
      d[0] = h[0];
      d[1] = h[1];
      // Any other control type leaves h[0] alone, and both characters then follow the same pad.
      uint8_t stance = t->player_opt[2];
      if (stance == ctl_stand) h[0] = 0;
      if (stance == ctl_crouch) h[0] = pad_down;
      if (stance == ctl_jump) h[0] = pad_up;
      // A recording past the buffer's end stops where the buffer does.
      bool room = t->rec_index >= 0 && static_cast<uint32_t>(t->rec_index) + 1 < rec_entries;
      // Room means that the entry after this one also exists, so the last entry of the buffer is
      // left for the end mark.
      if (room) {
        rec_buff[t->rec_index] = entry_of(d[0], dummy);
        t->rec_index = static_cast<int16_t>(t->rec_index + 1);
      }
      if (count_out(t->rec_timer) || !room) {
        t->rec_wait = record_freeze;
        t->rec_state = 2;
        t->rec_open = 0;
        // rec_index already points past the last stored input, so the mark overwrites nothing
        // recorded.
        if (t->rec_index >= 0 && static_cast<uint32_t>(t->rec_index) < rec_entries) rec_buff[t->rec_index] = end_mark;
      }
      break;
    }
    case 2:
      d[0] = h[0] = 0;
      t->rec_wait = static_cast<int8_t>(t->rec_wait - 1);
      // The test is for below zero: from 60 the freeze takes 61 calls before state 3, which then
      // holds both inputs at zero.
      if (t->rec_wait < 0) {
        t->rec_valid = 1;
        t->rec_wait = 0;
        t->rec_state = 3;
      }
      break;
    default:
      d[0] = h[0] = 0;
      break;
  }
}

void play_back(CS_TRAIN* t, const PLW& dummy, uint16_t* d) {
  if (t->rec_valid == 0) {
    d[0] = 0;
    return;
  }
  switch (t->rec_state) {
    case 0:
      t->rec_state = 1;
      // Closes a recording that was broken off before its time ran out. One stopped after 120
      // stored frames has rec_index 120 and gets its mark there, which has to happen before
      // rec_index is cleared for playback.
      if (t->rec_open != 0) {
        t->rec_open = 0;
        if (t->rec_index >= 0 && static_cast<uint32_t>(t->rec_index) < rec_entries) rec_buff[t->rec_index] = end_mark;
      }
      t->rec_timer = 0;
      t->rec_index = 0;
      break;
    case 1: {
      d[0] = 0;
      // The buffer's end reads as the end mark.
      uint16_t e = t->rec_index >= 0 && static_cast<uint32_t>(t->rec_index) < rec_entries ? rec_buff[t->rec_index] : end_mark;
      // One entry is used per frame; on the end mark this step is undone by the reset to 0, so
      // playback loops.
      t->rec_index = static_cast<int16_t>(t->rec_index + 1);
      if (e & end_mark) {
        t->rec_timer = playback_gap;
        t->rec_index = 0;
        t->rec_state = 2;
      } else {
        d[0] |= pad_of(e, dummy);
      }
      break;
    }
    case 2:
      t->rec_timer = static_cast<int16_t>(t->rec_timer - 1);
      // With a gap of 30 this state lasts 31 calls; together with the frame that read the mark,
      // the dummy gets 32 frames without input between two playbacks.
      if (t->rec_timer < 0) {
        t->rec_state = 1;
        t->rec_timer = 0;
      }
      d[0] = 0;
      break;
    default:
      break;
  }
}

// Rewrites the side's pad word in place according to the control type that TrainingWorkSet copied
// to the system record. ctl_own_pad falls to the default and leaves the pad as it is.
void control(CS_TRAIN* t, PLW& p) {
  uint8_t b = p.side_no & 1;
  uint16_t* d = pad_word(p);
  const PLW* o = opponent_of(p);
  uint16_t* h = o != nullptr ? pad_word(*o) : nullptr;
  switch (sys_work()->control[b]) {
    case ctl_stand:
      if (d != nullptr) d[0] = 0;
      break;
    case ctl_crouch:
      if (d != nullptr) d[0] = pad_down;
      break;
    case ctl_jump:
      if (d != nullptr) d[0] = pad_up;
      break;
    case ctl_cpu:
      // TrainingControll clears cpu on every active frame, so it has to be set again each time.
      p.cpu = 1;
      break;
    case ctl_record:
      if (d != nullptr && h != nullptr) record(t, p, d, h);
      break;
    case ctl_playback:
      if (d != nullptr) play_back(t, p, d);
      break;
    default:
      break;
  }
}

// A display format of the disc, applied to one or two values.
template <size_t N>
void line(int32_t x, int32_t y, int32_t colour, const uint8_t (&format)[N], int32_t a, int32_t b = 0) {
  pause_text fmt;
  pause_copy_symbol(fmt, format);
  GTrPrint(x, y, colour, fmt, a, b);
}

}  // namespace

extern "C" {

void TrainingControll() {
  CS_TRAIN* t = train_work();
  SYSTEM_WORK* s = sys_work();
  if (t->sides_swapped != 0) {
    uint32_t first = player_work[0].psw;
    player_work[0].psw = player_work[1].psw;
    player_work[1].psw = first;
  }
  // The exchange above comes before this test and so is not limited to training.
  if (s->game_mode != mode_training_game) return;
  if (s->main_mode != 2 || s->main_step != 1 || s->root_step != 2 || s->scene_step != 2) return;
  if (pause_work()->pause_state != 0) return;
  for (int32_t k = 0; k < 2; k++) {
    PLW& p = player_work[k];
    p.cpu = 0;
    keep_statistics(t, p);
    // A set bit marks the side that keeps its own input. With input_disp 1, side 0 is skipped and
    // side 1 is the dummy; with 2 it is the other way round. Statistics are kept for both.
    if (s->input_disp & (1u << k)) continue;
    control(t, p);
  }
  training_disp();
}

void training_disp() {
  if (pause_work()->pause_state != 0) return;
  CS_TRAIN* t = train_work();
  SYSTEM_WORK* s = sys_work();
  if (t->system_opt[0] == 0) {
    // Picks the dummy's side by the same rule, and with it the screen half: side 1 is drawn at
    // 366, side 0 at 22.
    int32_t k = s->input_disp == 1 ? 1 : 0;
    int32_t x = k == 1 ? 366 : 22;
    line(x, 96, 8, anon_266_003E21C0, static_cast<uint16_t>(t->last_damage[k]));
    line(x, 112, 8, anon_267_003E21E0, static_cast<uint16_t>(t->combo_damage[k]));
    line(x, 128, 8, anon_268_003E2200, t->max_damage[k]);
    line(x, 144, 8, anon_269_003E2220, t->max_combo[k]);
    // These two come straight from the player record, not from the copies made by keep_statistics,
    // so they also change outside a combo.
    line(x, 160, 8, anon_270_003E2240, player_work[k].stun, player_work[k].piyo);
  }
  if (t->dummy_opt[2] == ctl_record) {
    if (s->ko != 0) return;
    if (t->rec_state <= 1) {
      // Whole seconds left: 600 frames give 10, 599 give 9, and anything under 60 gives 0.
      line(208, 176, 16, anon_271_003E2260, t->rec_timer / 60);
    } else if (t->rec_state <= 3) {
      line(208, 176, 16, anon_272_003E2270, 0);
    }
  } else {
    train_call::CmdBuffPut();
  }
}

void TrainingTurboSet() {
  SYSTEM_WORK* s = sys_work();
  if (s->game_mode != mode_training_game) return;
  uint8_t choice = train_work()->system_opt[4];
  s->speed_set = choice;
  s->speed = choice < sizeof turbo_tbl__237 ? turbo_tbl__237[choice] : 0;
  s->extra_reload = 0;
  s->step_now = 1;
  s->extra_due = 0;
  uint8_t step = s->speed;
  // A higher step means a shorter wait: step 3 gives 6. Step 0 keeps both counters at 0.
  // TrainingWorkSet applies the same rule, so the two must change together.
  s->extra_reload = s->extra_wait = step != 0 ? static_cast<uint8_t>(9 - step) : 0;
}

int32_t training_nando_check() {
  SYSTEM_WORK* s = sys_work();
  PLW& p1 = player_work[0];
  PLW& p2 = player_work[1];
  switch (s->game_mode) {
    case 2:
    case 7:
      p1.cpu_difficulty = p2.cpu_difficulty = nando_level;
      return p1.cpu != 0 || p2.cpu != 0;
    case 3:
      if (s->versus == 0) return 0;
      p1.cpu_difficulty = p2.cpu_difficulty = nando_level;
      // Answers for the dummy's side only, which has cpu set only while its control type is
      // ctl_cpu; both sides have been given the level by then.
      return s->input_disp == 1 ? p2.cpu : p1.cpu;
    default:
      return s->versus == 0 ? 1 : 0;
  }
}

}  // extern "C"
