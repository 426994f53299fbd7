#pragma once

namespace nb {

class Platform;
struct SharedState;
struct TrackerVars;

// "To Printer": after the "Continue with Printout." question, prints the ledger as the
// last calculation left it (rows 1..LedgerRowCount and NetTotal) as an investment
// statement, then ends the job.
void printStatement(const SharedState& state, const TrackerVars& vars, Platform& platform);

} // namespace nb
