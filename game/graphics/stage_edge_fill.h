// The fight's fill of the widescreen side margins with stretched or mirrored stage objects.
#pragma once
#include <stddef.h>
#include <stdint.h>

// Which stage objects fill the margins, by stage type (only 2-9 are read).
struct PORT_WIDE_EDGE {
  int16_t first;      // drawn in place before the stretch walk, then left out of the stage; -1 none
  int16_t count;      // models[] entries; -1: every model number of 0 or more
  int16_t models[3];
};
static_assert(sizeof(PORT_WIDE_EDGE) == 10);
static_assert(offsetof(PORT_WIDE_EDGE, models) == 4);

constexpr int32_t port_wide_edge_types = 10;
constexpr uint32_t port_wide_edge_stretch = 4;
constexpr uint32_t port_wide_edge_mirror = 5;

extern "C" {
extern const PORT_WIDE_EDGE port_wide_edge_tbl[port_wide_edge_types];
// The last step of the port's stage grid.
void port_wide_edge_pass();
}
