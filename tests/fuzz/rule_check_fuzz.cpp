// libFuzzer target: the launcher's first look at a rule module (at import) against the game's
// reader (at boot), both over the same bytes. The first look repeats the reader's steps up to the
// exports and the functions' types, and adds the game's rule for the imports and the binding's
// look at the hooks; the reader goes on to link the module into the game's memory. So:
//   - a module the game reads is never refused by the launcher but for its imports or hooks;
//   - a module the launcher refuses, but not for those, the game refuses too, and for the same
//     reason when that reason comes from a step before the linking;
//   - a module the launcher passes, or refuses only for those, passes every step the game
//     takes before it links.
// Where the game's steps before the linking end is seen from a second read with a host that
// grants no memory: the linking's first act is to ask for it.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "launcher/rule_module_check.h"
#include "port/plugins/rule_reader_steps.h"
#include "tests/fuzz/rule_host_stub.h"

namespace {

// The game's reader: whether it takes the module, its refusal in message.
bool game_reads(const uint8_t* data, size_t size, bool memory, char (&message)[256]) {
  pw_host host = rule_host_stub_reset(memory);
  pw_module* m = pw_load(data, static_cast<uint32_t>(size), &host, 4096, message, sizeof message);
  pw_free(m);
  return m != nullptr;
}

[[noreturn]] void disagree(const char* what, const op_error& launcher, const char* game) {
  fprintf(stderr, "%s\n  launcher: %s\n  game: %s\n", what, launcher ? launcher->c_str() : "(passes)", game);
  abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > rule_module_file_max) return 0;
  op_error launcher = check_rule_module_bytes(data, size);
  // The binding's refusals name the module's exports and the hooks; the linking's name an import
  // the game does not offer, which this host stub (not the game's table) decides for the reader.
  bool for_hooks = launcher && (launcher->rfind("rules module ", 0) == 0 || launcher->rfind("unknown import ", 0) == 0);
  char refusal[256] = "", before_linking[256] = "";
  bool taken = game_reads(data, size, true, refusal);
  if (game_reads(data, size, false, before_linking)) abort();  // linking without memory cannot succeed
  bool reached_linking = rule_host_stub_allocations() > 0;

  if (taken && launcher && !for_hooks) disagree("the launcher refuses a module the game reads", launcher, "(reads it)");
  if (launcher && !for_hooks && !taken && !reached_linking && *launcher != before_linking)
    disagree("the two refuse a module for different reasons", launcher, before_linking);
  if ((!launcher || for_hooks) && !reached_linking)
    disagree("the launcher passes a module the game refuses before linking it", launcher, before_linking);
  return 0;
}
