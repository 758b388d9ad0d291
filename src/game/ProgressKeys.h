#pragma once
// Every preference key the game remembers between launches, with its type and the value a
// reader gets when it was never written. Components read and write through these names.

#include <string>
#include <string_view>

namespace apex::keys {

struct IntKey {
    const char* name;
    int absent;
};
struct FloatKey {
    const char* name;
    float absent;
};
struct TextKey {
    const char* name;
};

// Fixed names.
inline constexpr IntKey Policy{"Policy", 1};        // 2 once the privacy policy was accepted
inline constexpr TextKey PlayerName{"PlayerName"};
inline constexpr IntKey Started{"Started", 0};      // 1 once a name was saved
inline constexpr IntKey Player{"Player", 0};        // playable animal (free roam)
inline constexpr IntKey FreeMode{"FreeMode", 0};
inline constexpr IntKey World{"World", 0};          // 0 "Jungle", 1 "Snow"
inline constexpr IntKey Scene{"Scene", 0};          // 1 city level selection, 0 jungle; nothing reads it
inline constexpr IntKey Unlock{"Unlock", 0};        // 1 when the city levels are open (the city pack)
inline constexpr IntKey CollectionAll{"CollectionAll", 0};  // 1 once the whole-collection pack is open
inline constexpr IntKey Demo{"demo", 0};
inline constexpr IntKey CurrentQuest{"CurrentQuest", 0};  // the jungle's quest index
inline constexpr IntKey CityQuest{"CityQuest", 0};        // the city's quest index, apart from the jungle's
inline constexpr IntKey Tutorial1{"Tutorial1", 0};
inline constexpr IntKey Tutorial2{"Tutorial2", 0};
inline constexpr IntKey SetTexture{"setTexture", 0};
inline constexpr IntKey SetHat{"setHat", 0};
inline constexpr IntKey Armor{"Armor", 0};
inline constexpr IntKey SpecialAttacks{"S_Atk", 1};
// Free-roam stats: two readers pass different fallbacks; both are named here.
inline constexpr IntKey Level{"Level", 0};
inline constexpr int LevelAbsentInStatusCanvas = 1;
inline constexpr IntKey HP{"HP", 100};
inline constexpr IntKey MP{"MP", 70};
inline constexpr int MPAbsentInStatusCanvas = 75;
inline constexpr IntKey Exp{"Exp", 0};
inline constexpr IntKey MaxExp{"MaxExp", 0};
inline constexpr int MaxExpAbsentInStatusCanvas = 100;
inline constexpr FloatKey PlayerX{"PlayerX", 0.0f};
inline constexpr FloatKey PlayerY{"PlayerY", 0.0f};
inline constexpr FloatKey PlayerZ{"PlayerZ", 0.0f};
// Read by the food prop only; nothing writes it. Not the same key as "CurrentQuest".
inline constexpr IntKey currentQuestLower{"currentQuest", 0};

// Keys built at run time: a literal prefix and a decimal number, no separator.
inline std::string armorOwned(const int set) { return "Armor" + std::to_string(set); }
inline std::string packCount(const int pack) { return "Pack" + std::to_string(pack); }
inline std::string hintClosed(const int hint) { return "info" + std::to_string(hint); }
inline std::string advertId(const int slot) { return "ID_" + std::to_string(slot); }
// Hats, skins and packs are owned under the names their layout data gives them.
inline constexpr int OwnedAbsent = 0;

// The coin currency of the Wallet.
inline constexpr std::string_view Coins = "coins";

}  // namespace apex::keys
