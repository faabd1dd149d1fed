#pragma once
// The live list of one kind of component (cameras, lights, renderers): members join when they are
// enabled on an active object and leave when disabled or destroyed, keeping the order they joined.
// The scene renderer walks these lists each frame instead of every object of the World.

#include <algorithm>
#include <vector>

namespace Engine::Scene3D {

template <class T>
class Listing {
public:
    explicit Listing(T& owner) : self(&owner) {}
    Listing(const Listing&) = delete;
    Listing& operator=(const Listing&) = delete;
    ~Listing() { Leave(); }

    void Join()
    {
        if (!listed) {
            Items().push_back(self);
            listed = true;
        }
    }
    void Leave()
    {
        if (!listed)
            return;
        auto& items = Items();
        items.erase(std::find(items.begin(), items.end(), self));
        listed = false;
    }

    [[nodiscard]] static std::vector<T*>& Items()
    {
        static std::vector<T*> items;
        return items;
    }

private:
    T* self;
    bool listed = false;
};

} // namespace Engine::Scene3D
