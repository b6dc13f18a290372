/*
 * Builds a wish selection on a scene it is given and runs it on timed actions. build() places the
 * pictures, starts the mother's bubble and sets the pointer; the end of that bubble's sequence
 * calls openChildBubble(), which shows and speaks the wish. The scene passes its touches to tap(),
 * which accepts the wished item once and reports back through the callbacks. The actions capture
 * this object and read the design later, so the screen must outlive them and build() must come
 * before tap().
 */
#include "breakfast/WishScreen.h"

#include <cstdio>
#include <string>

#include "game/GameApp.h"
#include "kit/ActivityKit.h"
#include "kit/ChainScene.h"
#include "kit/Hint.h"
#include "kit/TextToSpeechController.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Label.h"
#include "platform/Layer.h"
#include "platform/Sprite.h"

namespace breakfast {

namespace {

using pf::Vec2;

constexpr const char* kFont = "KurriIslandPersonalBold-4ByvB.ttf";
constexpr float kWishLabelSize = 30.0f;
constexpr float kWishLabelRaise = 15.0f;
constexpr pf::Color3 kBlack{0, 0, 0};

constexpr Vec2 kBackground{683, 384};
constexpr Vec2 kMother{285, 255};
constexpr Vec2 kMotherBubble{505, 670};
constexpr Vec2 kChild{783, 433};
constexpr Vec2 kChildBubble{565, 670};
constexpr Vec2 kTable{687, 184};

// The bubbles: question at 1.0 s, the mother's bubble shut at 4.5 s, the wish spoken at 5.1 s.
constexpr float kBubbleWait = 0.5f;
constexpr float kBubbleGrow = 0.5f;
constexpr float kQuestionShown = 3.0f;
constexpr float kChildBubbleWait = 0.1f;

constexpr float kPulse = 1.1f;
constexpr float kPulseTime = 0.5f;

// The format needs exactly one integer conversion, filled by i. A result longer than 95 characters
// is cut short, since the buffer holds 96 with the closing zero.
std::string numberedPicture(const char* format, int i)
{
    char name[96];
    std::snprintf(name, sizeof name, format, i);
    return name;
}

// The label is a child of the bubble and is placed in the bubble's own units, so it is hidden at
// scale 0 and grows with it. In a 200 by 100 bubble a raise of 15 puts it at (100, 65).
pf::Label* addLabel(pf::Sprite* bubble, const char* text, float size, float raise, float scale)
{
    pf::Label* label = pf::Label::createWithTTF(text, kFont, size);
    label->setColor(kBlack);
    label->setScale(scale);
    const pf::Size box = bubble->getContentSize();
    label->setPosition(box.width / 2, box.height / 2 + raise);
    bubble->addChild(label);
    return label;
}

void speak(const char* text) { TextToSpeechController::text_To_Speech(text, strVocalLang); }

} // namespace

void WishScreen::build(pf::Layer* scene, Hint* hint, const kit::DesignFactors& d, const WishDesign& wd, int drawn)
{
    // This copies the struct but not what its pointers lead to. The texts are read again seconds
    // later, so the caller's tables and strings have to stay alive as long as the screen.
    design_ = wd;
    factors = d;
    wish = drawn;

    kit::placeSprite(scene, "BreakFast_Bg.png", kBackground, 0, d);
    mother = kit::addBlinkingMother(scene, kMother, 0, d);

    motherBubble = pf::Sprite::create("Breakfast_MomThinking.png");
    motherBubble->setPosition(d.at(kMotherBubble.x, kMotherBubble.y));
    motherBubble->setScale(0.0f);
    scene->addChild(motherBubble);
    questionLabel = addLabel(motherBubble, wd.questionLabel, wd.questionSize, 0.0f, d.scale);

    child = kit::placeSprite(scene, "Breakfast_BoyChar.png", kChild, 0, d);
    childBubble = pf::Sprite::create("Breakfast_BabyThinking.png");
    childBubble->setPosition(d.at(kChildBubble.x, kChildBubble.y));
    childBubble->setScale(0.0f);
    scene->addChild(childBubble);
    wishLabel = addLabel(childBubble, wd.texts[wish], kWishLabelSize, kWishLabelRaise, d.scale);

    kit::placeSprite(scene, "BreakFast_Bg_Table.png", kTable, 0, d);
    // Pictures and slots count from 1 but the rows from 0, so item 1 uses items[0] of the design
    // and slot 1 here. A count above kMaxWishes would write past the arrays.
    for (int i = 1; i <= wd.count; ++i) {
        const WishItem& row = wd.items[i - 1];
        if (wd.plateFormat) {
            pf::Sprite* plate = pf::Sprite::create(numberedPicture(wd.plateFormat, i));
            plate->setPosition(d.at(row.plateAt.x, row.plateAt.y));
            plate->setScale(d.scale);
            scene->addChild(plate);
            plates[static_cast<std::size_t>(i)] = plate;
        }
        pf::Sprite* sprite = pf::Sprite::create(numberedPicture(wd.itemFormat, i));
        sprite->setPosition(d.at(row.itemAt.x, row.itemAt.y));
        sprite->setScale(d.scale);
        // 254 looks the same as 255 to the eye, yet it leaves the wished item as the only one at
        // full opacity.
        sprite->setOpacity(i == wish ? 255 : 254);
        scene->addChild(sprite);
        items[static_cast<std::size_t>(i)] = sprite;
    }

    motherBubble->runAction(pf::Sequence::create(
        pf::DelayTime::create(kBubbleWait), pf::ScaleTo::create(kBubbleGrow, d.scale),
        pf::CallFunc::create([this] { speak(design_.question); }), pf::DelayTime::create(kQuestionShown),
        pf::ScaleTo::create(kBubbleGrow, 0.0f), pf::CallFunc::create([this] { openChildBubble(); })));

    // An empty slot, such as slot 0, gets no pointer.
    if (pf::Sprite* wished = item(wish))
        hint->ShowRoundHint(wd.pointerDelay, wished->getPosition());
}

// Runs as the last action of the mother's sequence, so the two bubbles are never open together.
void WishScreen::openChildBubble()
{
    childBubble->runAction(pf::Sequence::create(pf::DelayTime::create(kChildBubbleWait),
                                                pf::ScaleTo::create(kBubbleGrow, factors.scale),
                                                pf::CallFunc::create([this] { speak(design_.texts[wish]); })));
}

bool WishScreen::tap(Vec2 point, const std::function<void()>& onChosen, std::function<void()> pulsed)
{
    pf::Sprite* wished = item(wish);
    if (chosen || !kit::isLiveHit(wished, point))
        return false;
    // Set before any callback runs, so a second tap during the 1 s pulse is refused.
    chosen = true;
    // On its way out: the exit pop-up must not open over it in the meantime.
    isExitShow = true;
    setting_penal::TapSound();
    // The two sequences differ only in the last action. An empty function must not go into
    // CallFunc, because calling one throws.
    if (pulsed)
        wished->runAction(pf::Sequence::create(pf::ScaleTo::create(kPulseTime, kPulse * factors.scale),
                                               pf::ScaleTo::create(kPulseTime, factors.scale),
                                               pf::CallFunc::create(std::move(pulsed))));
    else
        wished->runAction(pf::Sequence::create(pf::ScaleTo::create(kPulseTime, kPulse * factors.scale),
                                               pf::ScaleTo::create(kPulseTime, factors.scale)));
    // Called within the tap itself, with the pulse only just started; work that must wait for its
    // end belongs in pulsed.
    onChosen();
    return true;
}

} // namespace breakfast
