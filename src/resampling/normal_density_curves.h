#pragma once
// Normal density curves for a charting program, offered at the end of a
// bootstrap on the companion program's samples after an SASD file was read:
// one file per estimate, "_22_boot-<label>-Normal density.txt", with 201
// points of the normal density whose mean is the observed cohort's value and
// whose standard deviation is the bootstrap S.E., from mean - 3.5 S.E. to
// mean + 3.5 S.E.
//
// The curves, in order: P(j) of each pre-adult stage (label: the stage number
// with its sign blank, "-" and the stage label); the adult stage m for all
// adults, the females (the sex line coded "F", S.E. BootPjGroup1SE) and the
// males (the line coded "M", BootPjGroup2SE); C0; Qp = C0/R0 of the observed
// cohort; Psi ("Stable Predation Rate"); Omega ("Finite Predation Rate").
// A curve whose S.E. is 0 (every replicate gave the same value) has no
// density and is not written; neither is a stage curve whose mean is 0, nor
// the Qp curve when the observed R0 is 0. Labels go into file names with
// path separators cleaned (file_name_part) and into the files as they are.
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "store/lifetabl.h"

// Writes every curve, then shows "Congratulation!" titled "Task completed";
// the caller shows no box of its own after it.
void WriteNormalDensityCurveBegin(lifetabl& s, platform::Dialogs& dialogs);
// What follows BaseName in the names of every curve file of the list, those
// that would not be written included.
std::vector<std::string> normal_density_file_tails(const lifetabl& s);
// One curve from CurveLabel, CurveMean and CurveSE (above 0): sets CurveX and
// CurveDensity and writes the file on file number 1.
void WriteNormalDensityCurveForXstage(lifetabl& s);
