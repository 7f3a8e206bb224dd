// Bodies of the console services the host does not provide.
#include "port/runtime/console_services.h"

#include "port/runtime/absent_services.h"

namespace {
// One reported-once flag per refused service and per counted stub.
uint32_t AddDmacHandler_reported;
// Every service needs a flag of its own: two sharing one would let the first report silence the
// second. Being at namespace scope, the flags start at 0 before any code runs.
uint32_t DIntr_reported;
uint32_t EIntr_reported;
uint32_t EnableDmac_reported;
uint32_t GetThreadId_reported;
uint32_t SleepThread_reported;
uint32_t iWakeupThread_reported;
uint32_t PollSema_reported;
uint32_t SignalSema_reported;
uint32_t WaitSema_reported;
uint32_t SetAlarm_reported;
uint32_t GetPerData_reported;
uint32_t sceSifBindRpc_reported;
uint32_t sceSifCallRpc_reported;
uint32_t sceSifInitIopHeap_reported;
uint32_t sceSifInitRpc_reported;
uint32_t sceSifLoadModule_reported;
uint32_t sceSifRebootIop_reported;
uint32_t sceSifSyncIop_reported;
uint32_t sceFsReset_reported;
uint32_t sceUsbKbGetInfo_reported;
uint32_t sceUsbKbInit_reported;
uint32_t sceUsbKbRead_reported;
uint32_t sceUsbKbSetArrangement_reported;
uint32_t sceUsbKbSetCodeType_reported;
uint32_t sceUsbKbSetLEDMode_reported;
uint32_t sceUsbKbSetReadMode_reported;
uint32_t sceUsbKbSetRepeat_reported;
uint32_t sceUsbKbSync_reported;
uint32_t ComATScriptSet_reported;
uint32_t ComCarrierCheck_reported;
uint32_t ComClose_reported;
uint32_t ComFinish_reported;
uint32_t ComInitialize_reported;
uint32_t ComOpen_reported;
uint32_t ComRead_reported;
uint32_t ComReflush_reported;
uint32_t ComWrite_reported;
uint32_t get_optional_status_reported;
uint32_t modem_module_initialize_reported;
// From here on the flags belong to the counted stubs, which return 0; those above belong to the
// refused services.
uint32_t FlushCache_reported;
uint32_t flPS2IopModuleLoad_reported;
uint32_t flPS2SendRenderState_SCISSOR_reported;
uint32_t sceCdInit_reported;
uint32_t sceCdMmode_reported;
uint32_t sceDmaGetChan_reported;
uint32_t sceDmaReset_reported;
uint32_t sceDmaSend_reported;
uint32_t sceGsExecLoadImage_reported;
uint32_t sceGsExecStoreImage_reported;
uint32_t sceGsResetGraph_reported;
uint32_t sceGsResetPath_reported;
uint32_t sceGsSetDefDBuffDc_reported;
uint32_t sceGsSetDefLoadImage_reported;
uint32_t sceGsSetDefStoreImage_reported;
uint32_t sceGsSetHalfOffset_reported;
uint32_t sceGsSetHalfOffset2_reported;
uint32_t sceGsSwapDBuffDc_reported;
uint32_t sceGsSyncPath_reported;
uint32_t sceVpu0Reset_reported;
// Not a flag: the last number CreateSema gave out.
int32_t sema_count;
}  // namespace

