/*
 * Pins the JSON text of the small board value types and checks that reading matches keys in either
 * case and fills absent members with zero.
 */
#include "GameCore/JsonForms.h"

#include "Engine/Json/Json.h"

#include <gtest/gtest.h>

namespace {

using Engine::Json::KeyMatch;

TEST(JsonForms, BoardValueTypesTravelAsObjects) {
    EXPECT_EQ(Engine::Json::Write(GameCore::XY(3, -2)), R"({"X":3,"Y":-2})");
    EXPECT_EQ(Engine::Json::Write(GameCore::Color(255, 127, 0, 255)), R"({"R":255,"G":127,"B":0,"A":255})");
    // Vector3 writes lower-case keys, unlike XY and Color, and whole floats keep their ".0".
    EXPECT_EQ(Engine::Json::Write(Engine::Core::Vector3(0, -1.6f, 0)), R"({"x":0.0,"y":-1.6,"z":0.0})");

    EXPECT_EQ(Engine::Json::Read<GameCore::XY>(R"({"x":-4,"y":2})", KeyMatch::IgnoreCase), GameCore::XY(-4, 2));
    EXPECT_EQ(Engine::Json::Read<GameCore::Color>(R"({"r":1,"A":4})", KeyMatch::IgnoreCase), GameCore::Color(1, 0, 0, 4));
    EXPECT_EQ(Engine::Json::Read<Engine::Core::Vector3>(R"({"x":0.5,"Y":2})", KeyMatch::IgnoreCase),
              Engine::Core::Vector3(0.5f, 2, 0));
}

} // namespace
