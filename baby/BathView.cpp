/*
 * Plays an eighteen-step bath scene in which one `step` number decides what a touch may pick, what
 * a drag does, where a release may drop and which pointer shows. init() places the nodes up front,
 * many of them hidden or transparent, and the later steps reveal them. A touch picks an item and
 * holds it through `frame`; the moves then pour, rub or rinse until a counter or an opacity says
 * the work is done, and frame.followUp() is called. Opacity doubles as state throughout: tools and
 * toys at 250 are used up, and foam and drop spots carry their progress in it. The counters carry
 * over between steps, so the order of the steps matters.
 */
#include "baby/BathView.h"

#include <cstdint>
#include <string>
#include <vector>

#include "game/GameApp.h"
#include "kit/ActivityKit.h"
#include "kit/Hint.h"
#include "kit/HitAreas.h"
#include "kit/Later.h"
#include "kit/Particle.h"
#include "kit/Picks.h"
#include "kit/Still.h"
#include "kit/TextToSpeechController.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Ease.h"
#include "platform/ParticleSystem.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;
using Core = kit::StepListCore;

// Indexed by step: entry 0 goes with the cold tap and entry 17 with the powder. Adding or moving a
// step means shifting this list, kStepSounds and the step switches in the touch handlers,
// showHint(), rinse() and releaseHome() together.
constexpr const char* kInstructions[] = {
    "open the tap for cold water",
    "open the tap for hot water",
    "drag and drop boy to bath tub",
    "add some shower gel",
    "drag and drop toys to bath tub",
    "wet the hair",
    "use some shampoo",
    "wipe the shampoo",
    "apply soap",
    "apply shower",
    "rub the body with brush",
    "rub the legs",
    "apply shower",
    "drag and drop ball to bath tub",
    "pop all the bubbles",
    "take the boy outside the bath tub",
    "wipe the body",
    "apply some powder",
};
// These three lines are spoken in the middle of a step, when its second half begins, so they have
// no place in the list indexed by step.
constexpr const char* kCloseTheTap = "close the tap";
constexpr const char* kMassageOnHair = "massage on hair";
constexpr const char* kRubThePowder = "Rub the powder";

// Far outside the screen, so the gel drop and the hit probe lie on nothing until some step moves
// them.
constexpr Vec2 kParked{1.2345679e10f, 1.2345679e10f};

// --- nodes
constexpr Vec2 kToyAt[BathView::kToys] = {{485, 667}, {1182, 204}, {610, 666}};
// Resting places of the hidden copies in the tub. They also serve as drop targets, since a release
// is tested against the copy while it is still hidden.
constexpr Vec2 kToyInTubAt[BathView::kToys] = {{516, 347}, {671, 346}, {851, 344}};
constexpr Vec2 kSpinnerAt{41, 8};
constexpr Vec2 kEyelidsAt{88, 364};
constexpr Vec2 kBoyOutsideAt{161, 318};
constexpr Vec2 kBoyInTubAt{675, 362};
constexpr Vec2 kShowerWaterAt{53, 220};
constexpr Vec2 kBubblesFrom{676, 342};
constexpr int kBubbleZ = 10;
constexpr int kDraggedZ = 5;

// Table entry for tool k, found at index k - 1. The home is in design coordinates, so it has to go
// through at() or add() before it is used as a position.
struct ToolInfo {
    Vec2 home;
    const char* inUse;  // nullptr: keeps its picture
};
constexpr ToolInfo kToolInfo[BathView::kTools] = {
    {{731, 669}, "BV_Tool1Use2.png"}, {{813, 670}, "BV_Tool2Use1.png"}, {{906, 673}, "BV_Tool3Use.png"},
    {{390, 516}, "BV_Tool4Use.png"},  {{280, 579}, "BV_Tool5Use.png"},  {{920, 531}, nullptr},
    {{1169, 433}, "BV_Tool7Use.png"}, {{154, 340}, nullptr},
};
// Tool numbers start at 1 and also form the picture names. They don't follow the order of the
// steps: the shower, number 5, is used in steps 5, 7, 9 and 12.
constexpr int kGel = 1, kShampoo = 2, kPowder = 3, kSoap = 4, kShower = 5, kSponge = 6, kTowel = 7, kBrush = 8;

constexpr Vec2 kHairDropAt[BathView::kHairDrops] = {
    {595, 539}, {623, 573}, {652, 565}, {678, 589}, {712, 579}, {736, 554}, {753, 524}, {691, 567}, {747, 500},
};
constexpr Vec2 kShampooFoamAt[BathView::kShampooFoam] = {
    {588, 519}, {600, 547}, {627, 566}, {648, 568}, {670, 571}, {690, 568}, {709, 563}, {732, 553}, {747, 531}, {754, 509},
};
constexpr Vec2 kSoapFoamAt[BathView::kSoapFoam] = {
    {625, 436}, {641, 421}, {670, 418}, {709, 437}, {611, 511}, {637, 519}, {660, 523}, {701, 527},
    {725, 509}, {739, 469}, {600, 465}, {673, 450}, {659, 385}, {635, 364}, {689, 388}, {706, 371},
};
constexpr Vec2 kBodyDropAt[BathView::kBodyDrops] = {
    {633, 530}, {666, 518}, {702, 535}, {721, 517}, {609, 499}, {618, 455}, {640, 437},
    {699, 453}, {724, 453}, {671, 416}, {641, 388}, {671, 367}, {694, 382},
};
constexpr Vec2 kLegDropAt[BathView::kLegDrops] = {{597, 348}, {592, 316}, {607, 300}, {723, 361}, {735, 335}, {715, 307}};
constexpr Vec2 kTowelDropAt[BathView::kTowelDrops] = {
    {84, 498},  {109, 534}, {140, 516}, {172, 543}, {187, 519}, {210, 533}, {224, 511}, {238, 480},
    {230, 459}, {95, 453},  {116, 488}, {154, 465}, {185, 491}, {205, 475}, {185, 412}, {209, 412},
    {97, 409},  {121, 400}, {155, 377}, {130, 336}, {155, 307}, {178, 331}, {106, 288}, {142, 276},
    {174, 268}, {130, 207}, {130, 143}, {182, 208}, {185, 150}, {211, 301}, {214, 249}, {101, 241},
};
// In the coordinates of the boy in the tub: they travel with him.
constexpr Vec2 kBoyDropAt[BathView::kBoyDrops] = {
    {17, 432},  {40, 466},  {73, 450},  {105, 477}, {120, 454}, {144, 466}, {158, 445}, {171, 414},
    {164, 394}, {27, 387},  {49, 419},  {118, 423}, {136, 407}, {32, 342},  {55, 333},  {85, 396},
    {117, 342}, {142, 341}, {88, 306},  {62, 263},  {111, 261}, {39, 220},  {33, 175},  {89, 237},
    {109, 199}, {145, 233}, {151, 177}, {67, 139},  {112, 137}, {65, 75},   {120, 82},  {53, 332},
};
// Where the bubbles end their flight from kBubblesFrom, and the centre of their wobble afterwards.
constexpr Vec2 kBubbleAt[BathView::kBubbles] = {{223, 519}, {383, 401}, {856, 583}, {968, 430}, {489, 541}};
constexpr Vec2 kPowderAt[BathView::kPowderSpots] = {{148, 274}, {158, 324}};

// --- pointers
constexpr Vec2 kPressOffset{-5, 0};
constexpr Vec2 kBoyOffset{20, -40};
constexpr Vec2 kShowerOffset{-10, 0};
constexpr Vec2 kToolOffset{20, -20};
constexpr Vec2 kSoapOffset{10, -20};
constexpr Vec2 kGelTarget{694, 309};
constexpr Vec2 kBodyTarget{670, 437};
constexpr Vec2 kLiftFrom{695, 453};

