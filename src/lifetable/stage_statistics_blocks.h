#pragma once
// The blocks of the stage statistics, shared by life01 and its replicate
// twin. Each block reads one cohort (the store's or a replicate's) and fills
// fixed arrays on the caller's stack; the callers decide which cells of the
// store receive what.
#include <array>

#include "lifetable/descriptive.h"
#include "lifetable/sex_line.h"
#include "store/cohort_cells.h"

namespace stage_blocks {

using descriptive::Extremes;
using descriptive::Summary;
using descriptive::Tally;

using Slots = std::array<Summary, cap::Stage + 1>;
using SexSlots = std::array<Slots, cap::SexLine + 1>;
using SlotExtremes = std::array<Extremes, cap::Stage + 1>;

struct Input {
    const CohortRecords& c;
    int m;      // NumStages
    int lines;  // SexCount
    double tu;  // TimeUnit
    const SexLineMasks& masks;
};

// S1: duration of stage j over the individuals that completed it, slots 1..m.
void stage_durations(const Input& in, Slots& out);
// S2: the same per sex line.
void stage_durations_by_sex(const Input& in, SexSlots& out);
// S3: development time through stage j over the individuals that completed
// stages 1..j, slots 2..m.
void development_times(const Input& in, Slots& out);
// S4: the same per sex line; also each individual's pre-adult time (stages
// 1..m-1 completed; 0 for one that did not or belongs to no line; with m <= 2
// the stage-1 duration of everybody).
void development_times_by_sex(const Input& in, SexSlots& out, Vec<double, cap::Individual>& preadult_time);

// S5 and S6 in one pass: consumption in stage j over the individuals that
// completed it (P(j), `survived`) and over those that entered it (U(j),
// `entered`), with their extremes; m+1 female adults, m+2 male adults; m+3
// the pre-adult consumption: for P(j) that of the individuals that became
// adults ("F" or "M"; 0 for the others), for U(j) that of every individual in
// the stages it entered. (A replicate's P(j) counts the stages entered too:
// Life01Boot.)
struct SurvivedAndEntered {
    Slots survived{}, entered{};
    SlotExtremes survived_extremes{}, entered_extremes{};
};
void stage_consumption(const Input& in, SurvivedAndEntered& out);
// S7: consumption in stage j per sex line, over those that completed it.
void consumption_by_sex(const Input& in, SexSlots& out);

}  // namespace stage_blocks
