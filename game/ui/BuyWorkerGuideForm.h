#pragma once

#include "game/ui/MaskGuideForm.h"

namespace tc::game {

// Points at the merge board's quick-buy button until the first character is bought.
class BuyWorkerGuideForm : public MaskGuideForm {};

} // namespace tc::game
