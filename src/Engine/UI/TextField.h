#pragma once
// A one-line text field: focus by a tap, typing through the platform's text input, submit with
// Return. Typed text is plain text: no tags are read, control characters are dropped, and the
// length is capped at maxLength code points.

#include "Engine/UI/Controls.h"

namespace Engine::UI {

class TextField : public Element {
public:
    explicit TextField(std::string fieldLabel = {}, std::string elementName = {})
        : Element(std::move(elementName)), label(std::move(fieldLabel))
    {
    }
    [[nodiscard]] ElementKind Kind() const override { return ElementKind::TextField; }

    std::string label;       // shown at the start side, outside the box
    std::string placeholder; // shown greyed while the value is empty
    int maxLength = -1;      // in code points; -1 for no limit
    bool isPasswordField = false;
    char32_t maskChar = U'*';
    bool isReadOnly = false;

    [[nodiscard]] const std::string& value() const { return text; }
    void SetValue(const std::string& value);
    void SetValueWithoutNotify(const std::string& value);
    // Caret as a byte offset into the value, always on a code point boundary.
    [[nodiscard]] std::size_t CursorIndex() const { return caret; }
    void SetCursorIndex(std::size_t index);

    Engine::Core::Event<const ChangeEvent<std::string>&> ValueChanged;
    Engine::Core::Event<const std::string&> Submitted;

    [[nodiscard]] Vector2 MeasureContent(float availableWidth) override;

protected:
    [[nodiscard]] bool Focusable() const override { return !isReadOnly; }
    void OnPointerDown(const PointerData& data) override;
    void OnKey(const Engine::Platform::KeyEvent& key) override;
    void OnTextInput(std::string_view typed) override;
    void PaintContent(Painter& painter) override;
    [[nodiscard]] std::string_view OwnText() const override { return text.empty() ? placeholder : text; }

private:
    [[nodiscard]] std::string Shown() const;
    [[nodiscard]] Rect BoxRect() const;
    void Insert(std::string_view typed);
    void Change(std::string newText, std::size_t newCaret);

    std::string text;
    std::size_t caret = 0;
    float scroll = 0; // how far the text is shifted to keep the caret in the box
};

} // namespace Engine::UI
