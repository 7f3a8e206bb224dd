// Pad scripts and sticks files: what the recorder writes, what the replay reader accepts and
// refuses, and that a written recording reads back frame for frame.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "host/input/pad_script.h"

namespace {

// One frame of input for both players: a button word each, then four stick bytes for player 1 and
// four for player 2.
struct sample {
  uint32_t buttons[2];
  uint8_t sticks[8];
};

// 0x80 is a stick axis at rest, so this is a frame with only the given buttons held.
sample centred(uint32_t b1 = 0, uint32_t b2 = 0) {
  sample s{{b1, b2}, {}};
  memset(s.sticks, 0x80, 8);
  return s;
}

// Runs a writer on a temporary file and returns the bytes it wrote. The writers work on the
// descriptor, past the FILE buffer, so the size comes from lseek and pread reads from offset 0
// wherever the writer left the position.
std::string write_with(size_t (*write)(const host_pad_recording_lists&, int), const host_pad_recording_lists& r) {
  FILE* f = tmpfile();
  write(r, fileno(f));
  std::string out(static_cast<size_t>(lseek(fileno(f), 0, SEEK_END)), 0);
  out.resize(static_cast<size_t>(pread(fileno(f), out.data(), out.size(), 0)));
  fclose(f);
  return out;
}
// Default arguments are no part of a function pointer's type, so the writer with its optional
// failure flag needs this wrapper to fit write_with.
size_t script_writer(const host_pad_recording_lists& r, int fd) { return host_recording_write_script(r, fd); }
// The 0 only fills the signature; write_with ignores it.
size_t sticks_writer(const host_pad_recording_lists& r, int fd) {
  host_recording_write_sticks(r, fd);
  return 0;
}

// The recording of frames 1..samples.size().
host_pad_recording_lists record(const std::vector<sample>& samples) {
  // Frames count from 1, so samples[i] is frame i + 1. The caller releases the result with
  // host_recording_free.
  host_pad_recording_lists r;
  for (size_t i = 0; i < samples.size(); i++)
    host_recording_add(&r, static_cast<uint32_t>(i + 1), samples[i].buttons, samples[i].sticks);
  return r;
}

// The samples of frames 1..count with button words b1/b2 on the frames [from, to).
std::vector<sample> held(uint32_t count, uint32_t from, uint32_t to, uint32_t b1, uint32_t b2) {
  // The end is exclusive: held(30, 10, 20, ...) presses on frames 10 to 19, ten frames. An end
  // beyond count holds to the last frame, and from == to presses nothing.
  std::vector<sample> s;
  for (uint32_t f = 1; f <= count; f++) s.push_back(f >= from && f < to ? centred(b1, b2) : centred());
  return s;
}

// Returns null when the text was accepted, else the reason for refusing it. The const_cast is
// sound because the stream is opened for reading only.
const char* read_pads(const std::string& text, host_replay_table* t) {
  // fmemopen refuses an empty buffer.
  FILE* f = text.empty() ? tmpfile() : fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
  const char* reason = host_replay_read_pads(f, t);
  fclose(f);
  return reason;
}
// May be given a table that read_pads has already filled; the sticks are then added to it.
const char* read_sticks(const std::string& text, host_replay_table* t) {
  FILE* f = text.empty() ? tmpfile() : fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
  const char* reason = host_replay_read_sticks(f, t);
  fclose(f);
  return reason;
}
// Turns the null of success into "ok", so a failed comparison prints the reason.
std::string why(const char* reason) { return reason ? reason : "ok"; }

TEST(PadRecording, HeldOnBothPadsIsOneEntryOnOnePadHasItsPort) {
  struct row {
    uint32_t b1, b2;
    const char* script;
  };
  // An entry is FRAME:BUTTONS:COUNT with the buttons in hex, and :PORT only when the two pads
  // differ. Different buttons over the same frames therefore take two entries, port 0 first.
  for (row r : {row{0x4000, 0x4000, "10:4000:10"}, row{0x4000, 0, "10:4000:10:0"}, row{0, 0x10, "10:10:10:1"},
                row{0x8, 0x1000, "10:8:10:0,10:1000:10:1"}}) {
    host_pad_recording_lists rec = record(held(30, 10, 20, r.b1, r.b2));
    EXPECT_EQ(write_with(script_writer, rec), r.script);
    // The last frame is 30 although nothing changes after the release on 20.
    EXPECT_EQ(rec.last_frame, 30u);
    host_recording_free(&rec);
  }
}

TEST(PadRecording, OnePlayersReleaseIsKeptWhileTheOtherHolds) {
  std::vector<sample> s = held(40, 10, 30, 0x20, 0);
  for (uint32_t f = 15; f < 20; f++) s[f - 1].buttons[1] = 0x20;  // both hold 15-19
  host_pad_recording_lists rec = record(s);
  // Player 1 holds frames 10 to 29 throughout, yet the hold is split where player 2 joins and
  // leaves: 5 + 5 + 10 = 20 frames. The middle entry has no port as it stands for both.
  EXPECT_EQ(write_with(script_writer, rec), "10:20:5:0,15:20:5,20:20:10:0");
  host_recording_free(&rec);
}

TEST(PadRecording, StillHeldAtTheEndLastsToTheLastFrame) {
  // The hold runs past the 12 frames, so no release is ever recorded and the last frame has to
  // close the entry: 1 to 12 is a count of 12.
  host_pad_recording_lists rec = record(held(12, 1, 99, 0x1, 0x1));
  EXPECT_EQ(write_with(script_writer, rec), "1:1:12");
  host_pad_recording_lists none = record(held(12, 1, 1, 0, 0));
  EXPECT_EQ(write_with(script_writer, none), "");
  EXPECT_EQ(write_with(sticks_writer, none), "");
  host_recording_free(&rec);
  host_recording_free(&none);
}

TEST(PadRecording, AFailedWriteIsReported) {
  host_pad_recording_lists rec = record(held(30, 10, 20, 1, 1));
  // /dev/full opens normally and fails every write with "no space left". The writer still returns
  // 1 for this one-entry recording, so the flag is what tells of the failure.
  int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  bool failed = false;
  EXPECT_EQ(host_recording_write_script(rec, full, &failed), 1u);
  EXPECT_TRUE(failed);
  close(full);
  host_recording_free(&rec);
}

TEST(PadRecording, WrittenRecordingReplaysFrameForFrame) {
  // Enough changes to make both lists grow past their first 4096 entries.
  std::vector<sample> s;
  // A fixed seed gives the same recording on each run; the unsigned arithmetic wraps by
  // definition. The low bits of such a generator repeat quickly, hence the shifts below.
  uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u; };
  for (int f = 1; f <= 30000; f++) {
    // Each frame starts as a copy of the one before, so values last until changed. About a third
    // of the frames change buttons and a fifth a stick byte: some 10000 and 6000 changes, well
    // over 4096.
    sample x = f > 1 ? s.back() : centred();
    uint32_t r = next() >> 8;
    if (r % 3 == 0) x.buttons[r % 2] = (next() >> 9) & 0xFFFF;
    if (r % 5 == 0) x.sticks[(r >> 4) % 8] = static_cast<uint8_t>(next() >> 20);
    s.push_back(x);
  }
  host_pad_recording_lists rec = record(s);
  std::string pads = write_with(script_writer, rec);
  std::string sticks = write_with(sticks_writer, rec);
  ASSERT_GT(rec.button_count, 4096u);
  ASSERT_GT(rec.stick_count, 4096u);
  EXPECT_EQ(pads.find_first_of(" \n"), std::string::npos);
  host_replay_table t;
  ASSERT_EQ(why(read_pads(pads, &t)), "ok");
  // The sticks go into the table the pads were read into, so one lookup yields both.
  ASSERT_EQ(why(read_sticks(sticks, &t)), "ok");
  for (uint32_t f = 1; f <= s.size(); f++) {
    uint32_t b[2];
    uint8_t st[8];
    host_replay_lookup(t, f, b, st);
    ASSERT_EQ(b[0], s[f - 1].buttons[0]) << f;
    ASSERT_EQ(b[1], s[f - 1].buttons[1]) << f;
    ASSERT_EQ(memcmp(st, s[f - 1].sticks, 8), 0) << f;
  }
  // Past the end: released and centred.
  uint32_t b[2];
  uint8_t st[8];
  host_replay_lookup(t, 50000, b, st);
  EXPECT_EQ(b[0] | b[1], 0u);
  EXPECT_EQ(st[0], 0x80);
  EXPECT_EQ(st[7], 0x80);
  host_replay_free(&t);
  host_recording_free(&rec);
}

