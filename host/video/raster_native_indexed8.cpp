// The native pixel loops of 8-bit indexed texels.
#include "host/video/raster_native_loops.h"

namespace raster_native {

// The header declares these specialisations extern template, so callers elsewhere link against the
// definitions emitted here.
template void draw_rect_class<19, 0>(const rect_job&, uint8_t*, const texture_ref&, const rect_tables&, float*,
                                        bool, bool, int);
template triangle_draw triangle_draw_of<19, 0>(bool, bool, int);
// With P 1 each lookup goes through colour_at, stepping by the palette format's entry size.
template void draw_rect_class<19, 1>(const rect_job&, uint8_t*, const texture_ref&, const rect_tables&, float*,
                                        bool, bool, int);
template triangle_draw triangle_draw_of<19, 1>(bool, bool, int);

}  // namespace raster_native
