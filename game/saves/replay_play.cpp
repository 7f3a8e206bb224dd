// Replay playback: the match's set-up rebuilt from the ReplayWork head, and each side's key
// stream decoded frame by frame into the fight's pad records in place of the pads.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/scene_calls.h"
#include "game/saves/replay_format.h"
#include "port/records/sys.h"

namespace {

// These values go to replay_state: Replay_play_set leaves it paused, and Replay_play_start or
// Replay_play_continue moves it to playing.
constexpr uint8_t state_playing = 1, state_paused = 3;
constexpr uint32_t plw_groove_flag = 1341;

// One side's replayed words: current, previous, newly pressed, (gap), newly released, (gap).
struct replayed_words {
  // Laid over the raw replay_Psw storage, one record per side, so field order and the 12-byte size
  // are fixed. The two gaps keep sw_off at byte 8 and the second side at byte 12.
  uint16_t sw, old, sw_new, gap6, sw_off, gap10;
};
static_assert(sizeof(replayed_words) == 12);

replayed_words* replayed(int32_t side) { return reinterpret_cast<replayed_words*>(replay_Psw) + side; }
uint8_t* head() { return ReplayWork; }
uint8_t& sys_byte(uint32_t offset) { return reinterpret_cast<uint8_t*>(sys_work())[offset]; }

uint16_t head_u16(uint32_t offset) {
  uint16_t v;
  memcpy(&v, head() + offset, 2);
  return v;
}

// `at` counts 16-bit words, not bytes, inside the side's own area. The second side's area begins
// replay_stream_words words after the first.
uint16_t stream_word(int32_t side, uint32_t at) {
  return head_u16(replay_stream_start + 2 * replay_stream_words * side + 2 * at);
}

// Reverses the recorder's entry_bits through the same replay_bits table, so both directions change
// together when the table does.
uint16_t pad_bits(uint16_t entry) {
  uint16_t pad = 0;
  for (const replay_bit& b : replay_bits) {
    if (entry & (1u << b.entry)) pad |= static_cast<uint16_t>(1u << b.pad);
  }
  return pad;
}

// The side's nibble of a head byte: P1 the low, P2 the high.
uint8_t nibble(uint8_t v, int32_t side) { return side == 0 ? v & 0x0F : v >> 4; }

// Grooves 3 to 5 carry the flag themselves; the edited grooves 6 and 7 inherit it from their base.
// Groove 6 on base 4 gives true, on base 2 false.
bool edited_groove_flag(uint8_t groove, uint8_t base) {
  if (groove >= 3 && groove <= 5) return true;
  return (groove == 6 || groove == 7) && base >= 3 && base <= 5;
}

}  // namespace

