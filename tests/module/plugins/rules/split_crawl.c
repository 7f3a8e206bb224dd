// A pack whose cost is split between its rule code and the game's walks over lists it made:
// walk_crawl.c with 120 made-up works in work list 7 for the game to walk, and rule code that
// itself runs the game's Work_move over list 8 (whose 100 works each run Work_trans over list 9's
// 100) 60 times a push-apart. Both costs are the same game steps, so their ratio holds on any
// machine: rule code under a third of the frames' time, under its own bound, the two together
// nearly all of it.
#define OUTER 120u
#define RULE_RUNS 60u
#include "walk_crawl.c"
