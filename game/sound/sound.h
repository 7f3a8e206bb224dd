// The sound data path: sound packs and their ADPCM samples decoded to PCM, the 48 mixer voices,
// and the once-a-frame hand-over of 48 kHz stereo frames to the host.
#pragma once
#include <stdint.h>

// A decoded sound; the PCM buffer belongs to whoever holds the record.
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
constexpr int port_snd_out_frames = 2048;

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
