#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace threefold {

// Every test runs under a watch on the log: an error fails the test unless the test expects it.
// Set THREEFOLD_TEST_LOG=1 to see all lines.

// From now on errors that contain the text are allowed, and the test fails if none comes.
void ExpectError(std::string text);
// Allows such errors without asking for one.
void AllowError(std::string text);
// The current test's lines, of all levels.
std::vector<std::string> LoggedLines();
bool WasLogged(std::string_view text);
// The number of the current test's lines that contain the text.
long TimesLogged(std::string_view text);

}  // namespace threefold
