#pragma once
// The process entry of vexa-game and of the test programs. With confine_files the module's file
// imports reach only the places the host sets up from its settings (the game); without, any path
// (test modules, which make and read their fixtures anywhere).
int host_main(int argc, char** argv, bool confine_files);
void host_stdio_init();
