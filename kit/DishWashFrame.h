// DishWashFrame: the wash cycle the three dish-washing scenes share. Every
// utensil goes through it one phase a step: into the sink (it turns clean
// with its dirt on top), in two scenes the leftovers into a rising bin, a
// drop of washing-up liquid, the sponge rubbed until every foam spot is
// white, the tap (water runs 8 s, the foam fades, the dirt goes, drops stay),
// the napkin wiping every drop, and into the drainer. After the last
// utensil the level-complete pop-up opens.
//
// A scene describes its utensils and its step list in tables and holds a
// kit::DishWashFrame that builds the sink, the tools and the utensils and
// runs the phases; its own ShowTool, playvocal, ShowArrow and touch
// handlers delegate:
//
//   frame.buildSink(this, design, panel, particle, {.spongeHome = {732, 334}});
//   frame.addUtensil(kBowl); frame.addUtensil(kSpoon);
//   frame.buildTools();
//   frame.setSteps(kSteps, &step);
#pragma once

#include <span>
#include <vector>

#include "kit/ChainScene.h"
#include "kit/SceneSkeleton.h"
#include "kit/StepList.h"
#include "platform/Events.h"
#include "platform/Types.h"

class Particle;
class setting_penal;

namespace pf {
class Layer;
class Sprite;
} // namespace pf

namespace kit {

enum class WashPhase { Sink, Waste, Liquid, Sponge, Water, Napkin, Drainer, End };

// How the drainer step closes.
enum class DrainerEnd {
    Next,          // as soon as the fade ends: the next step, ShowTool after the step's delay
    EndNow,        // as soon as the fade ends: step 100 and the level-complete pop-up
    EndAfterMove,  // once the utensil lies in the basket and 0.3 s more: the pop-up
};

struct WashPicture {
    const char* picture;
    pf::Vec2 at;
    int z;
    bool bothFactors;  // scaled by (scaleX, scaleY); else by the mean factor
};

struct UtensilDesign {
    const char* picture;       // dirty
    const char* cleanPicture;  // after the sink phase
    int z;
    pf::Vec2 start;   // where it waits at the start (design units) ...
    float startAway;  // ... less this many pixels on x after scaling (parked off screen)
    pf::Vec2 home, sinkPoint, drainerPoint;
    pf::Vec2 sinkMarker, drainerMarker;
    pf::Vec2 spongeHandTo;
    float drainerScale;
    bool sinkHandToSinkPoint = false;  // the sink phase's hand ends at the sink point, not at the marker
    bool raiseOnSinkPick = false;      // drawn at z 10 while carried to the sink
    bool sinkReleaseStops = false;     // a release short of the sink stops it and puts it back at z 5
    std::span<const WashPicture> overlays{};  // dirt shown once it lies in the sink
    pf::Vec2 puddleAt{};
    int puddleZ = 6;
    float puddleScaleX = 0.0f, puddleScaleY = 0.0f;  // grows to 1 at the pour
    const char* foamPicture = "Dishclean_Foam.png";
    int foamZ = 6;
    std::span<const pf::Vec2> foam{};
    const char* dropPicture = "Dishclean_WaterDrop.png";
    int dropZ = 6;
    std::span<const pf::Vec2> drops{};
    const char* bitFormat = nullptr;  // leftovers for the waste phase, numbered from 1
    std::span<const pf::Vec2> bitHomes{};
    int dropZAtPour = -1;        // the bottle drop's z order from the pour on (-1: unchanged)
    int puddleZAtPour = -1;      // the puddle's z order from the pour on
    int bottleZOnRelease = -1;   // a bottle released short gets this z order first
};

struct WashStep {
    int utensil;  // index into the scene's utensils
    WashPhase phase;
    const char* line;  // nullptr: silent
    float drainerDelay = 0.2f;
    DrainerEnd drainerEnd = DrainerEnd::Next;
};

struct WashSink {
    pf::Vec2 spongeHome{732, 640};
    pf::Vec2 basketAt{1191, 364};
    pf::Vec2 basketMovedTo{1191, 364};
    bool hasBin = false;
    bool dropsFade = false;  // a wiped drop fades out in 0.5 s instead of vanishing at once
};

class DishWashFrame : public ChainFrame {
public:
    static constexpr int kEnded = 100;  // the step once a short wash has ended
    static constexpr int kBinArrow = 3;  // arrow 4 stands over the bin

    struct Utensil {
        const UtensilDesign* design = nullptr;
        pf::Sprite* sprite = nullptr;
        std::vector<pf::Sprite*> overlays, bits, foam, drops;
        pf::Sprite* puddle = nullptr;
        int foamCount = 0;
        int dropCount = 0;
    };

    // Background, wash basin, hit point, tap, water stream, sink front, drainer basket and its front.
    void buildSink(pf::Layer* scene, const DesignFactors& design, setting_penal* panel, Particle* particle,
                   const WashSink& sink);
    // A utensil with its dirt, puddle, leftovers, foam spots and water drops.
    void addUtensil(const UtensilDesign& utensil);
    // Target marker, mother, sponge, bottle and its drop, bin, napkin stand and napkin, arrows, hand.
    void buildTools();
    // The step list (step 1 first) and the scene's step, read and written live.
    void setSteps(std::span<const WashStep> steps, int* step);
    // The start callback 0.5 s from now: step 1, then ShowTool.
    void start();

    void ShowTool();
    void playvocal() const;
    void ShowArrow();
    void resetSnd() { sounds.resetSnd(); }

    void onTouchesBegan(const pf::Touches& touches);
    void onTouchesMoved(const pf::Touches& touches);
    void onTouchesEnded(const pf::Touches& touches);

    const WashStep* current() const;
    Utensil& utensil(int i) { return utensils[static_cast<std::size_t>(i)]; }

    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    pf::Sprite* background = nullptr;
    pf::Sprite* tap = nullptr;
    pf::Sprite* waterStream = nullptr;
    pf::Sprite* basket = nullptr;
    pf::Sprite* mother = nullptr;
    pf::Sprite* sponge = nullptr;
    pf::Sprite* bottle = nullptr;
    pf::Sprite* bottleDrop = nullptr;
    pf::Sprite* binBack = nullptr;
    pf::Sprite* binFront = nullptr;
    pf::Sprite* napkinStand = nullptr;
    pf::Sprite* napkin = nullptr;
    std::vector<Utensil> utensils;
    StepListCore sounds;  // the rub sound shared by the sponge and the napkin
    int binCount = 0;
    int currentBit = 0;  // 1-based, the leftover picked last
    bool binOpen = false;  // the bin has come up and the marker lies on its mouth

private:
    void scheduleShowTool(float delay);
    void nextStep(float showToolAfter);
    Utensil& now();
    pf::Sprite* toolOf(const WashStep& s);
    void intoSink();
    void pour();
    void rub();
    void wipe();
    void intoDrainer(const WashStep& s);
    void startWater();
    bool waterRuns() const;
    void pickBit(const pf::Touches& touches, pf::Vec2 point);
    void binBit();
    void pickNapkin(const pf::Touches& touches, pf::Vec2 point);

    WashSink sink_;
    std::span<const WashStep> steps_;
    int* step_ = nullptr;
};

} // namespace kit
