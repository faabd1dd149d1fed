#include "Engine/Json/JsonText.h"

#include "Engine/Json/JsonError.h"
#include "Engine/Json/JsonTokens.h"

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/value_stack.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>
#include <unordered_map>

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

// The double of a number's text (`number` holds its earlier parts, and is emptied): from_chars is
// correctly rounded where Boost.JSON's own conversion is not always.
double ExactDouble(std::string& number, double approximate, boost::json::string_view last) {
    number.append(last.data(), last.size());
    double exact = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), exact);
    const bool read = ec == std::errc{} && end == number.data() + number.size();
    number.clear();
    // Out of range: keep Boost.JSON's infinity or zero, which the typed readers judge.
    return read ? exact : approximate;
}

// Runs a parser over the whole text; the faults are those of Parse.
template <class Parser>
void ParseAll(Parser& parser, std::string_view text, std::string_view recordName) {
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
}

[[nodiscard]] boost::json::parse_options ParseOptions() {
    boost::json::parse_options options;
    options.max_depth = 64;
    return options;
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
        stack.push_double(ExactDouble(number, approximate, s));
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
    boost::json::basic_parser<ValueBuilder> parser(ParseOptions(), storage);
    parser.handler().stack.reset(std::move(storage));
    ParseAll(parser, text, recordName);
    return parser.handler().stack.release();
}

// ---- tokens (JsonTokens.h) ----

// Appends the parser's events to a Tokens list; containers are closed (and an object's members
// linked, repeated keys resolved) when they end.
struct TokenBuilder {
    static constexpr std::size_t max_object_size = boost::json::object::max_size();
    static constexpr std::size_t max_array_size = boost::json::array::max_size();
    static constexpr std::size_t max_key_size = boost::json::string::max_size();
    static constexpr std::size_t max_string_size = boost::json::string::max_size();

    using error_code = boost::system::error_code;
    using string_view = boost::json::string_view;
    using Token = Tokens::Token;

    explicit TokenBuilder(Tokens& into) : tokens(into.tokens), chars(into.chars) {}

    boost::container::small_vector<Token, 64>& tokens;
    boost::container::small_vector<char, 512>& chars;
    boost::container::small_vector<std::uint32_t, 16> open; // the containers not yet ended
    std::string number;
    std::size_t partsFrom = 0; // where the characters of a string given in parts start
    bool inParts = false;

    // A new token in place (built field by field where it stays: no copy of a half-written token).
    Token& Push(boost::json::kind kind) {
        Token& token = tokens.emplace_back();
        token.Kind = kind;
        token.End = static_cast<std::uint32_t>(tokens.size());
        return token;
    }
    void PushText(string_view last) {
        if (!inParts) partsFrom = chars.size();
        inParts = false;
        AppendChars(last);
        Token& token = Push(boost::json::kind::string);
        token.Chars = static_cast<std::uint32_t>(partsFrom);
        token.Count = static_cast<std::uint32_t>(chars.size() - partsFrom);
    }
    void PushPart(string_view part) {
        if (!inParts) partsFrom = chars.size();
        inParts = true;
        AppendChars(part);
    }
    void AppendChars(string_view text) {
        const std::size_t at = chars.size();
        chars.resize(at + text.size(), boost::container::default_init);
        std::memcpy(chars.data() + at, text.data(), text.size());
    }
    void Open(boost::json::kind kind) {
        open.push_back(static_cast<std::uint32_t>(tokens.size()));
        Push(kind);
    }
    std::uint32_t Close(std::size_t count) {
        const std::uint32_t at = open.back();
        open.pop_back();
        tokens[at].Count = static_cast<std::uint32_t>(count);
        tokens[at].End = static_cast<std::uint32_t>(tokens.size());
        return at;
    }
    [[nodiscard]] std::string_view KeyText(std::uint32_t key) const {
        return {chars.data() + tokens[key].Chars, tokens[key].Count};
    }
    // Links every key of the object to its value and the next key; a key given again gives its
    // value to the member of its first appearance and is skipped (as Boost.JSON's object does).
    void LinkMembers(std::uint32_t object) {
        boost::container::small_vector<std::uint32_t, 16> keys;
        for (std::uint32_t key = object + 1; key < tokens[object].End;) {
            tokens[key].Value = key + 1;
            tokens[key].End = tokens[key + 1].End;
            keys.push_back(key);
            key = tokens[key].End;
        }
        if (keys.size() <= 16) {
            // Keys of one length (modulo 64) are compared; a record's keys seldom share one.
            std::uint64_t lengths = 0;
            for (std::size_t later = 0; later < keys.size(); ++later) {
                const std::uint64_t length = std::uint64_t{1} << (tokens[keys[later]].Count % 64);
                if ((lengths & length) != 0)
                    for (std::size_t first = 0; first < later; ++first)
                        if (!tokens[keys[first]].Repeated && KeyText(keys[first]) == KeyText(keys[later])) {
                            tokens[keys[first]].Value = tokens[keys[later]].Value;
                            tokens[keys[later]].Repeated = true;
                            break;
                        }
                lengths |= length;
            }
            return;
        }
        std::unordered_map<std::string_view, std::uint32_t> firstOf;
        firstOf.reserve(keys.size());
        for (const std::uint32_t key : keys) {
            const auto [first, added] = firstOf.emplace(KeyText(key), key);
            if (!added) {
                tokens[first->second].Value = tokens[key].Value;
                tokens[key].Repeated = true;
            }
        }
    }

