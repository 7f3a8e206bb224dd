/*
 * Routes a page call by name to its operation and sends back the answer. The table pairs each name
 * with a small body that reads the arguments and calls the operation, and says whether it runs at
 * once or on the worker pool. Both ways go through run_command, which turns exceptions into
 * failure answers, so the page's call does not stay open when an operation throws.
 */
#include "launcher/dispatch.h"

#include <memory>

#include "launcher/command_args.h"
#include "launcher/operations.h"

// An empty op_error means success, and such an answer carries no value.
static command_answer from_error(const op_error& e) {
  return e ? command_answer::failure(*e) : command_answer::success();
}

using command_body = command_answer (*)(launcher_shell& app, const command_args& args);

// The body is a plain function pointer, so the table's lambdas cannot capture; what they need
// comes in through the two parameters.
struct command_entry {
  const char* name;
  bool task;  // runs on the shell's worker pool
  command_body body;
};

// Arguments are read in the table's order: the first that fails is the one reported.
static const command_entry commands[] = {
    {"state", false, [](launcher_shell&, const command_args&) { return state(); }},
    {"play", false, [](launcher_shell& app, const command_args&) { return from_error(play(app)); }},
    {"reveal", false, [](launcher_shell&, const command_args& a) { return from_error(reveal(a.text("which"))); }},
    {"watch_pads", false,
     [](launcher_shell& app, const command_args& a) { return from_error(watch_pads(app, a.flag("on"))); }},
    {"test_rumble", false,
     [](launcher_shell&, const command_args& a) {
       // Read into a local first because C++ does not fix the order in which function arguments
       // are evaluated. With both keys missing, "player" is the one reported. The last reader can
       // stay inside the call, as nothing is left for it to race with.
       uint64_t player = a.player("player");
       return from_error(test_rumble(player, a.percent("percent")));
     }},
    {"set_binding", false,
     [](launcher_shell&, const command_args& a) {
       Device device = a.device("device");
       uint64_t player = a.player("player");
       std::string action = a.text("action");
       // An absent or null "input" reaches set_binding as an empty optional, not as an error.
       return from_error(set_binding(device, player, action, a.optional_text("input")));
     }},
    {"reset_bindings", false,
     [](launcher_shell&, const command_args& a) { return from_error(reset_bindings(a.device("device"))); }},
    {"set_rumble", false,
     [](launcher_shell&, const command_args& a) {
       uint64_t player = a.player("player");
       return from_error(set_rumble(player, a.percent("percent")));
     }},
    {"set_enabled", false,
     [](launcher_shell&, const command_args& a) {
       std::string id = a.text("id");
       return from_error(set_enabled(id, a.flag("on")));
     }},
    {"pick_disc", true, [](launcher_shell& app, const command_args& a) { return pick_disc_task(app, a.flag("folder")); }},
    {"pick_plugin", true,
     [](launcher_shell& app, const command_args& a) { return pick_plugin_task(app, a.flag("folder")); }},
    {"stage_plugin", true,
     [](launcher_shell& app, const command_args& a) { return stage_plugin_task(app, a.text("path")); }},
    {"install_plugin", true,
     [](launcher_shell&, const command_args& a) {
       std::string staging = a.text("staging");
       return install_plugin_task(staging, a.flag("enable"));
     }},
    {"discard_plugin", true,
     [](launcher_shell&, const command_args& a) { return discard_plugin_task(a.text("staging")); }},
    {"remove_plugin", true,
     [](launcher_shell& app, const command_args& a) {
       std::string id = a.text("id");
       return remove_plugin_task(app, id, a.text("name"));
     }},
    {"restore_points", true, [](launcher_shell&, const command_args&) { return restore_points_task(); }},
    {"restore_preview", true,
     [](launcher_shell&, const command_args& a) { return restore_preview_task(a.text("point")); }},
    {"restore_saves", true, [](launcher_shell&, const command_args& a) { return restore_saves_task(a.text("point")); }},
};

// Reads the arguments and runs the body; an argument error answers before the operation runs.
// Any other exception out of an operation is answered too, so every call gets exactly one answer.
static command_answer run_command(const command_entry& entry, launcher_shell& app, const command_call& call) {
  try {
    return entry.body(app, command_args(call));
  } catch (const command_arg_error& e) {
    return command_answer::failure(e.what());
  } catch (const std::exception& e) {
    return command_answer::failure(std::string(entry.name) + " failed: " + e.what());
  }
}

// Returns true once a call is answered or handed to a worker. For an unknown name it returns false
// with the call untouched and unanswered, which leaves the answer to the caller.
bool invoke_handler(launcher_shell& app, command_call& call) {
  for (const command_entry& entry : commands) {
    if (call.name != entry.name) continue;
    if (!entry.task) {
      // Runs on the calling thread, so the caller waits until the operation has finished and the
      // answer is sent.
      call.respond(run_command(entry, app, call));
      return true;
    }
    // The task can run after this function has returned, so the call is moved into shared
    // ownership and the caller's object must not be used for an answer afterwards. The entry
    // pointer stays valid because the table is static; the shell is held by bare pointer and must
    // outlive the task.
    auto owned = std::make_shared<command_call>(std::move(call));
    launcher_shell* shell = &app;
    const command_entry* e = &entry;
    app.run_task([owned, shell, e] { owned->respond(run_command(*e, *shell, *owned)); });
    return true;
  }
  return false;
}
