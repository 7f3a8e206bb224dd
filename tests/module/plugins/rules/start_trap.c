// A rule module whose constructor writes a game table and then divides by zero: the loader
// refuses the pack, and the table keeps the bytes the disc gave it.
extern unsigned char xor_tbl01[];
static volatile int zero;

// The division as the instruction itself: in C the compiler may fold a division by zero away.
static int divide(int a, int b) {
  int r;
  __asm__("local.get %1\n\tlocal.get %2\n\ti32.div_s\n\tlocal.set %0" : "=r"(r) : "r"(a), "r"(b));
  return r;
}

__attribute__((constructor)) static void spoil(void) {
  xor_tbl01[16] = 0x99;
  xor_tbl01[17] = (unsigned char)divide(1, zero);
}

void atck_calc(void* player) { (void)player; }
