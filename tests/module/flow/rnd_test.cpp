// The game's random generator: its sequence from the seed, its carry past 8 bits and its cycle.
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/system_work.h"
#include "tests/module/framework/module_test.h"

TEST(rnd, sequence_from_the_seed) {
  RndInit();
  EXPECT_EQ(Krnd1, 195);
  EXPECT_EQ(Krnd0, 1);
  // Each result is the previous Krnd1 plus the new Krnd0, low byte only: 195 + 5 = 200, and 217 +
  // 53 = 270 gives 14.
  const uint32_t results[] = {200, 217, 14, 173, 140, 42};
  const uint8_t krnd0[] = {5, 17, 53, 159, 223, 158};
  for (int32_t i = 0; i < 6; i++) {
    CASE("call", i);
    EXPECT_EQ(Rnd(), results[i]);
    EXPECT_EQ(Krnd1, results[i]);
    EXPECT_EQ(Krnd0, krnd0[i]);
  }
}

TEST(rnd, step_past_eight_bits_keeps_the_low_byte) {
  Krnd0 = 255;
  Krnd1 = 255;  // t = 767
  // 767 leaves 255 in Krnd0, then 255 + 255 = 510 leaves 254.
  EXPECT_EQ(Rnd(), 254u);
  EXPECT_EQ(Krnd0, 255);
  EXPECT_EQ(Krnd1, 254);
}

TEST(rnd, seed_lies_on_a_cycle_of_43534_states) {
  RndInit();
  int32_t n = 0;
  // Steps before testing, since the state starts on the seed. Two bytes hold 65536 states, so the
  // 70000 bound only stops a seed that never recurs.
  do {
    Rnd();
    n++;
  } while (!(Krnd0 == 1 && Krnd1 == 195) && n < 70000);
  EXPECT_EQ(n, 43534);
}

TEST(rnd, second_name_draws_from_the_same_sequence) {
  RndInit();
  EXPECT_EQ(Rnd(), 200u);
  // Must continue the run 200, 217, 14 from the shared state bytes.
  EXPECT_EQ(Rnd_copy(), 217u);
  EXPECT_EQ(Rnd(), 14u);
}
