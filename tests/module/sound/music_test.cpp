// Music streams and the sound server: ADX headers and loops, the decode's prediction, stream
// starts from archive 0, handles whose voice was reused, and the fades the server moves.
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "game/sound/sound.h"
#include "port/runtime/module_address.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/disc/disc_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/sound/seq_fixture.h"

#define MUSIC_FX DISC_FX "music"

namespace {

uint8_t adx[65536];

void be16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v >> 8);
  p[1] = static_cast<uint8_t>(v);
}
void be32(uint8_t* p, uint32_t v) {
  be16(p, v >> 16);
  be16(p + 2, v);
}

// An ADX file of `groups` frame groups; data offset `offset` (data at offset + 4), cut-off 0 so
// that the prediction is 2 s1 - s2. Each frame has scale word 0 (scale 1) and nibbles 1.
uint32_t make_adx(uint32_t channels, uint32_t total, uint32_t groups, uint32_t offset = 32, uint32_t version = 4) {
  uint32_t len = offset + 4 + 18 * channels * groups;
  memset(adx, 0, len);
  adx[0] = 0x80;
  be16(adx + 2, offset);
  adx[4] = 3;
  adx[5] = 18;
  adx[6] = 4;
  adx[7] = static_cast<uint8_t>(channels);
  be32(adx + 8, 48000);
  be32(adx + 12, total);
  adx[18] = static_cast<uint8_t>(version);
  for (uint32_t g = 0; g < channels * groups; g++) {
    uint8_t* f = adx + offset + 4 + 18 * g;
    memset(f + 2, 0x11, 16);
    be16(f, 0);
  }
  return len;
}

void loop_fields(uint32_t on, uint32_t start, uint32_t end) {
  be32(adx + 24, on);
  be32(adx + 28, start);
  be32(adx + 36, end);
}

// Archive 0 in MUSIC_FX: junk entries, then a one-shot piece of 64 samples as entry `piece`.
bool write_music_archive(uint32_t piece) {
  disc_fixture::begin();
  mkdir(MUSIC_FX, 0755);
  uint32_t len = make_adx(1, 64, 2);
  static uint8_t adx_copy[4096];
  memcpy(adx_copy, adx, len);
  static const uint8_t junk[40] = {1, 2, 3};
  seq_fixture::entry entries[8];
  for (uint32_t i = 0; i < piece; i++) entries[i] = {junk, sizeof junk};
  entries[piece] = {adx_copy, len};
  if (!seq_fixture::write_afs(MUSIC_FX, 0, entries, piece + 1)) return false;
  setenv("PORT_DISC_DIR", MUSIC_FX, 1);
  return true;
}

void remove_music_archive() {
  unlink(MUSIC_FX "/AFS00.AFS");
  rmdir(MUSIC_FX);
  unsetenv("PORT_DISC_DIR");
}

void reset_stream() {
  for (uint32_t v = 0; v < port_snd_voice_count; v++) port_snd_stop(v);
  port_sd_stream_fd = {};
  CS_Pause_Work[0] = 0;
}

}  // namespace

