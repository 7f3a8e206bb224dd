// The places of the port's routines (port/runtime/run_places.h) as the host's own imports ask
// them: the GPU start and the VIDEO settings' changes run only while the module's caller of their
// place has it armed.
#pragma once
#include <cstdint>

// 1 when the routine of the place may run now; otherwise its refusal's line (once a place, naming
// the pack when one is on), and for the set-up of the picture the pack's status entry, and 0.
bool host_place_due(int32_t place);
