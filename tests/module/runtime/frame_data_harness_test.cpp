// The frame-data harness's move lists and the pad pipe's commands: what each text gives, what is
// refused and where, and a mutation run of both readers with the text at the very end of module
// memory, so that a read past its end traps.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "port/runtime/frame_data_harness.h"
#include "port/runtime/module_address.h"
#include "port/runtime/pad_pipe.h"
#include "tests/module/framework/module_test.h"

namespace {

port_fd_list parsed;

// The list as text: "gap:word*frames,...|word*frames,...;" per move.
void describe(const port_fd_list& l, char* out, size_t size) {
  size_t used = 0;
  out[0] = 0;
  for (uint32_t m = 0; m < l.move_count; m++) {
    const port_fd_move& mv = l.moves[m];
    used += snprintf(out + used, size - used, "%d:", mv.gap);
    for (uint32_t t = mv.first; t < mv.end; t++) {
      if (t == mv.first_opponent) used += snprintf(out + used, size - used, "|");
      used += snprintf(out + used, size - used, "%x*%u%s", l.tokens[t].word, l.tokens[t].frames,
                       t + 1 < mv.end && t + 1 != mv.first_opponent ? "," : "");
    }
    used += snprintf(out + used, size - used, ";");
  }
}

// A fresh page past the end of module memory holds the text, ending at the last byte.
char* text_at_memory_end(const char* text, size_t length) {
  static uint8_t* page;
  if (!page) {
    uint64_t end = port_memory_end();
    if (__builtin_wasm_memory_grow(0, 1) == static_cast<size_t>(-1)) return nullptr;
    page = port_at<uint8_t>(static_cast<uint32_t>(end));
  }
  char* at = reinterpret_cast<char*>(page) + 65536 - length - 1;
  memcpy(at, text, length);
  at[length] = 0;
  return at;
}

uint32_t next_random(uint32_t* state) {
  *state = *state * 1664525u + 1013904223u;
  return *state >> 8;
}

}  // namespace

TEST(frame_data_harness, move_lists) {
  struct row {
    const char* text;
    const char* moves;  // describe() of the result, or nullptr for a refusal
    const char* bad;    // where the refusal points
  };
  const row rows[] = {
      {"40/20x3,200", "40:20*3,200*1;", nullptr},
      {"40|80x10", "-1:40*1|80*10;", nullptr},
      {"20xw", "-1:20*0;", nullptr},
      {"20x0|", "-1:20*0;", nullptr},  // "|" with nothing after it: no opponent tokens
      {"-5/10;7/20|,80,80x2", "-5:10*1;7:20*1|80*1,80*2;", nullptr},
      {"1/;;2/FFFF", "2:ffff*1;", nullptr},  // moves without tokens are dropped
      {"", "", nullptr},
      {"20,zz", nullptr, "zz"},
      {"20,,30", nullptr, ",30"},
      {"10000", nullptr, "10000"},        // a word past 16 bits
      {"20x-3", nullptr, "-3"},           // a negative frame count
      {"20x99999999999", nullptr, "99999999999"},
      {"20x", nullptr, ""},
      {"a/20", nullptr, "a/20"},
      {"99999999999/20", nullptr, "99999999999/20"},
      {"20 ,30", nullptr, " ,30"},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.text, i++);
    const char* bad = nullptr;
    int32_t result = port_fd_parse(r.text, -1, &parsed, &bad);
    if (r.moves) {
      EXPECT_EQ(result, 0);
      char got[256];
      describe(parsed, got, sizeof got);
      EXPECT_STREQ(got, r.moves);
    } else {
      EXPECT_EQ(result, -1);
      EXPECT_STREQ(bad ? bad : "(none)", r.bad);
    }
  }
}

TEST(frame_data_harness, lists_past_the_capacities_are_cut) {
  static char text[20000];
  size_t used = 0;
  for (int m = 0; m < 300; m++) used += snprintf(text + used, sizeof text - used, "%d/20;", m);
  const char* bad = nullptr;
  EXPECT_EQ(port_fd_parse(text, -1, &parsed, &bad), 0);
  EXPECT_EQ(parsed.move_count, fd_move_capacity);
  EXPECT_EQ(parsed.moves[255].gap, 255);

  used = snprintf(text, sizeof text, "5/");
  for (int t = 0; t < 5000; t++) used += snprintf(text + used, sizeof text - used, "%x,", t & 0xFFF);
  snprintf(text + used, sizeof text - used, ";6/20");
  EXPECT_EQ(port_fd_parse(text, -1, &parsed, &bad), 0);
  EXPECT_EQ(parsed.token_count, fd_token_capacity);
  EXPECT_EQ(parsed.move_count, 1u);
  EXPECT_EQ(parsed.moves[0].end, fd_token_capacity);
  EXPECT_EQ(parsed.tokens[4095].word, 4095u);
}

