// What the submitter hands the back end: alpha-fail passes, merging by raw state bytes, the batch
// limit and the separation of kinds.
#include <string.h>

#include "port/hal/submit.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/recording_backend.h"

using namespace hal_test;

namespace {

// An ordinary sprite state: alpha test always, depth tests off.
port_hal_state base_state() {
  port_hal_state s;
  // Cleared whole, not only field by field: states are compared by their raw bytes, so a reserved
  // or padding byte left over from the stack would split batches that ought to merge.
  memset(&s, 0, sizeof s);
  s.texture = 7;
  s.tcc = 1;
  s.filter = 1;
  s.blend_enable = 1;
  s.alpha_b = 1;
  s.alpha_d = 1;
  s.atst = 1;
  s.ztst = 1;
  s.scissor_x1 = 639;
  s.scissor_y1 = 447;
  return s;
}

// Vertices whose x numbers them, so order and copies can be checked.
port_hal_vertex numbered[9000];
// Each call overwrites the same array from index 0, so the returned pointer is good only until the
// next call. A test that submits twice therefore also shows that the submitter copied the first
// vertices. n may be at most 9000, the size of the array.
const port_hal_vertex* vertices_from(uint32_t first, uint32_t n) {
  for (uint32_t i = 0; i < n; i++) {
    memset(&numbered[i], 0, sizeof numbered[i]);
    numbered[i].x = static_cast<float>(first + i);
    numbered[i].q = 1.0f;
    numbered[i].a = 0x80;
    numbered[i].fog = 255;
  }
  return numbered;
}

// Clears the recording as well as opening a frame, so that a case counts its batches from zero
// whatever the one before it left behind.
void start() {
  recording_reset();
  port_hal_submit_begin(&recording_backend);
}

}  // namespace

TEST(submit, alpha_fail_actions_give_their_passes) {
  // Pass fields that matter: the alpha test, blend enable, depth write and frame mask; -1 = no pass.
  struct pass {
    // Signed, so that -1 can stand apart from the tests 0 to 7 and the expected batches can be
    // counted with >= 0.
    int atst;
    uint8_t blend, zwrite;
    uint32_t mask;
  };
  // first and second are in the order the back end receives them. With a test of never, the fail
  // pass is the sole batch and so stands in first.
  struct row {
    const char* label;
    uint8_t atst, afail, zwrite;
    uint32_t mask;
    pass first, second;
  };
  // Greater (6) with depth only gives a second pass of lequal (3) with blending off, all colour
  // bits masked and depth still written. RGB only adds 0xFF000000 to the mask and stops depth
  // writes; over a mask of 0x00FFFFFF that makes 0xFFFFFFFF, so nothing could be written and the
  // pass is left out.
  static const row rows[] = {
      {"no fail action", 6, 0, 1, 0, {6, 1, 1, 0}, {-1, 0, 0, 0}},
      {"test always keeps its action", 1, 2, 1, 0, {1, 1, 1, 0}, {-1, 0, 0, 0}},
      {"never, colour only: pass 2 only", 0, 1, 1, 0, {1, 1, 0, 0}, {-1, 0, 0, 0}},
      {"greater, depth only, no depth write: pass 1 only", 6, 2, 0, 0, {6, 1, 0, 0}, {-1, 0, 0, 0}},
      {"greater, depth only", 6, 2, 1, 0, {6, 1, 1, 0}, {3, 0, 1, 0xFFFFFFFF}},
      {"less, colour only", 2, 1, 1, 0, {2, 1, 1, 0}, {5, 1, 0, 0}},
      {"equal, RGB only", 4, 3, 1, 0, {4, 1, 1, 0}, {7, 1, 0, 0xFF000000}},
      {"lequal, RGB only over a colour mask: nothing left", 3, 3, 1, 0x00FFFFFF, {3, 1, 1, 0x00FFFFFF},
       {-1, 0, 0, 0}},
  };
  // The bound is the number of rows written out; a new row needs it raised to be run.
  for (int i = 0; i < 8; i++) {
    const row& r = rows[i];
    CASE(r.label, i);
    start();
    port_hal_state s = base_state();
    s.atst = r.atst;
    s.afail = r.afail;
    s.zwrite = r.zwrite;
    s.frame_mask = r.mask;
    port_hal_submit(PORT_HAL_RECTANGLES, &s, vertices_from(0, 2), 2);
    uint32_t expected_batches = (r.first.atst >= 0) + (r.second.atst >= 0);
    EXPECT_EQ(port_hal_submit_end(), expected_batches);
    ASSERT_EQ(batch_count, expected_batches);
    const pass* passes[2] = {&r.first, &r.second};
    for (uint32_t b = 0; b < batch_count; b++) {
      const pass& p = *passes[b];
      const port_hal_state& got = batches[b].state;
      EXPECT_EQ(got.atst, p.atst);
      // A pass made from a split carries no fail action, since the split has already dealt with
      // it. Under a test of always the state goes through as submitted, action included.
      EXPECT_EQ(got.afail, r.atst == 1 ? r.afail : 0);
      EXPECT_EQ(got.blend_enable, p.blend);
      EXPECT_EQ(got.zwrite, p.zwrite);
      EXPECT_EQ(got.frame_mask, p.mask);
      EXPECT_EQ(batches[b].count, 2u);
      // Checked for the second pass too: both passes must draw the same vertices.
      EXPECT_EQ(batch_vertices(b)[1].x, 1.0f);
    }
  }
}

