// The console pad library replacements: the set-up sequence of each pad, the conversion of raw
// blocks into tarpad_root, and the console services' answers.
#include "data_symbols.h"
#include "port/pads/pad_stick.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/pads/pad_fixture.h"

using namespace pad_test;

namespace {

// The library as start-up leaves it, on the scripted host (live input off: keys only).
struct fresh_library : scripted_host {
  // The scripted_host base is built first, so the key, stick and forced-state words are at rest
  // and the scripted host is in place before the library is cleared and set up.
  fresh_library() {
    ps2PADWorkClear();
    memset(&MtapPort, 0, sizeof MtapPort);
    tarPADInit();
  }
};

void reads(int n) {
  for (int i = 0; i < n; i++) tarPADRead();
}

// A reference into the live table, so the same call shows new values after each read.
const TARPAD_REC& pad(int n) { return tarpad_root.pads[n]; }

// A raw block as the test aids hand it over.
PAD_RAW_DATA raw_block(uint8_t id, uint16_t held) {
  PAD_RAW_DATA b = {};
  b.id = id;
  // Held buttons are 0 bits in a raw block, the low byte of the word first. For 0x1000 held, the
  // inverse 0xEFFF gives 0xFF here and 0xEF in the next byte.
  b.buttons[0] = static_cast<uint8_t>(~held);
  b.buttons[1] = static_cast<uint8_t>(~held >> 8);
  // 0x80 is the rest position of an axis; a stick value is the byte less 128.
  b.right_x = b.right_y = b.left_x = b.left_y = 0x80;
  return b;
}

}  // namespace

TEST(pad_library, setup_sequence_takes_ten_reads) {
  fresh_library lib;
  port_pad_set_keys(0, pad_host_cross);
  for (int n = 1; n <= 9; n++) {
    CASE("read", n);
    tarPADRead();
    EXPECT_EQ(pad(0).state, pad_state_busy);
    EXPECT_EQ(pad(1).state, pad_state_busy);
  }
  CASE(nullptr, 0);
  // The id and the motors are already settled after the ninth read, while the record still reports
  // busy.
  EXPECT_EQ(MtapPort.ports[0].id, 0x79);
  EXPECT_EQ(pad(0).motors_ready, 1);
  tarPADRead();
  EXPECT_EQ(pad(0).state, pad_state_valid);
  EXPECT_EQ(pad(0).kind, pad_kind_standard);
  EXPECT_EQ(pad(0).mode, 0x73);
  EXPECT_EQ(pad(0).buttons, 0x10u);
  EXPECT_EQ(pad(0).pressure[4], 127);
  EXPECT_EQ(pad(1).state, pad_state_valid);
  EXPECT_EQ(pad(1).buttons, 0u);
  EXPECT_EQ(pad(1).port, 1);
  // Pads 2 and 3 stay closed and untouched.
  EXPECT_EQ(PADRead_for_PS2(2), 0);
  EXPECT_EQ(PADRead_for_PS2(3), 0);
  // The two records lie side by side, so one byte pointer covers both, and a single nonzero count
  // stands for the whole range.
  const uint8_t* closed = reinterpret_cast<const uint8_t*>(&tarpad_root.pads[2]);
  int nonzero = 0;
  for (uint32_t i = 0; i < 2 * sizeof(TARPAD_REC); i++) nonzero += closed[i] != 0;
  EXPECT_EQ(nonzero, 0);
  EXPECT_EQ(MtapPort.multitap, -1);
  EXPECT_EQ(MtapPort.ports[1].buffer, port_addr(MtapPort.buffers[1]));
}

TEST(pad_library, forced_unplug_and_back) {
  fresh_library lib;
  port_pad_set_keys(0, pad_host_start);
  reads(10);
  ASSERT_EQ(pad(0).buttons, 0x8000u);
  port_pad_test_state(0, 0);
  EXPECT_EQ(scePadGetState(0, 0), 0);
  tarPADRead();
  // Valid does not mean a pad is present: an unplugged port is a valid reading of kind none, with
  // its buttons and motors cleared.
  EXPECT_EQ(pad(0).state, pad_state_valid);
  EXPECT_EQ(pad(0).kind, pad_kind_none);
  EXPECT_EQ(pad(0).buttons, 0u);
  EXPECT_EQ(pad(0).motors_ready, 0);
  EXPECT_EQ(pad(1).buttons, 0u);
  EXPECT_EQ(pad(1).state, pad_state_valid);  // port 1 is not forced
  // -1 lifts the forced state. The pad then goes through the whole ten-read sequence again, and
  // Start, held all along, shows only at its end.
  port_pad_test_state(0, -1);
  reads(9);
  EXPECT_EQ(pad(0).state, pad_state_busy);
  tarPADRead();
  EXPECT_EQ(pad(0).state, pad_state_valid);
  EXPECT_EQ(pad(0).buttons, 0x8000u);
  // An error state freezes the pad on its previous data.
  port_pad_test_state(0, 7);
  port_pad_set_keys(0, pad_host_circle);
  reads(3);
  EXPECT_EQ(pad(0).state, pad_state_busy);
  EXPECT_EQ(pad(0).buttons, 0x8000u);
}