TEST(pad_pipe, commands) {
  struct row {
    const char* line;
    int32_t kind;
    uint32_t a, b;
  };
  const row rows[] = {
      {"r 37c780 40\n", pad_pipe_read, 0x37c780, 0x40}, {"r 0 0\n", pad_pipe_read, 0, 0},
      {"p 20 0\n", pad_pipe_play, 0x20, 0},            {"p ffff 8000", pad_pipe_play, 0xffff, 0x8000},
      {"q\n", pad_pipe_quit, 0, 0},                    {"quit", pad_pipe_quit, 0, 0},
      {"bogus\n", pad_pipe_bad, 0, 0},                 {"r 10\n", pad_pipe_bad, 0, 0},
      {"p\n", pad_pipe_bad, 0, 0},                     {"\n", pad_pipe_bad, 0, 0},
      {"", pad_pipe_bad, 0, 0},
      // A shot's flip is decimal, as the screenshots' names are; b is where the path begins.
      {"s 120 shot_0120.ppm\n", pad_pipe_shot, 120, 6}, {"s 7 a b", pad_pipe_shot, 7, 4},
      {"s 12\n", pad_pipe_bad, 0, 0},                    {"s 12 \n", pad_pipe_bad, 0, 0},
      {"s  12 x\n", pad_pipe_bad, 0, 0},                 {"s 1a x\n", pad_pipe_bad, 0, 0},
      {"s 4294967296 x\n", pad_pipe_bad, 0, 0},          {"sx 1 x\n", pad_pipe_bad, 0, 0},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.line, i++);
    uint32_t a = 0, b = 0;
    EXPECT_EQ(pad_pipe_command(r.line, &a, &b), r.kind);
    if (r.kind == pad_pipe_read || r.kind == pad_pipe_play || r.kind == pad_pipe_shot) {
      EXPECT_EQ(a, r.a);
      EXPECT_EQ(b, r.b);
    }
  }
}

// Mutations of good texts, each placed so that its end is the end of module memory: a reader
// that looks past the text traps the test.
TEST(frame_data_harness, mutated_lists_and_commands_never_read_past_the_text) {
  const char* seeds[] = {"40/20x3,200;10/80xw|20x5,40", "p 20 0\n", "r 37c780 40\n", "-3/ffff,1x0;;|", "q",
                         "s 40 shot.ppm\n"};
  const char alphabet[] = "0123456789abcdefxw/;,|- rpqs\nZ";
  uint32_t state = 12345;
  uint32_t refused = 0, read = 0;
  for (uint32_t round = 0; round < 20000; round++) {
    char text[64];
    const char* seed = seeds[round % (sizeof seeds / sizeof seeds[0])];
    size_t n = strlen(seed);
    memcpy(text, seed, n);
    uint32_t edits = 1 + next_random(&state) % 4;
    for (uint32_t e = 0; e < edits; e++) {
      uint32_t what = next_random(&state) % 3;
      uint32_t at = n ? next_random(&state) % n : 0;
      char c = alphabet[next_random(&state) % (sizeof alphabet - 1)];
      if (what == 0 && n) {
        text[at] = c;
      } else if (what == 1 && n < sizeof text - 1) {
        memmove(text + at + 1, text + at, n - at);
        text[at] = c;
        n++;
      } else if (n) {
        memmove(text + at, text + at + 1, n - at - 1);
        n--;
      }
    }
    char* placed = text_at_memory_end(text, n);
    ASSERT_TRUE(placed != nullptr);
    const char* bad = nullptr;
    if (port_fd_parse(placed, -1, &parsed, &bad) != 0) {
      refused++;
      ASSERT_TRUE(bad >= placed && bad <= placed + n);
    } else {
      read++;
    }
    uint32_t a, b;
    int32_t kind = pad_pipe_command(placed, &a, &b);
    ASSERT_TRUE(kind >= pad_pipe_read && kind <= pad_pipe_bad);
  }
  // Both outcomes occur, so the run reached the refusals as well as whole lists.
  EXPECT_TRUE(refused > 0 && read > 0);
}
