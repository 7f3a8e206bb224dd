// Operations whose builds have not landed yet: each answers that it is missing, so the page
// shows a clear message instead of a silent success. Each entry goes when its operation lands.
#include "launcher/operations.h"

static std::string pending(const char* command) { return std::string(command) + " is not part of this build yet"; }

command_answer pick_disc_task(launcher_shell&, bool) { return command_answer::failure(pending("pick_disc")); }
command_answer pick_plugin_task(launcher_shell&, bool) { return command_answer::failure(pending("pick_plugin")); }
command_answer stage_plugin_task(launcher_shell&, const std::string&) { return command_answer::failure(pending("stage_plugin")); }
command_answer install_plugin_task(const std::string&, bool) { return command_answer::failure(pending("install_plugin")); }
command_answer discard_plugin_task(const std::string&) { return command_answer::failure(pending("discard_plugin")); }
command_answer remove_plugin_task(launcher_shell&, const std::string&, const std::string&) {
  return command_answer::failure(pending("remove_plugin"));
}
