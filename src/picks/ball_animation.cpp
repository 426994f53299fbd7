/*
 * Paints six coloured balls and runs a ring of colours along them by redrawing every ball in the
 * colour its frame gives. startColor draws the rest state into the kept images, and the frames
 * between are painted over it on the screen.
 */
#include "picks/ball_animation.h"

#include "platform/balls.h"
#include "platform/platform.h"

namespace nb {

namespace {

void drawBall(PictureBox& ball, int colourIndex)
{
    ball.setFillColor(standardColor(colourIndex));
    ball.circle(50, 50, 40);
}

void showStatus(PictureBox& status, const QString& text)
{
    status.cls();
    status.print(text);
}

} // namespace

void startColor(const BallRow& row)
{
    for (int b = 0; b < 6; ++b) {
        PictureBox& ball = *row.balls[static_cast<size_t>(b)];
        ball.setScaleHeight(100);
        ball.setScaleWidth(100);
        ball.setAutoRedraw(true);
        ball.setForeColor(Qt::black);
        ball.setFillStyle(0);
        drawBall(ball, ColourRing[static_cast<size_t>(b)]);
        ball.setAutoRedraw(false);
    }
}

void drawBallFrame(const BallRow& row, int frame)
{
    for (int b = 0; b < 6; ++b)
        drawBall(*row.balls[static_cast<size_t>(b)], ballColourIndex(frame, b));
}

void runBallAnimation(const BallRow& row, Platform& platform)
{
    for (int round = 0; round < 6; ++round) {
        startColor(row);
        showStatus(*row.status, QStringLiteral("Shuffling"));
        // Frame 1 gives ball 0 ring place (0 - 1 + 6) % 6 = 5, index 13. The rest drawing after
        // frame 5 is the sixth step and closes the ring.
        for (int frame = 1; frame <= 5; ++frame) {
            platform.pause(BallPauseMs);
            if (frame == 3)
                showStatus(*row.status, QStringLiteral("Picking"));
            drawBallFrame(row, frame);
        }
    }
    platform.pause(BallPauseMs);
    startColor(row);
    platform.setBusy(false);
    row.status->cls();
}

} // namespace nb
