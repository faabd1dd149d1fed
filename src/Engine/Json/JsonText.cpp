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

// Shortest text of a finite number, with ".0" where it would read back as an integer.
template <class Floating>
void AppendFloating(TextSink& out, Floating value) {
    char* room = out.Room(32);
    const char* end = std::to_chars(room, room + 32, value).ptr; // 32 hold the shortest form of a double
    if (std::string_view(room, static_cast<std::size_t>(end - room)).find_first_of(".e") == std::string_view::npos) {
        out.Commit(end);
        out.Put(".0");
        return;
    }
    out.Commit(end);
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

void AppendString(TextSink& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out.Put('"');
    std::size_t plain = 0; // start of the run of characters written as they are
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && c != '"' && c != '\\') {
            continue;
        }
        out.Put(text.substr(plain, i - plain));
        plain = i + 1;
        switch (c) {
        case '"': out.Put("\\\""); break;
        case '\\': out.Put("\\\\"); break;
        case '\n': out.Put("\\n"); break;
        case '\r': out.Put("\\r"); break;
        case '\t': out.Put("\\t"); break;
        case '\b': out.Put("\\b"); break;
        case '\f': out.Put("\\f"); break;
        default:
            out.Put("\\u00");
            out.Put(hex[byte >> 4]);
            out.Put(hex[byte & 0xF]);
        }
    }
    out.Put(text.substr(plain));
    out.Put('"');
}

void AppendDouble(TextSink& out, double value) {
    if (!std::isfinite(value)) {
        out.Put("null");
        return;
    }
    AppendFloating(out, value);
}

void AppendFloat(TextSink& out, float value) {
    // The float's shortest text has at most nine digits, so the double nearest to it prints as the
    // same text: no detour through the double.
    if (!std::isfinite(value)) {
        out.Put("null");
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
        {
            TextSink sink(text);
            AppendFloating(sink, value);
        }
        slot.bits = bits;
        slot.size = static_cast<std::uint8_t>(text.size()); // at most 17 characters
        std::copy(text.begin(), text.end(), slot.text.begin());
    }
    out.Put(std::string_view(slot.text.data(), slot.size));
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

void SerializeTo(TextSink& out, const boost::json::value& value) {
    switch (value.kind()) {
    case boost::json::kind::null: out.Put("null"); break;
    case boost::json::kind::bool_: out.Put(value.get_bool() ? "true" : "false"); break;
    case boost::json::kind::int64: AppendInteger(out, value.get_int64()); break;
    case boost::json::kind::uint64: AppendInteger(out, value.get_uint64()); break;
    case boost::json::kind::double_: AppendDouble(out, value.get_double()); break;
    case boost::json::kind::string: AppendString(out, value.get_string()); break;
    case boost::json::kind::array: {
        out.Put('[');
        bool first = true;
        for (const auto& element : value.get_array()) {
            if (!first) out.Put(',');
            first = false;
            SerializeTo(out, element);
        }
        out.Put(']');
        break;
    }
    case boost::json::kind::object: {
        out.Put('{');
        bool first = true;
        for (const auto& member : value.get_object()) {
            if (!first) out.Put(',');
            first = false;
            AppendString(out, member.key());
            out.Put(':');
            SerializeTo(out, member.value());
        }
        out.Put('}');
        break;
    }
    }
}

void SerializeTo(std::string& out, const boost::json::value& value) {
    TextSink sink(out);
    SerializeTo(sink, value);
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
