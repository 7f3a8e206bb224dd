// Music: an ADX entry of archive 0 read whole, decoded at once to 16-bit PCM with its loop and
// played on one mixer voice at a level from the game's volume table. Four stream handles, one
// of them the current stream the driver's entries use.
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "game/sound/sound.h"
#include "port/disc/disc.h"
#include "port/runtime/module_address.h"
#include "game/graphics/fl_memory.h"
#include "port/records/sys.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/slot_call.h"

extern "C" {

uint32_t port_sd_stream_hook;
port_sd_stream_fade port_sd_stream_fd;

}  // extern "C"

namespace {

uint8_t volume_state;
int32_t volume_table[128];

// The voice start count each handle saw when it took its voice: the handle acts on the voice
// only while it still plays the handle's own sound.
uint32_t handle_start[port_adxt_handle_count];

// Matches by address without reading through the pointer, so null or a pointer from outside the
// table gives -1.
int32_t handle_index(const port_adxt_handle* h) {
  for (int32_t i = 0; i < port_adxt_handle_count; i++) {
    if (h == &port_adxt_handles[i]) return i;
  }
  return -1;
}

// The handle's voice while it plays the handle's sound, else null.
port_snd_voice* handle_voice(const port_adxt_handle* h) {
  int32_t i = handle_index(h);
  if (i < 0 || !h->in_use) return nullptr;
  // A handle without a voice holds -1, which turns into 0xFFFFFFFF here and fails the range test
  // below.
  uint32_t v = static_cast<uint32_t>(h->voice);
  if (v >= port_snd_voice_count || !port_snd_voices[v].active) return nullptr;
  // port_snd_take_voice raises the count at each take. If this sound ended and another took the
  // same slot, the counts differ and the handle must not touch the newcomer.
  if (port_snd_voice_starts[v] != handle_start[i]) return nullptr;
  return &port_snd_voices[v];
}

bool live(const port_adxt_handle* h) { return h != nullptr && handle_index(h) >= 0 && h->in_use; }

uint32_t be16(const uint8_t* p) { return (uint32_t{p[0]} << 8) | p[1]; }
uint32_t be32(const uint8_t* p) { return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]; }

// Zero or negative lengths count as one frame, which keeps the fade divisions away from zero.
float fade_frames(int32_t frames) { return static_cast<float>(frames > 0 ? frames : 1); }

port_adxt_handle* game_handle() { return adxt ? port_at<port_adxt_handle>(adxt) : nullptr; }

// The game's maximum music level, kept within the table's 128 levels.
uint32_t game_max_level() { return sd_str_max_level & 0x7F; }

// The first byte of the system record: nonzero, the game starts no music. No record yet reads 0.
uint8_t system_first_byte() { return Sys ? *reinterpret_cast<const uint8_t*>(sys_work()) : 0; }

}  // namespace

