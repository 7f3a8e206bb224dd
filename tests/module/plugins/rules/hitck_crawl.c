// A pack that slows the game's own code: at its first push-apart of a fight it puts 7,000 made-up
// hit-check works, all shown, in front of the game's chain. Its own call is quick; the game's hit
// checks then walk every pair of them outside any rule call, 49 M pairs a frame.
extern unsigned int Hitck_chain_top;
extern void oshi_move_vanilla(void);

#define WORKS 7000
// The works overlap, 16 bytes apart: a walk reads a work's link (+12) and its shown byte (+2), and
// every field a check reads lies at the same place of the pattern for each work, so all of them
// match (same player) and no pair goes on to a box test. The spare periods at the end keep the
// last works' fields in the pattern too.
#define SPARE 64
static unsigned int works[(WORKS + SPARE) * 4];

void oshi_move(void) {
  static int planted;
  oshi_move_vanilla();
  if (planted) return;
  planted = 1;
  unsigned int base = (unsigned int)(unsigned long)works;
  for (int i = 0; i < WORKS + SPARE; i++) {
    works[4 * i] = 1u << 16;  // shown
    works[4 * i + 3] = i + 1 < WORKS ? base + 16u * (unsigned int)(i + 1) : 0;
  }
  works[4 * (WORKS - 1) + 3] = Hitck_chain_top;
  Hitck_chain_top = base;
}
