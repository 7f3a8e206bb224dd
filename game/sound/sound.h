// The sound data path: sound packs and their ADPCM samples decoded to PCM, the 48 mixer voices,
// and the once-a-frame hand-over of 48 kHz stereo frames to the host.
#pragma once
#include <stdint.h>

#include "port/disc/adxf.h"

// A decoded sound; whoever holds the record holds a reference to its PCM and drops it with
// port_snd_pcm_release (decoded samples are shared between the voices that play them).
struct port_pcm_sound {
  uint32_t pcm;  // module address of interleaved s16 frames
  uint32_t channels;
  uint32_t rate;
  uint32_t frames;
  uint32_t loop_start;
  uint32_t loop_end;  // 0: no loop
};
static_assert(sizeof(port_pcm_sound) == 24);

struct port_snd_voice {
  uint32_t active;
  uint32_t paused;
  uint32_t se;  // nonzero: stopped by the sound-effect stops
  port_pcm_sound sound;
  uint32_t pad;  // keeps position 8-aligned, as the module lays it out
  double position;
  double step;
  float volume;
  float left;
  float right;
  int32_t delay;
  int32_t countdown;  // 0 none, else frames left plus one
  uint32_t owner;
  int32_t pan_offset;
  float base_volume;
};
#if defined(__wasm32__)
static_assert(__builtin_offsetof(port_snd_voice, sound) == 12);
static_assert(__builtin_offsetof(port_snd_voice, position) == 40);
static_assert(sizeof(port_snd_voice) == 88);
#endif

// What a program and a note select in a pack's sound bank: module addresses of the records.
struct port_bank_note {
  uint32_t program;
  uint32_t split;
  uint32_t sample;
};

constexpr int port_snd_voice_count = 48;
// The largest buffer a decode or a load asks for: module memory ends at 2 GiB. Anything larger
// fails as an allocation failure instead of wrapping the size.
constexpr uint64_t port_snd_alloc_limit = 0x7FFFFFFFu;
constexpr int port_snd_out_frames = 2048;
// Decoded samples kept for the next start of the same sample: at most this many, holding at most
// this many bytes of PCM and ADPCM between them.
constexpr int port_snd_cache_slots = 64;
constexpr uint64_t port_snd_cache_budget = 16u << 20;

struct port_snd_pump_state {
  uint32_t accumulator;
  int32_t last_queue;  // -1: no count yet
  int32_t target;
};

extern "C" {
extern port_snd_voice port_snd_voices[port_snd_voice_count];
extern uint32_t port_snd_mono;
extern port_snd_pump_state port_snd_pump_st;
// Player 1's character, player 2's character, the stage type: read by the voice-pack loads.
extern int32_t port_sd_voice_ctx[3];

// The sample record, split block and program record for a program and a note of the pack, or
// false when the bank does not lead to a sample.
bool port_bank_lookup(const uint8_t* pack, uint32_t length, uint32_t program, uint32_t note, port_bank_note* out);
int32_t port_pack_vag(uint32_t pack, int32_t length, int32_t index, port_pcm_sound* out);
int32_t port_vag_decode(const uint8_t* base, uint32_t start, uint32_t end, int16_t* out, int32_t capacity);
// The PCM of the ADPCM bytes [start, end) of body: a new reference to the same bytes' PCM when it
// is still kept, else decoded (a count of samples as port_vag_decode gives); -1 when the PCM
// cannot be allocated.
int32_t port_snd_decode_shared(const uint8_t* body, uint32_t start, uint32_t end, uint32_t* pcm, int32_t* count);
// Drops a reference to a sound's PCM: a shared sample stays kept, any other buffer is freed.
void port_snd_pcm_release(uint32_t pcm);
// Frees every kept sample that no sound holds; the references a sample still has.
void port_snd_cache_clear();
uint32_t port_snd_cache_refs(uint32_t pcm);

// The gain of a level: 10^(level / 200) from -959 up, 0 below.
float port_snd_level_gain(int32_t level);
void port_snd_pump();
void port_snd_render(int16_t* out, int32_t frames);
int32_t port_snd_pump_frames(int32_t base, int32_t queued, int32_t* target);
int32_t port_snd_play(port_pcm_sound* sound, int32_t level);
int32_t port_snd_play_ex(port_pcm_sound* sound, float volume, int32_t pan, int32_t delay, int32_t duration,
                         uint32_t se);
void port_snd_stop(uint32_t voice);
void port_snd_stop_se();
void port_snd_pause(uint32_t voice, uint32_t flag);
void port_snd_set_vol(uint32_t voice, int32_t level);
void port_snd_set_mono(uint32_t flag);
uint32_t port_snd_active(uint32_t voice);
void port_snd_set_voice_ctx(int32_t player1, int32_t player2, int32_t stage);
int32_t port_snd_init();
int32_t port_snd_set_cs_pause();
}

