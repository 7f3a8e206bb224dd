// AMO, AHI and TIM2 files written by the generators in tools/, read in place and compared with
// what the generators computed on their own; and the same files damaged at the very end of memory.
#include <math.h>
#include <stdlib.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

#include "data_symbols.h"
#include "game/graphics/ahi_hierarchy.h"
#include "game/graphics/amo_model.h"
#include "game/graphics/fl_memory.h"
#include "game/graphics/fl_texture_slots.h"
#include "game/graphics/tim2_picture.h"
#include "port/hal/texture_records.h"
#include "tests/module/framework/fixture_file.h"
#include "tests/module/framework/module_test.h"

namespace {

// Shared by the scenarios and overwritten by each fixture read. A pointer into either buffer, such
// as one from reader::bytes, is good only until the next read into it.
uint8_t file_buffer[256 * 1024];
uint8_t expect_buffer[256 * 1024];

// Reads the expectation a word at a time.
struct reader {
  // The position moves with every read and nothing checks the end, so callers must take the values
  // in exactly the order they were written. One word skipped or read twice puts all later values
  // out of step. Words are copied with memcpy because the position may be unaligned after a run of
  // bytes.
  const uint8_t* at;
  uint32_t word() {
    uint32_t v;
    memcpy(&v, at, 4);
    at += 4;
    return v;
  }
  const uint8_t* bytes(uint32_t n) {
    const uint8_t* p = at;
    at += n;
    return p;
  }
};

// True means the scenario should return at once.
bool usage(const char* text) { return port_test::scenario_usage(text); }
void finish(const char* what) { port_test::scenario_finish(what); }

}  // namespace

// An expectation holds the model count, then for each model the result of the build from the image
// and the result of the direct conversion. Only when the first result is 1 do seven words follow
// (kind, primitives, format, vertices, two byte counts, materials), and after them the vertex
// bytes and the stream bytes.
SCENARIO(amo_files) {
  if (usage("usage: amo_files <dir>\n")) return;
  port_mem_init(port_mem_default_size);
  const char* dir = port_test::scenario_argv[0];
  const char* const names[] = {"textured", "lit", "weighted", "refused"};
  for (const char* name : names) {
    CASE(name, 0);
    char amo[64], exp[64];
    snprintf(amo, sizeof amo, "%s.amo", name);
    snprintf(exp, sizeof exp, "%s.expect", name);
    uint32_t size = port_test::read_fixture(dir, amo, file_buffer, sizeof file_buffer);
    if (!port_test::read_fixture(dir, exp, expect_buffer, sizeof expect_buffer)) continue;
    uint32_t image = port_addr(file_buffer);
    reader e{expect_buffer};
    int32_t models = static_cast<int32_t>(e.word());
    EXPECT_EQ(plAMOGetModelNum(image), models);
    // The index equal to the count is the first one out of range and must give 0.
    EXPECT_EQ(plAMOGetModelHead(image, static_cast<uint32_t>(models)), 0u);
    EXPECT_NE(plAMOGetMaterialData(image, 0), 0u);
    EXPECT_EQ(plAMOGetTextureData(image, 1), 0u);
    for (int32_t n = 0; n < models; n++) {
      CASE(name, n);
      // Both conversions of a model take their output from the arena. The mark gives it back at
      // the end of the pass, which must stay behind the last memcmp on that output.
      MEM_FRAME mark;
      flGetFrame(&mark);
      CLAY_SOURCE out;
      memset(&out, 0, sizeof out);
      int32_t built = plAMOCreateClayFromImage(&out, image, n);
      uint32_t want = e.word();
      EXPECT_EQ(static_cast<uint32_t>(built), want);
      CLAY_SOURCE direct;
      memset(&direct, 0, sizeof direct);
      EXPECT_EQ(static_cast<uint32_t>(ConvertModelMeshAMO(&direct, plAMOGetModelHead(image, static_cast<uint32_t>(n)))),
                e.word());
      // Tests the expected result, not the one obtained. The words are in the file whenever want
      // is 1, so they must be read even if the build failed, or the next model would start in the
      // wrong place.
      if (want == 1) {
        EXPECT_EQ(out.kind, e.word());
        EXPECT_EQ(out.primitives, static_cast<int32_t>(e.word()));
        EXPECT_EQ(out.format, e.word());
        EXPECT_EQ(out.vertices, static_cast<int32_t>(e.word()));
        // Kept in variables because they are needed twice: for the checks and to step over the two
        // byte runs that follow.
        int32_t vbytes = static_cast<int32_t>(e.word()), pbytes = static_cast<int32_t>(e.word());
        EXPECT_EQ(out.vertex_bytes, vbytes);
        EXPECT_EQ(out.stream_bytes, pbytes);
        EXPECT_EQ(static_cast<uint32_t>(out.materials), e.word());
        const uint8_t* verts = e.bytes(static_cast<uint32_t>(vbytes));
        const uint8_t* stream = e.bytes(static_cast<uint32_t>(pbytes));
        // Bytes are compared only when both lengths agree. Otherwise memcmp could run past the
        // output, and the mismatch has already been reported above.
        if (built == 1 && out.vertex_bytes == vbytes && out.stream_bytes == pbytes) {
          EXPECT_EQ(memcmp(port_at<uint8_t>(out.vertex_array), verts, static_cast<size_t>(vbytes)), 0);
          EXPECT_EQ(memcmp(port_at<uint8_t>(out.stream), stream, static_cast<size_t>(pbytes)), 0);
        }
        // The direct conversion of the same mesh gives the same record but for the material count.
        EXPECT_EQ(direct.kind, out.kind);
        EXPECT_EQ(direct.stream_bytes, out.stream_bytes);
        EXPECT_EQ(direct.materials, 0);
      }
      flReleaseFrame(&mark);
    }
    (void)size;
  }
  finish("amo files");
}

