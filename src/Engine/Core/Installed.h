#pragma once
// A process-wide facility that code reaches through Current(): the one the app (or a test)
// installed, else a fallback of the facility's own that lives for the whole run.

#include <utility>

namespace Engine::Core {

template <class Facility, class Fallback>
class Installed {
public:
    static Facility& Current() { return installed != nullptr ? *installed : FallbackInstance(); }
    // Not owned; nullptr restores the fallback. Gives back the previous one.
    static Facility* Install(Facility* facility) { return std::exchange(installed, facility); }

private:
    static Facility& FallbackInstance()
    {
        static Fallback fallback;
        return fallback;
    }
    static inline Facility* installed = nullptr;
};

// Installs a facility for one scope (a test) and restores the previous one.
template <class Facility>
class ScopedInstall {
public:
    explicit ScopedInstall(Facility& facility) : previous(Facility::Install(&facility)) {}
    ~ScopedInstall() { Facility::Install(previous); }
    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;

private:
    Facility* previous;
};

} // namespace Engine::Core