TEST(submit, second_pass_takes_the_inverted_test) {
  // Indexed by the submitted test. The table is its own inverse: 6 gives 3 and 3 gives 6, 2 pairs
  // with 5, and 4 with 7. Entry 1 is not reached, because the loop skips always.
  static const uint8_t inverted[8] = {1, 0, 5, 6, 7, 2, 3, 4};
  for (uint8_t atst = 0; atst < 8; atst++) {
    if (atst == 1) continue;  // always: submitted unchanged
    CASE("atst", atst);
    start();
    port_hal_state s = base_state();
    s.atst = atst;
    // Colour only, with the frame mask at 0, leaves something to write for every test in the loop,
    // so a fail pass is always due.
    s.afail = 1;
    s.zwrite = 1;
    port_hal_submit(PORT_HAL_TRIANGLES, &s, vertices_from(0, 3), 3);
    port_hal_submit_end();
    // Guards the index below: with no batches, batch_count - 1 would point outside the recording.
    ASSERT_TRUE(batch_count >= 1);
    // Pass 1 comes first; with a test of never there is only pass 2.
    const port_hal_state& last = batches[batch_count - 1].state;
    EXPECT_EQ(batch_count, atst == 0 ? 1u : 2u);
    EXPECT_EQ(last.atst, inverted[atst]);
    EXPECT_EQ(last.zwrite, 0);
    EXPECT_EQ(batches[batch_count - 1].kind, PORT_HAL_TRIANGLES);
  }
}

TEST(submit, equal_states_merge_and_any_differing_byte_splits) {
  port_hal_state a = base_state();
  start();
  port_hal_submit(PORT_HAL_RECTANGLES, &a, vertices_from(0, 2), 2);
  // The same bytes at another address: merging has to go by content, not by pointer.
  port_hal_state copy = a;
  port_hal_submit(PORT_HAL_RECTANGLES, &copy, vertices_from(2, 2), 2);
  EXPECT_EQ(port_hal_submit_end(), 1u);
  ASSERT_EQ(batch_count, 1u);
  EXPECT_EQ(batches[0].count, 4u);
  for (uint32_t i = 0; i < 4; i++) EXPECT_EQ(batch_vertices(0)[i].x, static_cast<float>(i));
  EXPECT_EQ(batches[0].vertex_address, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(port_hal_vertex_buffer)));
  EXPECT_EQ(memcmp(&batches[0].state, &a, sizeof a), 0);

  // Every byte, reserved ones included. The base has the alpha test always, so no byte change
  // here makes an alpha-fail split.
  for (uint32_t byte = 0; byte < sizeof(port_hal_state); byte++) {
    CASE("differing byte", byte);
    port_hal_state b = a;
    // Flipping a bit makes the byte differ whatever it held. When the flip falls on the low bit of
    // atst, always becomes never, but afail is 0 there, so the state still gives one batch.
    reinterpret_cast<uint8_t*>(&b)[byte] ^= 0x01;
    start();
    port_hal_submit(PORT_HAL_RECTANGLES, &a, vertices_from(0, 2), 2);
    port_hal_submit(PORT_HAL_RECTANGLES, &b, vertices_from(2, 2), 2);
    EXPECT_EQ(port_hal_submit_end(), 2u);
    ASSERT_EQ(batch_count, 2u);
    EXPECT_EQ(memcmp(&batches[1].state, &b, sizeof b), 0);
    EXPECT_EQ(batch_vertices(1)[0].x, 2.0f);
  }

  // Only neighbours merge.
  port_hal_state b = a;
  // The states run a, b, a. Joining the last rectangle to the first would give two batches and
  // draw it before b, out of its submitted order.
  b.texture = 8;
  start();
  port_hal_submit(PORT_HAL_RECTANGLES, &a, vertices_from(0, 2), 2);
  port_hal_submit(PORT_HAL_RECTANGLES, &b, vertices_from(2, 2), 2);
  port_hal_submit(PORT_HAL_RECTANGLES, &a, vertices_from(4, 2), 2);
  EXPECT_EQ(port_hal_submit_end(), 3u);
}

