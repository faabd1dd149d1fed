/*
 * Builds the container that holds the toasts on screen and turns each request into a toast object
 * of its own. Awake claims the shared instance and only then creates the document, so a refused
 * list has neither document nor container. ShowMessage goes through that instance to Create, which
 * puts the toast's object under this one and its element in the container, then fills in the text
 * and colours.
 */
#include "Shell/UI/Toast/ToastManager.h"

#include "Services/Managers/DDOLManager.h"

namespace UI::Toast {

using namespace Engine::UI;
using Engine::Core::GameObject;

void ToastManager::Awake()
{
    if (!Instance.Claim(*this, Engine::Core::WhenRefused::StayInert))
        return; // the live list shows every toast
    Managers::DDOLManager::Add(gameObject());

    document = std::make_unique<UiDocument>();
    Element& root = document->Root();
    root.style.direction = Direction::RightToLeft;
    messagesParent = &root.Add<Element>("Messages");
    messagesParent->pickingMode = PickingMode::Ignore;
    messagesParent->style.position = Position::Absolute;
    messagesParent->style.left = messagesParent->style.right = Px(0);
    // Only the bottom edge is pinned, so the stack grows upwards; on a root 1000 high it ends 120
    // above the edge.
    messagesParent->style.bottom = Percent(12);
    messagesParent->style.alignItems = Align::Center;
    messagesParent->style.gap = 16;
    messagesParent->style.paddingLeft = messagesParent->style.paddingRight = Px(40);
}

void ToastManager::OnDestroy()
{
    // The container belongs to the document, so its pointer is cleared too, and ShowMessage tests
    // it before adding a toast.
    document.reset();
    messagesParent = nullptr;
}

void ToastManager::ShowMessage(const std::string& message, float duration, bool tapToClose,
                               std::optional<Engine::Core::Color> fieldColor, std::optional<Engine::Core::Color> textColor)
{
    ToastManager* list = Instance.Get();
    if (list == nullptr || list->messagesParent == nullptr)
        return;
    ToastMessage& toast = list->Create();
    toast.SetMessage(message, duration, tapToClose);
    // Build has already applied the template's colours, so these have to come after Create.
    if (fieldColor)
        toast.SetFieldColor(*fieldColor);
    if (textColor)
        toast.SetTextColor(*textColor);
}

ToastMessage& ToastManager::Create()
{
    GameObject& object = GameObject::Create("Toast", &gameObject());
    ToastMessage& toast = object.AddComponent<ToastMessage>();
    // SetMessage compares the text with the toast's own limit, not the template's.
    toast.maxWidth = toastTemplate.MaxWidth;
    toast.Build(*messagesParent, toastTemplate);
    return toast;
}

std::vector<ToastMessage*> ToastManager::Toasts() const
{
    std::vector<ToastMessage*> toasts;
    // A closed toast can still be a child while its destruction is pending, so it is skipped.
    for (GameObject* child : gameObject().Children())
        if (!child->IsDestroying())
            if (auto* toast = child->GetComponent<ToastMessage>())
                toasts.push_back(toast);
    return toasts;
}

} // namespace UI::Toast
