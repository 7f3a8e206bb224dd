// A pack that slows the game's own code with lists no longer than their pool: at its first
// push-apart of a fight it puts 300 made-up works in work list 7, each of whose steps is the
// game's Work_move over list 8, whose 300 works each run it over list 9, whose 300 works release
// nothing. Its own call is quick; the game then takes 27 M steps a frame outside any rule call.
extern unsigned int Work_chain_top[10];
extern void Work_move(unsigned int list);
extern void Push_work(void* work);
extern void oshi_move_vanilla(void);

#define WORKS 300
// Works 256 bytes apart all have the same low byte, which is the list Work_move takes from the
// work it is handed. A step reads a work's link (+12) and step (+16) only.
#define STRIDE 256u
static unsigned char area[3 * WORKS * STRIDE + 2 * STRIDE];

static unsigned int make_list(unsigned int first, unsigned int step) {
  for (unsigned int i = 0; i < WORKS; i++) {
    unsigned int w = first + STRIDE * i;
    *(volatile unsigned int*)(unsigned long)(w + 12) = i + 1 < WORKS ? w + STRIDE : 0;
    *(volatile unsigned int*)(unsigned long)(w + 16) = step;
  }
  return first;
}

void oshi_move(void) {
  static int planted;
  oshi_move_vanilla();
  if (planted) return;
  planted = 1;
  unsigned int a = ((unsigned int)(unsigned long)area + STRIDE - 1) & ~(STRIDE - 1);
  unsigned int run = (unsigned int)(unsigned long)Work_move, release = (unsigned int)(unsigned long)Push_work;
  Work_chain_top[9] = make_list(a + 2 * WORKS * STRIDE + 16, release);
  Work_chain_top[8] = make_list(a + WORKS * STRIDE + 9, run);
  Work_chain_top[7] = make_list(a + 8, run);
}
