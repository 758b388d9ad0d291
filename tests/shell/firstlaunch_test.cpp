// The first launch: the privacy consent once and for good, then the name entry.

#include "ShellWorld.h"
#include "shell/FirstLaunch.h"

namespace apex {
namespace {

using test::ShellWorld;

// Adds the consent panel and the name-asking helper to the normal menu scene. Calling launch again
// on the same save acts as the player's next visit, because the scene is rebuilt while the stored
// values stay.
class FirstLaunchTest : public ShellWorld {
protected:
    // The consent panel as the menu scene holds it, with the helper that asks for the name.
    shell::privacy& addConsent() {
        GameObject& o = GameObject::create("Privacy");
        auto& consent = o.addComponent<shell::privacy>();
        GameObject& panel = GameObject::create("priv_Policy");
        panel.setParent(&o, false);
        consent.priv_Policy = panel;
        // The helper gets the same panel that the consent shows and hides, which lets it hold the
        // name entry back until that panel is closed.
        GameObject::create("FirstLaunch").addComponent<shell::FirstLaunch>().consentPanel = panel;
        return consent;
    }
    shell::privacy& launch() {
        buildMenu = [this] {
            addMenu();
            addConsent();
        };
        engine->loadSceneNow("MainMenu");
        frames();
        return *at("Privacy")->getComponent<shell::privacy>();
    }
};

TEST_F(FirstLaunchTest, TheConsentIsAskedOnceAndNeverAgainAfterARestart) {
    shell::privacy& consent = launch();
    EXPECT_TRUE(shown("Privacy/priv_Policy"));
    consent.Agree();
    EXPECT_FALSE(shown("Privacy/priv_Policy"));
    // The stored 2 is what ends the asking. A stored 1 is not enough, as the next test shows.
    EXPECT_EQ(Prefs::getInt("Policy"), 2);

    // A restart: a new engine on the same save.
    engine = std::make_unique<Engine>();
    // A new engine knows no scenes, so the menu has to be registered again. The callback needs no
    // check for an empty builder because the first launch has already set one.
    engine->registerScene("MainMenu", [this](Scene&) { buildMenu(); });
    launch();
    EXPECT_FALSE(shown("Privacy/priv_Policy"));
}

TEST_F(FirstLaunchTest, APolicyStillAtOneAsksAgain) {
    Prefs::setInt("Policy", 1);
    launch();
    EXPECT_TRUE(shown("Privacy/priv_Policy"));
}

TEST_F(FirstLaunchTest, TheNameEntryWaitsForTheConsentAndComesOnlyBeforeAnyNameWasSaved) {
    shell::privacy& consent = launch();
    frames(3);
    EXPECT_FALSE(shown("MainMenu/NamePnl")) << "the consent comes first";
    consent.Agree();
    frames();
    EXPECT_TRUE(shown("MainMenu/NamePnl"));

    // The consent is already stored by now and would not hold the entry back, so Started alone
    // accounts for the panel staying shut.
    Prefs::setInt("Started", 1);
    launch();
    frames(3);
    EXPECT_FALSE(shown("MainMenu/NamePnl"));
}

TEST_F(FirstLaunchTest, ThePolicyLinkAndQuitAskTheDevice) {
    Settings::set("links.privacy_page", std::string("https://apex.example/privacy"));
    shell::privacy& consent = launch();
    consent.link();
    EXPECT_EQ(Application::openedUrls(), (std::vector<std::string>{"https://apex.example/privacy"}));
    EXPECT_FALSE(Application::quitRequested());
    consent.Exit();
    EXPECT_TRUE(Application::quitRequested());
}

}  // namespace
}  // namespace apex
