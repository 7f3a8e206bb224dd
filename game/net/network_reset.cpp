// The network state a soft reset clears: the key of the keyboard report and the disconnect step.
#include "data_symbols.h"

extern "C" void nwInit_WorkSoftReset() {
  kbd[2] = 0;
  net_cut_r_no = 0;
}
