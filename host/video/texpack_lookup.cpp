// Texture substitution by content: indexed uploads are hashed against the pack's tiles, and the
// GPU texture table later asks for the composed replacement. Matching works on the index texels,
// so one picture serves every palette; where several pictures share a hash the palette decides.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "host/video/texpack.h"
#include "host/video/texpack_state.h"
#include "port/plugins/pack_text.h"

namespace {

// The score is the mean difference per colour channel on the 0 to 255 scale, so 40 still replaces
// the texture and 41 keeps the game's own.
constexpr int max_score = 41;  // a candidate must score below this to replace the game's texture

// One place in the region that a tile fits. The candidates stay in the pack's tile table and are
// only pointed at; x and y are in texels before enlargement.
struct match {
  const host_texpack_tile* first;  // first candidate tile record
  int count;                       // consecutive records with the same hash
  int x, y;                        // in the region
};

uint32_t palette_alpha(uint32_t word) { return word >> 24; }

}  // namespace

// Carries a lookup's matches to the later compose. It owns indices and matches, which
// host_texpack_release frees, and holds its own converted palette, so composing does not read the
// caller's upload memory again.
struct host_texpack_result {
  int w, h;
  int match_count;
  uint32_t palette[256];
  uint8_t* indices;  // w x h
  match* matches;
};

uint64_t host_texpack_hash(const uint8_t* indices, int stride, int x, int y, int w, int h) {
  uint64_t hash = 0xCBF29CE484222325ull;
  auto add = [&hash](uint8_t b) {
    hash ^= b;
    hash *= 0x100000001B3ull;
  };
  // The size goes in before the texels, so an 8 x 4 and a 4 x 8 tile with the same bytes differ. A
  // width of 256 adds the bytes 0 and 1.
  add(static_cast<uint8_t>(w & 0xFF));
  add(static_cast<uint8_t>((w >> 8) & 0xFF));
  add(static_cast<uint8_t>(h & 0xFF));
  add(static_cast<uint8_t>((h >> 8) & 0xFF));
  for (int r = 0; r < h; ++r) {
    const uint8_t* row = indices + static_cast<size_t>(y + r) * stride + x;
    for (int c = 0; c < w; ++c) add(row[c]);
  }
  return hash;
}

// Splits the image into a 4 x 4 grid and stores four bytes per cell: mean red, green and blue
// weighted by alpha, then mean alpha. See-through pixels therefore do not pull the colour.
void host_texpack_signature(const uint32_t* rgba, int width, int height, uint8_t out[64]) {
  for (int cy = 0; cy < 4; ++cy)
    for (int cx = 0; cx < 4; ++cx) {
      // Bounds computed this way cover each column once even when 4 does not divide the width: 10
      // gives 0, 2, 5, 7, 10. A width of 2 leaves some cells empty, and those stay zero.
      int x0 = width * cx / 4, x1 = width * (cx + 1) / 4;
      int y0 = height * cy / 4, y1 = height * (cy + 1) / 4;
      uint64_t sr = 0, sg = 0, sb = 0, sa = 0, n = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          uint32_t p = rgba[static_cast<size_t>(y) * width + x];
          uint32_t a = p >> 24;
          sr += (p & 0xFF) * a;
          sg += ((p >> 8) & 0xFF) * a;
          sb += ((p >> 16) & 0xFF) * a;
          sa += a;
          ++n;
        }
      uint8_t* cell = out + (cy * 4 + cx) * 4;
      // A cell with no alpha at all has no weights to divide by, so its colour is set to 0.
      cell[0] = static_cast<uint8_t>(sa ? sr / sa : 0);
      cell[1] = static_cast<uint8_t>(sa ? sg / sa : 0);
      cell[2] = static_cast<uint8_t>(sa ? sb / sa : 0);
      cell[3] = static_cast<uint8_t>(n ? sa / n : 0);
    }
}

