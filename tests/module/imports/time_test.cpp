// Clock, date, sleep, local-time and heap imports called raw.
#include "tests/module/framework/module_test.h"
#include "tests/module/imports/imports_fixture.h"

using namespace imports_test;

namespace {

uint64_t monotonic_ns() {
  uint64_t t = 0;
  port_host_clock_time_get(1, 0, &t);
  return t;
}

}  // namespace

TEST(imports_time, clock_ids) {
  uint64_t t = 0x1234;
  EXPECT_EQ(port_host_clock_time_get(4, 0, &t), 28);
  EXPECT_EQ(port_host_clock_time_get(-1, 0, &t), 28);
  EXPECT_EQ(t, 0x1234u);
  for (int32_t id = 1; id <= 3; id++) {
    CASE("monotonic id", id);
    uint64_t a = 0, b = 0;
    EXPECT_EQ(port_host_clock_time_get(id, 1, &a), 0);
    EXPECT_EQ(port_host_clock_time_get(id, 1, &b), 0);
    EXPECT_TRUE(a > 0 && b >= a);
  }
  CASE(nullptr, 0);
  // Real time and the date agree, and the date is in whole milliseconds.
  uint64_t real = 0;
  EXPECT_EQ(port_host_clock_time_get(0, 0, &real), 0);
  double date = port_host_date_now();
  EXPECT_EQ(date, static_cast<double>(static_cast<int64_t>(date)));
  int64_t apart = static_cast<int64_t>(date) - static_cast<int64_t>(real / 1000000);
  EXPECT_TRUE(apart >= 0 && apart < 2000);
  EXPECT_TRUE(real > 1600000000ull * 1000000000ull);
}

TEST(imports_time, sleep_waits_only_for_positive_times) {
  // The test runs paced: PORT_NO_PACE is not set for the module tests.
  uint64_t start = monotonic_ns();
  const double nothing[] = {0.0, -5.0, __builtin_nan(""), -__builtin_inf()};
  for (double ms : nothing) port_host_sleep_ms(ms);
  EXPECT_TRUE(monotonic_ns() - start < 5000000000ull);
  start = monotonic_ns();
  port_host_sleep_ms(25.5);
  EXPECT_TRUE(monotonic_ns() - start >= 25500000ull);
  start = monotonic_ns();
  port_host_sleep_ms(1002);
  EXPECT_TRUE(monotonic_ns() - start >= 1002000000ull);
}

TEST(imports_time, localtime_words_and_failure) {
  int32_t words[11];
  for (int32_t& w : words) w = -77;
  ASSERT_EQ(port_host_localtime(86400 * 365, words), 0);
  // 1971-01-01 00:00 UTC; whatever the zone, the fields are in range and agree with the offset.
  EXPECT_TRUE(words[0] >= 0 && words[0] <= 60);
  EXPECT_TRUE(words[1] >= 0 && words[1] < 60);
  EXPECT_TRUE(words[2] >= 0 && words[2] < 24);
  EXPECT_TRUE(words[4] == 0 || words[4] == 11);
  EXPECT_TRUE(words[5] == 71 || words[5] == 70);
  EXPECT_TRUE(words[8] == 0 || words[8] == 1);
  int64_t local_seconds = words[2] * 3600 + words[1] * 60 + words[0];
  int64_t expected = ((words[9] % 86400) + 86400) % 86400;
  EXPECT_EQ(local_seconds, expected);
  EXPECT_EQ(words[10], -77);

  for (int32_t& w : words) w = -77;
  EXPECT_EQ(port_host_localtime(0x7FFFFFFFFFFFFFFFll, words), 1);
  EXPECT_EQ(words[0], -77);
}

TEST(imports_process, resize_heap_grows_by_the_first_factor_and_refuses_above_two_gibibytes) {
  uint64_t before = __builtin_wasm_memory_size(0) * 65536ull;
  uint32_t request = static_cast<uint32_t>(before + 1);
  // Grows to 1.2 x the current size (below request + 96 MiB), in whole 64 KiB pages.
  uint64_t target = static_cast<uint64_t>(static_cast<double>(before) * 1.2);
  if (target > request + 100663296ull) target = request + 100663296ull;
  if (target < request) target = request;
  target = (target + 65535) / 65536 * 65536;
  EXPECT_EQ(port_host_resize_heap(request), 1);
  EXPECT_EQ(__builtin_wasm_memory_size(0) * 65536ull, target);
  EXPECT_EQ(port_host_resize_heap(0x80000001u), 0);
  EXPECT_EQ(__builtin_wasm_memory_size(0) * 65536ull, target);
}
