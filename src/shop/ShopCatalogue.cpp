/*
 * Turns a TOML text into three item lists in which an item's position carries meaning. load reads
 * the file and hands its text to parse, and both fall back to startingItems when there is nothing
 * usable to read. parse goes through skins, hats and armor in that order with a single Reader,
 * whose set of names is shared by skins and hats, so a hat cannot reuse a skin's name. Slot 0 of
 * each list is settled last, which leaves every list with at least one item.
 */
#include "shop/ShopCatalogue.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include <toml++/toml.h>

#include "platform/core/ContentDir.h"
#include "platform/core/Log.h"

namespace apex::shop {

namespace {

// Both the empty string and "plain" are accepted, so a skin that gives no pattern is not reported.
const char* const kPatterns[] = {"", "plain", "spots", "stripes"};
const char* const kHatShapes[] = {"none", "crown", "horns", "cap", "wizard"};
const char* const kArmorParts[] = {"chest", "neck", "shoulders", "helm"};

// Names the game itself keeps in the save. An item named like one of them would share its
// key: buying it would overwrite progress, or open a collections pack ("Unlock" is the city
// pack's key, "CollectionAll" the whole collection's).
const char* const kFixedKeys[] = {"Policy", "PlayerName", "Started", "Player", "FreeMode", "World", "Scene", "Unlock",
                                  "CollectionAll",
                                  "demo", "CurrentQuest", "CityQuest", "Tutorial1", "Tutorial2", "setTexture", "setHat", "Armor",
                                  "S_Atk", "Level", "HP", "MP", "Exp", "MaxExp", "PlayerX", "PlayerY", "PlayerZ",
                                  "currentQuest", "coins"};
// A name is refused when one of these is followed by digits alone, the form of keys such as
// "Armor1" or "Pack3".
const char* const kNumberedPrefixes[] = {"Armor", "Pack", "info", "ID_"};

template <class List>
bool listed(const List& list, const std::string& value) {
    // The value is a std::string, so this compares the text and not the pointers.
    return std::any_of(std::begin(list), std::end(list), [&](const char* s) { return value == s; });
}

// Checks the exact names first, then prefix plus number. "Armor12" is taken, while "Armored" is
// free because of its letters. The size test matters because all_of is true for an empty range:
// without it a bare "Pack" would count as numbered.
bool takenByGame(const std::string& name) {
    if (listed(kFixedKeys, name)) return true;
    for (const std::string prefix : kNumberedPrefixes)
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
            std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end(),
                        [](const char c) { return c >= '0' && c <= '9'; }))
            return true;
    return false;
}

// All or nothing: unless the node is an array of exactly three numbers, the whole fallback is
// used, never a mix of the two colours. Numbers outside the range are clamped, so [0.5, 2.0, -1.0]
// becomes (0.5, 1, 0).
glm::vec3 colourOf(const toml::node_view<const toml::node> node, const glm::vec3 fallback) {
    const toml::array* a = node.as_array();
    if (!a || a->size() != 3) return fallback;
    glm::vec3 c = fallback;
    for (std::size_t i = 0; i < 3; ++i) {
        const auto v = (*a)[i].value<double>();
        if (!v) return fallback;
        c[static_cast<int>(i)] = std::clamp(static_cast<float>(*v), 0.0f, 1.0f);
    }
    return c;
}

// Holds what one parse must remember between entries: the text's name for messages and the
// ownership keys accepted so far. Use one instance for the whole catalogue, since a second one
// would not notice names repeated across lists.
class Reader {
public:
    explicit Reader(std::string where) : where_(std::move(where)) {}

    // `unavailable`: the item holds its place but cannot be picked.
    void report(const std::string& what, const bool unavailable = true) {
        logDebug("Shop catalogue " + where_ + ": " + what +
                 (unavailable ? "; that item shows as unavailable in the shop" : "") +
                 ". Fix the file and restart the game.");
    }

    // The item's ownership key: present, unused so far and not one of the game's own keys.
    bool acceptKey(const std::string& kind, const std::size_t index, const std::string& key) {
        // Messages count entries from 1 as a reader of the file would, so index 0 is reported as
        // "skin 1".
        const std::string item = kind + " " + std::to_string(index + 1);
        // The comma operator runs the report and then makes the result false.
        if (key.empty()) return report(item + " has no name"), false;
        if (takenByGame(key)) return report(item + " is named \"" + key + "\", a name the save already uses"), false;
        // insert both tests and records the name. The name stays recorded even if the entry is
        // then refused for its price, so a later entry with the same name is still reported as a
        // reuse.
        if (!keys_.insert(key).second) return report(item + " reuses the name \"" + key + "\""), false;
        return true;
    }

