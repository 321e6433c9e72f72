#pragma once
// The standard library that ships with Debian's emscripten predates a few
// C++20 pieces the core uses; the web build includes this ahead of every
// source so the core stays the desktop's code. Each piece steps aside when
// the library has its own.
#include <memory>
#include <type_traits>

#if !defined(__cpp_lib_smart_ptr_for_overwrite)
namespace std {
template <class T>
    requires is_unbounded_array_v<T>
unique_ptr<T> make_unique_for_overwrite(size_t count)
{
    return unique_ptr<T>(new remove_extent_t<T>[count]);
}
} // namespace std
#endif
