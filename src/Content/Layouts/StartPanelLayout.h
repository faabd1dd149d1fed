#pragma once
// The offline start panel's document: "Panel" with the people's and the computer seats' counters
// ("PlayersField" and "BotsField", each a "ValueField" with "MinusButton", "Label" and
// "PlusButton"), the level choice ("LevelField" / "DropdownField") and "StartButton". The texts
// are Persian; the choices of the drop-down are filled by the panel's component.

namespace Engine::UI {
class Element;
}

namespace Content::Layouts {

// Builds the panel inside `root` (a document's root) and gives "Panel".
Engine::UI::Element& BuildStartPanel(Engine::UI::Element& root);

} // namespace Content::Layouts