int host_texpack_difference(const uint8_t a[64], const uint8_t b[64]) {
  int sum = 0, cells = 0;
  for (int i = 0; i < 16; ++i) {
    const uint8_t* p = a + i * 4;
    const uint8_t* q = b + i * 4;
    // A nearly see-through cell has no dependable colour, so it counts neither in the sum nor in
    // the divisor.
    if (p[3] < 4 || q[3] < 4) continue;
    sum += abs(p[0] - q[0]) + abs(p[1] - q[1]) + abs(p[2] - q[2]);
    ++cells;
  }
  // One usable cell differing by 30, 60 and 30 gives 120 / 3 = 40. With no usable cell the result
  // is 0, which ranks as a perfect match.
  return cells ? sum / (3 * cells) : 0;
}

namespace {

// The run of records with this hash whose tile is w x h: first record and count, or null.
const host_texpack_tile* find_sized(uint64_t hash, int w, int h, int* count) {
  // Relies on records of equal hash lying next to each other in the table: it steps past those of
  // another size and stops at the first different hash.
  const host_texpack_tile* t = host_texpack_find(hash);
  const host_texpack_tile* end = host_texpack.tiles + host_texpack.tile_count;
  while (t && t < end && t->hash == hash && (t->w != w || t->h != h)) ++t;
  if (!t || t == end || t->hash != hash) return nullptr;
  int n = 0;
  while (t + n < end && t[n].hash == hash) ++n;
  *count = n;
  return t;
}

// Turns the game's palette into words with red in the low byte and alpha in the top one. Format 19
// fills 256 entries; otherwise 16 are filled and the rest stay zero.
void convert_palette(const uint8_t* source, int format, int palette_format, uint32_t out[256]) {
  memset(out, 0, 256 * sizeof(uint32_t));
  int entries = format == 19 ? 256 : 16;
  for (int i = 0; i < entries; ++i) {
    // The 256-entry palette is stored with bits 3 and 4 of the index swapped: entry 8 is read from
    // position 16, entry 16 from position 8, and entry 24 stays put.
    int at = format == 19 ? ((i & ~0x18) | ((i & 0x08) << 1) | ((i & 0x10) >> 1)) : i;
    uint32_t r, g, b, a;
    if (palette_format == 0) {
      const uint8_t* p = source + at * 4;
      r = p[0], g = p[1], b = p[2], a = p[3];
    } else if (palette_format == 1) {
      const uint8_t* p = source + at * 3;
      // Three-byte entries carry no alpha, so they get 0x80, the value this code treats as opaque.
      r = p[0], g = p[1], b = p[2], a = 0x80;
    } else {
      uint32_t c = source[at * 2] | (source[at * 2 + 1] << 8);
      // Five-bit channels are shifted up without filling the low bits, so 31 becomes 248. The top
      // bit chooses between alpha 0x80 and 0.
      r = (c & 0x1F) << 3, g = ((c >> 5) & 0x1F) << 3, b = ((c >> 10) & 0x1F) << 3, a = (c & 0x8000) ? 0x80 : 0;
    }
    out[i] = r | (g << 8) | (b << 16) | (a << 24);
  }
}

}  // namespace

