// The skin shop on a level with the game's own player: its cells, the buy button, the open and close buttons,
// and the player's model that the selected skin puts on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/ProceduralPose.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/hud/Tutorial.h"
#include "game/levels/LevelsTestSupport.h"
#include "game/presentation/QAnimation.h"
#include "game/skins/SkinForm.h"
#include "game/skins/SkinInstaller.h"
#include "game/skins/TryBuyNextSkinOnClick.h"
#include "game/units/Unit.h"
#include "game/units/UnitAnimator.h"
#include "game/units/UnitDamageable.h"
#include "game/units/presentation/HandsInverseKinematicHolder.h"
#include "game/weapons/UnitSetWeaponOnStart.h"
#include "game/weapons/evolution/WeaponPrefabContainer.h"

namespace {

using engine::SceneObject;
namespace fs = std::filesystem;

// The two alphas repeat _activeIconAlpha and _inactiveIconAlpha in CellJson, so a change in one
// place needs the same change in the other.
constexpr float kActiveAlpha = 1.0f;
constexpr float kInactiveAlpha = 0.4f;
constexpr float kDimmed = 0.5f;  // the shipped GameplaySettings.disableBuySkinAlpha

// The walk starts at the parent, so a transform does not count as below itself. Any depth will do,
// which lets a weapon be found under a model without naming the bone that holds it.
bool Below(const engine::Transform& t, const engine::Transform& ancestor) {
    for (const engine::Transform* p = t.Parent(); p != nullptr; p = p->Parent())
        if (p == &ancestor) return true;
    return false;
}

// A cell of the window at a pixel column: its tap area, frame, lock and pictures.
std::string CellJson(const std::string& name, const std::string& skinAsset, int x) {
    // The object references in the cell are full paths from the root, so the cell resolves only as
    // a child of "Canvas/Skins Window" under this same name. The pictures and the lock are no
    // raycast targets, which leaves a tap on the middle of the cell to the cell itself. The frame
    // starts switched off, so a lit frame in a test was put on by the game. Cells are 100 wide and
    // stand at columns 0, 100 and 200, side by side without overlap.
    const std::string self = "Canvas/Skins Window/" + name;
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
            "anchoredPosition": [)" +
           std::to_string(x) + R"(, 300], "sizeDelta": [100, 100]}},
        {"type": "Image"}, {"type": "QButton"},
        {"type": "SkinForm", "fields": {"_attachedSkin": {"asset": ")" +
           skinAsset + R"("},
            "_clickArea": {"object": ")" +
           self + R"("}, "_showOnSelected": {"object": ")" + self + R"(/Frame"},
            "_locker": {"object": ")" +
           self + R"(/Locker"}, "_skinImage": {"object": ")" + self + R"(/Picture"},
            "_lockedSkinImage": {"object": ")" +
           self + R"(/Locked Picture"},
            "_activeIconAlpha": 1, "_inactiveIconAlpha": 0.4}}],
      "children": [
        {"name": "Frame", "active": false, "components": [{"type": "RectTransform"}]},
        {"name": "Picture", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"raycastTarget": false}}]},
        {"name": "Locked Picture", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"raycastTarget": false}}]},
        {"name": "Locker", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"raycastTarget": false}},
            {"type": "ScaleAnimation", "fields": {"to": 0, "duration": 0.3, "_playMode": "PlayByScript"}}]}]})";
}

