// What the machine's processor runs beyond the build's baseline, asked once:
// code built for it is taken only where it does.
#pragma once

namespace korvel {

// Whether the processor runs AVX2 code.
inline bool machine_has_avx2() {
#if defined(__x86_64__) && defined(__GNUC__)
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
#else
  return false;
#endif
}

}  // namespace korvel
