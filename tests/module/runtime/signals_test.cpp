/*
 * Checks that installing a signal handler fills in the record and saves the old one, and that
 * delivery with no handler answers -1.
 */
#include "port/runtime/signals.h"
#include "port/runtime/slot_call.h"
#include "tests/module/framework/module_test.h"

TEST(signals, install_writes_the_record_and_keeps_the_previous) {
  port_signal_records[11] = {1234, 0xFFull, 1, 0};
  port_signal_install(11);
  EXPECT_EQ(port_signal_records[11].handler, port_slot_of(&port_signal_report));
  EXPECT_EQ(port_signal_records[11].mask, 0ull);
  EXPECT_EQ(port_signal_records[11].flags, 0x10000000u);
  EXPECT_EQ(port_signal_previous[11].handler, 1234u);
  EXPECT_EQ(port_signal_previous[11].mask, 0xFFull);
  port_signal_records[11] = port_signal_previous[11] = {};
}

// Installing 65 or -1 has no expectation after it; the calls only have to return without trapping.
TEST(signals, nothing_installed_delivers_nothing) {
  EXPECT_EQ(port_signal_deliver(12), -1);
  EXPECT_EQ(port_signal_deliver(0), -1);
  EXPECT_EQ(port_signal_deliver(65), -1);
  port_signal_install(65);
  port_signal_install(-1);
}
