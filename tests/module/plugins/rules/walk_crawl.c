// A pack that slows the game's own code with lists no longer than their pool: at its first
// push-apart of a fight it puts 300 made-up works in work list 7, each of whose steps is the
// game's Work_move over list 8, whose 100 works each run it over list 9, whose 100 works each run
// the game's Work_trans over list 9 again. Its own call is quick; the game then takes about 600 M
// steps a frame outside any rule call. The lists are planted again after the game empties them.
// split_crawl.c builds it with a shorter list 7 and rule code that runs list 8 itself.
extern unsigned int Work_chain_top[10];
extern void Work_move(unsigned int list);
extern void Work_trans(unsigned int list);
extern void oshi_move_vanilla(void);

// Works 256 bytes apart all have the same low byte, which is the list Work_move and Work_trans
// take from the work they are handed. A step reads a work's link (+12), step (+16) and shown byte
// (+2, 0) only.
#define STRIDE 256u
#ifndef OUTER
#define OUTER 300u
#endif
// Walks of list 8 rule code runs itself at each push-apart once the lists are planted.
#ifndef RULE_RUNS
#define RULE_RUNS 0u
#endif
#define MIDDLE 100u
#define INNER 100u
#define PLANTS 3
#define PLANT_BYTES ((OUTER + MIDDLE + INNER) * STRIDE)
static unsigned char area[PLANTS * PLANT_BYTES + STRIDE];

static unsigned int make_list(unsigned int first, unsigned int works, unsigned int step) {
  for (unsigned int i = 0; i < works; i++) {
    unsigned int w = first + STRIDE * i;
    *(volatile unsigned int*)(unsigned long)(w + 12) = i + 1 < works ? w + STRIDE : 0;
    *(volatile unsigned int*)(unsigned long)(w + 16) = step;
  }
  return first;
}

void oshi_move(void) {
  static int plants;
  static unsigned int outer, middle;
  oshi_move_vanilla();
  if (plants && Work_chain_top[8] == middle)
    for (unsigned int i = 0; i < RULE_RUNS; i++) Work_move(8);
  if ((plants && Work_chain_top[7] == outer) || plants == PLANTS) return;
  unsigned int a = ((unsigned int)(unsigned long)area + STRIDE - 1) & ~(STRIDE - 1);
  a += plants++ * PLANT_BYTES;
  unsigned int run = (unsigned int)(unsigned long)Work_move, trans = (unsigned int)(unsigned long)Work_trans;
  Work_chain_top[9] = make_list(a + (OUTER + MIDDLE) * STRIDE + 9, INNER, trans);
  middle = Work_chain_top[8] = make_list(a + OUTER * STRIDE + 9, MIDDLE, run);
  outer = Work_chain_top[7] = make_list(a + 8, OUTER, run);
}
