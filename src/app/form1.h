#pragma once
// The main window `Form1`: its controls, its start-up, its timer and its commands.
#include <string>

#include "ui/app_context.h"

class App;

// Builds the Form1 model in its design state and binds its handlers.
void register_form1(App& app);
// The controls of Form1 as laid out at design, before start-up runs.
void add_form1_controls(platform::FormState& f);

// The release date shown in the version label and written into derived data files.
inline constexpr const char* kReleaseDate = "3/16/2026";
// The notice line shown in red at the top of the main window.
inline constexpr const char* kNoticeLine =
    "Free for research and teaching. Please cite Pradamo when you publish its results.";

// Start-up, timer and the labels and pictures that react to clicks.
void Form_Load(AppContext& c);
void Timer1_Timer(AppContext& c);
void Image2_Click(AppContext& c);
void Label12_Click(AppContext& c);
void Label3_Click(AppContext& c);
void Form_Unload(AppContext& c);

// Buttons.
void Command1_Click(AppContext& c);   // Quit
void Command11_Click(AppContext& c);  // Print
void Command12_Click(AppContext& c);  // Paired bootstrap test

// The greeting of the timer for a phase 0..59 and an hour 0..23; nullptr where
// the label keeps its text.
const char* greeting_for(int phase, int hour);
// A quotation index 0..52 from a uniform value r in [0, 1): r times 52 in
// single precision, rounded to the nearest whole number, ties to even.
int quotation_index(float r);

// Commands that open another window in place of the main window.
void Command4_Click(AppContext& c);   // Large graph: grafform
void Command27_Click(AppContext& c);  // Results: ResultFm
void Command23_Click(AppContext& c);  // Means: stagmean
void Command28_Click(AppContext& c);  // Output files: doneform
void Command2_Click(AppContext& c);   // Boot. results: JackBootform
void Command25_Click(AppContext& c);  // References: Referenc
void Command24_Click(AppContext& c);  // DF: dataform
void Command26_Click(AppContext& c);  // the picture button: Quiz
void Command9_Click(AppContext& c);   // Note: Howto
void Image1_Click(AppContext& c);
void Image1_DblClick(AppContext& c);
void Label12_DblClick(AppContext& c);
void Label13_Click(AppContext& c);
void Label13_DblClick(AppContext& c);
void Label14_Click(AppContext& c);
void Label14_DblClick(AppContext& c);
void Label1_Click(AppContext& c);   // Intro1
void Label10_Click(AppContext& c);  // Introfrm
void Label6_Click(AppContext& c);   // Introfrm

// The chart buttons load their view into the small chart; a click on the
// chart shows the next view of its rotation.
void Command16_Click(AppContext& c);  // s(x,j)
void Command13_Click(AppContext& c);  // g(x,j)
void Command14_Click(AppContext& c);  // d(x,j)
void Command15_Click(AppContext& c);  // c(x,j)
void Command3_Click(AppContext& c);   // l(x)
void Command5_Click(AppContext& c);   // c(x)
void Command7_Click(AppContext& c);   // l(x)c(x)
void Command18_Click(AppContext& c);  // P(x)
void MSChart1_Click(AppContext& c);
