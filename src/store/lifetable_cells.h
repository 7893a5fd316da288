#pragma once
// Results of the age-stage life table and net consumption steps.
//
// Stage slots. The age-stage tables use 1..m-1 for the pre-adult stages, m for
// female adults and m+1 for male adults (m = NumStages, the adult stage
// included). The stage statistics of the first step use 1..m for the stages
// as recorded (m holds the adults of both sexes), m+1 for female adults, m+2
// for male adults and m+3 for all pre-adult stages together; so m <= 12.
//
// Ages are indices of time units from the first day (x = 0). Every per-age
// table holds ages 0..605, so every cohort the reader accepts (lives of at
// most 604 time units) fits; loops stop at MaxAge, the last age of the run.
//
// ReplicateLifeTableCells holds what one bootstrap replicate reads and writes;
// it lives in the replicate workspace, so a parallel bootstrap can give each
// thread its own copy. LifeTableReplicateRows holds the replicate tables, one
// row per replicate b, shared by all threads: a replicate writes row b only.
// LifeTableCells holds the rest: results of the basic run and its report.
#include <string>

#include "store/tables.h"

struct ReplicateLifeTableCells {
    // Stage statistics that a replicate refreshes (per-statistics slots).
    Vec<int, cap::Stage> DurN;        // individuals that completed stage j
    Vec<double, cap::Stage> DurSD;    // S.D. of their duration (in TimeUnit)
    Vec<int, cap::Stage> StageConsN;  // individuals counted in P(j)

    // Age-stage table (age-stage slots 1..m+1, ages 0..MaxAge).
    Mat<int, cap::Age, cap::Stage> Nxj;        // N(x,j)
    Mat<double, cap::Age, cap::Stage> Sxj;     // s(x,j) = N(x,j)/n
    Mat<double, cap::Age, cap::Stage> Gxj;     // g(x,j): share still in stage j at x+1
    Mat<double, cap::Age, cap::Stage> Dxj;     // d(x,j): share moving on at x+1 (see life03)
    Mat<double, cap::Age, cap::Stage> Cxj;     // c(x,j) = T(x,j)/N(x,j)
    Vec<double, cap::Stage> Sj;                // s(j) = sum over x of s(x,j)
    Mat<double, cap::Stage, 2> StageAgeRange;  // (j,1) first, (j,2) last occupied age; empty: (0,-1)
    // Work state of the age-stage table: the remaining time units of each
    // individual's stages, and the stage it is in (m+1 = dead).
    Mat<double, cap::Age, cap::Stage> RemainingDays;  // (i, j)
    Vec<double, cap::IndividualStats> CurrentStage;   // (i)
    // Work of the counting form of the age-stage table, by age x (one past
    // the last age too) and column j: the change of N(x,j) from x - 1 to x,
    // how many individuals stay in j from x to x + 1, and how many move on
    // at x (by the column of d(x,j) they count in).
    Mat<int, cap::Age + 1, cap::Stage> OccupancyChange, StayCount, MoveCount;
    // s(x,j) of every count: SurvivalShare(h) = h/n for the cohort size n it
    // was made for (SurvivalShareOf; 0 before any), so a cell looks its
    // share up instead of dividing again.
    Vec<double, cap::Individual> SurvivalShare;
    int SurvivalShareOf = 0;

    // Net consumption of the cohort in hand.
    Mat<double, cap::Age, cap::Stage> Bxj;  // b(x,j) = s(x,j) c(x,j)
    Vec<double, cap::Stage> Zj;             // z(j) = sum over x of b(x,j)
    Vec<double, cap::Age> AgeAxis;          // x as a number (age charts)
    Vec<double, cap::Age> Qx;               // q(x) = sum over j of b(x,j)
    Vec<double, cap::Age> Kx;               // k(x) = q(x)/l(x), l(x) of the basic run
    double C0 = 0;                          // net consumption rate, sum of q(x)
};

// Replicate tables: row b holds replicate b (rows 1..B; row 0 unused). A
// bootstrap sizes them for its B and the cohort's stage slots before its
// first replicate (size_replicate_tables); cells a replicate cannot compute
// read 0.
struct LifeTableReplicateRows {
    RunTable<double, cap::Replicate, cap::Stage> BootDurMean;          // (b, j) mean duration
    RunTable<double, cap::Replicate, cap::Stage> BootCumMean;          // (b, j) development time through j
    RunTable<double, cap::Replicate, cap::Stage> BootStageConsMean;    // (b, j) P(j)
    RunTable<double, cap::Replicate, cap::Stage> BootEnteredConsMean;  // (b, j) U(j)
    RunTable<double, cap::Replicate, cap::SexLine, cap::Stage> BootConsMeanSex;  // (b, g, j)
    RunTable<double, cap::ReplicateNet, cap::Stage> BootStageNetCons;            // (b, j) z(j)
    RunTable<double, cap::ReplicateNet> BootPreadultNetCons;                     // (b) z(1)+..+z(m-1)
    RunTable<double, cap::ReplicateNet> BootAdultNetCons;                        // (b) z(m)+z(m+1)
    RunTable<double, cap::Replicate> BootC0;                                     // (b) C0
};

