// The lap multiplier's text does not depend on the process locale.
#include "Match/UI/HealthBar.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

TEST(FormatMultiplier, UsesAFullStopInEveryLocale)
{
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // A decimal comma where the machine has such a locale; the C locale otherwise.
    for (const char* locale : {"C", "de_DE.UTF-8", "fa_IR.UTF-8"}) {
        std::setlocale(LC_ALL, locale);
        EXPECT_EQ(UI::FormatMultiplier(1.5f), "1.5x") << locale;
        EXPECT_EQ(UI::FormatMultiplier(2.0f), "2x") << locale;
        EXPECT_EQ(UI::FormatMultiplier(1.25f), "1.25x") << locale;
    }
    std::setlocale(LC_ALL, saved.c_str());
}

} // namespace
