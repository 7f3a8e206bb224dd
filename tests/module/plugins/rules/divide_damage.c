// A damage rule with a fault: its attack calculation divides by zero, so the first hit of a
// fight traps and ends the run.
extern short dm_buff;
static volatile int zero;

// The division as the instruction itself: in C the compiler may fold a division by zero away.
static int divide(int a, int b) {
  int r;
  __asm__("local.get %1\n\tlocal.get %2\n\ti32.div_s\n\tlocal.set %0" : "=r"(r) : "r"(a), "r"(b));
  return r;
}

void atck_calc(void* attacker) {
  (void)attacker;
  dm_buff = (short)divide(dm_buff, zero);
}
