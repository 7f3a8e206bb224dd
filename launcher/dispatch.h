// The command table: every page call goes through invoke_handler.
#pragma once
#include "launcher/shell.h"

// Handles one call: false when the name is not a command (the shell then answers "Command {} not
// found"). Synchronous commands are answered before it returns, task commands when their task ends.
bool invoke_handler(launcher_shell& app, command_call& call);
