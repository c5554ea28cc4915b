// SPDX-License-Identifier: MIT
// What the desktop code takes from glibc and a newer C++ library, and emscripten's C and C++
// libraries (3.1.6: LLVM 14's libc++) lack. The page's build includes this ahead of every C++
// file (CMakeLists.txt); compat.cpp defines what needs a definition.
#pragma once
#ifdef __cplusplus
#include <version>
#if defined(_LIBCPP_VERSION) && !defined(__cpp_lib_three_way_comparison)
#include <compare>
#include <string>
namespace std {
// C++20's three-way comparison of strings, which a defaulted operator<=> of a type holding one
// asks for.
template <class C, class T, class A>
inline strong_ordering operator<=>(const basic_string<C, T, A>& a, const basic_string<C, T, A>& b) noexcept {
    return a.compare(b) <=> 0;
}
}  // namespace std
#endif
extern "C" {
#endif
// glibc's: registers a function to run at exit(), with its status.
int on_exit(void (*function)(int status, void* arg), void* arg);
#ifdef __cplusplus
}
#endif