// --- rub sounds, by step
struct StepSound {
    // A null file means the step makes no rubbing sound, and stepSound() then does nothing.
    const char* file;
    float resetAfter;
};
constexpr StepSound kNoSound{nullptr, 0.0f};
constexpr StepSound kShowerSound{"shower.mp3", 3.11f};
// Indexed by step, with one entry for each of 0 to kLastStep. The shower sound sits at 5, 7, 9 and
// 12, the same four steps that rinse() handles.
constexpr StepSound kStepSounds[BathView::kLastStep + 1] = {
    kNoSound,     kNoSound,   kNoSound,     kNoSound,     kNoSound,  kShowerSound,
    {"shampoo_use.mp3", 1.0f}, kShowerSound, {"Spa_soap rub.mp3", 1.28f}, kShowerSound, {"brushing.mp3", 0.48f},
    {"sponge.mp3", 1.0f}, kShowerSound, kNoSound, kNoSound, kNoSound, {"towel_rub.mp3", 0.45f}, kNoSound,
};
constexpr const char* kWaterFill = "water_fill.mp3";
constexpr float kWaterFillReset = 4.0f;

// --- timings
constexpr float kMove = 0.5f;
// Longer than kMove, so a tool sent home by toolDone() arrives after 0.5 s and the step ends 0.5 s
// after that.
constexpr float kStepAfter = 1.0f;
// As long as the trip home in releaseHome().
constexpr float kReleaseLock = 0.5f;
// Equal to kMove as well: showHint() reads the items' present positions, so a pointer computed
// earlier would aim at an item still on its way.
constexpr float kReshowDelay = 0.5f;
// The three delayed calls all run on this layer, so each has a tag of its own.
constexpr int kReshowTag = 0x5A71;
constexpr int kBubblesReadyTag = 0x5A72;
constexpr int kBrushDoneTag = 0x5A73;

// Taps: 20 loops of two 0.1 s frames, the 4 s of the water's run.
constexpr float kTapFrame = 0.1f;
constexpr unsigned kTapLoops = 20;
constexpr float kFill = 4.0f;
// The water rises in two runs: from 214 to 268 with the cold tap, then from there to 305 with the
// hot one.
constexpr Vec2 kWaterLow{649, 214};
constexpr Vec2 kWaterCold{671, 268};
constexpr Vec2 kWaterHot{673, 305};
constexpr float kHotFade = 0.5f;

// Gel: two pours over the tub, then home.
constexpr Vec2 kPourAt[2] = {{909, 407}, {588, 394}};
constexpr float kGelTilt = -40.0f;
constexpr float kPourPause = 0.5f;
// The 0.5 s flight to the pour place plus two pour frames of 0.1 s, so the drop appears as the
// pour ends. Changing kMove or the pour animation means changing this too.
constexpr float kDropWait = 0.7f;
constexpr Vec2 kGelDropFrom[2] = {{840, 422}, {519, 408}};
constexpr Vec2 kGelDropTo[2] = {{841, 326}, {515, 319}};
constexpr float kFoamWait = 2.9f;

// Toys in the tub.
constexpr float kFloatSwing = 50.0f;
constexpr float kFloatHalf = 2.0f;
constexpr unsigned kFloatRounds = 3;
constexpr float kSpin = 720.0f;
constexpr float kSpinTime = 2.0f;

// Shower, shampoo, soap and the rest.
constexpr Vec2 kShowerHeadOffset{20, 0};
// Measured from the finger, while the shower itself is drawn at kShowerHeadOffset. The probe thus
// lies 50 right of the tool's position and 50 above it, in design units.
constexpr Vec2 kShowerHitOffset{70, 50};
// Shapes the square probe into a narrow, tilted strip that stands for the jet of water.
constexpr float kShowerHitScaleX = 0.1f, kShowerHitScaleY = 1.6f, kShowerHitTurn = -20.0f;
constexpr Vec2 kShampooPourAt{585, 573};
constexpr float kShampooWait = 0.8f;
// Covers the bottle's whole trip: 0.5 s there, 0.8 s of pouring and 0.5 s back make 1.8 s.
constexpr float kShampooLock = 2.0f;
constexpr Vec2 kBlobTo{669, 577};
constexpr Vec2 kMassageFrom{628, 560}, kMassageTo{705, 567};
constexpr float kMassageDelay = 0.1f;
// Set as the blob's tag once the bottle is home again. It splits step 6 in two: before it a drag
// carries the bottle, after it a drag massages the hair.
constexpr int kPouredTag = 2;
// A spot climbs from 0 to 250 in 50 moves of 5, and the 51st sets it to 255 and counts it. As only
// values below 250 are added to, the sum stays within a byte.
constexpr std::uint8_t kShampooStep = 5, kShampooFullAt = 250;
// A spot goes 0, 20, up to 240 in 12 moves, and the 13th sets 255 and counts it. The largest value
// that is still added to is 234, which gives 254, so the byte can't wrap.
constexpr std::uint8_t kSoapStep = 20, kSoapFullAt = 235;
constexpr std::uint8_t kRinseStep = 5;
constexpr Vec2 kSoapOnFinger{0, 20};
constexpr Vec2 kBrushOnFinger{-20, -30};
// The leg foam grows by 1 a move, so it takes 250 moves to get here and one more to finish.
constexpr std::uint8_t kLegFoamFullAt = 250;
constexpr float kLegGone = 3.0f;

// Ball and bubbles.
constexpr float kBallJump = 1.0f, kBallJumpHeight = 200.0f;
constexpr int kBallJumps = 2;
// The fifth bubble starts after 5 x 0.3 = 1.5 s and lands at 2.5 s, so 2.8 s leaves a short
// margin. More bubbles or a longer flight need a larger kBubblesReadyAfter.
constexpr float kBubbleEvery = 0.3f, kBubbleFlight = 1.0f, kBubblesReadyAfter = 2.8f;
constexpr float kWobble = 0.5f;
constexpr Vec2 kWobbleOdd{-5, 5}, kWobbleEven{5, -5};
constexpr float kPop = 0.5f;

// Out, towel, powder.
constexpr float kLiftLock = 0.6f;
constexpr float kSmallHit = 0.4f;
constexpr Vec2 kPowderHitOffset{-60, 0};
// The puff fades in, then down to opacity 1 and not to 0, because 0 is how dust() knows a spot
// that hasn't been powdered.
constexpr float kPuffIn = 0.5f, kPuffOut = 1.0f;
constexpr float kPowderPause = 0.5f;

void say(const char* line) { TextToSpeechController::text_To_Speech(line, strVocalLang); }

void playOnce(const char* file) { pf::Audio::get().playEffect(file, false); }

std::string plainToolPicture(int k) { return kit::numbered("BV_Tool", static_cast<std::size_t>(k)); }

// False for the sponge and the brush, which keep one picture. The code that lays a tool down asks
// this first, so a null name is not passed on as a texture.
bool hasInUsePicture(int k) { return kToolInfo[k - 1].inUse != nullptr; }

} // namespace

pf::Scene* BathView::createScene() { return kit::createScene<BathView>(); }

BathView* BathView::create() { return kit::create<BathView>(); }

// Design coordinates, not screen ones. k runs from 1 to kTools, and nothing here checks it.
pf::Vec2 BathView::toolHome(int k) { return kToolInfo[k - 1].home; }

pf::Sprite* BathView::add(const char* picture, Vec2 point, int z)
{
    // The point is in design units and gets scaled by `design`, so `design` has to be read before
    // the first call.
    return kit::placeSprite(this, picture, point, z, design);
}

