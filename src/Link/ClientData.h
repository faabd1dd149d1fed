#pragma once
// Who is signed in, and which seat is the user's in the current match: one record for the whole
// app run, read and written on the main thread only.
//
// The login reply ("e62") fills the account part and later server events update single fields;
// the match controller writes the seat part at each match start and sets InGameIndex back to -1
// when the match is disposed. The restart of the app calls Clear before the start-up scene runs
// again; the next login reply fills the record.

#include <cstdint>
#include <optional>
#include <string>

class ClientData {
public:
    ClientData() = delete;

    // The login reply has arrived in this run.
    static inline bool LoggedIn = false;
    // The user's id on the server.
    static inline std::int64_t Id = 0;
    static inline std::optional<std::string> DisplayName;
    // The name of the user's avatar picture.
    static inline std::string Avatar = "Default";
    static inline int Coins = 0;
    static inline std::uint32_t Level = 0;
    // Percent of the way through the current level, 0 to 100.
    static inline float XpProgress = 0;
    // The account is linked to a verified phone number.
    static inline bool VerifiedPhoneNumber = false;

    // Display name of the user's seat in the current match.
    static inline std::optional<std::string> InGameNickname;
    // PlayerData.Id of the user's seat in the current match.
    static inline std::optional<std::string> InGameId;
    // The user's seat in the current match; -1 outside a match, so no seat compares equal to it.
    static inline int InGameIndex = -1;

    // Signed out: LoggedIn false, Id -1, no display name, phone not verified, no seat. Avatar,
    // Coins, Level and XpProgress keep their values until the next login reply.
    static void Clear();
};
