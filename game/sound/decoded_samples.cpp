// Decoded samples shared between voices. A fight starts the same few samples many times a
// frame; each start used to decode its whole sample again. A start whose ADPCM bytes equal those
// of a sample already decoded (compared in full, so a pack reloaded at the same place with other
// data is decoded afresh) takes another reference to that PCM, which nobody writes once decoded.
// A reference is dropped with port_snd_pcm_release; an unreferenced sample stays for the next
// start until room is needed.
#include <stdlib.h>
#include <string.h>

#include "game/sound/sound.h"
#include "port/runtime/module_address.h"

namespace {

struct decoded_sample {
  uint32_t pcm;  // 0: a free slot
  int32_t count;
  uint8_t* source;  // the ADPCM bytes it was decoded from
  uint32_t source_size;
  uint32_t refs;
  uint64_t bytes;  // PCM and source together
  uint64_t last_use;
};

decoded_sample cache[port_snd_cache_slots];
uint64_t cached_bytes;
uint64_t use_clock;

void drop(decoded_sample& e) {
  free(port_at<void>(e.pcm));
  free(e.source);
  cached_bytes -= e.bytes;
  memset(&e, 0, sizeof e);
}

// A free slot with room for `bytes` more, making it by dropping the least recently used
// unreferenced samples; null when samples in use fill the slots or the budget.
decoded_sample* room_for(uint64_t bytes) {
  if (bytes > port_snd_cache_budget) return nullptr;
  for (;;) {
    decoded_sample* empty = nullptr;
    decoded_sample* oldest = nullptr;
    for (decoded_sample& e : cache) {
      if (e.pcm == 0) {
        if (!empty) empty = &e;
      } else if (e.refs == 0 && (!oldest || e.last_use < oldest->last_use)) {
        oldest = &e;
      }
    }
    if (empty && cached_bytes + bytes <= port_snd_cache_budget) return empty;
    if (!oldest) return nullptr;
    drop(*oldest);
  }
}

}  // namespace

extern "C" {

int32_t port_snd_decode_shared(const uint8_t* body, uint32_t start, uint32_t end, uint32_t* pcm, int32_t* count) {
  uint32_t size = end - start;
  for (decoded_sample& e : cache) {
    if (e.pcm != 0 && e.source_size == size && memcmp(e.source, body + start, size) == 0) {
      e.refs++;
      e.last_use = ++use_clock;
      *pcm = e.pcm;
      *count = e.count;
      return 0;
    }
  }
  uint64_t pcm_bytes = size <= 15 ? 2 : uint64_t{size / 16} * 56;
  void* out = pcm_bytes <= port_snd_alloc_limit ? malloc(static_cast<size_t>(pcm_bytes)) : nullptr;
  if (out == nullptr) return -1;
  int32_t n = port_vag_decode(body, start, end, static_cast<int16_t*>(out), static_cast<int32_t>(size / 16 * 28));
  *pcm = port_addr(out);
  *count = n;
  // Not kept when it cannot be: the caller's reference is then the only one, and its release
  // frees the PCM.
  decoded_sample* slot = room_for(pcm_bytes + size);
  uint8_t* source = slot ? static_cast<uint8_t*>(malloc(size ? size : 1)) : nullptr;
  if (source) {
    memcpy(source, body + start, size);
    *slot = decoded_sample{*pcm, n, source, size, 1, pcm_bytes + size, ++use_clock};
    cached_bytes += slot->bytes;
  }
  return 0;
}

void port_snd_pcm_release(uint32_t pcm) {
  if (pcm == 0) return;
  for (decoded_sample& e : cache) {
    if (e.pcm == pcm) {
      if (e.refs > 0) e.refs--;
      return;
    }
  }
  free(port_at<void>(pcm));
}

void port_snd_cache_clear() {
  for (decoded_sample& e : cache) {
    if (e.pcm != 0 && e.refs == 0) drop(e);
  }
}

uint32_t port_snd_cache_refs(uint32_t pcm) {
  for (const decoded_sample& e : cache) {
    if (e.pcm == pcm) return e.refs;
  }
  return 0;
}

}  // extern "C"
