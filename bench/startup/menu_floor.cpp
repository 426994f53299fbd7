// What the menu costs Qt alone: a plain Qt Widgets window of the menu's size holding what
// the menu shows at start (its boxed title in the 24 pt serif and its eleven buttons in
// the 9.75 pt sans, both bold, at the menu's places), and nothing of the program: no
// backdrop, icon, settings, threads or accessibility names. Timed against the empty window,
// it is the floor under any program that paints this menu with Qt's widgets:
//   bench/startup/menu-floor            (or: dbus-run-session -- bench/startup/menu-floor)
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace {

// The menu's places are in twips, 15 to a pixel.
QRect twips(int left, int top, int width, int height)
{
    const auto px = [](int t) { return (t + 7) / 15; };
    return QRect(px(left), px(top), px(width), px(height));
}

QFont boldFont(const char* family, double points)
{
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget menu;
    menu.setFixedSize(632, 424);
    QPalette palette = menu.palette();
    palette.setColor(QPalette::Window, Qt::blue);
    menu.setPalette(palette);
    menu.setAutoFillBackground(true);
    menu.setFont(boldFont("Liberation Sans", 9.75));

    auto* title = new QLabel(QStringLiteral("Numbrava Win95"), &menu);
    title->setGeometry(twips(300, 210, 8700, 675));
    title->setFont(boldFont("Liberation Serif", 24));
    title->setAlignment(Qt::AlignCenter);
    title->setFrameShape(QFrame::Box);

    struct Button {
        const char* caption;
        int left, top, width;
    };
    const Button buttons[] = {
        {"&Open a File from Disk", 800, 1400, 3000},    {"&Save File to Disk", 5650, 1400, 3000},
        {"&Pick-a-Winner", 800, 2100, 3000},            {"How to &Use the Program", 5650, 2100, 3000},
        {"&View and Edit Database", 800, 2800, 3000},   {"&About...", 5640, 2805, 3000},
        {"Show &Graphs", 800, 3500, 3000},              {"Print &Current Database", 5650, 3500, 3000},
        {"&Investment Tracker", 800, 4200, 3000},       {"Persona&lize Settings", 5650, 4200, 3030},
        {"E&xit Program", 3750, 4890, 1995},
    };
    for (const Button& b : buttons)
        (new QPushButton(QString::fromLatin1(b.caption), &menu))->setGeometry(twips(b.left, b.top, b.width, 465));
    menu.show();
    return QApplication::exec();
}