// A level with the game's player, a start overlay, an open-skins button in its holder, and the skins window
// (closed) with the cells A, B, C, the buy button in its holder and the close button.
std::string SkinLevelObjects() {
    // The buy button sits in a holder of its own because the game hides the button's parent, and
    // the tests look at the holder's switch. The button covers heights 100 to 200, clear of the
    // cells at 300 to 400, so a tap on one can't land on the other. The forms are listed in the
    // order of the skins in the settings.
    const std::string window =
        R"({"name": "Skins Window", "active": false, "components": [{"type": "RectTransform"}],
        "children": [)" +
        CellJson("A", "SkinGuy", 0) + ",\n" + CellJson("B", "SkinB", 100) + ",\n" + CellJson("C", "SkinC", 200) + R"(,
            {"name": "Buy Holder", "components": [{"type": "RectTransform"}], "children": [
                {"name": "Buy", "components": [
                    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                        "anchoredPosition": [0, 100], "sizeDelta": [100, 100]}},
                    {"type": "Image"}, {"type": "QButton"}, {"type": "CanvasGroup"},
                    {"type": "TryBuyNextSkinOnClick", "fields": {"_canvasGroup": {"object": "Canvas/Skins Window/Buy Holder/Buy"},
                        "_priceLabel": {"object": "Canvas/Skins Window/Buy Holder/Buy/Price"},
                        "_skinForms": [{"object": "Canvas/Skins Window/A"}, {"object": "Canvas/Skins Window/B"},
                                       {"object": "Canvas/Skins Window/C"}]}}],
                  "children": [{"name": "Price", "components": [{"type": "RectTransform"}, {"type": "TextLabel"}]}]}]},
            )" +
        levelstest::ButtonJson(
            "Close", 300, 100,
            R"({"type": "CloseSkinsWindowOnClick", "fields": {"_window": {"object": "Canvas/Skins Window"}}})") +
        "]}";
    // The open button has a holder for the same reason as the buy button: its parent is what gets
    // hidden. The overlay carries the Tutorial component that the tests ask about its lock.
    const std::string canvas = levelstest::CanvasJson(
        levelstest::ButtonJson("Overlay", 400, 600, R"({"type": "Tutorial"})") + R"(,
        {"name": "Open Holder", "components": [{"type": "RectTransform"}], "children": [)" +
        levelstest::ButtonJson("Open", 400, 400, R"({"type": "ChooseSkinsOnClick"})") + "]},\n" + window);
    // GameStartup finds the joystick and the camera by root name, so these names and its
    // references have to change together. The canvas comes last, as one more root object.
    return R"({"name": "Joystick", "components": [{"type": "Joystick"}]},
        {"name": "Boot", "components": [
            {"type": "GameStartup", "fields": {"gameSetup": {"applyFrameRate": false}, "joystick": {"object": "Joystick"},
                "virtualCamera": {"object": "Virtual Camera"}, "weaponPrefabContainer": {"asset": "WeaponPrefabContainer"}}},
            {"type": "TarnCacheEntry"}]},
        {"name": "Virtual Camera", "components": [{"type": "VirtualCamera"}, {"type": "CameraShaker"}, {"type": "TarnCacheInstallMachine"}]},
        {"name": "Zoom", "components": [{"type": "CameraZoom"}, {"type": "TarnCacheInstallMachine"}]},
        {"template": "Player", "name": "Player"},
        )" +
           canvas;
}

// The game's content with two skins of its own, B (100, the ninja's model) and C (300, the robot's), listed after
// the default one in the settings: A is the shipped "guy".
class SkinShopTest : public levelstest::LevelsTest {
protected:
    // The base fixture's two content folders are replaced by real directories filled with one link
    // per shipped file. That way a test can add or replace a single file in its own directory
    // while the rest of the game's content stays as it is. fs::remove takes away a link or an
    // empty directory but throws on a filled one, so it can't empty a content folder by mistake.
    void SetUp() override {
        LevelsTest::SetUp();
        const fs::path dir = content.Path();
        const fs::path real = contenttest::RealContentDir();
        for (const char* folder : {"assets", "resources"}) {
            fs::remove(dir / folder);
            fs::create_directory(dir / folder);
            for (const auto& file : fs::directory_iterator(real / folder))
                fs::create_symlink(file.path(), dir / folder / file.path().filename());
        }
        // The skin's name ("b") and its asset ("SkinB") differ on purpose: the database stores and
        // reports the name, while the settings list points to the asset.
        WriteSkin("SkinB", "b", 100, "SkinNinja");
        WriteSkin("SkinC", "c", 300, "SkinRobot");
        // The shipped settings are read and only the skins list is replaced, so the other values,
        // such as the dimmed alpha of the buy button, are still the game's.
        nlohmann::json gameplay = nlohmann::json::parse(std::ifstream(real / "resources" / "GameplaySettings.json"));
        // The inner braces become objects, {"asset": "SkinGuy"} and so on, and the outer ones an
        // array. The order matters: the first entry is the default skin, and the next one to buy
        // is looked for along the list.
        gameplay["fields"]["skins"] = {{{"asset", "SkinGuy"}}, {{"asset", "SkinB"}}, {{"asset", "SkinC"}}};
        // The link has to go before the write. Opening it for writing would follow it and
        // overwrite the game's own settings file.
        fs::remove(dir / "resources" / "GameplaySettings.json");
        content.Write("resources/GameplaySettings.json", gameplay.dump());
        WriteBoot();
        WriteLevels(SkinLevelObjects());
    }

