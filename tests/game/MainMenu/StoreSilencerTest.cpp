// The silencer tab of the store: a weapon is offered the store's silencers of its group that
// still have shots left; a press mounts one (drawn on the weapon's icons, its name saved) or
// takes it off, and the specs show the muffled noise, the shots left and the cooling.
#include "engine/render/SpriteRenderer.h"
#include "game/MainMenu/WeaponImageUI.h"
#include "game/UI/TouchButtonPointer.h"
#include "game/Weapon/WeaponSilencer.h"
#include "tests/game/MainMenu/StoreTestSupport.h"

namespace {

using game::TouchButtonPointer;
using game::WeaponSilencer;
using game::WeaponSilencerUI;

class StoreSilencers : public storetest::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        engine::BuildScope scope;
        MakeStore();
        standard_ = Template("silencer", 0.3f, 90, 150);
        heavy_ = Template("silencer_heavy", 0.2f, 140, 400);
        pistolOnly_ = Template("silencer_short", 0.45f, 60, 100);
        Offer("rifle", standard_);
        Offer("rifle", heavy_);
        Offer("pistol", pistolOnly_);

        rifle_ = Armed("rifle", "rifle", 8);
        pistol_ = Armed("pistol", "pistol", 6);
        shotgun_ = Armed("shotgun", "shotgun", 10);  // takes a silencer, but none is on offer for it
        axe_ = MakeTile("axe", 0);                   // takes none

        // The tab: the no-silencer button and the template of a silencer button share a row.
        auto* tab = engine::CreateUIObject("SilencerTab", root_->transform());
        store_->silencerScreen = tab->gameObject();
        auto* row = engine::CreateUIObject("Buttons", tab->transform());
        store_->silencerDisable = Button("None", row->transform());
        store_->silencerButtonTemplate = Button("Template", tab->transform());
        engine::CreateUIObject("Picture", store_->silencerButtonTemplate->transform())
            ->gameObject()
            ->AddComponent<engine::Image>();
        store_->silencerButtonTemplate->gameObject()->SetActive(false);
        auto* specsBox = engine::CreateUIObject("Specs", tab->transform());
        store_->silencerSpecs = Text("Text", specsBox->transform());
        auto* notice = engine::CreateUIObject("Notice", root_->transform());
        store_->messageScreen = notice->gameObject();
        store_->silencerEmptyText = Text("NoSilencer", notice->transform())->gameObject();
        store_->patronTypeEmpty = Text("NoAmmunition", notice->transform())->gameObject();

        // An icon of the rifle elsewhere on the screen.
        auto* iconRt = engine::CreateUIObject("RifleIcon", root_->transform());
        icon_ = iconRt->gameObject()->AddComponent<game::WeaponImageUI>();
        icon_->render = iconRt->gameObject()->AddComponent<engine::Image>();
    }

    WeaponSilencer* Template(const std::string& name, float noiseScale, int cooling, int life) {
        auto* g = engine::GameObject::Create(name, nullptr, false);
        g->AddComponent<engine::SpriteRenderer>()->SetSprite(storetest::Picture(12 + static_cast<int>(name.size()), 6));
        auto* s = g->AddComponent<WeaponSilencer>();
        s->noiseScale = noiseScale;
        s->coolingSpeed = cooling;
        s->serviceLifeShot = life;
        return s;
    }
    void Offer(const std::string& group, WeaponSilencer* s) {
        WeaponSilencerUI offer;
        offer.group = group;
        offer.silencer = s;
        store_->silencerList.push_back(offer);
    }
    // A free weapon that takes silencers of a group.
    game::WeaponOfStore* Armed(const std::string& id, const std::string& group, float noise) {
        game::WeaponOfStore* t = MakeTile(id, 0);
        auto* place = engine::CreateUIObject("Silencer", t->iconImage->transform());
        t->silencerRender = place->gameObject()->AddComponent<engine::Image>();
        t->silencerGroup = group;
        t->noiseVolume = noise;
        return t;
    }
    TouchButtonPointer* Button(const std::string& name, engine::Transform* parent) {
        auto* rt = engine::CreateUIObject(name, parent);
        return rt->gameObject()->AddComponent<TouchButtonPointer>();
    }
    TouchButtonPointer* ButtonOf(const WeaponSilencer* s) const {
        for (const WeaponSilencerUI& o : store_->silencerList)
            if (o.silencer.get() == s) return o.selectButton.get();
        return nullptr;
    }
    bool Offered(const WeaponSilencer* s) const {
        TouchButtonPointer* b = ButtonOf(s);
        return b && b->gameObject()->activeSelf();
    }
    static void Press(TouchButtonPointer* b) {
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->listenerPointerUp);
        b->listenerPointerUp(b);
    }
    static void Wear(const std::string& weapon, const std::string& silencer, int shots) {
        engine::PlayerPrefs::SetInt("lv" + weapon + silencer + "Health", shots);
    }

    WeaponSilencer *standard_ = nullptr, *heavy_ = nullptr, *pistolOnly_ = nullptr;
    game::WeaponOfStore *rifle_ = nullptr, *pistol_ = nullptr, *shotgun_ = nullptr, *axe_ = nullptr;
    game::WeaponImageUI* icon_ = nullptr;
};

