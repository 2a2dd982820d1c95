#pragma once

#include "game/forest/VideoTreeBonus.h"

namespace tc::game {

// What the video tree needs from the level around it: the figures its bonus grows with, and the
// dialog that offers the bonus for a video.
class VideoTreeLevel {
public:
    virtual ~VideoTreeLevel() = default;

    virtual VideoTreeBonusInputs BonusInputs() const = 0;
    // Opens the bonus dialog for the tree just felled.
    virtual void OfferVideoTreeBonus() = 0;
};

} // namespace tc::game
