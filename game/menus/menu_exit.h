// The menu modes' common exit to the mode select.
#pragma once

extern "C" void demo_exit_sub();