// Unpacks the region to one byte per texel, tries it as a whole texture, then as a grid of tiles.
// Returns null when nothing matches or memory runs out; otherwise the caller owns the result and
// hands it to host_texpack_attach or host_texpack_release.
host_texpack_result* host_texpack_lookup(const uint8_t* data, int stride, int format, int x, int y, int width,
                                         int height, const uint8_t* palette, int palette_format) {
  int s = host_texpack_scale();
  if (!s || !palette || !data || (format != 19 && format != 20) || width < 1 || height < 1 || x < 0 || y < 0 ||
      stride < 1)
    return nullptr;
  // Limits the enlarged texture to 16777216 pixels, multiplied in 64 bits so the product cannot
  // wrap at 32. At scale 4, a 1024 x 1024 region is just accepted.
  if (static_cast<uint64_t>(s) * s * static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > 16777216ull)
    return nullptr;
  uint8_t* copy = static_cast<uint8_t*>(malloc(static_cast<size_t>(width) * height));
  if (!copy) return nullptr;
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) {
      // n counts texels, not bytes. In the 4-bit format the even texel is the low half of its
      // byte, so texel 5 is the high half of byte 2.
      uint64_t n = static_cast<uint64_t>(r) * stride + x + c;
      copy[static_cast<size_t>(r) * width + c] =
          format == 19 ? data[n] : static_cast<uint8_t>((n & 1) ? data[n / 2] >> 4 : data[n / 2] & 0x0F);
    }

  host_texpack_pack& p = host_texpack;
  match* found = nullptr;
  int found_count = 0;
  if (x == 0 && y == 0) {
    for (int i = 0; i < p.whole_size_count && !found_count; ++i) {
      int W = p.whole_sizes[i][0], H = p.whole_sizes[i][1];
      // The upload may be larger than the replaced texture but less than twice its size: a width
      // of 64 accepts 64 to 127. Only the top-left W x H texels are hashed.
      if (!(W <= width && width < 2 * W && H <= height && height < 2 * H)) continue;
      uint64_t hash = host_texpack_hash(copy, width, 0, 0, W, H);
      const host_texpack_tile* t = host_texpack_find(hash);
      if (!t || t->w != W || t->h != H) continue;
      found = static_cast<match*>(malloc(sizeof(match)));
      if (!found) break;
      int n = 0;
      while (t + n < p.tiles + p.tile_count && t[n].hash == hash) ++n;
      found[0] = {t, n, 0, 0};
      found_count = 1;
    }
  }
  if (!found_count && format == 20 && p.tile_size_count > 0) {
    // Marks texels already claimed by a tile. Sizes run from large to small, so a large tile wins
    // over smaller ones inside it.
    uint8_t* covered = static_cast<uint8_t*>(calloc(static_cast<size_t>(width) * height, 1));
    int capacity = 0;
    bool failed = !covered;
    for (int k = 0; k < p.tile_size_count && !failed; ++k) {
      int S = p.tile_sizes[k];
      // The grid is aligned to the whole image, not to the region. With x = 20 and S = 16 the
      // first cell starts 12 texels in, at image column 32.
      int c0 = (S - x % S) % S, r0 = (S - y % S) % S;
      for (int cy = r0; cy + S <= height && !failed; cy += S)
        for (int cx = c0; cx + S <= width && !failed; cx += S) {
          // Testing the top-left texel is enough as long as smaller sizes divide the larger ones,
          // because a small cell then lies wholly inside or outside a claimed tile.
          if (covered[static_cast<size_t>(cy) * width + cx]) continue;
          int n = 0;
          const host_texpack_tile* t = find_sized(host_texpack_hash(copy, width, cx, cy, S, S), S, S, &n);
          if (!t) continue;
          if (found_count == capacity) {
            capacity = capacity ? capacity * 2 : 8;
            // The new pointer is kept apart until it is known to be good; on failure found still
            // holds the old block, which is freed below.
            match* grown = static_cast<match*>(realloc(found, sizeof(match) * capacity));
            if (!grown) {
              failed = true;
              break;
            }
            found = grown;
          }
          found[found_count++] = {t, n, cx, cy};
          for (int r = 0; r < S; ++r) memset(covered + static_cast<size_t>(cy + r) * width + cx, 1, S);
        }
    }
    free(covered);
    // Running out of memory midway drops the matches already made, so the texture is left alone
    // instead of being partly replaced.
    if (failed) found_count = 0;
  }
  host_texpack_result* result = nullptr;
  if (found_count) result = static_cast<host_texpack_result*>(malloc(sizeof(host_texpack_result)));
  if (!result) {
    free(found);
    free(copy);
    return nullptr;
  }
  result->w = width;
  result->h = height;
  result->match_count = found_count;
  // From here the result owns both buffers, and they must not be freed separately.
  result->indices = copy;
  result->matches = found;
  convert_palette(palette, format, palette_format, result->palette);
  return result;
}

void host_texpack_release(host_texpack_result* result) {
  if (!result) return;
  free(result->indices);
  free(result->matches);
  free(result);
}

// Takes ownership of the result in every case: either the texture keeps it or it is released here,
// so the caller must not use it afterwards.
void host_texpack_attach(uint32_t texture, host_texpack_result* result, const host_texpack_ops* ops) {
  if (!result) return;
  if (texture >= 1 && texture <= 4095 &&
      host_gpu_texture_attach_pack(texture, result, ops))
    return;
  host_texpack_release(result);
}

