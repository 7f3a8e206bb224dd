// The command table: names, argument kinds and their errors, task commands on the pool.
#include <gtest/gtest.h>

#include "launcher/dispatch.h"
#include "tests/launcher/fake_shell.h"

namespace {

// What one call came to. The count of answers is kept apart from the last answer, so a command
// that never responds and one that responds twice both show up.
struct call_result {
  bool handled;
  int answers = 0;
  command_answer answer;
};

// Runs one command through invoke_handler against the given shell. The arguments are JSON text,
// and malformed text throws in parse before the command is reached. With bytes set, the call is
// marked as a bytes payload while args still holds the parsed value.
call_result call(fake_shell& shell, const std::string& name, const std::string& args_json, bool bytes = false) {
  call_result r{};
  command_call c;
  c.name = name;
  c.args = nlohmann::json::parse(args_json);
  c.bytes_payload = bytes;
  // The callback writes to the local r, so every answer must arrive before call returns. This
  // relies on fake_shell running tasks inside run_task; a shell that deferred them would leave a
  // dangling reference.
  c.respond = [&r](const command_answer& a) {
    r.answers++;
    r.answer = a;
  };
  r.handled = invoke_handler(shell, c);
  return r;
}

// A failed answer must carry a JSON string, since get throws on any other type. A successful one
// gives "".
std::string error_text(const call_result& r) { return r.answer.ok ? "" : r.answer.value.get<std::string>(); }
// Tests for the prefix only: rfind from position 0 can match nowhere else. A command that got past
// its arguments and then failed in its operation is therefore not an argument error.
bool argument_error(const call_result& r) { return error_text(r).rfind("invalid args `", 0) == 0; }

// Names match exactly, so a different case, a trailing space or a newline is enough to miss. A
// miss returns false without calling respond, and the text for it comes from command_not_found
// instead.
TEST(LauncherDispatch, NamesOutsideTheTableAreNotHandled) {
  fake_shell shell;
  for (const char* name : {"Play", "", "STATE", "state ", "play\n"}) {
    call_result r = call(shell, name, "{}");
    EXPECT_FALSE(r.handled) << name;
    EXPECT_EQ(r.answers, 0) << name;
  }
  EXPECT_EQ(command_not_found("Play"), "Command Play not found");
}

// With an empty object many of these calls fail on a missing key, but that error is an answer too
// and must come exactly once. The shell is shared by the whole loop so that tasks_run adds up.
TEST(LauncherDispatch, EveryCommandIsHandledAndAnsweredOnce) {
  fake_shell shell;
  for (const char* name : {"state", "play", "reveal", "watch_pads", "test_rumble", "set_binding", "reset_bindings",
                           "set_rumble", "set_enabled", "pick_disc", "pick_plugin", "stage_plugin", "install_plugin",
                           "discard_plugin", "remove_plugin", "restore_preview", "restore_saves"}) {
    call_result r = call(shell, name, "{}");
    EXPECT_TRUE(r.handled) << name;
    EXPECT_EQ(r.answers, 1) << name;
  }
  // The six dialog and plugin commands and the two restore steps went to the pool, arguments unread.
  EXPECT_EQ(shell.tasks_run, 8);
}

// Each row: command, arguments, and the expected answer: an exact argument error, or "" when the
// call must get past the arguments to its operation.
TEST(LauncherDispatch, ArgumentKinds) {
  struct row {
    const char* command;
    const char* args;
    const char* error;
  };
  // The number rows sit on the edges of their types: 4294967295 is the largest u32 and
  // 18446744073709551615 the largest u64. One more than the latter no longer fits an integer, so
  // the JSON parser makes it a double and the error speaks of a floating point. 1.0 and 1e0 are
  // doubles as well, refused even though their value is whole. A null is a wrong type for a
  // required key but is accepted for the optional input, and an array has no keys, so its first
  // argument counts as missing.
  const row rows[] = {
      {"set_rumble", R"({"player": 0, "percent": 150})", ""},
      {"set_rumble", R"({"player": 0, "percent": 4294967295})", ""},
      {"set_rumble", R"({"player": 0, "percent": 4294967296})",
       "invalid args `percent` for command `set_rumble`: invalid value: integer `4294967296`, expected u32"},
      {"set_rumble", R"({"player": 0, "percent": -1})",
       "invalid args `percent` for command `set_rumble`: invalid value: integer `-1`, expected u32"},
      {"set_rumble", R"({"player": 0, "percent": 50.5})",
       "invalid args `percent` for command `set_rumble`: invalid type: floating point `50.5`, expected u32"},
      {"set_rumble", R"({"player": 1.0, "percent": 5})",
       "invalid args `player` for command `set_rumble`: invalid type: floating point `1.0`, expected u64"},
      {"set_rumble", R"({"player": 1e0, "percent": 5})",
       "invalid args `player` for command `set_rumble`: invalid type: floating point `1.0`, expected u64"},
      {"test_rumble", R"({"player": 18446744073709551615, "percent": 5})", ""},
      {"test_rumble", R"({"player": 18446744073709551616, "percent": 5})",
       "invalid args `player` for command `test_rumble`: invalid type: floating point `1.8446744073709552e+19`, "
       "expected u64"},
      // The first failing argument in the table's order is the one named.
      {"test_rumble", R"({"percent": "x"})",
       "invalid args `player` for command `test_rumble`: command test_rumble missing required key player"},
      {"set_binding", R"({"device": "Key", "player": 0, "action": "lp"})",
       "invalid args `device` for command `set_binding`: unknown variant \"Key\", expected `key` or `pad`"},
      {"set_binding", R"({"device": 1, "player": 0, "action": "lp"})",
       "invalid args `device` for command `set_binding`: invalid type: integer `1`, expected `key` or `pad`"},
      {"set_binding", R"({"device": "pad", "player": 0, "action": "lp"})", ""},
      {"set_binding", R"({"device": "pad", "player": 0, "action": "lp", "input": null})", ""},
      {"set_binding", R"({"device": "key", "player": 0, "action": "lp", "input": 5})",
       "invalid args `input` for command `set_binding`: invalid type: integer `5`, expected a string or null"},
      {"reveal", R"({})", "invalid args `which` for command `reveal`: command reveal missing required key which"},
      {"reveal", R"({"which": null})",
       "invalid args `which` for command `reveal`: invalid type: null, expected a string"},
      {"watch_pads", R"({"on": 1})", "invalid args `on` for command `watch_pads`: invalid type: integer `1`, expected a boolean"},
      {"watch_pads", R"({"on": "true"})",
       "invalid args `on` for command `watch_pads`: invalid type: string \"true\", expected a boolean"},
      {"set_enabled", R"({"id": "x", "on": false, "extra": [1]})", ""},
      {"state", R"({"anything": 1})", ""},
      {"pick_disc", R"({"folder": null})",
       "invalid args `folder` for command `pick_disc`: invalid type: null, expected a boolean"},
      {"remove_plugin", R"({"id": "a"})",
       "invalid args `name` for command `remove_plugin`: command remove_plugin missing required key name"},
      // A point goes by its name, never by a number that names whichever point is newest by then.
      {"restore_preview", R"({"point": 2})",
       "invalid args `point` for command `restore_preview`: invalid type: integer `2`, expected a string"},
      {"restore_saves", R"({"point": -1})",
       "invalid args `point` for command `restore_saves`: invalid type: integer `-1`, expected a string"},
      {"restore_saves", R"({})",
       "invalid args `point` for command `restore_saves`: command restore_saves missing required key point"},
      {"install_plugin", R"([1, 2])",
       "invalid args `staging` for command `install_plugin`: command install_plugin missing required key staging"},
  };
  for (const row& r : rows) {
    fake_shell shell;
    call_result got = call(shell, r.command, r.args);
    // Checked first and fatal, because without an answer the texts below would be read from an
    // answer nobody gave.
    ASSERT_EQ(got.answers, 1) << r.command << " " << r.args;
    // Looks at the first character, which is the terminator for "". Such rows accept success or a
    // failure of the operation itself.
    if (*r.error)
      EXPECT_EQ(error_text(got), r.error) << r.args;
    else
      EXPECT_FALSE(argument_error(got)) << r.command << " " << r.args << ": " << error_text(got);
  }
}

// The payload kind decides the message: the same empty object without the flag is reported as a
// missing key. A command that reads no arguments, such as state, is not affected.
TEST(LauncherDispatch, BytesPayloadIsRefusedForCommandsWithArguments) {
  fake_shell shell;
  EXPECT_EQ(error_text(call(shell, "reveal", "{}", true)),
            "invalid args `which` for command `reveal`: command reveal expected a value for key which but the IPC "
            "call used a bytes payload");
  EXPECT_FALSE(argument_error(call(shell, "state", "{}", true)));
}

}  // namespace
