/*
 * Stands in for the navigator and the file commands in tests: a request is written to a list of
 * calls, and no screen or file is opened. The navigator fake also tracks which screens count as
 * loaded, so code that asks isLoaded() gets answers that fit its earlier requests. The file
 * command fake owns no list and appends to that of the navigator it was given. Tests read the
 * calls directly or as the short strings of summary().
 */
#pragma once

#include "shell/file_commands.h"
#include "shell/navigator.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <set>

namespace nb::test {

// Records what a screen asks of the navigator.
class FakeNavigator : public Navigator {
public:
    struct Call {
        // "show", "hide", "unload", "info", "check", "stats", "wheel"; from FakeFileCommands
        // "load", "save", "ledger", "import"
        QString what;
        // Calls that concern no particular screen leave MainMenu here, so the value means
        // something only together with `what`.
        Screen screen = Screen::MainMenu;
        QString text;
    };

    void show(Screen s) override
    {
        calls.append({QStringLiteral("show"), s, {}});
        loaded.insert(s);
        // Runs after the call is recorded and the screen counts as loaded, so requests made from
        // inside it land later in the list.
        if (onShow)
            onShow(s);
    }
    // Leaves `loaded` alone: a hidden screen still counts as loaded until unload().
    void hide(Screen s) override { calls.append({QStringLiteral("hide"), s, {}}); }
    void unload(Screen s) override
    {
        calls.append({QStringLiteral("unload"), s, {}});
        loaded.erase(s);
    }
    bool isLoaded(Screen s) const override { return loaded.count(s) > 0; }
    void setMenuInfo(const QString& caption) override
    {
        calls.append({QStringLiteral("info"), Screen::MainMenu, caption});
        menuInfo = caption;
    }
    void showCheckNumbers(const QList<QList<int>>& sets) override
    {
        QStringList texts;
        for (const QList<int>& set : sets) {
            QStringList numbers;
            for (int n : set)
                numbers << QString::number(n);
            texts << numbers.join(QLatin1Char(' '));
        }
        // Spaces join the numbers of a set and bars join the sets: {{1, 2}, {3}} is recorded as "1
        // 2|3".
        calls.append({QStringLiteral("check"), Screen::MainMenu, texts.join(QLatin1Char('|'))});
    }
    void showStatistics() override { calls.append({QStringLiteral("stats"), Screen::MainMenu, {}}); }
    void showWheel() override { calls.append({QStringLiteral("wheel"), Screen::MainMenu, {}}); }

    // "show:MainMenu" style summary of the calls, for compact assertions.
    QStringList summary() const
    {
        // Indexed by the numeric value of Screen, so the names must stay in the order of its
        // enumerators.
        static const char* names[] = {"MainMenu", "PickAWinner", "Database", "Graphs", "Investment"};
        QStringList out;
        for (const Call& c : calls) {
            // Calls matched by no branch, such as "load" or "stats", appear as the bare word.
            if (c.what == QLatin1String("info"))
                out << QStringLiteral("info:") + c.text;
            else if (c.what == QLatin1String("show") || c.what == QLatin1String("hide") || c.what == QLatin1String("unload"))
                out << c.what + QLatin1Char(':') + QLatin1String(names[static_cast<int>(c.screen)]);
            else if (c.what == QLatin1String("ledger") || c.what == QLatin1String("check")
                     || c.what == QLatin1String("import"))
                out << c.what + QLatin1Char(':') + c.text;
            else
                out << c.what;
        }
        return out;
    }

    QList<Call> calls;
    std::set<Screen> loaded;
    QString menuInfo;
    std::function<void(Screen)> onShow;
};

// Records the file commands among the navigator's calls, so that one summary shows the
// order of both.
class FakeFileCommands : public FileCommands {
public:
    // Only a reference is kept, so the navigator must outlive this object.
    explicit FakeFileCommands(FakeNavigator& nav) : m_nav(nav) {}

    void loadDrawsFile() override { m_nav.calls.append({QStringLiteral("load"), Screen::MainMenu, {}}); }
    void saveDrawsFile() override { m_nav.calls.append({QStringLiteral("save"), Screen::MainMenu, {}}); }
    void openLedgerFile(const QString& path) override
    {
        m_nav.calls.append({QStringLiteral("ledger"), Screen::Investment, path});
    }
    void importResultsFile(const QString& path) override
    {
        m_nav.calls.append({QStringLiteral("import"), Screen::Database, path});
    }

private:
    FakeNavigator& m_nav;
};

} // namespace nb::test
