/*
 * Checks that a text is a plain http or https address and starts xdg-open on it. Open repeats the
 * check itself, so a caller that skips it still cannot launch anything else.
 */
#include "Link/Listeners/Targets/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace Listeners::Targets {

namespace {

constexpr std::size_t MaxAddressLength = 4096;

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

} // namespace

bool IsWebAddress(std::string_view url)
{
    if (url.size() > MaxAddressLength)
        return false;
    // The cast makes a byte such as 0xC3 compare as 195, so the upper bound refuses it whether
    // char is signed or not.
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            return false;
    std::string_view rest;
    if (StartsWithIgnoringCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithIgnoringCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // Drops any user part and keeps the port: "user@host:80/a" gives authority "user@host:80" and
    // host "host:80". Both "user@" and ":80" are refused for having no host name.
    const std::string_view host = authority.substr(authority.rfind('@') == std::string_view::npos ? 0 : authority.rfind('@') + 1);
    return !host.empty() && host.front() != ':';
}

bool XdgBrowser::Open(const std::string& url)
{
    if (!IsWebAddress(url))
        return false;
    std::string program = "xdg-open";
    // argv needs writable char pointers, so the address is copied; both strings must outlive the
    // spawn call.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return false;
    // xdg-open hands the address to the browser and ends; reap it without holding up the frame.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

} // namespace Listeners::Targets
