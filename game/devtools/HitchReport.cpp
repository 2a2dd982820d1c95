#include "game/devtools/HitchReport.h"

#include "engine/app/EngineContext.h"

#include <fmt/format.h>

namespace tc::game {

namespace {
constexpr const char* kLoading = "loading";
constexpr const char* kGameplay = "gameplay";
} // namespace

HitchReport::HitchReport(EngineContext& context) : m_Context(context) {
    // The launcher and the main scene's cover come once, at the start: once the cover has been
    // seen and is gone, every later frame is play (and is not looked up again).
    m_Profile.SetClassifier([this]() -> std::string {
        if (m_Playing)
            return kGameplay;
        if (m_Context.scene.Find("FakeLoading")) {
            m_CoverSeen = true;
            return kLoading;
        }
        if (!m_CoverSeen)
            return kLoading;
        m_Playing = true;
        return kGameplay;
    });
    m_Context.frameProfile = &m_Profile;
}

HitchReport::~HitchReport() {
    if (m_Context.frameProfile == &m_Profile)
        m_Context.frameProfile = nullptr;
}

std::string HitchReport::Report() const {
    std::string out;
    for (const char* section : {kGameplay, kLoading}) {
        auto it = m_Profile.Slowest().find(section);
        if (it != m_Profile.Slowest().end())
            out += fmt::format("Slowest {} frame: {}\n", section, FrameProfile::Describe(it->second));
    }
    return out;
}

} // namespace tc::game
