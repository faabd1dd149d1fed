/*
 * Converts Rgb to and from its string form, one # and two lower-case hex digits per channel, for
 * the Adapter declared in TestRecords.h.
 */
#include "TestRecords.h"

#include <charconv>

using JsonTests::Rgb;

boost::json::value Engine::Json::Adapter<Rgb>::ToValue(const Rgb& rgb) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string text = "#";
    for (std::uint8_t channel : {rgb.R, rgb.G, rgb.B}) {
        // The high four bits come first: 128 is 0x80 and gives "80". Both digits are written even
        // for small values, so 1 gives "01".
        text += hex[channel >> 4];
        text += hex[channel & 0xF];
    }
    return boost::json::string(text);
}

void Engine::Json::Adapter<Rgb>::FromValue(const boost::json::value& json, Rgb& out, ReadContext& context) {
    // The tests run from left to right, so the size is read from a string alone and the first
    // character from one of seven bytes. The code below counts on Fail not returning.
    if (!json.is_string() || json.get_string().size() != 7 || json.get_string()[0] != '#') {
        context.Fail("expected a colour as #rrggbb");
    }
    const char* text = json.get_string().data();
    std::uint8_t* channels[] = {&out.R, &out.G, &out.B};
    for (int i = 0; i < 3; ++i) {
        const char* first = text + 1 + 2 * i;
        auto [end, ec] = std::from_chars(first, first + 2, *channels[i], 16);
        // Checking the end matters as well as the error: for "1g" from_chars reads the 1 without
        // an error but stops one character early.
        if (ec != std::errc{} || end != first + 2) {
            context.Fail("expected a colour as #rrggbb");
        }
    }
}
