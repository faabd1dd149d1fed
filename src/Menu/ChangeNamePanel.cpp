/*
 * Runs the rename dialog from showing to the server's reply. While it is shown, each edit passes
 * through OnChange, which rewrites the field with the filtered text. ButtonChange trims the name,
 * locks the dialog and sends the request. The lock ends with a refusal, with the timer or at the
 * next showing, whichever comes first. ButtonBack is the common way out and also stops listening
 * to edits, so ShowPanel has to subscribe anew.
 */
#include "Menu/ChangeNamePanel.h"

#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/TextField.h"
#include "GameCore/Shared/DTO/AccountRecords.h"
#include "Menu/ServerRequests.h"
#include "Protocol/GameCore/Shared/ListenerKeys.h"

#include <algorithm>
#include <array>

namespace Menu {

namespace {

using Engine::UI::Display;

// The Persian letters a name may hold, as code points.
constexpr std::array<char32_t, 32> PersianLetters{
    0x0622, 0x0627, 0x0628, 0x067E, 0x062A, 0x062B, 0x062C, 0x0686, 0x062D, 0x062E, 0x062F,
    0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x0637, 0x0638, 0x0639, 0x063A,
    0x0641, 0x0642, 0x06A9, 0x06AF, 0x0644, 0x0645, 0x0646, 0x0648, 0x0647, 0x06CC};

bool Allowed(char32_t c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '1' && c <= '9') || c == '_' || c == ' ')
        return true;
    return std::find(PersianLetters.begin(), PersianLetters.end(), c) != PersianLetters.end();
}

// The next code point of `text` from `at`, and how many bytes it took; a byte that starts no
// well-formed sequence is one invalid code point (it is not allowed, so it goes).
std::pair<char32_t, std::size_t> Decode(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // The lead byte's high bits give the length: 0xD8 is 110 in its top three bits, so two bytes.
    // A continuation byte matches no pattern and gives 0.
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // A sequence cut off by the end of the text takes one byte only, so decoding resumes at the
    // very next byte.
    if (length == 0 || at + length > text.size())
        return {0xFFFD, 1};
    // The mask drops the length bits. For D8 A7 it is 0x7F >> 2 = 0x1F, leaving 0x18; the loop
    // then makes (0x18 << 6) | 0x27 = 0x0627.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return {0xFFFD, 1};
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    return {c, length};
}

// Strips blanks at both ends and keeps those inside; text of blanks alone gives an empty string.
std::string Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

} // namespace

std::string ChangeNamePanel::FilterName(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        auto [c, length] = Decode(text, at);
        // Persian digits become ASCII before the check: U+06F5 turns into '5', while U+06F0 turns
        // into '0', which Allowed refuses.
        if (c >= 0x06F0 && c <= 0x06F9) {
            c = U'0' + (c - 0x06F0);
            if (Allowed(c))
                out.push_back(static_cast<char>(c));
        } else if (Allowed(c)) {
            // Copies the original bytes, so a kept letter needs no encoding back to UTF-8.
            out.append(text.substr(at, length));
        }
        at += length;
    }
    return out;
}

void ChangeNamePanel::Awake()
{
    if (changeButton != nullptr)
        buttons += changeButton->Clicked.Subscribe([this] { ButtonChange(); });
    if (backButton != nullptr)
        buttons += backButton->Clicked.Subscribe([this] { ButtonBack(); });
}

bool ChangeNamePanel::IsShown() const { return root != nullptr && root->style.display != Display::None; }

// The back button is left alone, so a request under way doesn't keep the user from leaving.
void ChangeNamePanel::SetLocked(bool locked)
{
    if (changeButton != nullptr)
        changeButton->SetInteractable(!locked);
    if (field != nullptr) {
        field->SetInteractable(!locked);
        field->isReadOnly = locked;
    }
}

void ChangeNamePanel::ShowPanel(const std::string& defaultNameValue, bool canCancel)
{
    if (root != nullptr)
        root->style.display = Display::Flex;
    if (alreadyTakenError != nullptr)
        alreadyTakenError->style.display = Display::None;
    _defaultName = defaultNameValue;
    if (field != nullptr) {
        field->SetValueWithoutNotify(defaultNameValue);
        // Subscribed after the field is filled.
        edits = field->ValueChanged.Subscribe([this](const auto& change) { OnChange(change.newValue); });
    }
    if (backButton != nullptr)
        backButton->SetInteractable(canCancel);
    // A timer left from an earlier showing would otherwise unlock the dialog in the middle of a
    // new request.
    unlock.Stop();
    SetLocked(false);
}

void ChangeNamePanel::OnChange(const std::string& newValue)
{
    if (alreadyTakenError != nullptr)
        alreadyTakenError->style.display = Display::None;
    if (changeButton != nullptr)
        changeButton->SetInteractable(true);
    const std::string filtered = FilterName(newValue);
    // Written without notification, or the correction would come back here as another edit.
    if (field != nullptr && filtered != field->value())
        field->SetValueWithoutNotify(filtered);
}

void ChangeNamePanel::ButtonChange()
{
    const std::string name = Trim(field != nullptr ? field->value() : std::string());
    if (name == _defaultName) {
        ButtonBack();
        return;
    }
    // A blank name is refused here: the server would only answer with a toast.
    if (name.empty())
        return;
    // Locking comes before sending, so a second press can't send the name again. The timer is the
    // fallback for a reply that never comes, and the old one is stopped first so that it can't cut
    // this lock short.
    SetLocked(true);
    unlock.Stop();
    unlock = Utilities::Extensions::After(this, RequestLockSeconds, [this] { SetLocked(false); });
    SendRequest(GameCore::Shared::ListenerKeys::UpdateName, GameCore::Shared::DTO::UpdateNameRequestDto{name});
}

void ChangeNamePanel::ButtonBack()
{
    edits.Reset();
    if (root != nullptr)
        root->style.display = Display::None;
}

void ChangeNamePanel::OnChangeNameResponse(const std::string& newName, bool isTaken)
{
    if (field != nullptr)
        field->SetValueWithoutNotify(newName);
    // Called by hand because the value was set without notification. It hides the taken mark, so
    // the mark may be shown only after this call.
    OnChange(newName);
    if (!isTaken) {
        ButtonBack();
        return;
    }
    unlock.Stop();
    SetLocked(false);
    if (alreadyTakenError != nullptr)
        alreadyTakenError->style.display = Display::Flex;
}

} // namespace Menu
