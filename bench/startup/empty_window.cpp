// The yardstick: an empty Qt Widgets window of the menu's size, shown and painted once.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget w;
    w.resize(632, 424);
    w.show();
    return QApplication::exec();
}
