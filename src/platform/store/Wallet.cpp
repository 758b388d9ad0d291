/*
 * Turns each wallet change into a target balance, limits it to 32 bits and passes it to the
 * current SaveStore with its reason. add(), set() and addWithKeys() all end in change(), which
 * chooses between a plain balance write and a combined change; reads go straight to the store.
 */
#include "platform/store/Wallet.h"

#include <algorithm>
#include <limits>

#include "platform/core/Log.h"
#include "platform/store/SaveStore.h"

namespace apex {
namespace {

constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kHighest = std::numeric_limits<std::int32_t>::max();

// A balance that wrapped would turn a rich player broke (or the reverse) in one pickup, so it
// stops at the limit instead, and the ledger records what was really added.
bool change(const std::string_view currency, const std::int64_t wanted, const std::string_view reason,
            std::vector<PrefEntry> keys = {}) {
    SaveStore& store = SaveStore::current();
    const std::int64_t before = store.balance(currency);
    // With 2147483600 held and 100 added, wanted is 2147483700, after is 2147483647 and the ledger
    // gets 47.
    const std::int64_t after = std::clamp(wanted, kLowest, kHighest);
    if (after != wanted)
        logDebug("The \"" + std::string(currency) + "\" balance would pass its limit (" + std::to_string(before) + " to " +
                 std::to_string(wanted) + "); it stops at " + std::to_string(after) + ".");
    // An empty key list, even from addWithKeys(), takes the plain path; otherwise keys and balance
    // travel in one SaveChange, so neither is saved alone.
    if (keys.empty()) return store.writeBalance(currency, static_cast<std::int32_t>(after), after - before, reason);
    SaveChange together;
    together.prefs = std::move(keys);
    together.balance = BalanceChange{std::string(currency), static_cast<std::int32_t>(after), after - before,
                                     std::string(reason)};
    return store.apply(std::move(together));
}

}  // namespace

std::int32_t Wallet::balance(const std::string_view currency) { return SaveStore::current().balance(currency); }

bool Wallet::add(const std::string_view currency, const std::int32_t amount, const std::string_view reason) {
    // Widened before the addition, so the sum cannot overflow before change() clamps it.
    return change(currency, std::int64_t{SaveStore::current().balance(currency)} + amount, reason);
}

bool Wallet::set(const std::string_view currency, const std::int32_t value, const std::string_view reason) {
    return change(currency, value, reason);
}

bool Wallet::addWithKeys(const std::string_view currency, const std::int32_t amount, std::vector<PrefEntry> keys,
                         const std::string_view reason) {
    return change(currency, std::int64_t{SaveStore::current().balance(currency)} + amount, reason, std::move(keys));
}

std::vector<LedgerEntry> Wallet::ledger() { return SaveStore::current().ledger(); }

}  // namespace apex
