/*
 * Builds one text label per table entry and opens the entry's scene when its label is touched. The
 * touch handler stores the label's number in the global WhichMainLevel, and RedirectToLevel turns
 * it back into a class name through sceneOf and replaces the scene. Numbers run from 1 while the
 * table and the labels array run from 0, so each access subtracts one.
 */
#include "shell/DummyLevelScreen.h"

#include "game/Navigation.h"
#include "kit/SceneSkeleton.h"
#include "platform/Director.h"
#include "platform/Label.h"

namespace {

struct Entry {
    const char* text;  // a line break is part of it
    pf::Vec2 at;
    const char* scene;
};

// The order sets the label numbers: "Clean your Bed", second here, is label 2. The positions are
// in design units, which init converts with design.at.
constexpr Entry kEntries[DummyLevelScreen::kLabelCount] = {
    {"MotherCarDrive", {195, 612}, "MotherCarDriveView"},
    {"Clean your Bed", {540, 606}, "BabyRoomBedCleaningActivity"},
    {"BabySleeping", {865, 607}, "BabySleepingActivitiy"},
    {"Bathiview", {1181, 603}, "BathView"},
    {"Wakeup", {147, 470}, "WakeupView"},
    {"KidsRoom\nCleaning", {511, 450}, "KidsRoomCleaning"},
    {"LivingRomm\nCleaning", {856, 446}, "LivingRoomCleaning"},
    {"Bathroom\ncleaning", {1184, 439}, "BathRoomCleaning"},
    {"MotherRoom\nCleaning", {154, 296}, "MotherRoomCleaning"},
    {"ExtraRoom\nCleaning", {501, 282}, "ExtraRoomCleaning"},
    {"Park\ngames", {824, 273}, "ParkLevelScreen"},
    {"PlayTime", {1154, 273}, "PlayTime_SelectScreen"},
};

constexpr const char* kFont = "KurriIslandPersonalBold-4ByvB.ttf";
constexpr float kFontSize = 35.0f;

} // namespace

pf::Scene* DummyLevelScreen::createScene() { return kit::createScene<DummyLevelScreen>(); }

DummyLevelScreen* DummyLevelScreen::create() { return kit::create<DummyLevelScreen>(); }

const char* DummyLevelScreen::sceneOf(int label)
{
    // The range is tested before the subtraction, so 0 and 13 give nullptr, while 12 reads the
    // last entry, at index 11.
    return label >= 1 && label <= kLabelCount ? kEntries[label - 1].scene : nullptr;
}

bool DummyLevelScreen::init()
{
    if (!pf::Layer::init())
        return false;
    const kit::DesignFactors design = kit::beginScreen(this, {.screenName = nullptr});
    scaleX = design.scaleX;
    scaleY = design.scaleY;
    scale = design.scale;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        pf::Label* label = pf::Label::createWithTTF(kEntries[i].text, kFont, kFontSize);
        label->setScale(scale);
        label->setPosition(design.at(kEntries[i].at.x, kEntries[i].at.y));
        addChild(label);
        labels[i] = label;
    }
    kit::listenForTouches(this);
    return true;
}

void DummyLevelScreen::RedirectToLevel()
{
    const char* scene = sceneOf(WhichMainLevel);
    // Two cases end without a change of scene: a number outside the table, which skips the lookup,
    // and a class name for which no scene is created.
    if (pf::Scene* next = scene ? nav::createByName(scene) : nullptr)
        pf::Director::get().replaceScene(next);
}

void DummyLevelScreen::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    const pf::Vec2 p = kit::touchPoint(this, touches);
    for (int i = 1; i <= kLabelCount; ++i) {
        if (!kit::isLiveHit(labels[static_cast<std::size_t>(i - 1)], p))
            continue;
        // Stored first, because RedirectToLevel takes no argument and reads the choice from this
        // global.
        WhichMainLevel = i;
        RedirectToLevel();
        // Stops at the first label hit, so one touch cannot replace the scene twice.
        return;
    }
}

void DummyLevelScreen::onTouchesMoved(const pf::Touches&, pf::Event*) {}

void DummyLevelScreen::onTouchesEnded(const pf::Touches&, pf::Event*) {}

void DummyLevelScreen::onKeyReleased(int, pf::Event*) {}
