#pragma once
// The process entry of vexa-game.
int host_main(int argc, char** argv);
void host_stdio_init();
