// The system's credit block in front of the staff roll's script: whether a run shows it, decided
// once from the environment, and the buffer the block and a copy of the script are built in.
#pragma once
#include <stdint.h>

// At least the block (44 bytes) and a script through its end code (at most 2,100 bytes).
constexpr uint32_t port_staff_script_size = 44 + 2112;

extern "C" {
// -1 undecided, 0 no credit, 1 credit; decided on the first roll of the run.
extern int32_t port_staff_credit_state;
extern uint8_t port_staff_script[port_staff_script_size];
// Bytes of port_staff_script in use: the block and the copy.
extern uint32_t port_staff_script_length;
}

// PORT_STAFF_CREDIT set and not empty: yes unless it starts with "0". Unset or empty: yes unless
// PORT_BOOT_PAD (a harness run's pad script) is set and not empty. Taken once a run.
bool port_staff_credit_wanted();
