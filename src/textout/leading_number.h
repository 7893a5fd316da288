#pragma once
// The number an answer typed into an input box stands for: its leading
// number, read with blanks skipped wherever they stand and "." as the decimal
// point ("0.5" is 0.5, "1/2" is 1, " 2 5" is 25). An answer that does not
// begin with a number, or whose number is beyond double, gives 0.
#include <string_view>

double leading_number(std::string_view answer);