    // Writes price only on success. A missing or non-numeric price is refused just like a negative
    // one, while 0 is valid and means free.
    bool acceptPrice(const std::string& kind, const std::size_t index, const toml::table& t, int& price) {
        // Read as a wide integer and limited before the cast below, so a huge number in the file
        // is refused instead of being cut down to some other int.
        const auto v = t["price"].value<long long>();
        if (!v || *v < 0 || *v > 1000000000LL) {
            report(kind + " " + std::to_string(index + 1) + " needs a price of 0 coins or more");
            return false;
        }
        price = static_cast<int>(*v);
        return true;
    }

    std::string where_;
    std::set<std::string> keys_;
};

}  // namespace

// The built-in items keep the default price of 0 and stay available. parse also takes its
// replacements for slot 0 from here.
ShopCatalogue ShopCatalogue::startingItems() {
    ShopCatalogue c;
    SkinItem skin;
    skin.name = "SkinTawny";
    skin.hair = "HairTawny";
    skin.bodyColour = {0.62f, 0.42f, 0.22f};
    skin.hairColour = {0.45f, 0.28f, 0.14f};
    c.skins.push_back(skin);
    HatItem hat;
    hat.name = "HatNone";
    c.hats.push_back(hat);
    ArmorItem none;
    none.name = "No armor";
    c.armor.push_back(none);
    return c;
}

std::filesystem::path ShopCatalogue::defaultPath() {
    return contentFile("shop/catalogue.toml");
}

ShopCatalogue ShopCatalogue::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        logDebug("The shop catalogue " + file.string() +
                 " is missing; the shop opens with its starting items only. Reinstall the game's content folder.");
        return startingItems();
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

