#pragma once
// Amounts as the menus show them: "#,##0", digits in groups of three with a comma between groups.

#include <string>

namespace Menu {

[[nodiscard]] inline std::string GroupedAmount(long long amount, const std::string& separator = ",")
{
    std::string digits = std::to_string(amount < 0 ? -amount : amount);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), separator);
    return amount < 0 ? "-" + digits : digits;
}

} // namespace Menu
