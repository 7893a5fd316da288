#pragma once
// Reading the companion life-table program's stable age-stage distribution
// (SASD) file, in its two forms: no. 10 and no. 10A (no. 10 followed by the
// cumulative net reproductive rate R(x) by age).
//
// The file is read field by field with the program's one tokenizer; label
// fields are read and dropped by position, never matched by their text. In
// order: five fields, lambda, the layout keyword, one field, the a(x,j)
// block, one field, the cohort size N, one field, the number of records R,
// one field, R records of seven fields (serial number, sex code, age at death,
// fecundity, age at the first and at the last oviposition, one value). Form
// no. 10A goes on with one field, one age line per age 0..MaxAge (the age,
// two values, R(x)), one field, m values and one value.
//
// The a(x,j) block: form no. 10 with the keyword "In Row" holds each stage
// j = 1..m+1 in turn over the ages at which the basic run found it (the male
// column only when the cohort has males); any other keyword, and form no. 10A
// always, holds every age 0..MaxAge in turn with a(x,1)..a(x,m+1).
//
// The file is checked while it is read, and read into tables of its own, so
// that a faulty file changes nothing: a plain text file (no NUL byte, as a
// file saved as UTF-16 holds), no field longer than MaxFieldBytes; lambda
// above 0 and a(x,j) at least 0, both below 1E+15 (the limit of every number
// of the data file, so that Psi and Omega stay finite); N a whole number; R
// a whole number 0..N; serial numbers 1..N, each once; ages at death and at
// oviposition from 0 to 604; numbers where numbers belong; every field
// present; in form no. 10A the age lines numbered 0, 1, ..., MaxAge in order.
#include <memory>
#include <stdexcept>
#include <string>

#include "store/lifetabl.h"
#include "textout/file_table.h"

enum class SasdForm { No10, No10A };

// What one SASD file holds.
struct SasdFileContent {
    double Lambda = 0;
    std::string SASDLayout;
    Mat<double, cap::Age, cap::Stage> SASD;  // a(x,j); 0 where the block has no value
    int NLifeTable = 0, NumSASDRecords = 0;
    // Records by serial number; a slot without a record holds "" and zeros.
    Vec<std::string, cap::Individual> SASDSex;
    Vec<double, cap::Individual> SASDDeathAge, Fecundity, TPOP, LastOviAge, PostP;
    Vec<double, cap::Age> Rx;  // form no. 10A: R(x) of ages 0..MaxAge
};

// A file that does not hold what it should: `line` (1 for the first) and
// what was wrong there, in a sentence for the user.
class SasdFileFault : public std::runtime_error {
   public:
    SasdFileFault(int line, const std::string& what)
        : std::runtime_error("line " + std::to_string(line) + ": " + what), line_(line), what_(what) {}
    int line() const { return line_; }
    const std::string& fault() const { return what_; }

   private:
    int line_;
    std::string what_;
};

// The file's cohort size N is not the cohort's: reading stopped at N.
struct SasdCohortSizeDiffers {
    double n_in_file;
};

// Reads a whole SASD file of `form` from `in` against the cohort of the basic
// run in `s` (NumIndividuals, NumStages, MaxAge, StageAgeRange, NumM).
// Throws SasdFileFault or SasdCohortSizeDiffers; `s` is never changed.
std::unique_ptr<SasdFileContent> read_sasd_file(InputFile& in, const lifetabl& s, SasdForm form);
