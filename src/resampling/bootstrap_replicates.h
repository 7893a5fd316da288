#pragma once
// The replicate cohorts of a bootstrap. A replicate of n members is built
// from the observed cohort that InputDataForBootstrap read (the Orig* tables,
// never changed by a replicate) into the cohort tables of a replicate
// workspace, which the replicate steps then read:
// - random mode (`Bootstrap`): n members drawn with replacement, replicate b
//   from its own stream of the run's seed; the members go to the samples file
//   (append_samples_record, SamplesFileWriter);
// - same-samples mode (`BootstrapSameAsLifeTable`): the members of the
//   companion program's sample b of file no. 11, whose life spans are then
//   recomputed.
// Both add every member's recorded daily values from age 0 on to T(x,j) and
// set its sex-code bits; the replicate steps read the rest of its record
// through the run's terms of the observed individuals. A member drawn twice
// is present twice, under two member numbers.
#include <cstdint>
#include <string>

#include "lifetable/sex_line.h"
#include "store/lifetabl.h"

// Draws replicate b's n members (individuals 1..N of the observed cohort)
// into members[0..n-1]: a uniform u of the replicate's stream, the candidate
// u N + 0.5 rounded to the nearest whole number with ties to even; a
// candidate outside 1..N (only u = 0 gives one) is drawn again.
void draw_members(std::uint64_t run_seed, int b, int population, int n, std::uint16_t* members);

struct ReplicateBuild {
    // Recompute LifeSpan and MaxLifeIndex from the members (same-samples
    // mode); random mode keeps the basic run's MaxLifeIndex.
    bool recompute_life_span = false;
    // The replicate the store keeps: the members' records too (sex codes as
    // texts, serial numbers 0, durations, stage consumption and daily
    // values), which the replicate steps of a bootstrap do not read: they
    // read the members' terms.
    bool keep_records = false;
};

// Puts the n members members[0..n-1] (observed individuals, whose terms
// `terms` holds) into w's cohort, over w's previous replicate: Member and
// SexMask of members 1..n, T(x,j) from their recorded days, NumIndividuals =
// n, MaxAgeWithData = 0; with `how` also the members' records and life spans.
// Allocates nothing.
void build_replicate(ReplicateWorkspace& w, const ResamplingCohort& observed, const ObservedTerms& terms,
                     const std::uint16_t* members, int n, ReplicateBuild how);

// The replicate steps on the replicate built in w, in the bootstrap's order:
// Life01Boot, life03Boot, CalStageDailyConsumpBoot, Life04Boot, Life05Boot;
// each writes its rows of replicate w.BootNo into `rows`.
void run_replicate_steps(ReplicateWorkspace& w, const ReplicateInputs& inputs, const ReplicateRows& rows);

// The sex-code bits of the observed individuals 1..NOriginal (OrigSex) on
// the store's sex lines.
void observed_sex_codes(const lifetabl& s, SexLineMasks& codes);

// The terms of the observed individuals 1..NOriginal of InputDataForBootstrap
// on the store's stages, sex lines and TimeUnit.
void observed_terms(const lifetabl& s, ObservedTerms& terms);

// The record of replicate b in the samples file "_11_Boot_samples.txt": the
// quoted line "Bootstrap no.b", then the members in report style, 20 to a
// line, each but the last of a line followed by a comma. Appended to `out`.
void append_samples_record(std::string& out, int b, const std::uint16_t* members, int n);

// "_Boot sample ind.txt", which no command writes: the project and treatment
// lines, the sample-kind text after EffectBoot and BissantM are set to "Yes",
// an empty line, the count of effective samples (nothing counts them: 0), and
// for each replicate whose members the store keeps in BootSampleIndiv
// "Bootstrap Sample: " b and its members separated by commas.
// No command calls it, so no command's plan holds its name: it is kept, with
// its test, for completeness among the analysis's writers, as the row layouts
// of the result files are. A command that called it would check the name
// first (in its OutputPlan); under a plan without it, its open_output throws
// std::logic_error.
void PrintEffectiveBootRecord(lifetabl& s);
