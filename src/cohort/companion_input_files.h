#pragma once
// Input files for the companion simulation programs, written from the age-
// stage table of the Basic Run: a predator file and a prey file for the
// predator-prey simulation, a file for KADRENT (pest control) and one for
// Lisbrane (two-sex competition). Each holds the stage table (age range and
// label of every stage 1..m+1, the male adults last), the growth rates
// g(x,j) and development rates d(x,j) of every stage over its age range, and
// default simulation settings that the user edits afterwards.
//
// Rates are written stage by stage as value blocks: "," between the values, a
// line ended after every n-th value of a line and after the stage's last
// value, each such line end with one blank before it (the Lisbrane file and
// the last development block leave it out where noted in the writer). The
// predator file writes report-style numbers, five to a line; the others
// round to 4 decimals (.1235), ten to a line.
//
// No command of the main window writes them; each needs the Basic Run's
// tables, and creates (replacing), fills and closes its file as file number 1,
// BaseName followed by "_predator.txt", "_prey.txt", "_KADRENT.txt" or
// "_Lisbrane.txt" (held in AuxFileName).
struct lifetabl;

void WritePredatorDataFile(lifetabl& s);
void WritePreyDataFile(lifetabl& s);
void WriteDataFileForKADRENT(lifetabl& s);
void WriteDatafileForLisbrane(lifetabl& s);
