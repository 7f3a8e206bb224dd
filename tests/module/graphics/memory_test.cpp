// The graphics library's memory: arena ends, marks, the frame memory system, the relocatable pool
// and its mfl instance, copies, fills, the report buffer, upper-casing and the game's clock readers.
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/fl_memory.h"
#include "port/hal/render_state.h"
#include "port/hal/texture_records.h"
#include "port/runtime/clocks.h"
#include "tests/module/framework/module_test.h"

namespace {

// Arena steps: each allocation's result as an offset from begin (low end) or end (high end); the
// fill rows ask for the whole gap between the cursors, plus extra bytes.
enum step_kind { LOW, HIGH, FILL_LOW, MARK, RELEASE, MARK_HIGH_SIDE5, RELEASE_HIGH };
struct arena_step {
  const char* what;
  step_kind kind;
  int32_t size;
  int64_t expect;     // offset of the block from begin (LOW) or from end (HIGH); -1 = 0 returned
  uint32_t low_after;  // low cursor - begin afterwards
};

}  // namespace

// The table is one running sequence: a row starts from the cursors the row before it left, so
// adding or moving a row shifts the expected offsets of the rows below it.
TEST(graphics_memory, arena_ends_alignment_fill_and_marks) {
  port_mem_init(port_mem_default_size);
  const uint32_t begin = port_mem_arena.begin, end = port_mem_arena.end;
  ASSERT_EQ(end - begin, port_mem_default_size);
  EXPECT_EQ(begin % 64, 0u);
  // Offsets follow from 64-byte rounding. 65 bytes take 128, so the low cursor goes from 64 to
  // 192. At the high end the block's address is the new cursor, so two 64-byte blocks land at end
  // - 64 and end - 128. In the fill rows low stands at 256 and high at end - 192; taking exactly
  // that gap brings low to end - begin - 192.
  const arena_step steps[] = {
      {"size 0 returns the cursor", LOW, 0, 0, 0},
      {"size 0 again, same address", LOW, 0, 0, 0},
      {"1 byte takes 64", LOW, 1, 0, 64},
      {"65 bytes take 128", LOW, 65, 64, 192},
      {"negative size", LOW, -1, -1, 192},
      {"high end first block", HIGH, 64, 64, 192},
      {"high end second block", HIGH, 64, 128, 192},
      {"mark", MARK, 0, 0, 192},
      {"three blocks after the mark", LOW, 100, 192, 320},
      {"", LOW, 64, 320, 384},
      {"", LOW, 1, 384, 448},
      {"release gives them back", RELEASE, 0, 0, 192},
      {"next block is the first of the three", LOW, 10, 192, 256},
      {"side-5 mark of the high cursor", MARK_HIGH_SIDE5, 0, 0, 256},
      {"high block after it", HIGH, 640, 768, 256},
      {"side-5 release restores the high cursor", RELEASE_HIGH, 0, 0, 256},
      {"high block lands where the first did", HIGH, 1, 192, 256},
      {"one byte more than the gap", FILL_LOW, 1, -1, 256},
      {"exactly the gap", FILL_LOW, 0, 256, end - begin - 192},
      {"nothing is left at the low end", LOW, 1, -1, end - begin - 192},
      {"nor at the high end", HIGH, 1, -1, end - begin - 192},
  };
  // Starts with junk in both fields, so the checks after flGetFrame can pass only if it wrote
  // position and side itself.
  MEM_FRAME mark = {0xDEAD, 0xBEEF};
  MEM_FRAME high_mark = {0, 0};
  int i = 0;
  for (const arena_step& s : steps) {
    CASE(s.what, i++);
    uint32_t got = 0;
    bool has_result = true;
    switch (s.kind) {
      case LOW: got = flAllocMemory(s.size); break;
      case HIGH: got = flAllocMemoryS(s.size); break;
      case FILL_LOW:
        // The request is the current gap plus the row's extra bytes, so the row holds whatever the
        // arena's size is. With 1 extra byte it must be refused, with 0 it must fit.
        got = flAllocMemory(static_cast<int32_t>(port_mem_arena.high - port_mem_arena.low) + s.size);
        break;
      case MARK:
        EXPECT_EQ(flGetFrame(&mark), 1);
        EXPECT_EQ(mark.position, port_mem_arena.low);
        EXPECT_EQ(mark.side, 0u);
        has_result = false;
        break;
      case RELEASE:
        EXPECT_EQ(flReleaseFrame(&mark), 0);
        has_result = false;
        break;
      case MARK_HIGH_SIDE5:
        // This mark is written by hand to show that a side other than 0 or 1 also restores the
        // high cursor. High is at end - 128 here, the 640-byte block then lands at end - 768, and
        // after the release a 1-byte block lands at end - 192 again.
        high_mark = {port_mem_arena.high, 5};
        has_result = false;
        break;
      case RELEASE_HIGH:
        EXPECT_EQ(flReleaseFrame(&high_mark), 0);
        has_result = false;
        break;
    }
    if (has_result) {
      if (s.expect < 0) {
        EXPECT_EQ(got, 0u);
      } else {
        // High blocks are measured down from end. FILL_LOW goes through the same low-end allocator
        // as LOW, so it shares the begin branch.
        EXPECT_EQ(got, s.kind == HIGH ? end - static_cast<uint32_t>(s.expect) : begin + static_cast<uint32_t>(s.expect));
      }
    }
    // Checked after every row, refused ones included: a failed request must leave the low cursor
    // where it was, and high-end rows must not touch it.
    EXPECT_EQ(port_mem_arena.low - begin, s.low_after);
  }
  EXPECT_EQ(flCompact(), 0);
}

