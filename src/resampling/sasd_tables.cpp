#include "resampling/sasd_tables.h"

#include <stdexcept>

// Placeholder until the tables are written: no SASD file can be read yet, so
// PrintSASD returns at once as it does without one.
void PrintSASD(lifetabl& s) {
    if (s.SASDRead != "Yes") return;
    throw std::logic_error("PrintSASD is not built yet");
}

void PrintProductOfSASDandCxj(lifetabl&) {
    throw std::logic_error("PrintProductOfSASDandCxj is not built yet");
}
