#pragma once
// The first number_text, kept only to check the fast one against: it tries
// printf's correctly rounded digits at 1 to 15 significant digits and takes
// the first that reads back as the same double. Slow (up to 15 printf and
// strtod calls a number) but plainly right.
#include <string>

std::string reference_number_text(double v);