TEST(graphics_memory, a_stale_mark_cannot_move_a_cursor_past_the_other) {
  port_mem_init(port_mem_default_size);
  uint32_t top = flAllocMemoryS(128);
  // top is end - 128, so this position lies inside the arena but 64 bytes over the high cursor.
  // Accepting it would make the two ends overlap, so low has to stay at begin.
  MEM_FRAME beyond = {top + 64, 0};  // a low mark above the high cursor
  flReleaseFrame(&beyond);
  EXPECT_EQ(port_mem_arena.low, port_mem_arena.begin);
  // The same rule for the other end: a high mark 64 bytes under begin is ignored and high stays at
  // top.
  MEM_FRAME below = {port_mem_arena.begin - 64, 1};
  flReleaseFrame(&below);
  EXPECT_EQ(port_mem_arena.high, top);
}

TEST(graphics_memory, initialize_starts_a_fresh_arena_and_the_drawing_state) {
  // Each value set from here to flCTNum is one that a reset must change, so the checks after
  // flInitialize cannot pass on state that was already clear.
  flWidth = 640;
  flHeight = 448;
  flAllocMemory(4096);
  flSystemRenderOperation = 0x432;
  flSystemRenderState = 7;
  flMATRIXFLAG = 3;
  flFrame = 99;
  flPs2ZOpe.mode = 3;
  port_gs_test = 0x7000F;
  port_ctx2 = {1, 2, 3};
  flTexture[3].in_use = 1;
  flPalette[200].in_use = 1;
  flCTNum = 5;
  EXPECT_EQ(flInitialize(), 1);
  EXPECT_EQ(port_mem_arena.low, port_mem_arena.begin);
  EXPECT_EQ(port_mem_arena.high, port_mem_arena.end);
  EXPECT_EQ(port_mem_arena.end - port_mem_arena.begin, port_mem_default_size);
  EXPECT_EQ(port_mem_arena.ready, 1);
  EXPECT_EQ(flPs2State.depth_max, 16777000.0f);
  EXPECT_EQ(flPs2State.draw_offset_x, 1728);
  EXPECT_EQ(flPs2State.draw_offset_y, 1824);
  EXPECT_EQ(flPs2State.buffer_index, 0);
  EXPECT_EQ(flSystemRenderOperation, 0u);
  EXPECT_EQ(flSystemRenderState, 0u);
  EXPECT_EQ(flMATRIXFLAG, 0u);
  EXPECT_EQ(flFrame, 0u);
  EXPECT_EQ(flPs2ZOpe.mode, 0u);
  EXPECT_EQ(port_gs_test, 0u);
  EXPECT_EQ(port_ctx2.alpha, 0x8000000029ull);
  EXPECT_EQ(port_ctx2.test, 0x5000Full);
  EXPECT_EQ(port_ctx2.tex1, 0x60ull);
  EXPECT_EQ(flTexture[3].in_use, 0);
  EXPECT_EQ(flPalette[200].in_use, 0);
  EXPECT_EQ(flCTNum, 0);
  // The temporary buffer is ready for use.
  EXPECT_NE(flPS2GetSystemTmpBuff(16, 16), 0u);
}

