#pragma once
// Hides from LeakSanitizer what third-party drivers (Mesa, SDL's video and GL loaders) allocate
// and keep for the life of the process, while this object lives. Our own code under test should
// stay outside such a scope.

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define TANKDICE_HAS_LSAN 1
#endif

namespace Testing {

class ThirdPartyAllocations {
public:
    ThirdPartyAllocations()
    {
#ifdef TANKDICE_HAS_LSAN
        __lsan_disable();
#endif
    }
    ~ThirdPartyAllocations()
    {
#ifdef TANKDICE_HAS_LSAN
        __lsan_enable();
#endif
    }
    ThirdPartyAllocations(const ThirdPartyAllocations&) = delete;
    ThirdPartyAllocations& operator=(const ThirdPartyAllocations&) = delete;
};

} // namespace Testing
