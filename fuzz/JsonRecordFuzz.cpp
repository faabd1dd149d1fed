// Reads arbitrary text as a record with every kind of field the JSON layer supports, in both key
// modes. A record that reads must write and read back to the same text.

#include "Engine/Json/Json.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

enum class Kind : std::uint8_t { A = 0, B = 1 };

struct Inner {
    int X = 0;
    int Y = 0;
};
BOOST_DESCRIBE_STRUCT(Inner, (), (X, Y))

struct Head {
    std::int32_t Index = 0;
    // Stored as a byte with two named values, while the input may hold any number.
    Kind Type = Kind::A;
};
BOOST_DESCRIBE_STRUCT(Head, (), (Index, Type))

struct Record : Head {
    std::string Name;
    std::optional<int> Maybe;
    std::uint8_t Small = 0;
    std::int64_t Wide = 0;
    std::uint64_t Huge = 0;
    float Time = 0;
    double Exact = 0;
    bool Flag = false;
    std::vector<Inner> Tiles;
    std::vector<std::pair<int, int>> Pairs;
    std::map<std::string, float> Named;
    // May be null, which is a different state from an empty vector.
    std::shared_ptr<const std::vector<std::int16_t>> Shared;
    std::optional<Inner> Nested;
    boost::json::object Free;
};
// The JSON layer sees only what is described, so a new field must be added here to be fuzzed.
// Naming Head as a base brings in Index and Type.
BOOST_DESCRIBE_STRUCT(Record, (Head),
                      (Name, Maybe, Small, Wide, Huge, Time, Exact, Flag, Tiles, Pairs, Named, Shared, Nested, Free))

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (auto match : {Engine::Json::KeyMatch::ExactCase, Engine::Json::KeyMatch::IgnoreCase}) {
        // A fresh record for each mode, so fields filled by the previous pass cannot leak into
        // this one.
        Record record;
        if (!Engine::Json::TryRead(text, record, match)) {
            continue;
        }
        const std::string written = Engine::Json::Write(record);
        Record again;
        // Texts are compared, not records, which have no equality operator. The second read uses
        // exact case in both modes, because written keys must match the field names whatever case
        // the input used.
        if (!Engine::Json::TryRead(written, again, Engine::Json::KeyMatch::ExactCase) ||
            Engine::Json::Write(again) != written) {
            std::abort();
        }
    }
    return 0;
}