// The area is bare address arithmetic here: the test never reads or writes at 0x1000. The size 100
// is rounded up to a multiple of 16, which is 112 or 0x70, hence the end at 0x1070.
TEST(graphics_memory, frame_memory_system) {
  FMS_WORK w;
  EXPECT_EQ(fmsInitialize(&w, 0x1000, 100, 16), 1);
  EXPECT_EQ(w.base, 0x1000u);
  EXPECT_EQ(w.begin, 0x1000u);
  EXPECT_EQ(w.end, 0x1070u);
  EXPECT_EQ(fmsAllocMemory(&w, 1, 0), 0x1000u);
  EXPECT_EQ(w.low, 0x1010u);
  // The high end hands out the address its cursor moves down to: 0x1070 - 16 = 0x1060. The gap
  // left is 0x1060 - 0x1010 = 0x50, the size the requests below are built around.
  EXPECT_EQ(fmsAllocMemory(&w, 16, 1), 0x1060u);
  MEM_FRAME low_mark, high_mark;
  EXPECT_EQ(fmsGetFrame(&w, 0, &low_mark), 1);
  EXPECT_EQ(fmsGetFrame(&w, 1, &high_mark), 1);
  EXPECT_EQ(low_mark.position, 0x1010u);
  EXPECT_EQ(high_mark.position, 0x1060u);
  EXPECT_EQ(high_mark.side, 1u);
  EXPECT_EQ(fmsAllocMemory(&w, 0x51, 0), 0u);  // aligns to 0x60, past the gap
  EXPECT_EQ(fmsAllocMemory(&w, 0xFFFFFFF0u, 0), 0u);  // a negative size does not wrap into "fits"
  EXPECT_EQ(fmsAllocMemory(&w, 0xFFFFFFF0u, 1), 0u);
  EXPECT_EQ(fmsAllocMemory(&w, 0x50, 0), 0x1010u);  // exactly the gap
  EXPECT_EQ(fmsAllocMemory(&w, 1, 1), 0u);
  EXPECT_EQ(fmsReleaseFrame(&w, &low_mark), 0);
  EXPECT_EQ(w.low, 0x1010u);
  // Works only because the low mark has just been released; before that the gap was empty. 32
  // bytes down from 0x1060 gives 0x1040.
  EXPECT_EQ(fmsAllocMemory(&w, 32, 1), 0x1040u);
  fmsReleaseFrame(&w, &high_mark);
  EXPECT_EQ(w.high, 0x1060u);
  MEM_FRAME wild = {0x2000, 0};  // outside the area: ignored
  fmsReleaseFrame(&w, &wild);
  EXPECT_EQ(w.low, 0x1010u);
}

namespace {

// The 64-byte alignment is needed by the checks that expect area(16) rounded up to 64 to be
// area(64). With a less aligned start, the expected offsets would not hold.
alignas(64) uint8_t pool_area[1024];
// The pool tests share this table and the area. Each starts with its own plmemInit, which is told
// how many entries it may use, so no handle carries over from one test to the next.
PLMEM_BLOCK pool_table[8];

uint32_t area(uint32_t offset) { return port_addr(pool_area) + offset; }

}  // namespace