bool BathView::init()
{
    if (!pf::Layer::init())
        return false;
    // Comes before any add(), since each placement and scale below depends on these factors.
    design = kit::readDesignFactors();
    kit::storeRectAdsOff();
    kit::listenForKeys(this);
    scaleX = design.scaleX;
    scaleY = design.scaleY;
    scale = design.scale;
    // Fills panel, particle and hint. It has to run before frame.setup(), which is handed `hint`.
    kit::addKitLayers(this, panel, particle, hint);
    kit::beginScreen(this, {.screenName = "BathView", .storeRectAds = false, .keyListener = false});

    background = add("BathView_Bg.png", {683, 384}, 0);
    add("BV_Stand.png", {690, 674}, 0);
    add("BV_Carpet.png", {1193, 159}, 0);
    // A sprite apart from the ball, so it can vanish while the ball is held and return if the ball
    // is sent back.
    ballShadow = add("BV_Toy2Shadow.png", {1192, 155}, 0);
    for (int i = 0; i < kToys; ++i)
        toys[i] = add(kit::numbered("BV_Toy", static_cast<std::size_t>(i + 1)).c_str(), kToyAt[i], 0);
    // A toy dropped in the tub isn't kept there: it flies to its copy and hides while the copy
    // shows. The copies use z 1, above the tub's back part at z 0.
    for (int i = 0; i < kToys; ++i) {
        toysInTub[i] = add(kit::numbered("BV_Toy", static_cast<std::size_t>(i + 1)).c_str(), kToyInTubAt[i], 1);
        toysInTub[i]->setVisible(false);
    }
    // Both the boat and its copy get a spinner. The name is how dropToy() finds the one on the
    // copy again.
    for (pf::Sprite* boat : {toys[2], toysInTub[2]}) {
        pf::Sprite* spinner = pf::Sprite::create("BV_Toy3_1.png");
        spinner->setPosition(kSpinnerAt);
        spinner->setName("spinner");
        boat->addChild(spinner);
    }
    splash = pf::ParticleSystem::create("water_splash_01.plist");
    splash->setScale(scaleX, scaleY);
    splash->setPosition(at({669, 289}));
    // Made ready but silent; the ball's landing restarts it with resetSystem().
    splash->stopSystem();
    addChild(splash, 1);
    add("BV_Tap.png", {678, 373}, 0);
    coldTap = add("BV_BlueTap1.png", {655, 493}, 0);
    hotTap = add("BV_RedTap1.png", {689, 492}, 0);
    // The tub comes as two pictures at the same place: the boy, the water and the foam at z 0 lie
    // between this one and the front at z 1.
    add("BV_Tub1.png", {671, 243}, 0);
    add("BV_Tub2.png", {671, 243}, 1);

    const auto blinking = [](pf::Sprite* boy) {
        pf::Sprite* lids = pf::Sprite::create("BV_CharEB.png");
        lids->setPosition(kEyelidsAt);
        lids->setVisible(false);
        boy->addChild(lids);
        // A blink is no move: the boy stays pickable.
        kit::catchTheEye(lids, pf::RepeatForever::create(pf::Sequence::create(
                                   pf::DelayTime::create(3.0), pf::Show::create(), pf::DelayTime::create(0.2), pf::Hide::create())));
    };
    // Hidden until step 2 ends, but its position is already used as the target of the boy's drag
    // and of the pointer.
    boyInTub = add("BV_Char.png", kBoyInTubAt, 0);
    boyInTub->setVisible(false);
    blinking(boyInTub);
    kit::declareHitArea(boyInTub, "boy in the tub");
    // Places a group of spots at opacity 0 rather than hiding them. The rub and rinse code reads
    // that 0 as "not begun", so these spots must not start out with any other value.
    const auto spots = [this](auto& sprites, const Vec2* points, const char* picture) {
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            sprites[i] = add(picture, points[i], 0);
            sprites[i]->setOpacity(0);
        }
    };
    spots(hairDrops, kHairDropAt, "BV_Drops.png");
    // Also marks the head: the shampoo bottle pours when it meets this sprite, and the hair
    // pointers aim at its position even while it is hidden.
    shampooBlob = add("BV_ShampooDrop.png", {654, 609}, 0);
    shampooBlob->setVisible(false);
    kit::declareHitArea(shampooBlob, "head");
    spots(shampooFoam, kShampooFoamAt, "BV_Foam.png");
    for (pf::Sprite* foam : shampooFoam)
        foam->setScale(0.6f * scaleX, 0.6f * scaleY);
    shampooFoam.back()->setFlippedX(true);
    spots(soapFoam, kSoapFoamAt, "BV_Foam2.png");
    spots(bodyDrops, kBodyDropAt, "BV_Drops.png");
    tubWater = add("BV_Water1.png", {667, 282}, 0);
    tubWater->setVisible(false);
    tapStream = add("BV_TapWater.png", {709, 395}, 0);
    tapStream->setVisible(false);
    hotWater = add("BV_HotWater.png", {684, 390}, 0);
    hotWater->setOpacity(0);
    waterFoam = add("BV_WaterFoam.png", {667, 319}, 0);
    waterFoam->setOpacity(0);
    leg = add("BV_Leg.png", {660, 323}, 0);
    leg->setVisible(false);
    legDirt = add("BV_LegDirt.png", {664, 321}, 0);
    legDirt->setVisible(false);
    legFoam = add("BV_LegFoam.png", {667, 330}, 0);
    legFoam->setOpacity(0);
    spots(legDrops, kLegDropAt, "BV_Drops.png");
    add("BV_Tool5Stand.png", {260, 586}, 0);
    add("BV_Tool7Stand.png", {1168, 528}, 0);
    for (int k = 1; k <= kTools; ++k)
        tools[static_cast<std::size_t>(k - 1)] = add(plainToolPicture(k).c_str(), toolHome(k), 0);
    // A separate sprite from the boy in the tub. Steps 2 and 15 swap the visibility of the two
    // instead of moving one boy about.
    boyOutside = add("BV_Char.png", kBoyOutsideAt, 1);
    blinking(boyOutside);
    for (int i = 0; i < kPowderSpots; ++i) {
        powderSpots[i] = add(kit::numbered("BV_Powder", static_cast<std::size_t>(i + 1)).c_str(), kPowderAt[i], 1);
        powderSpots[i]->setOpacity(0);
    }
    // Hidden, not transparent, unlike the other spots: towel() takes opacity 0 to mean already
    // wiped, so these have to keep theirs.
    for (int i = 0; i < kTowelDrops; ++i) {
        towelDrops[i] = add("BV_Drops.png", kTowelDropAt[i], 1);
        towelDrops[i]->setVisible(false);
    }
    for (int i = 0; i < kBoyDrops; ++i) {
        boyDrops[i] = kit::placeSprite(boyInTub, "BV_Drops.png", kBoyDropAt[i], 2, design);
        boyDrops[i]->setVisible(false);
    }
    gelDrop = add("BV_Tool1Drop.png", kParked, 1);
    gelDrop->setVisible(false);
    // An unseen probe that the shower, the towel and the powder move and resize before each hit
    // test, so that the effective area can differ from the tool's picture.
    hitPoint = add("DummyDot.png", kParked, -1);
    hitPoint->setVisible(false);
    showerWater = pf::ParticleSystem::create("showerParticles.plist");
    showerWater->setScale(-scaleX, scaleY);
    showerWater->setPosition(kShowerWaterAt);
    showerWater->stopSystem();
    // As a child of the shower it follows the tool by itself, which is why its position is given
    // in the tool's own coordinates and not through at().
    tool(kShower)->addChild(showerWater);
    for (int i = 0; i < kBubbles; ++i) {
        bubbles[i] = add("BV_Bubble.png", kBubblesFrom, kBubbleZ);
        // Scale 0 keeps the bubbles out of sight until bubbleComeEffect() grows them.
        bubbles[i]->setScale(0.0f);
    }

    // The frame gets a pointer to `step`, so both work on one number. dropToy() writes it directly
    // as well, when the ball lands.
    frame.setup({.scene = this, .hint = hint, .speaker = background, .busy = background, .step = &step,
                 .showHint = [this] { showHint(); }});
    frame.setInstructions(kInstructions);
    step = 0;
    showHint();
    kit::listenForTouches(this);
    return true;
}

