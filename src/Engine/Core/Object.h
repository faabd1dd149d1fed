#pragma once
// Liveness for engine objects: a Ref reads as absent once its object is gone.
//
// Game objects, components and the services that publish a static `Instance` derive from Object.
// Other code holds them through Ref, never through a raw pointer kept across frames.

#include <memory>

namespace Engine::Core {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    [[nodiscard]] const std::shared_ptr<const Object*>& LifeToken() const { return life; }

private:
    std::shared_ptr<const Object*> life = std::make_shared<const Object*>(this);
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr(object)
    {
        if (object != nullptr)
            token = object->LifeToken();
    }
    Ref(T& object) : Ref(&object) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get())
    {
    }

    [[nodiscard]] T* Get() const { return token.expired() ? nullptr : ptr; }
    [[nodiscard]] bool Alive() const { return !token.expired(); }
    explicit operator bool() const { return Alive(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset()
    {
        ptr = nullptr;
        token.reset();
    }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* ptr = nullptr;
    std::weak_ptr<const Object*> token;
};

} // namespace Engine::Core
