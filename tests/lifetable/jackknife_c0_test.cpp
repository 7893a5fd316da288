// The leave-one-out C0 of the net-consumption steps, with each reduced cohort
// read from the data file by the jackknife readers as the jackknife run does.
#include <gtest/gtest.h>

#include "cohort/resampling_readers.h"
#include "lifetable/age_stage_table.h"
#include "lifetable/replicate_c0.h"
#include "lifetable/stage_statistics.h"
#include "support/analysis_steps.h"
#include "support/cohort_generator.h"
#include "support/temp_dir.h"

using namespace cohort_fixture;

// Leaving individual i out changes C0 by its own consumption, so its
// pseudo-value N C0 - (N-1) C0(-i) is its lifetime consumption.
TEST(JackknifeReaders, PseudoValuesAreTheLifetimeConsumptions) {
    for (std::uint32_t seed : {3u, 11u}) {
        GeneratorOptions o;
        o.individuals = 12;
        o.stages = 5;
        const Cohort c = generate_cohort(seed, o);
        TempDir dir;
        auto p = make_store();
        lifetabl& s = *p;
        platform::FormState form1;
        run_basic_steps(s, c, dir.path(), form1);  // leaves DataFile naming the cohort's data file

        double total = 0;
        for (const Individual& ind : c.individuals) total += lifetime_consumption(ind);
        const int n = static_cast<int>(c.individuals.size());
        // The jackknife's order: the last individual first, then the rest.
        for (int i : {n, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
            s.JackIndex = i;
            InputDataForJackknife(s, form1);
            life01(s);
            life03(s);
            life05(s);
            const double own = lifetime_consumption(c.individuals[static_cast<std::size_t>(i - 1)]);
            EXPECT_NEAR(s.PseudoC0(i), own, 1e-9 * std::max(1.0, s.C0Full * n))
                << "seed " << seed << " i " << i;
            EXPECT_NEAR(s.JackC0(i), (total - own) / (n - 1), 1e-12 * std::max(1.0, s.C0Full))
                << "seed " << seed << " i " << i;
        }
        EXPECT_NEAR(s.C0Full, total / n, 1e-12 * std::max(1.0, s.C0Full));
        EXPECT_TRUE(form1.printed.empty());
    }
}