SCENARIO(ahi_files) {
  if (usage("usage: ahi_files <dir>\n")) return;
  const char* dir = port_test::scenario_argv[0];
  port_test::read_fixture(dir, "forest.ahi", file_buffer, sizeof file_buffer);
  port_test::read_fixture(dir, "forest.expect", expect_buffer, sizeof expect_buffer);
  uint32_t block = port_addr(file_buffer);
  reader e{expect_buffer};
  EXPECT_EQ(plAHIGetModelNum(block), static_cast<int32_t>(e.word()));
  int32_t trees = static_cast<int32_t>(e.word());
  EXPECT_EQ(plAHIGetTreeNum(block), trees);
  // -1 stands for no tree here, since 0 is a valid model index.
  EXPECT_EQ(plAHIGetTreeRootModel(block, static_cast<uint32_t>(trees)), -1);
  EXPECT_EQ(plGetInitMotionSetSizeFromAHI(block, trees), 0);
  MOTION_SET_RECORD untouched;
  // A pattern no successful call is expected to leave, so the check below shows that a refused
  // tree index does not write to the record.
  memset(&untouched, 0x5A, sizeof untouched);
  EXPECT_EQ(plCreateInitMotionSetFromAHI(&untouched, file_buffer + 8192, block, trees), 0);
  EXPECT_EQ(untouched.set, 0x5A5A5A5Au);
  static HIERARCHY_NODE nodes[16];
  // A motion set is a 16-byte header plus 64 bytes per node, so this holds 16 nodes, the same as
  // the nodes array. A tree of 3 nodes takes 16 + 3 * 64 = 208 bytes.
  static uint8_t set[16 + 64 * 16];
  for (int32_t t = 0; t < trees; t++) {
    CASE("tree", t);
    EXPECT_EQ(plAHIGetTreeRootModel(block, static_cast<uint32_t>(t)), static_cast<int32_t>(e.word()));
    uint32_t size = e.word();
    EXPECT_EQ(static_cast<uint32_t>(plGetInitMotionSetSizeFromAHI(block, t)), size);
    memset(set, 0, sizeof set);
    MOTION_SET_RECORD rec;
    EXPECT_EQ(plCreateInitMotionSetFromAHI(&rec, set, block, t), 1);
    EXPECT_EQ(rec.set, port_addr(set));
    EXPECT_EQ(rec.size, size);
    EXPECT_EQ(memcmp(rec.head, set, 8), 0);
    EXPECT_EQ(memcmp(set, e.bytes(size), size), 0);
    // The order matters: the set is built into the record, a handle is made from the record, and
    // the hierarchy is read through the handle. The nodes go into the caller's array, so they stay
    // readable after the handle is released; the released handle itself then reports 0 nodes.
    uint32_t handle = flCreateInitMotionSetHandle(&rec);
    int32_t n = flGetHierarchyNum(handle);
    EXPECT_EQ(static_cast<uint32_t>(n), (size - 16) / 64);
    memset(nodes, 0, sizeof nodes);
    EXPECT_EQ(flGetHierarchy(nodes, handle), 1);
    EXPECT_EQ(flReleaseInitMotionSetHandle(handle), 1);
    EXPECT_EQ(flGetHierarchyNum(handle), 0);
    for (int32_t k = 0; k < n; k++) {
      // A tree has at most 16 nodes here, so the number is unique: tree 2, node 5 is reported as
      // 37.
      CASE("tree*16+node", t * 16 + k);
      int32_t child = static_cast<int32_t>(e.word()), sibling = static_cast<int32_t>(e.word());
      EXPECT_EQ(nodes[k].child, child);
      EXPECT_EQ(nodes[k].sibling, sibling);
      // An index of -1 means no link and becomes address 0. Other links become addresses inside
      // the array passed to flGetHierarchy, so copied nodes would still point into the original
      // array.
      EXPECT_EQ(nodes[k].child_node, child == -1 ? 0u : port_addr(&nodes[child]));
      EXPECT_EQ(nodes[k].next_node, sibling == -1 ? 0u : port_addr(&nodes[sibling]));
      EXPECT_EQ(nodes[k].nodes, n);
      // A byte comparison, stricter than comparing floats: 0.0 and -0.0 would count as different.
      EXPECT_EQ(memcmp(nodes[k].world, e.bytes(64), 64), 0);
      EXPECT_EQ(memcmp(nodes[k].inverse, e.bytes(64), 64), 0);
    }
  }

  // Links that point backwards or at their own node are dropped, and the build ends.
  port_test::read_fixture(dir, "loops.ahi", file_buffer, sizeof file_buffer);
  // block still holds the address of file_buffer, which now contains the second file.
  for (int32_t t = 0; t < plAHIGetTreeNum(block); t++) {
    CASE("loop tree", t);
    memset(set, 0, sizeof set);
    MOTION_SET_RECORD rec;
    EXPECT_EQ(plCreateInitMotionSetFromAHI(&rec, set, block, t), 1);
    uint32_t handle = flCreateInitMotionSetHandle(&rec);
    EXPECT_EQ(flGetHierarchy(nodes, handle), 1);
    for (int32_t k = 0; k < flGetHierarchyNum(handle); k++) {
      // Links that survive lead only to a higher index. Following them therefore raises the index
      // at each step and must end, whatever the file said.
      EXPECT_TRUE(nodes[k].child == -1 || nodes[k].child > k);
      EXPECT_TRUE(nodes[k].sibling == -1 || nodes[k].sibling > k);
    }
    flReleaseInitMotionSetHandle(handle);
  }
  EXPECT_EQ(plAHIGetTreeModelNum(block, 0), 2);
  EXPECT_EQ(plAHIGetTreeModelNum(block, 1), 1);

  // The inverse of a scaled rotation: bit for bit the single-precision steps, and within 1e-6 of
  // the exact inverse.
  port_test::read_fixture(dir, "invert.bin", file_buffer, sizeof file_buffer);
  // The fixture holds three matrices in a row: 16 floats of input at 0, 16 floats of
  // single-precision result at 64 and 16 doubles of exact result at 128.
  float in[16], single[16], out[16];
  double exact[16];
  memcpy(in, file_buffer, 64);
  memcpy(single, file_buffer + 64, 64);
  memcpy(exact, file_buffer + 128, 128);
  plmatInvert(out, in);
  for (int i = 0; i < 16; i++) {
    CASE("element", i);
    EXPECT_EQ(out[i], single[i]);
    // The bound is absolute near zero and grows with the value: 1e-6 for an exact 0, 4e-6 for an
    // exact 3.
    EXPECT_TRUE(fabs(static_cast<double>(out[i]) - exact[i]) <= 1e-6 * (1.0 + fabs(exact[i])));
  }
  finish("ahi files");
}