extern "C" {

// On failure out128 is left unwritten, so the caller must test the result before using the table.
bool port_sd_volume_table(int32_t* out128) {
  if (!port_sd_table_read(port_data_addr_ADX_VolumeTbl, volume_table, sizeof volume_table, &volume_state)) {
    return false;
  }
  memcpy(out128, volume_table, sizeof volume_table);
  return true;
}

int32_t port_sd_stream_level(uint32_t e) {
  // The index wraps instead of clamping: 128 reads level 0. Callers limit the value first.
  e &= 0x7F;
  int32_t table[128];
  if (port_sd_volume_table(table)) return table[e];
  // Fallback without the table: 127 gives 0 (full gain), 100 gives -81, and 0 gives -999, which
  // port_snd_level_gain turns into silence because it is below -959.
  return e == 0 ? -999 : (127 - static_cast<int32_t>(e)) * -3;
}

void port_sd_stream_apply(int32_t level) {
  port_adxt_ensure_current();
  port_adxt_handle* h = port_adxt_current;
  if (!live(h)) return;
  // Stored even when nothing plays, since ADXT_StartAfs takes the next voice's volume from it.
  h->level = level;
  if (port_snd_voice* v = handle_voice(h)) v->volume = port_snd_level_gain(level);
}

// Checks the header, then decodes every channel into newly allocated interleaved PCM that the
// caller owns. A failure returns -1 with out all zero, so there is nothing to release.
int32_t port_adx_decode(const uint8_t* data, int32_t length, port_pcm_sound* out) {
  memset(out, 0, sizeof *out);
  if (data == nullptr || length < 32) return -1;
  uint32_t len = static_cast<uint32_t>(length);
  uint32_t offset = be16(data + 2), channels = data[7], rate = be32(data + 8), total = be32(data + 12);
  if (data[0] != 0x80 || uint64_t{offset} + 4 > len || data[4] != 3 || data[5] != 18 || data[6] != 4 ||
      channels < 1 || channels > 8 || rate == 0) {
    return -1;
  }
  uint64_t bytes = uint64_t{total} * channels * 2;
  // Zeroed memory matters: if the data stops before the promised total, the undecoded tail plays
  // as silence.
  void* pcm = bytes <= port_snd_alloc_limit ? calloc(1, static_cast<size_t>(bytes ? bytes : 2)) : nullptr;
  if (!pcm) return -1;
  int16_t* samples = static_cast<int16_t*>(pcm);
  out->pcm = port_addr(pcm);
  out->channels = channels;
  out->rate = rate;
  out->frames = total;
  // With the length test above, an offset of at least 40 guarantees that the loop fields, up to
  // byte 39, lie inside the data.
  if (data[18] == 3 && offset >= 40 && be32(data + 24) != 0) {
    // The stored end is inclusive while the mixer's loop_end is exclusive: start 1000 and end 4999
    // become 1000 and 5000, a loop of 4000 frames. Excluding 0xFFFFFFFF keeps end + 1 from
    // wrapping to 0.
    uint32_t start = be32(data + 28), end = be32(data + 36);
    // A loop that is empty, backwards or past the piece plays once.
    if (end < 0xFFFFFFFFu && start < end + 1 && end + 1 <= total) {
      out->loop_start = start;
      out->loop_end = end + 1;
    }
  }
  // Derives the two prediction coefficients from the header's cutoff and the sample rate, as fixed
  // point with 12 fraction bits. A cutoff of 500 at 48000 Hz gives c of about 0.9034, hence 7400
  // and -3342.
  double a = 1.4142135623730951 - cos(be16(data + 16) * 6.283185307179586 / rate);
  double b = 0.41421356237309515;
  double c = (a - sqrt((a + b) * (a - b))) / b;
  int32_t coef1 = static_cast<int32_t>(8192 * c), coef2 = static_cast<int32_t>(-4096 * c * c);
  int32_t s1[8] = {}, s2[8] = {};
  uint64_t at = uint64_t{offset} + 4, group = 18 * uint64_t{channels};
  // Each group holds one 18-byte frame per channel, 32 samples each. A group cut short by the end
  // of the data is not decoded.
  for (uint64_t g = 0; 32 * g < total && at + group <= len; g++, at += group) {
    for (uint32_t ch = 0; ch < channels; ch++) {
      const uint8_t* frame = data + at + 18 * ch;
      int32_t scale = static_cast<int32_t>(be16(frame) & 0x1FFF) + 1;
      for (uint32_t k = 0; k < 32; k++) {
        uint32_t byte = frame[2 + k / 2];
        int32_t x = static_cast<int32_t>((k & 1) ? byte & 15 : byte >> 4);
        // The high nibble comes first, and each is a signed 4-bit value: 7 stays 7, 8 becomes -8,
        // 15 becomes -1.
        if (x >= 8) x -= 16;
        int32_t y = x * scale + ((coef1 * s1[ch] + coef2 * s2[ch]) >> 12);
        if (y > 32767) y = 32767;
        if (y < -32768) y = -32768;
        // The history takes the clamped sample, so the limits must be applied before this point or
        // later predictions drift.
        s2[ch] = s1[ch];
        s1[ch] = y;
        uint64_t n = 32 * g + k;
        // The last group may run past the total: 100 frames need 4 groups, and the 28 surplus
        // samples are dropped here.
        if (n < total) samples[n * channels + ch] = static_cast<int16_t>(y);
      }
    }
  }
  return 0;
}

port_adxt_handle* ADXT_Create() {
  for (port_adxt_handle& h : port_adxt_handles) {
    if (h.in_use) continue;
    h = {1, -1, 0, 0};
    return &h;
  }
  return nullptr;
}

int32_t ADXT_Stop(port_adxt_handle* h) {
  if (!live(h)) return 0;
  // The voice must be looked up before h->voice is cleared. Freeing it also drops its PCM
  // reference; the handle's level survives for the next start.
  if (port_snd_voice* v = handle_voice(h)) port_snd_free_voice(v);
  h->status = 0;
  h->voice = -1;
  return 0;
}

int32_t ADXT_GetStat(port_adxt_handle* h) {
  if (!live(h) || h->status == 0) return 0;
  // 3 means still playing, 5 means started but without a voice now, because the sound ended or no
  // voice was free. 5 lasts until the next stop or start.
  return handle_voice(h) ? 3 : 5;
}

int32_t ADXT_Pause(port_adxt_handle* h, int32_t flag) {
  if (port_snd_voice* v = live(h) ? handle_voice(h) : nullptr) v->paused = static_cast<uint32_t>(flag);
  return 0;
}

int32_t ADXT_SetOutVol(port_adxt_handle* h, int32_t level) {
  if (!live(h)) return 0;
  h->level = level;
  if (port_snd_voice* v = handle_voice(h)) v->volume = port_snd_level_gain(level);
  return 0;
}

int32_t ADXT_SetOutputMono(int32_t flag) {
  port_snd_set_mono(static_cast<uint32_t>(flag));
  return 0;
}

int32_t ADXT_StartAfs(port_adxt_handle* h, int32_t archive, int32_t entry) {
  if (!live(h)) return -1;
  // The old music stops before the new entry is opened, so a failed start leaves the handle silent
  // with status 0.
  ADXT_Stop(h);
  port_afs_handle* f = ADXF_OpenAfs(archive, entry);
  if (!f) {
    fprintf(stderr, "ADXT_StartAfs: no AFS%02d #%d\n", archive, entry);
    return -1;
  }
  // Reads go by whole sectors, rounded up: one byte over three sectors reads four, and the buffer
  // is sized to match.
  uint64_t k = (f->size + port_disc_sector - 1) / port_disc_sector;
  uint64_t bytes = k * port_disc_sector;
  const char* reason = nullptr;
  port_pcm_sound sound = {};
  void* buffer = bytes <= port_snd_alloc_limit ? malloc(static_cast<size_t>(bytes ? bytes : 1)) : nullptr;
  if (!buffer) {
    reason = "out of memory";
  } else if (ADXF_ReadNw(f, static_cast<int32_t>(k), buffer) < 0) {
    reason = "read failed";
  } else if (port_adx_decode(static_cast<uint8_t*>(buffer), static_cast<int32_t>(bytes), &sound) != 0) {
    reason = "not ADX type 3";
  }
  // Success and failure both pass through here, so the file is closed and the buffer freed once.
  // The decoded PCM is a separate allocation.
  ADXF_Close(f);
  free(buffer);
  if (reason) {
    fprintf(stderr, "ADXT_StartAfs: AFS%02d #%d: %s\n", archive, entry, reason);
    return -1;
  }
  port_snd_voice* v = port_snd_take_voice(&sound);
  h->status = 1;
  // With no voice free the start still succeeds; port_snd_take_voice has already released the PCM,
  // and ADXT_GetStat then reports 5.
  if (!v) return 0;
  v->volume = port_snd_level_gain(h->level);
  v->left = v->right = 1.0f;
  int32_t n = static_cast<int32_t>(v - port_snd_voices);
  h->voice = n;
  // Must be read after the take, which raises the count; an earlier value would make handle_voice
  // reject this voice.
  handle_start[handle_index(h)] = port_snd_voice_starts[n];
  return 0;
}

int32_t ADXT_Init() { return 0; }
int32_t ADXT_EntryErrFunc() { return 0; }
int32_t ADXT_SetAutoRcvr() { return 0; }
int32_t Adx_init() { return 1; }

int32_t sdStreamStopN() {
  port_adxt_ensure_current();
  port_adxt_handle* h = port_adxt_current;
  if (!live(h)) return 0;
  if (port_snd_voice* v = handle_voice(h)) v->paused = 0;
  return ADXT_Stop(h);
}

int32_t sdStreamStartN(int32_t number) {
  // The hook runs before anything is stopped and receives the full number, whereas the archive
  // entry below uses its low byte: 300 plays entry 44.
  if (port_sd_stream_hook) port_slot_call<void(int32_t)>(port_sd_stream_hook, "port_sd_stream_hook", number);
  sdStreamStopN();
  port_adxt_ensure_current();
  if (!port_adxt_current || ADXT_StartAfs(port_adxt_current, 0, number & 0xFF) != 0) return -1;
  sdStrVolumeSetN(127);
  return 0;
}

int32_t sdStreamPauseN(int32_t flag) {
  port_adxt_ensure_current();
  port_adxt_handle* h = port_adxt_current;
  if (port_snd_voice* v = live(h) ? handle_voice(h) : nullptr) v->paused = static_cast<uint32_t>(flag) & 0xFF;
  return 0;
}

int32_t sdStreamFadeInN(int32_t frames) {
  float step = (127.0f - port_sd_stream_fd.level) / fade_frames(frames);
  // Only the step is set here. From level 27 over 50 frames it is 2.0; at 127 already, it becomes
  // 1.0 so that a requested fade never has a zero step.
  port_sd_stream_fd.step = step == 0.0f ? 1.0f : step;
  return 0;
}

int32_t sdStreamFadeOutN(int32_t frames) {
  float q = port_sd_stream_fd.level / fade_frames(frames);
  port_sd_stream_fd.step = q == 0.0f ? -1.0f : -q;
  return 0;
}

int32_t sdStrVolumeSetN(int32_t level) {
  // The low byte is taken first, then limited: 200 and -1 both give 127, while 256 gives 0.
  // Rewriting the whole fade record also cancels a fade in progress.
  uint32_t e = static_cast<uint32_t>(level) & 0xFF;
  if (e > 127) e = 127;
  port_sd_stream_fd = {e, static_cast<float>(e), 0.0f};
  port_sd_stream_apply(port_sd_stream_level(e));
  return 0;
}

int32_t sdStreamErrorCk() { return 0; }

// The game's own check beside adxf_open_ck: whether the game's handle can take a new load.
int32_t adxf_open_ck__matched() {
  if (adxt == 0) return 1;
  int32_t s = ADXT_GetStat(port_at<port_adxt_handle>(adxt));
  // A start decodes the whole entry before returning, so ADXT_GetStat reports no loading state,
  // just 0, 3 or 5.
  return s == 0 || s == 3 || s == 5 ? 1 : 0;
}

// The game's own stream set-up and its stop and pause on the game's handle adxt.
int32_t Adx_init__matched() {
  adxw = flAllocMemory(143844);
  // The game tried again until a handle came; none is ever freed, so one try is all there is.
  adxt = port_addr(ADXT_Create());
  // adxt then stays 0 and game_handle gives null, which the ADXT entries tolerate: stop and pause
  // do nothing, and a start returns -1.
  if (adxt == 0) port_asm_hole("Adx_init__matched: no stream handle");
  adxLoadPT();
  return 0;
}

int32_t sdStreamStartN__matched(int32_t number) {
  // A refused start reports success and leaves the current music playing.
  if (disable_request != 0 || system_first_byte() != 0) return 0;
  port_adxt_handle* h = game_handle();
  ADXT_Pause(h, 1);
  ADXT_Stop(h);
  // Here the number picks an entry through adx_tbl, while sdStreamStartN uses it as the entry
  // itself.
  if (ADXT_StartAfs(h, 0, adx_tbl[number & 0xFF]) != 0) return -1;
  uint32_t e = game_max_level();
  ADXT_SetOutVol(h, port_sd_stream_level(e));
  sd_str_fade = {e, static_cast<float>(e), 0.0f};
  return 0;
}

int32_t sdStrVolumeSetN__matched(int32_t level) {
  // With a maximum of 100, 50 stays 50 and 120 becomes 100. Unlike sdStrVolumeSetN, this leaves
  // the fade record alone.
  uint32_t max = game_max_level(), v = static_cast<uint32_t>(level);
  // A negative level is a large unsigned one: the maximum.
  return ADXT_SetOutVol(game_handle(), port_sd_stream_level(v < max ? v : max));
}

int32_t sdStreamFadeInN__matched(int32_t frames) {
  // The distance is measured to 127, not to game_max_level, and the step goes into the game's
  // sd_str_fade rather than port_sd_stream_fd.
  float step = ps2_float_div(ps2_float_sub(127.0f, sd_str_fade.level), ps2_float_value(ps2_float_from_int(frames)));
  sd_str_fade.step = step == 0.0f ? 1.0f : step;
  return 0;
}

int32_t sdStreamFadeOutN__matched(int32_t frames) {
  float q = ps2_float_div(sd_str_fade.level, ps2_float_value(ps2_float_from_int(frames)));
  sd_str_fade.step = q == 0.0f ? -1.0f : -q;
  return 0;
}

int32_t sdStreamStopN__matched() {
  port_adxt_handle* h = game_handle();
  ADXT_Pause(h, 1);
  return ADXT_Stop(h);
}

// The flag is passed whole, so 0x100 pauses here but resumes in sdStreamPauseN, which keeps the
// low byte.
int32_t sdStreamPauseN__matched(int32_t flag) { return ADXT_Pause(game_handle(), flag); }

}  // extern "C"