TEST(music, adx_headers_and_loops) {
  struct row {
    const char* label;
    uint32_t channels, offset, version, loop_on, loop_start, loop_end;
    int32_t result;
    uint32_t want_start, want_end;
  };
  const row rows[] = {
      {"no loop fields", 2, 32, 3, 1, 10, 99, 0, 0, 0},
      {"data offset 36 with the loop switch: no loop", 2, 36, 3, 1, 10, 99, 0, 0, 0},
      {"version 4: no loop", 1, 40, 4, 1, 10, 99, 0, 0, 0},
      {"loop end sample 99 wraps at 100", 1, 40, 3, 1, 10, 99, 0, 10, 100},
      {"switch off", 1, 40, 3, 0, 10, 99, 0, 0, 0},
      {"start not below the end: plays once", 1, 40, 3, 1, 100, 99, 0, 0, 0},
      {"end past the piece: plays once", 1, 40, 3, 1, 0, 128, 0, 0, 0},
      {"eight channels", 8, 32, 3, 0, 0, 0, 0, 0, 0},
      {"nine channels", 9, 32, 3, 0, 0, 0, -1, 0, 0},
  };
  for (const row& r : rows) {
    CASE(r.label, r.channels);
    uint32_t len = make_adx(r.channels, 128, 4, r.offset, r.version);
    loop_fields(r.loop_on, r.loop_start, r.loop_end);
    port_pcm_sound s;
    EXPECT_EQ(port_adx_decode(adx, static_cast<int32_t>(len), &s), r.result);
    EXPECT_EQ(s.loop_start, r.want_start);
    EXPECT_EQ(s.loop_end, r.want_end);
    if (r.result == 0) {
      EXPECT_EQ(s.channels, r.channels);
      EXPECT_EQ(s.frames, 128u);
      free(port_at<void>(s.pcm));
    } else {
      EXPECT_EQ(s.pcm, 0u);
    }
  }
  CASE(nullptr, 0);
  // Every header requirement refuses.
  struct bad {
    const char* label;
    uint32_t at, value;
  };
  const bad bads[] = {{"not 0x80", 0, 0x81}, {"type 2", 4, 2}, {"block 17", 5, 17}, {"8 bits", 6, 8},
                      {"no channel", 7, 0},  {"rate 0", 11, 0}, {"offset past the data", 2, 0xFF}};
  for (const bad& b : bads) {
    CASE(b.label, b.at);
    uint32_t len = make_adx(1, 32, 1);
    if (b.at == 11) be32(adx + 8, 0);
    else adx[b.at] = static_cast<uint8_t>(b.value);
    port_pcm_sound s;
    EXPECT_EQ(port_adx_decode(adx, static_cast<int32_t>(len), &s), -1);
  }
  CASE(nullptr, 0);
  port_pcm_sound s;
  EXPECT_EQ(port_adx_decode(adx, 31, &s), -1);
}

TEST(music, adx_decode_predicts_from_the_two_last_samples) {
  // Cut-off 0: coef1 8192, coef2 -4096, so y = x * scale + 2 s1 - s2, per channel.
  uint32_t len = make_adx(2, 40, 2);
  uint8_t* left = adx + 36;
  be16(left, 2);  // scale 3
  memset(left + 2, 0x10, 16);  // x: 1, 0, 1, 0, ...
  uint8_t* right = adx + 36 + 18;
  be16(right, 0x2001);  // the scale keeps the low 13 bits: 2
  memset(right + 2, 0xF0, 16);  // x: -1, 0, ...
  port_pcm_sound s;
  ASSERT_EQ(port_adx_decode(adx, static_cast<int32_t>(len), &s), 0);
  const int16_t* pcm = port_at<int16_t>(s.pcm);
  int32_t l1 = 0, l2 = 0, r1 = 0, r2 = 0;
  for (int k = 0; k < 32; k++) {
    CASE("sample", k);
    int32_t x = (k & 1) ? 0 : 1;
    int32_t l = x * 3 + 2 * l1 - l2, r = -x * 2 + 2 * r1 - r2;
    l = l > 32767 ? 32767 : l < -32768 ? -32768 : l;
    r = r > 32767 ? 32767 : r < -32768 ? -32768 : r;
    EXPECT_EQ(pcm[2 * k], l);
    EXPECT_EQ(pcm[2 * k + 1], r);
    l2 = l1;
    l1 = l;
    r2 = r1;
    r1 = r;
  }
  CASE(nullptr, 0);
  // Total 40: the second group gives 8 samples, the rest of the buffer holds nothing else.
  EXPECT_EQ(s.frames, 40u);
  free(port_at<void>(s.pcm));
}

