#pragma once
// A JSON text read into a flat list of tokens, for readers that walk it once (Json.h's Read): the
// same parser and the same checks as Parse, but no value is built, so a record is read from its
// text without an allocation per key.
//
// Points of attention:
// - The tokens answer what the typed readers ask of a boost::json::value (TokenNode has the same
//   names: kind(), get_int64(), get_object(), ...), so the readers are written once for both.
// - An object keeps Boost.JSON's answer to a repeated key: the member stands where the key first
//   appears, with the value given at its last appearance.
// - Numbers are those Parse gives: integers as int64 or uint64, other numbers as the double
//   nearest to their text.
// - A node is valid while its Tokens live and are not parsed into again.

#include <boost/container/small_vector.hpp>
#include <boost/json/kind.hpp>
#include <boost/json/value.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace Engine::Json {

class TokenNode;

class Tokens {
public:
    struct Token {
        boost::json::kind Kind = boost::json::kind::null; // a key is a string
        bool Repeated = false;   // a key given earlier in its object: that member reads the value
        std::uint32_t End = 0;   // the token after this value (a key: after its member's value)
        std::uint32_t Count = 0; // members or elements; the characters of a string or key
        std::uint32_t Value = 0; // a key: the token of its member's value
        union {
            std::int64_t Int64 = 0;
            std::uint64_t Uint64;
            double Double;
            bool Bool;
            std::uint32_t Chars; // a string or key: where its characters start
        };
    };

    // Reads `text` as Parse does, with the same JsonError for the same fault, replacing what the
    // tokens held.
    void Read(std::string_view text, std::string_view recordName);

    [[nodiscard]] TokenNode Root() const;
    [[nodiscard]] const Token& At(std::uint32_t index) const { return tokens[index]; }
    [[nodiscard]] std::string_view Text(const Token& token) const { return {chars.data() + token.Chars, token.Count}; }

private:
    friend struct TokenBuilder;

    boost::container::small_vector<Token, 64> tokens;
    boost::container::small_vector<char, 512> chars;
};

// One value of a Tokens list, read as a boost::json::value is read.
class TokenNode {
public:
    TokenNode(const Tokens& tokens, std::uint32_t index) : tokens(&tokens), index(index) {}

    [[nodiscard]] boost::json::kind kind() const { return Get().Kind; }
    [[nodiscard]] bool is_null() const { return kind() == boost::json::kind::null; }
    [[nodiscard]] bool is_bool() const { return kind() == boost::json::kind::bool_; }
    [[nodiscard]] bool is_string() const { return kind() == boost::json::kind::string; }
    [[nodiscard]] bool is_array() const { return kind() == boost::json::kind::array; }
    [[nodiscard]] bool is_object() const { return kind() == boost::json::kind::object; }
    [[nodiscard]] bool get_bool() const { return Get().Bool; }
    [[nodiscard]] std::int64_t get_int64() const { return Get().Int64; }
    [[nodiscard]] std::uint64_t get_uint64() const { return Get().Uint64; }
    [[nodiscard]] double get_double() const { return Get().Double; }
    [[nodiscard]] std::string_view get_string() const { return tokens->Text(Get()); }

    class Member {
    public:
        Member(const Tokens& tokens, std::uint32_t key) : tokens(&tokens), key_(key) {}
        [[nodiscard]] std::string_view key() const { return tokens->Text(tokens->At(key_)); }
        [[nodiscard]] TokenNode value() const { return {*tokens, tokens->At(key_).Value}; }

    private:
        const Tokens* tokens;
        std::uint32_t key_;
    };

    // The members of an object or the elements of an array, in order.
    template <class Item>
    class Range {
    public:
        class Iterator {
        public:
            Iterator(const Tokens& tokens, std::uint32_t at, std::uint32_t end) : tokens(&tokens), at(at), end(end)
            {
                SkipRepeated();
            }
            [[nodiscard]] Item operator*() const { return Item(*tokens, at); }
            Iterator& operator++()
            {
                at = tokens->At(at).End;
                SkipRepeated();
                return *this;
            }
            [[nodiscard]] bool operator!=(const Iterator& other) const { return at != other.at; }

        private:
            // A repeated key's member was read where the key first appeared.
            void SkipRepeated()
            {
                if constexpr (std::is_same_v<Item, Member>)
                    while (at < end && tokens->At(at).Repeated)
                        at = tokens->At(at).End;
            }

            const Tokens* tokens;
            std::uint32_t at;
            std::uint32_t end;
        };

        Range(const Tokens& tokens, std::uint32_t container) : tokens(&tokens), container(container) {}
        [[nodiscard]] std::size_t size() const { return tokens->At(container).Count; }
        [[nodiscard]] Iterator begin() const { return {*tokens, container + 1, tokens->At(container).End}; }
        [[nodiscard]] Iterator end() const { return {*tokens, tokens->At(container).End, tokens->At(container).End}; }

    private:
        const Tokens* tokens;
        std::uint32_t container;
    };

    [[nodiscard]] Range<Member> get_object() const { return {*tokens, index}; }
    [[nodiscard]] Range<TokenNode> get_array() const { return {*tokens, index}; }

    // The same value built as a boost::json::value (for adapters and free-form fields).
    [[nodiscard]] boost::json::value ToValue() const;

private:
    [[nodiscard]] const Tokens::Token& Get() const { return tokens->At(index); }

    const Tokens* tokens;
    std::uint32_t index;
};

inline TokenNode Tokens::Root() const { return {*this, 0}; }

} // namespace Engine::Json
