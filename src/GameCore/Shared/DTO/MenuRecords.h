#pragma once
// Every account and menu wire record, for code that handles the whole catalogue (the handlers,
// the local game server).

#include "GameCore/Shared/DTO/AccountRecords.h"
#include "GameCore/Shared/DTO/BlockingRecords.h"
#include "GameCore/Shared/DTO/ChallengeRecords.h"
#include "GameCore/Shared/DTO/ChatRecords.h"
#include "GameCore/Shared/DTO/DeckRecords.h"
#include "GameCore/Shared/DTO/LeaderboardRecords.h"
#include "GameCore/Shared/DTO/MessageDto.h"
#include "GameCore/Shared/DTO/MissionRecords.h"
#include "GameCore/Shared/DTO/ShopRecords.h"
#include "GameCore/Shared/DTO/ToastDto.h"
#include "GameCore/Shared/DTO/WireValues.h"
#include "GameCore/Shared/Models/LootBoxRewardData.h"
