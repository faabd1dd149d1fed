#pragma once
// A message box ("e7" from the server, and the client's own boxes): a title, a text and one
// button whose action runs when it is pressed.

#include <boost/describe/class.hpp>

#include <string>

namespace GameCore::Shared::DTO {

// Travels as its number.
enum class MessageButtonAction { HideMessage = 0, CloseGame = 1, ReloadScene = 2, ClearAuthToken = 3 };

struct MessageDto {
    std::string Title;
    std::string Text;
    std::string ButtonText;
    MessageButtonAction Action = MessageButtonAction::HideMessage;
    friend bool operator==(const MessageDto&, const MessageDto&) = default;
};
BOOST_DESCRIBE_STRUCT(MessageDto, (), (Title, Text, ButtonText, Action))

} // namespace GameCore::Shared::DTO