TEST(pad_library, analog_lock_change_restarts_open_pads) {
  fresh_library lib;
  reads(10);
  ASSERT_EQ(pad(1).state, pad_state_valid);
  // 0x101 is stored as 1. The open pads go busy at the next read and stay so for four reads; the
  // fifth is valid, against ten from a fresh start.
  tarPADFixedAnalogSelectSwitch(0x101);
  EXPECT_EQ(flPadFixedAnalogSelectSwitch[3], 1);
  tarPADRead();
  EXPECT_EQ(pad(0).state, pad_state_busy);
  EXPECT_EQ(pad(1).state, pad_state_busy);
  EXPECT_EQ(flPadFASS[0], 1);
  reads(3);
  EXPECT_EQ(pad(0).state, pad_state_busy);
  tarPADRead();  // same id as before: valid at the first reading phase
  EXPECT_EQ(pad(0).state, pad_state_valid);
  EXPECT_EQ(pad(1).state, pad_state_valid);
}

TEST(pad_library, pressure_from_raw_blocks) {
  struct row {
    uint8_t raw;
    int16_t threshold;
    uint8_t expected;
  };
  // The raw byte is halved, then dropped to 0 if it is below the threshold: 200 gives 100, which
  // passes 1 but not 101; 1 gives 0; 255 gives 127, which passes a threshold of 127.
  const row rows[] = {{200, 1, 100}, {1, 1, 0}, {200, 101, 0}, {255, 127, 127}};
  for (const row& r : rows) {
    CASE("raw", r.raw);
    fresh_library lib;
    ps2pad_config[0].threshold = r.threshold;
    PAD_RAW_DATA b = raw_block(0x79, pad_host_cross);
    // Raw pressure bytes have their own order: byte 6 is cross, which the record keeps at index 4,
    // the number of its button bit.
    b.pressure[6] = r.raw;
    port_pad_test_raw(0, port_addr(&b));
    reads(10);
    EXPECT_EQ(pad(0).state, pad_state_valid);
    // The button bit comes from the button bytes alone, so cross stays held even in the rows where
    // its pressure is 0.
    EXPECT_EQ(pad(0).buttons & 0xFFFF, 0x10u);
    EXPECT_EQ(pad(0).pressure[4], r.expected);
  }
}

TEST(pad_library, digital_and_unsupported_ids) {
  fresh_library lib;
  // Left stick up and to the right: X 0xE0 (96), Y 0x20 (-96); right stick X 0x00 (-127).
  port_pad_stick_words[0] = 0x20E04000;
  reads(10);
  ASSERT_EQ(pad(0).state, pad_state_valid);
  EXPECT_EQ(pad(0).left.x, 96);
  EXPECT_EQ(pad(0).left.y, -96);
  EXPECT_EQ(pad(0).right.x, -127);
  EXPECT_EQ(pad(0).right.y, -64);
  // Left stick directions sit in bits 16 to 19 and right stick directions in bits 20 to 23; 9 is
  // up (1) with right (8).
  EXPECT_EQ(pad(0).buttons >> 16, 9u | lever_analog_to_digital(-127, -64) << 4);
  // The length of (96, -96) is about 135, so the magnitude is capped at 127.
  EXPECT_EQ(pad(0).left.magnitude, 127);
  EXPECT_EQ(pad(0).left.degrees, 45);
  PAD_RAW_DATA b = raw_block(0x41, pad_host_square);
  // These bytes would read as 127 if used. A digital id leaves the sticks alone, so the record
  // keeps 96 and -96 from the earlier reads.
  b.left_x = b.left_y = 0xFF;
  port_pad_test_raw(0, port_addr(&b));
  reads(10);
  EXPECT_EQ(pad(0).state, pad_state_valid);
  EXPECT_EQ(pad(0).kind, pad_kind_standard);
  EXPECT_EQ(pad(0).mode, 0);
  EXPECT_EQ(pad(0).left.x, 96);
  EXPECT_EQ(pad(0).left.y, -96);
  EXPECT_EQ(pad(0).buttons & 0xFFFF, 0x100u);
  EXPECT_EQ(pad(0).pressure[8], 127);  // held, but a digital pad reads no pressure bytes
  b = raw_block(0x63, pad_host_square);
  port_pad_test_raw(0, port_addr(&b));
  reads(10);
  EXPECT_EQ(pad(0).state, pad_state_valid);
  EXPECT_EQ(pad(0).kind, pad_kind_unsupported);
  // An unsupported id is still a valid reading, but the held square is not passed on and the old
  // stick values are cleared.
  EXPECT_EQ(pad(0).buttons, 0u);
  EXPECT_EQ(pad(0).left.x, 0);
  EXPECT_EQ(pad(0).left.y, 0);
}