// The last argument of plmemInit picks the direction: 1 grows upward from the origin, 0 grows down
// from the top.
TEST(graphics_memory, upward_pool_registers_releases_and_compacts) {
  PLMEM_WORK p;
  EXPECT_EQ(plmemInit(&p, pool_table, 8, area(0), 512, 16, 1), 0);
  EXPECT_EQ(p.count, 8);
  EXPECT_EQ(p.data_size, 496u);
  EXPECT_EQ(p.origin, area(16));
  EXPECT_EQ(p.cursor, area(16));
  EXPECT_EQ(plmemGetFreeSpace(&p), 496);
  // With 16-byte alignment the 40 bytes at 16 end at 56, so b starts at 64; its 24 bytes end at
  // 88, so c starts at 96 and ends at 104.
  uint32_t a = plmemRegister(&p, 40), b = plmemRegister(&p, 24), c = plmemRegister(&p, 8);
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 2u);
  EXPECT_EQ(c, 3u);
  EXPECT_EQ(plmemRetrieve(&p, a), area(16));
  EXPECT_EQ(plmemRetrieve(&p, b), area(64));
  EXPECT_EQ(plmemRetrieve(&p, c), area(88) + 8);  // 88 aligned up to 96
  // registered sums the sizes asked for, 40 + 24 + 8 = 72. Free space also loses the padding
  // between blocks: 104 - 16 = 88.
  EXPECT_EQ(p.registered, 72u);
  EXPECT_EQ(plmemGetFreeSpace(&p), 496 - 88);
  // Two different patterns, so the comparison after compacting shows that each block kept its own
  // bytes and not just that the addresses changed.
  memset(port_at<uint8_t>(plmemRetrieve(&p, b)), 0xB2, 24);
  memset(port_at<uint8_t>(plmemRetrieve(&p, c)), 0xC3, 8);

  EXPECT_EQ(plmemRelease(&p, a), 1);
  // A handle that is already released, handle 0 and a handle past the table (9 of 8) are all
  // refused with 0, and registered drops only once, from 72 to 32.
  EXPECT_EQ(plmemRelease(&p, a), 0);
  EXPECT_EQ(plmemRelease(&p, 0), 0);
  EXPECT_EQ(plmemRelease(&p, 9), 0);
  EXPECT_EQ(plmemRetrieve(&p, a), 0u);
  EXPECT_EQ(plmemRetrieve(&p, 0), 0u);
  EXPECT_EQ(plmemRetrieve(&p, 9), 0u);
  EXPECT_EQ(p.registered, 32u);

  // The return value is the new cursor: b ends at 16 + 24 = 40, 8 bytes of padding bring c to 48,
  // and its 8 bytes end at 56. Handles survive the move but addresses do not, so an address has to
  // be retrieved again after a compact.
  EXPECT_EQ(plmemCompact(&p), area(16) + 24 + 8 + 8);  // b at 16, c aligned to 48
  EXPECT_EQ(plmemRetrieve(&p, b), area(16));
  EXPECT_EQ(plmemRetrieve(&p, c), area(48));
  uint8_t want_b[24], want_c[8];
  memset(want_b, 0xB2, 24);
  memset(want_c, 0xC3, 8);
  EXPECT_EQ(memcmp(port_at<uint8_t>(area(16)), want_b, 24), 0);
  EXPECT_EQ(memcmp(port_at<uint8_t>(area(48)), want_c, 8), 0);

  // The freed entry is taken first; a block that leaves no room for its alignment is refused.
  EXPECT_EQ(plmemRegister(&p, 16), 1u);
  EXPECT_EQ(plmemRegister(&p, static_cast<uint32_t>(plmemGetFreeSpace(&p))), 0u);
  EXPECT_EQ(plmemRegister(&p, 0xFFFFFFF0u), 0u);
  // Scratch space lies at the far end of the free space.
  EXPECT_EQ(plmemTemporaryUse(&p, 20), area(16) + 496 - 32);
  EXPECT_EQ(plmemTemporaryUse(&p, 1000), 0u);
}

