#include "kit/LeaveScene.h"

#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Director.h"
#include "platform/Node.h"

namespace kit {

namespace {
constexpr float kRecheck = 0.1f;
} // namespace

bool isCovered(const setting_penal* panel)
{
    return isExitShow || (panel && panel->isScheduled(&setting_penal::Level_page));
}

void whenUncovered(pf::Node* runner, const setting_penal* panel, std::function<void()> move)
{
    // A scene on its way out (the exit pop-up's Yes took it to the list) hands over to nothing.
    const pf::Director& director = pf::Director::get();
    if (runner->getScene() != director.getRunningScene() || director.getNextScene())
        return;
    if (!isCovered(panel)) {
        move();
        return;
    }
    runner->runAction(pf::Sequence::create(pf::DelayTime::create(kRecheck),
                                           pf::CallFunc::create([runner, panel, move = std::move(move)] {
                                               whenUncovered(runner, panel, move);
                                           })));
}

} // namespace kit