SCENARIO(tim2_files) {
  if (usage("usage: tim2_files <dir>\n")) return;
  const char* dir = port_test::scenario_argv[0];
  static char list[4096];
  // The read is kept one byte short of the buffer so that the terminator on the next line has room
  // even if the file fills it. strtok and sscanf both need that terminator.
  uint32_t n = port_test::read_fixture(dir, "tim2.expect", reinterpret_cast<uint8_t*>(list), sizeof list - 1);
  list[n] = 0;
  int cases = 0;
  for (char* line = strtok(list, "\n"); line; line = strtok(nullptr, "\n")) {
    char name[64];
    int accepted, picture, pixels, next_picture;
    // A line is a name, whether the file is accepted, and three offsets from the start of the
    // file: picture header, pixel data and second picture header. Lines without all five fields
    // are skipped; the count check at the end notices if one went missing.
    if (sscanf(line, "%63s %d %d %d %d", name, &accepted, &picture, &pixels, &next_picture) != 5) continue;
    CASE("case", cases++);
    char file[80];
    snprintf(file, sizeof file, "%s.tm2", name);
    port_test::read_fixture(dir, file, file_buffer, sizeof file_buffer);
    uint32_t base = port_addr(file_buffer);
    EXPECT_EQ(CheckTIM2FileHeader(file_buffer), accepted);
    EXPECT_EQ(GetTim2PictureHead(file_buffer, 0), base + static_cast<uint32_t>(picture));
    // A negative picture number is treated as picture 0.
    EXPECT_EQ(GetTim2PictureHead(file_buffer, -3), base + static_cast<uint32_t>(picture));
    EXPECT_EQ(GetTim2PictureHead(file_buffer, 1), base + static_cast<uint32_t>(next_picture));
    EXPECT_EQ(GetTim2PictureData(file_buffer), base + static_cast<uint32_t>(pixels));
    // The texture creators take exactly what the check takes, and find the same pixel data.
    uint32_t texture = flCreateTextureFromTIM2_2(file_buffer, 4);
    // Failure has two forms, 0 and fl_no_texture_slot, and both must be ruled out before a handle
    // counts as a texture.
    EXPECT_EQ(texture != 0 && texture != fl_no_texture_slot, accepted == 1);
    EXPECT_EQ(plTIM2GetPixelAddressFromImage(file_buffer), accepted ? base + static_cast<uint32_t>(pixels) : 0u);
    // Gives the texture back before the next line, so accepted cases do not pile up in the slots.
    if (texture && texture != fl_no_texture_slot) flReleaseTextureHandle(texture);
  }
  // Without this, an empty or unreadable list would run the loop zero times and still pass.
  EXPECT_EQ(cases, 12);
  finish("tim2 files");
}

