// The engine's functions that do not exist here: each reports its own name as a hole and gives
// 0, which its callers take as nothing found or no block given.
#include "data_symbols.h"
#include "port/runtime/absent_services.h"

extern "C" {

int32_t alloc_mem() { return port_asm_hole("alloc_mem"); }
int32_t free_mem(uint32_t) { return port_asm_hole("free_mem"); }
int32_t free_khmemlist(uint32_t) { return port_asm_hole("free_khmemlist"); }
int32_t init_kouho() { return port_asm_hole("init_kouho"); }
int32_t bunsetu_len(int32_t) { return port_asm_hole("bunsetu_len"); }
int32_t not_bhead(int32_t) { return port_asm_hole("not_bhead"); }
int32_t pword_list(int32_t, int32_t, int32_t, int32_t) { return port_asm_hole("pword_list"); }
int32_t free_pwmemlist(uint32_t) { return port_asm_hole("free_pwmemlist"); }
int32_t set_num(int32_t, int32_t, int32_t, int32_t) { return port_asm_hole("set_num"); }
int32_t setkbuf(uint32_t, uint32_t) { return port_asm_hole("setkbuf"); }
int32_t setkbuflen(uint32_t) { return port_asm_hole("setkbuflen"); }
int32_t dic_learn(uint32_t, int32_t, uint32_t, int32_t) { return port_asm_hole("dic_learn"); }
int32_t dic_tmptouroku(uint32_t) { return port_asm_hole("dic_tmptouroku"); }

}  // extern "C"
