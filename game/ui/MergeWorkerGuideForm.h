#pragma once

#include "game/ui/MaskGuideForm.h"

namespace tc::game {

// Points at the merge board until the first two equal characters are merged.
class MergeWorkerGuideForm : public MaskGuideForm {};

} // namespace tc::game
