#include "Menu/Lootbox/ImageOffsetMove.h"

#include "Engine/Core/Time.h"
#include "Engine/UI/Controls.h"

#include <cmath>

namespace Menu::Lootbox {

void ImageOffsetMove::Start()
{
    if (image == nullptr)
        return;
    if (!image->material)
        image->material = Engine::Render::Material::Create("Scrolling Picture", Engine::Render::Shader::Unlit);
    _material = image->material;
}

void ImageOffsetMove::Update()
{
    if (!_material)
        return;
    const auto dt = static_cast<float>(Engine::Core::Time::deltaTime);
    // The tile repeats every whole unit: keeping the offset below one keeps its precision for a
    // panel that stays open for hours.
    _offset = {std::fmod(_offset.x + speed.x * dt, 1.0f), std::fmod(_offset.y + speed.y * dt, 1.0f)};
    _material->SetFloat("_OffsetX", _offset.x);
    _material->SetFloat("_OffsetY", _offset.y);
}

} // namespace Menu::Lootbox
