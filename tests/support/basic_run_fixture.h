#pragma once
// A started program whose store holds the basic run of the mixed fixture
// (m = 4: Egg, Larva, Pupa and adults; MaxAge 11), with its results kept
// for the result windows as Basic Run keeps them.
#include "support/analysis_steps.h"
#include "support/app_fixture.h"
#include "support/cohort_fixtures.h"
#include "support/temp_dir.h"
#include "textout/file_table.h"
#include "windows/basic_results.h"

struct BasicRunFixture : AppFixture {
    TempDir dir;
    void SetUp() override {
        s.BaseName = dir.file("mite");
        s.files.open_output(files::Report, s.BaseName + "_00_Basic_Output.txt");
        s.OutputFileName = s.BaseName + "_00_Basic_Output.txt";
        cohort_fixture::run_basic_steps(s, cohort_fixture::mixed_fixture(), form());
        s.files.close(files::Report);
        take_result_snapshot(s);
    }
};
