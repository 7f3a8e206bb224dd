// Sound packs: the bank head's program, split, sample-set and sample tables, and the ADPCM
// sample data decoded to 16-bit PCM. Every read is checked against the pack, since packs come
// from the disc or from plugins.
#include <stdlib.h>
#include <string.h>

#include "game/sound/sound.h"
#include "port/runtime/module_address.h"

namespace {

// Assembled byte by byte, low byte first, so a word reads the same at an unaligned offset and on a
// host of either byte order.
uint32_t u32_at(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
uint32_t u16_at(const uint8_t* p) { return uint32_t{p[0]} | (uint32_t{p[1]} << 8); }

// Entry i of the index chunk at c of a head section of z bytes: the record's offset, and the
// record must hold `need` bytes inside the section.
bool chunk_entry(const uint8_t* head, uint32_t z, uint32_t c, uint32_t i, uint32_t need, uint32_t* record) {
  // The sums run in 64 bits, because the offsets come from the pack and could wrap in 32.
  if (uint64_t{c} + 16 > z) return false;
  // The word at +12 is the last valid index rather than a count, so an i equal to it still passes.
  // For c = 64 and i = 2 the entry is read at 64 + 16 + 8 = 88.
  if (i > u32_at(head + c + 12)) return false;
  uint64_t at = uint64_t{c} + 16 + 4 * uint64_t{i};
  if (at + 4 > z) return false;
  uint32_t entry = u32_at(head + at);
  // All ones marks an index without a record.
  if (entry == 0xFFFFFFFFu) return false;
  uint64_t r = uint64_t{c} + entry;
  if (r + need > z) return false;
  *record = static_cast<uint32_t>(r);
  return true;
}

// Weights of the two previous samples in 64ths, which is why the decoder shifts the prediction
// right by 6.
constexpr int filters[5][2] = {{0, 0}, {60, 0}, {115, -52}, {98, -55}, {122, -60}};

}  // namespace

extern "C" {

// Follows program to split block by note, then sample set, then sample. out is written only on
// success, and its addresses point into the pack itself, so they hold only as long as the pack
// stays in place.
bool port_bank_lookup(const uint8_t* pack, uint32_t length, uint32_t program, uint32_t note, port_bank_note* out) {
  if (pack == nullptr || length < 32) return false;
  uint32_t offset = u32_at(pack), z = u32_at(pack + 4);
  // offset is tested first so that length - offset cannot wrap; 48 bytes cover the three chunk
  // offsets read at 36, 40 and 44.
  if (offset > length || z > length - offset || z < 48) return false;
  const uint8_t* head = pack + offset;
  uint32_t programs = u32_at(head + 36), sets = u32_at(head + 40), samples = u32_at(head + 44);
  uint32_t p = 0;
  if (!chunk_entry(head, z, programs, program, 8, &p)) return false;
  uint32_t blocks = head[p + 4], block_size = head[p + 5];
  if (blocks == 0) return false;
  // Each split block is read only where it lies wholly inside the section.
  uint64_t block = uint64_t{p} + u32_at(head + p);
  uint32_t split = 0;
  bool found = false;
  // Both the count and the stride are single bytes of the pack, so the walk ends after at most 255
  // blocks even with a stride of 0.
  for (uint32_t b = 0; b < blocks; b++, block += block_size) {
    if (block + 18 > z) return false;
    // Both ends of the note range are inclusive, and the first block that fits wins where ranges
    // overlap.
    if (head[block + 2] <= note && note <= head[block + 4]) {
      split = static_cast<uint32_t>(block);
      found = true;
      break;
    }
  }
  if (!found) return false;
  uint32_t set = 0, sample = 0;
  if (!chunk_entry(head, z, sets, u16_at(head + split), 6, &set)) return false;
  if (head[set + 3] == 0) return false;
  if (!chunk_entry(head, z, samples, u16_at(head + set + 4), 17, &sample)) return false;
  out->program = port_addr(head + p);
  out->split = port_addr(head + split);
  out->sample = port_addr(head + sample);
  return true;
}

// Turns each 16-byte frame into 28 samples. Samples past capacity are decoded but not stored, and
// the result is the smaller of the two counts.
int32_t port_vag_decode(const uint8_t* base, uint32_t start, uint32_t end, int16_t* out, int32_t capacity) {
  if (uint64_t{start} + 16 > end) return capacity <= 0 ? capacity : 0;
  int32_t s1 = 0, s2 = 0;
  int64_t n = 0;
  uint64_t at = start;
  for (;;) {
    const uint8_t* frame = base + at;
    // Flag 7 ends the sound before its frame is decoded, while bit 0, tested further down, ends it
    // after.
    if (frame[1] == 7) break;
    uint32_t filter = frame[0] >> 4, shift = frame[0] & 15;
    if (filter > 4) filter = 4;
    int32_t k0 = filters[filter][0], k1 = filters[filter][1];
    for (int j = 0; j < 28; j++) {
      uint32_t byte = frame[2 + j / 2];
      uint32_t nibble = (j & 1) ? byte >> 4 : byte & 15;
      // The nibble becomes the top four bits of a signed 16-bit value: 15 gives 0xF000 = -4096,
      // and a shift of 4 makes that -256.
      int32_t v = static_cast<int16_t>(static_cast<uint16_t>(nibble << 12));
      // Adding 32 rounds the prediction: filter 1 with s1 = 100 and s2 = 0 gives 6032 >> 6 = 94.
      v = (v >> shift) + ((k0 * s1 + k1 * s2 + 32) >> 6);
      if (v > 32767) v = 32767;
      if (v < -32768) v = -32768;
      if (n + j < capacity) out[n + j] = static_cast<int16_t>(v);
      // The history takes the clamped value, so the next prediction starts from what was output.
      s2 = s1;
      s1 = v;
    }
    n += 28;
    if (frame[1] & 1) break;
    // The next frame must lie wholly before end: with start 0 and end 40, the frames at 0 and 16
    // are decoded and the last 8 bytes are left.
    if (at + 32 > end) break;
    at += 16;
  }
  return static_cast<int32_t>(n < capacity ? n : capacity);
}

// A record holds a start in the body but no length, so the sound's end is worked out from the
// other records. out is cleared first and filled only after the decode succeeds, so a failure
// leaves it all zero.
int32_t port_pack_vag(uint32_t pack_address, int32_t length, int32_t index, port_pcm_sound* out) {
  memset(out, 0, sizeof *out);
  if (pack_address == 0 || length < 32) return -1;
  const uint8_t* pack = port_at<uint8_t>(pack_address);
  uint32_t len = static_cast<uint32_t>(length);
  uint32_t head_off = u32_at(pack), z = u32_at(pack + 4);
  uint32_t body_off = u32_at(pack + 8), body_size = u32_at(pack + 12);
  if (head_off > len || z > len - head_off || body_off > len || body_size > len - body_off || z < 8) return -1;
  const uint8_t* head = pack + head_off;
  uint32_t o = 0;
  bool found = false;
  for (; uint64_t{o} + 8 <= z; o += 4) {
    if (memcmp(head + o, "IECSdaeH", 8) == 0) {
      found = true;
      break;
    }
  }
  if (!found || z - o < 36) return -1;
  uint32_t v = u32_at(head + o + 32);
  if (v > z || z - v <= 15) return -1;
  uint32_t r = z - v;
  const uint8_t* chunk = head + v;
  if (memcmp(chunk, "IECSigaV", 8) != 0) return -1;
  uint32_t h = u32_at(chunk + 12);
  // h is again the last index, and its h + 1 offsets must fit after the 16-byte chunk head: r = 28
  // leaves room for three, so h may be at most 2.
  if (index < 0 || static_cast<uint32_t>(index) > h || h >= (r - 16) / 4) return -1;
  for (uint32_t i = 0; i <= h; i++) {
    uint32_t e = u32_at(chunk + 16 + 4 * i);
    // Every record is checked, not just the requested one, because the search for the end reads
    // them all. Seven bytes cover the start, the rate and the loop byte.
    if (e > r || r - e < 7 || u32_at(chunk + e) >= body_size) return -1;
  }
  const uint8_t* record = chunk + u32_at(chunk + 16 + 4 * static_cast<uint32_t>(index));
  uint32_t l = u32_at(record), m = body_size;
  for (uint32_t i = 0; i <= h; i++) {
    uint32_t d = u32_at(chunk + u32_at(chunk + 16 + 4 * i));
    // The nearest greater start ends the sound, or the body's end if there is none. Starts 0, 4096
    // and 10240 give index 1 the span 4096 to 10240; records with equal starts share one span.
    if (d > l && d < m) m = d;
  }
  if (l >= m) return -1;
  uint32_t d = m - l;
  // Keeps the sample count, 28 for each 16 bytes, within a signed 32-bit integer.
  if (d > 1227133519u || uint64_t{d / 16} * 28 > 0x7FFFFFFFu) return -1;
  uint32_t pcm = 0;
  int32_t count = 0;
  if (port_snd_decode_shared(pack + body_off, l, m, &pcm, &count) != 0) return -1;
  out->pcm = pcm;
  out->channels = 1;
  out->rate = u16_at(record + 4);
  out->frames = static_cast<uint32_t>(count);
  // A nonzero loop byte loops the whole sound; otherwise both loop bounds stay 0.
  if (record[6] != 0) {
    out->loop_start = 0;
    out->loop_end = static_cast<uint32_t>(count);
  }
  return 0;
}

}  // extern "C"
