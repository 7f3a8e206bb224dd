// Settings from the command line, game.ini and the environment, settled before the module starts.
#pragma once

// Consumes the options it knows from argv, compacting the rest and updating argc.
void host_settings_load(int* argc, char** argv);
