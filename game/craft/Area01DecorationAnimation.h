#pragma once

#include "engine/scene/PrefabFields.h"
#include "game/craft/AnimatorClip.h"
#include "game/craft/ScheduledPartAnimation.h"

#include <string>

namespace tc::game {

class SculptureAnimation;

// The farm signs of the meadow: the ground piece comes by a clip of its own animator while a
// mailbox and a scarecrow pop up at once and the signpost half a second later. Prefab fields:
// {"m_Clip": "<clip path>", "m_MailBox", "m_Scarecrown", "m_Signpost": "<path>"}.
class Area01DecorationAnimation : public ScheduledPartAnimation {
public:
    static constexpr float SignpostDelay = 0.5f;

    void Load(const PrefabFields& fields) override;
    void Init() override;
    void Play() override;
    void ResetToStart() override;
    void ResetToEnd() override;

private:
    std::string m_ClipPath, m_MailBoxPath, m_ScarecrownPath, m_SignpostPath;
    AnimatorClip m_Clip;
    SculptureAnimation* m_MailBox = nullptr;
    SculptureAnimation* m_Scarecrown = nullptr;
    SculptureAnimation* m_Signpost = nullptr;
    ScheduleTask m_MailBoxTask, m_ScarecrownTask, m_SignpostTask;
};

} // namespace tc::game