TEST(PadReplay, ReadsAndRefusals) {
  struct row {
    const char* text;
    const char* reason;
  };
  // One trailing space, comma or line end is accepted, a tab is not. A flip may reach frame
  // 10368000 but not pass it: 10367999 + 1 fits, 0 + 10368001 does not. 4294967295 + 1 would wrap
  // to 0 in 32 bits, and the twenty nines exceed even 64, so neither may slip through as a small
  // number.
  const row rows[] = {
      {"", "ok"},
      {"10:ff:5", "ok"},
      {"10:ff:5\r\n", "ok"},
      {"10:ff:5 ", "ok"},
      {"10:ff:5,", "ok"},
      {"10:ff:5\t", "not a pad script"},
      {"10:ff:5,\t", "not a pad script"},
      {"10:ff", "not a pad script"},
      {"10:ff:5;", "not a pad script"},
      {"10:ff:5,,1:1:1", "not a pad script"},
      {"0:1:10368000", "ok"},
      {"10367999:1:1", "ok"},
      {"0:1:10368001", "flip out of range"},
      {"4294967295:1:1", "flip out of range"},
      {"99999999999999999999:1:1", "flip out of range"},
      {"1:1:2:x", "bad port"},
      {"1:1:2:", "bad port"},
  };
  for (const row& r : rows) {
    host_replay_table t;
    EXPECT_EQ(why(read_pads(r.text, &t)), r.reason) << r.text;
    // The table is freed after a refusal too.
    host_replay_free(&t);
  }
}

