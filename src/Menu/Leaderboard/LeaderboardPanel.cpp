/*
 * Asks the server for the running boards or for one board, and rebuilds the tabs and rows from the
 * replies. LoadLeaderboards is answered in OnGetActiveLeaderboards, which makes the tabs and
 * passes on any board data that came along. A tab's tap goes through RequestLoadLeaderboard and is
 * answered in LoadLeaderboard, which replaces the rows. Requests raise the loading cover and
 * replies lower it.
 */
#include "Menu/Leaderboard/LeaderboardPanel.h"

#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/ScrollView.h"
#include "GameCore/Shared/DTO/LeaderboardRecords.h"
#include "Link/ClientData.h"
#include "Menu/ServerRequests.h"
#include "Menu/Shown.h"
#include "Protocol/GameCore/Shared/ListenerKeys.h"

namespace Menu::Leaderboard {

namespace {

namespace DTO = GameCore::Shared::DTO;
using Keys = GameCore::Shared::ListenerKeys;

void SetText(Engine::UI::Label* label, const std::string& text)
{
    if (label != nullptr)
        label->text = text;
}

} // namespace

void LeaderboardPanel::LoadLeaderboards()
{
    Show(loadingPanel, true);
    SendRequest(Keys::GetActiveLeaderboards, std::string());
}

void LeaderboardPanel::OnGetActiveLeaderboards(const DTO::GetActiveLeaderboardsResponseDto& data)
{
    Show(loadingPanel, false);
    // Earlier tabs and rows are not cleared here; they stay hidden with the view until a later
    // reply replaces them.
    if (!data.Leaderboards) {
        Show(leaderboardView, false);
        Show(noLeaderboards, true);
        return;
    }
    Show(leaderboardView, true);
    Show(noLeaderboards, false);
    ClearTabs();
    for (const auto& board : *data.Leaderboards) {
        if (tabsParent == nullptr || !tabPrefab)
            break;
        const auto elements = tabPrefab(*tabsParent);
        // Held by pointer because Bind's handler captures the tab's address, which must not change
        // as _loadedTabs grows.
        auto tab = std::make_unique<LeaderboardTab>();
        tab->text1 = elements.text1;
        tab->text2 = elements.text2;
        tab->image = elements.image;
        tab->layoutElement = elements.root;
        tab->Bind();
        tab->SetId(board.Id);
        tab->SetText(board.Name);
        if (board.Color)
            tab->SetColor(*board.Color);
        // Comes after SetColor, which only stores the colours; this call paints the background.
        tab->SetActive(false);
        _loadedTabs.push_back(std::move(tab));
    }
    // The tabs have to exist by now, since LoadLeaderboard looks for the one with the board's id
    // to activate it.
    if (data.LeaderboardData)
        LoadLeaderboard(*data.LeaderboardData);
}

void LeaderboardPanel::RequestLoadLeaderboard(const std::string& id)
{
    Show(loadingPanel, true);
    SendRequest(Keys::GetLeaderboard, DTO::LeaderboardRequestDto{id, 0, PageSize});
}

void LeaderboardPanel::LoadLeaderboard(const DTO::LeaderboardResponseDto& data)
{
    ClearLeaderboard();
    const DTO::LeaderboardDto& board = data.Leaderboard;
    SetText(titleText, board.Description);
    SetText(titleTextOutline, board.Description);
    // The record reads a missing address and an empty one alike; a button for no picture would
    // open nothing.
    Show(prizesButton, !board.PrizesImageUrl.empty());

    for (const auto& entry : data.Entries) {
        if (viewport == nullptr || !itemPrefab)
            break;
        auto item = std::make_unique<LeaderboardItem>();
        item->Bind(itemPrefab(viewport->ContentContainer()));
        item->SetName(entry.Name);
        item->SetUserId(entry.UserId);
        item->SetRank(entry.Rank);
        item->SetScore(entry.Score);
        _loadedItems.push_back(std::move(item));
    }

    if (data.CurrentUserEntry) {
        selfLeaderboardItem.SetName(data.CurrentUserEntry->Name);
        selfLeaderboardItem.SetRank(data.CurrentUserEntry->Rank);
        selfLeaderboardItem.SetScore(data.CurrentUserEntry->Score);
    } else {
        // Without an entry from the server, the user's row shows the locally known name, "#--" and
        // a score of 0.
        selfLeaderboardItem.SetName(ClientData::DisplayName.value_or(""));
        selfLeaderboardItem.SetRank(LeaderboardItem::NoRank);
        selfLeaderboardItem.SetScore(0);
    }
    // A row without an id ignores taps, so the user's own standing opens no profile.
    selfLeaderboardItem.SetUserId(std::nullopt);

    const Engine::Core::Color color = board.Color ? board.Color->ToEngineColor() : DefaultColor;
    if (panelImage != nullptr)
        panelImage->tintColor = color;
    // The view is a darker shade of the panel: a blue of 190/255 becomes 95/255, and alpha is 1
    // whatever the board's colour has.
    if (leaderboardViewImage != nullptr)
        leaderboardViewImage->tintColor = LeaderboardTab::Halved(color);

    // All tabs are switched off first, so the previous one does not stay lit. If no tab has the
    // board's id, none is active.
    for (const auto& tab : _loadedTabs)
        tab->SetActive(false);
    for (const auto& tab : _loadedTabs)
        if (tab->Id() == board.Id) {
            tab->SetActive(true);
            break;
        }
    Show(loadingPanel, false);
}

void LeaderboardPanel::ClearLeaderboard()
{
    if (viewport != nullptr) {
        viewport->ContentContainer().Clear();
        // Otherwise the next board would open at the scroll position of the last one.
        viewport->scrollOffset = {};
    }
    _loadedItems.clear();
}

void LeaderboardPanel::ClearTabs()
{
    if (tabsParent != nullptr)
        tabsParent->Clear();
    _loadedTabs.clear();
}

} // namespace Menu::Leaderboard
