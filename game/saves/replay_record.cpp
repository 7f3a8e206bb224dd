// Replay recording: the head that captures a versus or network match's set-up, and each side's
// pad words as run-length key entries in ReplayWork, appended as the fight's frames go by.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/fl_memory.h"
#include "game/menus/menu_sys.h"
#include "game/saves/replay_format.h"
#include "game/saves/replay_text.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/call_by_name.h"
#include "port/records/module_range.h"
#include "port/runtime/clocks.h"

namespace {

constexpr uint8_t mode_network = 5;
constexpr uint8_t state_idle = 0, state_recording = 2, state_paused = 3;
// Both flags share head byte 8 with the match format, above its low nibble; playback masks them
// off.
constexpr uint8_t head_network_humans = 0x10, head_not_both_human = 0x20;

uint8_t* head() { return ReplayWork; }
uint8_t& sys_byte(uint32_t offset) { return reinterpret_cast<uint8_t*>(sys_work())[offset]; }
bool network() { return sys_work()->game_mode == mode_network; }

PSW_REC* pad_record(int32_t side, bool net) {
  return net ? reinterpret_cast<PSW_REC*>(NetCsw) + side : &Csw[side];
}

// The stream's bits of a pad word.
uint16_t entry_bits(uint16_t pad) {
  uint16_t e = 0;
  // Pad bits without a row in replay_bits are dropped here and cannot come back in playback.
  for (const replay_bit& b : replay_bits) {
    if (pad & (1u << b.pad)) e |= static_cast<uint16_t>(1u << b.entry);
  }
  return e;
}

// One run step of a side: the run goes on, or ends with an entry when the word changed or the
// count is at its top.
void record_step(int32_t side, bool net) {
  if (replay_rec_ptr[side] > replay_last_short) return;
  const PSW_REC* c = pad_record(side, net);
  // The count is compared unsigned because it is stored in a signed 16-bit field and may pass
  // 32767. At 65535 the run is split: the same word is written out and counting starts again from
  // 0.
  if (c->sw == c->old && static_cast<uint16_t>(replay_key_timer[side]) != 0xFFFF) {
    replay_key_timer[side] = static_cast<int16_t>(replay_key_timer[side] + 1);
  } else {
    Replay_record_sub(side, net ? 1 : 0);
  }
}

// Writes each side's pending run into its stream. Without it, the keys held since the last change
// would be missing from the replay.
void close_runs() {
  for (int32_t side = 0; side < 2; side++) {
    if (replay_rec_ptr[side] <= replay_last_short) Replay_record_sub(side, network() ? 1 : 0);
  }
}

// A user record of the network lobby; those this build does not hold read as zeros, reported once.
const uint8_t* user_record(const char* name) {
  uint32_t at = port_data_symbol_address(name);
  if (at == 0) {
    port_asm_hole(name);
    return nullptr;
  }
  return port_at<const uint8_t>(at);
}

// Up to `size` bytes of a text, the rest of the field zero.
void copy_padded(uint8_t* field, uint32_t size, const uint8_t* from) {
  // Clearing first makes a missing record read as zeros. A text that fills the whole field is
  // stored without a terminator.
  memset(field, 0, size);
  if (from == nullptr) return;
  for (uint32_t i = 0; i < size && from[i] != 0; i++) field[i] = from[i];
}

// The received configuration record of the opponent, or nullptr when its address lies outside memory.
const uint8_t* vsconf(uint32_t offset, uint32_t size) {
  // CS_net_vsconf is a numeric address, so the whole requested span is checked before it becomes a
  // pointer. Callers must handle nullptr.
  uint32_t at = CS_net_vsconf + offset;
  return port_in_module(at, size) ? port_at<const uint8_t>(at) : nullptr;
}

// Outside network play neither side is remote, so both use the local records.
bool remote(int32_t side) { return network() && side != USER_PL_ID; }

// The 8-byte name of a member's character: the opponent's own in network play, else the game's.
const uint8_t* member_name(int32_t side, uint8_t character) {
  if (remote(side)) return vsconf(96 + 8u * character, 8);
  return character < replay_characters ? PlayerName + 8 * character : nullptr;
}

// The name string of a character; an absent member or one past the table takes the absent name.
const char* character_name(uint8_t character) {
  const char* absent = replay_own_text(anon_560, sizeof anon_560);
  const char* name = character < replay_characters ? game_text(up_name[character]) : absent;
  // The result goes straight to a "%s" conversion, so a missing text becomes an empty string
  // rather than a null pointer.
  return name != nullptr ? name : "";
}

// Reads characters, groove and extra bytes back from the head, so team_head must have run for this
// side. The format comes from game data and is used only if its conversions match the arguments in
// order.
void team_text(int32_t side) {
  uint8_t* h = head();
  const uint8_t* chars = h + 12 + 3 * side;
  const uint8_t* flags = h + 38 + 3 * side;
  if (!format_conversions_ok(anon_561, sizeof anon_561, "ssscddd")) {
    port_asm_hole("anon_561");
    return;
  }
  char text[256];
  snprintf(text, sizeof text, reinterpret_cast<const char*>(anon_561), character_name(chars[0]),
           character_name(chars[1]), character_name(chars[2]), '0' + h[24 + side], flags[0], flags[1], flags[2]);
  replay_put_field(h + replay_team_text + 64 * side, 13, text);
}

void team_names(int32_t side) {
  uint8_t* names = head() + replay_team_names + 64 * side;
  memset(names, 0, 24);
  for (int32_t m = 0; m < 3; m++) {
    int8_t c = static_cast<int8_t>(head()[12 + 3 * side + m]);
    // A character byte of 0x80 or more is negative here and marks an absent member, whose eight
    // bytes stay zero until the shift below.
    if (c < 0) continue;
    if (const uint8_t* n = member_name(side, static_cast<uint8_t>(c))) memcpy(names + 8 * m, n, 8);
  }
  // The name tables hold characters 32 below their text codes: 33 becomes 65, "A". The zeros of
  // absent members become 32, so their slots read as spaces.
  for (int32_t i = 0; i < 24; i++) names[i] = static_cast<uint8_t>(names[i] + 32);
}

// Handle, user id and rank of a side: the local player's own records or the opponent's.
void team_user(int32_t side) {
  uint8_t* h = head() + replay_team_names + 64 * side;
  bool own = side == USER_PL_ID;
  copy_padded(h + 24, 18, own ? user_record("USER_HANDLE") : VS_USER_HANDLE);
  copy_padded(h + 42, 8, own ? user_record("USER_ID") : user_record("VS_USER_ID"));
  uint32_t rank = own ? USER_RANK : VS_USER_RANK;
  // A rank beyond the table is stored as 0 instead of being read past its end.
  h[50] = rank < sizeof rankstr__327 ? rankstr__327[rank] : 0;
}

// Prints values already in the head, so it runs after the date, byte 8 and both teams are in
// place.
void head_texts() {
  uint8_t* h = head();
  if (const char* tag = replay_own_text(anon_557, sizeof anon_557)) {
    replay_put_field(h + 295, 4, tag);
  } else {
    port_asm_hole("anon_557");
  }
  // The digits are the match format, the flag nibble, a '0' and the local player's side in a
  // flagged network match. Byte 8 of 0x12 starts with '2', '1', '0'. Replay_record_stop later
  // overwrites the third digit, at byte 301, with the winner.
  char marks[4] = {static_cast<char>('0' + (h[8] & 0x0F)), static_cast<char>('0' + (h[8] >> 4)), '0',
                   static_cast<char>((h[8] & head_network_humans) != 0 ? '0' + USER_PL_ID : '0')};
  if (format_conversions_ok(anon_558, sizeof anon_558, "cccc")) {
    char text[64];
    snprintf(text, sizeof text, reinterpret_cast<const char*>(anon_558), marks[0], marks[1], marks[2], marks[3]);
    replay_put_field(h + 299, 4, text);
  } else {
    memcpy(h + 299, marks, 4);
  }
  if (format_conversions_ok(anon_559, sizeof anon_559, "dddddd")) {
    uint16_t year;
    // flMISCGetDate left the year as a 16-bit value in the first two head bytes; copying it out
    // avoids an unaligned read.
    memcpy(&year, h, 2);
    char text[128];
    snprintf(text, sizeof text, reinterpret_cast<const char*>(anon_559), year, h[2], h[3], h[4], h[5], h[6]);
    replay_put_field(h + 303, 14, text);
  } else {
    port_asm_hole("anon_559");
  }
  for (int32_t side = 0; side < 2; side++) {
    team_text(side);
    team_names(side);
    team_user(side);
  }
}

// The groove edit a side plays with: the second edit for groove 7, else the first.
const uint8_t* groove_edit(int32_t side) {
  // Edits are 20 bytes each and lie back to back, at 512 and 532 in the opponent's record. Sides
  // that are not remote share the two in CS_Groove_Work, and only a remote side can yield nullptr.
  bool second = player_work[side].team_groove == 7;
  if (remote(side)) return vsconf(second ? 532 : 512, 20);
  return CS_Groove_Work + (second ? 20 : 0);
}

void team_head(int32_t side) {
  uint8_t* h = head();
  PLW& p = player_work[side];
  for (int32_t m = 0; m < 3; m++) {
    h[12 + 3 * side + m] = p.team_char[m];
    h[26 + 3 * side + m] = p.team_colour[m];
    h[32 + 3 * side + m] = p.team_order[m];
    h[38 + 3 * side + m] = p.team_extra[m];
    // Each member has a 32-byte colour block. The last one, side 1 member 2, starts at 50 + 96 +
    // 64 = 210 and ends at 241, just before the names at 242.
    uint8_t* colours = h + 50 + 96 * side + 32 * m;
    int8_t c = static_cast<int8_t>(p.team_char[m]);
    // Network colours are stored by team slot, local ones by character. The character must
    // therefore be in range before it indexes EditColor.
    if (network()) {
      memcpy(colours, NET_EDITCOL_WORK + 32 * (3 * side + m), 32);
    } else if (c >= 0 && c < replay_characters) {
      memcpy(colours, EditColor + 32 * c, 32);
    }
    if (c >= 0) {
      if (const uint8_t* n = member_name(side, static_cast<uint8_t>(c))) memcpy(h + 242 + 24 * side + 8 * m, n, 8);
    }
  }
  h[10 + side] = p.team_count;
  h[24 + side] = p.team_groove;
}

// Groove 7 counts as 6 in the packed head byte 19. Byte 24 + side keeps the uncapped value, and
// that is the one playback reads.
uint8_t capped_groove(int32_t side) { return player_work[side].team_groove > 6 ? 6 : player_work[side].team_groove; }

}  // namespace