namespace {

// One Scale2x pass over an index image: w x h into 2w x 2h.
void scale2x(const uint8_t* in, int w, int h, uint8_t* out) {
  int ow = w * 2;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t E = in[y * w + x];
      // At the border the missing neighbour is replaced by the centre texel itself.
      uint8_t B = y > 0 ? in[(y - 1) * w + x] : E;
      uint8_t H = y + 1 < h ? in[(y + 1) * w + x] : E;
      uint8_t D = x > 0 ? in[y * w + x - 1] : E;
      uint8_t F = x + 1 < w ? in[y * w + x + 1] : E;
      uint8_t e0 = E, e1 = E, e2 = E, e3 = E;
      // A corner takes its neighbours' index when the two sides meeting there agree. With B = D =
      // 5 and E = F = H = 2, only e0 becomes 5. Indices are compared and copied, never blended, so
      // the palette still applies.
      if (B != H && D != F) {
        e0 = D == B ? D : E;
        e1 = B == F ? F : E;
        e2 = D == H ? D : E;
        e3 = H == F ? F : E;
      }
      uint8_t* o = out + static_cast<size_t>(y * 2) * ow + x * 2;
      o[0] = e0;
      o[1] = e1;
      o[ow] = e2;
      o[ow + 1] = e3;
    }
}

// The game's texture enlarged s times into out, through Scale2x passes where they divide s.
bool enlarge(const host_texpack_result* r, int s, int passes, uint32_t* out) {
  int f = 1;
  uint8_t* image = r->indices;
  uint8_t* owned = nullptr;
  // Each pass doubles the size while the scale stays divisible. For s = 6 and two passes, one pass
  // runs and the remaining factor 3 is made by repeating texels.
  while (passes > 0 && s % (2 * f) == 0) {
    int w = r->w * f, h = r->h * f;
    uint8_t* next = static_cast<uint8_t*>(malloc(static_cast<size_t>(w) * h * 4));
    if (!next) {
      free(owned);
      return false;
    }
    scale2x(image, w, h, next);
    // Frees the previous pass's image. The first input belongs to the result, so owned is still
    // null then.
    free(owned);
    owned = next;
    image = next;
    f *= 2;
    --passes;
  }
  int repeat = s / f, iw = r->w * f, ow = r->w * s;
  for (int y = 0; y < r->h * s; ++y) {
    const uint8_t* row = image + static_cast<size_t>(y / repeat) * iw;
    uint32_t* dst = out + static_cast<size_t>(y) * ow;
    for (int x = 0; x < ow; ++x) dst[x] = r->palette[row[x / repeat]];
  }
  free(owned);
  return true;
}

// The signature of the game's own texels under a tile, through the result's palette.
bool texel_signature(const host_texpack_result* r, const match& m, uint8_t out[64]) {
  int tw = m.first->w, th = m.first->h;
  uint32_t* pixels = static_cast<uint32_t*>(malloc(static_cast<size_t>(tw) * th * 4));
  if (!pixels) return false;
  for (int y = 0; y < th; ++y)
    for (int x = 0; x < tw; ++x)
      pixels[y * tw + x] = r->palette[r->indices[static_cast<size_t>(m.y + y) * r->w + m.x + x]];
  host_texpack_signature(pixels, tw, th, out);
  free(pixels);
  return true;
}

// Under the lock: waits, in sync mode, while the picture is being decoded.
void wait_if_sync(host_texpack_picture* picture) {
  while (host_texpack.sync && picture->state == 1) host_texpack_wait_done();
}

