// What the web build's C++ library (emscripten 3.1.6's libc++) lacks of
// C++20 and our code uses, forced into every file of the web build only.
#pragma once

#ifdef __cplusplus
#include <memory>
#include <version>

#if !defined(__cpp_lib_smart_ptr_for_overwrite)
namespace std {
template <class T>
    requires is_unbounded_array_v<T>
unique_ptr<T> make_unique_for_overwrite(size_t count)
{
    return unique_ptr<T>(new remove_extent_t<T>[count]);
}
template <class T>
    requires(!is_array_v<T>)
unique_ptr<T> make_unique_for_overwrite()
{
    return unique_ptr<T>(new T);
}
}  // namespace std
#endif
#endif
