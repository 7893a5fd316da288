#pragma once
// The after-run quiz `frmTest4`: one question on the result just computed,
// the total number of preys killed by the cohort (N x C0), answered in a text
// box and graded against the correct value.
#include <string>
#include <string_view>

#include "ui/app_context.h"

class Bindings;

void register_after_run_quiz(Bindings& app);

// How every Basic Run ends: the quiz set to 3000 twips high (question and
// answer line only) and shown beside the main window, which stays shown.
void show_after_run_quiz(AppContext& c);

// The number an answer stands for: blanks, tabs and line feeds are ignored
// wherever they stand; the number ends at the first character that cannot
// continue it in decimal or exponent notation ("." is the decimal point, so a
// comma ends it); a leading &H or &O reads a hexadecimal or octal whole
// number; an answer that does not begin with a number is 0.
double quiz_answer_value(std::string_view answer);

enum class QuizVerdict { Excellent, NotBad, Wrong };

// The grade of answer `a` for the exact total `total`: the correct answer as
// shown (the total rounded to three decimals) exactly, within 5 % of the
// exact total (strictly), or wrong.
QuizVerdict grade_answer(double a, double total);
const char* verdict_text(QuizVerdict v);
