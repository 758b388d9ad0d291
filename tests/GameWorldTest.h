#pragma once
// What the game's small test worlds share: a fresh engine over a save in memory, with the
// settings, the log and the gameplay random stream reset, torn down in the right order
// (the engine's objects go before the save they write to).

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/core.h"
#include "platform/store/store.h"

namespace apex::test {

class GameWorldTest : public ::testing::Test {
protected:
    void openWorld(const unsigned seed) {
        Settings::clear();
        Log::clear();
        Random::seed(seed);
        store = SaveStore::openInMemory();
        SaveStore::setCurrent(store.get());
        engine = std::make_unique<Engine>();
    }
    void TearDown() override {
        engine.reset();
        SaveStore::setCurrent(nullptr);
        store.reset();
    }

    std::unique_ptr<SaveStore> store;
    std::unique_ptr<Engine> engine;
};

}  // namespace apex::test