// --- pointers

void BathView::showHint()
{
    // Reached several times within a step: after a missed drop, when a tap has run, or when one of
    // two toys is placed. The pointers are computed afresh from where the items are now.
    frame.speakOnce();
    const auto toolAt = [this](int k, Vec2 offset) { return tool(k)->getPosition() + offset; };
    const Vec2 head = shampooBlob->getPosition() + kBoyOffset;
    const Vec2 outside = boyOutside->getPosition() + kBoyOffset;
    switch (step) {
    case 0: frame.pressAt(coldTap->getPosition() + kPressOffset); break;
    case 1: frame.pressAt(hotTap->getPosition() + kPressOffset); break;
    case 2: frame.slide(outside, boyInTub->getPosition() + kBoyOffset); break;
    case 3: frame.slide(toolAt(kGel, {}), at(kGelTarget)); break;
    case 4:
        // The last argument is true for a toy that is already dropped, since dropToy() sets its
        // opacity to 250, and such a toy gets no arrow. The ball and the bubbles below use the
        // same mark.
        frame.arrowOver(1, toys[0]->getPosition(), toys[0]->getOpacity() == 250);
        frame.arrowOver(3, toys[2]->getPosition(), toys[2]->getOpacity() == 250);
        break;
    case 5:
    case 7: frame.slide(toolAt(kShower, kShowerOffset), head); break;
    case 6: frame.slide(toolAt(kShampoo, {}), head); break;
    case 8: frame.slide(toolAt(kSoap, kSoapOffset), at(kBodyTarget)); break;
    case 9: frame.slide(toolAt(kShower, kShowerOffset), at(kBodyTarget)); break;
    case 10: frame.slide(toolAt(kBrush, kToolOffset), at(kBodyTarget)); break;
    case 11: frame.slide(toolAt(kSponge, kToolOffset), leg->getPosition() + kBoyOffset); break;
    case 12: frame.slide(toolAt(kShower, kShowerOffset), leg->getPosition() + kBoyOffset); break;
    case 13: frame.arrowOver(2, toys[1]->getPosition(), toys[1]->getOpacity() == 250); break;
    case 14:
        for (int i = 0; i < kBubbles; ++i)
            frame.arrowOver(i + 1, bubbles[i]->getPosition(), bubbles[i]->getOpacity() == 250);
        break;
    // Starts from a fixed point on the body instead of a sprite's position, as the boy himself is
    // what has to be dragged.
    case 15: frame.slide(at(kLiftFrom), outside); break;
    case 16: frame.slide(toolAt(kTowel, kToolOffset), outside); break;
    case 17: frame.slide(toolAt(kPowder, kToolOffset), outside); break;
    default: break;
    }
}

void BathView::hideHint() { frame.hideHint(); }

void BathView::resetSnd(float) { frame.resetSnd(); }

// Silences only: every timed step of the bath runs as an action, and a
// pointer due after a missed drop is an action too, so nothing is lost.
void BathView::onKeyReleased(int keyCode, pf::Event*) { frame.onBackKey(keyCode); }

void BathView::hideAllDrops()
{
    // Called as the boy is lifted. Hair and body drops are children of the layer and would hang
    // over the tub, so they give way to the drops attached to him. Only visibility changes: the
    // opacities, and with them which drops were wetted, survive for showAllDrops().
    for (pf::Sprite* d : boyDrops)
        d->setVisible(true);
    for (pf::Sprite* d : hairDrops) {
        d->setVisible(false);
        d->setLocalZOrder(1);
    }
    for (pf::Sprite* d : bodyDrops) {
        d->setVisible(false);
        d->setLocalZOrder(1);
    }
}

void BathView::showAllDrops()
{
    // The reverse swap, used when the boy is let go short of the floor and is back in the tub.
    // Drops that the shower missed are still at opacity 0 and stay unseen.
    for (pf::Sprite* d : boyDrops)
        d->setVisible(false);
    for (pf::Sprite* d : hairDrops) {
        d->setVisible(true);
        d->setLocalZOrder(0);
    }
    for (pf::Sprite* d : bodyDrops) {
        d->setVisible(true);
        d->setLocalZOrder(0);
    }
}

// --- picks

bool BathView::canPick(const pf::Sprite* item, Vec2 point) const
{
    return frame.canPick(item, point);
}

bool BathView::canPickTool(int k, Vec2 point) const
{
    // The test for 255 shuts out the gel and the powder once they are used, as pourGel() and
    // dustSpot() leave them at 250.
    return tool(k)->getOpacity() == 255 && canPick(tool(k), point);
}

void BathView::pickTool(int k)
{
    hideHint();
    // Comes before the tool moves: releases rely on what the frame notes here, the drag flag and,
    // for the boys and toys, frame.home.
    frame.hold(tool(k));
    tool(k)->setLocalZOrder(kDraggedZ);
    if (hasInUsePicture(k))
        tool(k)->setTexture(kToolInfo[k - 1].inUse);
}

void BathView::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    switch (step) {
    case 0:
    case 1: {
        pf::Sprite* tap = step == 0 ? coldTap : hotTap;
        // The stream's animation lasts for the whole 4 s run, so taps during the filling are
        // ignored and the tap can only be closed afterwards.
        if (Core::holds(tap, point) && Core::isIdle(tapStream))
            touchTap(step == 1);
        return;
    }
    case 2:
        if (canPick(boyOutside, point)) {
            hideHint();
            frame.hold(boyOutside);
        }
        return;
    case 3:
        if (canPickTool(kGel, point)) {
            pickTool(kGel);
            // Only the gel is tilted when picked; pourGel() turns it upright again at the end of
            // its trip.
            tool(kGel)->setRotation(kGelTilt);
        }
        return;
    case 4:
        // Toys 1 and 3 can be placed in either order. The ball, toy 2, waits for step 13.
        for (int index : {1, 3}) {
            if (toys[index - 1]->isVisible() && canPick(toys[index - 1], point)) {
                pickToy(index, point);
                return;
            }
        }
        return;
    case 5:
    case 7:
    case 9:
    case 12:
        if (canPickTool(kShower, point)) {
            pickTool(kShower);
            showerWater->resetSystem();
        }
        return;
    case 6:
        if (canPickTool(kShampoo, point))
            pickTool(kShampoo);
        return;
    case 8:
    case 10:
    case 11:
    case 16: {
        const int k = step == 8 ? kSoap : step == 10 ? kBrush : step == 11 ? kSponge : kTowel;
        if (canPickTool(k, point))
            pickTool(k);
        return;
    }
    case 13:
        if (toys[1]->isVisible() && canPick(toys[1], point))
            pickToy(2, point);
        return;
    case 14:
        // Bubbles still in flight can't be popped; bubbleMoveEffect() opens this gate.
        if (bubblesReady)
            popBubble(point);
        return;
    case 15:
        if (canPick(boyInTub, point)) {
            hideHint();
            // Done on pick-up, before the first move, so that no drop is left behind in the air.
            hideAllDrops();
            frame.hold(boyInTub);
        }
        return;
    case 17:
        if (canPickTool(kPowder, point)) {
            pickTool(kPowder);
            // A dusted spot is at 1 or fading, never 0 again: it keeps no arrow.
            for (int i = 0; i < kPowderSpots; ++i)
                frame.arrowOver(i + 1, powderSpots[i]->getPosition(), powderSpots[i]->getOpacity() != 0);
        }
        return;
    default:
        return;
    }
}

