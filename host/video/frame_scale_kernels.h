// The scale's row kernels, written once for every vector width: included by frame_scale.cpp once a
// width, inside a namespace that first defines the width's vec, lanes, intrinsic prefix
// (SCALE_PREFIX, _mm_ or _mm256_) and whole-vector suffix (SCALE_INT, si128 or si256), and its
// mask (16 bytes of shuffle, in every 128-bit half), fetch (a group's first source pixels) and
// fetch_pairs (its halves as byte pairs).
// No include guard: the file is meant to be read once a width.

#define SCALE_JOIN2(a, b) a##b
#define SCALE_JOIN(a, b) SCALE_JOIN2(a, b)
#define SCALE_OP(name) SCALE_JOIN(SCALE_PREFIX, name)
#define SCALE_OP_INT(name) SCALE_JOIN(SCALE_OP(name), SCALE_INT)

__attribute__((always_inline)) inline vec load(const void* p) {
  return SCALE_OP_INT(loadu_)(static_cast<const vec*>(p));
}
__attribute__((always_inline)) inline void store(void* p, vec v) { SCALE_OP_INT(storeu_)(static_cast<vec*>(p), v); }
// A store to the output, past the caches when streamed.
template <bool Stream>
__attribute__((always_inline)) inline void put(void* p, vec v) {
  if constexpr (Stream)
    SCALE_OP_INT(stream_)(static_cast<vec*>(p), v);
  else
    store(p, v);
}
__attribute__((always_inline)) inline bool aligned(const void* p) {
  return (reinterpret_cast<uintptr_t>(p) & (sizeof(vec) - 1)) == 0;
}
__attribute__((always_inline)) inline vec either(vec a, vec b) { return SCALE_OP_INT(or_)(a, b); }
__attribute__((always_inline)) inline vec differ(vec b, vec a) { return SCALE_OP(sub_epi16)(b, a); }
// A step from a by the difference d with weight w (f << 8): a + ((d * w + 2^14) >> 15), which is
// a + ((d * f + 64) >> 7).
__attribute__((always_inline)) inline vec step_by(vec a, vec d, vec w) {
  return SCALE_OP(add_epi16)(a, SCALE_OP(mulhrs_epi16)(d, w));
}
__attribute__((always_inline)) inline vec pack(vec lo, vec hi) { return SCALE_OP(packus_epi16)(lo, hi); }
__attribute__((always_inline)) inline vec set16(int16_t f) { return SCALE_OP(set1_epi16)(f); }

// A half's byte pairs, taken 128 down by bias, weighted: their multiply-add with the weight pairs
// is p0 * (128 - fx) + p1 * fx - 128 * 128, so h = (that + 128 * 128 + 64) >> 7, never negative.
__attribute__((always_inline)) inline vec weigh(vec pairs, vec bias, const uint8_t* weights, vec round) {
  vec sum = SCALE_OP(maddubs_epi16)(load(weights), SCALE_OP_INT(xor_)(pairs, bias));
  return SCALE_OP(srli_epi16)(SCALE_OP(add_epi16)(sum, round), 7);
}

// A source row scaled across into 16-bit channels, in the width's group order.
void across(const uint8_t* row, const host_frame_scale_state& s, const uint8_t masks[mask_bytes], uint16_t* out) {
  const vec order = mask(masks), bias = mask(masks + 32), round = set16(128 * 128 + 64);
  const column_tables t = tables_of(s);
  for (size_t i = 0; i < t.count; i += lanes, out += 4 * lanes) {
    vec lo, hi;
    fetch_pairs(row, t, i, order, &lo, &hi);
    store(out, weigh(lo, bias, t.weight_lo + 4 * i, round));
    store(out + 2 * lanes, weigh(hi, bias, t.weight_hi + 4 * i, round));
  }
}

__attribute__((always_inline)) inline vec down_group(const uint16_t* a, const uint16_t* b, vec w) {
  vec a_lo = load(a), a_hi = load(a + 2 * lanes);
  return pack(step_by(a_lo, differ(load(b), a_lo), w), step_by(a_hi, differ(load(b + 2 * lanes), a_hi), w));
}