TEST(submit, batches_hold_at_most_8192_vertices) {
  port_hal_state s = base_state();
  start();
  // 4,096 rectangles fill 8,192 vertices exactly, which must still be one batch; the 4,097th opens
  // the second with vertices 8192 and 8193.
  for (uint32_t i = 0; i < 4097; i++) port_hal_submit(PORT_HAL_RECTANGLES, &s, vertices_from(2 * i, 2), 2);
  EXPECT_EQ(port_hal_submit_end(), 2u);
  ASSERT_EQ(batch_count, 2u);
  EXPECT_EQ(batches[0].count, 8192u);
  EXPECT_EQ(batches[1].count, 2u);
  EXPECT_EQ(batch_vertices(0)[8191].x, 8191.0f);
  EXPECT_EQ(batch_vertices(1)[0].x, 8192.0f);
  EXPECT_EQ(batch_vertices(1)[1].x, 8193.0f);

  // Triangles fill a batch to 8,190: the 2,731st does not fit.
  start();
  // 2,730 triangles make 8,190 vertices and one more would make 8,193, so two places stay empty
  // rather than a triangle being divided.
  for (uint32_t i = 0; i < 2731; i++) port_hal_submit(PORT_HAL_TRIANGLES, &s, vertices_from(3 * i, 3), 3);
  port_hal_submit_end();
  ASSERT_EQ(batch_count, 2u);
  EXPECT_EQ(batches[0].count, 8190u);
  EXPECT_EQ(batches[1].count, 3u);
  EXPECT_EQ(batch_vertices(1)[0].x, 8190.0f);
}

TEST(submit, oversized_submissions_go_in_whole_primitive_pieces) {
  port_hal_state s = base_state();
  start();
  port_hal_submit(PORT_HAL_RECTANGLES, &s, vertices_from(0, 8194), 8194);
  port_hal_submit_end();
  ASSERT_EQ(batch_count, 2u);
  EXPECT_EQ(batches[0].count, 8192u);
  EXPECT_EQ(batches[1].count, 2u);
  EXPECT_EQ(batch_vertices(1)[1].x, 8193.0f);

  start();
  // One call longer than a batch is cut at 8,190, the largest multiple of 3 within 8,192, and the
  // other 810 vertices follow. A cut at 8,192 would leave a triangle with corners in two batches.
  port_hal_submit(PORT_HAL_TRIANGLES, &s, vertices_from(0, 9000), 9000);
  port_hal_submit_end();
  ASSERT_EQ(batch_count, 2u);
  EXPECT_EQ(batches[0].count, 8190u);
  EXPECT_EQ(batches[1].count, 810u);
  EXPECT_EQ(batch_vertices(1)[809].x, 8999.0f);
}

// Each row is recorded twice from the same start, first one primitive per call and then as one
// list through port_hal_submit_each, and the two recordings must have the same digest.
TEST(submit, lists_reach_the_back_end_as_their_primitives_would) {
  // before: vertices of the same state already pending, submitted a primitive at a time.
  struct row {
    const char* label;
    int32_t kind;
    uint8_t atst, afail;
    uint32_t before, count, batches;
  };
  // In the first row 8,184 + 6 reaches 8,190 and the last two triangles start a new batch. With a
  // fail pass the two states alternate from primitive to primitive, so no neighbours merge: 3
  // triangles give 6 batches, and 2 + 3 rectangles give 10.
  static const row rows[] = {
      {"triangles across a full batch", PORT_HAL_TRIANGLES, 1, 0, 8184, 12, 2},
      {"rectangles across a full batch", PORT_HAL_RECTANGLES, 1, 0, 8190, 8, 2},
      {"triangles with a depth-only fail pass", PORT_HAL_TRIANGLES, 6, 2, 0, 9, 6},
      {"rectangles with a colour-only fail pass", PORT_HAL_RECTANGLES, 2, 1, 4, 6, 10},
  };
  for (int i = 0; i < 4; i++) {
    const row& r = rows[i];
    CASE(r.label, i);
    port_hal_state s = base_state();
    s.atst = r.atst;
    s.afail = r.afail;
    s.zwrite = 1;
    const uint32_t group = r.kind == PORT_HAL_RECTANGLES ? 2 : 3;
    // Begins a fresh recording and rebuilds the pending vertices, so both runs meet the batch
    // limit at the same point.
    auto earlier = [&] {
      start();
      for (uint32_t v = 0; v < r.before; v += group) port_hal_submit(r.kind, &s, vertices_from(v, group), group);
    };
    earlier();
    for (uint32_t v = 0; v < r.count; v += group)
      port_hal_submit(r.kind, &s, vertices_from(r.before + v, group), group);
    port_hal_submit_end();
    EXPECT_EQ(batch_count, r.batches);
    // Taken before earlier() runs again, as that resets the recording.
    uint64_t one_by_one = recording_digest();
    earlier();
    port_hal_submit_each(r.kind, &s, vertices_from(r.before, r.count), r.count);
    port_hal_submit_end();
    EXPECT_EQ(batch_count, r.batches);
    EXPECT_EQ(recording_digest(), one_by_one);
  }
}

