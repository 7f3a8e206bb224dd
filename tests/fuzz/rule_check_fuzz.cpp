// libFuzzer target: the launcher's import check of a rule module, which reads the module whole
// with the game's own reader over the launcher's native host (a scratch memory the size the
// game's memory may grow to, which the module's data segments write into). Any bytes:
//   - a verdict, with no finding of the sanitisers, whatever the data segments, tables and
//     code hold;
//   - a refusal is text the player can be shown as it stands: not empty, and no control byte in
//     it (the module's names in it are escaped as the game prints a pack's texts);
//   - the same bytes have the same verdict again: nothing of one check is left for the next.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "launcher/rule_module_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > rule_module_file_max) return 0;
  op_error verdict = check_rule_module_bytes(data, size);
  if (verdict) {
    if (verdict->empty()) abort();
    for (unsigned char c : *verdict) {
      if (c < 0x20 || c == 0x7F) {
        fprintf(stderr, "a control byte in the refusal: %s\n", verdict->c_str());
        abort();
      }
    }
  }
  if (check_rule_module_bytes(data, size) != verdict) abort();
  return 0;
}
