/*
 * Puts delayed work on a node's action list, so stopping all of that node's actions cancels it.
 * isPending looks for the tag that runLater sets.
 */
#include "kit/Later.h"

#include "game/GameApp.h"
#include "kit/TextToSpeechController.h"
#include "platform/Actions.h"
#include "platform/Node.h"

namespace kit {

void runLater(pf::Node* owner, int tag, float delay, std::function<void()> fn)
{
    if (!owner)
        return;
    // Other actions on this owner must not use the same tag, or they are stopped here.
    owner->stopActionByTag(tag);
    pf::Action* later = pf::Sequence::create(pf::DelayTime::create(delay), pf::CallFunc::create(std::move(fn)));
    later->setTag(tag);
    owner->runAction(later);
}

bool isPending(const pf::Node* owner, int tag) { return owner && owner->getActionByTag(tag) != nullptr; }

void sayAfter(pf::Node* speaker, float seconds, std::string line)
{
    if (!speaker)
        return;
    // Untagged, so a second call adds a second line.
    speaker->runAction(pf::Sequence::create(pf::DelayTime::create(seconds), pf::CallFunc::create([line] {
                                                TextToSpeechController::text_To_Speech(line.c_str(), strVocalLang);
                                            })));
}

} // namespace kit
