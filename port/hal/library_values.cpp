// Storage for the library values the registry does not list yet (see library_values.h).
#include "port/hal/library_values.h"

extern "C" {
#ifdef PORT_HAL_OWN_flSystemRenderOperation
__attribute__((weak)) uint32_t flSystemRenderOperation;
#endif
#ifdef PORT_HAL_OWN_flWidth
__attribute__((weak)) int32_t flWidth;
#endif
#ifdef PORT_HAL_OWN_flHeight
__attribute__((weak)) int32_t flHeight;
#endif
#ifdef PORT_HAL_OWN_flFrame
__attribute__((weak)) uint32_t flFrame;
#endif
}
