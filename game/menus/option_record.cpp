// The small operations on the options record: opening every unlock, the mixer's mono flag, the
// music after a load, the soft-dip words and the unlock events the auto save applies.
#include "game/menus/option_record.h"

#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/sound/sound.h"
#include "game/sound/sound_requests.h"

namespace option_call {
port_routine<void(int32_t)> VorqSnd_stream_play{::VorqSnd_stream_play, ::VorqSnd_stream_play};
port_routine<int32_t()> sdStreamStopN{::sdStreamStopN, ::sdStreamStopN};
}  // namespace option_call

namespace {

constexpr int32_t option_music_track = 29;

}  // namespace

uint32_t use_player_word(uint32_t word) {
  uint32_t v;
  memcpy(&v, UsePlayer + 4 * (word & 1), 4);
  return v;
}

void set_use_player_word(uint32_t word, uint32_t bits) { memcpy(UsePlayer + 4 * (word & 1), &bits, 4); }

void option_unlock_apply(uint32_t events) {
  CS_OPTION* o = option_record();
  if (events & unlock_extras) {
    o->extended = 1;
    o->edit_grooves = 1;
    o->stage_unlock |= 1;
  }
  if (events & unlock_character) {
    o->stage_unlock |= 2;
    // Only a character id opens a cell: the grid's special cells are not the event's to open.
    uint32_t id = sys_work()->winner_char;
    if (id < character_count) set_use_player_word(id / 32, use_player_word(id / 32) | 1u << (id % 32));
  }
  if (events & unlock_boss) o->boss_mode = 1;
  if (events & unlock_extra_page) o->extra_page = 1;
  if (events & unlock_groove_limit) o->groove_limit_off = 1;
}

extern "C" {

void CS_SecretOpen() {
  CS_OPTION* o = option_record();
  o->boss_mode = 1;
  o->extra_page = 1;
  o->groove_limit_off = 1;
  set_use_player_word(0, 0xFFFFFFFFu);
  set_use_player_word(1, (1u << (character_count - 32)) - 1);
  o->stage_unlock = 3;
  o->extended = 3;
}

void CS_SoundDefault() { sdSoundModeSetN(option_record()->stereo); }

void op_bgm_check() {
  uint8_t music = option_record()->music;
  if (music == bgm_work) return;
  if (music == 1) option_call::VorqSnd_stream_play(option_music_track);
  else option_call::sdStreamStopN();
}

void softdip_init() { memset(SD, 0, sizeof SD); }

}  // extern "C"