    bool on_document_begin(error_code&) { return true; }
    bool on_document_end(error_code&) { return true; }
    bool on_object_begin(error_code&) {
        Open(boost::json::kind::object);
        return true;
    }
    bool on_object_end(std::size_t n, error_code&) {
        LinkMembers(Close(n));
        return true;
    }
    bool on_array_begin(error_code&) {
        Open(boost::json::kind::array);
        return true;
    }
    bool on_array_end(std::size_t n, error_code&) {
        Close(n);
        return true;
    }
    // A key is a string token; its object links it to its value when it ends.
    bool on_key_part(string_view s, std::size_t n, error_code& ec) { return on_string_part(s, n, ec); }
    bool on_key(string_view s, std::size_t n, error_code& ec) { return on_string(s, n, ec); }
    bool on_string_part(string_view s, std::size_t, error_code&) {
        PushPart(s);
        return true;
    }
    bool on_string(string_view s, std::size_t, error_code&) {
        PushText(s);
        return true;
    }
    bool on_number_part(string_view s, error_code&) {
        number.append(s.data(), s.size());
        return true;
    }
    bool on_int64(std::int64_t i, string_view, error_code&) {
        number.clear();
        Push(boost::json::kind::int64).Int64 = i;
        return true;
    }
    bool on_uint64(std::uint64_t u, string_view, error_code&) {
        number.clear();
        Push(boost::json::kind::uint64).Uint64 = u;
        return true;
    }
    bool on_double(double approximate, string_view s, error_code&) {
        Push(boost::json::kind::double_).Double = ExactDouble(number, approximate, s);
        return true;
    }
    bool on_bool(bool b, error_code&) {
        Push(boost::json::kind::bool_).Bool = b;
        return true;
    }
    bool on_null(error_code&) {
        Push(boost::json::kind::null);
        return true;
    }
    bool on_comment_part(string_view, error_code&) { return true; }
    bool on_comment(string_view, error_code&) { return true; }
};

void Tokens::Read(std::string_view text, std::string_view recordName) {
    tokens.clear();
    chars.clear();
    // A string's characters never outnumber the text's.
    chars.reserve(text.size());
    boost::json::basic_parser<TokenBuilder> parser(ParseOptions(), *this);
    ParseAll(parser, text, recordName);
}

boost::json::value TokenNode::ToValue() const {
    switch (kind()) {
    case boost::json::kind::null: return nullptr;
    case boost::json::kind::bool_: return get_bool();
    case boost::json::kind::int64: return get_int64();
    case boost::json::kind::uint64: return get_uint64();
    case boost::json::kind::double_: return get_double();
    case boost::json::kind::string: return boost::json::string(get_string());
    case boost::json::kind::array: {
        boost::json::array array;
        array.reserve(get_array().size());
        for (const TokenNode element : get_array()) array.push_back(element.ToValue());
        return array;
    }
    case boost::json::kind::object: {
        boost::json::object object;
        for (const auto member : get_object()) object.emplace(member.key(), member.value().ToValue());
        return object;
    }
    }
    return nullptr;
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
