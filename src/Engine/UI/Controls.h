#pragma once
// The value controls and pictures of the UI tree: Image (a sprite or a plain colour, with
// horizontal, vertical or radial fill), SliderInt, Toggle and DropdownField.
//
// Value controls raise ValueChanged with the previous and the new value whenever the value changes,
// whether the user or code changed it; SetValueWithoutNotify changes it silently (for showing a
// stored setting before the change handlers are attached).

#include "Engine/Render/DrawList.h"
#include "Engine/Render/Material.h"
#include "Engine/UI/Element.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine::UI {

template <class T>
struct ChangeEvent {
    T previousValue;
    T newValue;
};

enum class ScaleMode : std::uint8_t { StretchToFill, ScaleToFit, ScaleAndCrop };

class Image : public Element {
public:
    explicit Image(std::string elementName = {}) : Element(std::move(elementName)) {}
    [[nodiscard]] ElementKind Kind() const override { return ElementKind::Image; }

    Sprite sprite;                       // NoTexture: a plain rectangle of tintColor
    Color tintColor = Color::White();
    ScaleMode scaleMode = ScaleMode::ScaleToFit;
    Engine::Render::FillMode fillMethod = Engine::Render::FillMode::None;
    float fillAmount = 1;                // 0..1
    Engine::Render::FillOrigin fillOrigin = Engine::Render::FillOrigin::Left;
    bool fillClockwise = true;
    // The picture's turn about its centre in degrees, counter-clockwise on screen as angles about
    // the z axis go; the layout, the picking and the children do not turn with it.
    float rotation = 0;
    // The picture's look beyond its tint: the UI shader scrolls its texture coordinates by the
    // material's "_OffsetX" and "_OffsetY" (a tiled picture moving through the image). None: still.
    Engine::Render::MaterialPtr material;

    [[nodiscard]] Vector2 MeasureContent(float availableWidth) override;

protected:
    void PaintContent(Painter& painter) override;
};

class SliderInt : public Element {
public:
    explicit SliderInt(std::string sliderLabel = {}, int low = 0, int high = 100, std::string elementName = {});
    [[nodiscard]] ElementKind Kind() const override { return ElementKind::SliderInt; }

    std::string label;
    [[nodiscard]] int lowValue() const { return low; }
    [[nodiscard]] int highValue() const { return high; }
    void SetRange(int lowValue, int highValue);
    [[nodiscard]] int value() const { return current; }
    void SetValue(int value);
    void SetValueWithoutNotify(int value);

    Engine::Core::Event<const ChangeEvent<int>&> ValueChanged;

    [[nodiscard]] Vector2 MeasureContent(float availableWidth) override;
    // The track in panel units, where a press or drag picks the value.
    [[nodiscard]] Rect TrackRect() const;

protected:
    void OnPointerDown(const PointerData& data) override;
    void OnPointerMove(const PointerData& data) override;
    void OnPointerUp(const PointerData& data) override;
    void PaintContent(Painter& painter) override;
    [[nodiscard]] std::string_view OwnText() const override { return label; }

private:
    void SetFromPoint(Vector2 point);
    int low;
    int high;
    int current;
    bool dragging = false;
};

class Toggle : public Element {
public:
    explicit Toggle(std::string toggleLabel = {}, std::string elementName = {})
        : Element(std::move(elementName)), label(std::move(toggleLabel))
    {
    }
    [[nodiscard]] ElementKind Kind() const override { return ElementKind::Toggle; }

    std::string label;
    [[nodiscard]] bool value() const { return on; }
    void SetValue(bool value);
    void SetValueWithoutNotify(bool value) { on = value; }
    [[nodiscard]] bool Checked() const override { return on; }

    Engine::Core::Event<const ChangeEvent<bool>&> ValueChanged;

    [[nodiscard]] Vector2 MeasureContent(float availableWidth) override;

protected:
    [[nodiscard]] bool ClickTarget() const override { return true; }
    void OnClick() override { SetValue(!on); }
    void PaintContent(Painter& painter) override;
    [[nodiscard]] std::string_view OwnText() const override { return label; }

private:
    bool on = false;
};

class DropdownField : public Element {
public:
    explicit DropdownField(std::string fieldLabel = {}, std::string elementName = {})
        : Element(std::move(elementName)), label(std::move(fieldLabel))
    {
    }
    [[nodiscard]] ElementKind Kind() const override { return ElementKind::DropdownField; }

    std::string label;
    std::vector<std::string> choices;

    [[nodiscard]] const std::string& value() const { return current; }
    // Any text may be set, also one that is not among the choices.
    void SetValue(const std::string& value);
    void SetValueWithoutNotify(const std::string& value) { current = value; }
    // Index of the value among the choices, -1 when it is not one of them.
    [[nodiscard]] int index() const;
    void SetIndex(int index);

    Engine::Core::Event<const ChangeEvent<std::string>&> ValueChanged;

    [[nodiscard]] Vector2 MeasureContent(float availableWidth) override;

protected:
    [[nodiscard]] bool ClickTarget() const override { return true; }
    void OnClick() override;
    void PaintContent(Painter& painter) override;
    [[nodiscard]] std::string_view OwnText() const override { return current.empty() ? label : current; }

private:
    std::string current;
};

} // namespace Engine::UI
