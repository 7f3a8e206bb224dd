// Console services that the host does not provide: refused ones report once and return their
// refusal result, counted stubs return 0, holes are reported by name and return 0. Parameters
// follow the console library's declarations; none of them is read.
#pragma once
#include <stdint.h>

extern "C" {

// Refused: -1 unless noted.
int32_t AddDmacHandler(int32_t channel, uint32_t handler, int32_t next);
// DIntr and EIntr are refused with -1 too, which is nonzero, so a caller that tests the result as
// a flag takes the true branch.
int32_t DIntr();
int32_t EIntr();
int32_t EnableDmac(int32_t channel);
int32_t GetThreadId();
// Refusal does not block: the call comes back with -1, and code that relies on sleeping here to
// yield keeps running.
int32_t SleepThread();
int32_t iWakeupThread(int32_t thread);
// An id from CreateSema gives no synchronization, because these three refuse it like any other
// number; WaitSema returns -1 without waiting.
int32_t PollSema(int32_t sema);
int32_t SignalSema(int32_t sema);
int32_t WaitSema(int32_t sema);
// The handler is not read, so no alarm ever calls it.
int32_t SetAlarm(uint32_t time, uint32_t handler, uint32_t common);
int32_t GetPerData();
int32_t sceSifBindRpc(uint32_t client, uint32_t request, uint32_t mode);
// Since no parameter is read, the receive buffer stays as it was and end_function is not called. A
// caller that waits for either has only the -1 to go by.
int32_t sceSifCallRpc(uint32_t client, uint32_t request, uint32_t mode, uint32_t send, int32_t send_size,
                      uint32_t receive, int32_t receive_size, uint32_t end_function, uint32_t end_argument);
int32_t sceSifInitIopHeap();
int32_t sceSifInitRpc(uint32_t mode);
int32_t sceSifLoadModule(uint32_t path, int32_t argument_size, uint32_t arguments);
int32_t sceSifRebootIop(uint32_t image);
int32_t sceSifSyncIop();
int32_t sceFsReset();
int32_t sceUsbKbGetInfo(uint32_t info);
int32_t sceUsbKbInit(uint32_t max_connect);
// Nothing is stored through data; the caller's buffer keeps its earlier contents.
int32_t sceUsbKbRead(uint32_t port, uint32_t data);
int32_t sceUsbKbSetArrangement(uint32_t port, int32_t arrangement);
int32_t sceUsbKbSetCodeType(uint32_t port, int32_t type);
int32_t sceUsbKbSetLEDMode(uint32_t port, int32_t mode);
int32_t sceUsbKbSetReadMode(uint32_t port, int32_t mode);
int32_t sceUsbKbSetRepeat(uint32_t port, int32_t start_time, int32_t interval);
int32_t sceUsbKbSync(int32_t mode, uint32_t result);
int32_t ComATScriptSet(uint32_t script);
int32_t ComCarrierCheck();
int32_t ComClose();
int32_t ComFinish();
int32_t ComInitialize();
int32_t ComOpen();
// The -1 is not a byte count: buffer is left untouched, so the result has to be tested before the
// data is used.
int32_t ComRead(uint32_t buffer, int32_t size);
int32_t ComReflush();
int32_t ComWrite(uint32_t buffer, int32_t size);
int32_t get_optional_status();
// The exception in this group: it returns 1 instead of -1.
int32_t modem_module_initialize();  // 1

// Not refused: 1, 2, 3 ... one more on each call.
int32_t CreateSema(uint32_t parameters);

// Counted stubs.
int32_t FlushCache(int32_t mode);
int32_t flPS2IopModuleLoad();
int32_t flPS2SendRenderState_SCISSOR(int32_t x, int32_t y, int32_t width, int32_t height, int32_t flags);
int32_t sceCdInit(int32_t mode);
int32_t sceCdMmode(int32_t media);
// The console library returns a channel pointer here, so the 0 reads as null.
int32_t sceDmaGetChan();
int32_t sceDmaReset();
// In C++ an empty parameter list means no arguments, so a call that passes some does not compile
// against this declaration.
int32_t sceDmaSend();
int32_t sceGsExecLoadImage();
int32_t sceGsExecStoreImage();
int32_t sceGsResetGraph();
int32_t sceGsResetPath();
int32_t sceGsSetDefDBuffDc();
int32_t sceGsSetDefLoadImage();
int32_t sceGsSetDefStoreImage();
int32_t sceGsSetHalfOffset();
int32_t sceGsSetHalfOffset2();
int32_t sceGsSwapDBuffDc();
int32_t sceGsSyncPath();
int32_t sceVpu0Reset();

// Holes of the runtime's own area, reached through the game's tables.
int32_t kCopy();
int32_t serialPutchar();
// Each entry needs a symbol of its own, since the report identifies a hole by name.
int32_t flPS2AddMatrix_0000();
int32_t flPS2AddMatrix_0001();
int32_t flPS2AddMatrix_0002();
int32_t flPS2AddMatrix_0003();
// The numbering passes from 0003 to 0005; 0004 is not declared here.
int32_t flPS2AddMatrix_0005();
int32_t flPS2AddMatrix_0006();
int32_t flPS2AddMatrix_0007();
int32_t flPS2AddMatrix_0008();
int32_t flPS2AddMatrix_0009();
int32_t flPS2AddMatrix_000A();
int32_t flPS2AddMatrix_000B();
int32_t flPS2AddMatrix_000C();
int32_t flPS2AddMatrix_000D();
int32_t flPS2AddMatrix_000E();
int32_t flPS2AddMatrix_000F();
int32_t flPS2AddMatrix_0010();
int32_t flPS2AddMatrix_0011();
int32_t flPS2AddMatrix_0012();
int32_t flPS2AddMatrix_0013();
int32_t flPS2AddMatrix_0014();
int32_t flPS2AddMatrix_0015();
int32_t flPS2AddMatrix_0016();
int32_t flPS2AddMatrix_0017();
int32_t flPS2AddMatrix_0018();
int32_t flPS2AddMatrix_0019();

}  // extern "C"
