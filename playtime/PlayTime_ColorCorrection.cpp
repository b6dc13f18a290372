/*
 * Deals balls of random colours and has them dragged into four shuffled boxes. A ball's tag holds
 * its colour, which frontOf turns into the matching box, until sorting replaces it with the placed
 * tag. Touches go through the shared drag state: a touch picks a ball, each move carries it and
 * tests it against its own box, and sortBall takes over as soon as they meet, with the finger
 * still down. A ball released before that is sent back to its recorded home.
 */
#include "playtime/PlayTime_ColorCorrection.h"

#include <utility>

#include "kit/ActivityKit.h"
#include "kit/Hint.h"
#include "kit/HitAreas.h"
#include "kit/Particle.h"
#include "kit/PlayTimePopUp.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Random.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;

constexpr Vec2 kMatAt{683, 384};
constexpr Vec2 kBabyAt{681, 574};

constexpr Vec2 kSlots[PlayTime_ColorCorrection::kColourCount] = {{185, 222}, {501, 222}, {835, 222}, {1163, 222}};
constexpr int kBackZ = 0;
constexpr int kFrontZ = 4;

constexpr Vec2 kBallHome[PlayTime_ColorCorrection::kBallCount] = {
    {98, 536},   {65, 443},   {173, 462},  {223, 554},  {267, 428},  {307, 506},  {395, 572},
    {402, 479},  {361, 402},  {501, 548},  {489, 461},  {568, 417},  {839, 552},  {803, 440},
    {896, 479},  {949, 568},  {977, 425},  {1023, 504}, {1084, 580}, {1097, 439}, {1170, 507},
    {1254, 582}, {1320, 502}, {1301, 412}, {1203, 419},
};

constexpr const char* kLine = "Drop balls in the correct box";
constexpr float kLineWait = 0.5f;

// Above the box fronts at 4, so a carried ball passes before them.
constexpr int kHeldZ = 5;
constexpr int kInBoxZ = 1;  // between the box's back and front
constexpr int kRestZ = 0;
// A sorted ball falls into the box and comes to rest somewhere inside it.
constexpr float kRestRaise = 70.0f;
// Up to 70 to either side of the box's position. The height adds 1 to 30 to kRestRaise, so a ball
// rests 71 to 100 units above that position.
constexpr int kRestSpread = 70;
constexpr int kRestHeap = 30;

} // namespace

pf::Scene* PlayTime_ColorCorrection::createScene() { return kit::createScene<PlayTime_ColorCorrection>(); }

PlayTime_ColorCorrection* PlayTime_ColorCorrection::create() { return kit::create<PlayTime_ColorCorrection>(); }

bool PlayTime_ColorCorrection::init()
{
    if (!pf::Layer::init())
        return false;
    design = kit::startPlayTimeGame(this, "playtimecolorcorrection", {.mat = kMatAt, .baby = kBabyAt});

    for (int k = 0; k < kColourCount; ++k) {
        slots[static_cast<std::size_t>(k)] = design.at(kSlots[k].x, kSlots[k].y);
        boxBack[static_cast<std::size_t>(k)] = kit::placeSprite(this, "Color_Correction_Box_Back.png", kSlots[k], kBackZ, design);
        boxFront[static_cast<std::size_t>(k)] =
            kit::placeSprite(this, kit::numbered("Color_Correction_Box_", static_cast<std::size_t>(k + 1)).c_str(),
                             kSlots[k], kFrontZ, design);
    }
    // Swapping whole entries keeps each of the four places in use exactly once. At k = 0 a draw of
    // 3 swaps slots[0] and slots[2], so box 1 takes the third place; a draw of the entry's own
    // number changes nothing.
    for (std::size_t k = 0; k < slots.size(); ++k)
        std::swap(slots[k], slots[static_cast<std::size_t>(pf::Random::intInRange(1, kColourCount) - 1)]);
    for (std::size_t k = 0; k < slots.size(); ++k) {
        boxBack[k]->setPosition(slots[k]);
        boxFront[k]->setPosition(slots[k]);
    }

    for (int i = 0; i < kBallCount; ++i) {
        // A colour may get no ball at all.
        const int colour = pf::Random::intInRange(1, kColourCount);
        pf::Sprite* b = kit::placeSprite(
            this, kit::numbered("Color_Correction_Ball_", static_cast<std::size_t>(colour)).c_str(), kBallHome[i], 0, design);
        b->setTag(colour);
        balls[static_cast<std::size_t>(i)] = b;
        // Read back from the placed sprite, so it is already in layer coordinates and can serve as
        // the target of sendBack.
        ballHome[static_cast<std::size_t>(i)] = b->getPosition();
    }

    // Has to come after the shuffle, or the pointer would lead to a place the box has left.
    const pf::Sprite* shown = ball(pf::Random::intInRange(1, kBallCount));
    hint->OneWayHint(0.0f, shown->getPosition(), frontOf(shown->getTag())->getPosition());
    kit::sayAfter(this, kLineWait, kLine);

    kit::listenForTouches(this);
    return true;
}