extern "C" {

// Needs a filled ReplayWork head. It rebuilds the set-up and rewinds the streams but leaves
// playback paused; Replay_play_start then restores the start values and sets it playing.
void Replay_play_set() {
  SYSTEM_WORK* s = sys_work();
  const uint8_t* h = head();
  for (int32_t side = 0; side < 2; side++) {
    replay_ply_ptr[side] = 0;
    replay_prev_key[side] = 0;
    replay_key_timer[side] = 0;
  }
  sys_byte(replay_sys_match_count) = 0;
  // Records that did not pass the file screen's checks (downloads) may hold anything here.
  uint8_t format = h[8] & 0x0F;
  // The head byte's high nibble holds recorder flags and is masked off. A format above 2 falls
  // back to 0, which leaves the match rule as it was and the match count at 0.
  if (format > 2) format = 0;
  s->match_format = format;
  if (format == 2) {
    sys_byte(replay_sys_match_rule) = 3;
    sys_byte(replay_sys_match_count) = 0;
  } else if (format == 1) {
    sys_byte(replay_sys_match_rule) = 1;
    sys_byte(replay_sys_match_count) = h[480];
  }
  // One head byte holds two values: 0x85 gives stage 5 with option77 set to 1.
  stage_type = h[20] & 0x7F;
  sys_byte(replay_sys_option77) = h[20] >> 7;
  sys_byte(replay_sys_human_sides) = h[21];
  s->timer_type = static_cast<int8_t>(h[479]);
  s->damage_level = h[290];
  s->speed_set = h[23];
  for (int32_t i = 0; i < 4; i++) {
    sys_byte(replay_option_copy[2 * i]) = h[291 + i] & 0x0F;
    sys_byte(replay_option_copy[2 * i + 1]) = h[291 + i] >> 4;
  }
  for (int32_t side = 0; side < 2; side++) {
    uint16_t bits = 0;
    // Each of the 16 bytes gives one nibble per side, shifted to position k: a nibble of 1 at k =
    // 3 sets bit 3, adding 8 to the word.
    for (int32_t k = 0; k < 16; k++) bits |= static_cast<uint16_t>(nibble(h[482 + k], side) << k);
    uint8_t base = nibble(h[481], side);
    // The head keeps one groove edit per side, so both edit slots receive it. Grooves 6 and 7 then
    // find the same base whichever slot they read.
    for (int32_t e = 0; e < 2; e++) {
      memcpy(&sys_byte(replay_sys_edit_bits + 4 * side + 2 * e), &bits, 2);
      sys_byte(replay_sys_edit_base + 2 * side + e) = base;
    }
  }
  for (int32_t side = 0; side < 2; side++) {
    PLW& p = player_work[side];
    // The clear also zeroes cpu, which replay_key_play tests before it feeds a side, and it must
    // come before the team fields are filled.
    memset(&p, 0, sizeof p);
    uint8_t size = h[10 + side];
    p.team_count = size >= 1 && size <= 3 ? size : 1;
    uint8_t groove = h[24 + side];
    p.team_groove = groove <= 7 ? groove : 0;
    uint8_t base = sys_byte(replay_sys_edit_base + 2 * side + (p.team_groove == 7 ? 1 : 0));
    reinterpret_cast<uint8_t*>(&p)[plw_groove_flag] = edited_groove_flag(p.team_groove, base) ? 1 : 0;
    p.stages_cleared = static_cast<uint8_t>(stage_type);
    for (int32_t m = 0; m < 3; m++) {
      uint8_t c = h[12 + 3 * side + m];
      // Members inside the team count must be valid characters, so a bad one becomes 0. Slots
      // beyond the count keep their byte unchanged, including a marker for an absent member.
      if (m < p.team_count && c >= replay_characters) c = 0;
      p.team_char[m] = c;
      p.team_colour[m] = h[26 + 3 * side + m];
      p.team_order[m] = h[32 + 3 * side + m];
      p.team_extra[m] = h[38 + 3 * side + m];
    }
  }
  s->replay_state = state_paused;
}

// Call after Replay_play_set: this rewinds the stream positions but relies on that call to have
// zeroed the hold counters.
void Replay_play_start() {
  SYSTEM_WORK* s = sys_work();
  const uint8_t* h = head();
  s->replay_state = state_playing;
  for (int32_t side = 0; side < 2; side++) {
    replay_ply_ptr[side] = 0;
    replay_prev_key[side] = 0;
    Csw[side].sw = 0;
    replayed(side)->sw = 0;
  }
  Krnd0 = h[48];
  Krnd1 = h[49];
  sys_byte(replay_sys_cpu_level) = h[22];
  scene_call::nando_init();
  sys_byte(replay_sys_start_vitality) = h[498];
  sys_byte(replay_sys_start_vitality + 1) = h[499];
}

// Plays one frame for a side. An entry shows its word on the frame it is read and then for its
// hold count, so a count of 4 lasts 5 frames, matching how the recorder counts runs.
void replay_key_play(int32_t side) {
  if (side < 0 || side > 1 || player_work[side].cpu != 0) return;
  replayed_words* r = replayed(side);
  r->old = r->sw;
  uint32_t p = replay_ply_ptr[side];
  // A head from elsewhere may count past the side's area.
  uint32_t c = head_u16(44 + 2 * side);
  if (c > replay_stream_words) c = replay_stream_words;
  uint16_t word = 0;
  if (p > c) {
    word = 0;
  } else if (replay_key_timer[side] != 0) {
    // A count above 32767 sits here as a negative number, 40000 as -25536. Testing for nonzero and
    // wrapping in 16 bits still runs it down in full.
    replay_key_timer[side] = static_cast<int16_t>(replay_key_timer[side] - 1);
    word = replay_prev_key[side];
  } else if (p == c) {
    // Reached once the last entry's hold has run out, because the timer is tested first. The
    // position moves past the count, and later frames take the first branch and give no keys.
    replay_key_timer[side] = 0;
    replay_ply_ptr[side] = p + 1;
  } else {
    uint16_t entry = stream_word(side, p);
    uint16_t hold;
    if ((entry & replay_long_run) == 0) {
      word = pad_bits(entry);
      hold = entry & replay_count_bits;
      replay_ply_ptr[side] = p + 1;
    } else if (p + 1 < replay_stream_words) {
      // A long run spends two words, the keys and then a full 16-bit count, so the position moves
      // on by 2.
      word = pad_bits(entry);
      hold = stream_word(side, p + 1);
      replay_ply_ptr[side] = p + 2;
    } else {
      // Its count word would lie past the area: the stream ends here.
      hold = 0;
      replay_ply_ptr[side] = c + 1;
    }
    replay_prev_key[side] = word;
    replay_key_timer[side] = static_cast<int16_t>(hold);
  }
  r->sw = word;
  // Edges come from comparing the two frames: old 0x01 and word 0x11 give sw_new 0x10 and sw_off
  // 0.
  r->sw_new = word & static_cast<uint16_t>(~r->old);
  r->sw_off = r->old & static_cast<uint16_t>(~word);
  PSW_REC& out = Csw[side];
  out.old = r->old;
  out.sw = r->sw;
  out.sw_new = r->sw_new;
  out.sw_off = r->sw_off;
}

int32_t Replay_play_main() {
  replay_key_play(0);
  replay_key_play(1);
  return 1;
}

void Replay_play_sub(int32_t side) { replay_key_play(side); }

// Plays one more frame of both streams before the state changes, so each call moves the playback
// position or uses up a held frame.
void Replay_play_pause() {
  replay_key_play(0);
  replay_key_play(1);
  sys_work()->replay_state = state_paused;
}

void Replay_play_continue() { sys_work()->replay_state = state_playing; }

}  // extern "C"