struct LifeTableCells : LifeTableReplicateRows {
    // Stage durations (per-statistics slots 1..m) and by sex line (g, j).
    Vec<double, cap::Stage> DurMean;
    Vec<int, cap::Stage> DurNCopy;  // the basic run's DurN, kept through a bootstrap
    Mat<int, cap::SexLine, cap::Stage> DurNSex;
    Mat<double, cap::SexLine, cap::Stage> DurMeanSex, DurSDSex;
    // Development time through stage j (slots 2..m), overall and by sex line.
    Vec<int, cap::Stage> CumN;
    Vec<double, cap::Stage> CumMean, CumVar, CumSD, CumSE;
    Mat<int, cap::SexLine, cap::Stage> CumNSex;
    Mat<double, cap::SexLine, cap::Stage> CumMeanSex, CumSDSex;
    Vec<double, cap::Individual> PreadultTime;  // (i) in TimeUnit
    int MaxAgeBasic = 0;                        // MaxAge of the basic run
    // P(j): consumption of the individuals that completed stage j (slots 1..m+3).
    Vec<double, cap::Stage> StageConsMean, StageConsVar, StageConsSD, StageConsSE;
    Vec<double, cap::Stage> StageConsMax, StageConsMin;
    Vec<int, cap::Stage> StageConsNCopy;
    // U(j): consumption of the individuals that entered stage j (slots 1..m+3).
    Vec<int, cap::Stage> EnteredConsN;
    Vec<double, cap::Stage> EnteredConsMean, EnteredConsSD, EnteredConsMax, EnteredConsMin;
    Vec<int, cap::Stage> EnteredConsNCopy;
    Vec<double, cap::Stage> EnteredConsMeanCopy;
    int NumAdults = 0, NumFemales = 0, NumMales = 0;
    int NumAdultsCopy = 0, NumFemalesCopy = 0, NumMalesCopy = 0;
    // Stage consumption by sex line (g, j), stages 1..m.
    Mat<double, cap::SexLine, cap::Stage> ConsNSex;  // a whole number
    Mat<double, cap::SexLine, cap::Stage> ConsMeanSex, ConsVarSex, ConsSDSex, ConsSESex;
    Mat<int, cap::SexLine, cap::Stage> ConsNSexCopy;

    // Special stage group: stages SpecialFirst..SpecialLast of sex line 1.
    Vec<double, 2> SpecialGroupPos;
    double SpecialFirst = 0, SpecialLast = 0;
    int SpecialDurN = 0;
    double SpecialDurMean = 0, SpecialDurSD = 0;
    Vec<int, cap::SexLine> SpecialDurNSex;
    Vec<double, cap::SexLine> SpecialDurMeanSex, SpecialDurSDSex;
    double SpecialConsN = 0, SpecialConsMean = 0, SpecialConsSD = 0;
    Vec<double, cap::SexLine> SpecialConsNSex, SpecialConsMeanSex, SpecialConsSDSex;
    // Lifetime consumption (all stages) by sex line and for the cohort.
    Vec<int, cap::SexLine> TotalConsNSex;
    Vec<double, cap::SexLine> TotalConsMeanSex, TotalConsSDSex;
    double TotalConsMean = 0, TotalConsSD = 0, TotalConsSE = 0;
    // Sums and sums of squares of the special-group and lifetime statistics.
    double SpecialDurSum = 0, SpecialDurSumSq = 0;
    double SpecialConsSum = 0, SpecialConsSumSq = 0;
    Vec<double, cap::SexLine> SpecialConsSumSex, SpecialConsSumSqSex;
    Vec<double, cap::SexLine> TotalConsSumSex, TotalConsSumSqSex;

    // Age-specific rates and net consumption of the basic run.
    Mat<int, 3, cap::Stage> StageEntrants;  // (k, j): k = 1 "F", 2 "M", 3 "N"
    Vec<int, cap::Stage> StageEntrantsAll;
    int NumIndividualsCopy = 0;
    Vec<double, cap::Age> Lx;  // l(x)
    Vec<double, cap::Age> Cx;  // q(0) + ... + q(x)
    Vec<double, cap::Stage> ZjOriginal;
    double NetConsumptionTotal = 0;
    double PreadultNetCons = 0, AdultNetCons = 0;
    // Totals of T(x,j): by age-stage column 1..m+1, m+2 both adult columns,
    // m+3 all pre-adult columns; by age; for the cohort.
    Vec<double, cap::Stage> StageTotalConsumption;
    Vec<double, cap::Age> AgeTotalConsumption;
    double CohortTotalConsumption = 0;
    Vec<double, cap::Stage> Dj;  // D(j) = z(j)/s(j)

    // Report tables: running page and table numbers over the whole report,
    // and what the matrix and stage-table printers print next.
    int PageNo = 0, TableNo = 0;
    Mat<double, cap::Age, cap::Stage> MatrixBuffer;
    std::string TableTitle, TableSubtitle, TableNote;

    // C0 of the full cohort and the leave-one-out values (i = left out).
    double C0Full = 0;
    Vec<double, cap::IndividualStats> JackC0, PseudoC0;
    // Every daily value of the record the jackknife reader left out is 0.
    bool JackLeftOutAteNothing = false;
};