void BathView::touchTap(bool hot)
{
    hideHint();
    // Each tap needs two touches. With state 0 the first opens it, the state turns 1 when the
    // water has run, and the second touch closes it and ends the step.
    int& state = hot ? hotTapState : coldTapState;
    pf::Sprite* tap = hot ? hotTap : coldTap;
    if (state == 1) {
        if (hot) {
            hotWater->runAction(pf::FadeOut::create(kHotFade));
            tap->setTexture("BV_RedTap1.png");
        } else {
            tap->setTexture("BV_BlueTap1.png");
        }
        tapStream->setVisible(false);
        // Run on the stream, the node that onTouchesBegan() checks for idleness, so the closing is
        // tied to the same check as the filling.
        tapStream->runAction(pf::CallFunc::create([this] { frame.followUp(); }));
        return;
    }
    tubWater->setVisible(true);
    // Only the cold run sets the starting height. The hot run goes on from where the cold one left
    // the water.
    if (!hot)
        tubWater->setPosition(at(kWaterLow));
    tubWater->runAction(pf::MoveTo::create(kFill, at(hot ? kWaterHot : kWaterCold)));
    frame.rubSound(kWaterFill, kWaterFillReset, true);
    tap->setTexture(hot ? "BV_RedTap2.png" : "BV_BlueTap2.png");
    if (hot)
        hotWater->runAction(pf::FadeIn::create(kHotFade));
    tapStream->setVisible(true);
    pf::Animation water;
    water.frames = {"BV_TapWater2.png", "BV_TapWater.png"};
    water.delayPerFrame = kTapFrame;
    water.loops = kTapLoops;
    // `state` is a reference to a member, so the capture stays valid after this method returns,
    // for as long as the view lives.
    tapStream->runAction(pf::Sequence::create(pf::Animate::create(water), pf::CallFunc::create([this, &state] {
                                                  state = 1;
                                                  showHint();
                                                  say(kCloseTheTap);
                                              })));
}

void BathView::pickToy(int index, Vec2)
{
    pf::Sprite* toy = toys[index - 1];
    hideHint();
    // Points at the place in the tub where the toy belongs, while the finger holds the toy.
    hint->pressHint(0.0f, toysInTub[index - 1]->getPosition() + kPressOffset);
    frame.hold(toy);
    // The move and release code reads this to know which toy is meant. It keeps its value after
    // the drop, which is why those places check it against the step.
    draggedToyIndex = index;
    if (index == 2)
        ballShadow->setVisible(false);
    toy->setLocalZOrder(kDraggedZ);
}

// --- moves

void BathView::stepSound()
{
    // Keeps the table lookup in range should `step` lie outside 0 to kLastStep.
    if (step < 0 || step > kLastStep)
        return;
    const StepSound& s = kStepSounds[step];
    if (s.file)
        frame.rubSound(s.file, s.resetAfter);
}

void BathView::stopRubSound() { frame.resetSnd(); }

void BathView::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    // `dragging` is the switch for all the work below. Each finishing branch clears it, so later
    // moves of the same touch can't finish the step twice.
    if (kit::exitGuard() || !frame.dragging)
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    switch (step) {
    case 2: boyOutside->setPosition(point); return;
    case 3:
        tool(kGel)->setPosition(point);
        // The pour starts as soon as the bottle touches the water; no release is needed.
        if (Core::meets(tool(kGel), tubWater))
            pourGel();
        return;
    case 4:
    case 13:
        // Guards against a toy number left over from step 4: in step 13 only number 2 may move, so
        // a stale 1 or 3 moves nothing.
        if ((step == 4 && (draggedToyIndex == 1 || draggedToyIndex == 3)) || (step == 13 && draggedToyIndex == 2))
            toys[draggedToyIndex - 1]->setPosition(point);
        return;
    case 6:
        if (shampooBlob->getTag() == kPouredTag) {
            rubShampoo(point);
            return;
        }
        tool(kShampoo)->setPosition(point);
        stepSound();
        if (Core::meets(tool(kShampoo), shampooBlob))
            pourShampoo();
        return;
    case 5:
    case 7:
    case 9:
    case 12:
        // Must come before rinse(), which tests the spots against the probe that showerDrag() has
        // just placed.
        showerDrag(point);
        rinse(point);
        return;
    case 8: rubSoap(point); return;
    case 10: brush(point); return;
    case 11: sponge(point); return;
    case 15:
        boyInTub->setPosition(point);
        boyInTub->setLocalZOrder(1);
        return;
    case 16: towel(point); return;
    case 17: dust(point); return;
    default: return;
    }
}

void BathView::pourGel()
{
    // Stops further moves from pouring again and makes the coming release do nothing, so the
    // bottle's flight isn't cut across by releaseHome().
    frame.dragging = false;
    pf::Sprite* gel = tool(kGel);
    // Marks the gel as used up; canPickTool() refuses it from here on.
    gel->setOpacity(250);
    pf::Animation pour;
    pour.frames = {"BV_Tool1Use1.png", "BV_Tool1Use2.png"};
    pour.delayPerFrame = 0.1f;
    // Timeline: 0.5 s flight, 0.2 s pour and 0.5 s pause, twice over, then 0.5 s home. The step
    // ends at about 2.9 s, when the bottle is back.
    gel->runAction(pf::Sequence::create(
        {pf::MoveTo::create(kMove, at(kPourAt[0])), pf::Animate::create(pour), pf::DelayTime::create(kPourPause),
         pf::MoveTo::create(kMove, at(kPourAt[1])), pf::Animate::create(pour), pf::DelayTime::create(kPourPause),
         pf::MoveTo::create(kMove, at(toolHome(kGel))), pf::RotateTo::create(0.0, 0.0f), pf::CallFunc::create([this] {
             tool(kGel)->setLocalZOrder(0);
             tool(kGel)->setTexture("BV_Tool1.png");
             frame.followUp();
         })}));
    // Runs beside the bottle's sequence with matching times: the drop falls from 0.7 s to 1.2 s,
    // and again from 1.9 s to 2.4 s.
    std::vector<pf::Action*> drops;
    for (int i = 0; i < 2; ++i) {
        drops.push_back(pf::DelayTime::create(kDropWait));
        drops.push_back(pf::Show::create());
        drops.push_back(pf::Place::create(at(kGelDropFrom[i])));
        drops.push_back(pf::MoveTo::create(kMove, at(kGelDropTo[i])));
        drops.push_back(pf::CallFunc::create([] { playOnce("5.drop.mp3"); }));
        drops.push_back(pf::Hide::create());
    }
    gelDrop->runAction(pf::Sequence::create(drops));
    waterFoam->runAction(pf::Sequence::create(pf::DelayTime::create(kFoamWait), pf::FadeIn::create(kMove)));
}

void BathView::pourShampoo()
{
    // The drag stops while the bottle pours and is switched on again by the callback below, after
    // the tag is set. From then on onTouchesMoved() sends moves to rubShampoo(), with no tool in
    // hand.
    frame.dragging = false;
    frame.lock(kShampooLock);
    tool(kShampoo)->runAction(pf::Sequence::create(
        pf::MoveTo::create(kMove, at(kShampooPourAt)), pf::DelayTime::create(kShampooWait),
        pf::MoveTo::create(kMove, at(toolHome(kShampoo))), pf::RotateTo::create(0.0, 0.0f), pf::CallFunc::create([this] {
            tool(kShampoo)->setLocalZOrder(0);
            tool(kShampoo)->setTexture("BV_Tool2.png");
            shampooBlob->setTag(kPouredTag);
            frame.dragging = true;
        })));
    // The blob shows after 0.5 s, when the bottle is over the head, and has slid into the hair by
    // 1.0 s. The massage pointer therefore comes before the rubbing is let in at 1.8 s.
    shampooBlob->runAction(pf::Sequence::create(
        pf::DelayTime::create(kMove), pf::Show::create(), pf::MoveTo::create(kMove, at(kBlobTo)),
        pf::CallFunc::create([this] {
            playOnce("shampoo_pour.mp3");
            hint->OneWayHint(kMassageDelay, at(kMassageFrom), at(kMassageTo));
            say(kMassageOnHair);
        })));
}

