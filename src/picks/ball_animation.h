#pragma once

#include <array>
#include <cstddef>

namespace nb {

class Platform;
class PictureBox;

// Standard colour indices of the six balls at rest, left to right: light red, yellow,
// light cyan, light green, bright white, light magenta. Frame f shifts the ring f balls
// to the right.
constexpr std::array<int, 6> ColourRing{12, 14, 11, 10, 15, 13};

constexpr int ballColourIndex(int frame, int ball)
{
    return ColourRing[static_cast<std::size_t>(((ball - frame) % 6 + 6) % 6)];
}

// 31 pauses of this length make the animation last about a second.
constexpr int BallPauseMs = 32;

struct BallRow {
    std::array<PictureBox*, 6> balls{};
    PictureBox* status = nullptr; // "Shuffling" / "Picking"
};

// Frame 0 drawn into the balls' kept images.
void startColor(const BallRow& row);
// Frame f drawn on the screen only.
void drawBallFrame(const BallRow& row, int frame);
// Six rounds of the colours running round the row, then the rest colours, the arrow
// pointer and an empty status box. Every frame is painted at once.
void runBallAnimation(const BallRow& row, Platform& platform);

} // namespace nb