    void WriteSkin(const std::string& asset, const std::string& name, int cost, const std::string& model) {
        content.Write("assets/" + asset + ".json", R"({"type": "SkinType", "fields": {"skinName": ")" + name +
                                                       R"(", "cost": )" + std::to_string(cost) +
                                                       R"(, "playerModelPrefab": {"template": ")" + model + R"("}}})");
    }
    // Writes straight to the settings store, past the database. The tests call it before Launch,
    // so the game starts with this amount.
    static void SetMoney(int money) {
        platform::Services::Settings().SetInt(game::GameProgressionDatabase::kMoneyKey, money);
    }
    // The fallback of -1 tells a key that was never written from a stored balance of zero.
    static int StoredMoney() {
        return platform::Services::Settings().GetInt(game::GameProgressionDatabase::kMoneyKey, -1);
    }

    void LaunchAndOpen() {
        Launch("Level_1");
        OpenWindow();
    }
    // As the claim button or the open-skins button's wiring switches it on.
    void OpenWindow() {
        // The frame that follows lets the components of the window, asleep until now, run once
        // before a test reads or taps them.
        Object("Canvas/Skins Window").SetActive(true);
        Step();
    }

    // "Root/Child/Grandchild": the first root object of that name, then down by child names.
    SceneObject& Object(const std::string& path) {
        // With "Canvas/Skins Window/A" the first slash is at 6, so the root is "Canvas". The next
        // slash is at 19, which gives a name of 19 - 6 - 1 = 12 characters, "Skins Window". After
        // that no slash is left, and the rest of the string, "A", is the last name.
        std::size_t slash = path.find('/');
        SceneObject* found = world->FindObject(path.substr(0, slash));
        while (found != nullptr && slash != std::string::npos) {
            const std::size_t next = path.find('/', slash + 1);
            const std::string name = path.substr(slash + 1, next == std::string::npos ? next : next - slash - 1);
            SceneObject* child = nullptr;
            // Children are compared by name whether they are active or not, so the closed window
            // and its cells can be reached too. Of two children with the same name the first one
            // wins.
            for (std::size_t i = 0; i < found->ChildCount() && child == nullptr; ++i)
                if (found->GetChild(i).GetName() == name) child = &found->GetChild(i);
            // A name that is not found leaves null here, which ends the loop and leads to the
            // exception with the whole path. Callers therefore get a valid object or a failed
            // test.
            found = child;
            slash = next;
        }
        if (found == nullptr) throw std::runtime_error("no object " + path);
        return *found;
    }
    game::SkinForm& Cell(const std::string& name) {
        return *Object("Canvas/Skins Window/" + name).GetComponent<game::SkinForm>();
    }
    bool FrameOn(const std::string& cell) { return Object("Canvas/Skins Window/" + cell + "/Frame").ActiveSelf(); }
    float PictureAlpha(const std::string& cell) {
        return Object("Canvas/Skins Window/" + cell + "/Picture").GetComponent<engine::Image>()->color.a;
    }
    // Taps the middle of the object's rectangle on the screen instead of calling its handler, so
    // the layout and the tap's way through the UI are tested along with the click.
    void TapObject(const std::string& path) {
        const engine::Rect rect = Object(path).GetComponent<engine::RectTransform>()->ScreenRect();
        Tap(rect.center().x, rect.center().y);
    }
    void TapBuy() { TapObject("Canvas/Skins Window/Buy Holder/Buy"); }
    std::string Price() {
        return Object("Canvas/Skins Window/Buy Holder/Buy/Price").GetComponent<engine::TextLabel>()->text;
    }
    float BuyAlpha() { return Object("Canvas/Skins Window/Buy Holder/Buy").GetComponent<engine::CanvasGroup>()->alpha; }
    // The button's alpha is compared with the money only on frames whose count is a multiple of
    // the interval, so a test has to wait for one before it reads BuyAlpha. The first Step is
    // unconditional: a call made on such a frame goes on to the next one. With an interval of 10,
    // a call at frame 20 would stop at 30 and one at 23 as well.
    void StepToAffordabilityCheck() {
        Step();
        while (engine::Time::frameCount() % game::TryBuyNextSkinOnClick::kAffordabilityCheckFrames != 0) Step();
    }

    game::GameProgressionDatabase& Db() { return Find<game::GameProgressionDatabase>(); }
    game::SkinInstaller& Installer() { return Find<game::SkinInstaller>(); }
    std::string ModelName() {
        const SceneObject* model = Installer().InstalledModel();
        return model != nullptr ? model->GetName() : "(none)";
    }
    // The first weapon a Handed one, so that the hands have grips to go to.
    void StartWithThePistol() {
        const auto& ranks =
            engine::Resources::Load<game::WeaponPrefabContainer>("WeaponPrefabContainer")->prefabsOnCurrentTypes;
        // This changes the live component, so it is called right after Launch, before the test
        // steps any further and the weapon is handed out.
        Find<game::UnitSetWeaponOnStart>().weaponPrefab = ranks[1]->GetFirst();
    }
};

