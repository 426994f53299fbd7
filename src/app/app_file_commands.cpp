/*
 * Carries out the file commands: loading and saving go to the draws subsystem's menu functions,
 * while importing results and opening a ledger go to the screen concerned.
 */
#include "app/app_file_commands.h"

#include "app/app_navigator.h"
#include "draws/database_screen.h"
#include "draws/draws_file.h"
#include "ledger/investment_screen.h"

namespace nb {

AppFileCommands::AppFileCommands(SharedState& state, Platform& platform, AppNavigator& nav)
    : m_state(state), m_platform(platform), m_nav(nav)
{
}

void AppFileCommands::loadDrawsFile()
{
    loadDrawsFromMenu(m_state, m_platform, m_nav, *this);
}

void AppFileCommands::saveDrawsFile()
{
    saveDrawsFromMenu(m_state, m_platform, m_nav);
}

void AppFileCommands::importResultsFile(const QString& path)
{
    // The navigator returns null for a screen that is not loaded, and the command then does
    // nothing; it does not create the screen.
    if (auto* database = qobject_cast<DatabaseScreen*>(m_nav.screen(Screen::Database)))
        database->importResultsFrom(path, true);
}

void AppFileCommands::openLedgerFile(const QString& path)
{
    if (auto* tracker = qobject_cast<InvestmentScreen*>(m_nav.screen(Screen::Investment)))
        tracker->openLedgerPath(path);
}

} // namespace nb