TEST(graphics_memory, pool_alignment_of_a_block_and_the_top_of_the_area) {
  PLMEM_WORK p;
  plmemInit(&p, pool_table, 8, area(0), 512, 16, 1);
  EXPECT_EQ(plmemRegisterAlign(&p, 0x40, 64), 1u);  // origin area(16) rounded up to 64
  EXPECT_EQ(plmemRetrieve(&p, 1), area(64));
  EXPECT_EQ(p.cursor, area(128));
  // A block that with its alignment would end exactly at the top is refused (the test is >=).
  uint32_t to_top = p.origin + p.data_size - p.cursor;
  // The alignment is charged in full even if the cursor is already aligned. The cursor is at 128
  // and to_top is 384: a size of 368 gives 128 + 368 + 16 = 512, the top, and is refused, while
  // 367 gives 511 and fits.
  EXPECT_EQ(plmemRegisterAlign(&p, to_top - 16, 16), 0u);
  EXPECT_EQ(plmemRegisterAlign(&p, to_top - 17, 16), 2u);
}

TEST(graphics_memory, pool_with_every_entry_taken_refuses) {
  PLMEM_WORK p;
  plmemInit(&p, pool_table, 2, area(0), 512, 16, 1);
  EXPECT_EQ(plmemRegister(&p, 8), 1u);
  EXPECT_EQ(plmemRegister(&p, 8), 2u);
  uint32_t cursor = p.cursor;
  // Plenty of bytes are left, so it is the two-entry table that refuses. The refusal must not have
  // moved the cursor or added to registered.
  EXPECT_EQ(plmemRegister(&p, 8), 0u);
  EXPECT_EQ(p.cursor, cursor);
  EXPECT_EQ(p.registered, 16u);
}

// Blocks are placed by subtracting the size and rounding down: 496 - 20 = 476 becomes 464, then
// 464 - 16 = 448. Used space is therefore 496 - 448 = 48, with 12 bytes of padding in it.
TEST(graphics_memory, downward_pool_grows_from_the_top) {
  PLMEM_WORK p;
  plmemInit(&p, pool_table, 4, area(0), 512, 16, 0);
  EXPECT_EQ(p.origin, area(512 - 16));  // 504 aligned down
  uint32_t a = plmemRegister(&p, 20), b = plmemRegister(&p, 16);
  EXPECT_EQ(plmemRetrieve(&p, a), area(464));
  EXPECT_EQ(plmemRetrieve(&p, b), area(448));
  // The usable area runs from the region's start to the rounded base: 496 bytes, not 504.
  EXPECT_EQ(p.data_size, 496u);
  EXPECT_EQ(plmemGetFreeSpace(&p), static_cast<int32_t>(496 - 48));
  memset(port_at<uint8_t>(area(448)), 0x5B, 16);
  plmemRelease(&p, a);
  // With a gone, b slides up against the origin, 496 - 16 = 480, and that is also the new cursor.
  // The free end is now the bottom, which is why the scratch space below starts at area(0).
  EXPECT_EQ(plmemCompact(&p), area(480));
  EXPECT_EQ(plmemRetrieve(&p, b), area(480));
  uint8_t want[16];
  memset(want, 0x5B, 16);
  EXPECT_EQ(memcmp(port_at<uint8_t>(area(480)), want, 16), 0);
  EXPECT_EQ(plmemTemporaryUse(&p, 8), area(0));
  plmemRelease(&p, b);
  EXPECT_EQ(plmemCompact(&p), p.origin);  // nothing lives: back to the origin
}

