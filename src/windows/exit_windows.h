#pragma once
// The ordinary way out of the program: the exit notice `copyrigh` with the
// terms of use and the request to cite the program, then the dedication
// window `Vater`, whose every way out ends the program.
#include <string>

class Bindings;

void register_exit_windows(Bindings& app);

// The citation request of the exit notice for the year of the current date,
// naming the program by its version label ("Ver. 3/16/2026").
std::string citation_request(int year, const std::string& version_label);
// Where the program's documentation is.
std::string documentation_note();

// The quotations of the dedication window, 1..4 (index 0 unused), and the
// one chosen by a uniform value r in [0, 1): 15 %, 15 %, 50 %, 20 %.
extern const char* const kDedicationQuotes[5];
int dedication_quote(float r);