TEST_F(SkinShopTest, OneTapBuysTheNextSkinTheMoneyCoversAndASecondTapWithTooLittleChangesNothing) {
    // 250 covers B at 100 and leaves 150, which is too little for C at 300. One amount thus gives
    // both a purchase and a refusal.
    SetMoney(250);
    LaunchAndOpen();
    EXPECT_EQ(Price(), "100");
    StepToAffordabilityCheck();
    EXPECT_FLOAT_EQ(BuyAlpha(), 1.0f);

    TapBuy();
    EXPECT_FLOAT_EQ(Db().Money.Value(), 150.0f);
    EXPECT_EQ(StoredMoney(), 150);
    EXPECT_TRUE(Cell("B").IsDiscovered());
    EXPECT_EQ(Db().LastSelectedSkinName.Value(), "b");
    EXPECT_TRUE(FrameOn("B"));
    EXPECT_FALSE(FrameOn("A"));
    EXPECT_EQ(ModelName(), "SkinNinja");
    EXPECT_FALSE(Object("Canvas/Skins Window/B/Locked Picture").ActiveSelf());
    // Exactly one play shows that the purchase started the animation, since its mode leaves it
    // still until a script plays it.
    EXPECT_EQ(Object("Canvas/Skins Window/B/Locker").GetComponent<game::QAnimation>()->Plays(), 1)
        << "the lock's animation";
    EXPECT_EQ(Price(), "300");
    EXPECT_EQ(
        analyticsEvents.unlocks,
        (std::vector<platform::ContentUnlock>{{.contentId = "b", .condition = platform::UnlockCondition::Bought}}));
    // The purchase alone is not enough to read the new alpha; the next check has to come round
    // first.
    StepToAffordabilityCheck();
    EXPECT_FLOAT_EQ(BuyAlpha(), kDimmed) << "150 is short of 300";

    // The pointer is kept because a name would not show a needless reinstall of the same skin: the
    // model would be a new object called "SkinNinja" again.
    const SceneObject* model = Installer().InstalledModel();
    TapBuy();
    EXPECT_FLOAT_EQ(Db().Money.Value(), 150.0f);
    EXPECT_EQ(StoredMoney(), 150);
    EXPECT_FALSE(Cell("C").IsDiscovered());
    EXPECT_EQ(Db().LastSelectedSkinName.Value(), "b");
    EXPECT_EQ(Installer().InstalledModel(), model);
    EXPECT_EQ(Price(), "300");
    EXPECT_EQ(analyticsEvents.unlocks.size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "300")) << "the price tried, in the debug log";
}

