#include "game/devtools/AssetExistenceCheck.h"

// Every row of the sound, UI sound and music tables names a sound the build synthesised.
namespace {

class SoundAssetsExist : public tc::game::ContentCheck {
public:
    std::string_view Name() const override { return "SoundAssetsExist"; }
    void Run(const tc::game::ContentContext& context, tc::game::ContentReport& report) const override {
        tc::game::AssetExistenceCheck("Sound", tc::game::AssetKind::Sound, {".wav"}).Run(context, report);
    }
};

} // namespace

TC_CONTENT_CHECK(SoundAssetsExist, SoundAssetsExist)
