/*
 * Builds the chat page, creates the ChatView object and hands it the page's elements, then ties
 * the opening of the matching tab to JoinChat. The tab is found by comparing its root with the
 * page, so without a tab manager or a matching tab nothing here joins the room.
 */
#include "Menu/Chat/ChatView.h"

#include "Content/Layouts/PanelStyle.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Match/AddFilled.h"
#include "Menu/MenuManager.h"
#include "Menu/MenuTabManager.h"

namespace Menu::Chat {

void BuildChatPanel(const MenuPanelContext& context, Engine::UI::Element& page, Engine::UI::Element& tabButton)
{
    const Content::Layouts::ChatPageElements e = Content::Layouts::BuildChatPage(page);
    MenuTabManager* tabs = context.menu.tabManager;
    // ChatView::Awake subscribes only to the controls it finds set, so they have to be filled in
    // before it runs.
    auto& view = Match::AddFilled<ChatView>(Engine::Core::GameObject::Create("Chat View"), [&](ChatView& v) {
        v.scrollRect = e.scroll;
        v.messagesContainer = e.messages;
        v.messagePrefab = [](Engine::UI::Element& container) { return Content::Layouts::BuildChatLine(container, false); };
        v.selfMessagePrefab = [](Engine::UI::Element& container) { return Content::Layouts::BuildChatLine(container, true); };
        v.inputField = e.input;
        v.sendButton = e.send;
        v.loadingPanel = e.loading;
        v.newMessageIndicator = &Content::Layouts::AddTabMark(tabButton, "ChatUnreadMark");
        v.tabManager = tabs;
        v.pageRoot = &page;
        v.chatLock = e.lock;
        v.chatLockText = e.lockText;
        v.stickerButtons = e.stickers;
    });
    // The room is joined when its tab first opens; every opening clears the unread mark.
    if (tabs != nullptr)
        for (auto& tab : tabs->tabs)
            if (tab.root == &page)
                tab.onTabOpen
                    .Subscribe([view = Engine::Core::Ref<ChatView>(view)] {
                        // The subscription's handle is not kept, so the handler may outlast the
                        // view; the Ref is tested before use.
                        if (view)
                            view->JoinChat();
                    })
                    .Release();
}

} // namespace Menu::Chat