TEST_F(SkinShopTest, BuyingTheLastLockedSkinHidesTheBuyButtonsParentAtOnce) {
    // 400 is the exact sum of both prices. The second tap finds 300 for a price of 300, so money
    // equal to the price is enough.
    SetMoney(400);
    LaunchAndOpen();
    TapBuy();
    EXPECT_TRUE(Object("Canvas/Skins Window/Buy Holder").ActiveSelf()) << "C is still to buy";
    TapBuy();
    EXPECT_FLOAT_EQ(Db().Money.Value(), 0.0f);
    EXPECT_FALSE(Object("Canvas/Skins Window/Buy Holder").ActiveSelf());
    EXPECT_EQ(ModelName(), "SkinRobot");
}

TEST_F(SkinShopTest, ReopeningAfterAPurchaseShowsTheBoughtSkinOwnedAndSelectedAndInstallsItsModelAgain) {
    SetMoney(250);
    LaunchAndOpen();
    TapBuy();
    TapObject("Canvas/Skins Window/Close");
    ASSERT_FALSE(Object("Canvas/Skins Window").ActiveSelf());
    // The Ref turns false once its object is destroyed. It is needed here because the model
    // installed on reopening has the same name as the one before.
    const engine::Ref<SceneObject> before(Installer().InstalledModel());

    OpenWindow();
    EXPECT_FALSE(Object("Canvas/Skins Window/B/Locker").ActiveSelf());
    EXPECT_FALSE(Object("Canvas/Skins Window/B/Locked Picture").ActiveSelf());
    EXPECT_TRUE(FrameOn("B"));
    EXPECT_FALSE(FrameOn("A"));
    EXPECT_FALSE(before) << "the model went with the new install";
    EXPECT_EQ(ModelName(), "SkinNinja");
}

// The weapon and the hands come back on the new model in real time, so also while the game stands still.
class SkinChangeTest : public SkinShopTest, public ::testing::WithParamInterface<float> {};

TEST_P(SkinChangeTest, TappingAnOwnedCellMovesTheSelectionAndPutsTheWeaponAndHandsOnTheNewModel) {
    Launch("Level_1");
    StartWithThePistol();
    // Unlocked straight in the database, so no purchase selects the skin first. It is done before
    // the window opens, so the cell comes up as owned.
    Find<game::GameProgressionDatabase>().SetSkinUnlocked("b");
    OpenWindow();
    // Gives the selected picture time to light up and the first install time to hand over the
    // weapon, so what follows comes from the tap alone.
    StepSeconds(0.2f);
    ASSERT_EQ(ModelName(), "SkinGuy");
    ASSERT_FLOAT_EQ(PictureAlpha("A"), kActiveAlpha);
    // Set only after the preparation, which always runs at normal speed. At 0 the game's clock
    // stands still, and anything below that waited on scaled time would not happen.
    engine::Time::SetTimeScale(GetParam());
    const engine::Ref<SceneObject> guy(Installer().InstalledModel());

    TapObject("Canvas/Skins Window/B");
    EXPECT_FALSE(FrameOn("A"));
    EXPECT_TRUE(FrameOn("B"));
    // The old picture dims within the tap, but the new one lights up later, so B's alpha is
    // checked only after the wait.
    EXPECT_FLOAT_EQ(PictureAlpha("A"), kInactiveAlpha);
    EXPECT_FALSE(guy) << "the old model is gone at the end of the tap's frame";
    ASSERT_EQ(ModelName(), "SkinNinja");
    SceneObject& ninja = *Installer().InstalledModel();
    EXPECT_EQ(Find<game::UnitAnimator>().AnimatorComponent.Get(), ninja.GetComponent<engine::Animator>());

    // Just past the delay after which the hands and the weapon move to the new model. The margin
    // of 0.02 s keeps the check off the exact border.
    StepSeconds(game::SkinInstaller::kHandsDelay + 0.02f);
    EXPECT_FLOAT_EQ(PictureAlpha("B"), kActiveAlpha);
    const game::Weapon* weapon = Find<game::WeaponContainer>().GetWeapon();
    ASSERT_NE(weapon, nullptr);
    EXPECT_TRUE(Below(weapon->GetTransform(), ninja.GetTransform())) << "mounted in the new model's hands";
    const auto& hands = *ninja.GetComponent<game::HandsInverseKinematicHolder>();
    EXPECT_EQ(hands.animator.Get(), ninja.GetComponent<engine::Animator>());
    EXPECT_TRUE(hands.allowKinematic);
    EXPECT_EQ(hands.leftHandTarget.Get(), weapon->weaponSettings.leftHandAnchor.Get());
    EXPECT_EQ(hands.rightHandTarget.Get(), weapon->weaponSettings.rightHandAnchor.Get());
    // The comparison with the weapon's anchor would also hold if both were null, so the grip
    // itself is checked as well.
    EXPECT_NE(hands.rightHandTarget.Get(), nullptr);
    engine::Time::SetTimeScale(1.0f);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, SkinChangeTest, ::testing::Values(1.0f, 0.0f));

