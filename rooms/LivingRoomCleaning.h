// LivingRoomCleaning: chore 2, the living room, a step-list scene of 24
// steps. Four taps open close-ups: the television (spray and wipe the
// screen), the cracked wall (glue, glue stick, roller), the bean bag (blow,
// scrape off two gums, take them away) and the armchair (take out the
// cotton, choose a thread, stitch it). Between them the book goes on its
// shelf and the feathers into a bin, and seven room tools come one after
// another for the webs, the floor, the sofa, a wall stain, the table and
// the four wall stains that are wetted and sponged. The last sponge stroke
// opens the level-complete pop-up.
#pragma once

#include <array>
#include <span>

#include "kit/RoomSteps.h"
#include "kit/SceneSkeleton.h"
#include "platform/Events.h"
#include "platform/Layer.h"
#include "platform/Types.h"

class Hint;
class Particle;
class setting_penal;

namespace pf {
class ParticleSystem;
class Scene;
class Sprite;
} // namespace pf

class LivingRoomCleaning : public pf::Layer {
public:
    static constexpr int kLastStep = 23;  // 24 after the ending
    static constexpr int kTools = 7;
    static constexpr int kWallDirt = 4;
    static constexpr int kTableDirt = 3;
    static constexpr int kWebs = 2;
    static constexpr int kFeathers = 5;
    static constexpr int kFloorDirt = 2;
    static constexpr int kGlue = 4;
    static constexpr int kGums = 2;
    static constexpr int kCottons = 3;

    LivingRoomCleaning() = default;
    static pf::Scene* createScene();
    static LivingRoomCleaning* create();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    void showHint();
    void hideHint();
    void resetSnd(float dt = 0.0f);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    int step = 0;
    kit::RoomSteps frame;  // instruction table, spoken flags, drag flag, rub sound, home position
    int pickedFeather = 0;  // 1..5
    int webCounter = 0, featherCounter = 0, floorCounter = 0, tableCounter = 0, waterCounter = 0, spongeCounter = 0;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    pf::Sprite* hitPoint = nullptr;
    pf::Sprite* background = nullptr;  // busy marker
    std::array<pf::Vec2, kTools> restPoints{};
    std::array<pf::Vec2, kCottons> cottonPoints{};
    std::array<std::array<pf::Vec2, 2>, kCottons> stitchPaths{};

    // --- the room
    std::array<pf::Sprite*, kFloorDirt> floorDirt{};
    pf::Sprite* wallCrack = nullptr;
    pf::Sprite* beanBag = nullptr;
    pf::Sprite* armchair = nullptr;
    std::array<pf::Sprite*, kWallDirt> wallDirt{}, wallWater{};
    std::array<pf::Sprite*, kTableDirt> tableDirt{};
    std::array<pf::Sprite*, kWebs> webs{};
    pf::Sprite* sofaDirt = nullptr;
    pf::Sprite* tvDirt = nullptr;
    pf::Sprite* wallStain = nullptr;
    std::array<pf::Sprite*, kFeathers> feathers{};
    pf::Sprite* book = nullptr;
    pf::Sprite* shelfSlot = nullptr;
    pf::Sprite* binBack = nullptr;
    pf::Sprite* binFront = nullptr;
    std::array<pf::Sprite*, kTools> roomTools{};
    pf::ParticleSystem* toolSpray = nullptr;  // room tool 6's

    // --- the television view
    pf::Layer* tvView = nullptr;
    pf::Sprite* screenDirt = nullptr;
    pf::Sprite* waterDrops = nullptr;
    pf::Sprite* tvSpray = nullptr;
    pf::Sprite* tvNapkin = nullptr;
    pf::ParticleSystem* tvSprayMist = nullptr;

    // --- the wall view
    pf::Layer* wallView = nullptr;
    pf::Sprite* wallPiece = nullptr;  // tag 2 glued, 3 stuck, 4 rolled
    std::array<pf::Sprite*, kGlue> glue{};
    pf::Sprite* glueBottle = nullptr;
    pf::Sprite* glueStick = nullptr;
    pf::Sprite* roller = nullptr;

    // --- the bean bag view
    pf::Layer* beanBagView = nullptr;
    pf::Sprite* beanBagDirt = nullptr;
    std::array<pf::Sprite*, kGums> gums{};
    pf::Sprite* blower = nullptr;
    pf::Sprite* scraper = nullptr;
    pf::Sprite* cotton = nullptr;

    // --- the chair view
    pf::Layer* chairView = nullptr;
    std::array<pf::Sprite*, kCottons> cottons{}, stitches{}, threads{};
    std::array<pf::Sprite*, 2> chairBins{};
    pf::Sprite* tweezers = nullptr;
    pf::Sprite* needle = nullptr;

private:
    pf::Sprite* add(pf::Node* parent, const char* picture, pf::Vec2 at, int z = 0);
    pf::Vec2 at(pf::Vec2 d) const { return design.at(d.x, d.y); }
    void buildRoom();
    void buildViews();

    pf::Sprite* toolOf(int s) const;
    void pointFrom(const pf::Node* tool, pf::Vec2 to);
    void arrowsOver(std::span<pf::Sprite* const> spots, std::uint8_t done);
    void pickUp(pf::Vec2 p);
    void pickFeather(pf::Vec2 p);
    void tapView(pf::Layer* view, pf::Sprite* tool, pf::Vec2 to, bool tapSound = true);
    void hitSound(const char* file, float resetAfter);

    // --- the work while dragging
    void sprayScreen(pf::Vec2 p);
    void wipeScreen(pf::Vec2 p);
    void glueWall(pf::Vec2 p);
    void stickWall(pf::Vec2 p);
    void rollWall(pf::Vec2 p);
    void shelveBook(pf::Vec2 p);
    void blowBeanBag(pf::Vec2 p);
    void scrapeGum(pf::Vec2 p);
    void takeGum(pf::Vec2 p);
    void binFeather(pf::Vec2 p);
    void takeCotton(pf::Vec2 p);
    void stitch(pf::Vec2 p);
    void rubRoom(pf::Vec2 p);
    void roomToolDone();
    void ending();

    kit::DesignFactors design;
};