// A syntax error discards the whole text, whereas a bad entry in a well-formed text costs only
// that entry.
ShopCatalogue ShopCatalogue::parse(const std::string& text, const std::string& where) {
    toml::table root;
    try {
        root = toml::parse(text, where);
    } catch (const toml::parse_error& err) {
        logDebug("The shop catalogue " + where + " is malformed (line " + std::to_string(err.source().begin.line) +
                 ": " + std::string(err.description()) +
                 "); the shop opens with its starting items only. Fix the file and restart the game.");
        return startingItems();
    }

    const ShopCatalogue start = startingItems();
    ShopCatalogue c;
    Reader r(where);
    auto entries = [&](const char* list) {
        // These pointers lead into root, which must therefore outlive the lists. A key that is
        // absent or not an array gives an empty list, which the slot 0 handling at the end fills.
        std::vector<const toml::table*> out;
        if (const toml::array* a = root[list].as_array())
            for (const toml::node& n : *a) out.push_back(n.as_table());  // null: not an entry at all
        return out;
    };
    // A bad entry stays in its slot, unavailable, so no item after it changes its index.
    auto unavailable = [](auto item) {
        // Takes the item by value, so one lambda serves all three item types and changes only its
        // own copy.
        item.available = false;
        item.price = 0;
        return item;
    };

    const auto skins = entries("skin");
    for (std::size_t i = 0; i < skins.size(); ++i) {
        if (!skins[i]) {
            r.report("skin " + std::to_string(i + 1) + " is not a table of values");
            c.skins.push_back(unavailable(SkinItem{}));
            continue;
        }
        const toml::table& t = *skins[i];
        SkinItem s;
        s.name = t["name"].value_or(std::string());
        // Without a hair name one is made from the skin's: "SkinGrey" gets "HairSkinGrey". A
        // nameless skin gets none, as it is refused just below.
        s.hair = t["hair"].value_or(s.name.empty() ? std::string() : "Hair" + s.name);
        s.pattern = t["pattern"].value_or(std::string());
        // The name is checked first and a failure skips the price check, so an entry gets one
        // message here, not two. The slot is filled with a fresh item, which keeps the refused
        // name out of the list.
        if (!r.acceptKey("skin", i, s.name) || !r.acceptPrice("skin", i, t, s.price)) {
            c.skins.push_back(unavailable(SkinItem{}));
            continue;
        }
        if (!listed(kPatterns, s.pattern)) {
            // An unknown pattern only loses the decoration: the skin keeps its price and can still
            // be picked, unlike a hat with an unknown shape.
            r.report("skin " + std::to_string(i + 1) + " has the unknown pattern \"" + s.pattern +
                     "\" (use spots, stripes or none); it is shown plain", false);
            s.pattern.clear();
        }
        s.bodyColour = colourOf(t["body_colour"], s.bodyColour);
        s.hairColour = colourOf(t["hair_colour"], s.hairColour);
        c.skins.push_back(s);
    }

    const auto hats = entries("hat");
    for (std::size_t i = 0; i < hats.size(); ++i) {
        if (!hats[i]) {
            r.report("hat " + std::to_string(i + 1) + " is not a table of values");
            c.hats.push_back(unavailable(HatItem{}));
            continue;
        }
        const toml::table& t = *hats[i];
        HatItem h;
        h.name = t["name"].value_or(std::string());
        h.shape = t["shape"].value_or(std::string("none"));
        bool good = r.acceptKey("hat", i, h.name) && r.acceptPrice("hat", i, t, h.price);
        // The shape is tested only when name and price were good, again to report an entry once. A
        // hat that gives no shape has "none", which is accepted.
        if (good && !listed(kHatShapes, h.shape)) {
            r.report("hat " + std::to_string(i + 1) + " has the unknown shape \"" + h.shape + "\"");
            good = false;
        }
        if (!good) {
            c.hats.push_back(unavailable(HatItem{}));
            continue;
        }
        h.colour = colourOf(t["colour"], h.colour);
        c.hats.push_back(h);
    }

    const auto sets = entries("armor");
    for (std::size_t i = 0; i < sets.size(); ++i) {
        if (!sets[i]) {
            r.report("armor set " + std::to_string(i + 1) + " is not a table of values");
            c.armor.push_back(unavailable(ArmorItem{}));
            continue;
        }
        const toml::table& t = *sets[i];
        ArmorItem a;
        // The name is only a label, as sets are owned by index, so it skips acceptKey and may
        // repeat. The default counts from 0: the third entry becomes "Armor set 2", though
        // messages call it "armor set 3".
        a.name = t["name"].value_or("Armor set " + std::to_string(i));
        if (!r.acceptPrice("armor set", i, t, a.price)) {
            c.armor.push_back(unavailable(ArmorItem{}));
            continue;
        }
        a.colour = colourOf(t["colour"], a.colour);
        if (const toml::array* parts = t["parts"].as_array())
            for (const toml::node& n : *parts) {
                // An element that is not a string reads as empty and is reported as unknown. Only
                // that piece is dropped; the set keeps the others.
                const std::string part = n.value_or(std::string());
                if (listed(kArmorParts, part)) a.parts.push_back(part);
                else r.report("armor set " + std::to_string(i + 1) + " names the unknown piece \"" + part + "\"", false);
            }
        c.armor.push_back(a);
    }

    // Index 0 is the starting item of each list, owned from the start. When the file's first
    // entry is bad (or missing), the built-in starting item takes its slot, so a priced item
    // never becomes free by moving up. An item elsewhere with the starting item's name would
    // share its ownership key: it becomes unavailable, in its slot.
    auto keepStart = [&](auto& list, const auto& builtIn, const char* kind) {
        // An available first entry stays as the starting item, whatever its name or price.
        if (!list.empty() && list.front().available) return;
        if (list.empty()) list.push_back(builtIn);
        else list.front() = builtIn;
        // The built-in item never went through acceptKey, so a clash with its name can only be
        // found here. If hat 1 is bad and hat 3 is called "HatNone", hat 3 loses its name and
        // becomes unavailable.
        for (std::size_t i = 1; i < list.size(); ++i) {
            if (!list[i].available || list[i].name != builtIn.name) continue;
            r.report(std::string(kind) + " \"" + list[i].name + "\" has the starting item's name");
            list[i] = unavailable(std::decay_t<decltype(list[i])>{});
        }
    };
    keepStart(c.skins, start.skins.front(), "skin");
    keepStart(c.hats, start.hats.front(), "hat");
    // Armor set 0 is "no armor": a first set with pieces or a price is a real set, and a
    // no-armor set goes before it (the file has always been read so: its sets are owned as
    // Armor1, Armor2...).
    if (!c.armor.empty() && c.armor.front().available &&
        (!c.armor.front().parts.empty() || c.armor.front().price > 0)) {
        r.report("armor set 1 must be the no-armor set (no pieces, price 0); one was put before it", false);
        // Inserted, not swapped in: a first set with a price of 50 moves to index 1 and is owned
        // as "Armor1", and every set after it moves up by one as well.
        c.armor.insert(c.armor.begin(), start.armor.front());
    } else if (c.armor.empty()) {
        c.armor.push_back(start.armor.front());
    } else if (!c.armor.front().available) {
        // A bad first entry is replaced in place, so the sets after it keep their indexes.
        c.armor.front() = start.armor.front();
    }
    return c;
}

}  // namespace apex::shop
