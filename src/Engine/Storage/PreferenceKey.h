#pragma once
// A preference named together with its type and the value it reads as when missing, so that a
// key is always read and written with the same type and the same default.

#include <cstdint>
#include <string_view>

namespace Engine::Storage {

template <class T>
struct PreferenceKey {
    std::string_view Name;
    T Default;
};

using StringPreference = PreferenceKey<std::string_view>;
using IntPreference = PreferenceKey<std::int32_t>;
using FloatPreference = PreferenceKey<float>;

} // namespace Engine::Storage
