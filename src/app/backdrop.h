#pragma once

#include "platform/ui_kit.h"

namespace nb {

// The main menu's title and caption, which the backdrop shares.
inline constexpr char ProgramCaption[] = "Numbrava Win95";

// The blank blue backdrop that stays behind every screen, for the whole run: the program's
// one entry in the task bar.
class Backdrop : public ui::ScreenWindow {
    Q_OBJECT
public:
    explicit Backdrop(QWidget* parent = nullptr);
};

} // namespace nb
