// The stream middleware the game was built on (disc and host devices, memory, ring-buffer and
// unified stream joints, the console sound driver's own calls) is replaced by the port's archive
// access and stream decoder. Each function stays present under its name so the tables that name
// it stay valid, and reports its use as a hole.
#include "data_symbols.h"
#include "port/runtime/absent_services.h"

#define PORT_ABSENT(name) \
  int32_t name() {       \
    port_asm_hole(#name); \
    return 0;            \
  }

extern "C" {

PORT_ABSENT(dvCiExecServer)
PORT_ABSENT(dvCiEntryErrFunc)
PORT_ABSENT(dvCiGetFileSize)
PORT_ABSENT(dvCiOpen)
PORT_ABSENT(dvCiClose)
PORT_ABSENT(dvCiSeek)
PORT_ABSENT(dvCiTell)
PORT_ABSENT(dvCiReqRd)
PORT_ABSENT(dvCiStopTr)
PORT_ABSENT(dvCiGetStat)
PORT_ABSENT(dvCiGetSctLen)
PORT_ABSENT(dvCiGetNumTr)
PORT_ABSENT(htCiExecServer)
PORT_ABSENT(htCiEntryErrFunc)
PORT_ABSENT(htCiGetFileSize)
PORT_ABSENT(htCiOpen)
PORT_ABSENT(htCiClose)
PORT_ABSENT(htCiSeek)
PORT_ABSENT(htCiTell)
PORT_ABSENT(htCiReqRd)
PORT_ABSENT(htCiStopTr)
PORT_ABSENT(htCiGetStat)
PORT_ABSENT(htCiGetSctLen)
PORT_ABSENT(htCiGetNumTr)
PORT_ABSENT(SJMEM_Destroy)
PORT_ABSENT(SJMEM_GetUuid)
PORT_ABSENT(SJMEM_Reset)
PORT_ABSENT(SJMEM_GetChunk)
PORT_ABSENT(SJMEM_UngetChunk)
PORT_ABSENT(SJMEM_PutChunk)
PORT_ABSENT(SJMEM_GetNumData)
PORT_ABSENT(SJMEM_IsGetChunk)
PORT_ABSENT(SJMEM_EntryErrFunc)
PORT_ABSENT(SJRBF_Destroy)
PORT_ABSENT(SJRBF_GetUuid)
PORT_ABSENT(SJRBF_Reset)
PORT_ABSENT(SJRBF_GetChunk)
PORT_ABSENT(SJRBF_UngetChunk)
PORT_ABSENT(SJRBF_PutChunk)
PORT_ABSENT(SJRBF_GetNumData)
PORT_ABSENT(SJRBF_IsGetChunk)
PORT_ABSENT(SJRBF_EntryErrFunc)
PORT_ABSENT(SJUNI_Destroy)
PORT_ABSENT(SJUNI_GetUuid)
PORT_ABSENT(SJUNI_Reset)
PORT_ABSENT(SJUNI_GetChunk)
PORT_ABSENT(SJUNI_UngetChunk)
PORT_ABSENT(SJUNI_PutChunk)
PORT_ABSENT(SJUNI_GetNumData)
PORT_ABSENT(SJUNI_IsGetChunk)
PORT_ABSENT(SJUNI_EntryErrFunc)
PORT_ABSENT(SdrAllStop)
PORT_ABSENT(SdrPortMasterVol)
PORT_ABSENT(SdrPortStop)

}  // extern "C"