TEST_F(StoreSilencers, EachSilencerGetsAButtonAndEachBoughtWeaponItsGroupsOffers) {
    TouchButtonPointer* b = ButtonOf(heavy_);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->gameObject()->name(), "Кнопка.silencer_heavy");
    EXPECT_EQ(b->transform()->parent(), store_->silencerDisable->transform()->parent());
    auto* picture = b->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>();
    EXPECT_EQ(picture->sprite(), heavy_->GetComponent<engine::SpriteRenderer>()->sprite());
    EXPECT_EQ(picture->rectTransform()->sizeDelta(), engine::Vector2(26, 6));

    ASSERT_EQ(rifle_->silencerList.size(), 2u);
    EXPECT_EQ(rifle_->silencerList[0].idWeapon, "rifle");
    EXPECT_EQ(rifle_->silencerList[1].idPrefs, "lvriflesilencer_heavy");
    EXPECT_EQ(pistol_->silencerList.size(), 1u);
    EXPECT_TRUE(shotgun_->silencerList.empty());
    EXPECT_TRUE(axe_->silencerList.empty());
}

TEST_F(StoreSilencers, OnlySilencersOfTheGroupWithShotsLeftAreOffered) {
    struct Case {
        int standardUsed, heavyUsed;
        bool standardOffered, heavyOffered;
    };
    const Case cases[] = {
        {0, 0, true, true},
        {149, 399, true, true},
        {150, 0, false, true},  // used shots equal to the service life: worn out
        {151, 400, false, false},
    };
    for (const Case& c : cases) {
        Wear("rifle", "silencer", c.standardUsed);
        Wear("rifle", "silencer_heavy", c.heavyUsed);
        store_->OpenSilencerTab(rifle_);
        EXPECT_EQ(Offered(standard_), c.standardOffered) << c.standardUsed;
        EXPECT_EQ(Offered(heavy_), c.heavyOffered) << c.heavyUsed;
        EXPECT_FALSE(Offered(pistolOnly_)) << "another group";
        EXPECT_TRUE(store_->silencerScreen->activeSelf());
        EXPECT_FALSE(store_->messageScreen->activeSelf());
    }

    // A worn-out silencer cannot be mounted either.
    Wear("rifle", "silencer", 150);
    rifle_->InstallSilencer(standard_, false);
    EXPECT_FALSE(rifle_->silencer.silencer);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("lvrifleSilencer"));

    // Nothing on offer for the weapon: the notice instead of the tab.
    store_->OpenSilencerTab(shotgun_);
    EXPECT_FALSE(store_->silencerScreen->activeSelf());
    EXPECT_TRUE(store_->messageScreen->activeSelf());
    EXPECT_TRUE(store_->silencerEmptyText->activeSelf());
    EXPECT_FALSE(store_->patronTypeEmpty->activeSelf());
}

TEST_F(StoreSilencers, SpecsShowTheMuffledNoiseTheShotsLeftAndTheCooling) {
    struct Case {
        float noise;
        const WeaponSilencer* silencer;
        float used;
        const char* text;
    };
    const Case cases[] = {
        {8, standard_, 40, "2.4\n110\n90"},   {6, pistolOnly_, 0, "2.7\n100\n60"},
        {8, heavy_, 399.5f, "1.6\n0.5\n140"}, {9.99f, standard_, 200, "2.99\n0\n90"},
        {8, nullptr, 0, "8\n - - \n - - "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::StoreWeapons::SilencerSpecsText(c.noise, c.silencer, c.used), c.text) << c.text;

    // Through the tab's buttons.
    Wear("rifle", "silencer", 40);
    store_->OpenSilencerTab(rifle_);
    EXPECT_EQ(store_->silencerSpecs->text(), "8\n - - \n - - ") << "nothing mounted yet";
    Press(ButtonOf(standard_));
    EXPECT_EQ(store_->silencerSpecs->text(), "2.4\n110\n90");
    Press(store_->silencerDisable);
    EXPECT_EQ(store_->silencerSpecs->text(), "8\n - - \n - - ");
    // A damaged wear count below 0 counts as none.
    Wear("rifle", "silencer", -40);
    Press(ButtonOf(standard_));
    EXPECT_EQ(store_->silencerSpecs->text(), "2.4\n150\n90");
}

TEST_F(StoreSilencers, AMountedSilencerIsDrawnSavedAndRestoredWhenTheWeaponIsSelected) {
    world_->Step();  // the store's first frame closes it: the icons change without wiggling
    icon_->SetIcon(rifle_->icon);
    store_->OpenSilencerTab(rifle_);
    Press(ButtonOf(heavy_));
    EXPECT_EQ(rifle_->silencer.silencer.get(), heavy_);
    EXPECT_EQ(engine::PlayerPrefs::GetString("lvrifleSilencer", ""), "silencer_heavy");
    ASSERT_NE(icon_->silencer, nullptr);
    EXPECT_EQ(icon_->silencer->sprite(), heavy_->GetComponent<engine::SpriteRenderer>()->sprite());

    // Reopened, the tab shows the mounted one's figures; a fresh tile mounts the saved name.
    store_->OpenSilencerTab(rifle_);
    EXPECT_EQ(store_->silencerSpecs->text(), "1.6\n400\n140");
    rifle_->silencer = {};
    rifle_->Select();
    EXPECT_EQ(rifle_->silencer.silencer.get(), heavy_);

    // Taken off: the key goes and the icon drops the overlay.
    Press(store_->silencerDisable);
    EXPECT_FALSE(rifle_->silencer.silencer);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("lvrifleSilencer"));
    EXPECT_FALSE(icon_->silencer->gameObject()->activeSelf());

    // A saved name that is no longer on offer leaves the weapon without a silencer.
    engine::PlayerPrefs::SetString("lvrifleSilencer", "silencer_gone");
    rifle_->Select();
    EXPECT_FALSE(rifle_->silencer.silencer);
    // A pistol's silencer does not fit the rifle, whatever the saved name says.
    engine::PlayerPrefs::SetString("lvrifleSilencer", "silencer_short");
    rifle_->Select();
    EXPECT_FALSE(rifle_->silencer.silencer);
}

}  // namespace
