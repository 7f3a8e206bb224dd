// The sound driver's entries: requests (code, id, pan, bank) mapped onto the sequencer's ports,
// volume and pan changes of playing requests, stops, stereo and mono, and the voice packs of the
// players, the stage and the menu screens loaded from archive 1.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/sound/sound.h"
#include "port/disc/disc.h"
#include "port/runtime/slot_call.h"

extern "C" {

uint8_t port_sd_request_suppress;
uint32_t port_sd_request_hook;
port_sd_port_fade port_sd_port_fades[5];

}  // extern "C"

namespace {

uint8_t stage_state;
uint32_t stage_table[20];

// The port and id a request code and id map to.
void map_request(int32_t code, int32_t id, int32_t* port, int32_t* mapped) {
  uint32_t kind = (static_cast<uint32_t>(code) >> 4) & 15;
  uint32_t u = static_cast<uint32_t>(id);
  *port = static_cast<int32_t>(kind);
  *mapped = id;
  if (kind == 1) {
    if (u >= 128) {
      *port = 5;
      *mapped = id - 128;
    } else {
      *port = 1;
    }
  } else if ((kind == 3 || kind == 4) && u > 55) {
    *mapped = id + 1;
  }
}

bool request_blocked(int32_t id) { return static_cast<uint32_t>(id) > 160 || (port_sd_request_suppress & 1); }

bool stage_table_ready() {
  return port_sd_table_read(port_data_addr_Load_stage_tbl, stage_table, sizeof stage_table, &stage_state);
}

// A request's volume or pan change, mapped as the request itself.
int32_t request_to(int32_t code, int32_t id, int32_t pan, int32_t bank) {
  int32_t port = 0, mapped = 0;
  map_request(code, id, &port, &mapped);
  return tmsndRequest(port, mapped, pan, bank);
}

int32_t volume_to(int32_t code, int32_t id, int32_t volume) {
  int32_t port = 0, mapped = 0;
  map_request(code, id, &port, &mapped);
  return tmsnd_voice_control(port, mapped, 0, static_cast<int8_t>(volume & 0xFF), 0, 0);
}

int32_t pan_to(int32_t code, int32_t id, int32_t pan, int32_t bank) {
  int32_t port = 0, mapped = 0;
  map_request(code, id, &port, &mapped);
  return tmsnd_voice_control(port, mapped, bank, -1, pan, 1);
}

bool matched_blocked(int32_t id) { return static_cast<uint32_t>(id) > 160 || disable_request != 0; }

using pack_loader = int32_t (*)(int32_t port, int32_t entry);

void load_row(int32_t row, int32_t port, pack_loader load = port_snd_pack_load_afs) {
  if (!stage_table_ready() || static_cast<uint32_t>(row) > 19) {
    fprintf(stderr, "sd: no Load_stage_tbl[%d]\n", row);
    return;
  }
  uint32_t entry = stage_table[row];
  if (entry > 0xFFFF) load(port, static_cast<int32_t>(entry - 0x10000));
}

void reset_fade(port_sd_port_fade* record) { *record = {0.0f, 127.0f, 127, 127}; }

// The game's synchronous loader: the entry of archive 1 read whole and installed into the port.
// The install is bounded by the block that was read, so a pack whose sections claim more than its
// entry holds is refused instead of copying what lies after the block. sd_load_entry and
// sd_load_result keep the last load.
int32_t game_load_pack(int32_t port, int32_t entry) {
  sd_load_entry = entry;
  sd_load_result = port_snd_pack_load_afs(port, entry);
  return sd_load_result;
}

void game_load_row(int32_t row, int32_t port) { load_row(row, port, game_load_pack); }

// The characters of both players and the stage type, widened with their sign.
void store_voice_context() {
  const PLW* players = player_work;
  port_snd_set_voice_ctx(static_cast<int8_t>(players[0].wk.char_id), static_cast<int8_t>(players[1].wk.char_id),
                         static_cast<int8_t>(stage_type & 0xFF));
}

}  // namespace