// Copies the tile's block from the decoded picture over the output, with region and picture
// positions both multiplied by the scale. RGBA pictures then have their alpha fitted to the
// game's.
void paste(const host_texpack_result* r, const match& m, const host_texpack_tile* tile, int s, uint32_t* out) {
  const host_texpack_picture* pic = tile->picture;
  int ow = r->w * s, pw = pic->width;
  int bw = s * tile->w, bh = s * tile->h;
  for (int y = 0; y < bh; ++y) {
    uint32_t* dst = out + static_cast<size_t>(s * m.y + y) * ow + s * m.x;
    size_t src = static_cast<size_t>(s * tile->y + y) * pw + s * tile->x;
    if (pic->rgba) {
      memcpy(dst, pic->rgba + src, static_cast<size_t>(bw) * 4);
    } else {
      // A palette picture is coloured through the game's current palette, so it follows
      // recolouring and already has the game's alpha.
      for (int x = 0; x < bw; ++x) dst[x] = r->palette[pic->indices[src + x]];
    }
  }
  if (!pic->rgba) return;

  // Alpha matching: where the game's texels are see-through and the picture is not (or the
  // other way round), the picture's alpha is scaled to the game's around that texel.
  int tw = tile->w, th = tile->h;
  bool game_opaque = true;
  for (int y = 0; y < th && game_opaque; ++y)
    for (int x = 0; x < tw && game_opaque; ++x)
      game_opaque = palette_alpha(r->palette[r->indices[static_cast<size_t>(m.y + y) * r->w + m.x + x]]) == 0x80;
  if (pic->opaque && game_opaque) return;
  // One allocation holds two maps with an entry per texel: A is the game's alpha, B the highest
  // alpha pasted into that texel's s x s block. Without memory the pasted alpha stays as it is.
  uint8_t* A = static_cast<uint8_t*>(malloc(static_cast<size_t>(tw) * th * 2));
  if (!A) return;
  uint8_t* B = A + static_cast<size_t>(tw) * th;
  for (int y = 0; y < th; ++y)
    for (int x = 0; x < tw; ++x) {
      A[y * tw + x] = static_cast<uint8_t>(
          palette_alpha(r->palette[r->indices[static_cast<size_t>(m.y + y) * r->w + m.x + x]]));
      uint32_t most = 0;
      for (int by = 0; by < s; ++by) {
        const uint32_t* row = out + static_cast<size_t>(s * (m.y + y) + by) * ow + s * (m.x + x);
        for (int bx = 0; bx < s; ++bx) most = std::max(most, row[bx] >> 24);
      }
      B[y * tw + x] = static_cast<uint8_t>(most);
    }
  // This needs a second pass, since neighbours' entries in B must be measured before any pixel's
  // alpha is changed.
  for (int y = 0; y < th; ++y)
    for (int x = 0; x < tw; ++x) {
      uint32_t P = 0, Q = 0;
      for (int ny = std::max(0, y - 1); ny <= std::min(th - 1, y + 1); ++ny)
        for (int nx = std::max(0, x - 1); nx <= std::min(tw - 1, x + 1); ++nx) {
          P = std::max<uint32_t>(P, A[ny * tw + nx]);
          Q = std::max<uint32_t>(Q, B[ny * tw + nx]);
        }
      if (P == Q) continue;
      for (int by = 0; by < s; ++by) {
        uint32_t* row = out + static_cast<size_t>(s * (m.y + y) + by) * ow + s * (m.x + x);
        for (int bx = 0; bx < s; ++bx) {
          uint32_t a = row[bx] >> 24;
          // Rounded scaling by P / Q: with P = 64 and Q = 128, an alpha of 100 becomes 50. When Q
          // is 0 the block is wholly see-through and stays so.
          uint32_t na = Q ? (a * P + Q / 2) / Q : 0;
          row[bx] = (row[bx] & 0x00FFFFFFu) | (std::min<uint32_t>(na, 0xFF) << 24);
        }
      }
    }
  free(A);
}

}  // namespace

