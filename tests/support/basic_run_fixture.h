#pragma once
// A started program whose store holds a whole Basic Run of the mixed fixture
// (m = 4: Egg, Larva, Pupa and adults; MaxAge 11) read from its data file
// folder/mite.txt, with its results kept for the result windows as Basic Run
// keeps them.
#include "support/analysis_steps.h"
#include "support/app_fixture.h"
#include "support/cohort_fixtures.h"
#include "support/temp_dir.h"
#include "windows/basic_results.h"

struct BasicRunFixture : AppFixture {
    TempDir dir;
    void SetUp() override {
        cohort_fixture::run_basic_steps(s, cohort_fixture::mixed_fixture(), dir.path(), form(), "mite.txt");
        take_result_snapshot(s);
    }
};
