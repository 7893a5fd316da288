#pragma once
// Figure and exchange files of the basic run: the age-specific and age-stage
// results in small text files beside the data file, for charting in other
// programs and for the companion simulation programs. Each writer opens its
// file on file number 1 (replacing a file of that name), fills and closes it.
//
// Two styles: record-style files (header lines Project, Treatment, UserName,
// then comma-separated rows, texts quoted) and comma-separated report-style
// files (numbers with their sign position and trailing blank, "," between).
// Rows run over the age indices x = 0..MaxAge and show the age x*TimeUnit.
#include <string>
#include <vector>

#include "store/lifetabl.h"

// What follows BaseName in the names of the files life07 writes, in the
// order it writes them.
inline constexpr const char* LxFigureTail = "_2_Fig_Age_lx_Kx_qx.txt";
inline constexpr const char* CxjFigureTail = "_1_Fig_Cxj.txt";
inline constexpr const char* BxjFigureTail = "_1_Fig_Bxj.txt";
inline constexpr const char* CxjProgTail = "_17_Cxj_For_Predation_Prog.txt";
inline constexpr const char* AgeTotalTail = "_Age-specific_Total_pred.txt";
inline constexpr const char* TotalPredTail = "_3_Fig_Total_age-stage predation.txt";
inline const std::vector<std::string>& life07_file_tails() {
    static const std::vector<std::string> tails = {LxFigureTail, CxjFigureTail, BxjFigureTail,
                                                   CxjProgTail,  AgeTotalTail,  TotalPredTail};
    return tails;
}
// The files of the finite predation rate written here.
inline constexpr const char* CxFigureTail = "_9_Fig_Cx.txt";
inline constexpr const char* CxRxPxFigureTail = "_4_Fig_Cx_Rx_Px_Wx_Gx.txt";

// Names the six files of the basic run and writes them in this order.
void life07(lifetabl& s);

void Life07Gosub90(lifetabl& s);             // OutFile: l(x), k(x), q(x), Cx, S.D. and S.E. of k(x)
void Life07Gosub220(lifetabl& s);            // AuxFileName: c(x,j), three decimals
void Life07Gosub225(lifetabl& s);            // AuxFileName: b(x,j)
void Life07Gosub620(lifetabl& s);            // CxjProgFileName: c(x,j) of each stage, five to a line
void WriteAgeTotalConsumption(lifetabl& s);  // the cohort's total consumption by age
void Life07Gosub860(lifetabl& s);            // TotalPredFileName: T(x,j), three decimals
// One age row of the T(x,j) file, for age LoopI.
void Life07Gosub910(lifetabl& s);

// Written after the companion program's SASD file has been read: Cx alone,
// or with Rx, Px (= Rx/Cx) and the ratios Wx = l(x)m(x)/q(x) and
// Gx = q(x)/l(x)m(x) ("-" where the divisor is 0; no row where q(x) or
// l(x)m(x) is negative). Need Rx, Px and LxMx for ages 0..MaxAge.
void WriteCx(lifetabl& s);
void WriteCxRxPx(lifetabl& s);

// v as the figure files show it: its whole part plus its fraction rounded to
// three decimals (2.3456 gives 2.346, 2.9996 gives 3).
double three_decimal_value(double v);
