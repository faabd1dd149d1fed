#pragma once
// A toast from the server ("e6"): a short text at the bottom of the screen. The message box's
// record, the other notice, is MessageDto.h. Colours are GameCore::Color objects with the
// channels R, G, B, A from 0 to 255, or null for the toast list's own colours.

#include "GameCore/JsonForms.h"

#include <boost/describe/class.hpp>

#include <optional>
#include <string>

namespace GameCore::Shared::DTO {

struct ToastDto {
    std::string Text;
    float Duration = 5; // seconds
    bool TapToClose = true;
    std::optional<GameCore::Color> FieldColor; // the toast's background
    std::optional<GameCore::Color> TextColor;
};
BOOST_DESCRIBE_STRUCT(ToastDto, (), (Text, Duration, TapToClose, FieldColor, TextColor))

} // namespace GameCore::Shared::DTO