extern "C" {

int32_t sdInitN() {
  port_snd_pack_load_afs(1, 0);
  port_snd_pack_load_afs(5, 1);
  port_sd_request_suppress = 0;
  return 0;
}

int32_t sdRequestN(int32_t code, int32_t id, int32_t pan, int32_t bank) {
  if (port_sd_request_hook) {
    port_slot_call<void(int32_t, int32_t, int32_t, int32_t)>(port_sd_request_hook, "port_sd_request_hook", code, id,
                                                             pan, bank);
  }
  if (request_blocked(id)) return 0;
  return request_to(code, id, pan, bank);
}

int32_t sdRequestDisableN() {
  port_sd_request_suppress = 1;
  return 0;
}

int32_t sdRequestEnableN() {
  port_sd_request_suppress = 0;
  return 0;
}

int32_t sdVolumeSet2N(int32_t code, int32_t id, int32_t volume) {
  return request_blocked(id) ? 0 : volume_to(code, id, volume);
}

int32_t sdPanSetN(int32_t code, int32_t id, int32_t pan, int32_t bank) {
  return request_blocked(id) ? 0 : pan_to(code, id, pan, bank);
}

int32_t sdVolumeSetN(int32_t port, int32_t volume, int32_t fade) {
  uint32_t p = static_cast<uint32_t>(port) & 0xFF;
  if (p < tmsnd_port_count) {
    tmsnd_port_volume[p] = static_cast<uint32_t>(volume) & 0x7F;
    tmsnd_port_voices_update(static_cast<int32_t>(p));
  }
  if (static_cast<uint32_t>(fade) <= 4) reset_fade(&port_sd_port_fades[fade]);
  return 0;
}

int32_t sdAllSeOffN() { return tmsndAllStop(); }

int32_t sdAllSoundOffN() {
  sdStreamStopN();
  return tmsndAllStop();
}

int32_t sdPortSoundOffN(int32_t port) {
  uint32_t p = static_cast<uint32_t>(port) & 0xFF;
  if (p > 7) return 0;
  tmsndPortStop(port);
  if (p == 1) tmsndPortStop(5);
  return 0;
}

int32_t sdStageVoiceOffN() { return tmsndPortStop(2); }

int32_t sdSoundModeSetN(int32_t stereo) {
  port_snd_set_mono(stereo == 0 ? 1 : 0);
  return 0;
}

int32_t sdPlVoiceLoadN() {
  store_voice_context();
  tmsnd_free_voice_packs();
  for (int side = 0; side < 2; side++) {
    int32_t id = port_sd_voice_ctx[side] + 2;
    if (id >= 0) port_snd_pack_load_afs(3 + side, id);
  }
  port_sd_request_suppress = 0;
  return 0;
}

int32_t sdStVoiceLoadN() {
  store_voice_context();
  tmsnd_free_voice_packs();
  tmsndPackFree(2);
  load_row(port_sd_voice_ctx[2], 2);
  port_sd_request_suppress = 0;
  return 0;
}

int32_t sdSelVoiceLoadN() {
  tmsnd_free_voice_packs();
  load_row(12, 3);
  port_sd_request_suppress = 0;
  return 0;
}

int32_t sdContVoiceLoadN() {
  tmsnd_free_voice_packs();
  load_row(13, 3);
  port_sd_request_suppress = 0;
  return 0;
}

int32_t sdOpenVoiceLoadN() {
  tmsnd_free_voice_packs();
  load_row(14, 3);
  port_sd_request_suppress = 0;
  return 0;
}

int32_t sdDemoVoiceLoadN(int32_t demo) {
  tmsnd_free_voice_packs();
  load_row(static_cast<int8_t>(demo & 0xFF) + 15, 3);
  port_sd_request_suppress = 0;
  return 0;
}

// The game's own versions, kept callable by name: they test the game's flag disable_request
// and pass pan 0 and bank 0.
int32_t sdRequestN__matched(int32_t code, int32_t id, int32_t, int32_t) {
  return matched_blocked(id) ? 0 : request_to(code, id, 0, 0);
}

int32_t sdRequestEnableN__matched() {
  disable_request = 0;
  return 0;
}

int32_t sdRequestDisableN__matched() {
  disable_request = 1;
  return 0;
}

int32_t sdVolumeSet2N__matched(int32_t code, int32_t id, int32_t volume) {
  return matched_blocked(id) ? 0 : volume_to(code, id, volume);
}

int32_t sdPanSetN__matched(int32_t code, int32_t id, int32_t, int32_t) {
  return matched_blocked(id) ? 0 : pan_to(code, id, 0, 0);
}

int32_t sdAllSeOffN__matched() { return tmsndAllStop(); }
int32_t sdAllSoundOffN__matched() { return tmsndAllStop(); }

int32_t sdPortSoundOffN__matched(int32_t port) {
  tmsndPortStop(port);
  if (port == 1) tmsndPortStop(5);
  return 0;
}

int32_t sdSoundModeSetN__matched(int32_t stereo) {
  str_seq_type = static_cast<uint32_t>(stereo);
  return sdSoundModeSetN(stereo);
}

// The game's own initialisation, volume, stage-voice and voice-pack entries: they work on the
// game's own fade records and level, and load with the game's synchronous loader.
int32_t sdInitN__matched() {
  game_load_pack(1, 0);
  game_load_pack(5, 1);
  for (int32_t i = 0; i < 5; i++) reset_fade(&sd_port_fades[i]);
  sd_str_fade = {127, 127.0f, 0.0f};
  sd_str_max_level = 127;
  disable_request = 0;
  return 0;
}

int32_t sdVolumeSetN__matched(int32_t port, int32_t volume, int32_t fade) {
  tmsndPortVol(port, volume);
  if (static_cast<uint32_t>(fade) <= 4) reset_fade(&sd_port_fades[fade]);
  return 0;
}

// Port 2 keeps its voices, silenced.
int32_t sdStageVoiceOffN__matched() {
  tmsndPortVol(2, 0);
  reset_fade(&sd_port_fades[2]);
  return 0;
}

int32_t sdPlVoiceLoadN__matched() {
  tmsnd_free_voice_packs();
  int32_t first = static_cast<int8_t>(player_work[0].wk.char_id);
  int32_t second = static_cast<int8_t>(player_work[1].wk.char_id);
  if (first + 2 >= 0) game_load_pack(3, first + 2);
  // In a mirror match both players speak from player 1's pack.
  if (second != first && second + 2 >= 0) game_load_pack(4, second + 2);
  return 0;
}

int32_t sdStVoiceLoadN__matched() {
  tmsnd_free_voice_packs();
  tmsndPackFree(2);
  game_load_row(static_cast<int8_t>(stage_type & 0xFF), 2);
  return 0;
}

int32_t sdSelVoiceLoadN__matched() {
  tmsnd_free_voice_packs();
  game_load_row(12, 3);
  return 0;
}

int32_t sdContVoiceLoadN__matched() {
  tmsnd_free_voice_packs();
  game_load_row(13, 3);
  return 0;
}

int32_t sdOpenVoiceLoadN__matched() {
  tmsnd_free_voice_packs();
  game_load_row(14, 3);
  return 0;
}

int32_t sdDemoVoiceLoadN__matched(int32_t demo) {
  tmsnd_free_voice_packs();
  game_load_row(static_cast<int8_t>(demo & 0xFF) + 15, 3);
  return 0;
}

int32_t ps2TamsndInit() { return 1; }
int32_t ps2TamsndModuleInit() { return 1; }
int32_t ps2TamsndControll() { return 1; }
int32_t ps2CriadxModuleInit() { return 1; }
int32_t ps2CriadxInit() { return 0; }

}  // extern "C"