TEST(pad_library, no_data_keeps_previous_block) {
  fresh_library lib;
  port_pad_set_keys(0, pad_host_triangle);
  reads(10);
  // The block says nothing is held, so triangle can only survive below if the block is ignored
  // because of its status.
  PAD_RAW_DATA b = raw_block(0x79, 0);
  b.status = pad_status_no_data;
  port_pad_test_raw(0, port_addr(&b));
  tarPADRead();
  EXPECT_EQ(pad(0).state, pad_state_busy);
  EXPECT_EQ(pad(0).buttons, 0x200u);
  EXPECT_EQ(tarpad_root.previous[0].buttons[1], static_cast<uint8_t>(~0x10));
}

TEST(pad_library, directions_cancel_and_stick_presses) {
  fresh_library lib;
  port_pad_set_keys(0, pad_host_up | pad_host_down | pad_host_left | pad_host_l3);
  port_pad_set_keys(1, pad_host_left | pad_host_right | pad_host_down);
  reads(10);
  // Up and down cancel, which leaves left (0x4) beside L3 (0x1000). On pad 1 left and right cancel
  // and down (0x2) remains.
  EXPECT_EQ(pad(0).buttons, 0x1000u | 0x4);
  EXPECT_EQ(pad(0).pressure[12], 127);
  EXPECT_EQ(pad(0).pressure[0], 127);  // up's pressure stays although the direction cancels
  EXPECT_EQ(pad(1).buttons, 0x2u);
}

TEST(pad_library, console_services) {
  scripted_host host;
  EXPECT_EQ(scePadGetState(0, 0), 6);
  // Port 3 acts on pad 1 and leaves pad 0 as it was; the read of port 3 below returns pad 1's data
  // too.
  port_pad_test_state(3, 7);
  EXPECT_EQ(scePadGetState(1, 0), 7);
  EXPECT_EQ(scePadGetState(0, 0), 6);
  EXPECT_EQ(scePadInfoMode(0, 0, 1, 0), 7);
  EXPECT_EQ(scePadInfoMode(0, 0, 2, 0), 7);
  EXPECT_EQ(scePadInfoMode(0, 0, 3, 0), 0);
  EXPECT_EQ(scePadGetReqState(0, 0), 0);
  EXPECT_EQ(scePadPortOpen(0, 0, 0), 1);
  EXPECT_EQ(scePadGetSlotMax(0), 1);
  port_pad_set_keys(1, pad_host_l1 | pad_host_right);
  EXPECT_EQ(scePadInit(0), 1);  // polls
  // Each axis gets a different byte, so a swapped pair would show: the lowest is right X, the
  // highest left Y.
  port_pad_stick_words[1] = 0x04030201;
  PAD_RAW_DATA b;
  // The fill makes any byte that scePadRead fails to write stand out, including the zero status
  // and tail.
  memset(&b, 0xEE, sizeof b);
  EXPECT_EQ(scePadRead(3, 0, &b), 32);
  EXPECT_EQ(b.status, 0);
  EXPECT_EQ(b.id, 0x79);
  EXPECT_EQ(b.buttons[0], static_cast<uint8_t>(~0x20));
  EXPECT_EQ(b.buttons[1], static_cast<uint8_t>(~0x04));
  EXPECT_EQ(b.right_x, 1);
  EXPECT_EQ(b.left_y, 4);
  // A held key reads as full pressure: byte 0 is right and byte 8 is L1.
  const uint8_t pressure[12] = {255, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0};
  EXPECT_EQ(memcmp(b.pressure, pressure, 12), 0);
  EXPECT_EQ(b.zero[11], 0);
  PAD_RAW_DATA forced = raw_block(0x41, pad_host_cross);
  port_pad_test_raw(1, port_addr(&forced));
  EXPECT_EQ(scePadRead(1, 0, &b), 32);
  // The forced block comes back byte for byte, although L1 and right are still held on this pad.
  EXPECT_EQ(memcmp(&b, &forced, 32), 0);
}

// The stick directions are taken before the dead zone clears a small push.
TEST(pad_library, directions_before_dead_zone) {
  fresh_library lib;
  ps2pad_config[0].left_dead_zone = 60;
  port_pad_stick_words[0] = 0x58588080;  // left stick X and Y 0x58: -40, -40 (magnitude 56)
  reads(10);
  ASSERT_EQ(pad(0).state, pad_state_valid);
  // 5 is up (1) with left (4), kept although the stick itself reads 0 below.
  EXPECT_EQ(pad(0).buttons, 5u << 16);
  EXPECT_EQ(pad(0).left.x, 0);
  EXPECT_EQ(pad(0).left.magnitude, 0);
  // The dead zone clears only magnitudes below it, so a push of exactly 56 passes. The new value
  // takes effect at the next read, with no new set-up.
  ps2pad_config[0].left_dead_zone = 56;
  tarPADRead();
  EXPECT_EQ(pad(0).left.x, -40);
  EXPECT_EQ(pad(0).left.magnitude, 56);
  EXPECT_EQ(pad(0).left.degrees, 135);
}
