// What every signature adapter does with its arguments and its callee's result: bits pass
// unchanged. A value first becomes the 64-bit pattern of its wasm type (i32 and f32 patterns
// widened with the sign), and a parameter takes from that pattern what its own wasm type holds
// (the low 32 bits for i32 and f32). So i32 and f32 are reinterpreted, i64 is narrowed to its
// low bits, i32 widened with the sign, a parameter the caller does not pass is 0 and a void
// result is 0. Only the generated adapters (tools/gen_adapters.py) call it.
#pragma once
#include <stdint.h>
#include <string.h>

#include "port/runtime/absent_services.h"

template <typename T>
inline uint64_t port_adapter_bits(T v) {
  if constexpr (__is_pointer(T)) {
    return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(reinterpret_cast<uintptr_t>(v))));
  } else if constexpr (__is_floating_point(T)) {
    if constexpr (sizeof(T) == 4) {
      int32_t b;
      memcpy(&b, &v, 4);
      return static_cast<uint64_t>(static_cast<int64_t>(b));
    } else {
      uint64_t b;
      memcpy(&b, &v, 8);
      return b;
    }
  } else {
    static_assert(__is_integral(T) || __is_enum(T), "an adapter passes only scalars");
    static_assert(sizeof(T) <= 8);
    if constexpr (sizeof(T) <= 4) {
      // The C conversion to the i32 the callee's wasm type carries (u8 zero-extended, s8 with its sign).
      return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(v)));
    } else {
      return static_cast<uint64_t>(v);
    }
  }
}

template <typename T>
inline T port_adapter_value(uint64_t bits) {
  if constexpr (__is_pointer(T)) {
    return reinterpret_cast<T>(static_cast<uintptr_t>(static_cast<uint32_t>(bits)));
  } else if constexpr (__is_floating_point(T)) {
    if constexpr (sizeof(T) == 4) {
      uint32_t b = static_cast<uint32_t>(bits);
      T v;
      memcpy(&v, &b, 4);
      return v;
    } else {
      T v;
      memcpy(&v, &bits, 8);
      return v;
    }
  } else if constexpr (__is_same(T, bool)) {
    return (bits & 1) != 0;
  } else {
    return static_cast<T>(bits);
  }
}

template <typename T, T... I>
struct port_adapter_seq {};

template <typename R, typename Fr, typename... P, unsigned... I>
inline R port_adapter_invoke(Fr (*fn)(P...), const uint64_t* args, port_adapter_seq<unsigned, I...>) {
  if constexpr (__is_same(Fr, void)) {
    fn(port_adapter_value<P>(args[I])...);
    if constexpr (!__is_same(R, void)) return R(0);
  } else if constexpr (__is_same(R, void)) {
    fn(port_adapter_value<P>(args[I])...);
  } else {
    return port_adapter_value<R>(port_adapter_bits(fn(port_adapter_value<P>(args[I])...)));
  }
}

// Calls fn with the adapter's arguments a, converted as above; R is the adapter's result type.
template <typename R, typename Fr, typename... P, typename... A>
inline R port_adapter_call(Fr (*fn)(P...), A... a) {
  constexpr unsigned n = sizeof...(P) > sizeof...(A) ? sizeof...(P) : sizeof...(A);
  uint64_t args[n + 1] = {port_adapter_bits(a)...};  // the rest is 0
  return port_adapter_invoke<R>(fn, args, __make_integer_seq<port_adapter_seq, unsigned, sizeof...(P)>{});
}

// The console passes integer and float arguments in two separate register sequences, so a call
// through a declaration that orders them otherwise than the callee still gives the k-th integer
// argument to the k-th integer parameter and the k-th float argument to the k-th float parameter.
// Each value then keeps its bits as above; a parameter its class has no argument for is 0, and
// arguments past the callee's parameters of their class are dropped. Where both orders agree this
// is the positional call.
template <typename R, typename Fr, typename... P, typename... A>
inline R port_adapter_call_by_class(Fr (*fn)(P...), A... a) {
  constexpr unsigned param_count = sizeof...(P), arg_count = sizeof...(A);
  const bool param_float[param_count + 1] = {__is_floating_point(P)...};
  const bool arg_float[arg_count + 1] = {__is_floating_point(A)...};
  uint64_t in[arg_count + 1] = {port_adapter_bits(a)...};
  uint64_t args[param_count + 1] = {};
  unsigned used[2] = {0, 0};
  for (unsigned j = 0; j < param_count; ++j) {
    bool f = param_float[j];
    unsigned want = used[f]++, seen = 0;
    for (unsigned i = 0; i < arg_count; ++i) {
      if (arg_float[i] == f && seen++ == want) {
        args[j] = in[i];
        break;
      }
    }
  }
  return port_adapter_invoke<R>(fn, args, __make_integer_seq<port_adapter_seq, unsigned, sizeof...(P)>{});
}
