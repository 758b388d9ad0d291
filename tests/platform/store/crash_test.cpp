// A game killed mid-write (crash, task manager, phone battery) must find on its next launch
// every change it had already acted on.

#include <set>

#include "SaveFolder.h"

using namespace apex;
using namespace apex::test;

namespace {

using Killed = SaveFolder;

// What the child writes at step i: a rotating mix of the three types, plus one key overwritten
// every step.
void writePrefStep(const int i) {
    const std::string n = std::to_string(i);
    bool saved = false;
    switch (i % 3) {
        case 0: saved = Prefs::setInt("int" + n, i * 7 - 1000); break;
        case 1: saved = Prefs::setFloat("float" + n, static_cast<float>(i) * 0.25f); break;
        default: saved = Prefs::setString("text" + n, "step " + n); break;
    }
    if (!saved || !Prefs::setInt("last", i)) ::_exit(3);
}

bool prefStepLanded(const int i) {
    const std::string n = std::to_string(i);
    switch (i % 3) {
        case 0: return Prefs::getInt("int" + n, -1) == i * 7 - 1000;
        case 1: return Prefs::getFloat("float" + n, -1.f) == static_cast<float>(i) * 0.25f;
        default: return Prefs::getString("text" + n) == "step " + n;
    }
}

std::int32_t amountAt(const int i) { return i % 5 == 4 ? -3 : i % 9 + 1; }

// Starts a child that writes step after step, acknowledging each one as soon as the call
// returned, and kills it once `until` steps were acknowledged. Returns the last acknowledged step.
int killWhileWriting(const fs::path& dir, const int first, const int until, void (*step)(int)) {
    ChildProcess child([&](const int ack) {
        OpenResult opened = SaveStore::open(dir);
        if (!opened.store) ::_exit(2);
        SaveStore::setCurrent(opened.store.get());
        for (int i = first;; ++i) {
            step(i);
            if (!writeAll(ack, &i, sizeof i)) ::_exit(4);
        }
    });
    int last = first - 1;
    for (int i = first; i < first + until; ++i) {
        int acknowledged = 0;
        if (!child.readExactly(&acknowledged, sizeof acknowledged)) break;
        last = acknowledged;
    }
    child.killHard();
    // Steps acknowledged between the decision and the kill count too.
    for (int acknowledged = 0; child.readExactly(&acknowledged, sizeof acknowledged);) last = acknowledged;
    const int status = child.wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself: " << status;
    return last;
}

}  // namespace

TEST_F(Killed, EveryAcknowledgedPreferenceIsThereAfterTheKill) {
    int first = 0;
    for (const int until : {150, 97, 211}) {
        const int last = killWhileWriting(dir, first, until, writePrefStep);
        ASSERT_GE(last, first + until - 1);
        const auto save = openSave();
        std::vector<int> lost;
        for (int i = 0; i <= last; ++i)
            if (!prefStepLanded(i)) lost.push_back(i);
        EXPECT_TRUE(lost.empty()) << lost.size() << " of " << last + 1 << " acknowledged steps were lost, the first "
                                  << (lost.empty() ? -1 : lost.front());
        // The step in flight at the kill may or may not have landed, but nothing past it.
        EXPECT_TRUE(Prefs::getInt("last") == last || Prefs::getInt("last") == last + 1) << Prefs::getInt("last");
        first = Prefs::getInt("last") + 1;
    }
}

TEST_F(Killed, TheBalanceIsTheSumOfAcknowledgedAddsAndTheLedgerAgrees) {
    {
        const auto save = openSave({.startingCoins = 50});
    }
    std::int64_t acknowledged = 50;
    int first = 0;
    for (const int until : {120, 233, 88}) {
        const int last = killWhileWriting(dir, first, until, [](const int i) {
            if (!Wallet::add("coins", amountAt(i), "pickup " + std::to_string(i))) ::_exit(3);
        });
        ASSERT_GE(last, first + until - 1);
        for (int i = first; i <= last; ++i) acknowledged += amountAt(i);

        const auto save = openSave();
        const std::int64_t balance = Wallet::balance();
        const bool inFlightLanded = balance != acknowledged;
        EXPECT_TRUE(!inFlightLanded || balance == acknowledged + amountAt(last + 1))
            << "balance " << balance << ", acknowledged " << acknowledged;
        const auto ledger = Wallet::ledger();
        ASSERT_EQ(ledger.size(), 1u + static_cast<std::size_t>(last + 1 + inFlightLanded));
        std::int64_t running = 0;
        for (std::size_t n = 0; n < ledger.size(); ++n) {
            running += ledger[n].amount;
            EXPECT_EQ(ledger[n].balanceAfter, running) << "ledger line " << n;
            if (n > 0) {
                EXPECT_EQ(ledger[n].reason, "pickup " + std::to_string(n - 1));
            }
        }
        EXPECT_EQ(running, balance);
        if (inFlightLanded) acknowledged += amountAt(last + 1);
        first = last + 1 + inFlightLanded;
    }
}