// ---- Sequencer: eight ports, each a pack and sixteen sequence slots ----
struct tmsnd_pack {
  uint32_t address;  // module address of the port's own copy, 0 for none
  uint32_t length;
};
static_assert(sizeof(tmsnd_pack) == 8);

struct tmsnd_slot {
  uint32_t active;
  uint32_t priority;
  uint32_t record;
  uint32_t key;  // cut-off group key 0..127
  uint32_t volume;
  uint32_t pan;
  uint32_t order;  // start order
  uint32_t hold;   // busy without voices
};
static_assert(sizeof(tmsnd_slot) == 32);

constexpr int tmsnd_port_count = 8;
constexpr int tmsnd_slot_count = 16;

// A port fade record the sound server steps (record n belongs to port n).
struct port_sd_port_fade {
  float step;
  float level;
  uint32_t applied;
  uint32_t limit;
};
static_assert(sizeof(port_sd_port_fade) == 16);

// The music stream's fade.
struct port_sd_stream_fade {
  uint32_t applied;
  float level;
  float step;
};
static_assert(sizeof(port_sd_stream_fade) == 12);

extern "C" {
extern tmsnd_pack tmsnd_packs[tmsnd_port_count];
extern tmsnd_slot tmsnd_slots[tmsnd_port_count * tmsnd_slot_count];
extern uint32_t tmsnd_port_volume[tmsnd_port_count];
extern uint32_t tmsnd_start_order;
extern uint32_t tmsnd_voice_count;
extern uint32_t tmsnd_miss;
// Starts of each voice, counted by the voice take: a stream handle knows its voice still plays
// its own sound while the count is the one it saw.
extern uint32_t port_snd_voice_starts[port_snd_voice_count];

// The first free voice with the sound moved into it (active, step set, everything else 0), or
// null with the sound's PCM freed.
port_snd_voice* port_snd_take_voice(port_pcm_sound* sound);
// Frees the voice's PCM and clears its record.
void port_snd_free_voice(port_snd_voice* voice);

int32_t tmsndRequest(int32_t port, int32_t id, int32_t pan, int32_t bank);
int32_t tmsndPanChg(int32_t port, int32_t id, int32_t pan, int32_t bank);
int32_t tmsndVolChg(int32_t port, int32_t id, int32_t volume, int32_t bank);
int32_t tmsnd_voice_control(int32_t port, int32_t id, int32_t bank, int32_t volume, int32_t pan, int32_t pan_change);
int32_t tmsndPortStop(int32_t port);
int32_t tmsndAllStop();
int32_t tmsndPortVol(int32_t port, int32_t volume);
int32_t tmsndPackLoad(uint32_t pack, int32_t port);
int32_t tmsndPackFree(int32_t port);
int32_t port_snd_pack_load_afs(int32_t port, int32_t entry);
int32_t tmsnd_free_voice_packs();
int32_t tmsnd_voice_start(int32_t port, int32_t slot, int32_t program, int32_t note, int32_t volume, int32_t pan_offset,
                          int32_t velocity, int32_t delay, int32_t length);
int32_t tmsndOutputMode();
int32_t port_snd_se_count();
int32_t port_snd_se_tracks(int32_t port);
int32_t port_snd_se_tracks_id(int32_t port, int32_t id);
int32_t tmsndAllStop__matched();
int32_t tmsndPortStop__matched(int32_t port);
int32_t tmsndPortVol__matched(int32_t port, int32_t volume);
// Installs a pack read into a buffer of `buffer` bytes (0xFFFFFFFF: no limit).
int32_t tmsnd_pack_install(uint32_t source, uint32_t buffer, int32_t port);
// Recomputes volume and gains of every live voice of the port from its slot and port volume.
void tmsnd_port_voices_update(int32_t port);

// A game data table copied from the disc's executable at first use; state 0 not read, 1 read,
// 2 failed (tried again at the next use). A failed read may leave the copy partly written.
bool port_sd_table_read(uint32_t address, void* copy, uint32_t size, uint8_t* state);
// The pan table after the music level table, read from the disc's executable on first use:
// false while it cannot be read.
bool port_sd_pan_table(uint32_t* out16);
// The game's music level table (128 levels), read likewise.
bool port_sd_volume_table(int32_t* out128);

// ---- Driver interface ----
extern uint8_t port_sd_request_suppress;
extern uint32_t port_sd_request_hook;
extern uint32_t port_sd_stream_hook;
extern port_sd_port_fade port_sd_port_fades[5];
extern port_sd_stream_fade port_sd_stream_fd;

int32_t sdInitN();
int32_t sdRequestN(int32_t code, int32_t id, int32_t pan, int32_t bank);
int32_t sdRequestDisableN();
int32_t sdRequestEnableN();
int32_t sdVolumeSet2N(int32_t code, int32_t id, int32_t volume);
int32_t sdPanSetN(int32_t code, int32_t id, int32_t pan, int32_t bank);
int32_t sdVolumeSetN(int32_t port, int32_t volume, int32_t fade);
int32_t sdAllSeOffN();
int32_t sdAllSoundOffN();
int32_t sdPortSoundOffN(int32_t port);
int32_t sdStageVoiceOffN();
int32_t sdSoundModeSetN(int32_t stereo);
int32_t sdPlVoiceLoadN();
int32_t sdStVoiceLoadN();
int32_t sdSelVoiceLoadN();
int32_t sdContVoiceLoadN();
int32_t sdOpenVoiceLoadN();
int32_t sdDemoVoiceLoadN(int32_t demo);
int32_t sdInitN__matched();
int32_t sdVolumeSetN__matched(int32_t port, int32_t volume, int32_t fade);
int32_t sdStageVoiceOffN__matched();
int32_t sdPlVoiceLoadN__matched();
int32_t sdStVoiceLoadN__matched();
int32_t sdSelVoiceLoadN__matched();
int32_t sdContVoiceLoadN__matched();
int32_t sdOpenVoiceLoadN__matched();
int32_t sdDemoVoiceLoadN__matched(int32_t demo);
int32_t ps2TamsndInit();
int32_t ps2TamsndModuleInit();
int32_t ps2TamsndControll();
int32_t ps2CriadxModuleInit();
int32_t ps2CriadxInit();

// ---- Music streams ----
int32_t sdStreamStartN(int32_t number);
int32_t sdStreamStopN();
int32_t sdStreamPauseN(int32_t flag);
int32_t sdStreamFadeInN(int32_t frames);
int32_t sdStreamFadeOutN(int32_t frames);
int32_t sdStrVolumeSetN(int32_t level);
int32_t sdStreamErrorCk();
int32_t port_adx_decode(const uint8_t* data, int32_t length, port_pcm_sound* out);
// The level of a stream level 0..127 through the game's table, or its fallback.
int32_t port_sd_stream_level(uint32_t e);
// Level of the current stream handle (made current first) and of its voice.
void port_sd_stream_apply(int32_t level);

// ---- Sound server ----
int32_t sdSoundServerN();
int32_t sdSoundServerN__matched();
}

extern "C" {
port_adxt_handle* ADXT_Create();
int32_t ADXT_StartAfs(port_adxt_handle* handle, int32_t archive, int32_t entry);
int32_t ADXT_Stop(port_adxt_handle* handle);
int32_t ADXT_GetStat(port_adxt_handle* handle);
int32_t ADXT_Pause(port_adxt_handle* handle, int32_t flag);
int32_t ADXT_SetOutVol(port_adxt_handle* handle, int32_t level);
int32_t ADXT_SetOutputMono(int32_t flag);
int32_t ADXT_Init();
int32_t ADXT_EntryErrFunc();
int32_t ADXT_SetAutoRcvr();
int32_t Adx_init();
int32_t adxf_open_ck__matched();
int32_t Adx_init__matched();
int32_t sdStreamStartN__matched(int32_t number);
int32_t sdStrVolumeSetN__matched(int32_t level);
int32_t sdStreamFadeInN__matched(int32_t frames);
int32_t sdStreamFadeOutN__matched(int32_t frames);
int32_t sdStreamStopN__matched();
int32_t sdStreamPauseN__matched(int32_t flag);
}
