#pragma once
// Every match wire record, for code that handles the whole stream of match events.

#include "GameCore/Shared/DTO/BoardObjectData.h"
#include "GameCore/Shared/DTO/CardData.h"
#include "GameCore/Shared/DTO/GameData.h"
#include "GameCore/Shared/DTO/GameEndedData.h"
#include "GameCore/Shared/DTO/PieceData.h"
#include "GameCore/Shared/DTO/TurnData.h"
#include "GameCore/Shared/DTO/WireForm.h"