TEST_F(SkinShopTest, ASecondSelectionBeforeTheFirstPictureLightsUpLeavesOnlyTheNewOneLit) {
    Launch("Level_1");
    Find<game::GameProgressionDatabase>().SetSkinUnlocked("b");
    OpenWindow();
    StepSeconds(0.1f);

    // B's picture is still waiting to light up when A is chosen again. If the second choice did
    // not cancel that wait, both pictures would be lit after the 0.1 s.
    TapObject("Canvas/Skins Window/B");
    TapObject("Canvas/Skins Window/A");
    StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(PictureAlpha("A"), kActiveAlpha);
    EXPECT_FLOAT_EQ(PictureAlpha("B"), kInactiveAlpha);
    EXPECT_EQ(ModelName(), "SkinGuy");
}

TEST_F(SkinShopTest, ALockedCellIgnoresTaps) {
    // More than C's price of 300, so it is the lock that refuses the tap and not a lack of money.
    SetMoney(1000);
    LaunchAndOpen();
    const SceneObject* model = Installer().InstalledModel();

    TapObject("Canvas/Skins Window/C");
    EXPECT_TRUE(FrameOn("A"));
    EXPECT_FALSE(FrameOn("C"));
    EXPECT_EQ(Db().LastSelectedSkinName.Value(), "guy");
    EXPECT_EQ(Installer().InstalledModel(), model);
    EXPECT_FLOAT_EQ(Db().Money.Value(), 1000.0f);
}

TEST_F(SkinShopTest, AFreshInstallOwnsAndSelectsTheDefaultSkin) {
    // No money and no saved skin are set, so what is owned and selected here comes from the game's
    // defaults.
    LaunchAndOpen();
    EXPECT_EQ(ModelName(), "SkinGuy");
    EXPECT_TRUE(Cell("A").IsDiscovered());
    EXPECT_FALSE(Cell("B").IsDiscovered());
    EXPECT_TRUE(FrameOn("A"));
    EXPECT_FALSE(Object("Canvas/Skins Window/A/Locker").ActiveSelf());
    EXPECT_TRUE(Object("Canvas/Skins Window/B/Locker").ActiveSelf());
    EXPECT_EQ(Db().LastSelectedSkinName.Value(), "guy");
}

TEST_F(SkinShopTest, TheOpenButtonHidesWhileTheWindowIsOpenAndTheStartOverlayIsLockedMeanwhile) {
    Launch("Level_1");
    TapObject("Canvas/Open Holder/Open");
    EXPECT_TRUE(Find<game::Tutorial>().IsLocked());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "VAR"));
    // In this level the open button has no wiring to the window, so the test switches the window
    // on itself.
    OpenWindow();
    EXPECT_FALSE(Object("Canvas/Open Holder").ActiveSelf());

    TapObject("Canvas/Skins Window/Close");
    EXPECT_FALSE(Object("Canvas/Skins Window").ActiveSelf());
    // Closing undoes both effects of opening: the holder comes back and the overlay's lock is
    // lifted.
    EXPECT_TRUE(Object("Canvas/Open Holder").ActiveSelf());
    EXPECT_FALSE(Find<game::Tutorial>().IsLocked());
}

