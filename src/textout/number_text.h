#pragma once
// The one way numbers become text in files and messages.
//
// number_text: shortest decimal form with at most 15 significant digits;
// no zero before the point below 1 (.5, -.25); whole numbers without a point;
// exponent form (1.5E-16, 2E+15) only outside 1e-15 <= |v| < 1e15; zero,
// -0 included, is "0".
#include <string>

#include "textout/value.h"

std::string number_text(double v);

// The longest number text: "-.00000000000000123456789012345".
inline constexpr int number_text_max = 31;

// number_text written to out, which has room for number_text_max chars;
// returns the end of what was written. For writers that must not allocate.
char* write_number_text(char* out, double v);

// The three forms used when a number becomes part of a longer text:
// plain "5" / "-2.5"; signed " 5" / "-2.5"; unsigned "5" / "2.5" (the signed
// form without its first character).
std::string plain_form(double v);
std::string signed_form(double v);
std::string unsigned_form(double v);

// A general value in the plain form when it holds a number.
std::string plain_form(const Value& v);

// v rounded to d decimals: scaled by 10^d, rounded to the nearest whole
// number with ties to even, scaled back, all in double precision.
double round_decimals(double v, int d);

// Window text of a number: rounded already by the caller, shown with a zero
// before the point ("0.25", "-0.5").
std::string display_text(double v);
// Window text of v rounded to d decimals first: 3.456 shows 3.46 and 2.125
// shows 2.12 with d = 2.
std::string display_rounded(double v, int d);