TEST(music, streams_start_from_archive_0_and_handles_forget_reused_voices) {
  reset_stream();
  ASSERT_TRUE(write_music_archive(5));
  // Entry 5 by the low byte of the music number, at the level of 127.
  EXPECT_EQ(sdStreamStartN(0x105), 0);
  port_adxt_handle* h = port_adxt_current;
  ASSERT_TRUE(h != nullptr);
  EXPECT_EQ(ADXT_GetStat(h), 3);
  ASSERT_TRUE(h->voice >= 0);
  EXPECT_EQ(h->level, port_sd_stream_level(127));
  EXPECT_EQ(port_snd_voices[h->voice].se, 0u);
  // A one-shot piece ends by itself: the status turns from 3 to 5.
  int16_t out[2 * 100];
  port_snd_render(out, 100);
  EXPECT_EQ(ADXT_GetStat(h), 5);
  // Its old voice number now plays another sound: stop, pause and level leave it alone.
  port_pcm_sound other = {port_addr(malloc(200)), 1, 48000, 100, 0, 100};
  int32_t n = port_snd_play(&other, 0);
  EXPECT_EQ(n, h->voice);
  EXPECT_EQ(ADXT_GetStat(h), 5);
  sdStreamPauseN(1);
  sdStrVolumeSetN(0);
  EXPECT_EQ(port_snd_voices[n].paused, 0u);
  EXPECT_EQ(port_snd_voices[n].volume, 1.0f);
  sdStreamStopN();
  EXPECT_TRUE(port_snd_active(static_cast<uint32_t>(n)) != 0);
  port_snd_stop(static_cast<uint32_t>(n));
  // Missing and broken entries: -1, the stream stays stopped and no level is set.
  sdStrVolumeSetN(3);
  EXPECT_EQ(sdStreamStartN(9), -1);
  EXPECT_EQ(ADXT_GetStat(h), 0);
  EXPECT_EQ(port_sd_stream_fd.applied, 3u);
  EXPECT_EQ(sdStreamStartN(2), -1);
  // Pause then stop leaves no paused voice behind.
  ASSERT_EQ(sdStreamStartN(5), 0);
  int32_t v = h->voice;
  sdStreamPauseN(1);
  EXPECT_EQ(port_snd_voices[v].paused, 1u);
  sdStreamStopN();
  EXPECT_EQ(port_snd_active(static_cast<uint32_t>(v)), 0u);
  EXPECT_EQ(h->voice, -1);
  remove_music_archive();
  reset_stream();
}

TEST(sound_server, fades_move_the_stream_level) {
  reset_stream();
  sdStrVolumeSetN(127);
  sdStreamFadeOutN(60);
  EXPECT_EQ(port_sd_stream_fd.step, -(127.0f / 60.0f));
  int frames = 0;
  while (port_sd_stream_fd.step != 0.0f && frames < 100) {
    sdSoundServerN();
    frames++;
  }
  EXPECT_EQ(frames, 60);
  EXPECT_EQ(port_sd_stream_fd.level, 0.0f);
  EXPECT_EQ(port_sd_stream_fd.applied, 0u);
  EXPECT_EQ(port_adxt_current->level, port_sd_stream_level(0));
  // Fade-in at 127 computes 0 and takes 1.0; 127.5 is kept a frame, then clamped.
  sdStrVolumeSetN(127);
  sdStreamFadeInN(60);
  EXPECT_EQ(port_sd_stream_fd.step, 1.0f);
  port_sd_stream_fd.level = 126.5f;
  sdSoundServerN();
  EXPECT_EQ(port_sd_stream_fd.level, 127.5f);
  EXPECT_EQ(port_sd_stream_fd.step, 1.0f);
  sdSoundServerN();
  EXPECT_EQ(port_sd_stream_fd.level, 127.0f);
  EXPECT_EQ(port_sd_stream_fd.step, 0.0f);
  // The pause record holds a running fade.
  sdStreamFadeOutN(10);
  CS_Pause_Work[0] = 1;
  sdSoundServerN();
  EXPECT_EQ(port_sd_stream_fd.level, 127.0f);
  CS_Pause_Work[0] = 0;
  sdSoundServerN();
  EXPECT_TRUE(port_sd_stream_fd.level < 127.0f);
  // A fade of 0 frames acts as one frame.
  sdStrVolumeSetN(100);
  sdStreamFadeOutN(0);
  EXPECT_EQ(port_sd_stream_fd.step, -100.0f);
  sdStreamFadeInN(-5);
  EXPECT_EQ(port_sd_stream_fd.step, 27.0f);
  // Levels: the low byte, at most 127.
  sdStrVolumeSetN(300);
  EXPECT_EQ(port_sd_stream_fd.applied, 44u);
  sdStrVolumeSetN(256);
  EXPECT_EQ(port_sd_stream_fd.applied, 0u);
  sdStrVolumeSetN(200);
  EXPECT_EQ(port_sd_stream_fd.applied, 127u);
  reset_stream();
}

TEST(sound_server, port_fades_set_port_volumes) {
  reset_stream();
  port_sd_port_fades[3] = {-10.0f, 127.0f, 127, 127};
  tmsnd_port_volume[3] = 127;
  sdSoundServerN();
  EXPECT_EQ(tmsnd_port_volume[3], 117u);
  EXPECT_EQ(port_sd_port_fades[3].applied, 117u);
  // A limit below the level clamps it and ends the step; record 0 never moves.
  port_sd_port_fades[3] = {5.0f, 100.0f, 100, 102};
  port_sd_port_fades[0] = {5.0f, 10.0f, 10, 127};
  sdSoundServerN();
  EXPECT_EQ(port_sd_port_fades[3].level, 102.0f);
  EXPECT_EQ(port_sd_port_fades[3].step, 0.0f);
  EXPECT_EQ(tmsnd_port_volume[3], 102u);
  EXPECT_EQ(port_sd_port_fades[0].level, 10.0f);
  memset(port_sd_port_fades, 0, sizeof port_sd_port_fades);
  tmsnd_port_volume[3] = 127;
}

