// The main-menu group: the big play button and the ways into the game on the left, the
// coins, the name and the sound at the top, and the dialogs the buttons open.

#include <string>

#include "content/MainMenuSceneParts.h"
#include "platform/core/core.h"
#include "platform/render/ModelAnimal.h"
#include "platform/render/Portraits.h"
#include "platform/store/Prefs.h"
#include "shell/MainMenu.h"
#include "game/ProgressKeys.h"

namespace apex::content {

namespace {

using shell::MainMenu;
using Menu = Handle<MainMenu>;

glm::vec2 centre() { return {0.5f, 0.5f}; }

// The name as the chip shows it. An empty name from Prefs gives "Your name" instead of a blank
// button. It is read both when the chip is built and after SaveName, so the chip follows the
// stored value and not the typed one.
std::string shownName() {
    const std::string name = Prefs::getString(keys::PlayerName.name);
    return name.empty() ? std::string("Your name") : name;
}

// Opens one panel in place of another.
std::function<void()> swap(const Handle<GameObject> from, const Handle<GameObject> to) {
    return [from, to] {
        // Either end may be an empty handle: swap(locked, {}) only closes the locked dialog, and
        // swap({}, bonus) only opens the bonus offer, with the main panel left on behind it.
        if (from) from->setActive(false);
        if (to) to->setActive(true);
    };
}

// cardSize must be the size given to uiDialog, since the corner is worked out from it: for {820,
// 420} the button's centre lands at {370, -170}, which leaves 12 to both edges. The radius of 28,
// half of 56, makes it round.
Button& closeButton(GameObject& dialog, const glm::vec2 cardSize, std::function<void()> onClick) {
    Button& b = uiButton(dialog, "CloseBtn", "×", centre(), {cardSize.x * 0.5f - 40, -cardSize.y * 0.5f + 40},
                         {56, 56}, std::move(onClick), colours::quiet, 34);
    b.gameObject().getComponent<Image>()->sprite.cornerRadius = 28.0f;
    return b;
}

// Gives back the same object it switches off, so a dialog can be built and hidden in one
// expression and then filled while nobody sees it.
GameObject& hidden(GameObject& o) {
    o.setActive(false);
    return o;
}

// A picture of an animal to choose, drawn from its model. The animal waits, switched off,
// far behind the menu's camera, and stands there only while its picture is taken; once drawn,
// the picture is kept and the next menu needs no animal at all.
TextureRef animalPortrait(const std::string& species, const glm::vec4& colour, const float x) {
    // The prefix keeps animals apart from the shop's "skin/", "hat/" and "armor/" pictures:
    // "tiger" is kept as "animal/tiger".
    const std::string name = "animal/" + species;
    Portraits& portraits = Portraits::current();
    PortraitRequest r;
    r.name = name;
    // For a picture already kept the name alone is enough. Leaving here is what saves building the
    // model, so the test has to stay above buildModelAnimal.
    if (portraits.has(name)) return portraits.picture(std::move(r), {});
    ModelAnimalSpec spec;
    spec.species = species;
    spec.name = "Portrait_" + species;
    spec.standIn.name = spec.name;
    GameObject& animal = buildModelAnimal(spec);
    animal.transform().localPosition = {x, 0.0f, 400.0f};
    animal.setActive(false);
    // The request and its hooks hold a handle, not the reference, and the hooks test it, so a
    // picture taken after the animal is gone switches nothing on or off.
    const Handle<GameObject> subject(animal);
    r.subjects = {subject};
    r.before = [subject] { if (subject) subject->setActive(true); };
    r.after = [subject] { if (subject) subject->setActive(false); };
    return portraits.picture(std::move(r), Portraits::disc(colour));
}

// Measured from the right edge, the sound takes 24 to 80, the coins 100 to 330 and the name 350 to
// 570, so a wider piece pushes into its neighbour. buildDialogs finds the name chip again by the
// path "NameBtn/Text", so those names must stay.
void buildTopBar(GameObject& canvas, MainMenu& menu) {
    Image& pill = uiImage(canvas, "CoinPill", {1, 0}, {-100, 24}, {230, 60}, colours::card);
    pill.sprite.cornerRadius = 30.0f;
    uiCoin(pill.gameObject(), "Coin", {0, 0.5f}, {10, 0}, 42);
    menu.ScoreText = uiText(pill.gameObject(), "ScoreText", "0", {0, 0.5f}, {62, 0}, {150, 50}, 30,
                            TextAnchor::MiddleLeft, colours::gold);
    menu.ScoreText->bold = true;

    Button& sound = soundToggle(canvas, {1, 0}, {-24, 26}, 56);
    menu.volumeBtn = sound;
    // Off first, then on. The shop's bar fills its own volImg in the same order.
    menu.volImg = {uiIcon("soundOff"), uiIcon("soundOn")};
    const Menu m(menu);
    sound.onClick.addListener([m] { if (m) m->triggerAudio(); });

    Button& name = uiButton(canvas, "NameBtn", shownName(), {1, 0}, {-350, 24}, {220, 60},
                            [m] { if (m) m->ChangeName(); }, colours::card, 24);
    // A name can be any length: the chip shows what fits.
    if (GameObject* chip = name.gameObject().findChild("Text")) chip->getComponent<Text>()->ellipsis = true;
    name.gameObject().getComponent<Image>()->sprite.cornerRadius = 30.0f;
}

void buildMainPanel(GameObject& canvas, MainMenu& menu) {
    Image& shade = uiImage(canvas, "Shade", {0, 0}, {0, 0}, {620, 720}, glm::vec4(0.02f, 0.03f, 0.06f, 0.55f),
                           SpriteShape::Solid);
    shade.raycastTarget = false;
    Text& logo = uiText(canvas, "Logo", "APEX", {0, 0}, {60, 28}, {480, 110}, 100, TextAnchor::MiddleLeft,
                        colours::accent);
    logo.bold = true;
    uiText(canvas, "Tagline", "Hunt. Fight. Rule the wild.", {0, 0}, {64, 132}, {480, 36}, 24, TextAnchor::MiddleLeft,
           colours::muted);

    GameObject& panel = uiElement(canvas, "MainPanel", {0, 0}, {60, 190}, {480, 500});
    menu.MainPanel = panel;
    const Menu m(menu);
    // Turns a MainMenu method without arguments into a click callback: on(&MainMenu::play) gives a
    // function that calls play, or does nothing when the handle is empty. Methods with an
    // argument, such as PlayInCity(true), need a lambda of their own.
    auto on = [m](void (MainMenu::*handler)()) { return [m, handler] { if (m) (m.get()->*handler)(); }; };

    // PLAY, SHOP, COLLECTIONS and RATE US get an empty callback, because the panels they open
    // don't exist yet. buildDialogs looks the buttons up by these object names and adds the click.
    // After a rename the button would still be drawn but do nothing, as a failed lookup is skipped
    // without a word.
    uiButton(panel, "PlayBtn", "PLAY", {0, 0}, {0, 0}, {480, 100}, {}, colours::accent, 46);
    uiButton(panel, "ShopBtn", "SHOP", {0, 0}, {0, 116}, {232, 72}, {}, colours::secondary, 26);
    uiButton(panel, "AnimalsBtn", "ANIMALS", {0, 0}, {248, 116}, {232, 72}, on(&MainMenu::play), colours::secondary, 26);
    uiButton(panel, "JungleBtn", "JUNGLE LEVELS", {0, 0}, {0, 204}, {232, 72}, [m] { if (m) m->PlayInCity(false); },
             colours::cardRaised, 24);
    uiButton(panel, "CityBtn", "CITY LEVELS", {0, 0}, {248, 204}, {232, 72}, [m] { if (m) m->PlayInCity(true); },
             colours::cardRaised, 24);
    uiButton(panel, "CollectionsBtn", "COLLECTIONS", {0, 0}, {0, 292}, {232, 72}, {}, colours::cardRaised, 24);
    uiButton(panel, "DemoBtn", "DEMO", {0, 0}, {248, 292}, {232, 72}, on(&MainMenu::playDemo), colours::cardRaised, 24);
    // The small row fills the panel's width: 140 + 10 + 190 + 10 + 130 = 480. It ends at 456,
    // which leaves room for the credits button that buildDialogs adds at 466.
    uiButton(panel, "RateBtn", "RATE US", {0, 0}, {0, 400}, {140, 56}, {}, colours::quiet, 20);
    uiButton(panel, "MoreBtn", "MORE GAMES", {0, 0}, {150, 400}, {190, 56}, on(&MainMenu::moregames), colours::quiet, 20);
    uiButton(panel, "ExitBtn", "EXIT", {0, 0}, {350, 400}, {130, 56}, on(&MainMenu::ExitWindow), colours::quiet, 20);
}

void buildDialogs(GameObject& canvas, MainMenu& menu) {
    const Menu m(menu);
    auto on = [m](void (MainMenu::*handler)()) { return [m, handler] { if (m) (m.get()->*handler)(); }; };
    GameObject& panel = *menu.MainPanel;

    // Mode choice.
    const glm::vec2 modeSize{820, 420};
    GameObject& mode = hidden(uiDialog(canvas, "chooseGame", modeSize, "Choose a mode", -150));
    menu.chooseGame = mode;
    uiButton(mode, "QuestBtn", "QUEST RUN", centre(), {-190, 0}, {340, 120}, on(&MainMenu::PlayGame), colours::accent, 32);
    uiText(mode, "QuestInfo", "The jungle quests, one after another", centre(), {-190, 100}, {340, 60}, 20,
           TextAnchor::MiddleCenter, colours::muted);
    uiButton(mode, "FreeRoamBtn", "FREE ROAM", centre(), {190, 0}, {340, 120}, on(&MainMenu::PlayFreeMode),
             colours::secondary, 32);
    uiText(mode, "FreeRoamInfo", "Hunt as you like, with any animal", centre(), {190, 100}, {340, 60}, 20,
           TextAnchor::MiddleCenter, colours::muted);
    closeButton(mode, modeSize, swap(mode, panel));
    if (GameObject* play = panel.findChild("PlayBtn")) play->getComponent<Button>()->onClick.addListener(swap(panel, mode));

    // Animal choice.
    const glm::vec2 animalSize{980, 460};
    GameObject& animals = hidden(uiDialog(canvas, "ChoosePlayerPnl", animalSize, "Choose your animal", -170));
    menu.ChoosePlayerPnl = animals;
    struct Animal {
        const char* name;
        const char* species;
        const char* info;
        glm::vec4 colour;
    };
    // The row number is what the button passes to ChoosePlayerAndPlay: 0 for the big cat, 1 for
    // the wolf, 2 for the bear. It also sets the place in the dialog and the spot where the model
    // waits for its portrait, so reordering the rows changes which animal a number means.
    const Animal kinds[3] = {{"Big cat", "tiger", "Dress it up in the shop", {0.80f, 0.55f, 0.25f, 1}},
                             {"Wolf", "wolf", "Straight into the wild", {0.55f, 0.57f, 0.62f, 1}},
                             {"Bear", "bear", "Straight into the wild", {0.42f, 0.28f, 0.18f, 1}}};
    for (int i = 0; i < 3; ++i) {
        const float x = (static_cast<float>(i) - 1.0f) * 300.0f;
        // Each animal on a round card in its own colour.
        Image& card = uiImage(animals, "Card" + std::to_string(i), centre(), {x, -45}, {176, 176},
                              kinds[i].colour * glm::vec4(0.45f, 0.45f, 0.45f, 1.0f), SpriteShape::Circle);
        card.raycastTarget = false;
        // At 190 the picture reaches 7 past the 176 wide card on each side. The white tint leaves
        // its colours as drawn, while the card is dimmed to 45 percent: the big cat's red of 0.80
        // becomes 0.36.
        Image& portrait = uiImage(animals, "Portrait" + std::to_string(i), centre(), {x, -45}, {190, 190},
                                  glm::vec4(1.0f), SpriteShape::Picture);
        portrait.sprite.texture = animalPortrait(kinds[i].species, kinds[i].colour, 30.0f * static_cast<float>(i));
        portrait.raycastTarget = false;
        uiText(animals, "Info" + std::to_string(i), kinds[i].info, centre(), {x, 60}, {260, 30}, 18,
               TextAnchor::MiddleCenter, colours::muted);
        uiButton(animals, "Animal" + std::to_string(i), kinds[i].name, centre(), {x, 130}, {240, 70},
                 [m, i] { if (m) m->ChoosePlayerAndPlay(i); }, i == 0 ? colours::accent : colours::secondary, 28);
    }
    closeButton(animals, animalSize, swap(animals, panel));

    // City locked.
    const glm::vec2 lockedSize{700, 400};
    GameObject& locked = hidden(uiDialog(canvas, "MsgPnl", lockedSize, "City levels locked", -140));
    menu.MsgPnl = locked;
    Image& lock = uiImage(locked, "Lock", centre(), {0, -60}, {80, 80}, colours::gold, SpriteShape::Picture);
    lock.sprite = uiIcon("lock");
    uiText(locked, "Body", "Unlock the City pack in Collections to open the city levels.", centre(), {0, 30},
           {600, 70}, 24, TextAnchor::MiddleCenter, colours::muted);
    uiButton(locked, "OkBtn", "OK", centre(), {-130, 125}, {220, 64}, swap(locked, {}), colours::quiet, 26);
    // No callback yet: the collections screen is built further down, and the click is added there.
    Button& toPacks = uiButton(locked, "CollectionsBtn", "COLLECTIONS", centre(), {130, 125}, {240, 64}, {},
                               colours::accent, 24);

    // Rate us.
    const glm::vec2 rateSize{700, 380};
    GameObject& rate = hidden(uiDialog(canvas, "Rate", rateSize, "Enjoying Apex?", -130));
    menu.Rate = rate;
    uiText(rate, "Body", "Give us five stars in the store. It helps a lot!", centre(), {0, -20}, {600, 70}, 24,
           TextAnchor::MiddleCenter, colours::muted);
    uiButton(rate, "RateNowBtn", "RATE NOW", centre(), {130, 110}, {240, 68}, [m] {
        if (!m) return;
        m->rateUrl();
        m->RateNow();
    }, colours::accent, 26);
    uiButton(rate, "LaterBtn", "LATER", centre(), {-130, 110}, {240, 68}, on(&MainMenu::Ratelater), colours::quiet, 26);
    if (GameObject* rateBtn = panel.findChild("RateBtn")) rateBtn->getComponent<Button>()->onClick.addListener(swap(panel, rate));

    // Coin bonus on the way into the shop.
    const glm::vec2 bonusSize{700, 420};
    GameObject& bonus = hidden(uiDialog(canvas, "getBonusPnl", bonusSize, "Coin bonus!", -150));
    menu.getBonusPnl = bonus;
    uiCoin(bonus, "Coin", centre(), {0, -55}, 90);
    uiText(bonus, "Body", "Take 1000 free coins with you into the shop.", centre(), {0, 35}, {600, 40}, 24,
           TextAnchor::MiddleCenter, colours::muted);
    // COLLECT makes two calls on one click, getReward and then YesToBonus, so on(), which binds a
    // single method, doesn't fit. JUST SHOP calls NoToBonus alone. The way back needs no swap,
    // since SHOP opened this offer without hiding the main panel.
    uiButton(bonus, "CollectBtn", "COLLECT 1000", centre(), {130, 130}, {260, 70}, [m] {
        if (!m) return;
        m->getReward();
        m->YesToBonus();
    }, colours::good, 26);
    uiButton(bonus, "ShopBtn", "JUST SHOP", centre(), {-130, 130}, {240, 70}, on(&MainMenu::NoToBonus), colours::quiet,
             26);
    closeButton(bonus, bonusSize, on(&MainMenu::ExitPnl));
    if (GameObject* shopBtn = panel.findChild("ShopBtn")) shopBtn->getComponent<Button>()->onClick.addListener(swap({}, bonus));

    // Collections.
    GameObject& packs = hidden(buildCollections(canvas, panel));
    if (GameObject* packsBtn = panel.findChild("CollectionsBtn"))
        packsBtn->getComponent<Button>()->onClick.addListener([m, p = Handle<GameObject>(panel), s = Handle<GameObject>(packs)] {
            if (m) m->WatchVideo();
            swap(p, s)();
        });
    toPacks.onClick.addListener([l = Handle<GameObject>(locked), p = Handle<GameObject>(panel), s = Handle<GameObject>(packs)] {
        // This way in starts at the locked dialog. Closing that alone could leave the main panel
        // showing behind the packs, so the panel is hidden as well; the packs' close button brings
        // it back.
        swap(l, s)();
        if (p) p->setActive(false);
    });

    // Name entry: asked on the first launch, changed from the name chip afterwards.
    const glm::vec2 nameSize{700, 360};
    GameObject& naming = hidden(uiDialog(canvas, "NamePnl", nameSize, "What's your name?", -120));
    menu.NamePnl = naming;
    Image& fieldBack = uiImage(naming, "PlayerName", centre(), {0, -10}, {520, 72}, colours::cardRaised);
    InputField& field = fieldBack.gameObject().addComponent<InputField>();
    field.characterLimit = 16;
    field.placeholder = "Type your name";
    Text& typed = uiText(fieldBack.gameObject(), "Text", "", centre(), {0, 0}, {480, 60}, 30, TextAnchor::MiddleLeft);
    typed.wrap = false;
    typed.ellipsis = true;
    Text& hint = uiText(fieldBack.gameObject(), "Placeholder", "Type your name", centre(), {0, 0}, {480, 60}, 30,
                        TextAnchor::MiddleLeft, colours::muted);
    field.textComponent = typed;
    field.placeholderComponent = hint;
    menu.PlayerName = field;
    Handle<Text> nameChip;
    // Found by path, so the top bar must be built before this dialog. Without the chip the handle
    // stays empty, and a saved name would not show until the menu is built again.
    if (GameObject* chip = canvas.findChild("NameBtn/Text")) nameChip = chip->getComponent<Text>();
    uiButton(naming, "SaveBtn", "SAVE", centre(), {0, 100}, {260, 70}, [m, nameChip] {
        if (!m) return;
        // SaveName goes first: shownName reads the name back from Prefs, so in the other order the
        // chip would show the old one.
        m->SaveName();
        if (nameChip) nameChip->text = shownName();
    }, colours::good, 28);

    // Exit, last so that it lies over any dialog the back button interrupts.
    const glm::vec2 exitSize{620, 320};
    GameObject& exit = hidden(uiDialog(canvas, "Exit", exitSize, "Leave the game?", -90));
    menu.Exit = exit;
    uiButton(exit, "YesBtn", "YES", centre(), {-130, 60}, {220, 70}, on(&MainMenu::Exityes), colours::bad, 28);
    uiButton(exit, "NoBtn", "NO", centre(), {130, 60}, {220, 70}, on(&MainMenu::ExitNo), colours::good, 28);

    // Who made the animals: their licence asks for the credit, and the game is glad to give it.
    const glm::vec2 creditsSize{900, 400};
    GameObject& credits = hidden(uiDialog(canvas, "CreditsPnl", creditsSize, "Credits", -150));
    const char* const lines[] = {"Animal models, skins and animations by Wildfire Games (0 A.D.)",
                                 "https://play0ad.com",
                                 "Licensed CC BY-SA 3.0: https://creativecommons.org/licenses/by-sa/3.0/",
                                 "Converted and adapted for Apex; the adaptations share the same licence."};
    // Lines step by 52, at y -70, -18, 34 and 86. The count of 4 must match the array above.
    for (int i = 0; i < 4; ++i)
        uiText(credits, "Line" + std::to_string(i), lines[i], centre(), {0, -70.0f + 52.0f * static_cast<float>(i)},
               {creditsSize.x - 60, 44}, 22, TextAnchor::MiddleCenter, i == 0 ? colours::text : colours::muted);
    closeButton(credits, creditsSize, swap(credits, *menu.MainPanel));
    // The button belongs to the main panel and not to the canvas, so it goes away with the panel
    // while the credits are open. 466 + 34 = 500 is exactly the panel's height.
    uiButton(*menu.MainPanel, "CreditsBtn", "CREDITS", {0, 0}, {0, 466}, {140, 34},
             swap(*menu.MainPanel, credits), colours::quiet, 16);
}

}  // namespace

// The order matters. buildMainPanel stores MainPanel, which buildDialogs dereferences without a
// test, and buildTopBar makes the name chip the name dialog looks up. The dialogs also come last
// so that they lie over the panel and the bar.
GameObject& buildMenuGroup() {
    GameObject& canvas = uiCanvas("MainMenu");
    MainMenu& menu = canvas.addComponent<MainMenu>();
    buildMainPanel(canvas, menu);
    buildTopBar(canvas, menu);
    buildDialogs(canvas, menu);
    return canvas;
}

}  // namespace apex::content
