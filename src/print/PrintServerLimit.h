// The print server's time limit: how long the program's own questions to the print server
// (print/PrintQueue.h) and every exchange the program's relay passes on
// (print/PrintServerRelay.h) wait for the server before they find out whether it still
// answers at all; and the bound of a user's print action: how long it waits on the server in
// all (print/PrintServerJudge.h).
#pragma once

// How long the print server is given to take the connection, and then to answer a request, in
// milliseconds (libcups waits a second more for the server's go-ahead to send the request).
inline constexpr int kPrintServerAnswerMs = 3000;

// The time limit a print action takes at its start: kPrintServerAnswerMs, or the milliseconds
// the environment variable QUELIX_PRINT_SERVER_MS gives (tests, which need not wait as long).
int PrintServerAnswerMs();

// How long libcups waits for an answer where nothing bounds it: an exchange waits no longer for
// a server that answers late, while it still answers others (PrintServerJudge.h).
inline constexpr int kPrintSystemWaitMs = 60000;

// How long a user's print action (a print dialog opened, a printer chosen there, Properties,
// Print, the print preview and its buttons, Print Setup, -p and -pt as a whole) waits on the
// print server in all, in milliseconds, from its start (BeginPrintServerAction,
// PrintServerRelay.h), but for the answer to a whole document the server took, which it waits a
// time limit for where that ends later (PrintServerJudge.h): never longer than the print system
// waits for one answer.
inline constexpr int kPrintActionMs = 30000;
static_assert(kPrintActionMs <= kPrintSystemWaitMs);

// The bound an action takes at its start: kPrintActionMs, or the milliseconds the environment
// variable QUELIX_PRINT_ACTION_MS gives (tests: those of a server that answers give it long,
// those of the bound short).
int PrintServerActionMs();
