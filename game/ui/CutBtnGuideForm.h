#pragma once

#include "game/ui/MaskGuideForm.h"

namespace tc::game {

// Points at the merge board's start ("cut") button after the first merge.
class CutBtnGuideForm : public MaskGuideForm {};

} // namespace tc::game