TEST(graphics_memory, mfl_pool_by_handle) {
  static uint8_t block[0x10000];
  EXPECT_EQ(mflInit(port_addr(block), sizeof block, 16), 0);
  EXPECT_EQ(sysmemmgr.count, 0x3000);
  // The block table is the global sysmemblock and takes nothing from the block passed in. Handles
  // run from 1 to 0x3000.
  EXPECT_EQ(sysmemmgr.table, &sysmemblock[0]);
  EXPECT_EQ(mflRetrieve(0), 0u);
  EXPECT_EQ(mflRetrieve(0x3001), 0u);
  EXPECT_EQ(mflRetrieve(0x3000), 0u);  // in range, never handed out
  uint32_t a = mflRegister(100), b = mflRegister(50);
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 2u);
  uint32_t first = mflRetrieve(a);
  EXPECT_EQ(first, sysmemmgr.origin);
  port_at<uint8_t>(mflRetrieve(b))[0] = 0x77;
  // Success is 0 here, unlike plmemRelease, which returns 1. mflCompact also returns 0 and not the
  // new cursor.
  EXPECT_EQ(mflRelease(a), 0);
  EXPECT_EQ(mflRetrieve(a), 0u);
  EXPECT_EQ(mflCompact(), 0);
  EXPECT_EQ(mflRetrieve(b), first);
  EXPECT_EQ(port_at<uint8_t>(first)[0], 0x77);
  EXPECT_EQ(mflTemporaryUse(64), 0);
}

TEST(graphics_memory, copies_and_fills) {
  char buf[8];
  memcpy(buf, "abcdefg", 8);
  plMemcpy(buf + 1, buf, 4);  // upward overlap repeats the source pattern
  EXPECT_STREQ(buf, "aaaaafg");
  memcpy(buf, "abcdefg", 8);
  plMemcpy(buf, buf + 1, 4);  // downward overlap is a move
  EXPECT_STREQ(buf, "bcdeefg");
  // A negative count and a zero count both leave the buffer as it was, so one comparison after the
  // two calls covers them.
  plMemcpy(buf, "zz", -3);
  plMemset(buf, 'x', 0);
  EXPECT_STREQ(buf, "bcdeefg");
  // Only the low byte of the fill value is stored: 0x178 writes 0x78, which is 'x'.
  plMemset(buf + 2, 0x178, 3);
  EXPECT_STREQ(buf, "bcxxxfg");
  EXPECT_EQ(flMemset(buf, 0x2D, 2), static_cast<void*>(buf));
  EXPECT_STREQ(buf, "--xxxfg");
  EXPECT_EQ(flMemcpy(buf + 5, "QR", 2), static_cast<void*>(buf + 5));
  EXPECT_STREQ(buf, "--xxxQR");
  EXPECT_EQ(flMemcpy(buf, "??", 0), static_cast<void*>(buf));
  EXPECT_STREQ(buf, "--xxxQR");
  char moved[8];
  memcpy(moved, "1234567", 8);
  // Unlike plMemcpy, an upward overlap keeps the source intact: 1234 arrives at offset 2
  // unchanged, where plMemcpy would have repeated 12.
  plMemmove(moved + 2, moved, 4);
  EXPECT_STREQ(moved, "1212347");
}

TEST(graphics_memory, report_is_cut_to_its_buffer) {
  static char longer[3000];
  // The last byte stays 0 because the array is static, so this is a string of 2999 characters,
  // longer than the 2047 the report keeps.
  memset(longer, 'r', sizeof longer - 1);
  EXPECT_EQ(plReport("%s", longer), 1);
  EXPECT_EQ(strlen(reinterpret_cast<char*>(plReportMessage)), 2047u);
  // A shorter report replaces the long one from the start and ends itself, so none of the earlier
  // text shows behind it.
  EXPECT_EQ(plReport("clay %d of %s", 12, "ok"), 1);
  EXPECT_STREQ(reinterpret_cast<char*>(plReportMessage), "clay 12 of ok");
}

