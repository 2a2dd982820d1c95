/*
 * Runs one ground clip together with three sculptures whose starts are held as schedule tasks.
 * Init resolves the prefab paths into pointers and builds the tasks from them, so it has to run
 * after Load and before Play or a reset. A sculpture that was not found stays null and is skipped,
 * while the others keep their timing.
 */
#include "game/craft/Area01DecorationAnimation.h"

#include "game/craft/AreaAnimationUtility.h"
#include "game/craft/SculptureAnimation.h"

#include <nlohmann/json.hpp>

namespace tc::game {

void Area01DecorationAnimation::Load(const PrefabFields& fields) {
    ScheduledPartAnimation::Load(fields);
    m_ClipPath = fields.Value("m_Clip", m_ClipPath);
    m_MailBoxPath = fields.Value("m_MailBox", m_MailBoxPath);
    m_ScarecrownPath = fields.Value("m_Scarecrown", m_ScarecrownPath);
    m_SignpostPath = fields.Value("m_Signpost", m_SignpostPath);
}

void Area01DecorationAnimation::Init() {
    // The empty path selects the animator on this part's own object.
    m_Clip.Init(AreaAnimationUtility::FindAnimator(*this, ""),
                AreaAnimationUtility::LoadClip(*this, m_ClipPath));
    m_MailBox = AreaAnimationUtility::FindPart<SculptureAnimation>(*this, m_MailBoxPath);
    m_Scarecrown = AreaAnimationUtility::FindPart<SculptureAnimation>(*this, m_ScarecrownPath);
    m_Signpost = AreaAnimationUtility::FindPart<SculptureAnimation>(*this, m_SignpostPath);
    // Builds a task action that holds the sculpture pointer by value, so the FindPart calls above
    // must come first.
    auto play = [](SculptureAnimation* sculpture) {
        return [sculpture] {
            if (sculpture)
                sculpture->Play();
        };
    };
    m_MailBoxTask = ScheduleTask(play(m_MailBox), 0.f);
    m_ScarecrownTask = ScheduleTask(play(m_Scarecrown), 0.f);
    m_SignpostTask = ScheduleTask(play(m_Signpost), SignpostDelay);
    for (SculptureAnimation* sculpture : {m_MailBox, m_Scarecrown, m_Signpost})
        if (sculpture)
            sculpture->Init();
}

void Area01DecorationAnimation::Play() {
    m_Clip.Play();
    StartSchedule({&m_MailBoxTask, &m_ScarecrownTask, &m_SignpostTask});
}

void Area01DecorationAnimation::ResetToStart() {
    m_Clip.Pose(true);
    // Drops starts still pending, so that a signpost waiting out its 0.5 s cannot pop up over the
    // reset pose.
    StopSchedule();
    for (SculptureAnimation* sculpture : {m_MailBox, m_Scarecrown, m_Signpost})
        if (sculpture)
            sculpture->ResetToStart();
}

void Area01DecorationAnimation::ResetToEnd() {
    m_Clip.Pose(false);
    StopSchedule();
    for (SculptureAnimation* sculpture : {m_MailBox, m_Scarecrown, m_Signpost})
        if (sculpture)
            sculpture->ResetToEnd();
}

} // namespace tc::game
