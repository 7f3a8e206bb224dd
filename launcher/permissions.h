// The shell's permission data: for each of its modules the operations it has and the ones its
// default set allows, the launcher's one capability, and the table those resolve to. A page call
// of a shell operation ("plugin:MODULE|OPERATION") passes only through that table; the launcher's
// own commands are in none of it and need no grant.
#pragma once
#include <optional>
#include <string>
#include <vector>

struct launcher_module_manifest {
  std::string module;                        // "core:event", "dialog"
  std::vector<std::string> operations;       // each has an allow and a deny permission
  std::vector<std::string> default_set;      // what "MODULE:default" allows
  std::string allow(const std::string& operation) const { return module + ":allow-" + operation; }
  std::string deny(const std::string& operation) const { return module + ":deny-" + operation; }
};

struct launcher_capability {
  std::string identifier = "default";
  std::vector<std::string> windows = {"main"};
  bool own_origin_only = true;               // no remote address may call anything
  std::vector<std::string> permissions;      // "core:default" and the like; nothing denied
};

struct launcher_grant {
  std::string module, operation;
  std::vector<std::string> windows;
  std::string origin;                        // the application's own origin
};

struct launcher_permissions {
  std::vector<launcher_module_manifest> manifests;
  launcher_capability capability;
  std::vector<launcher_grant> resolved;
};

// The application's own origin, the only one the tables grant.
constexpr const char* launcher_own_origin = "vexa://app/";

// The tables from constants: every module of the shell, the one capability, and its resolution.
launcher_permissions launcher_permission_tables();

// The grant for a page call of the shell operation COMMAND ("plugin:MODULE|OPERATION") from the
// window LABEL showing ORIGIN, or the refusal the page's call receives.
std::optional<std::string> launcher_operation_refusal(const launcher_permissions& p, const std::string& label,
                                                      const std::string& origin, const std::string& command);

// Whether a page call names a shell operation rather than a launcher command.
inline bool launcher_is_shell_operation(const std::string& command) { return command.rfind("plugin:", 0) == 0; }
