#pragma once

#include "shell/file_commands.h"

namespace nb {

class AppNavigator;
class Platform;
struct SharedState;

// The file commands, carried out by the draws subsystem and on the screens the navigator
// has loaded.
class AppFileCommands final : public FileCommands {
public:
    AppFileCommands(SharedState& state, Platform& platform, AppNavigator& nav);

    void loadDrawsFile() override;
    void saveDrawsFile() override;
    void openLedgerFile(const QString& path) override;
    void importResultsFile(const QString& path) override;

private:
    SharedState& m_state;
    Platform& m_platform;
    AppNavigator& m_nav;
};

} // namespace nb
