// The services the text entry calls that this system does not have: the kana-kanji conversion
// service (its request table's entries and the front end's numbered requests), the USB keyboard
// (its module and its result callbacks), the console's keyboard reader and the engine's romaji
// renderers. Each keeps its name, reports itself as a hole and gives 0; the callers carry on with
// their buffers as they were. The refused USB keyboard library calls are the runtime's.
#include "data_symbols.h"
#include "port/runtime/absent_services.h"

#define TEXT_ABSENT(name, ...) \
  int32_t name(__VA_ARGS__) {  \
    port_asm_hole(#name);      \
    return 0;                  \
  }

extern "C" {

TEXT_ABSENT(api_none)
TEXT_ABSENT(api_Rstrconv)
TEXT_ABSENT(api_henkan)
TEXT_ABSENT(api_movekh)
TEXT_ABSENT(api_moveblk)
TEXT_ABSENT(api_allfix)
TEXT_ABSENT(api_select)
TEXT_ABSENT(api_dicopen)
TEXT_ABSENT(api_dicclose)
TEXT_ABSENT(api_touroku)
TEXT_ABSENT(apis_dicname)
TEXT_ABSENT(api_khlong)
TEXT_ABSENT(api_khshort)
TEXT_ABSENT(api_backbunsetu)
TEXT_ABSENT(api_nextbunsetu)
TEXT_ABSENT(api_khhenkan)

TEXT_ABSENT(apiask_19_Henkan, uint8_t*, uint8_t*, uint8_t*)
TEXT_ABSENT(apiask_20_PrevKouho, uint8_t*, uint8_t*)
TEXT_ABSENT(apiask_21_NextKouho, uint8_t*, uint8_t*)
TEXT_ABSENT(apiask_24_AllKakutei, uint8_t*)
TEXT_ABSENT(apiask_25_FirstKakutei, int32_t, uint8_t*, uint8_t*, uint8_t*, uint16_t*)
TEXT_ABSENT(apiask_28_OpenDic)
TEXT_ABSENT(apiask_33_LongerKouho, uint8_t*, uint8_t*)
TEXT_ABSENT(apiask_34_ShorterKouho, uint8_t*, uint8_t*)
TEXT_ABSENT(apiask_35_PrevBunsetu, uint8_t*, uint8_t*)
TEXT_ABSENT(apiask_36_NextBunsetu, uint8_t*, uint8_t*)
TEXT_ABSENT(apiask_37_FirstHenkanToKata, uint8_t*, uint8_t*)
TEXT_ABSENT(apiask_38_FirstHenkanToHira, uint8_t*, uint8_t*)

TEXT_ABSENT(SetResult_GetInfo)
TEXT_ABSENT(SetResult_Read)
TEXT_ABSENT(SetResult_GetLocation)
TEXT_ABSENT(SetResult_SetLEDStatus)
TEXT_ABSENT(SetResult_SetLEDMode)

TEXT_ABSENT(usbkbdm_irxLoad)
TEXT_ABSENT(usbkbdm_Init)
TEXT_ABSENT(usbkbdm_getInfo)
TEXT_ABSENT(usbkbdm_setLEDMD)
TEXT_ABSENT(usbkbdm_setting)
TEXT_ABSENT(usbkbdm_end)
TEXT_ABSENT(usbkbdm_init_0036ABF0)

TEXT_ABSENT(getPS2KbData)
TEXT_ABSENT(roman_makedisp)
TEXT_ABSENT(trans_roman)

// Asks the absent segment-length service for segment 0; nothing calls it.
int32_t disp_select() {
  bunsetu_len__as_i32_i32(0);
  return 0;
}

}  // extern "C"
