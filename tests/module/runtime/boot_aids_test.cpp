// The boot test aids' own arithmetic: list and number reading of the switches, the normalised
// state hash, the pool's console addresses and the comparison that sorts the timing samples.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "port/runtime/boot_aids.h"
#include "port/runtime/boot_report.h"
#include "port/runtime/port_pool.h"
#include "tests/module/framework/module_test.h"

TEST(boot_aids, switch_lists_read_whole_decimal_items_only) {
  struct row { const char* list; uint32_t n; uint32_t matches; };
  const row rows[] = {
      {"1,10", 1, 1},      {"1,10", 10, 1},     {"1,10", 0, 0},          {"10", 1, 0},
      {"3,3", 3, 2},       {"x,,1a,3", 3, 1},   {"1a", 1, 0},            {" 5", 5, 0},
      {"4294967295", 4294967295u, 1},           {"4294967296", 0, 0},    {"", 0, 0},
      {"99999999999999999999,7", 7, 1},          {"-1", 4294967295u, 0},  {",", 0, 0},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.list, i++);
    uint32_t m = 99;
    EXPECT_EQ(port_list_holds(r.list, r.n, &m), r.matches != 0);
    EXPECT_EQ(m, r.matches);
  }
  EXPECT_FALSE(port_list_holds(nullptr, 0));
}

TEST(boot_aids, fnv1a_of_known_texts) {
  EXPECT_EQ(port_fnv1a64("", 0), 0xcbf29ce484222325ull);
  EXPECT_EQ(port_fnv1a64("a", 1), 0xaf63dc4c8601ec8cull);
  EXPECT_EQ(port_fnv1a64("foobar", 6), 0x85944171f73967e8ull);
}

TEST(boot_aids, state_hash_translates_only_the_words_it_should) {
  static uint8_t plain[64], expected[64];
  uint32_t shadow = port_guest_shadows[0].port_address, home = port_guest_shadows[0].address;
  auto put = [](uint8_t* p, uint32_t o, uint32_t v) { memcpy(p + o, &v, 4); };
  // Without a list every word but those at 12 and 16 is translated.
  memset(plain, 0, sizeof plain);
  put(plain, 0, shadow + 8);
  put(plain, 12, shadow + 8);
  put(plain, 20, 0x12345678);
  memcpy(expected, plain, sizeof plain);
  put(expected, 0, home + 8);
  EXPECT_EQ(port_state_hash(port_addr(plain), 64, nullptr), port_fnv1a64(expected, 64));
  // The last word counts only when it lies whole inside the count.
  EXPECT_EQ(port_state_hash(port_addr(plain), 3, nullptr), port_fnv1a64(plain, 3));
  // The source is never changed.
  uint32_t first;
  memcpy(&first, plain, 4);
  EXPECT_EQ(first, shadow + 8);

  // With a list only the listed offsets move, and a pool address becomes its console address.
  port_mem_alloc(64, 0);
  uint32_t pool_word = port_mem_arena.begin + 0x40;
  static uint8_t rec[1488], want[1488];
  memset(rec, 0, sizeof rec);
  put(rec, 20, pool_word);
  put(rec, 24, shadow);
  put(rec, 28, shadow);      // not in the list
  put(rec, 960, pool_word);  // only for character 0x23
  memcpy(want, rec, sizeof rec);
  put(want, 20, 0x800040);
  put(want, 24, home);
  EXPECT_EQ(port_state_hash(port_addr(rec), 1488, port_plw_pointers), port_fnv1a64(want, 1488));
  rec[1] = want[1] = 0x23;
  put(want, 960, 0x800040);
  EXPECT_EQ(port_state_hash(port_addr(rec), 1488, port_plw_pointers), port_fnv1a64(want, 1488));
}

TEST(boot_aids, console_addresses_of_the_pool) {
  port_mem_alloc(64, 0);
  const port_mem_arena_record& a = port_mem_arena;
  EXPECT_EQ(port_mem_guest_addr(a.begin), 0x800000u);
  EXPECT_EQ(port_mem_guest_addr(a.end - 1), a.end - 1 - a.begin + 0x800000u);
  EXPECT_EQ(port_mem_guest_addr(a.end), 0u);
  EXPECT_EQ(port_mem_guest_addr(a.begin - 1), 0u);
}

TEST(boot_report, doubles_compare_for_sorting) {
  double one = 1.0, two = 2.0, also_one = 1.0;
  EXPECT_EQ(guest_compare_doubles(&one, &two), -1);
  EXPECT_EQ(guest_compare_doubles(&two, &one), 1);
  EXPECT_EQ(guest_compare_doubles(&one, &also_one), 0);
}
