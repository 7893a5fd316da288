#pragma once
// The terms each member of a replicate adds to the replicate steps' sums
// (store/individual_terms_cells.h), and the members as the steps read them.
#include <cstdint>

#include "store/lifetabl.h"

// Consumption in the pre-adult stages 1..m-1 the record entered (a duration
// not 0), through its death stage, added in stage order.
double entered_preadult_consumption(const double* durations, const double* consumed, int stages);

// The terms of one record: its durations and stage consumption by stage slot
// (0..15, as the cohort tables hold them), its sex code's bits, the cohort's
// stage count m and TimeUnit. The day list of T(x,j) is left as it is.
void individual_terms(const double* durations, const double* consumed, std::uint8_t sex, int stages,
                      double time_unit, IndividualTerms& out);

// The observed cohort of InputDataForBootstrap (individuals 1..NOriginal) as
// terms, with its recorded days, for `stages` stages and `time_unit`; `sex`
// holds each individual's sex code bits.
void terms_of_cohort(const ResamplingCohort& observed, const Vec<std::uint8_t, cap::Individual>& sex,
                     int stages, double time_unit, ObservedTerms& out);

// The members 1..n of the replicate in workspace `w`: the run's terms of
// individual w.Member(k) when the inputs carry them, else the terms of the
// workspace's own record k, derived as they are asked for.
class ReplicateMembers {
   public:
    ReplicateMembers(const ReplicateWorkspace& w, const ObservedTerms* observed, int stages, double time_unit)
        : w_(w), observed_(observed), stages_(stages), time_unit_(time_unit) {}
    ReplicateMembers(const ReplicateWorkspace& w, const ReplicateInputs& in)
        : ReplicateMembers(w, in.observed, in.NumStages, in.TimeUnit) {}
    int count() const { return w_.NumIndividuals; }
    // Whether the members are the run's observed individuals (else the
    // workspace's own records).
    bool observed() const { return observed_ != nullptr; }
    // Member k's terms, k = 1..count(); a reference that holds until the next call.
    const IndividualTerms& operator()(int k) {
        if (observed_ != nullptr) return observed_->of[w_.Member.v[static_cast<std::size_t>(k)]];
        individual_terms(&w_.Duration(k, 0), &w_.StageConsumption(k, 0), w_.SexMask(k), stages_, time_unit_,
                         derived_);
        return derived_;
    }

   private:
    const ReplicateWorkspace& w_;
    const ObservedTerms* observed_;
    int stages_;
    double time_unit_;
    IndividualTerms derived_;
};