TEST_F(SkinShopTest, TheBoughtAndSelectedSkinIsThePlayersAgainAfterARestart) {
    SetMoney(250);
    LaunchAndOpen();
    TapBuy();
    Quit();

    Launch("Level_1");
    // Checked before the window opens, because opening it installs the selected skin too and would
    // hide a level start that did not.
    EXPECT_EQ(ModelName(), "SkinNinja") << "installed as the level starts";
    EXPECT_EQ(Db().LastSelectedSkinName.Value(), "b");
    // Still 250 - 100, so the restart neither loses the purchase nor charges for it again.
    EXPECT_FLOAT_EQ(Db().Money.Value(), 150.0f);
    OpenWindow();
    EXPECT_TRUE(Cell("B").IsDiscovered());
    EXPECT_TRUE(FrameOn("B"));
    EXPECT_FALSE(FrameOn("A"));
}

TEST_F(SkinShopTest, AnInstallOverTakenByAnotherGivesTheWeaponBackOnceForTheLastModel) {
    Launch("Level_1");
    // Lets the install at the level's start finish first. Its own weapon change would otherwise be
    // counted with the ones below.
    StepSeconds(0.2f);
    int weaponChanges = 0;
    Find<game::WeaponContainer>().OnWeaponChanged.Subscribe([&](game::Weapon*) { ++weaponChanges; });
    const game::SkinType& guy = *engine::Resources::Load<game::SkinType>("SkinGuy");

    // The second install comes one frame after the first, while the first still waits to give the
    // weapon back. Had the first not been dropped, the count would be 2. Both use the same skin,
    // which shows that installing a skin already worn still builds a new model.
    Installer().Install(guy);
    Step();
    Installer().Install(guy);
    StepSeconds(0.3f);
    EXPECT_EQ(weaponChanges, 1);
    const game::Weapon* weapon = Find<game::WeaponContainer>().GetWeapon();
    ASSERT_NE(weapon, nullptr);
    EXPECT_TRUE(Below(weapon->GetTransform(), Installer().InstalledModel()->GetTransform()));
}

// What is drawn of a unit follows the animator above each renderer: the skin's, for its body and the weapon alike.
TEST_F(SkinShopTest, TheInstalledSkinCarriesTheWeaponFlashesWhenThePlayerIsHitAndDancesAtAWin) {
    // The skin's name lives in the saves, unlike the money, which is in the settings. Only the
    // name is written, with no unlock, and the level still puts on the ninja's model.
    platform::Services::Saves().SaveString(game::GameProgressionDatabase::kLastSelectedSkinNameKey, "b");
    Launch("Level_1");
    StepSeconds(0.2f);
    SceneObject& ninja = *Installer().InstalledModel();
    ASSERT_EQ(ninja.GetName(), "SkinNinja");
    const engine::Animator& animator = *ninja.GetComponent<engine::Animator>();
    const game::Weapon* weapon = Find<game::WeaponContainer>().GetWeapon();
    ASSERT_NE(weapon, nullptr);
    EXPECT_TRUE(Below(weapon->GetTransform(), ninja.GetTransform()));

    // One point of damage from no one, enough to start the flash without a second unit in the
    // level.
    Find<game::PlayerUnit>().unitDamageable->ApplyDamage(nullptr, 1);
    Step();
    EXPECT_GT(engine::ProceduralPose(animator, engine::Time::time()).flash, 0.0f);

    WinAndOpenTheWinWindow();
    const auto* dancing = engine::Resources::Load<engine::AnimatorController>("UnitDancingController");
    // The reference to the animator was taken before the win, so this shows the installed model
    // itself changing to the dance, with no other animator taking its place.
    EXPECT_EQ(animator.GetController(), dancing);
    EXPECT_NE(engine::ProceduralPose(animator, engine::Time::time()).rotation, engine::Quaternion::identity())
        << "turning in the dance";
}

TEST_F(SkinShopTest, AStoredSkinNoLongerInTheListGivesThePlayerTheFirstSkinWithAWarning) {
    platform::Services::Saves().SaveString(game::GameProgressionDatabase::kLastSelectedSkinNameKey, "pirate");
    Launch("Level_1");
    EXPECT_EQ(ModelName(), "SkinGuy");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "the selected skin \"pirate\" is not in GameplaySettings.skins; installing \"guy\""));
    // The fallback is worn but not saved, so the stored choice survives a list that lacks it for a
    // while.
    EXPECT_EQ(Db().LastSelectedSkinName.Value(), "pirate") << "kept for a list that has it again";
}

}  // namespace
