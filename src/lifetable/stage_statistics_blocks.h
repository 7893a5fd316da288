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

// What a block computes of each slot: every statistic, or the count and the
// mean alone (a replicate keeps no spread but S1's S.D.).
enum class Spreads { Kept, MeansOnly };

struct Input {
    const CohortRecords& c;
    int m;      // NumStages
    int lines;  // SexCount
    double tu;  // TimeUnit
    const SexLineMasks& masks;
    Spreads spreads = Spreads::Kept;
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

// Value of slot m+3 (all pre-adult stages) of the survivors' table: the basic
// run counts the pre-adult consumption of the individuals that became adults
// ("F" or "M"; 0 for the others), a replicate that of every individual in the
// stages it entered.
enum class PreadultSlot { AdultsOnly, Entered };

// S5 and S6 in one pass: consumption in stage j over the individuals that
// completed it (P(j), `survived`) and over those that entered it (U(j),
// `entered`); m+1 female adults, m+2 male adults; m+3 the pre-adult
// consumption, by `rule` for P(j) and in the stages entered for U(j).
// Extremes for every slot, unless a replicate, which keeps none, skips them.
struct SurvivedAndEntered {
    Slots survived{}, entered{};
    SlotExtremes survived_extremes{}, entered_extremes{};
};
enum class ExtremeValues { Kept, Skipped };
void stage_consumption(const Input& in, PreadultSlot rule, SurvivedAndEntered& out,
                       ExtremeValues extremes = ExtremeValues::Kept);
// S7: consumption in stage j per sex line, over those that completed it.
void consumption_by_sex(const Input& in, SexSlots& out);

}  // namespace stage_blocks