TEST(sound_levels, fallback_levels_without_the_table) {
  int32_t table[128];
  if (port_sd_volume_table(table)) {
    EXPECT_EQ(port_sd_stream_level(5), table[5]);
  } else {
    EXPECT_EQ(port_sd_stream_level(0), -999);
    EXPECT_EQ(port_sd_stream_level(127), 0);
    EXPECT_EQ(port_sd_stream_level(100), -81);
  }
}

TEST(music, the_games_own_set_up_takes_a_handle_once) {
  uint32_t saved = adxt;
  port_adxt_handle handles[port_adxt_handle_count];
  memcpy(handles, port_adxt_handles, sizeof handles);
  adxt = 0;
  EXPECT_EQ(sdStreamStopN__matched(), 0);
  EXPECT_EQ(adxf_open_ck__matched(), 1);
  // With every handle taken the set-up returns instead of trying for ever.
  for (port_adxt_handle& h : port_adxt_handles) h.in_use = 1;
  Adx_init__matched();
  EXPECT_EQ(adxt, 0u);
  port_adxt_handles[2].in_use = 0;
  Adx_init__matched();
  EXPECT_EQ(adxt, port_addr(&port_adxt_handles[2]));
  EXPECT_NE(adxw, 0u);
  EXPECT_EQ(adxf_open_ck__matched(), 1);
  port_adxt_handles[2].status = 1;
  port_adxt_handles[2].voice = -1;
  EXPECT_EQ(adxf_open_ck__matched(), 1);  // status 5: no voice
  memcpy(port_adxt_handles, handles, sizeof handles);
  adxt = saved;
}

TEST(music, the_games_own_start_level_and_fades_use_its_handle_and_tables) {
  reset_stream();
  ASSERT_TRUE(write_music_archive(3));
  uint32_t saved_adxt = adxt, saved_sys = Sys, saved_max = sd_str_max_level;
  uint8_t saved_tbl = adx_tbl[7];
  port_adxt_handle handles[port_adxt_handle_count];
  memcpy(handles, port_adxt_handles, sizeof handles);
  port_adxt_handle* h = ADXT_Create();
  ASSERT_TRUE(h != nullptr);
  adxt = port_addr(h);
  Sys = 0;
  disable_request = 0;
  sd_str_max_level = 100;
  adx_tbl[7] = 3;
  // Music number 0x107 names entry adx_tbl[7] = 3, at the game's maximum level.
  EXPECT_EQ(sdStreamStartN__matched(0x107), 0);
  EXPECT_EQ(ADXT_GetStat(h), 3);
  EXPECT_EQ(h->level, port_sd_stream_level(100));
  EXPECT_EQ(sd_str_fade.applied, 100u);
  EXPECT_EQ(sd_str_fade.level, 100.0f);
  EXPECT_EQ(port_sd_stream_fd.applied, 0u);  // the port's own fade is not the game's
  int32_t voice = h->voice;
  // A table entry that names no music: -1 and the old piece is stopped.
  adx_tbl[7] = 9;
  EXPECT_EQ(sdStreamStartN__matched(7), -1);
  EXPECT_EQ(port_snd_active(static_cast<uint32_t>(voice)), 0u);
  EXPECT_EQ(ADXT_GetStat(h), 0);
  // Requests disabled, or the system record's first byte set: nothing starts.
  adx_tbl[7] = 3;
  disable_request = 1;
  EXPECT_EQ(sdStreamStartN__matched(7), 0);
  EXPECT_EQ(ADXT_GetStat(h), 0);
  disable_request = 0;
  uint8_t first = SystemWork[0];
  SystemWork[0] = 1;
  Sys = port_addr(SystemWork);
  EXPECT_EQ(sdStreamStartN__matched(7), 0);
  EXPECT_EQ(ADXT_GetStat(h), 0);
  SystemWork[0] = first;
  Sys = 0;
  // Levels stop at the game's maximum; a negative level is taken as unsigned.
  const struct {
    int32_t v, level;
  } levels[] = {{50, 50}, {100, 100}, {120, 100}, {-1, 100}, {0, 0}};
  for (const auto& c : levels) {
    CASE("level", c.v);
    sdStrVolumeSetN__matched(c.v);
    EXPECT_EQ(h->level, port_sd_stream_level(static_cast<uint32_t>(c.level)));
  }
  CASE(nullptr, 0);
  // Fades on the game's fade under the console division.
  sd_str_fade = {127, 127.0f, 0.0f};
  sdStreamFadeOutN__matched(60);
  EXPECT_EQ(sd_str_fade.step, -ps2_float_div(127.0f, 60.0f));
  sdStreamFadeInN__matched(60);
  EXPECT_EQ(sd_str_fade.step, 1.0f);
  sd_str_fade.level = 7.0f;
  sdStreamFadeInN__matched(4);
  EXPECT_EQ(sd_str_fade.step, 30.0f);
  sd_str_fade.level = 0.0f;
  sdStreamFadeOutN__matched(4);
  EXPECT_EQ(sd_str_fade.step, -1.0f);
  EXPECT_EQ(port_sd_stream_fd.step, 0.0f);
  memcpy(port_adxt_handles, handles, sizeof handles);
  adxt = saved_adxt;
  Sys = saved_sys;
  sd_str_max_level = saved_max;
  adx_tbl[7] = saved_tbl;
  sd_str_fade = {};
  remove_music_archive();
  reset_stream();
}

