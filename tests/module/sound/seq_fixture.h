// Sound packs the sequencer tests build for themselves: a bank of one program whose single split
// covers every note and leads to one sample of constant ADPCM frames, then the sequence table
// with its event lists and the request table. Also AFS archives of such entries in a folder.
#pragma once
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "game/sound/sound.h"
#include "port/runtime/module_address.h"

namespace seq_fixture {

struct record {
  uint8_t kind = 1;
  uint8_t chain = 0;
  uint8_t pan = 0;  // bit 7: fixed pan
  uint8_t group = 0xFF;
  uint8_t priority = 0;
  const uint8_t* events = nullptr;  // null: a silent loop that holds the slot
  uint32_t length = 0;
};

// The hold loop: its loop start lies past the 0xF8.
constexpr uint8_t hold_events[] = {0xF8, 0xFF, 0xFF};

struct sample {
  uint32_t rate = 48000;
  uint8_t base_note = 0x48;
  uint8_t loop = 1;
  uint32_t frames = 10;  // ADPCM frames of 28 samples, each sample 4096
};

inline void put32(uint8_t* p, uint32_t v) { memcpy(p, &v, 4); }
inline void put16(uint8_t* p, uint16_t v) { memcpy(p, &v, 2); }

constexpr uint32_t head_at = 32, head_size = 240;

// Builds the pack into out (capacity bytes) and returns its length, or 0 when it does not fit.
inline uint32_t build(uint8_t* out, uint32_t capacity, const record* records, uint32_t count, sample s = {}) {
  uint32_t body_at = head_at + head_size, body = 16 * s.frames;
  uint32_t seq_at = body_at + body, seq_head = 16 + 4 * count;
  uint32_t events = 0;
  for (uint32_t i = 0; i < count; i++) events += records[i].events ? records[i].length : sizeof hold_events;
  uint32_t seq_size = seq_head + events + 4;  // a tail, so the last event lies before the end
  uint32_t req_at = seq_at + seq_size, len = req_at + 16 * count;
  if (len > capacity) return 0;
  memset(out, 0, len);
  const uint32_t sections[4][2] = {{head_at, head_size}, {body_at, body}, {seq_at, seq_size}, {req_at, 16 * count}};
  for (int i = 0; i < 4; i++) {
    put32(out + 8 * i, sections[i][0]);
    put32(out + 8 * i + 4, sections[i][1]);
  }
  uint8_t* h = out + head_at;
  memcpy(h + 16, "IECSdaeH", 8);
  put32(h + 36, 64);
  put32(h + 40, 120);
  put32(h + 44, 152);
  put32(h + 48, 200);
  put32(h + 64 + 16, 24);  // program 0 at 88, its split at 96
  put32(h + 88, 8);
  h[92] = 1;
  h[93] = 20;
  h[94] = 127;
  h[95] = 64;
  h[96 + 4] = 127;
  h[96 + 16] = 127;
  h[96 + 17] = 64;
  put32(h + 120 + 16, 24);  // sample set 0 at 144
  h[144 + 3] = 1;
  put32(h + 152 + 16, 24);  // sample 0 at 176
  h[176 + 11] = s.base_note;
  h[176 + 13] = 64;
  h[176 + 16] = 127;
  memcpy(h + 200, "IECSigaV", 8);
  put32(h + 200 + 16, 24);  // sample data 0 at 224
  put16(h + 224 + 4, static_cast<uint16_t>(s.rate));
  h[224 + 6] = s.loop;
  for (uint32_t f = 0; f < s.frames; f++) {
    uint8_t* fr = out + body_at + 16 * f;
    fr[1] = f + 1 == s.frames ? 1 : 0;
    memset(fr + 2, 0x11, 14);
  }
  uint8_t* seq = out + seq_at;
  put16(seq + 14, static_cast<uint16_t>(count));
  uint32_t at = seq_head;
  for (uint32_t i = 0; i < count; i++) {
    const uint8_t* e = records[i].events ? records[i].events : hold_events;
    uint32_t n = records[i].events ? records[i].length : sizeof hold_events;
    put16(seq + 16 + 4 * i, static_cast<uint16_t>(at));
    seq[16 + 4 * i + 2] = static_cast<uint8_t>(at >> 16);
    seq[16 + 4 * i + 3] = records[i].priority;
    memcpy(seq + at, e, n);
    at += n;
    uint8_t* r = out + req_at + 16 * i;
    r[0] = records[i].kind;
    r[3] = records[i].chain;
    r[4] = records[i].pan;
    r[14] = records[i].group;
  }
  return len;
}

// Stops everything and empties every port.
inline void reset() {
  for (uint32_t v = 0; v < port_snd_voice_count; v++) port_snd_stop(v);
  for (int p = 0; p < tmsnd_port_count; p++) tmsndPackFree(p);
  memset(tmsnd_slots, 0, sizeof tmsnd_slots);
  for (uint32_t& v : tmsnd_port_volume) v = 127;
  port_sd_request_suppress = 0;
  port_sd_request_hook = 0;
}

inline int32_t active_slot(int32_t port, uint32_t record_index) {
  for (int32_t s = 0; s < tmsnd_slot_count; s++) {
    const tmsnd_slot& t = tmsnd_slots[port * tmsnd_slot_count + s];
    if (t.active && t.record == record_index) return s;
  }
  return -1;
}

inline int32_t active_slots(int32_t port) {
  int32_t n = 0;
  for (int32_t s = 0; s < tmsnd_slot_count; s++) n += tmsnd_slots[port * tmsnd_slot_count + s].active != 0;
  return n;
}

inline int32_t voices_of(int32_t port) {
  int32_t n = 0;
  for (const port_snd_voice& v : port_snd_voices) {
    n += v.active && v.owner >= 16u * port + 1 && v.owner <= 16u * port + 16;
  }
  return n;
}

// AFS archive AFSnn.AFS in folder with the given entries.
struct entry {
  const uint8_t* data;
  uint32_t size;
};

inline bool write_afs(const char* folder, int archive, const entry* entries, uint32_t count) {
  char path[256];
  snprintf(path, sizeof path, "%s/AFS%02d.AFS", folder, archive);
  FILE* f = fopen(path, "wb");
  if (!f) return false;
  uint32_t head = (8 + 8 * count + 2047) / 2048 * 2048;
  uint8_t* table = static_cast<uint8_t*>(calloc(1, head));
  memcpy(table, "AFS", 4);
  put32(table + 4, count);
  uint32_t at = head;
  for (uint32_t n = 0; n < count; n++) {
    put32(table + 8 + 8 * n, at);
    put32(table + 12 + 8 * n, entries[n].size);
    at += (entries[n].size + 2047) / 2048 * 2048;
  }
  bool ok = fwrite(table, 1, head, f) == head;
  free(table);
  static const uint8_t zeros[2048] = {};
  for (uint32_t n = 0; n < count && ok; n++) {
    ok = fwrite(entries[n].data, 1, entries[n].size, f) == entries[n].size;
    uint32_t pad = (2048 - entries[n].size % 2048) % 2048;
    if (ok && pad) ok = fwrite(zeros, 1, pad, f) == pad;
  }
  return fclose(f) == 0 && ok;
}

}  // namespace seq_fixture
