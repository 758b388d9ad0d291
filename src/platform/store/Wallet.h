#pragma once
// The wallet: the player's coins (currency "coins"), and any other currency by name. Every
// change is written together with a ledger line saying when, how much and why, so a tester can
// tell where a balance came from.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/Prefs.h"

namespace apex {

struct LedgerEntry {
    std::int64_t timeMs = 0;  // wall clock, milliseconds since 1970
    std::string currency;
    std::int64_t amount = 0;  // the change actually made, after clamping
    std::int32_t balanceAfter = 0;
    std::string reason;
};

class Wallet {
public:
    // A currency never touched holds 0.
    static std::int32_t balance(std::string_view currency = "coins");
    // Adds a signed amount. The balance stops at the 32-bit limits instead of wrapping (logged).
    // False when the save could not be written (logged); the run still sees the new balance.
    static bool add(std::string_view currency, std::int32_t amount, std::string_view reason = "");
    // Adds the amount and writes the keys in one transaction, so a save never holds one without
    // the other: a purchase is its debit and the item it gives, even if the game dies between.
    static bool addWithKeys(std::string_view currency, std::int32_t amount, std::vector<PrefEntry> keys,
                            std::string_view reason = "");
    // Puts the balance at a value, for test set-up (--coins N); ledgered like any change.
    static bool set(std::string_view currency, std::int32_t value, std::string_view reason = "");
    // Every change ever made, oldest first.
    static std::vector<LedgerEntry> ledger();
};

}  // namespace apex
