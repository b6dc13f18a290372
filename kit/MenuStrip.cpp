/*
 * Scrolls a row of tile pictures on one layer and keeps its x in a SceneX entry between visits.
 * build must come first, since glide, the drag, isTap and lock work on the layer it creates. A
 * touch passes through touchBegan, touchMoved and isTap, which share touchDown and lastPoint. An
 * action running on the layer, be it the glide or a lock, makes isStill false and so holds up both
 * drags and taps. The back button functions stand apart and use only the button's own actions.
 */
#include "kit/MenuStrip.h"

#include <algorithm>
#include <iterator>

#include "game/Navigation.h"
#include "kit/AssetNames.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Director.h"
#include "platform/Layer.h"
#include "platform/Sprite.h"

namespace kit {

namespace {
constexpr float kTileY = 384.0f;
constexpr float kBackMargin = 30.0f;
constexpr float kBackPulse = 0.9f;
constexpr float kBackPulseTime = 0.5f;
} // namespace

float savedStripX(int index)
{
    return index >= 0 && index < static_cast<int>(std::size(SceneX)) ? SceneX[index] : 0.0f;
}

void setSavedStripX(int index, float x)
{
    if (index >= 0 && index < static_cast<int>(std::size(SceneX)))
        SceneX[index] = x;
}

void MenuStrip::build(pf::Node* menu, int z, const char* tileStem, int count, const DesignFactors& design)
{
    scaleX = design.scaleX;
    layer = pf::Layer::create();
    menu->addChild(layer, z);
    tiles.clear();
    width = 0.0f;
    float prevX = 0.0f, prevW = 0.0f;  // unscaled centre and width of the tile before
    for (int k = 1; k <= count; ++k) {
        pf::Sprite* tile = pf::Sprite::create(numbered(tileStem, static_cast<std::size_t>(k)));
        tile->setScale(design.scaleX, design.scaleY);
        const float w = tile->getContentSize().width;
        // x is the tile's centre, so half of each neighbour's width lies between two centres:
        // widths 800 and 600 give 400 and 400 + 400 + 300 = 1100.
        const float x = k == 1 ? w / 2 : prevX + prevW / 2 + w / 2;  // abuts the tile before
        tile->setPosition(x * design.scaleX, kTileY * design.scaleY);
        layer->addChild(tile);
        tiles.push_back(tile);
        width += w;
        prevX = x;
        prevW = w;
    }
}

// The min with 0 covers a strip narrower than the design width: it gets 0, and the clamp in glide
// still has its lower bound at or below its upper.
float MenuStrip::minX() const { return std::min(0.0f, -(width - kDesignWidth)); }

void MenuStrip::glide(int savedIndex)
{
    const float from = minX();
    const float saved = std::clamp(savedStripX(savedIndex), from, 0.0f);
    setSavedStripX(savedIndex, saved);
    layer->setPosition(from, 0.0f);
    // The speed is fixed, so the time follows the distance: from -1500 to -500 takes 1 s.
    layer->runAction(pf::MoveTo::create((saved - from) / kStripGlideSpeed, {saved, 0.0f}));
}

void MenuStrip::touchBegan(pf::Vec2 p)
{
    touchDown = p;
    lastPoint = p;
}

void MenuStrip::touchMoved(const pf::Node* menu, const pf::Touches& touches, int savedIndex)
{
    if (touches.empty() || !touches.front())
        return;
    const pf::Vec2 p = touchPoint(menu, touches);
    const float candidate = layer->getPositionX() + (p.x - lastPoint.x);
    // Saved at once, even when the move is refused below; the next visit clamps it.
    setSavedStripX(savedIndex, candidate);
    if (!isStill())
        return;
    // A refused move is not cut to the end: at -10, a finger going 20 right gives 10, so the strip
    // stays at -10.
    if (candidate >= minX() * scaleX && candidate <= 0.0f) {
        const pf::Vec2 moved = p - menu->convertToNodeSpace(touches.front()->getPreviousLocation());
        layer->setPosition(layer->getPosition() + moved);
        layer->setPositionY(0.0f);
    }
    lastPoint = p;
}

bool MenuStrip::isTap(pf::Vec2 p)
{
    tapDistance = p.distance(touchDown);
    return tapDistance < kTapTolerance && isStill();
}

bool MenuStrip::isStill() const { return layer->getNumberOfRunningActions() == 0; }

void MenuStrip::lock(float seconds) { layer->runAction(pf::DelayTime::create(seconds)); }

pf::Sprite* placeMenuBackButton(pf::Node* menu, const char* picture, int z, const DesignFactors& design)
{
    pf::Sprite* button = pf::Sprite::create(picture);
    button->setScale(design.scaleX, design.scaleY);
    const pf::Size size = button->getContentSize();
    button->setPosition(kBackMargin + size.width / 2 * design.scaleX,
                        kDesignHeight - size.height / 2 * design.scaleY - kBackMargin);
    menu->addChild(button, z);
    return button;
}

bool pressMenuBackButton(pf::Sprite* button, pf::Vec2 p, nav::SceneFactory previous)
{
    if (!isLiveHit(button, p) || button->getNumberOfRunningActions() > 0)
        return false;
    pf::Audio::get().playEffect("Button_Click.mp3", false, 1.0f, 0.0f, 1.0f);
    // Read while no action runs, so this is the resting scale that the second half of the pulse
    // returns to.
    const float sx = button->getScaleX(), sy = button->getScaleY();
    button->runAction(pf::Sequence::create(pf::ScaleTo::create(kBackPulseTime, kBackPulse),
                                           pf::ScaleTo::create(kBackPulseTime, sx, sy),
                                           pf::CallFunc::create([previous] {
                                               // The factory is captured by value because this runs
                                               // about a second after the function has returned; an
                                               // empty one leaves the scene as it is.
                                               if (previous)
                                                   pf::Director::get().replaceScene(previous());
                                           })));
    return true;
}

} // namespace kit
