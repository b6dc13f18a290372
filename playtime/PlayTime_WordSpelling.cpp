/*
 * Puts up one background picture through the kit and registers for touches, while its own touch
 * and key handlers are empty.
 */
#include "playtime/PlayTime_WordSpelling.h"

#include "kit/ActivityKit.h"
#include "platform/Sprite.h"

pf::Scene* PlayTime_WordSpelling::createScene() { return kit::createScene<PlayTime_WordSpelling>(); }

PlayTime_WordSpelling* PlayTime_WordSpelling::create() { return kit::create<PlayTime_WordSpelling>(); }

bool PlayTime_WordSpelling::init()
{
    if (!pf::Layer::init())
        return false;
    // No play-time room here.
    const kit::DesignFactors design = kit::startPlayTimeGame(this, "PlaytimeWordSpelling", nullptr);
    // Placed with the factors that startPlayTimeGame() returns, so that call has to come first;
    // the pointer stays in the object for later use.
    background = kit::placeSprite(this, "PlayTime_WordSpelling_Bg.png", {683, 384}, 0, design);
    kit::listenForTouches(this);
    return true;
}

void PlayTime_WordSpelling::onTouchesBegan(const pf::Touches&, pf::Event*) {}

void PlayTime_WordSpelling::onTouchesMoved(const pf::Touches&, pf::Event*) {}

void PlayTime_WordSpelling::onTouchesEnded(const pf::Touches&, pf::Event*) {}

void PlayTime_WordSpelling::onKeyReleased(int, pf::Event*) {}
