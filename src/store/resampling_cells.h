#pragma once
// Cells of the resampling runs (bootstrap, jackknife), of the predation rates
// read from the companion life-table program's files (the stable age-stage
// distribution, SASD, files no. 10 and 10A; the bootstrap samples file no.
// 11) and of the comparison of two bootstraps.
//
// Replicate tables have one row per bootstrap replicate b = 1..B (row 0
// unused); they are sized by the run before its first replicate, and a
// replicate writes its own row only.
#include <cstdint>
#include <string>

#include "store/member_table.h"
#include "store/tables.h"

// Cells one replicate's stable age-stage distribution works in: they live in
// the replicate workspace, so every thread has its own.
struct ReplicateSasdCells {
    Mat<double, cap::Age, cap::Stage> BootSASDRaw;  // a(x,j) before normalising, a(0,1) = 1
    double BootSASDTotal = 0;                       // sum of BootSASDRaw
    Mat<double, cap::Age, cap::Stage> BootSASD;     // a(x,j) normalised to a total of 1
};

// The replicate tables of the stable distribution: replicate b writes row b
// of each (CalculateSASD2), on whichever thread computes it.
struct SasdReplicateRows {
    RunTable<double, cap::Replicate> BootPsi, BootOmega;  // (b) Psi and Omega = lambda_b Psi of replicate b
};

// The bootstrap run: its questions, the companion program's samples and the
// replicate values the summary reads.
struct BootstrapCells : SasdReplicateRows {
    std::string DetailedResults;      // "Yes": list every replicate in the report
    std::string SameBootSamples;      // "Yes": the companion program's samples; "No": new random draws
    std::string BootSamplesFileName;  // BaseName & "_11_Boot_samples.txt"
    std::string LifeTableBootFile;    // path of file no. 11
    std::string BootModeText;         // sample-kind text of file no. 11
    std::string EffectBoot, BissantM;
    std::string ResamplingDone;  // "yes" once a bootstrap or a jackknife has run
    std::string BootBeginText, BootEndText;

    // (b, k): serial number of member k of the companion program's sample b,
    // every sample of file no. 11 as its check read them: the run takes its
    // members from here alone, so a file changed during the run cannot reach
    // it. After the replicates only the last sample's row stays.
    MemberTable LifeTableBootSample;
    RunTable<double, cap::Replicate> BootR0LT, BootLambdaLT;  // (b) R0 and lambda of sample b
    double LTBootMeanR0 = 0, LTBootVarR0 = 0, LTBootSER0 = 0, OriginalR0 = 0;
    double LTBootMeanLambda = 0, LTBootVarLambda = 0, LTBootSELambda = 0, OriginalLambda = 0;
    double OriginalQp = 0;  // C0 / OriginalR0 of the observed cohort

    // Per-replicate Qp (= C0 / R0), beside BootPsi and BootOmega.
    RunTable<double, cap::Replicate> BootQp;
};

// The bootstrap summary: statistics of the replicate values and the C0
// frequency classes.
struct BootstrapSummaryCells {
    double BootSumC0 = 0, BootSumSqC0 = 0, BootMinC0 = 0, BootMaxC0 = 0;
    double BootMeanC0 = 0, BootVarC0 = 0, BootSEC0 = 0;  // S.E.: the S.D. of the replicate values
    double BootClassWidth = 0;
    Vec<double, cap::FrequencyClass> BootClassLower, BootClassMid;
    Vec<int, cap::FrequencyClassC0> BootClassCount;

    double BootMinQp = 0, BootMaxQp = 0, BootSumQp = 0, BootSumSqQp = 0;
    double BootMeanQp = 0, BootVarQp = 0, BootSEQp = 0;
    double BootSumPsi = 0, BootSumSqPsi = 0, BootMeanPsi = 0, BootVarPsi = 0, BootSEPsi = 0;
    double BootOmegaSum = 0, BootOmegaSumSq = 0, BootOmegaMean = 0, BootOmegaVar = 0, BootOmegaSE = 0;
    // P(j) over the replicates: all individuals (stages 1..m), sex groups 1 and 2.
    Vec<double, 20> BootPjSum, BootPjSumSq, BootPjMean, BootPjVar, BootPjSE;
    Vec<double, cap::Stage> BootPjGroup1Sum, BootPjGroup1SumSq, BootPjGroup1Mean, BootPjGroup1Var,
        BootPjGroup1SE;
    Vec<double, cap::Stage> BootPjGroup2Sum, BootPjGroup2SumSq, BootPjGroup2Mean, BootPjGroup2Var,
        BootPjGroup2SE;