TEST(sound_server, the_games_own_step_moves_only_the_games_fades) {
  reset_stream();
  uint32_t saved_adxt = adxt;
  port_adxt_handle handles[port_adxt_handle_count];
  memcpy(handles, port_adxt_handles, sizeof handles);
  port_adxt_handle* h = ADXT_Create();
  ASSERT_TRUE(h != nullptr);
  adxt = port_addr(h);
  sd_str_fade = {127, 127.0f, -ps2_float_div(127.0f, 60.0f)};
  int frames = 0;
  while (sd_str_fade.step != 0.0f && frames < 100) {
    sdSoundServerN__matched();
    frames++;
  }
  EXPECT_TRUE(frames >= 60 && frames <= 61);
  EXPECT_EQ(sd_str_fade.level, 0.0f);
  EXPECT_EQ(sd_str_fade.applied, 0u);
  EXPECT_EQ(h->level, port_sd_stream_level(0));
  EXPECT_EQ(port_sd_stream_fd.level, 0.0f);
  // Above the top the level is 127.
  sd_str_fade = {120, 120.0f, 10.0f};
  sdSoundServerN__matched();
  EXPECT_EQ(sd_str_fade.level, 127.0f);
  EXPECT_EQ(sd_str_fade.step, 0.0f);
  EXPECT_EQ(h->level, port_sd_stream_level(127));
  // Port fades set the port volume; the limit clamps; record 0 and the port's records stay.
  tmsnd_port_volume[3] = 127;
  sd_port_fades[3] = {-10.0f, 127.0f, 127, 127};
  sd_port_fades[0] = {5.0f, 10.0f, 10, 127};
  sdSoundServerN__matched();
  EXPECT_EQ(tmsnd_port_volume[3], 117u);
  EXPECT_EQ(sd_port_fades[3].applied, 117u);
  EXPECT_EQ(sd_port_fades[0].level, 10.0f);
  EXPECT_EQ(port_sd_port_fades[3].level, 0.0f);
  sd_port_fades[3] = {5.0f, 100.0f, 100, 102};
  sdSoundServerN__matched();
  EXPECT_EQ(sd_port_fades[3].level, 102.0f);
  EXPECT_EQ(sd_port_fades[3].step, 0.0f);
  EXPECT_EQ(tmsnd_port_volume[3], 102u);
  // The pause record holds every fade.
  sd_port_fades[3].step = -1.0f;
  CS_Pause_Work[0] = 1;
  sdSoundServerN__matched();
  EXPECT_EQ(sd_port_fades[3].level, 102.0f);
  CS_Pause_Work[0] = 0;
  memset(sd_port_fades, 0, sizeof(port_sd_port_fade) * 5);
  sd_str_fade = {};
  tmsnd_port_volume[3] = 127;
  memcpy(port_adxt_handles, handles, sizeof handles);
  adxt = saved_adxt;
  reset_stream();
}