extern "C" {

// Captures the whole set-up before the first key is stored, then sets the state to recording.
// Several head bytes are assigned first and have flags added later, so the order of the steps
// matters.
void Replay_record() {
  SYSTEM_WORK* s = sys_work();
  uint8_t* h = head();
  flMISCGetDate(h);
  for (int32_t side = 0; side < 2; side++) {
    replay_rec_ptr[side] = 0;
    replay_key_timer[side] = 0;
  }
  h[8] = s->match_format;
  if (network()) {
    h[21] = sys_byte(replay_sys_human_sides);
  } else {
    // Bit 0 stands for side 0 and bit 1 for side 1, each set when its option byte is 0. Both bytes
    // at 0 give 3, the value tested below for two human sides.
    h[21] = static_cast<uint8_t>((CS_Option_Work[66] == 0 ? 1 : 0) | (CS_Option_Work[67] == 0 ? 2 : 0));
  }
  // Taken as recording begins; Replay_play_start puts the same two values back so that playback
  // starts from the same state.
  h[48] = Krnd0;
  h[49] = Krnd1;
  h[22] = sys_byte(replay_sys_cpu_level);
  h[498] = sys_byte(replay_sys_start_vitality);
  h[499] = sys_byte(replay_sys_start_vitality + 1);
  if (h[21] == 3 && network()) {
    h[8] |= head_network_humans;
    h[480] = sys_byte(replay_sys_match_count);
  } else {
    if (h[21] != 3) h[8] |= head_not_both_human;
    h[480] = static_cast<uint8_t>(CS_Option_Work[65] + 1);
  }
  // These are the two sides' stream lengths in words, read by playback to find the end. Zero makes
  // both streams empty until an entry is written.
  memset(h + 44, 0, 4);
  h[20] = static_cast<uint8_t>(stage_type & 0x7F);
  for (int32_t side = 0; side < 2; side++) team_head(side);
  h[19] = static_cast<uint8_t>(capped_groove(0) | capped_groove(1) << 4);
  h[290] = s->damage_level;
  h[23] = s->speed_set;
  h[479] = static_cast<uint8_t>(s->timer_type);
  for (int32_t i = 0; i < 4; i++) {
    // Packs two option values into a byte, the even one low: 10 and 3 give 0x3A. Replay_play_set
    // splits them in the same order.
    h[291 + i] = static_cast<uint8_t>((sys_byte(replay_option_copy[2 * i]) & 0x0F) |
                                      (sys_byte(replay_option_copy[2 * i + 1]) & 0x0F) << 4);
  }
  // Added after byte 20 received the stage number, since that assignment would wipe the top bit.
  if (sys_byte(replay_sys_option77) != 0) h[20] |= 0x80;
  memcpy(h + 500, GAM_PATCH_AREA, 512);
  const uint8_t* edit1 = groove_edit(0);
  const uint8_t* edit2 = groove_edit(1);
  // Edit byte 3, the base, lands in head byte 481 and the next 16 in 482 to 497, where
  // Replay_play_set looks for them. Side 0 takes the low nibble; a missing edit is stored as
  // zeros.
  for (int32_t k = 3; k < 20; k++) {
    uint8_t low = edit1 != nullptr ? edit1[k] & 0x0F : 0;
    uint8_t high = edit2 != nullptr ? edit2[k] & 0x0F : 0;
    h[478 + k] = static_cast<uint8_t>(low | high << 4);
  }
  memset(h + replay_stream_start, 0, 2 * replay_stream_words * 2);
  memset(h + 14716, 0, 4);
  h[9] = 1;
  Replay_common_init();
  // Makes the first Replay_record_main or Replay_record_net call that sees it skip its frame, so
  // run counting begins one call later.
  replay_start_flag = 1;
  head_texts();
  flMISCGetSerialID(reinterpret_cast<char*>(serial_id));
  memcpy(h + 471, serial_id, 8);
  s->replay_state = state_recording;
}

void Replay_record_main() {
  // Leaves before touching the start flag, so in network play the flag is still there for
  // Replay_record_net to consume.
  if (network()) return;
  if (replay_start_flag != 0) {
    replay_start_flag = 0;
    return;
  }
  record_step(0, false);
  record_step(1, false);
}

void Replay_record_net() {
  if (replay_start_flag != 0) {
    replay_start_flag = 0;
    return;
  }
  record_step(0, true);
  record_step(1, true);
}

// Writes a finished run: one word when the count fits below 16, otherwise a flagged word followed
// by the count. A run of 5 takes one word, a run of 300 two. Computer-controlled sides store
// nothing.
void Replay_record_sub(int32_t side, int32_t net) {
  if (side < 0 || side > 1 || player_work[side].cpu != 0) return;
  uint32_t at = replay_rec_ptr[side];
  uint16_t n = static_cast<uint16_t>(replay_key_timer[side]);
  // A full stream takes nothing more, so nothing lands past the side's area.
  if (at + (n >= 16 ? 2 : 1) > replay_stream_words) return;
  uint8_t* stream = head() + replay_stream_start + 2 * replay_stream_words * side;
  // Takes the previous frame's word, because the run being closed belongs to the keys held before
  // the change.
  uint16_t entry = entry_bits(pad_record(side, net != 0)->old);
  if (n >= 16) {
    entry |= replay_long_run;
    memcpy(stream + 2 * at, &entry, 2);
    memcpy(stream + 2 * at + 2, &n, 2);
    at += 2;
  } else {
    entry |= n;
    memcpy(stream + 2 * at, &entry, 2);
    at += 1;
  }
  // The new word's first frame is not counted, as playback shows an entry once before its hold
  // count starts.
  replay_key_timer[side] = 0;
  replay_rec_ptr[side] = at;
  uint16_t count = static_cast<uint16_t>(at);
  // The length is refreshed after every entry, so the head agrees with the stream even while
  // recording is still running.
  memcpy(head() + 44 + 2 * side, &count, 2);
}

// Ends the open runs first, so the keys held up to the pause are already in the stream when
// recording continues.
void Replay_record_pause() {
  close_runs();
  sys_work()->replay_state = state_paused;
}

void Replay_record_continue() { sys_work()->replay_state = state_recording; }

void Replay_record_stop() {
  SYSTEM_WORK* s = sys_work();
  // A second call, or one after Replay_stop, changes nothing, so a stored winner is not
  // overwritten.
  if (s->replay_state == state_idle) return;
  close_runs();
  s->replay_state = state_idle;
  uint8_t winner = static_cast<uint8_t>(s->winner);
  head()[18] = winner;
  head()[301] = static_cast<uint8_t>('0' + winner);
}

// Drops to idle without writing the open runs or the winner; a later Replay_record_stop then
// returns at once.
void Replay_stop() { sys_work()->replay_state = state_idle; }

void Replay_common_init() {
  Csw[0].sw = 0;
  Csw[1].sw = 0;
}

}  // extern "C"
