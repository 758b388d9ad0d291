// Reading the shop catalogue: the shipped file, and files a designer got wrong.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "shop/ShopCatalogue.h"

namespace apex {
namespace {

using shop::ShopCatalogue;

// The log is cleared first because the last check counts every line that loading writes. Adding an
// item to the shipped catalogue means changing the sizes here, and inserting one early in a list
// also shifts the indices 2 and 3.
TEST(Catalogue, TheShippedCatalogueHasEveryItem) {
    Log::clear();
    const ShopCatalogue c = ShopCatalogue::load(ShopCatalogue::defaultPath());
    EXPECT_EQ(c.skins.size(), 6u);
    EXPECT_EQ(c.hats.size(), 5u);
    EXPECT_EQ(c.armor.size(), 4u);
    EXPECT_EQ(c.skins[2].pattern, "stripes");
    EXPECT_EQ(c.armor[3].parts.size(), 4u);
    EXPECT_EQ(Log::lines().size(), 0u) << "the shipped file has nothing to report";
}

// One body covers both failures: a path that does not exist, and text whose table header is never
// closed. Either way each list keeps one item and armor set 0 has no parts, so the shop still has
// something to display. Only the wording in the log tells the two apart.
TEST(Catalogue, AMissingOrMalformedFileLeavesTheStartingItems) {
    for (const bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "missing" : "malformed");
        Log::clear();
        const ShopCatalogue c = missing ? ShopCatalogue::load("/nonexistent/catalogue.toml")
                                        : ShopCatalogue::parse("[[skin]\nname = ", "broken.toml");
        EXPECT_EQ(c.skins.size(), 1u);
        EXPECT_EQ(c.hats.size(), 1u);
        EXPECT_EQ(c.armor.size(), 1u);
        EXPECT_TRUE(c.armor[0].parts.empty());
        EXPECT_TRUE(Log::contains(missing ? "is missing" : "is malformed")) << Log::lines().front();
        EXPECT_TRUE(Log::contains("starting items only"));
    }
}

// Each list as its names, with "-" for an unavailable slot.
std::vector<std::string> slots(const ShopCatalogue& c) {
    // Skins, hats and armor are joined in that order, so one comparison checks every name and
    // every position.
    std::vector<std::string> out;
    for (const auto& s : c.skins) out.push_back(s.available ? s.name : "-");
    for (const auto& h : c.hats) out.push_back(h.available ? h.name : "-");
    for (const auto& a : c.armor) out.push_back(a.available ? a.name : "-");
    return out;
}

// Most bad entries break a single rule: a negative price, a name the save uses for itself, a
// repeated name, no name, an unknown shape, or a price that is text. Names must be unique across
// lists too, which is why a hat called SkinA is refused after the skin of that name.
TEST(Catalogue, BadItemsKeepTheirSlotAsUnavailableAndAreReported) {
    Log::clear();
    const ShopCatalogue c = ShopCatalogue::parse(R"(
[[skin]]
name = "SkinA"
price = 0
[[skin]]
name = "SkinFree"
price = -500
[[skin]]
name = "Unlock"
price = 10
[[skin]]
name = "Armor2"
price = 10
[[skin]]
name = "SkinA"
price = 10
[[skin]]
price = 10
[[skin]]
name = "SkinLast"
price = 10
[[hat]]
name = "HatNone"
price = 0
[[hat]]
name = "HatBalloon"
shape = "balloon"
price = 10
[[hat]]
name = "SkinA"
shape = "cap"
price = 10
[[hat]]
name = "CollectionAll"
shape = "cap"
price = 10
[[hat]]
name = "HatLast"
shape = "cap"
price = 10
[[armor]]
name = "none"
price = 0
[[armor]]
name = "Broken"
price = "a lot"
[[armor]]
name = "Odd"
parts = ["chest", "tail"]
price = 10
)", "designer.toml");
    // Seven skins go in and seven slots come out, so SkinLast keeps index 6 although the five
    // entries before it were refused.
    EXPECT_EQ(slots(c), (std::vector<std::string>{"SkinA", "-", "-", "-", "-", "-", "SkinLast",  //
                                                  "HatNone", "-", "-", "-", "HatLast",             //
                                                  "none", "-", "Odd"}));
    // An unknown piece costs the set only that piece: "tail" is dropped, "chest" stays and the set
    // can still be bought.
    EXPECT_EQ(c.armor[2].parts, (std::vector<std::string>{"chest"})) << "set 2 stays set 2: owned as Armor2";
    // The refused price of -500 is not kept, so the unavailable slot holds 0.
    EXPECT_EQ(c.skins[1].price, 0);
    for (const char* said : {"price of 0 coins or more", "\"Unlock\", a name the save already uses",
                             "\"Armor2\", a name the save already uses", "reuses the name \"SkinA\"", "has no name",
                             "unknown shape \"balloon\"", "\"CollectionAll\", a name the save already uses",
                             "unknown piece \"tail\"", "shows as unavailable"})
        EXPECT_TRUE(Log::contains(said)) << said;
}

// Slot 0 is what a new player wears for free, so a bad or priced first entry needs its own repair.
// The skin list replaces the broken entry in place and keeps its length of two, which leaves
// SkinGold at index 1.
TEST(Catalogue, APricedItemNeverMovesUpToBecomeTheFreeStartingItem) {
    Log::clear();
    const ShopCatalogue c = ShopCatalogue::parse(R"(
[[skin]]
name = "SkinBroken"
price = "free"
[[skin]]
name = "SkinGold"
price = 9000
[[armor]]
name = "Plate"
parts = ["chest"]
price = 700
)", "designer.toml");
    ASSERT_EQ(c.skins.size(), 2u);
    EXPECT_EQ(c.skins[0].name, ShopCatalogue::startingItems().skins[0].name) << "it takes the bad entry's slot";
    EXPECT_TRUE(c.skins[0].available);
    EXPECT_EQ(c.skins[1].name, "SkinGold");
    // One armor entry goes in and two come out. Plate has a part and a price, so an empty set is
    // put in front of it and Plate becomes set 1 at its full 700.
    ASSERT_EQ(c.armor.size(), 2u) << "set 0 is always no armor: a real first set moves up to be bought";
    EXPECT_TRUE(c.armor[0].parts.empty());
    EXPECT_EQ(c.armor[0].price, 0);
    EXPECT_EQ(c.armor[1].name, "Plate");
    EXPECT_EQ(c.armor[1].price, 700);
}

}  // namespace
}  // namespace apex
