#include "support/analysis_steps.h"

#include "consumption/cohort_statistics.h"
#include "consumption/stage_daily_consumption.h"
#include "lifetable/age_stage_table.h"
#include "lifetable/net_consumption.h"
#include "lifetable/replicate_c0.h"
#include "lifetable/special_group.h"
#include "lifetable/stage_statistics.h"
#include "support/cohort_builder.h"
#include "support/temp_dir.h"
#include "textout/file_table.h"

namespace cohort_fixture {

void run_basic_steps(lifetabl& s, const Cohort& cohort, platform::FormState& form1) {
    fill_store(s, cohort);
    s.RunMode = "j";
    life01(s);
    life02(s, form1);
    life10(s);
    life03(s);
    life04(s);
    life05(s);
    CalStageDailyConsump(s);
}

std::string basic_report_text(const Cohort& cohort) {
    auto s = make_store();
    platform::FormState form1;
    TempDir dir;
    const std::string path = dir.file("report.txt");
    s->files.open_output(files::Report, path);
    run_basic_steps(*s, cohort, form1);
    s->files.close(files::Report);
    return read_bytes(path);
}

}  // namespace cohort_fixture