namespace {

// Guard bytes around an output record: a write past the record shows in them.
template <typename T>
struct guarded {
  uint8_t before[32];
  T value;
  uint8_t after[32];
  // Call this before each use: it restores the guards and clears the value. The guards cover 32
  // bytes on either side, so a write that lands further away is not noticed.
  void arm() {
    memset(before, 0xA5, sizeof before);
    memset(after, 0xA5, sizeof after);
    memset(&value, 0, sizeof value);
  }
  bool intact() const {
    for (uint8_t b : before) if (b != 0xA5) return false;
    for (uint8_t b : after) if (b != 0xA5) return false;
    return true;
  }
};

// Return values are mostly ignored, since a damaged file has no correct answer. What counts is
// that each call comes back and that the guards around the outputs are untouched.
void probe_amo(uint32_t image) {
  int32_t models = plAMOGetModelNum(image);
  static guarded<CLAY_SOURCE> out;
  static guarded<uint32_t[64]> materials;
  for (uint32_t n = 0; n < 4; n++) {
    uint32_t mesh = plAMOGetModelHead(image, n);
    plAMOGetMaterialData(image, n);
    plAMOGetTextureData(image, n);
    // The count comes from the damaged file, and the array has room for 64 words, so longer lists
    // are not fetched.
    if (plAMOGetMaterialListNum(image, n) <= 64) {
      materials.arm();
      plAMOGetMaterialList(image, n, port_addr(materials.value));
      EXPECT_TRUE(materials.intact());
    }
    // Starts at -1 and runs on to 3 without asking how many primitives exist, so indexes out of
    // range are tried as well.
    for (int32_t p = -1; p < 4; p++) {
      GetPrimVertexNumAMOModelMesh(mesh, p);
      GetPrimCullTypeAMOModelMesh(mesh, p);
      GetPrimVertexIndexAMOModelMesh(mesh, p, 1);
      GetMaterialIndexAMOModelMesh(mesh, static_cast<uint32_t>(p));
      GetMatrixIndexNumAMOModelMesh(mesh, p);
      GetMatrixIndexAMOModelMesh(mesh, p, 0);
      GetWeightNumAMOModelMesh(mesh, p);
      GetWeightAMOModelMesh(mesh, p, 1);
    }
    CheckMaterialChangeAMO(mesh);
    MEM_FRAME mark;
    flGetFrame(&mark);
    out.arm();
    ConvertModelMeshAMO(&out.value, mesh);
    EXPECT_TRUE(out.intact());
    out.arm();
    plAMOCreateClayFromImage(&out.value, image, static_cast<int32_t>(n));
    EXPECT_TRUE(out.intact());
    // Drops what both builds allocated. With thousands of rounds the arena would otherwise fill up
    // and later builds would fail early without reaching the code under test.
    flReleaseFrame(&mark);
  }
  (void)models;
}

void probe_ahi(uint32_t block) {
  static guarded<uint8_t[16 + 64 * 8]> set;
  static guarded<HIERARCHY_NODE[8]> nodes;
  plAHIGetModelNum(block);
  for (uint32_t m = 0; m < 8; m++) {
    GetModelDataAHI(block, m);
    plAHICountTreeModels(block, static_cast<int32_t>(m));
  }
  for (int32_t t = 0; t < 4; t++) {
    plAHIGetTreeRootModel(block, static_cast<uint32_t>(t));
    int32_t size = plGetInitMotionSetSizeFromAHI(block, t);
    // A damaged file can report any size. The limit of 16 + 64 * 8 = 528 bytes keeps the set
    // inside its buffer and also the node count within the 8 entries of nodes.
    if (size <= 0 || size > 16 + 64 * 8) continue;
    set.arm();
    MOTION_SET_RECORD rec;
    if (!plCreateInitMotionSetFromAHI(&rec, set.value, block, t)) continue;
    EXPECT_TRUE(set.intact());
    uint32_t handle = flCreateInitMotionSetHandle(&rec);
    nodes.arm();
    flGetHierarchy(nodes.value, handle);
    EXPECT_TRUE(nodes.intact());
    flReleaseInitMotionSetHandle(handle);
  }
}

}  // namespace