extern "C" {

// The pattern of the refused services: report under the function's own name with its own flag,
// then return an error value. The parameters are unnamed because nothing reads them, but they must
// stay, since an indirect call through another wasm type traps.
int32_t AddDmacHandler(int32_t, uint32_t, int32_t) {
  port_refused("AddDmacHandler", &AddDmacHandler_reported);
  return -1;
}

// No interrupt state is kept, so code between DIntr and EIntr runs just as it would without them.
int32_t DIntr() {
  port_refused("DIntr", &DIntr_reported);
  return -1;
}

int32_t EIntr() {
  port_refused("EIntr", &EIntr_reported);
  return -1;
}

int32_t EnableDmac(int32_t) {
  port_refused("EnableDmac", &EnableDmac_reported);
  return -1;
}

// The -1 is no usable thread id. Passing it on to iWakeupThread changes nothing, as that ignores
// its argument.
int32_t GetThreadId() {
  port_refused("GetThreadId", &GetThreadId_reported);
  return -1;
}

// Returns at once instead of suspending the caller, so a loop that counts on it to give up the
// processor would spin.
int32_t SleepThread() {
  port_refused("SleepThread", &SleepThread_reported);
  return -1;
}

int32_t iWakeupThread(int32_t) {
  port_refused("iWakeupThread", &iWakeupThread_reported);
  return -1;
}

// The id is not looked at, so a number obtained from CreateSema is refused here too.
int32_t PollSema(int32_t) {
  port_refused("PollSema", &PollSema_reported);
  return -1;
}

// No count is raised, so a signal has no effect on a later PollSema or WaitSema.
int32_t SignalSema(int32_t) {
  port_refused("SignalSema", &SignalSema_reported);
  return -1;
}

// Does not block. A caller gets -1 straight away and must not take the return as having gained the
// semaphore.
int32_t WaitSema(int32_t) {
  port_refused("WaitSema", &WaitSema_reported);
  return -1;
}

// No argument is kept, so a handler passed here is not called later.
int32_t SetAlarm(uint32_t, uint32_t, uint32_t) {
  port_refused("SetAlarm", &SetAlarm_reported);
  return -1;
}

int32_t GetPerData() {
  port_refused("GetPerData", &GetPerData_reported);
  return -1;
}

// Nothing is written through the addresses, so a caller that looks into its client record
// afterwards finds it unchanged.
int32_t sceSifBindRpc(uint32_t, uint32_t, uint32_t) {
  port_refused("sceSifBindRpc", &sceSifBindRpc_reported);
  return -1;
}

// No reply is stored and no completion function runs; the -1 is the only sign the caller gets.
int32_t sceSifCallRpc(uint32_t, uint32_t, uint32_t, uint32_t, int32_t, uint32_t, int32_t, uint32_t, uint32_t) {
  port_refused("sceSifCallRpc", &sceSifCallRpc_reported);
  return -1;
}

int32_t sceSifInitIopHeap() {
  port_refused("sceSifInitIopHeap", &sceSifInitIopHeap_reported);
  return -1;
}

int32_t sceSifInitRpc(uint32_t) {
  port_refused("sceSifInitRpc", &sceSifInitRpc_reported);
  return -1;
}

int32_t sceSifLoadModule(uint32_t, int32_t, uint32_t) {
  port_refused("sceSifLoadModule", &sceSifLoadModule_reported);
  return -1;
}

int32_t sceSifRebootIop(uint32_t) {
  port_refused("sceSifRebootIop", &sceSifRebootIop_reported);
  return -1;
}

// -1 is nonzero, so a loop of the form while (!sceSifSyncIop()) ends on its first pass. The same
// holds for sceSifRebootIop.
int32_t sceSifSyncIop() {
  port_refused("sceSifSyncIop", &sceSifSyncIop_reported);
  return -1;
}

int32_t sceFsReset() {
  port_refused("sceFsReset", &sceFsReset_reported);
  return -1;
}

// The record at the address is left as it was, so its contents mean nothing after this call.
int32_t sceUsbKbGetInfo(uint32_t) {
  port_refused("sceUsbKbGetInfo", &sceUsbKbGetInfo_reported);
  return -1;
}

int32_t sceUsbKbInit(uint32_t) {
  port_refused("sceUsbKbInit", &sceUsbKbInit_reported);
  return -1;
}

// Stores no key data; the caller's buffer keeps what it held before.
int32_t sceUsbKbRead(uint32_t, uint32_t) {
  port_refused("sceUsbKbRead", &sceUsbKbRead_reported);
  return -1;
}

// This setter and the others for the keyboard remember nothing, so their order and their arguments
// make no difference.
int32_t sceUsbKbSetArrangement(uint32_t, int32_t) {
  port_refused("sceUsbKbSetArrangement", &sceUsbKbSetArrangement_reported);
  return -1;
}

int32_t sceUsbKbSetCodeType(uint32_t, int32_t) {
  port_refused("sceUsbKbSetCodeType", &sceUsbKbSetCodeType_reported);
  return -1;
}

int32_t sceUsbKbSetLEDMode(uint32_t, int32_t) {
  port_refused("sceUsbKbSetLEDMode", &sceUsbKbSetLEDMode_reported);
  return -1;
}

int32_t sceUsbKbSetReadMode(uint32_t, int32_t) {
  port_refused("sceUsbKbSetReadMode", &sceUsbKbSetReadMode_reported);
  return -1;
}

int32_t sceUsbKbSetRepeat(uint32_t, int32_t, int32_t) {
  port_refused("sceUsbKbSetRepeat", &sceUsbKbSetRepeat_reported);
  return -1;
}

// Returns at once whatever the mode, and leaves the result word at the address unwritten.
int32_t sceUsbKbSync(int32_t, uint32_t) {
  port_refused("sceUsbKbSync", &sceUsbKbSync_reported);
  return -1;
}

// The Com functions share no open or closed state: each refuses by itself, in whatever order they
// are called.
int32_t ComATScriptSet(uint32_t) {
  port_refused("ComATScriptSet", &ComATScriptSet_reported);
  return -1;
}

int32_t ComCarrierCheck() {
  port_refused("ComCarrierCheck", &ComCarrierCheck_reported);
  return -1;
}

int32_t ComClose() {
  port_refused("ComClose", &ComClose_reported);
  return -1;
}

int32_t ComFinish() {
  port_refused("ComFinish", &ComFinish_reported);
  return -1;
}

int32_t ComInitialize() {
  port_refused("ComInitialize", &ComInitialize_reported);
  return -1;
}

int32_t ComOpen() {
  port_refused("ComOpen", &ComOpen_reported);
  return -1;
}

// No byte is stored, and the -1 must be tested before it is used as a length.
int32_t ComRead(uint32_t, int32_t) {
  port_refused("ComRead", &ComRead_reported);
  return -1;
}

int32_t ComReflush() {
  port_refused("ComReflush", &ComReflush_reported);
  return -1;
}

int32_t ComWrite(uint32_t, int32_t) {
  port_refused("ComWrite", &ComWrite_reported);
  return -1;
}

int32_t get_optional_status() {
  port_refused("get_optional_status", &get_optional_status_reported);
  return -1;
}

// The exception among the refused services: it is reported like them but returns 1, so a test for
// a negative result does not see the refusal. Keep the value when editing these bodies together.
int32_t modem_module_initialize() {
  port_refused("modem_module_initialize", &modem_module_initialize_reported);
  return 1;
}

// Gives out 1, 2, 3 and so on, so a result is above 0 and differs from the earlier ones. There is
// no semaphore behind the number, the argument is not read, and the call is not reported.
int32_t CreateSema(uint32_t) { return ++sema_count; }

// The pattern of the counted stubs: port_stub_hit in place of port_refused, and 0 in place of -1,
// so a caller that tests for a negative result carries on.
int32_t FlushCache(int32_t) {
  port_stub_hit("FlushCache", &FlushCache_reported);
  return 0;
}

// Loads nothing, yet returns 0, where sceSifLoadModule answers the same kind of request with -1.
int32_t flPS2IopModuleLoad() {
  port_stub_hit("flPS2IopModuleLoad", &flPS2IopModuleLoad_reported);
  return 0;
}

// The five values are dropped, so a call changes no clipping.
int32_t flPS2SendRenderState_SCISSOR(int32_t, int32_t, int32_t, int32_t, int32_t) {
  port_stub_hit("flPS2SendRenderState_SCISSOR", &flPS2SendRenderState_SCISSOR_reported);
  return 0;
}

int32_t sceCdInit(int32_t) {
  port_stub_hit("sceCdInit", &sceCdInit_reported);
  return 0;
}

int32_t sceCdMmode(int32_t) {
  port_stub_hit("sceCdMmode", &sceCdMmode_reported);
  return 0;
}

// Used as an address, the result is null. A store near it would land below 0x1000, the range
// port_boot_report checks for stray writes.
int32_t sceDmaGetChan() {
  port_stub_hit("sceDmaGetChan", &sceDmaGetChan_reported);
  return 0;
}

int32_t sceDmaReset() {
  port_stub_hit("sceDmaReset", &sceDmaReset_reported);
  return 0;
}

// Transfers nothing, and having no parameters it does not see what was to be sent.
int32_t sceDmaSend() {
  port_stub_hit("sceDmaSend", &sceDmaSend_reported);
  return 0;
}

int32_t sceGsExecLoadImage() {
  port_stub_hit("sceGsExecLoadImage", &sceGsExecLoadImage_reported);
  return 0;
}

// Moves no pixels, so the destination of a read back keeps its earlier contents.
int32_t sceGsExecStoreImage() {
  port_stub_hit("sceGsExecStoreImage", &sceGsExecStoreImage_reported);
  return 0;
}

int32_t sceGsResetGraph() {
  port_stub_hit("sceGsResetGraph", &sceGsResetGraph_reported);
  return 0;
}

int32_t sceGsResetPath() {
  port_stub_hit("sceGsResetPath", &sceGsResetPath_reported);
  return 0;
}

// Fills in no record. The same goes for the two image setups below, so callers must not rely on
// default values in those structures.
int32_t sceGsSetDefDBuffDc() {
  port_stub_hit("sceGsSetDefDBuffDc", &sceGsSetDefDBuffDc_reported);
  return 0;
}

int32_t sceGsSetDefLoadImage() {
  port_stub_hit("sceGsSetDefLoadImage", &sceGsSetDefLoadImage_reported);
  return 0;
}

int32_t sceGsSetDefStoreImage() {
  port_stub_hit("sceGsSetDefStoreImage", &sceGsSetDefStoreImage_reported);
  return 0;
}

int32_t sceGsSetHalfOffset() {
  port_stub_hit("sceGsSetHalfOffset", &sceGsSetHalfOffset_reported);
  return 0;
}

int32_t sceGsSetHalfOffset2() {
  port_stub_hit("sceGsSetHalfOffset2", &sceGsSetHalfOffset2_reported);
  return 0;
}

int32_t sceGsSwapDBuffDc() {
  port_stub_hit("sceGsSwapDBuffDc", &sceGsSwapDBuffDc_reported);
  return 0;
}

// Does not wait; a loop that runs until the result is 0 ends on the first call.
int32_t sceGsSyncPath() {
  port_stub_hit("sceGsSyncPath", &sceGsSyncPath_reported);
  return 0;
}

int32_t sceVpu0Reset() {
  port_stub_hit("sceVpu0Reset", &sceVpu0Reset_reported);
  return 0;
}

// The bodies from here on report through port_asm_hole, which gets the name alone and no flag from
// this code. No copying takes place, so the destination stays as it was.
int32_t kCopy() {
  port_asm_hole("kCopy");
  return 0;
}

int32_t serialPutchar() {
  port_asm_hole("serialPutchar");
  return 0;
}

// Takes no operands and writes no matrix. Each variant has a body of its own so that the report
// names the one that was reached.
int32_t flPS2AddMatrix_0000() {
  port_asm_hole("flPS2AddMatrix_0000");
  return 0;
}

int32_t flPS2AddMatrix_0001() {
  port_asm_hole("flPS2AddMatrix_0001");
  return 0;
}

int32_t flPS2AddMatrix_0002() {
  port_asm_hole("flPS2AddMatrix_0002");
  return 0;
}

int32_t flPS2AddMatrix_0003() {
  port_asm_hole("flPS2AddMatrix_0003");
  return 0;
}

int32_t flPS2AddMatrix_0005() {
  port_asm_hole("flPS2AddMatrix_0005");
  return 0;
}

int32_t flPS2AddMatrix_0006() {
  port_asm_hole("flPS2AddMatrix_0006");
  return 0;
}

int32_t flPS2AddMatrix_0007() {
  port_asm_hole("flPS2AddMatrix_0007");
  return 0;
}

int32_t flPS2AddMatrix_0008() {
  port_asm_hole("flPS2AddMatrix_0008");
  return 0;
}

int32_t flPS2AddMatrix_0009() {
  port_asm_hole("flPS2AddMatrix_0009");
  return 0;
}

int32_t flPS2AddMatrix_000A() {
  port_asm_hole("flPS2AddMatrix_000A");
  return 0;
}

int32_t flPS2AddMatrix_000B() {
  port_asm_hole("flPS2AddMatrix_000B");
  return 0;
}

int32_t flPS2AddMatrix_000C() {
  port_asm_hole("flPS2AddMatrix_000C");
  return 0;
}

int32_t flPS2AddMatrix_000D() {
  port_asm_hole("flPS2AddMatrix_000D");
  return 0;
}

int32_t flPS2AddMatrix_000E() {
  port_asm_hole("flPS2AddMatrix_000E");
  return 0;
}

int32_t flPS2AddMatrix_000F() {
  port_asm_hole("flPS2AddMatrix_000F");
  return 0;
}

// The suffixes count in hexadecimal: 0010 follows 000F and is the number 16.
int32_t flPS2AddMatrix_0010() {
  port_asm_hole("flPS2AddMatrix_0010");
  return 0;
}

int32_t flPS2AddMatrix_0011() {
  port_asm_hole("flPS2AddMatrix_0011");
  return 0;
}

int32_t flPS2AddMatrix_0012() {
  port_asm_hole("flPS2AddMatrix_0012");
  return 0;
}

int32_t flPS2AddMatrix_0013() {
  port_asm_hole("flPS2AddMatrix_0013");
  return 0;
}

int32_t flPS2AddMatrix_0014() {
  port_asm_hole("flPS2AddMatrix_0014");
  return 0;
}

int32_t flPS2AddMatrix_0015() {
  port_asm_hole("flPS2AddMatrix_0015");
  return 0;
}

int32_t flPS2AddMatrix_0016() {
  port_asm_hole("flPS2AddMatrix_0016");
  return 0;
}

int32_t flPS2AddMatrix_0017() {
  port_asm_hole("flPS2AddMatrix_0017");
  return 0;
}

int32_t flPS2AddMatrix_0018() {
  port_asm_hole("flPS2AddMatrix_0018");
  return 0;
}

// The reported name is a plain string that the compiler does not check against the function, so a
// body copied for a new variant needs both changed.
int32_t flPS2AddMatrix_0019() {
  port_asm_hole("flPS2AddMatrix_0019");
  return 0;
}

}  // extern "C"
