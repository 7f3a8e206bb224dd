/*
 * Builds the table of shell operations a page may call and answers whether one given call passes.
 * The manifests come first; the default sets of the core modules are then expanded into one grant
 * per operation, each carrying the capability's windows and the application's origin. The check
 * only reads these tables: it looks the operation up in the manifests, then searches for a grant
 * that fits module, operation, origin and window. An unknown operation and an ungranted one
 * therefore get different refusals.
 */
#include "launcher/permissions.h"

#include <algorithm>

namespace {

// The core modules: every operation and the read-only or harmless part their defaults allow.
// Operations that change a window (size, position, visibility, closing) or end the application
// are in no default set.
launcher_module_manifest module(std::string name, std::vector<std::string> operations,
                                std::vector<std::string> default_set) {
  return {std::move(name), std::move(operations), std::move(default_set)};
}

// Keep each default set within its module's operations: a name found only in the default set would
// get a grant and still be refused as not found, because the check consults the operations first.
std::vector<launcher_module_manifest> manifests() {
  std::vector<launcher_module_manifest> m;
  m.push_back(module("core:app",
                     {"version", "name", "identifier", "app_show", "app_hide", "exit", "restart",
                      "default_window_icon", "set_app_theme"},
                     {"version", "name", "identifier"}));
  m.push_back(module("core:event", {"listen", "unlisten", "emit", "emit_to"}, {"listen", "unlisten", "emit", "emit_to"}));
  m.push_back(module("core:image", {"new", "from_bytes", "from_path", "rgba", "size"},
                     {"new", "from_bytes", "from_path", "rgba", "size"}));
  m.push_back(module("core:menu", {"new", "append", "prepend", "insert", "remove", "items", "get", "popup"},
                     {"new", "append", "prepend", "insert", "remove", "items", "get", "popup"}));
  m.push_back(module("core:path",
                     {"resolve_directory", "resolve", "normalize", "join", "dirname", "extname", "basename",
                      "is_absolute"},
                     {"resolve_directory", "resolve", "normalize", "join", "dirname", "extname", "basename",
                      "is_absolute"}));
  m.push_back(module("core:resources", {"close"}, {"close"}));
  m.push_back(module("core:tray", {"new", "get_by_id", "remove_by_id", "set_icon", "set_menu", "set_tooltip"},
                     {"new", "get_by_id", "remove_by_id", "set_icon", "set_menu", "set_tooltip"}));
  // The last three operations are known but not in the default set, so calling set_webview_size is
  // refused with the name of its missing permission, core:webview:allow-set_webview_size.
  m.push_back(module("core:webview",
                     {"get_all_webviews", "webview_position", "webview_size", "internal_toggle_devtools",
                      "set_webview_size", "set_webview_position", "webview_close"},
                     {"get_all_webviews", "webview_position", "webview_size", "internal_toggle_devtools"}));
  m.push_back(module("core:window",
                     {"get_all_windows", "outer_position", "inner_position", "outer_size", "inner_size",
                      "is_fullscreen", "is_minimized", "is_maximized", "is_focused", "is_visible", "title",
                      "theme", "current_monitor", "primary_monitor", "available_monitors", "scale_factor",
                      "internal_toggle_maximize", "internal_toggle_devtools", "set_size", "set_position", "show",
                      "hide", "close", "destroy", "set_title", "maximize", "minimize", "set_fullscreen"},
                     {"get_all_windows", "outer_position", "inner_position", "outer_size", "inner_size",
                      "is_fullscreen", "is_minimized", "is_maximized", "is_focused", "is_visible", "title",
                      "theme", "current_monitor", "primary_monitor", "available_monitors", "scale_factor",
                      "internal_toggle_maximize", "internal_toggle_devtools"}));
  // Registered, so its manifest is here, but the capability grants none of it: every dialog is
  // opened by a launcher command.
  m.push_back(module("dialog", {"open", "save", "message", "ask", "confirm"},
                     {"open", "save", "message", "ask", "confirm"}));
  return m;
}

}  // namespace

launcher_permissions launcher_permission_tables() {
  launcher_permissions p;
  p.manifests = manifests();
  // The loop below spells out what this name means and never reads it, so another permission added
  // here grants nothing until the loop handles it too.
  p.capability.permissions = {"core:default"};
  // "core:default" is the default sets of every core module.
  for (const launcher_module_manifest& m : p.manifests) {
    // A starts-with test. It passes over "dialog", whose operations are then refused as not
    // allowed rather than as not found.
    if (m.module.rfind("core:", 0) != 0) continue;
    // The window list is copied into each grant, so a later change to the capability does not
    // reach grants already resolved.
    for (const std::string& op : m.default_set)
      p.resolved.push_back({m.module, op, p.capability.windows, launcher_own_origin});
  }
  return p;
}

// An empty result lets the call through. For "plugin:event|listen" the module is "event" and the
// operation "listen"; the manifest found is "core:event", and its grant fits window "main" at the
// launcher's own origin.
std::optional<std::string> launcher_operation_refusal(const launcher_permissions& p, const std::string& label,
                                                      const std::string& origin, const std::string& command) {
  std::string rest = command.substr(command.rfind("plugin:", 0) == 0 ? 7 : 0);
  size_t bar = rest.find('|');
  std::string mod = bar == std::string::npos ? rest : rest.substr(0, bar);
  // Without a bar the operation is empty, which no manifest lists, so the call ends as not found.
  std::string op = bar == std::string::npos ? "" : rest.substr(bar + 1);
  // The page names core modules without their prefix ("plugin:event|listen").
  auto manifest = std::find_if(p.manifests.begin(), p.manifests.end(), [&](const launcher_module_manifest& m) {
    return m.module == mod || m.module == "core:" + mod;
  });
  if (manifest == p.manifests.end() ||
      std::find(manifest->operations.begin(), manifest->operations.end(), op) == manifest->operations.end())
    return "Command " + command + " not found";
  for (const launcher_grant& g : p.resolved) {
    // Compares the manifest's full name, since grants store "core:event" where the page said
    // "event". The origin must be equal to the last character, closing slash included.
    if (g.module != manifest->module || g.operation != op || g.origin != origin) continue;
    if (std::find(g.windows.begin(), g.windows.end(), label) != g.windows.end()) return std::nullopt;
  }
  // A missing grant, another window and another origin all end here with the same wording.
  return manifest->module + "." + op + " not allowed on window \"" + label + "\": the permission " +
         manifest->allow(op) + " is not granted";
}