    // Normal density curves: the curve being written.
    std::string CurveLabel;
    double CurveMean = 0, CurveSE = 0;
    Vec<double, 200> CurveX, CurveDensity;
};

// The companion program's SASD file (no. 10 or 10A) and what is computed
// from it. a(x,j) uses the age-stage slots (m female, m+1 male adults).
struct SasdCells {
    std::string SASDFile;                    // path of the file read
    std::string SASDLayout;                  // "In Row": stage-major block; anything else age-major
    double Lambda = 0;                       // finite rate of increase
    Mat<double, cap::Age, cap::Stage> SASD;  // a(x,j)
    int NLifeTable = 0, NumSASDRecords = 0;
    // Individual records, by serial number k.
    Vec<std::string, cap::Individual> SASDSex;
    Vec<double, cap::Individual> SASDDeathAge, Fecundity, TPOP, LastOviAge, OviP, PostP;
    Vec<double, cap::Individual> TPOPCon, OviCon, PostCon;
    double NumReproFemales = 0;  // a whole number
    double TPOPSum = 0, TPOPSumSq = 0, TPOPMean = 0, TPOPVar = 0, TPOPSD = 0, TPOPSE = 0;
    double TPOPConSum = 0, TPOPConSumSq = 0, TPOPConMean = 0, TPOPConVar = 0, TPOPConSD = 0, TPOPConSE = 0;
    double OviPSum = 0, OviPSumSq = 0, OviPMean = 0, OviPVar = 0, OviPSD = 0, OviPSE = 0;
    double OviConSum = 0, OviConSumSq = 0, OviConMean = 0, OviConVar = 0, OviConSD = 0, OviConSE = 0;
    double PostPSum = 0, PostPSumSq = 0, PostPMean = 0, PostPVar = 0, PostPSD = 0, PostPSE = 0;
    double PostConSum = 0, PostConSumSq = 0, PostConMean = 0, PostConVar = 0, PostConSD = 0, PostConSE = 0;
    // Stable predation: a(x,j) c(x,j), its sum Psi, Omega = lambda Psi, ln Omega.
    Mat<double, cap::Age, cap::Stage> SASDxCxj;
    double SumSASDxCxj = 0, Psi = 0, Omega = 0, IntrinsicPredationRate = 0;
    double SumCxj = 0;      // sum of c(x,j) that the unused second form of the products adds onto
    double PsiPrinted = 0;  // the sum the "_0E_" table prints as psi

    // P(x), the age-specific cumulative conversion rate: R(x)/C(x), set by the
    // SASD readers where C(x) is not 0 and kept elsewhere; the P(x) chart shows it.
    Vec<double, cap::Age> Px;
    // Rx, the cumulative R0 by age, and l(x) m(x), for ages 0..MaxAge; the
    // Cx-Rx-Px figure file writes them.
    Vec<double, cap::Age> Rx, LxMx;
};

// The jackknife: pseudo-values of C0 leaving out one individual at a time.
struct JackknifeCells {
    double JackSumPseudoC0 = 0, JackSumSqPseudoC0 = 0;
    double JackMin = 0, JackMax = 0, JackClassWidth = 0;
    Vec<double, cap::FrequencyClass> JackClassLower, JackClassMid;
    Vec<int, cap::FrequencyClass> JackClassCount;
    double JackMeanC0 = 0, JackVarC0 = 0, JackSDC0 = 0, JackSEC0 = 0;
};

// The comparison of this start's bootstrap with a second one read from a file.
struct CompareCells {
    std::string Compare2File, Compare2Header1, Compare2Header2, Compare2Header3;
    int Compare2N = 0, Compare2B = 0;
    RunTable<double, cap::Replicate> Compare2BootValue;  // (k) k = 1..B2
    double Compare2Sum = 0, Compare2SumSq = 0;
    double Compare2Mean = 0, Compare2Var = 0, Compare2SE = 0, Compare2TValue = 0;
};

struct ResamplingCells : BootstrapCells, BootstrapSummaryCells, SasdCells, JackknifeCells, CompareCells {};
