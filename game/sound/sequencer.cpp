// The sequencer: eight ports, each a sound pack and sixteen sequence slots. A request takes a
// slot, reads the record's whole event list at once and starts every note as a mixer voice with
// its delay and length, so nothing of a sequence runs afterwards. Packs come from the disc and
// from plugins: every read is checked against the port's copy.
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "game/sound/sound.h"
#include "port/disc/disc.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/module_address.h"

extern "C" {

// A zero address marks a port without a pack. Each nonzero address is a malloc copy the port owns,
// made by tmsnd_pack_install and freed by pack_free.
tmsnd_pack tmsnd_packs[tmsnd_port_count];
tmsnd_slot tmsnd_slots[tmsnd_port_count * tmsnd_slot_count];
uint32_t tmsnd_port_volume[tmsnd_port_count] = {127, 127, 127, 127, 127, 127, 127, 127};
// Age stamp, raised by one for each slot taken; take_slot compares it to find the oldest slot.
uint32_t tmsnd_start_order;
uint32_t tmsnd_voice_count;
// Result of the last request, since tmsndRequest returns 0 in every case: 1 the port has no pack,
// 2 the id is outside the records, 3 the id is a record but nothing in its chain was playable, 0 a
// playable record was reached, even if no slot could be had.
uint32_t tmsnd_miss;

}  // extern "C"

