#pragma once
// A read-only snapshot of a collection, taken at construction: later changes to the source are not
// seen through it. The rules engine hands out its lists this way.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace GameCore::Shared {

template <class T>
class ReadOnlyList {
public:
    ReadOnlyList() = default;
    template <class Collection>
    explicit ReadOnlyList(const Collection& source) : _innerList(std::begin(source), std::end(source))
    {
    }
    // A fresh list becomes the snapshot itself.
    explicit ReadOnlyList(std::vector<T>&& source) : _innerList(std::move(source)) {}

    [[nodiscard]] int Count() const { return static_cast<int>(_innerList.size()); }
    [[nodiscard]] bool Empty() const { return _innerList.empty(); }
    // Fails with std::out_of_range outside 0..Count-1.
    [[nodiscard]] const T& operator[](int index) const
    {
        if (index < 0 || static_cast<std::size_t>(index) >= _innerList.size())
            throw std::out_of_range("ReadOnlyList index " + std::to_string(index) + " is out of range (Count " +
                                    std::to_string(_innerList.size()) + ")");
        return _innerList[static_cast<std::size_t>(index)];
    }
    [[nodiscard]] auto begin() const { return _innerList.cbegin(); }
    [[nodiscard]] auto end() const { return _innerList.cend(); }

private:
    std::vector<T> _innerList;
};

template <class Collection>
[[nodiscard]] auto ToReadOnlyList(const Collection& collection)
{
    using T = std::decay_t<decltype(*std::begin(collection))>;
    return ReadOnlyList<T>(collection);
}

} // namespace GameCore::Shared
