/*
 * Settles from the environment, on first call, whether the credit is shown, and keeps the answer
 * and the script buffer for the run.
 */
#include "port/runtime/staff_credit.h"

#include <stdlib.h>

#include "port/runtime/env_switch.h"

extern "C" {
int32_t port_staff_credit_state = -1;
uint8_t port_staff_script[port_staff_script_size];
uint32_t port_staff_script_length;
}

bool port_staff_credit_wanted() {
  if (port_staff_credit_state < 0) {
    if (port_env_not_empty("PORT_STAFF_CREDIT")) {
      // Just the first character counts: "01" means no.
      port_staff_credit_state = getenv("PORT_STAFF_CREDIT")[0] != '0' ? 1 : 0;
    } else {
      port_staff_credit_state = port_env_not_empty("PORT_BOOT_PAD") ? 0 : 1;
    }
  }
  return port_staff_credit_state == 1;
}
