// The shell's permission tables: what the one capability grants, and the refusals a page call of
// a shell operation receives.
#include <gtest/gtest.h>

#include "launcher/context.h"
#include "launcher/shell.h"

namespace {

// Builds a new context from the page's assets for each test, so neither test depends on state the
// other leaves behind.
app_context context() { return launcher_context(launcher_page_assets()); }

TEST(LauncherPermissions, TablesGrantOnlyReadingAndEventsToTheMainWindowOfTheOwnOrigin) {
  app_context c = context();
  const launcher_permissions& p = c.permissions;
  // With an empty table the loop below would check nothing and still pass, so the test stops here.
  ASSERT_FALSE(p.resolved.empty());
  for (const launcher_grant& g : p.resolved) {
    // Compares the whole list: a grant that named a second window beside "main" would fail too.
    EXPECT_EQ(g.windows, std::vector<std::string>{"main"}) << g.module << "." << g.operation;
    EXPECT_EQ(g.origin, launcher_own_origin);
    EXPECT_NE(g.module, "dialog") << g.operation;
  }
  bool dialog = false;
  for (const launcher_module_manifest& m : p.manifests) {
    dialog |= m.module == "dialog";
    // "x" stands for any operation name. By the same rule set_size of core:window gives
    // core:window:allow-set_size, the form the refusals in the next test quote.
    EXPECT_EQ(m.allow("x"), m.module + ":allow-x");
    EXPECT_EQ(m.deny("x"), m.module + ":deny-x");
  }
  EXPECT_TRUE(dialog) << "the dialog module is registered, so its manifest is in the tables";
  EXPECT_EQ(c.api_scripts.size(), 2u);
}

TEST(LauncherPermissions, PageCallsOfShellOperations) {
  app_context c = context();
  // One page call and its expected result. answer holds the returned value when ok is true and the
  // refusal text when it is false, since both arrive in command_answer's value.
  struct row {
    const char* label;
    const char* origin;
    const char* command;
    bool ok;
    const char* answer;
  } rows[] = {
      {"main", launcher_own_origin, "plugin:app|version", true, "0.1.0"},
      {"main", launcher_own_origin, "plugin:app|name", true, "vexa-launcher"},
      {"main", launcher_own_origin, "plugin:window|title", true, "Vexa Clash"},
      {"main", launcher_own_origin, "plugin:dialog|open", false,
       "dialog.open not allowed on window \"main\": the permission dialog:allow-open is not granted"},
      {"main", launcher_own_origin, "plugin:window|set_size", false,
       "core:window.set_size not allowed on window \"main\": the permission core:window:allow-set_size is not granted"},
      {"main", launcher_own_origin, "plugin:app|exit", false,
       "core:app.exit not allowed on window \"main\": the permission core:app:allow-exit is not granted"},
      {"other", launcher_own_origin, "plugin:app|version", false,
       "core:app.version not allowed on window \"other\": the permission core:app:allow-version is not granted"},
      {"main", "https://example.com/", "plugin:event|listen", false,
       "core:event.listen not allowed on window \"main\": the permission core:event:allow-listen is not granted"},
      {"main", launcher_own_origin, "plugin:nothing|here", false, "Command plugin:nothing|here not found"},
      {"main", launcher_own_origin, "plugin:window|fly", false, "Command plugin:window|fly not found"},
  };
  // app|version passes from "main" and is refused from "other", so the window label alone decides
  // there. The foreign origin's refusal still names only the window. An unknown module or
  // operation is "not found", while a known one without a grant names the permission it lacks.
  for (const row& r : rows) {
    command_answer a = launcher_shell_operation(c, r.label, r.origin, r.command);
    EXPECT_EQ(a.ok, r.ok) << r.command << " from " << r.label;
    EXPECT_EQ(a.value, r.answer) << r.command << " from " << r.label;
  }
  // Granted but not something this launcher does: said so, never a silent success.
  command_answer a = launcher_shell_operation(c, "main", launcher_own_origin, "plugin:path|join");
  // Only the failure is pinned; the wording of the answer is free to change.
  EXPECT_FALSE(a.ok);
  // The launcher's own commands are not shell operations and need no grant.
  EXPECT_FALSE(launcher_is_shell_operation("play"));
  // This operation is refused above yet still counts as a shell operation: the check classifies a
  // command and does not consult the grants.
  EXPECT_TRUE(launcher_is_shell_operation("plugin:dialog|open"));
}

}  // namespace
