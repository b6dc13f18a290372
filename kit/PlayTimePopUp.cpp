/*
 * Asks the end-of-puzzle question on top of a running puzzle and turns one tap into a scene
 * change. init() puts the pieces in their unseen start state (clear, 800 units to the right or at
 * scale 0), and func() then plays the staggered entrance from there. openContinuePopUp() ties the
 * two together and keeps a puzzle to one pop-up. Whether a tap counts depends on the answered flag
 * and on how far the tapped button has grown.
 */
#include "kit/PlayTimePopUp.h"

#include "game/Navigation.h"
#include "kit/ActivityKit.h"
#include "kit/PlayTime.h"
#include "kit/SceneSkeleton.h"
#include "platform/Actions.h"
#include "platform/Director.h"
#include "platform/Label.h"
#include "platform/Sprite.h"

namespace {

constexpr pf::Vec2 kDimmerAt{683, 384};
// Out of 255, so the black covers the puzzle at about 47% and it stays visible underneath.
constexpr std::uint8_t kDimmed = 120;
constexpr float kDimTime = 0.5f;

constexpr pf::Vec2 kMotherAt{1107, 173};  // where she ends; she starts 800 units right of it
constexpr float kMotherSlide = 800.0f;
constexpr float kMotherWait = 0.5f;
constexpr float kMotherTime = 0.5f;

constexpr pf::Vec2 kBubbleAt{783, 566};
constexpr float kBubbleWait = 1.0f;

constexpr const char* kQuestion = "Contine Playing More Games?";
constexpr pf::Vec2 kQuestionAt{785, 653};
constexpr float kQuestionSize = 30.0f;
constexpr pf::Color3 kQuestionColour{0, 122, 215};

constexpr pf::Vec2 kYesAt{656, 555};
constexpr pf::Vec2 kNoAt{902, 555};
constexpr float kButtonsWait = 1.5f;
constexpr float kGrowTime = 0.5f;
// A button answers once it has grown past half its size.
constexpr float kAnswersAbove = 0.5f;

constexpr float kLeaveFade = 0.5f;

pf::Sprite* add(pf::Node* parent, const char* picture, pf::Vec2 at)
{
    pf::Sprite* sprite = pf::Sprite::create(picture);
    sprite->setPosition(at);
    parent->addChild(sprite, 0);
    return sprite;
}

void openByName(const char* scene)
{
    // When no scene comes back for the name, the current one keeps running.
    if (pf::Scene* next = nav::createByName(scene))
        pf::Director::get().replaceScene(next, kLeaveFade);
}

} // namespace

PlayTimePopUp* PlayTimePopUp::create() { return kit::create<PlayTimePopUp>(); }

bool PlayTimePopUp::init()
{
    if (!pf::Layer::init())
        return false;
    const kit::DesignFactors design = kit::readDesignFactors();
    kit::keepFactors(this, design);

    dimmer = add(this, "PlayTime_SelectScreen_Bg.png", design.at(kDimmerAt.x, kDimmerAt.y));
    dimmer->setScale(scaleX, scaleY);
    dimmer->setColor(pf::kBlack);
    dimmer->setOpacity(0);

    // The 800 is added after scaling, and func() moves her back by the same unscaled amount, so
    // she stops exactly at the scaled kMotherAt whatever the design factors are.
    mother = add(this, "PlayTime_SelectScreen_Mother.png", {kMotherAt.x * scaleX + kMotherSlide, kMotherAt.y * scaleY});
    mother->setScale(scaleX, scaleY);

    bubble = add(this, "PlayTimePopThinkingPop.png", design.at(kBubbleAt.x, kBubbleAt.y));
    bubble->setScale(0.0f);

    question = pf::Label::createWithTTF(kQuestion, "Poppins-Bold.ttf", kQuestionSize);
    question->setTextColor(kQuestionColour);
    question->setPosition(design.at(kQuestionAt.x, kQuestionAt.y));
    question->setScale(0.0f);
    addChild(question, 0);

    yesButton = add(this, "PlayTimePopBtnYes.png", design.at(kYesAt.x, kYesAt.y));
    yesButton->setScale(0.0f);
    noButton = add(this, "PlayTimePopBtnNo.png", design.at(kNoAt.x, kNoAt.y));
    noButton->setScale(0.0f);

    kit::listenForTouches(this);
    kit::switchEventDeliveryOn();
    return true;
}

// Every wait counts from this call, not from the piece before: dimmer 0 to 0.5 s, mother 0.5 to 1,
// bubble 1 to 1.5, question and buttons 1.5 to 2. Lengthening one step therefore does not push the
// later ones back.
void PlayTimePopUp::func()
{
    dimmer->runAction(pf::FadeTo::create(kDimTime, kDimmed));
    mother->runAction(pf::Sequence::create(pf::DelayTime::create(kMotherWait),
                                           pf::MoveBy::create(kMotherTime, {-kMotherSlide, 0.0f})));
    bubble->runAction(pf::Sequence::create(pf::DelayTime::create(kBubbleWait), pf::ScaleTo::create(kGrowTime, 1.0f)));
    for (pf::Node* n : {static_cast<pf::Node*>(question), static_cast<pf::Node*>(yesButton),
                        static_cast<pf::Node*>(noButton)})
        n->runAction(pf::Sequence::create(pf::DelayTime::create(kButtonsWait), pf::ScaleTo::create(kGrowTime, 1.0f)));
}

void PlayTimePopUp::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    // answered is never cleared once set, so another tap during the 0.5 s fade cannot start a
    // second scene change.
    if (kit::exitGuard() || answered)
        return;
    const pf::Vec2 p = kit::touchPoint(this, touches);
    // No first: where the two buttons overlap, the tap leaves play time.
    if (noButton->getBoundingBox().contains(p) && noButton->getScaleX() > kAnswersAbove) {
        answered = true;
        // Cleared before the next scene is created, so code run while building it already reads 0.
        // The Yes branch leaves the value alone.
        isBabyplaytime = 0;
        openByName("BabyActivitySelect");
        return;
    }
    if (yesButton->getBoundingBox().contains(p) && yesButton->getScaleX() > kAnswersAbove) {
        answered = true;
        openByName("PlayTime_SelectScreen");
    }
}

void PlayTimePopUp::onTouchesMoved(const pf::Touches&, pf::Event*) {}

void PlayTimePopUp::onTouchesEnded(const pf::Touches&, pf::Event*) {}

namespace kit {

PlayTimePopUp* openContinuePopUp(pf::Layer* puzzle)
{
    if (!puzzle || isLeaving(puzzle))
        return nullptr;
    // Checked before create(), so a repeated call builds nothing and leaves the entrance already
    // playing undisturbed.
    for (const pf::Node* child : puzzle->getChildren())
        if (dynamic_cast<const PlayTimePopUp*>(child))
            return nullptr;
    PlayTimePopUp* popUp = PlayTimePopUp::create();
    if (!popUp)
        return nullptr;
    puzzle->addChild(popUp, 90);
    popUp->func();
    return popUp;
}

} // namespace kit