// Generator files at the very end of memory, damaged at random: every accessor and build ends
// without a trap, leaves the file as it was and writes nothing past its output.
SCENARIO(model_file_damage) {
  if (usage("usage: model_file_damage <amo-dir> <ahi-dir> <tim2-dir>\n")) return;
  port_mem_init(port_mem_default_size);
  // Adds a 64 KiB page at the top of memory, larger than any file used here, so writing a file
  // against the end does not overwrite data of the program. WebAssembly traps on an access past
  // the last page, which is what exposes an overlong read.
  __builtin_wasm_memory_grow(0, 1);
  uint32_t memory_end = static_cast<uint32_t>(__builtin_wasm_memory_size(0)) * 65536u;
  static uint8_t copy[8192];
  struct source { int dir; const char* name; int kind; };
  const source sources[] = {{0, "textured.amo", 0}, {0, "weighted.amo", 0}, {0, "lit.amo", 0},
                            {1, "forest.ahi", 1}, {1, "loops.ahi", 1}, {2, "mip3_80.tm2", 2}};
  // A fixed seed makes the damage the same on every run, so a failing round can be repeated. The
  // generator drops its low 8 bits because the low bits of such a sequence repeat after short
  // periods.
  uint32_t seed = 2026;
  auto next = [&]() { seed = seed * 1103515245u + 12345u; return seed >> 8; };
  int rounds = 0;
  for (const source& s : sources) {
    // If fewer directories are given than the table uses, the first one serves for the missing
    // ones.
    uint32_t size = port_test::read_fixture(port_test::scenario_argv[s.dir < port_test::scenario_argc ? s.dir : 0], s.name, copy,
                         sizeof copy);
    if (!size) continue;
    // The last byte of the file becomes the last byte of memory, so reading even one byte too far
    // traps.
    uint8_t* tail = port_at<uint8_t>(memory_end - size);
    for (int round = 0; round < 2000; round++, rounds++) {
      // Each round starts from the undamaged file, so at most 6 bytes are hit and damage from
      // earlier rounds does not add up.
      memcpy(tail, copy, size);
      int damage = 1 + static_cast<int>(next() % 6);
      for (int k = 0; k < damage; k++) tail[next() % size] = static_cast<uint8_t>(next());
      static uint8_t before[8192];
      // Taken after the damage, so a later difference can only come from a write made by the
      // probed code.
      memcpy(before, tail, size);
      uint32_t at = port_addr(tail);
      if (s.kind == 0) probe_amo(at);
      else if (s.kind == 1) probe_ahi(at);
      else {
        CheckTIM2FileHeader(tail);
        GetTim2PictureHead(tail, static_cast<int32_t>(next() % 3));
        GetTim2PictureData(tail);
      }
      // Stops with this source at the first change to the file. The break also skips the counting,
      // so the total at the end falls short as well.
      if (!EXPECT_EQ(memcmp(before, tail, size), 0)) break;
    }
  }
  // Headers cut off by the end of memory give nothing.
  EXPECT_EQ(plAMOGetModelNum(memory_end - 8), 0);
  EXPECT_EQ(plAHIGetModelNum(memory_end - 8), 0);
  EXPECT_EQ(GetTim2PictureData(port_at<uint8_t>(memory_end - 20)), 0u);
  EXPECT_EQ(CheckTIM2FileHeader(port_at<uint8_t>(memory_end - 4)), 0);
  // 6 files times 2000 rounds. A fixture that could not be read is skipped in the loop and shows
  // up here.
  EXPECT_EQ(rounds, 12000);
  finish("model file damage");
}