void PlayTime_ColorCorrection::onKeyReleased(int, pf::Event*) {}

void PlayTime_ColorCorrection::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    // Balls are numbered from 1 because a held value of 0 stands for no ball. Where balls overlap,
    // the lowest number that can be picked wins.
    for (int i = 1; i <= kBallCount; ++i) {
        pf::Sprite* b = ball(i);
        if (!drag.canPick(b, p))
            continue;
        hint->HideHandHint();
        setting_penal::TapSound();
        drag.pick(i, b);
        b->setLocalZOrder(kHeldZ);
        return;
    }
}

void PlayTime_ColorCorrection::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard() || !drag.dragging || drag.held == 0)
        return;
    pf::Sprite* b = ball(drag.held);
    kit::PlaceDrag::follow(b, kit::touchPoint(this, touches));
    // Only the box of the ball's own colour takes it.
    if (kit::fingerOn(frontOf(b->getTag()), b->getPosition()))
        sortBall(drag.held);
}

// The front is looked up before drag.place, because the tag stops being a colour there. The ball
// glides to the middle of the box's upper edge, drops to the layer between back and front, and
// then sinks to a random resting point behind the front.
void PlayTime_ColorCorrection::sortBall(int i)
{
    pf::Sprite* b = ball(i);
    const pf::Sprite* front = frontOf(b->getTag());
    const Vec2 box = front->getPosition();
    particle->showParticle(box, false, 0.0f);
    drag.place(b);
    const Vec2 over{box.x, box.y + front->getContentSize().height / 2 * scaleY};
    const int dx = pf::Random::intInRange(-kRestSpread, kRestSpread);
    const int dy = pf::Random::intInRange(1, kRestHeap);
    const Vec2 rest{box.x + static_cast<float>(dx) * scaleX, box.y + (kRestRaise + static_cast<float>(dy)) * scaleY};
    // The next ball can be picked once this one is in the box.
    b->runAction(pf::Sequence::create(pf::MoveTo::create(kit::kPlayGlide, over), pf::CallFunc::create([this, b] {
                                          b->setLocalZOrder(kInBoxZ);
                                          drag.letGo();
                                      }),
                                      pf::MoveTo::create(kit::kPlayGlide, rest)));
    // Counts tags, not positions, so the last ball brings up the pop-up while it is still gliding.
    if (allSorted())
        kit::openContinuePopUp(this);
}

bool PlayTime_ColorCorrection::allSorted() const
{
    for (const pf::Sprite* b : balls)
        if (b->getTag() != kit::kPlacedTag)
            return false;
    return true;
}

void PlayTime_ColorCorrection::onTouchesEnded(const pf::Touches&, pf::Event*)
{
    if (kit::exitGuard())
        return;
    if (drag.dragging && drag.held != 0) {
        pf::Sprite* b = ball(drag.held);
        // The callback undoes what the pick did: it lowers the ball from the held layer and frees
        // the drag for another ball.
        drag.sendBack(b, ballHome[static_cast<std::size_t>(drag.held - 1)], [this, b] {
            b->setLocalZOrder(kRestZ);
            drag.letGo();
        });
    }
    drag.dragging = false;
}
