// The native pixel loops of 8-bit indexed texels.
#include "host/video/raster_native_loops.h"

namespace raster_native {

template void draw_rect_class<19, 0>(const rect_job&, uint8_t*, const texture_ref&, const rect_tables&, float*,
                                        bool, bool, int);
template void draw_triangle_class<19, 0>(const triangle_job&, uint8_t*, const texture_ref&, float*, bool, bool,
                                            int);
template void draw_rect_class<19, 1>(const rect_job&, uint8_t*, const texture_ref&, const rect_tables&, float*,
                                        bool, bool, int);
template void draw_triangle_class<19, 1>(const triangle_job&, uint8_t*, const texture_ref&, float*, bool, bool,
                                            int);

}  // namespace raster_native