void BathView::rubShampoo(Vec2 point)
{
    stepSound();
    // A move works on all spots under the finger, so overlapping ones fill together. A spot at 255
    // is skipped, which keeps it from being counted twice.
    for (pf::Sprite* spot : shampooFoam) {
        if (spot->getOpacity() == 255 || !Core::holds(spot, point))
            continue;
        if (spot->getOpacity() < kShampooFullAt) {
            spot->setOpacity(static_cast<std::uint8_t>(spot->getOpacity() + kShampooStep));
            continue;
        }
        spot->setOpacity(255);
        ++shampooCounter;
    }
    // The counter is left at kShampooFoam on purpose of the rinse: step 7 counts on from there.
    if (shampooCounter < kShampooFoam)
        return;
    hideHint();
    // The finishing touch may have begun on the bottle, and its release no
    // longer reaches the bottle: it rests now.
    tool(kShampoo)->setLocalZOrder(0);
    tool(kShampoo)->setTexture(plainToolPicture(kShampoo));
    shampooBlob->setVisible(false);
    shampooBlob->setScale(0.0f);
    particle->showParticle(background->getPosition(), false, 0.0f);
    // Needed before the delayed end of the step. The counter stays at its limit, so with the drag
    // still on, each further move would finish again.
    frame.dragging = false;
    endStepLater();
}

void BathView::rubSoap(Vec2 point)
{
    tool(kSoap)->setPosition(point + at(kSoapOnFinger));
    stepSound();
    // Foam grows under the finger, not under the soap, which is drawn a little above it.
    for (pf::Sprite* spot : soapFoam) {
        if (spot->getOpacity() == 255 || !Core::holds(spot, point))
            continue;
        if (spot->getOpacity() < kSoapFullAt) {
            spot->setOpacity(static_cast<std::uint8_t>(spot->getOpacity() + kSoapStep));
            continue;
        }
        spot->setOpacity(255);
        ++soapCounter;
    }
    if (soapCounter < kSoapFoam)
        return;
    stopRubSound();
    particle->showParticle(background->getPosition(), false, 0.0f);
    // Same guard as in rubShampoo(): soapCounter stays full and step 9 goes on counting from it.
    frame.dragging = false;
    toolDone(kSoap);
    endStepLater();
}

void BathView::showerDrag(Vec2 point)
{
    tool(kShower)->setPosition(point + at(kShowerHeadOffset));
    // Set on each move because the towel and the powder give the same probe another size.
    hitPoint->setScale(kShowerHitScaleX * scaleX, kShowerHitScaleY * scaleY);
    hitPoint->setRotation(kShowerHitTurn);
    hitPoint->setPosition(point + at(kShowerHitOffset));
    stepSound();
}

// What the shower does in each of its four steps: wet the hair, rinse the
// shampoo, rinse the soap, rinse the leg.
void BathView::rinse(Vec2)
{
    // Thins each spot under the jet by 5 a move: 255 falls to 5 in 50 moves, and the 51st sets 0
    // and counts it. The test for more than 5 keeps the byte from wrapping below zero, and spots
    // at 0 are skipped so they count once.
    const auto fadeOff = [this](auto& spots, int& counter) {
        for (pf::Sprite* spot : spots) {
            if (spot->getOpacity() == 0 || !Core::meets(spot, hitPoint))
                continue;
            if (spot->getOpacity() > kRinseStep) {
                spot->setOpacity(static_cast<std::uint8_t>(spot->getOpacity() - kRinseStep));
                continue;
            }
            spot->setOpacity(0);
            ++counter;
        }
    };
    // Water runs down: the first dry drop under the shower shows.
    const auto wetFirst = [this](auto& drops) -> bool {
        for (pf::Sprite* drop : drops) {
            if (drop->getOpacity() == 0 && Core::meets(drop, hitPoint)) {
                drop->setOpacity(255);
                return true;
            }
        }
        return false;
    };
    // Shared end of steps 7, 9 and 12. It clears the drag before the delayed parts start, so it
    // runs once a step.
    const auto finish = [this](Vec2 burstAt) {
        stopRubSound();
        particle->showParticle(burstAt, false, 0.0f);
        showerWater->stopSystem();
        frame.dragging = false;
        toolDone(kShower);
        endStepLater();
    };
    switch (step) {
    // At most one drop a move, so wetting the hair takes at least kHairDrops moves. This step
    // doesn't use finish(): it ends as soon as the shower is home, with no star burst.
    case 5:
        if (wetFirst(hairDrops))
            ++hairDropCounter;
        if (hairDropCounter < kHairDrops)
            return;
        stopRubSound();
        showerWater->stopSystem();
        frame.dragging = false;
        frame.lock(kStepAfter);
        tool(kShower)->runAction(pf::Sequence::create(pf::MoveTo::create(kMove, at(toolHome(kShower))),
                                                      pf::RotateTo::create(0.0, 0.0f), pf::CallFunc::create([this] {
                                                          tool(kShower)->setLocalZOrder(0);
                                                          tool(kShower)->setTexture("BV_Tool5.png");
                                                          frame.followUp();
                                                      })));
        return;
    case 7:
        fadeOff(shampooFoam, shampooCounter);
        // The counter came in at kShampooFoam from the massage, and the rinse adds one for each
        // spot cleared. With ten spots it starts at 10 and ends at 20.
        if (shampooCounter >= 2 * kShampooFoam)
            finish(background->getPosition());
        return;
    case 9:
        fadeOff(soapFoam, soapCounter);
        if (soapCounter >= 2 * kSoapFoam) {
            finish(background->getPosition());
            return;
        }
        // Drops on the body are decoration here: they aren't counted, and the step ends when the
        // soap is gone even if some are still dry.
        wetFirst(bodyDrops);
        return;
    case 12:
        if (legFoam->getOpacity() != 0 && Core::meets(legFoam, hitPoint)) {
            // Foam drops by 1 a move from 255 to 1, which is 254 moves, and the next one ends the
            // step. Testing for less than 2 catches the 1 before it is lowered.
            if (legFoam->getOpacity() < 2) {
                legFoam->setOpacity(0);
                finish(legFoam->getPosition());
                // The leg lingers for 3 s, past the 1 s after which the step ends, and its drops
                // go with it. Scale 0 removes them without touching the opacity.
                leg->runAction(pf::Sequence::create(pf::DelayTime::create(kLegGone), pf::Hide::create(),
                                                    pf::CallFunc::create([this] {
                                                        for (pf::Sprite* d : legDrops)
                                                            d->setScale(0.0f);
                                                    })));
                return;
            }
            legFoam->setOpacity(static_cast<std::uint8_t>(legFoam->getOpacity() - 1));
        }
        wetFirst(legDrops);
        return;
    default:
        return;
    }
}

void BathView::brush(Vec2 point)
{
    tool(kBrush)->setPosition(point + at(kBrushOnFinger));
    stepSound();
    // Only moves where the brush touches the boy count, so progress depends on the number of moves
    // and not on which places were brushed.
    if (!Core::meets(tool(kBrush), boyInTub))
        return;
    if (++brushCounter < kBrushMoves)
        return;
    // Cleared before the call is scheduled, so that another move in the meantime can't schedule a
    // second one.
    frame.dragging = false;
    kit::runLater(this, kBrushDoneTag, 0.0f, [this] { brushCmp(); });
}

void BathView::brushCmp(float)
{
    particle->showParticle(background->getPosition(), false, 0.0f);
    tool(kBrush)->setLocalZOrder(0);
    tool(kBrush)->runAction(pf::Sequence::create(pf::MoveTo::create(kMove, at(toolHome(kBrush))),
                                                 pf::RotateTo::create(0.0, 0.0f), pf::CallFunc::create([this] {
                                                     // The leg and its dirt show just before the step
                                                     // ends, because the next step's pointer and rubbing
                                                     // are about them. The brush needs no change of
                                                     // picture, as it has only one.
                                                     leg->setVisible(true);
                                                     legDirt->setVisible(true);
                                                     frame.followUp();
                                                 })));
}