namespace {

// Built byte by byte as little-endian, so pack offsets need no alignment.
uint32_t u32_at(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
uint32_t u16_at(const uint8_t* p) { return uint32_t{p[0]} | (uint32_t{p[1]} << 8); }
int32_t clamp_i32(int64_t v) { return v > 0x7FFFFFFF ? 0x7FFFFFFF : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v); }


uint8_t pan_state;
uint32_t pan_table[16];

tmsnd_slot& slot_at(uint32_t port, uint32_t s) { return tmsnd_slots[port * tmsnd_slot_count + s]; }
// Ties a mixer voice to its slot. The one added keeps 0 free for voices that belong to no slot:
// port 2, slot 3 gives 2 * 16 + 3 + 1 = 36.
uint32_t owner_tag(uint32_t port, uint32_t s) { return port * tmsnd_slot_count + s + 1; }

// A port's pack as the install left it: sections 2 and 3 lie inside the copy.
struct pack_view {
  const uint8_t* base;
  uint32_t length;
  const uint8_t* seq;
  uint32_t seq_size;
  const uint8_t* req;
  uint32_t records;  // reachable request records: at most 128
};

// Follows the section offsets in the pack header without checking them again, because
// tmsnd_pack_install accepts no pack whose sections end beyond the copy. The view points into that
// copy, so it must not outlive the pack.
bool pack_of(uint32_t port, pack_view* v) {
  if (port >= tmsnd_port_count || tmsnd_packs[port].address == 0) return false;
  v->base = port_at<uint8_t>(tmsnd_packs[port].address);
  v->length = tmsnd_packs[port].length;
  v->seq = v->base + u32_at(v->base + 16);
  v->seq_size = u32_at(v->base + 20);
  v->req = v->base + u32_at(v->base + 24);
  // A record takes 16 bytes and a partial one at the end is dropped: a section of 40 bytes holds 2
  // records.
  int32_t n = static_cast<int32_t>(u32_at(v->base + 28)) / 16;
  if (n < 0) n = 0;
  v->records = n < 128 ? static_cast<uint32_t>(n) : 128;
  return true;
}

bool slot_has_voice(uint32_t tag) {
  for (const port_snd_voice& v : port_snd_voices) {
    if (v.active && v.owner == tag) return true;
  }
  return false;
}

// Frees the voices before the slot is marked free, so a later request in the same slot cannot
// inherit voices carrying the same tag. The other fields keep old values, which count for nothing
// while active is 0.
void slot_stop(uint32_t port, uint32_t s) {
  uint32_t tag = owner_tag(port, s);
  for (port_snd_voice& v : port_snd_voices) {
    if (v.active && v.owner == tag) port_snd_free_voice(&v);
  }
  slot_at(port, s).active = 0;
  slot_at(port, s).hold = 0;
}

void port_stop(uint32_t port) {
  for (uint32_t s = 0; s < tmsnd_slot_count; s++) slot_stop(port, s);
}

// The slots stop first because their record numbers refer to this pack and would match unrelated
// records of the next one.
void pack_free(uint32_t port) {
  port_stop(port);
  if (tmsnd_packs[port].address) free(port_at<void>(tmsnd_packs[port].address));
  tmsnd_packs[port] = {0, 0};
}

// Both sides are at full gain in the centre and only the far side falls off: 64 gives 1 and 1, 32
// gives left 1 and right 0.5, 127 gives left 0 and right 1. The sum of slot pan and voice offset
// may leave 0..127, hence the clamp.
void voice_gains(port_snd_voice& v, int32_t c) {
  int32_t d = c < 0 ? 0 : c > 127 ? 127 : c;
  v.left = c < 65 ? 1.0f : static_cast<float>(127 - d) / 63.0f;
  v.right = c > 63 ? 1.0f : static_cast<float>(d) / 64.0f;
}

// A slot volume of 127 passes the base unchanged, while the port divides by 128, so with both at
// 127 the voice gets 127/128 of its base.
float voice_volume(uint32_t port_volume, uint32_t slot_volume, float base) {
  float t = static_cast<float>(slot_volume) * base / 127.0f;
  return static_cast<float>(port_volume) * t * (1.0f / 128.0f);
}

// Recovers slot and port from the owner tag, so the voice must have a nonzero owner; callers
// select voices by tag first. Starting from base_volume and pan_offset keeps repeated changes from
// piling up.
void voice_update(port_snd_voice& v) {
  uint32_t i = v.owner - 1, port = i / tmsnd_slot_count;
  const tmsnd_slot& s = tmsnd_slots[i];
  v.volume = voice_volume(tmsnd_port_volume[port], s.volume, v.base_volume);
  voice_gains(v, v.pan_offset + static_cast<int32_t>(s.pan));
}

void slot_voices_update(uint32_t port, uint32_t s) {
  uint32_t tag = owner_tag(port, s);
  for (port_snd_voice& v : port_snd_voices) {
    if (v.active && v.owner == tag) voice_update(v);
  }
}

// Cut-off key within 0..127: bank 1 with group 5 gives 25, and bank 6 with group 10 gives 130,
// which wraps to 2.
uint32_t record_key(const uint8_t* record, int32_t bank) {
  uint32_t group = record[14];
  return group == 0xFF ? 0 : static_cast<uint32_t>(20 * bank + static_cast<int32_t>(group)) & 0x7F;
}

// Bit 7 of byte 4 marks a fixed pan in the low bits, so 0xC0 means 64 whatever the caller asks.
// Otherwise the caller's index picks a table entry; an index outside 0..15, negative ones
// included, or an unreadable table gives the centre, 64.
uint32_t record_pan(const uint8_t* record, int32_t pan_index) {
  if (record[4] & 0x80) return record[4] & 0x7F;
  uint32_t table[16];
  if (!port_sd_pan_table(table)) return 64;
  return static_cast<uint32_t>(pan_index) <= 15 ? table[pan_index] & 0x7F : 64;
}

bool playable(const pack_view& p, uint32_t r, const uint8_t* record) {
  if (record[0] != 1) return false;
  // The offset entry of sequence r lies at 16 + 4 * r and is 4 bytes long, so r = 2 needs 28
  // bytes. The 64-bit product cannot wrap.
  if (p.seq_size < 20 + 4 * uint64_t{r}) return false;
  if (p.seq_size < 16 || r >= u16_at(p.seq + 14)) return false;
  const uint8_t* e = p.seq + 16 + 4 * r;
  // The low three bytes are the offset of the event list, with 0 meaning no sequence. The fourth
  // byte is the priority that tmsndRequest reads.
  return (u16_at(e) | (uint32_t{e[2]} << 16)) != 0;
}

// Slot for a request of priority g, or -1: a free one from 15 down, else the oldest of lower
// priority (the highest number among equal ages).
int32_t take_slot(uint32_t port, uint32_t g) {
  for (int32_t s = tmsnd_slot_count - 1; s >= 0; s--) {
    tmsnd_slot& t = slot_at(port, static_cast<uint32_t>(s));
    if (!t.active) return s;
    // Nothing reports the end of a voice to its slot, so a slot whose notes have all ended is
    // discovered and reused here. A held slot stays busy although it has no voices.
    if (!t.hold && !slot_has_voice(owner_tag(port, static_cast<uint32_t>(s)))) {
      t.active = 0;
      return s;
    }
  }
  // A request displaces only strictly lower priorities, so 5 can take a slot of 4 or less.
  // Priority 0 has nothing below it and may displace other slots of 0.
  uint32_t limit = g == 0 ? 0 : g - 1;
  int32_t best = -1;
  for (int32_t s = tmsnd_slot_count - 1; s >= 0; s--) {
    const tmsnd_slot& t = slot_at(port, static_cast<uint32_t>(s));
    if (t.priority > limit) continue;
    if (best < 0 || t.order < slot_at(port, static_cast<uint32_t>(best)).order) best = s;
  }
  if (best >= 0) slot_stop(port, static_cast<uint32_t>(best));
  return best;
}

// Reads the event list of record r into slot s: every note becomes a voice.
void read_sequence(uint32_t port, uint32_t s, uint32_t r, const pack_view& p) {
  const uint8_t* seq = p.seq;
  const uint8_t* e = seq + 16 + 4 * r;
  uint64_t x = u16_at(e) | (uint32_t{e[2]} << 16);
  uint64_t size = p.seq_size;
  // t is the running time in ticks and q the time at which the open note began; q becomes the
  // delay of the voice.
  int64_t t = 0, q = 0;
  int32_t volume = 127, pan = 0, program = 0, key = -1, velocity = 0;
  bool looped = false;
  uint64_t loop_at = 0, loop_start = 0;
  // Captures by reference, so a voice gets the volume, pan and program in force when its note
  // closes. The note looked up in the bank is 12 above the event's key.
  auto start = [&](int64_t length) {
    tmsnd_voice_start(static_cast<int32_t>(port), static_cast<int32_t>(s), program, key + 12, volume, pan, velocity,
                      clamp_i32(q), clamp_i32(length));
  };
  // The longest read below reaches x + 2, so this single bound covers every event.
  while (x + 2 < size) {
    uint32_t w = seq[x];
    if (w < 0x80) {
      uint32_t next = seq[x + 1];
      // A wait is one or two bytes, told apart by the top bit of the following byte. 05 before an
      // event byte waits 4 * 5 + 3 = 23 ticks; 05 02 waits 5 + 128 * 2 = 261.
      if (next & 0x80) {
        t += 4 * w + 3;
        x += 1;
      } else {
        t += w + 128 * next;
        x += 2;
      }
    } else if (w < 0xE0) {
      uint64_t at = x + 1;
      // An extra byte with its top bit set may stand between key and velocity; it is skipped.
      if (seq[at] & 0x80) at++;
      int32_t k = static_cast<int32_t>(w & 0x7F), vel = seq[at];
      x = at + 1;
      // One note is open at a time: a second note-on before the release is ignored, and so is a
      // release of another key. The voice starts only at the release, because its length is not
      // known earlier.
      if (vel != 0 && key < 0) {
        key = k;
        velocity = vel;
        q = t;
      } else if (vel == 0 && k == key) {
        start(t - q);
        key = -1;
      }
    } else if (w == 0xE0) {
      volume = seq[x + 1];
      x += 2;
    } else if (w == 0xE1) {
      pan = static_cast<int32_t>(seq[x + 1]) - 64;
      x += 2;
    } else if (w == 0xE2) {
      program = seq[x + 1];
      x += 2;
    } else if (w == 0xE3) {
      // The events from here to the 0xFE case have no effect on the voices, but their lengths must
      // be right or the following bytes would be read as the wrong events.
      x += 3;
    } else if (w == 0xE5 || w == 0xE6) {
      x += 1;
    } else if (w == 0xE4 || (w >= 0xE7 && w <= 0xEA) || w == 0xFD || w == 0xFE) {
      x += 2;
    } else if (w == 0xF8) {
      looped = true;
      loop_at = x;
      // The loop target is an offset from the start of the section, the same base as x.
      loop_start = u16_at(seq + x + 1);
      break;
    } else if (w == 0xFF) {
      break;
    } else {
      fprintf(stderr, "tmsnd: seq %d op %02X\n", static_cast<int>(r), static_cast<unsigned>(w));
      break;
    }
  }
  if (looped) {
    tmsnd_slot& slot = slot_at(port, s);
    // An empty loop body can only wait, so the slot is held busy until it is stopped or displaced.
    if (loop_start >= loop_at) {
      slot.hold = 1;
    } else {
      uint64_t y = loop_start;
      bool quiet = true;
      // Steps over the body's waits by the same one or two byte rule as the main loop. A body of
      // waits alone holds the slot; a byte with its top bit set is an event, and then the notes
      // already started are all that plays.
      while (y < loop_at) {
        if (seq[y] & 0x80) {
          fprintf(stderr, "tmsnd: seq %d loop body has events; played once\n", static_cast<int>(r));
          quiet = false;
          break;
        }
        y += (seq[y + 1] & 0x80) ? 1 : 2;
      }
      if (quiet) slot.hold = 1;
    }
  }
  // A note never released starts with length 0, which sets no countdown: a looping sample then
  // sounds until its slot is stopped.
  if (key >= 0) start(0);
}

// Busy slots of a port (of one record when `one`); slots whose notes all ended are retired.
int32_t busy_slots(int32_t port, bool one, uint32_t id) {
  uint32_t p = static_cast<uint32_t>(port);
  if (p >= tmsnd_port_count) return 0;
  int32_t count = 0;
  for (uint32_t s = 0; s < tmsnd_slot_count; s++) {
    tmsnd_slot& t = slot_at(p, s);
    if (!t.active || (one && t.record != id)) continue;
    if (slot_has_voice(owner_tag(p, s)) || t.hold) {
      count++;
    } else {
      t.active = 0;
    }
  }
  return count;
}

}  // namespace

