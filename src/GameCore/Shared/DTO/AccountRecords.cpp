#include "GameCore/Shared/DTO/AccountRecords.h"

#include <charconv>

namespace GameCore::Shared::DTO {

namespace {

// Two decimals with '.', independent of the process locale (to_chars never consults it).
std::string TwoDecimals(float value)
{
    char buffer[64];
    auto [end, fault] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    if (fault != std::errc())
        return "0.00";
    return std::string(buffer, end);
}

} // namespace

std::string DeviceInfoDto::SafeAreaText(float x, float y, float width, float height)
{
    return "(x:" + TwoDecimals(x) + ", y:" + TwoDecimals(y) + ", width:" + TwoDecimals(width) +
           ", height:" + TwoDecimals(height) + ")";
}

} // namespace GameCore::Shared::DTO