void BathView::sponge(Vec2 point)
{
    tool(kSponge)->setPosition(point + at(kSoapOnFinger));
    stepSound();
    // The foam is rubbed by the finger's point. It starts at opacity 0 and is still tested there,
    // since transparency is only its progress.
    if (legFoam->getOpacity() == 255 || !Core::holds(legFoam, point))
        return;
    if (legFoam->getOpacity() < kLegFoamFullAt) {
        legFoam->setOpacity(static_cast<std::uint8_t>(legFoam->getOpacity() + 1));
        return;
    }
    legFoam->setOpacity(255);
    stopRubSound();
    // The dirt vanishes at the moment the foam is full, so the rinse uncovers a clean leg.
    legDirt->setScale(0.0f);
    particle->showParticle(legFoam->getPosition(), false, 0.0f);
    frame.dragging = false;
    tool(kSponge)->runAction(pf::Sequence::create(pf::MoveTo::create(kMove, at(toolHome(kSponge))),
                                                  pf::RotateTo::create(0.0, 0.0f),
                                                  pf::CallFunc::create([this] { tool(kSponge)->setLocalZOrder(0); })));
    endStepLater();
}

void BathView::towel(Vec2 point)
{
    // The towel dries where it is drawn, not under the finger.
    tool(kTowel)->setPosition(point + at(kSoapOnFinger));
    // The probe is a small square at the towel's own position, resized each move after the
    // shower's narrow strip.
    hitPoint->setPosition(tool(kTowel)->getPosition());
    hitPoint->setScale(kSmallHit);
    stepSound();
    for (pf::Sprite* drop : towelDrops) {
        if (drop->getOpacity() == 0 || !Core::meets(drop, hitPoint))
            continue;
        // One move may wipe several drops. Opacity 0 marks a wiped drop, so passing over it again
        // adds nothing.
        ++towelCounter;
        drop->setOpacity(0);
        drop->setScale(0.0f);
    }
    if (towelCounter < kTowelDrops)
        return;
    stopRubSound();
    particle->showParticle(boyOutside->getPosition(), false, 0.0f);
    frame.dragging = false;
    toolDone(kTowel);
    endStepLater();
}

void BathView::dust(Vec2 point)
{
    tool(kPowder)->setPosition(point);
    hitPoint->setPosition(point + at(kPowderHitOffset));
    hitPoint->setScale(kSmallHit);
    for (int i = 0; i < kPowderSpots; ++i) {
        // Zero means not powdered yet. The return takes one spot a move, as dustSpot() stops the
        // drag at once.
        if (powderSpots[i]->getOpacity() == 0 && Core::meets(powderSpots[i], hitPoint)) {
            dustSpot(i + 1);
            return;
        }
    }
}

void BathView::dustSpot(int i)
{
    pf::Sprite* spot = powderSpots[static_cast<std::size_t>(i - 1)];
    hint->HideMultiArrowHint(i);
    // Set at once, not left to the fade: the spot must leave 0 before the next move tests it. The
    // fades end at 1, so it can't be powdered again.
    spot->setOpacity(1);
    frame.dragging = false;
    spot->runAction(pf::Sequence::create(pf::FadeIn::create(kPuffIn), pf::FadeTo::create(kPuffOut, 1)));
    ++powderCounter;
    // After the first spot the drag pauses for 0.5 s and then goes on with the same bottle. The
    // second spot is the last one and goes on to the ending below.
    if (powderCounter == 1) {
        background->runAction(pf::Sequence::create(pf::DelayTime::create(kPowderPause), pf::CallFunc::create([this] {
                                                       frame.dragging = true;
                                                       say(kRubThePowder);
                                                   })));
        return;
    }
    pf::Sprite* powder = tool(kPowder);
    powder->setOpacity(250);
    background->runAction(pf::Sequence::create(pf::DelayTime::create(kPowderPause),
                                               pf::CallFunc::create([] { playOnce("powder.mp3"); })));
    particle->showParticle(boyOutside->getPosition(), false, 0.0f);
    powder->runAction(pf::Sequence::create(pf::DelayTime::create(kPowderPause), pf::MoveTo::create(kMove, at(toolHome(kPowder))),
                                           pf::RotateTo::create(0.0, 0.0f), pf::CallFunc::create([this] {
                                               // The powder is the last step, so it opens the
                                               // level-complete pop-up when the bottle is home and
                                               // doesn't call followUp().
                                               hint->HideAllHints();
                                               tool(kPowder)->setLocalZOrder(0);
                                               tool(kPowder)->setTexture("BV_Tool3.png");
                                               panel->fun_OpenCompletepopup();
                                           })));
}

void BathView::toolDone(int k)
{
    // Only lays the tool down. It doesn't end the step, so callers pair it with endStepLater().
    tool(k)->runAction(pf::Sequence::create(pf::MoveTo::create(kMove, at(toolHome(k))), pf::RotateTo::create(0.0, 0.0f),
                                            pf::CallFunc::create([this, k] {
                                                tool(k)->setLocalZOrder(0);
                                                if (hasInUsePicture(k))
                                                    tool(k)->setTexture(plainToolPicture(k));
                                            })));
}

void BathView::endStepLater()
{
    // Runs on the background, the node given to the frame as `busy`, and not on the tool, whose
    // own sequence ends earlier.
    background->runAction(
        pf::Sequence::create(pf::DelayTime::create(kStepAfter), pf::CallFunc::create([this] { frame.followUp(); })));
}

// --- bubbles

void BathView::bubbleComeEffect()
{
    // The waits are staggered: bubble 1 starts at 0.3 s and bubble 5 at 1.5 s. Each grows and
    // flies at the same time.
    for (int i = 0; i < kBubbles; ++i) {
        bubbles[i]->runAction(pf::Sequence::create(
            pf::DelayTime::create(kBubbleEvery * static_cast<float>(i + 1)),
            pf::Spawn::create(pf::ScaleTo::create(kBubbleFlight, scaleX, scaleY), pf::MoveTo::create(kBubbleFlight, at(kBubbleAt[i])))));
    }
    // An action, not a timer: the back key must not leave the bubbles unready for good.
    kit::runLater(this, kBubblesReadyTag, kBubblesReadyAfter, [this] { bubbleMoveEffect(); });
}

void BathView::bubbleMoveEffect(float)
{
    bubblesReady = true;
    // The pointers wait until now because they are set from the bubbles' positions, which change
    // until the last one has landed.
    showHint();
    for (int i = 0; i < kBubbles; ++i) {
        const Vec2 home = at(kBubbleAt[i]);
        // Neighbours swing in opposite directions. Each swing returns to the exact resting point,
        // so the wobble doesn't drift.
        const Vec2 swing = i % 2 == 0 ? kWobbleOdd : kWobbleEven;
        bubbles[i]->runAction(pf::RepeatForever::create(
            pf::Sequence::create(pf::MoveTo::create(kWobble, home + at(swing)), pf::MoveTo::create(kWobble, home))));
    }
}

void BathView::popBubble(Vec2 point)
{
    // The result counts from 1, with 0 for no hit, hence the - 1 below.
    const int i = kit::firstLiveHit(bubbles, point);
    if (i == 0)
        return;
    pf::Sprite* bubble = bubbles[static_cast<std::size_t>(i - 1)];
    hint->HideMultiArrowHint(i);
    playOnce("tap_baloon.mp3");
    // Marks the bubble as popped while it is still shrinking, for showHint() to leave out its
    // arrow.
    bubble->setOpacity(250);
    bubble->runAction(pf::EaseBackIn::create(pf::ScaleTo::create(kPop, 0.0f)));
    // Equality, not "at least", so the step ends on the last pop alone.
    if (++bubbleCounter == kBubbles)
        frame.followUp();
}

// --- releases