TEST(graphics_memory, upper_case_and_serial) {
  struct row { int32_t c, upper; };
  // The letter test looks at the low byte only. 0x161 has low byte 0x61, 'a', and becomes plain
  // 0x41 with the upper bits gone; -0x9F has the same low byte. 0x17B has low byte '{', not a
  // letter, and comes back whole. '`' and '{' are the neighbours just outside a to z.
  const row rows[] = {{0x161, 0x41}, {'{', '{'}, {'a', 'A'}, {'z', 'Z'}, {'`', '`'}, {'A', 'A'}, {0x17B, 0x17B},
                      {-0x9F, 'A'}};
  for (const row& r : rows) {
    CASE("character", r.c);
    EXPECT_EQ(ToUpper(r.c), r.upper);
  }
  char s[] = "abc{Z}xyz\xe1";
  EXPECT_EQ(strupr(s), static_cast<char*>(s));
  EXPECT_STREQ(s, "ABC{Z}XYZ\xe1");
  char id[4] = {'?', '?', '?', '?'};
  EXPECT_EQ(flMISCGetSerialID(id), 0);
  EXPECT_STREQ(id, "P2");
  // The fourth byte keeps its filler, so exactly three bytes may be written: the two characters
  // and the terminator.
  EXPECT_EQ(id[3], '?');
  memset(id, '?', 4);
  EXPECT_EQ(flMISCGetSerialID__matched(id), 0);
  EXPECT_STREQ(id, "P2");
}

namespace {

// The clock hook is a plain function without arguments, so the test passes the wanted time to it
// through this variable.
double fixed_date_ms;
double fixed_date() { return fixed_date_ms; }

}  // namespace

TEST(graphics_memory, the_games_date_reader_adds_the_day_of_the_week) {
  // Noon UTC, so the host's time zone cannot change the day.
  struct row { int32_t days; uint16_t year; uint8_t month, day, weekday; };
  const row rows[] = {
      {19797, 2024, 3, 15, 5},  // Friday
      {19737, 2024, 1, 15, 1},  // Monday
      {19782, 2024, 2, 29, 4},  // leap day, Thursday
      {20088, 2024, 12, 31, 2}, // Tuesday
      {11323, 2001, 1, 1, 1},   // Monday
  };
  port_clock_use_date(fixed_date);
  for (const row& r : rows) {
    CASE("days since 1970", r.days);
    // The hook returns milliseconds since 1970: whole days plus 12:34:56, which is 45296 seconds.
    fixed_date_ms = (r.days * 86400.0 + 12 * 3600.0 + 34 * 60 + 56) * 1000.0;
    uint8_t d[8];
    memset(d, 0xEE, sizeof d);
    EXPECT_EQ(flMISCGetDate__matched(d), 0);
    // The year fills the first two bytes. It is copied out because a byte array need not be
    // aligned for a 16-bit read.
    uint16_t year;
    memcpy(&year, d, 2);
    EXPECT_EQ(year, r.year);
    EXPECT_EQ(d[2], r.month);
    EXPECT_EQ(d[3], r.day);
    EXPECT_EQ(d[5], 34);
    EXPECT_EQ(d[6], 56);
    // Weekdays count from Sunday as 0. Day 0 of 1970 was a Thursday, so day 19797 gives (19797 +
    // 4) % 7 = 5, a Friday.
    EXPECT_EQ(d[7], r.weekday);
  }
  // Takes the fixed clock out again; otherwise later tests in the same run would keep reading the
  // last row's date.
  port_clock_use_date(nullptr);
}

TEST(graphics_memory, the_games_timers_read_acr_timer) {
  // 16667 * 3 = 50001, and both readers must return that count unscaled. The time-of-day reader
  // puts the same count in both words.
  acr_timer = 16667u * 3;
  EXPECT_EQ(flMISCGetMicroSecond__matched(), 50001u);
  uint32_t tod[2] = {1, 2};
  EXPECT_EQ(flMISCGetTimeOfDay__matched(tod), 0);
  EXPECT_EQ(tod[0], 50001u);
  EXPECT_EQ(tod[1], 50001u);
  // The timer is a global, so it is set back to 0 for the tests that follow.
  acr_timer = 0;
}
