/*
 * Runs one bootstrap replicate at a time on the store's own workspace. Bootstrap or
 * BootstrapSameAsLifeTable picks the members of replicate BootNo and keeps them in BootSampleIndiv
 * when that row exists. It then builds the replicate cohort from the observed terms, and each
 * later step calls its workspace form with replicate_inputs(s). Each step traces only when BootNo
 * is at most 1; CalStageDailyConsumpBoot never traces, and CalculateSASD always does.
 */
#include "resampling/serial_replicates.h"

#include <cstddef>
#include <vector>

#include "consumption/stage_daily_consumption.h"
#include "lifetable/age_stage_table.h"
#include "lifetable/net_consumption.h"
#include "lifetable/replicate_c0.h"
#include "lifetable/sex_line.h"
#include "lifetable/stage_statistics.h"
#include "resampling/bootstrap_replicates.h"
#include "resampling/stable_distribution.h"
#include "store/flow_record.h"
#include "store/replicate_tables.h"

namespace {

// The members of replicate b into BootSampleIndiv(b, .) when the run keeps
// that row (the last replicate's).
void keep_members(lifetabl& s, int b, const std::vector<std::uint16_t>& members) {
    // Rows outside first_row()..rows() are not kept; member k (0-based) goes to column k+1.
    if (b < s.BootSampleIndiv.first_row() || b > s.BootSampleIndiv.rows()) return;
    for (std::size_t k = 0; k < members.size(); ++k)
        s.BootSampleIndiv(b, static_cast<long long>(k) + 1) = members[k];
}

}  // namespace

void Bootstrap(lifetabl& s, std::uint64_t run_seed) {
    if (s.BootNo <= 1) Trace(s, "Bootstrap");
    const int b = s.BootNo;
    std::vector<std::uint16_t> members(static_cast<std::size_t>(s.BootSampleSize));
    draw_members(run_seed, b, s.NOriginal, s.BootSampleSize, members.data());
    keep_members(s, b, members);
    ReplicateBuild how;
    how.keep_records = true;
    ObservedTerms terms;
    observed_terms(s, terms);
    build_replicate(s.workspace(), s, terms, members.data(), s.BootSampleSize, how);
}

void BootstrapSameAsLifeTable(lifetabl& s) {
    if (s.BootNo <= 1) Trace(s, "BootstrapSameAsLifeTable");
    const int b = s.BootNo;
    const int n = s.NumIndividuals;
    std::vector<std::uint16_t> members(static_cast<std::size_t>(n));
    // Sample b of LifeTableBootSample is read from columns 1..n into the 0-based list.
    for (int k = 1; k <= n; ++k) members[static_cast<std::size_t>(k - 1)] = s.LifeTableBootSample(b, k);
    keep_members(s, b, members);
    ReplicateBuild how;
    how.keep_records = true;
    // Only same-samples mode asks build_replicate to recompute the life span.
    how.recompute_life_span = true;
    ObservedTerms terms;
    observed_terms(s, terms);
    build_replicate(s.workspace(), s, terms, members.data(), n, how);
}

void Life01Boot(lifetabl& s) {
    if (s.BootNo <= 1) Trace(s, "life01Boot");
    // SexMask is rebuilt from the store before each step that reads it: here, in life03Boot and in
    // CalStageDailyConsumpBoot.
    sex_line_masks(s, s, s.SexMask);
    Life01Boot(s.workspace(), replicate_inputs(s), s);
}

void life03Boot(lifetabl& s) {
    if (s.BootNo <= 1) Trace(s, "life03Boot");
    sex_line_masks(s, s, s.SexMask);
    life03Boot(s.workspace(), replicate_inputs(s));
}

void CalStageDailyConsumpBoot(lifetabl& s) {
    sex_line_masks(s, s, s.SexMask);
    CalStageDailyConsumpBoot(s.workspace(), replicate_inputs(s), s, s);
}

void Life04Boot(lifetabl& s) {
    if (s.BootNo <= 1) Trace(s, "life04Boot");
    Life04Boot(s.workspace(), replicate_inputs(s), s);
}

void Life05Boot(lifetabl& s) {
    if (s.BootNo <= 1) Trace(s, "life05Boot");
    Life05Boot(s.workspace(), replicate_inputs(s), s);
}

void CalculateSASD2(lifetabl& s) {
    if (s.BootNo <= 1) Trace(s, "CalculateSASD2");
    // lambda_b is taken from row BootNo of BootLambdaLT.
    CalculateSASD2(s.workspace(), replicate_inputs(s), s.BootLambdaLT(s.BootNo), s);
}

void CalculateSASD(lifetabl& s) {
    Trace(s, "CalculateSASD");
    CalculateSASD(s.workspace(), replicate_inputs(s), s.BootLambdaLT(s.BootNo), s);
}