// The step between two rows scaled across, width pixels packed into dst.
template <bool Stream>
__attribute__((always_inline)) inline void down_rows(const uint16_t* a, const uint16_t* b, int16_t f, int width,
                                                     uint8_t* dst) {
  const vec w = set16(f);
  int whole = width / lanes;
  for (int g = 0; g < whole; g++) put<Stream>(dst + 4 * lanes * g, down_group(a + 4 * lanes * g, b + 4 * lanes * g, w));
  if (int rest = width % lanes) {
    alignas(32) uint8_t tail[4 * lanes];
    store(tail, down_group(a + 4 * lanes * whole, b + 4 * lanes * whole, w));
    memcpy(dst + 4 * lanes * whole, tail, 4 * static_cast<size_t>(rest));
  }
}

void down(const uint16_t* a, const uint16_t* b, int16_t f, int width, uint8_t* dst, bool stream) {
  if (stream && aligned(dst))
    down_rows<true>(a, b, f, width, dst);
  else
    down_rows<false>(a, b, f, width, dst);
}

// Two destination rows between the same two rows scaled across, each with its own step: their
// loads and differences are shared.
template <bool Stream>
__attribute__((always_inline)) inline void down2_rows(const uint16_t* a, const uint16_t* b, int16_t f0, int16_t f1,
                                                      int width, uint8_t* dst0, uint8_t* dst1) {
  const vec w0 = set16(f0), w1 = set16(f1);
  int whole = width / lanes;
  for (int g = 0; g < whole; g++) {
    const uint16_t *ag = a + 4 * lanes * g, *bg = b + 4 * lanes * g;
    vec a_lo = load(ag), a_hi = load(ag + 2 * lanes);
    vec d_lo = differ(load(bg), a_lo), d_hi = differ(load(bg + 2 * lanes), a_hi);
    put<Stream>(dst0 + 4 * lanes * g, pack(step_by(a_lo, d_lo, w0), step_by(a_hi, d_hi, w0)));
    put<Stream>(dst1 + 4 * lanes * g, pack(step_by(a_lo, d_lo, w1), step_by(a_hi, d_hi, w1)));
  }
  if (int rest = width % lanes) {
    size_t done = 4 * lanes * static_cast<size_t>(whole);
    down_rows<false>(a + done, b + done, f0, rest, dst0 + done);
    down_rows<false>(a + done, b + done, f1, rest, dst1 + done);
  }
}

void down2(const uint16_t* a, const uint16_t* b, int16_t f0, int16_t f1, int width, uint8_t* dst0, uint8_t* dst1,
           bool stream) {
  if (stream && aligned(dst0) && aligned(dst1))
    down2_rows<true>(a, b, f0, f1, width, dst0, dst1);
  else
    down2_rows<false>(a, b, f0, f1, width, dst0, dst1);
}

// A source row picked across into surface pixels.
void nearest(const uint8_t* row, const host_frame_scale_state& s, const uint8_t masks[mask_bytes], uint32_t* out) {
  const vec order = mask(masks), opaque = mask(masks + 16);
  const column_tables t = tables_of(s);
  for (size_t i = 0; i < t.count; i += lanes) store(out + i, either(fetch(row, t, i, order), opaque));
}

// A row picked across, copied to a destination row of width pixels.
void copy(const uint32_t* row, int width, uint8_t* dst, bool stream) {
  int whole = stream && aligned(dst) ? width / lanes : 0;
  for (int g = 0; g < whole; g++) put<true>(dst + 4 * lanes * g, load(row + lanes * g));
  memcpy(dst + 4 * lanes * whole, row + lanes * whole, 4 * static_cast<size_t>(width - lanes * whole));
}

constexpr scale_kernels kernels = {across, down, down2, nearest, copy};

#undef SCALE_OP_INT
#undef SCALE_OP
#undef SCALE_JOIN
#undef SCALE_JOIN2
#undef SCALE_INT
#undef SCALE_PREFIX
