#include "consumption/basic_run_steps.h"

#include "cohort/input_data_a.h"
#include "consumption/basic_statistics_table.h"
#include "consumption/cohort_statistics.h"
#include "consumption/daily_predation_table.h"
#include "consumption/entered_consumption_table.h"
#include "consumption/figure_files.h"
#include "consumption/stage_daily_consumption.h"
#include "consumption/stage_duration_table.h"
#include "consumption/statistics_export_files.h"
#include "consumption/survived_consumption_table.h"
#include "lifetable/age_stage_table.h"
#include "lifetable/net_consumption.h"
#include "lifetable/replicate_c0.h"
#include "lifetable/special_group.h"
#include "lifetable/stage_statistics.h"

void InputData(lifetabl& s) {
    InputDataA(s);
}

void RunBasicAnalysisSteps(lifetabl& s, platform::FormState& form1) {
    InputData(s);
    life01(s);
    life02(s, form1);
    life10(s);
    life11(s);
    PrintStageSurvivedConsumption(s);
    PrintStageConsumptionAllIndAtBeginning(s);
    life12(s);
    life03(s);
    life04(s);
    life05(s);
    CalStageDailyConsump(s);
    life06(s);
    life07(s);
}

void WriteBasicRunExportFiles(lifetabl& s) {
    WriteStageConsumptionRawDataInColumnForStatistics(s);
    WriteStageConsumption(s);
}
