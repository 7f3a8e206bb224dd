// The scale's row kernels, written once for every vector width: included by frame_scale.cpp once a
// width, inside a namespace that first defines the width's operations (vec, lanes, load, store,
// mask, fetch, either, widen_lo/hi, weight_lo/hi, step, pack, set16) for its instructions.
// No include guard: the file is meant to be read once a width.

// A source row scaled across into 16-bit channels, in the width's group order.
void across(const uint8_t* row, const host_frame_scale_state& s, const uint8_t masks[32], uint16_t* out) {
  const vec order = mask(masks), opaque = mask(masks + 16);
  const column_tables t = tables_of(s);
  for (size_t i = 0; i < t.count; i += lanes, out += 4 * lanes) {
    vec p0 = either(fetch<false>(row, t, i, order), opaque);
    vec p1 = either(fetch<true>(row, t, i, order), opaque);
    vec w = load(t.wx + i);
    store(out, step(widen_lo(p0), widen_lo(p1), weight_lo(w)));
    store(out + 2 * lanes, step(widen_hi(p0), widen_hi(p1), weight_hi(w)));
  }
}

__attribute__((always_inline)) inline vec down_group(const uint16_t* a, const uint16_t* b, vec w) {
  return pack(step(load(a), load(b), w), step(load(a + 2 * lanes), load(b + 2 * lanes), w));
}

// The step between two rows scaled across, width pixels packed into dst.
void down(const uint16_t* a, const uint16_t* b, int16_t f, int width, uint8_t* dst) {
  const vec w = set16(f);
  int whole = width / lanes;
  for (int g = 0; g < whole; g++) store(dst + 4 * lanes * g, down_group(a + 4 * lanes * g, b + 4 * lanes * g, w));
  if (int rest = width % lanes) {
    alignas(32) uint8_t tail[4 * lanes];
    store(tail, down_group(a + 4 * lanes * whole, b + 4 * lanes * whole, w));
    memcpy(dst + 4 * lanes * whole, tail, 4 * static_cast<size_t>(rest));
  }
}

// A source row picked across into surface pixels.
void nearest(const uint8_t* row, const host_frame_scale_state& s, const uint8_t masks[32], uint32_t* out) {
  const vec order = mask(masks), opaque = mask(masks + 16);
  const column_tables t = tables_of(s);
  for (size_t i = 0; i < t.count; i += lanes) store(out + i, either(fetch<false>(row, t, i, order), opaque));
}

constexpr scale_kernels kernels = {across, down, nearest};
