// Which server addresses "e8" may open: web addresses only, handed to the browser without a shell.
#include "Link/Listeners/Targets/Browser.h"

#include <gtest/gtest.h>

namespace {

using Listeners::Targets::IsWebAddress;

// The scheme is matched in either case, and non-ASCII text passes only when percent-encoded; a raw
// space, a line break or a non-ASCII host is refused.
TEST(Browser, OnlyAbsoluteWebAddressesWithAHostAreOpened)
{
    for (const char* url : {"https://example.com", "HTTP://example.com/a?b=c#d", "https://user@example.com:8443/x",
                            "http://[::1]:8080/", "https://example.com/%D8%B3%D9%84%D8%A7%D9%85"})
        EXPECT_TRUE(IsWebAddress(url)) << url;
    for (const char* url : {"", "example.com", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.com",
                            "https://", "https:///path", "https://:80/", "https://example.com/a b",
                            "https://example.com/\n", "-https://example.com", "intent://scan/#Intent;scheme=zxing;end",
                            "https://مثال.com"})
        EXPECT_FALSE(IsWebAddress(url)) << url;
    // Well formed but 20 + 5000 = 5020 characters long, so the length alone gets it refused.
    EXPECT_FALSE(IsWebAddress("https://example.com/" + std::string(5000, 'a')));
}

// Open itself has to refuse, whatever its caller checked. The second text would be a command
// substitution if a shell ever saw it.
TEST(Browser, TheDesktopBrowserRefusesWhatIsNotAWebAddress)
{
    Listeners::Targets::XdgBrowser browser;
    EXPECT_FALSE(browser.Open("file:///etc/passwd"));
    EXPECT_FALSE(browser.Open("$(touch /tmp/owned)"));
}

} // namespace
