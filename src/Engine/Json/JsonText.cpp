#include "Engine/Json/JsonText.h"

#include "Engine/Json/JsonError.h"

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/value_stack.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

namespace Engine::Json {

namespace {

template <class Integer>
void AppendDecimal(std::string& out, Integer value) {
    // Most numbers of a record are ids, indices and counts of one or two digits.
    if (value >= 0 && value < 10) {
        out += static_cast<char>('0' + value);
        return;
    }
    std::array<char, 24> buffer;
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    (void)ec;
    out.append(buffer.data(), end);
}

// Shortest text of a finite number, with ".0" where it would read back as an integer.
template <class Floating>
void AppendFloating(std::string& out, Floating value) {
    std::array<char, 32> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    (void)ec; // 32 characters always hold the shortest form of a double
    std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    out += text;
    if (text.find_first_of(".e") == std::string_view::npos) {
        out += ".0";
    }
}

// Builds the value like Boost.JSON's own parser, except that a floating-point number is converted
// from its text with std::from_chars: Boost.JSON's conversion is not always correctly rounded, and
// a number that does not read back as the double it was written from breaks round trips.
struct ValueBuilder {
    static constexpr std::size_t max_object_size = boost::json::object::max_size();
    static constexpr std::size_t max_array_size = boost::json::array::max_size();
    static constexpr std::size_t max_key_size = boost::json::string::max_size();
    static constexpr std::size_t max_string_size = boost::json::string::max_size();

    using error_code = boost::system::error_code;
    using string_view = boost::json::string_view;

    explicit ValueBuilder(boost::json::storage_ptr storage) : stack(std::move(storage)) {}

    boost::json::value_stack stack;
    std::string number;

    bool on_document_begin(error_code&) { return true; }
    bool on_document_end(error_code&) { return true; }
    bool on_object_begin(error_code&) { return true; }
    bool on_object_end(std::size_t n, error_code&) {
        stack.push_object(n);
        return true;
    }
    bool on_array_begin(error_code&) { return true; }
    bool on_array_end(std::size_t n, error_code&) {
        stack.push_array(n);
        return true;
    }
    bool on_key_part(string_view s, std::size_t, error_code&) {
        stack.push_chars(s);
        return true;
    }
    bool on_key(string_view s, std::size_t, error_code&) {
        stack.push_key(s);
        return true;
    }
    bool on_string_part(string_view s, std::size_t, error_code&) {
        stack.push_chars(s);
        return true;
    }
    bool on_string(string_view s, std::size_t, error_code&) {
        stack.push_string(s);
        return true;
    }
    bool on_number_part(string_view s, error_code&) {
        number.append(s.data(), s.size());
        return true;
    }
    bool on_int64(std::int64_t i, string_view, error_code&) {
        number.clear();
        stack.push_int64(i);
        return true;
    }
    bool on_uint64(std::uint64_t u, string_view, error_code&) {
        number.clear();
        stack.push_uint64(u);
        return true;
    }
    bool on_double(double approximate, string_view s, error_code&) {
        number.append(s.data(), s.size());
        double exact = 0;
        auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), exact);
        // Out of range: keep Boost.JSON's infinity or zero, which the typed readers judge.
        stack.push_double(ec == std::errc{} && end == number.data() + number.size() ? exact : approximate);
        number.clear();
        return true;
    }
    bool on_bool(bool b, error_code&) {
        stack.push_bool(b);
        return true;
    }
    bool on_null(error_code&) {
        stack.push_null();
        return true;
    }
    bool on_comment_part(string_view, error_code&) { return true; }
    bool on_comment(string_view, error_code&) { return true; }
};

} // namespace

void AppendInteger(std::string& out, std::int64_t value) { AppendDecimal(out, value); }
void AppendInteger(std::string& out, std::uint64_t value) { AppendDecimal(out, value); }

void AppendString(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    std::size_t plain = 0; // start of the run of characters written as they are
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && c != '"' && c != '\\') {
            continue;
        }
        out.append(text.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        }
    }
    out.append(text.data() + plain, text.size() - plain);
    out += '"';
}

void AppendDouble(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    AppendFloating(out, value);
}

void AppendFloat(std::string& out, float value) {
    // The float's shortest text has at most nine digits, so the double nearest to it prints as the
    // same text: no detour through the double.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // A match writes the same few waits and durations thousands of times: the texts of recent
    // floats are kept, one per slot of a small table chosen by the float's bits.
    struct Remembered {
        std::uint32_t bits = 0;
        std::uint8_t size = 0; // 0: empty
        std::array<char, 23> text;
    };
    thread_local std::array<Remembered, 64> remembered{};
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Remembered& slot = remembered[(bits ^ (bits >> 11) ^ (bits >> 23)) % remembered.size()];
    if (slot.size == 0 || slot.bits != bits) {
        std::string text;
        AppendFloating(text, value);
        slot.bits = bits;
        slot.size = static_cast<std::uint8_t>(text.size()); // at most 17 characters
        std::copy(text.begin(), text.end(), slot.text.begin());
    }
    out.append(slot.text.data(), slot.size);
}

boost::json::value Parse(std::string_view text, std::string_view recordName) {
    return Parse(text, recordName, {});
}

boost::json::value Parse(std::string_view text, std::string_view recordName, boost::json::storage_ptr storage) {
    boost::json::parse_options options;
    options.max_depth = 64;
    boost::json::basic_parser<ValueBuilder> parser(options, storage);
    parser.handler().stack.reset(std::move(storage));
    boost::system::error_code ec;
    std::size_t consumed = parser.write_some(false, text.data(), text.size(), ec);
    if (ec) {
        throw JsonError(std::string(recordName), "byte " + std::to_string(consumed),
                        "invalid JSON (" + ec.message() + ")");
    }
    if (consumed != text.size()) {
        throw JsonError(std::string(recordName), "byte " + std::to_string(consumed),
                        "unexpected text after the JSON value");
    }
    return parser.handler().stack.release();
}

void SerializeTo(std::string& out, const boost::json::value& value) {
    switch (value.kind()) {
    case boost::json::kind::null: out += "null"; break;
    case boost::json::kind::bool_: out += value.get_bool() ? "true" : "false"; break;
    case boost::json::kind::int64: AppendInteger(out, value.get_int64()); break;
    case boost::json::kind::uint64: AppendInteger(out, value.get_uint64()); break;
    case boost::json::kind::double_: AppendDouble(out, value.get_double()); break;
    case boost::json::kind::string: AppendString(out, value.get_string()); break;
    case boost::json::kind::array: {
        out += '[';
        bool first = true;
        for (const auto& element : value.get_array()) {
            if (!first) out += ',';
            first = false;
            SerializeTo(out, element);
        }
        out += ']';
        break;
    }
    case boost::json::kind::object: {
        out += '{';
        bool first = true;
        for (const auto& member : value.get_object()) {
            if (!first) out += ',';
            first = false;
            AppendString(out, member.key());
            out += ':';
            SerializeTo(out, member.value());
        }
        out += '}';
        break;
    }
    }
}

std::string Serialize(const boost::json::value& value) {
    std::string out;
    SerializeTo(out, value);
    return out;
}

boost::json::value FloatToValue(float value) {
    if (!std::isfinite(value)) {
        return nullptr;
    }
    std::array<char, 32> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    double nearest = 0;
    std::from_chars(buffer.data(), end, nearest);
    (void)ec;
    return nearest;
}

} // namespace Engine::Json