void BathView::onTouchesEnded(const pf::Touches&, pf::Event*)
{
    // A release after the work is done finds `dragging` cleared and changes nothing. Only steps 2,
    // 4, 13 and 15 have a drop target; in the others a release means the item goes home.
    if (kit::exitGuard() || !frame.dragging)
        return;
    switch (step) {
    case 2:
        if (Core::meets(boyOutside, boyInTub)) {
            frame.dragging = false;
            boyOutside->runAction(pf::Sequence::create(pf::MoveTo::create(kMove, boyInTub->getPosition()),
                                                       pf::CallFunc::create([this] {
                                                           boyInTub->setVisible(true);
                                                           boyOutside->setVisible(false);
                                                           // Put back while hidden: in step 15 he is the target
                                                           // for the lift, and the towel and powder pointers
                                                           // aim at him, so he must stand on his old place and
                                                           // not in the tub.
                                                           boyOutside->setPosition(at(kBoyOutsideAt));
                                                           frame.followUp();
                                                       }),
                                                       pf::CallFunc::create([] { playOnce("put.mp3"); })));
            return;
        }
        break;
    case 4:
    case 13:
        if (draggedToyIndex > 0 && Core::meets(toys[draggedToyIndex - 1], toysInTub[draggedToyIndex - 1])) {
            dropToy();
            return;
        }
        break;
    case 15:
        if (Core::meets(boyInTub, boyOutside)) {
            frame.dragging = false;
            frame.lock(kLiftLock);
            boyInTub->runAction(pf::Sequence::create(pf::MoveTo::create(kMove, boyOutside->getPosition()),
                                                     pf::CallFunc::create([this] {
                                                         boyInTub->setVisible(false);
                                                         boyOutside->setVisible(true);
                                                         // The wet spots appear together with the boy on the
                                                         // floor, ready for the towel in the next step.
                                                         for (pf::Sprite* d : towelDrops)
                                                             d->setVisible(true);
                                                         frame.followUp();
                                                     }),
                                                     pf::CallFunc::create([] { playOnce("put.mp3"); })));
            return;
        }
        break;
    default:
        break;
    }
    releaseHome();
}

void BathView::dropToy()
{
    const int index = draggedToyIndex;
    pf::Sprite* toy = toys[index - 1];
    pf::Sprite* copy = toysInTub[index - 1];
    hideHint();
    frame.dragging = false;
    // Marks the toy as placed at once, before it lands. The check at the end of this method and
    // the arrows in showHint() read it.
    toy->setOpacity(250);
    // The ball goes its own way: it jumps for 1 s, and then splash, sound and copy come together.
    // It sets step 14 itself, and the pointers follow later from bubbleMoveEffect(), when the
    // bubbles are ready.
    if (index == 2) {
        toy->runAction(pf::Sequence::create(pf::JumpTo::create(kBallJump, copy->getPosition(), kBallJumpHeight, kBallJumps),
                                            pf::Hide::create()));
        copy->runAction(pf::Sequence::create(pf::DelayTime::create(kBallJump), pf::Show::create()));
        background->runAction(pf::Sequence::create(pf::DelayTime::create(kBallJump), pf::CallFunc::create([this] {
                                                       splash->resetSystem();
                                                       playOnce("ball.mp3");
                                                   }),
                                                   pf::CallFunc::create([this] {
                                                       step = 14;
                                                       bubbleComeEffect();
                                                   })));
        return;
    }
    const char* sound = index == 1 ? "duck.mp3" : "boat1.mp3";
    toy->runAction(pf::Sequence::create(pf::MoveTo::create(kMove, copy->getPosition()), pf::Hide::create(),
                                        pf::CallFunc::create([sound] { playOnce(sound); })));
    if (index == 3) {
        // Two runs of 720 degrees in 2 s each: four full turns over 4 s.
        if (pf::Node* spinner = copy->getChildByName("spinner"))
            spinner->runAction(pf::Repeat::create(pf::RotateBy::create(kSpinTime, kSpin), 2));
    }
    const Vec2 x = copy->getPosition();
    // The duck swings right first and the boat left, so the two don't move in step. Three rounds
    // of 4 s make 12 s, and a toy comes to rest on the side opposite its first swing.
    const float first = index == 1 ? kFloatSwing : -kFloatSwing;
    copy->runAction(pf::Sequence::create(
        pf::DelayTime::create(kMove), pf::Show::create(),
        pf::Repeat::create(pf::Sequence::create(pf::MoveTo::create(kFloatHalf, {x.x + first * scaleX, x.y}),
                                                pf::MoveTo::create(kFloatHalf, {x.x - first * scaleX, x.y})),
                           kFloatRounds)));
    background->runAction(pf::Sequence::create(pf::DelayTime::create(kMove), pf::CallFunc::create([this] {
                                                   // Whichever toy lands second ends the step. After
                                                   // the first, only the pointer for the remaining one
                                                   // is shown.
                                                   if (toys[0]->getOpacity() == 250 && toys[2]->getOpacity() == 250)
                                                       frame.followUp();
                                                   else
                                                       showHint();
                                               })));
}

// A release that was no drop: the item goes home and the pointer comes back.
void BathView::releaseHome()
{
    frame.dragging = false;
    frame.lock(kReleaseLock);
    stopRubSound();
    // Undoes pickTool(): z order, picture and place. The final turn to 0 matters for the gel,
    // which was tilted when picked.
    const auto sendHome = [this](int k) {
        pf::Sprite* t = tool(k);
        t->setLocalZOrder(0);
        if (hasInUsePicture(k))
            t->setTexture(plainToolPicture(k));
        t->runAction(pf::Sequence::create(pf::MoveTo::create(kMove, at(toolHome(k))), pf::RotateTo::create(0.0, 0.0f)));
    };
    switch (step) {
    case 2: boyOutside->runAction(pf::MoveTo::create(kMove, frame.home)); break;
    case 3: sendHome(kGel); break;
    case 4:
    case 13: {
        // No toy has been picked yet, so there is nothing to send back.
        if (draggedToyIndex < 1)
            return;
        pf::Sprite* toy = toys[draggedToyIndex - 1];
        toy->setLocalZOrder(0);
        // The shadow returns only when the ball is back on the carpet.
        if (draggedToyIndex == 2)
            toy->runAction(pf::Sequence::create(pf::MoveTo::create(kMove, frame.home),
                                                pf::CallFunc::create([this] { ballShadow->setVisible(true); })));
        else
            toy->runAction(pf::MoveTo::create(kMove, frame.home));
        hideHint();
        break;
    }
    case 5:
    case 7:
    case 9:
    case 12:
        showerWater->stopSystem();
        sendHome(kShower);
        break;
    case 6:
        sendHome(kShampoo);
        // Once the shampoo is poured, lifting the finger must not end the massage, so the drag
        // stays on. The early return also leaves the massage pointer alone.
        if (shampooBlob->getTag() == kPouredTag) {
            frame.dragging = true;  // the finger rubs the hair from now on, picked or not
            return;
        }
        break;
    case 8: sendHome(kSoap); break;
    case 10: sendHome(kBrush); break;
    case 11: sendHome(kSponge); break;
    case 15:
        // The z order and the fixed drops are restored on arrival, not before, because those drops
        // belong to the boy's place in the tub.
        boyInTub->runAction(pf::Sequence::create(pf::MoveTo::create(kMove, frame.home), pf::CallFunc::create([this] {
                                                     boyInTub->setLocalZOrder(0);
                                                     showAllDrops();
                                                 })));
        break;
    case 16: sendHome(kTowel); break;
    case 17:
        sendHome(kPowder);
        hideHint();
        break;
    default:
        return;
    }
    // Reached by the cases that break. The delay equals the trip home, so the pointer is aimed
    // from the item's resting place.
    kit::runLater(this, kReshowTag, kReshowDelay, [this] { showHint(); });
}