TEST(PadReplay, PortsAndTableEdges) {
  host_replay_table t;
  // Overlapping entries are ORed together, and a port other than 0 or 1 means both. On frame 4 the
  // first entry is over, so player 1 has 0x40 | 1 = 0x41 and player 2 has 0x20 | 0x40 | 1 = 0x61.
  ASSERT_EQ(why(read_pads("2:10:2:0,3:20:2:1,4:40:1:5,0:1:10368000", &t)), "ok");
  ASSERT_EQ(t.count, 10368000u);
  uint32_t b[2];
  uint8_t st[8];
  struct row {
    uint32_t frame, b1, b2;
  };
  for (row r : {row{1, 1, 1}, row{2, 0x11, 1}, row{3, 0x11, 0x21}, row{4, 0x41, 0x61}, row{5, 1, 1}, row{10367999, 1, 1},
                row{10368000, 0, 0}}) {
    host_replay_lookup(t, r.frame, b, st);
    EXPECT_EQ(b[0], r.b1) << r.frame;
    EXPECT_EQ(b[1], r.b2) << r.frame;
  }
  host_replay_free(&t);
}

TEST(PadReplay, SticksFile) {
  struct row {
    const char* text;
    const char* reason;
  };
  // A line is FRAME:PORT:COUNT and four stick bytes as eight hex digits. Port 2 is refused here,
  // where a pad script would take it for both players, and a tab before the line end is accepted.
  // The frame limit is shared: 5 + 10367996 = 10368001 is one too many.
  const row rows[] = {
      {"1:0:3:00ff1080\n2:1:1:01020304\n", "ok"},
      {"1:0:3:00ff1080", "ok"},
      {"1:2:3:00ff1080\n", "bad port"},
      {"0:0:10368000:80808080\n", "ok"},
      {"1:0:10368000:80808080\n", "flip out of range"},
      {"5:0:10367996:80808080\n", "flip out of range"},
      {"1:0:3:00ff1080\nx", "bad line"},
      {"1:0:3:00ff10\n", "bad line"},
      {"1:0:3:00ff1080\t\n", "ok"},
  };
  for (const row& r : rows) {
    host_replay_table t;
    EXPECT_EQ(why(read_sticks(r.text, &t)), r.reason) << r.text;
    host_replay_free(&t);
  }
  host_replay_table t;
  ASSERT_EQ(why(read_sticks("1:0:3:00ff1080\n2:1:1:01020304\n", &t)), "ok");
  uint32_t b[2];
  uint8_t st[8];
  // Frame 2 lies in both entries: port 0 fills bytes 0 to 3, port 1 bytes 4 to 7.
  host_replay_lookup(t, 2, b, st);
  const uint8_t want[8] = {0x00, 0xff, 0x10, 0x80, 0x01, 0x02, 0x03, 0x04};
  EXPECT_EQ(memcmp(st, want, 8), 0);
  host_replay_free(&t);
}

TEST(PadReplay, SticksFileBesideTheReplay) {
  char out[64];
  struct row {
    const char* replay;
    const char* sticks;
  };
  // The name after the last '/' is replaced. A backslash does not separate folders, so the last
  // path counts as a bare file name.
  for (row r : {row{"reports/x/pad.txt", "reports/x/sticks.txt"}, row{"/pad.txt", "/sticks.txt"},
                row{"pad.txt", "sticks.txt"}, row{"C:\\runs\\pad.txt", "sticks.txt"}}) {
    host_replay_sticks_path(r.replay, out, sizeof out);
    EXPECT_STREQ(out, r.sticks) << r.replay;
  }
}

TEST(PadScript, EntriesHoldTheirFramesForTheirPorts) {
  // The script is evaluated straight from its text, without a table, and unlike the replay reader
  // this one does not refuse bad text: it stops at "junk", so the entry for frame 40 never
  // applies. On frame 22 the ports differ, 4 from the third entry and 2 from the second, which
  // lasts from 20 to 24. Port 7 stands for both.
  const char* script = "10:1:5,20:2:5:1,22:4:2:0,30:8:1:7,junk,40:8:1";
  struct row {
    uint32_t frame, b1, b2;
  };
  for (row r : {row{9, 0, 0}, row{10, 1, 1}, row{14, 1, 1}, row{15, 0, 0}, row{21, 0, 2}, row{22, 4, 2}, row{30, 8, 8},
                row{40, 0, 0}}) {
    uint32_t b[2];
    host_pad_script_eval(script, r.frame, b);
    EXPECT_EQ(b[0], r.b1) << r.frame;
    EXPECT_EQ(b[1], r.b2) << r.frame;
  }
}

}  // namespace
