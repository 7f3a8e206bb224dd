// The native pixel loops of three- and two-byte texels.
#include "host/video/raster_native_loops.h"

namespace raster_native {

template void draw_rect_class<1, 0>(const rect_job&, uint8_t*, const texture_ref&, const rect_tables&, float*,
                                        bool, bool, int);
template triangle_draw triangle_draw_of<1, 0>(bool, bool, int);
template void draw_rect_class<2, 0>(const rect_job&, uint8_t*, const texture_ref&, const rect_tables&, float*,
                                        bool, bool, int);
template triangle_draw triangle_draw_of<2, 0>(bool, bool, int);

}  // namespace raster_native
