#include "kit/LeaveScene.h"

#include "kit/setting_penal.h"
#include "platform/Actions.h"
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
