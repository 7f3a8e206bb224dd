// Calls from the port into the plugins' registered hooks.
#pragma once

extern "C" {
// The path to open for a game file: a file-open subscriber's answer, else the overlays' choice
// (port_vfs_resolve).
const char* port_plugin_dispatch_file_open(const char* path);
}