// Returns 1 with a malloc'd image the caller takes over, 0 while pictures are still being decoded
// and a later call may succeed, or -1 when there is nothing to show.
int host_texpack_compose(host_texpack_result* r, int passes, uint32_t** out) {
  if (out) *out = nullptr;
  host_texpack_pack& p = host_texpack;
  if (!r || !out || !p.id[0]) return -1;
  int s = p.scale;
  // One slot per match; a slot left null keeps the game's own enlarged texels there.
  const host_texpack_tile** chosen =
      static_cast<const host_texpack_tile**>(calloc(static_cast<size_t>(r->match_count), sizeof(void*)));
  if (!chosen) return -1;
  const char* debug = getenv("VEXA_TEXPACK_DEBUG");
  bool pending = false;

  host_lock_exclusive(&host_texpack_lock);
  for (int i = 0; i < r->match_count; ++i) {
    const match& m = r->matches[i];
    bool match_pending = false;
    for (int k = 0; k < m.count; ++k) {
      host_texpack_picture* pic = m.first[k].picture;
      if (pic->verified || pic->state == 3) continue;
      // The stamp is renewed before queueing so that trimming sees the picture as recently used.
      pic->stamp = ++p.stamp_counter;
      host_texpack_queue(pic);
      wait_if_sync(pic);
      if (pic->state == 1) match_pending = true;
    }
    if (match_pending) {
      pending = true;
      // The loop goes on after a pending match, so pictures for the remaining matches are queued
      // in the same call.
      continue;
    }
    uint8_t own[64];
    // The game's signature is worked out at most once per match, and only if some candidate needs
    // comparing.
    bool own_made = false;
    int best = -1, best_score = 0;
    for (int k = 0; k < m.count; ++k) {
      const host_texpack_tile* t = &m.first[k];
      const host_texpack_picture* pic = t->picture;
      if (pic->state == 3) continue;
      int score = 0;
      // A signature describes the whole picture, so it can be compared only when the tile covers
      // it. Palette pictures and partial tiles score 0 and are accepted without a colour test.
      if (!pic->indexed && t->w >= pic->w && t->h >= pic->h) {
        if (!own_made) own_made = texel_signature(r, m, own);
        if (!own_made) continue;
        score = host_texpack_difference(pic->signature, own);
      }
      // On equal scores the earlier record stays.
      if (best < 0 || score < best_score) {
        best = k;
        best_score = score;
      }
    }
    if (best < 0) continue;
    if (best_score < max_score) chosen[i] = &m.first[best];
    if (debug)
      fprintf(stderr, "[texpack] %s: 1 of %d, colour difference %d%s\n",
              port_pack_text(m.first[best].picture->name).c_str(), m.count,
              best_score, best_score < max_score ? "" : " (original used)");
  }
  bool any_ready = false, whole = false;
  // Judging needs only a signature, but pasting needs pixels, and trimming may have freed those of
  // a verified picture. The chosen ones are therefore queued again.
  if (!pending) {
    for (int i = 0; i < r->match_count; ++i) {
      if (!chosen[i]) continue;
      host_texpack_picture* pic = chosen[i]->picture;
      pic->stamp = ++p.stamp_counter;
      host_texpack_queue(pic);
      wait_if_sync(pic);
      if (pic->state == 1) {
        pending = true;
      } else if (pic->state == 3) {
        chosen[i] = nullptr;
      } else if (pic->state == 2) {
        any_ready = true;
        // A tile as large as the region covers the whole output, so enlarging the game's texture
        // can be skipped.
        if (chosen[i]->w == r->w && chosen[i]->h == r->h) whole = true;
      } else {
        chosen[i] = nullptr;
      }
    }
  }
  host_unlock_exclusive(&host_texpack_lock);
  if (pending || !any_ready) {
    free(chosen);
    return pending ? 0 : -1;
  }

  size_t count = static_cast<size_t>(r->w) * s * r->h * s;
  uint32_t* pixels = static_cast<uint32_t*>(malloc(count * 4));
  if (!pixels || (!whole && !enlarge(r, s, passes, pixels))) {
    free(pixels);
    free(chosen);
    return -1;
  }
  for (int i = 0; i < r->match_count; ++i)
    if (chosen[i]) paste(r, r->matches[i], chosen[i], s, pixels);
  free(chosen);
  // Trimming waits until the pasting is done, because it may free the decoded pixels paste reads.
  host_lock_exclusive(&host_texpack_lock);
  host_texpack_trim();
  host_unlock_exclusive(&host_texpack_lock);
  *out = pixels;
  return 1;
}
