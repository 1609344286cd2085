/*
 * Checks a caption component that writes to a Text label by table id, plain text or format, and
 * that tints, fades and pops it. The fixture pins the locale to English, loads the client tables
 * from the fixture directory and builds a label under a canvas. Tests then call attach, which adds
 * the component and runs one frame so that its start-up has happened before the first expectation.
 * Locale, tables and tweens are process-wide state, so both SetUp and TearDown reset them.
 */
#include "UI/LangTxt.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "Tables/TableMan.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "game/Tables/TablesTestSupport.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class LangTxtFixture : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Tweens::killAll();
        Engine::addSystem(Phase::Update,
                          [] { Tweens::update(Time::deltaTime(), Time::unscaledDeltaTime()); });
        for (std::size_t i = 0; i < 4; ++i) {
            const char* v = std::getenv(kLocale[i]);
            // Copied into a string because the pointer from getenv may stop being valid once the
            // environment is changed on the next line.
            _saved[i] = v ? std::optional<std::string>(v) : std::nullopt;
            // With all four cleared, LANG alone decides the language; a leftover LC_ALL would
            // outrank it.
            unsetenv(kLocale[i]);
        }
        setenv("LANG", "en_US.UTF-8", 1);
        Tables::TableMan::In().Reset();
        Tables::TableMan::In().SetSourceDir(TablesTest::FixtureDir());
        ASSERT_TRUE(Tables::TableMan::In().Load(Tables::RefKind::Client, false).ok());
        Canvas* canvas = Canvas::create("Canvas");
        GameObject* go = createUIObject("Caption", &canvas->gameObject()->transform());
        label = go->addComponent<Text>();
        label->text = "from the scene";
    }
    void TearDown() override {
        Tweens::killAll();
        Tables::TableMan::In().Reset();
        Tables::TableMan::In().SetSourceDir({});
        for (std::size_t i = 0; i < 4; ++i) {
            // A variable that was unset is removed again rather than set to an empty value, which
            // is a different state.
            if (_saved[i])
                setenv(kLocale[i], _saved[i]->c_str(), 1);
            else
                unsetenv(kLocale[i]);
        }
        EngineFixture::TearDown();
    }
    UI::LangTxt* attach(std::int32_t id) {
        label->gameObject()->setActive(false); // editor fields are set before it wakes
        auto* t = label->gameObject()->addComponent<UI::LangTxt>();
        t->langID = id;
        label->gameObject()->setActive(true);
        frames(1);
        return t;
    }
    // The index pairs each name with its slot in _saved, so both arrays must keep the same length
    // and order.
    static constexpr const char* kLocale[4] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> _saved[4];
    Text* label = nullptr;
};

TEST_F(LangTxtFixture, StartShowsTheTextOfItsIdAndThenReadsIdZero) {
    UI::LangTxt* t = attach(21000);
    EXPECT_EQ(label->text, "English 21000");
    EXPECT_EQ(t->langId(), 0);
    setenv("LANG", "ko_KR.UTF-8", 1);
    // The Korean text for 21000 comes back although langId() already reads 0, so the id in use
    // outlives the value that getter returns.
    t->ResetLang();
    EXPECT_EQ(t->text(), "한국어 21000");
    t->isLangSys = true; // system texts have no document yet
    t->langId(21000);
    EXPECT_EQ(t->text(), "WrongId:21000");
}

TEST_F(LangTxtFixture, IdZeroKeepsTheSceneText) {
    UI::LangTxt* t = attach(0);
    EXPECT_EQ(label->text, "from the scene");
    EXPECT_EQ(t->langId(), 0);
}

TEST_F(LangTxtFixture, ColourAlphaVisibilityAndFormat) {
    UI::LangTxt* t = attach(0);
    t->color({1, 0, 0, 1});
    t->alpha(0.25f);
    // Setting alpha replaces only the fourth component; the red set just before stays.
    EXPECT_EQ(label->color, (Color{1, 0, 0, 0.25f}));
    // The float 30.0f is printed without decimals, and the call can be chained.
    t->SetFormat("{0}/{1}", 35, 30.0f).SetEnable(false);
    EXPECT_EQ(label->text, "35/30");
    EXPECT_FALSE(t->GetEnable());
    t->SetActive(false);
    EXPECT_FALSE(label->gameObject()->activeSelf());
    t->SetActive(true);
    t->Fade(1, 0.5f);
    // 31 frames must cover the 0.5 s fade, so a frame has to advance at least 0.5 / 31, about
    // 0.0162 s.
    frames(31);
    EXPECT_FLOAT_EQ(t->alpha(), 1);
}

TEST_F(LangTxtFixture, PopsAnimateOnlyChangesAndNeverCompound) {
    UI::LangTxt* t = attach(0);
    Transform& tr = label->gameObject()->transform();
    // The label already holds this text, so no pop may start even though one is asked for.
    t->SetTextPop("from the scene", true);
    EXPECT_FALSE(Tweens::isTweening(t->rt()));
    t->SetTextPop("12", true);
    EXPECT_EQ(label->text, "12");
    frames(3);
    EXPECT_GT(tr.localScale().x, 1);
    t->PlayPop(); // the first pop is completed before the second starts
    EXPECT_EQ(tr.localScale(), (Vec3{1, 1, 1}));
    frames(30);
    EXPECT_EQ(tr.localScale(), (Vec3{1, 1, 1}));

    t->PlayPop();
    frames(3);
    t->StopPlayPop(); // stops where it is
    EXPECT_NE(tr.localScale(), (Vec3{1, 1, 1}));
    EXPECT_FALSE(Tweens::isTweening(t->rt()));
}

TEST_F(LangTxtFixture, DisablingKillsTheFadeAndThePop) {
    UI::LangTxt* t = attach(0);
    t->Fade(0, 1);
    t->PlayPop();
    t->setEnabled(false);
    // The fade is registered on the label and the pop on the rect transform, so each target is
    // checked by itself.
    EXPECT_FALSE(Tweens::isTweening(label));
    EXPECT_FALSE(Tweens::isTweening(t->rt()));
}

} // namespace
