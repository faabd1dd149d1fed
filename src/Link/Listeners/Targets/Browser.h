#pragma once
// Opening a web address in the system's browser ("e8").
//
// The address comes from the server, so only http and https addresses are ever opened, and the
// browser is started directly, never through a shell: nothing in the address can become a
// command. XdgBrowser is the desktop backend; the app registers one at start-up.

#include "Link/Listeners/Targets/Target.h"

#include <string>
#include <string_view>

namespace Listeners::Targets {

class IBrowser {
public:
    virtual ~IBrowser() = default;
    // Called with web addresses only (IsWebAddress). False when no browser could be started.
    virtual bool Open(const std::string& url) = 0;
};

// An absolute http or https address with a host, made of printable ASCII without spaces
// (international addresses arrive percent-encoded). Anything else is refused: file:, javascript:,
// custom schemes, relative paths, control characters, option-like texts.
[[nodiscard]] bool IsWebAddress(std::string_view url);

// Starts "xdg-open <url>" with posix_spawnp (no shell) and does not wait for it; the child is
// reaped when it ends. Refuses anything IsWebAddress refuses.
class XdgBrowser final : public IBrowser {
public:
    bool Open(const std::string& url) override;
};

} // namespace Listeners::Targets