extern "C" {

bool port_sd_table_read(uint32_t address, void* copy, uint32_t size, uint8_t* state) {
  if (*state == 1) return true;
  if (port_elf_read(address, copy, size) != 0) {
    *state = 2;
    return false;
  }
  *state = 1;
  return true;
}

bool port_sd_pan_table(uint32_t* out16) {
  // The pan table follows the 128 music levels of 4 bytes each, hence 512. On failure out16 is
  // left untouched.
  if (!port_sd_table_read(port_data_addr_ADX_VolumeTbl + 512, pan_table, sizeof pan_table, &pan_state)) return false;
  memcpy(out16, pan_table, sizeof pan_table);
  return true;
}

int32_t tmsndRequest(int32_t port, int32_t id, int32_t pan, int32_t bank) {
  tmsnd_miss = 1;
  uint32_t p = static_cast<uint32_t>(port) & 0x7F;
  pack_view v;
  if (!pack_of(p, &v)) return 0;
  // The count before the cap at 128, needed only to tell a miss of 2 from a miss of 3.
  int32_t n = static_cast<int32_t>(u32_at(v.base + 28)) / 16;
  uint32_t uid = static_cast<uint32_t>(id);
  tmsnd_miss = uid < 128 && n > 0 && uid < static_cast<uint32_t>(n) ? 3 : 2;
  if (uid >= v.records) return 0;
  // One id can start several sequences: a nonzero byte 3 chains to the next record, and the walk
  // ends at the last reachable one. The range check above guarantees that this end is met.
  for (uint32_t r = uid;; r++) {
    const uint8_t* record = v.req + 16 * r;
    if (playable(v, r, record)) {
      uint32_t g = v.seq[16 + 4 * r + 3];
      uint32_t key = record_key(record, bank);
      // Active slots of the same cut-off key on this port stop before a slot is chosen, so the new
      // sound can reuse what they free. Group 0xFF cuts nothing off.
      if (record[14] != 0xFF) {
        for (uint32_t s = 0; s < tmsnd_slot_count; s++) {
          if (slot_at(p, s).active && slot_at(p, s).key == key) slot_stop(p, s);
        }
      }
      int32_t s = take_slot(p, g);
      if (s < 0) {
        tmsnd_miss = 0;
      } else {
        tmsnd_slot& slot = slot_at(p, static_cast<uint32_t>(s));
        slot.volume = 127;
        slot.key = key;
        slot.record = r;
        slot.priority = g;
        slot.active = 1;
        slot.order = tmsnd_start_order++;
        slot.hold = 0;
        tmsnd_miss = 0;
        // Pan and volume must be in the slot before read_sequence, since each voice start reads
        // them. Hold must be cleared before it too, because the read may set it.
        slot.pan = record_pan(record, pan);
        read_sequence(p, static_cast<uint32_t>(s), r, v);
      }
    }
    if (r + 1 == v.records || record[3] == 0) break;
  }
  return 0;
}

// Walks the same chain as tmsndRequest and changes the slots where both record and key match. A
// negative volume leaves the volume alone, and a zero pan_change leaves the pan.
int32_t tmsnd_voice_control(int32_t port, int32_t id, int32_t bank, int32_t volume, int32_t pan, int32_t pan_change) {
  uint32_t p = static_cast<uint32_t>(port) & 0x7F;
  pack_view v;
  if (!pack_of(p, &v) || static_cast<uint32_t>(id) >= v.records) return 0;
  for (uint32_t r = static_cast<uint32_t>(id);; r++) {
    const uint8_t* record = v.req + 16 * r;
    if (record[0] == 1) {
      uint32_t key = record_key(record, bank);
      uint32_t w = pan_change ? record_pan(record, pan) : 0;
      for (uint32_t s = 0; s < tmsnd_slot_count; s++) {
        tmsnd_slot& slot = slot_at(p, s);
        if (!slot.active || slot.record != r || slot.key != key) continue;
        if (volume >= 0) slot.volume = static_cast<uint32_t>(volume);
        if (pan_change) slot.pan = w;
        slot_voices_update(p, s);
      }
    }
    if (r + 1 == v.records || record[3] == 0) break;
  }
  return 0;
}

int32_t tmsndPanChg(int32_t port, int32_t id, int32_t pan, int32_t bank) {
  return tmsnd_voice_control(port, id, bank, -1, pan, 1);
}

int32_t tmsndVolChg(int32_t port, int32_t id, int32_t volume, int32_t bank) {
  // The low byte is taken as signed: 127 is set as it is, while 200 becomes -56 and so changes
  // nothing.
  return tmsnd_voice_control(port, id, bank, static_cast<int8_t>(volume & 0xFF), 0, 0);
}

int32_t tmsnd_voice_start(int32_t port, int32_t slot, int32_t program, int32_t note, int32_t volume, int32_t pan_offset,
                          int32_t velocity, int32_t delay, int32_t length) {
  uint32_t p = static_cast<uint32_t>(port), s = static_cast<uint32_t>(slot);
  if (p >= tmsnd_port_count || s >= tmsnd_slot_count || tmsnd_packs[p].address == 0) return 0;
  const tmsnd_pack& pack = tmsnd_packs[p];
  port_bank_note found;
  if (!port_bank_lookup(port_at<uint8_t>(pack.address), pack.length, static_cast<uint32_t>(program),
                        static_cast<uint32_t>(note), &found)) {
    return 0;
  }
  const uint8_t* prog = port_at<uint8_t>(found.program);
  const uint8_t* split = port_at<uint8_t>(found.split);
  const uint8_t* sample = port_at<uint8_t>(found.sample);
  port_pcm_sound sound;
  if (port_pack_vag(pack.address, static_cast<int32_t>(pack.length), static_cast<int32_t>(u16_at(sample)), &sound) != 0) {
    return 0;
  }
  int32_t base_note = sample[11];
  if (note != base_note) {
    // Equal-tempered pitch: 12 notes above the sample's own note doubles the rate, so 22050
    // becomes 44100. The result is capped because converting a larger double to 32 bits is
    // undefined.
    double rate = sound.rate * pow(2.0, (note - base_note) / 12.0);
    sound.rate = rate >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(rate);
  }
  // Three pan bytes centred on 64 are summed, and 192 removes their centres: 64, 80 and 64 with an
  // offset of -10 give 6.
  int32_t o = pan_offset + prog[7] + split[17] + sample[13] - 192;
  // Four byte-sized factors reach at most 255 to the fourth power, 4228250625, which still fits 32
  // bits. With all four at 127 the division below gives about 1.
  uint32_t product = static_cast<uint32_t>(volume) * static_cast<uint32_t>(velocity) * prog[6] * split[16];
  float b = static_cast<float>(sample[16]) * (static_cast<float>(product) / 260144640.0f) / 127.0f;
  const tmsnd_slot& t = slot_at(p, s);
  bool loops = sound.loop_end > 0;
  // A rate of 0 would hold a voice forever: the take refuses it and frees the PCM.
  port_snd_voice* v = port_snd_take_voice(&sound);
  if (!v) return 0;
  v->se = 1;
  v->volume = voice_volume(tmsnd_port_volume[p], t.volume, b);
  voice_gains(*v, static_cast<int32_t>(t.pan) + o);
  int64_t frames = int64_t{length} * 200;
  v->delay = clamp_i32(int64_t{delay} * 200);
  // Ticks count 200 frames each, so a length of 120 gives 24000 frames and a countdown of 24001.
  // Only looping samples need it; others run to their own end, whatever the note length.
  v->countdown = loops && frames > 0 ? clamp_i32(frames + 1) : 0;
  v->owner = owner_tag(p, s);
  v->pan_offset = o;
  v->base_volume = b;
  tmsnd_voice_count++;
  return 0;
}

int32_t tmsndPortStop(int32_t port) {
  uint32_t p = static_cast<uint32_t>(port) & 0xFF;
  if (p < tmsnd_port_count) port_stop(p);
  return 0;
}

int32_t tmsndAllStop() {
  // Stops every voice flagged se, then clears all slots, holds included. Packs and port volumes
  // stay.
  port_snd_stop_se();
  memset(tmsnd_slots, 0, sizeof tmsnd_slots);
  return 0;
}

void tmsnd_port_voices_update(int32_t port) {
  // Owner tags of one port are consecutive: port 2 has 33 to 48.
  uint32_t lo = 16 * static_cast<uint32_t>(port) + 1, hi = lo + 15;
  for (port_snd_voice& v : port_snd_voices) {
    if (v.active && v.owner >= lo && v.owner <= hi) voice_update(v);
  }
}

int32_t tmsndPortVol(int32_t port, int32_t volume) {
  uint32_t p = static_cast<uint32_t>(port) & 0xFF;
  if (p >= tmsnd_port_count) return 0;
  tmsnd_port_volume[p] = static_cast<uint32_t>(volume) & 0x7F;
  tmsnd_port_voices_update(static_cast<int32_t>(p));
  return 0;
}

// Checks a pack and gives the port its own copy, so the caller may release the source afterwards.
// The header is four pairs of offset and size in 32 bytes, and the furthest section end is taken
// as the pack's length.
int32_t tmsnd_pack_install(uint32_t source, uint32_t buffer, int32_t port) {
  if (source == 0 || static_cast<uint32_t>(port) >= tmsnd_port_count || buffer < 32) return -1;
  const uint8_t* src = port_at<uint8_t>(source);
  // Section ends in 64 bits: a wrapped offset + size must not pass as a short pack.
  uint64_t largest = 0;
  for (int i = 0; i < 4; i++) {
    uint64_t end = uint64_t{u32_at(src + 8 * i)} + u32_at(src + 8 * i + 4);
    if (end > largest) largest = end;
  }
  if (largest < 32 || largest > buffer) {
    fprintf(stderr, "tmsnd: bad pack length %lld (buffer %ld)\n", static_cast<long long>(largest),
            static_cast<long>(static_cast<int32_t>(buffer)));
    return -1;
  }
  // The source is read only after its length passed: the whole pack lies in module memory.
  if (source + largest > port_memory_end()) return -1;
  // The old pack goes only after all checks have passed, so a rejected pack leaves the port
  // playing. If the allocation below fails, the port is left empty.
  pack_free(static_cast<uint32_t>(port));
  void* copy = malloc(static_cast<size_t>(largest));
  if (!copy) return -1;
  memcpy(copy, src, static_cast<size_t>(largest));
  tmsnd_packs[port] = {port_addr(copy), static_cast<uint32_t>(largest)};
  return 0;
}

int32_t tmsndPackLoad(uint32_t pack, int32_t port) { return tmsnd_pack_install(pack, 0xFFFFFFFFu, port); }

int32_t tmsndPackFree(int32_t port) {
  if (static_cast<uint32_t>(port) < tmsnd_port_count) pack_free(static_cast<uint32_t>(port));
  return 0;
}

int32_t port_snd_pack_load_afs(int32_t port, int32_t entry) {
  port_afs_handle* h = ADXF_OpenAfs(1, entry);
  if (!h) {
    fprintf(stderr, "tmsnd: no AFS01 #%d\n", entry);
    return -1;
  }
  // Reads go by whole sectors, so the size is rounded up: one byte over two sectors reads three.
  uint64_t k = (h->size + port_disc_sector - 1) / port_disc_sector;
  uint64_t bytes = k * port_disc_sector;
  void* buffer = bytes <= port_snd_alloc_limit ? malloc(static_cast<size_t>(bytes)) : nullptr;
  int32_t result = -1;
  if (buffer && ADXF_ReadNw(h, static_cast<int32_t>(k), buffer) >= 0) {
    result = tmsnd_pack_install(port_addr(buffer), static_cast<uint32_t>(bytes), port);
  }
  ADXF_Close(h);
  // Freed on success too, since the install made its own copy.
  free(buffer);
  return result;
}

int32_t tmsnd_free_voice_packs() {
  tmsndPackFree(4);
  tmsndPackFree(3);
  return 0;
}

int32_t tmsndOutputMode() { return 0; }

int32_t port_snd_se_count() { return static_cast<int32_t>(tmsnd_voice_count); }

// Slots store the record that took them, so a chained sound counts under each of its own record
// numbers, not under the id first requested.
int32_t port_snd_se_tracks_id(int32_t port, int32_t id) { return busy_slots(port, true, static_cast<uint32_t>(id)); }

int32_t port_snd_se_tracks(int32_t port) { return busy_slots(port, false, 0); }


// This and the two functions below touch no slot or voice themselves: they pass a routine name to
// port_asm_hole and return 0.
int32_t tmsndAllStop__matched() {
  port_asm_hole("SdrAllStop");
  return 0;
}
int32_t tmsndPortStop__matched(int32_t) {
  port_asm_hole("SdrPortStop");
  return 0;
}
int32_t tmsndPortVol__matched(int32_t, int32_t) {
  port_asm_hole("SdrPortMasterVol");
  return 0;
}

}  // extern "C"