// All three submissions share one state, so the kind alone has to keep them apart.
TEST(submit, kinds_never_mix) {
  port_hal_state s = base_state();
  start();
  port_hal_submit(PORT_HAL_RECTANGLES, &s, vertices_from(0, 2), 2);
  port_hal_submit(PORT_HAL_TRIANGLES, &s, vertices_from(2, 3), 3);
  port_hal_submit(PORT_HAL_RECTANGLES, &s, vertices_from(5, 2), 2);
  EXPECT_EQ(port_hal_submit_end(), 3u);
  ASSERT_EQ(batch_count, 3u);
  EXPECT_EQ(batches[0].kind, PORT_HAL_RECTANGLES);
  EXPECT_EQ(batches[1].kind, PORT_HAL_TRIANGLES);
  EXPECT_EQ(batches[1].count, 3u);
  EXPECT_EQ(batches[2].kind, PORT_HAL_RECTANGLES);
}

TEST(submit, incomplete_primitives_and_unknown_kinds_are_not_merged) {
  port_hal_state s = base_state();
  start();
  port_hal_submit(PORT_HAL_RECTANGLES, &s, vertices_from(0, 3), 3);  // a stray third corner
  port_hal_submit(PORT_HAL_RECTANGLES, &s, vertices_from(10, 2), 2);
  port_hal_submit(PORT_HAL_TRIANGLES, &s, vertices_from(20, 2), 2);  // not a triangle
  // Kind 2 is neither rectangles nor triangles; it must add no vertices and no batch.
  port_hal_submit(2, &s, vertices_from(30, 2), 2);
  port_hal_submit_end();
  ASSERT_EQ(batch_count, 1u);
  ASSERT_EQ(batches[0].count, 4u);
  EXPECT_EQ(batch_vertices(0)[1].x, 1.0f);
  // The stray corner had x = 2. Finding 10 here shows it was dropped, and that the next rectangle
  // still starts on a whole primitive.
  EXPECT_EQ(batch_vertices(0)[2].x, 10.0f);
}

TEST(submit, frame_begin_drops_pending_and_no_back_end_discards) {
  port_hal_state s = base_state();
  start();
  port_hal_submit(PORT_HAL_RECTANGLES, &s, vertices_from(0, 2), 2);
  port_hal_submit_begin(&recording_backend);  // the next frame: the pending rectangle is gone
  EXPECT_EQ(port_hal_submit_end(), 0u);
  EXPECT_EQ(batch_count, 0u);

  port_hal_submit_begin(nullptr);
  port_hal_submit(PORT_HAL_RECTANGLES, &s, vertices_from(0, 2), 2);
  port_hal_state t = s;
  // The changed state pushes the first rectangle out in mid-frame and the end pushes out the
  // second, so both ways of emptying the pending vertices run without a back end. Neither may
  // count as a batch.
  t.texture = 9;
  port_hal_submit(PORT_HAL_RECTANGLES, &t, vertices_from(2, 2), 2);
  EXPECT_EQ(port_hal_submit_end(), 0u);
  EXPECT_EQ(port_hal_submitter_state.pending_count, 0u);
  EXPECT_EQ(batch_count, 0u);

  // The batch count is the frame's: it restarts at every begin.
  start();
  port_hal_submit(PORT_HAL_RECTANGLES, &s, vertices_from(0, 2), 2);
  EXPECT_EQ(port_hal_submit_end(), 1u);
  // The return value is the frame's total so far, not what this call sent, so a second end repeats
  // the 1.
  EXPECT_EQ(port_hal_submit_end(), 1u);  // nothing pending: nothing more
  EXPECT_EQ(batch_count, 1u);
}
