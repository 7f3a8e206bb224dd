// walk_crawl.c with a third of its outer list: the game's walks over it take about 200 M steps a
// frame, a lighter crawl than walk_crawl's for the paced run's rate to be read at two strengths.
#define OUTER 100u
#include "walk_crawl.c"
