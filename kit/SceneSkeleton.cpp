/*
 * Implements the untemplated half of a screen's start and its input handling. The templates in the
 * header build the listeners and hand them over here, where they are registered with the
 * director's dispatcher against the layer. Window size becomes design factors, touches become
 * layer coordinates, and the back key is turned into a scene change, an end or a plain stop.
 */
#include "kit/SceneSkeleton.h"

#include "game/GameApp.h"
#include "kit/HitAreas.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Director.h"
#include "platform/Store.h"

namespace kit {

void ScreenScene::onEnter()
{
    isExitShow = false;
    pf::Scene::onEnter();
}

bool isLeaving(const pf::Node* node)
{
    const pf::Director& director = pf::Director::get();
    const pf::Scene* scene = node ? node->getScene() : nullptr;
    // A null node, or one not attached to a scene, counts as leaving, so late callbacks hold back
    // in that case too.
    if (!scene || scene != director.getRunningScene())
        return true;
    const pf::Scene* next = director.getNextScene();
    return next && next != scene;
}

DesignFactors readDesignFactors()
{
    DesignFactors f;
    f.winSize = pf::Director::get().getWinSize();
    f.scaleX = f.winSize.width / kDesignWidth;
    f.scaleY = f.winSize.height / kDesignHeight;
    // The plain average, for art that must keep its proportions: a 2732 x 768 window gives scaleX
    // 2, scaleY 1 and scale 1.5.
    f.scale = (f.scaleX + f.scaleY) / 2.0f;
    return f;
}

void storeRectAdsOff()
{
    pf::Store& store = pf::Store::get();
    store.setBool("rectads", false);
    store.flush();
}

void startBannerFollowUp(pf::Layer* layer, float every)
{
    // Called once directly because the repeating sequence starts with its wait.
    GameApp::GetBannerHeight(layer);
    // The action belongs to the layer, so the layer is alive whenever it fires.
    layer->runAction(pf::RepeatForever::create(pf::Sequence::create(
        pf::DelayTime::create(every), pf::CallFunc::create([layer] { GameApp::GetBannerHeight(layer); }))));
}

void addKeyListener(pf::Node* layer, pf::KeyListener* listener)
{
    pf::Director::get().getEventDispatcher().addListener(listener, layer);
}

void addTouchListener(pf::Node* layer, pf::TouchListener* listener)
{
    pf::Director::get().getEventDispatcher().addListener(listener, layer);
}

void reportScreenName(const char* name) { GameApp::sendScreenName(name); }

pf::Vec2 touchPoint(const pf::Node* layer, const pf::Touches& touches)
{
    constexpr pf::Vec2 kNowhere{-1.0e9f, -1.0e9f};
    if (touches.empty() || !touches.front())
        return kNowhere;
    return layer->convertTouchToNodeSpace(touches.front());
}

bool isLiveHit(const pf::Node* node, pf::Vec2 point)
{
    return node && node->getOpacity() == 255 && fingerOn(node, point);
}

bool handleBackKey(BackKey variant, pf::Node* self, int keyCode, nav::SceneFactory previous)
{
    if (keyCode != pf::kKeyBack)
        return false;
    // None still reports the key as handled, but leaves sounds and timers running. Activity
    // matches neither branch below, so it stops after the cleanup, as does Menu without a previous
    // scene.
    if (variant == BackKey::None)
        return true;
    pf::Audio::get().stopAllEffects();
    self->unscheduleAllCallbacks();
    if (variant == BackKey::Menu && previous)
        pf::Director::get().replaceScene(previous());
    else if (variant == BackKey::Title)
        pf::Director::get().end();
    return true;
}

} // namespace kit
