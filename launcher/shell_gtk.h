// The window shell over GTK 3 and WebKitGTK 4.1.
#pragma once
#include <optional>
#include <string>

#include "launcher/shell.h"

// The program's arguments: "--automation" lets WebKitWebDriver drive the window.
void shell_gtk_set_args(int argc, char** argv);
std::optional<std::string> shell_gtk_run(const app_context& context, const shell_hooks& hooks);
