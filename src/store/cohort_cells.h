#pragma once
// The cohort as the readers leave it in the store.
//
// Durations: positive = stage completed after that many time units; negative
// = died in the stage after |d| time units; 0 = never entered the stage.
// Sex codes: "F", "M", or "N" (died before the adult stage).
// DailyConsumption(i, x): x = 0 is the individual's first day; the slot after
// its last day is left alone and the next one holds the end marker -1.
#include <cstdint>
#include <string>

#include "store/tables.h"
#include "textout/value.h"

// The cohort the Basic Run analysed, for the resampling readers to refuse a
// data file that has changed since: its N, a digest of its header (m, the
// sex lines, the special group) and one of each record (every field as read).
struct CohortPrint {
    int N = 0;  // 0: no cohort read yet
    std::uint64_t header = 0;
    Vec<std::uint64_t, cap::Individual> records;
};

// The header of the data file.
struct CohortHeader {
    Value Project;  // first line; kept as a number when it reads as one
    std::string UserName;
    std::string Treatment;
    int JackN = 0;      // N as read
    int SexCount = 0;   // S, number of sex lines
    int NumStages = 0;  // m, adult stage included
    Vec<std::string, cap::SexLine> SexName;
    Mat<std::string, cap::SexLine, cap::Stage> StageName;
    Vec<std::string, 2> SpecialGroup;  // first and last stage name of the special group
    int NumF = 0, NumM = 0, NumN = 0;  // sex codes counted by the check read
    // (i, j, k): field k of stage j's block of individual i as read, the -1
    // included; sized for the cohort's N by the readers that keep it.
    RunTable<double, cap::Individual, cap::Stage, cap::Field> ConsumeOriginal;
    CohortPrint AnalysedCohort;
};

// The cohort tables that a bootstrap replicate rebuilds for its drawn members.
struct CohortRecords {
    int NumIndividuals = 0;  // N, or the replicate's n, or N-1 while one is left out
    Vec<std::string, cap::Individual> SexCode;
    // Each individual's sex code as bits, so that the replicate steps compare
    // no texts: bit g (1..3) when the code heads sex line g, bit 6 for "F",
    // bit 7 for "M" (sex_line_masks). The replicate builder sets them with the
    // members; every other step that reads them first derives them from
    // SexCode.
    Vec<std::uint8_t, cap::Individual> SexMask;
    Vec<int, cap::Individual> SerialNo;
    Mat<double, cap::Age, cap::Stage> Duration;  // (i, j); declared with the age capacity
    Mat<double, cap::Individual, cap::Stage> StageConsumption;
    // (i, x): allocated whole when the store is made (make_store). A
    // replicate workspace of a parallel bootstrap drops it: the replicate
    // steps never read the members' daily values.
    RunTable<double, cap::Individual, cap::Age> DailyConsumption;
    Mat<double, cap::Age, cap::Stage> Txj;  // T(x, j): total consumption at age x in stage j
    Vec<double, cap::Individual> LifeSpan;
    double MaxLifeIndex = 0;    // longest LifeSpan - 1
    double MaxAgeWithData = 0;  // most daily values read for one individual
    int MaxAge = 0;             // last age index of every age loop of the run

    // Clears what a reader fills or adds onto, so that nothing of an earlier
    // cohort mixes with the one read next.
    void clear_read_tables() {
        SexCode.clear();
        SerialNo.clear();
        Duration.clear();
        DailyConsumption.clear();
        StageConsumption.clear();
        Txj.clear();
        MaxAgeWithData = 0;
    }
};

// The observed cohort kept for resampling, and the chosen companion sample.
struct ResamplingCohort {
    int NOriginal = 0;
    int BootSampleSize = 0;
    Vec<int, cap::Individual> OrigSerialNo;
    Vec<std::string, cap::Individual> OrigSex;
    Mat<double, cap::Age, cap::Stage> OrigDuration;
    Mat<double, cap::Individual, cap::Age> OrigDailyConsumption;
    Mat<double, cap::Individual, cap::Stage> OrigStageConsumption;
    Mat<double, cap::Age, cap::Stage> OrigTxj;
    // The recorded days of stage j of individual i (the days before an early
    // -1 of its block): they start at age index OrigStayStart(i, j), last
    // OrigStayDays(i, j) days and count in column OrigStayColumn(i, j) of
    // T(x,j) (m + 1 for a male adult). A replicate adds each member's daily
    // values over its stays to T(x,j).
    Mat<int, cap::Individual, cap::Stage> OrigStayStart, OrigStayDays, OrigStayColumn;
    double OrigMaxAgeWithData = 0;
    double OrigTotalConsumption = 0;

    std::string SpecSampleLine1, SpecSampleLine2, SpecSampleLine3;
    int SpecBootN = 0;
    int SpecSampleNo = 0;
    // (b, k): the individual drawn as the k-th member of replicate b. The
    // one-sample side path of Open data file keeps its chosen sample's member
    // k in (k, 1) instead.
    RunTable<std::uint16_t, cap::Replicate, cap::Individual> BootSampleIndiv;
};