// Times building the clay source of model 0 of an AMO file: "amo_bench <file> [rounds]".
SCENARIO(amo_bench) {
  if (usage("usage: amo_bench <file.amo> [rounds]\n")) return;
  static uint8_t big[4 * 1024 * 1024];
  FILE* f = fopen(port_test::scenario_argv[0], "rb");
  ASSERT_TRUE(f != nullptr);
  size_t size = fread(big, 1, sizeof big, f);
  fclose(f);
  // A read that fills the buffer completely is rejected, because the file may then be longer than
  // what was read.
  ASSERT_TRUE(size < sizeof big);
  int rounds = port_test::scenario_argc >= 2 ? atoi(port_test::scenario_argv[1]) : 20;
  port_mem_init(port_mem_default_size);
  CLAY_SOURCE out;
  clock_t best = 0;
  for (int r = 0; r < rounds; r++) {
    // Every round starts with the arena in the same state. The release stands after the clock is
    // read, so it is not part of the measured time.
    MEM_FRAME mark;
    flGetFrame(&mark);
    clock_t start = clock();
    int32_t built = plAMOCreateClayFromImage(&out, port_addr(big), 0);
    clock_t spent = clock() - start;
    flReleaseFrame(&mark);
    ASSERT_EQ(built, 1);
    // The shortest round is kept, as the one least disturbed by other work on the machine. best
    // starts at 0, so the first round has to be taken without comparing.
    if (r == 0 || spent < best) best = spent;
  }
  // The counts are fields of out itself and stay readable after the arena release. Ticks become
  // milliseconds: 2500 ticks at 1000000 per second print as 2.500.
  printf("amo conversion: %d vertices, %d primitives, best of %d: %.3f ms\n", out.vertices, out.primitives, rounds,
         1000.0 * static_cast<double>(best) / CLOCKS_PER_SEC);
}
