/*
 * Prepares the store's replicate tables for one bootstrap and hands the replicate steps their
 * inputs and output rows. size_replicate_tables must run before the first replicate, since the
 * steps then write only existing rows. replicate_table_bytes reports the memory this sizing takes.
 */
#include "store/replicate_tables.h"

#include <algorithm>

void size_replicate_tables(lifetabl& s, int replicates, int members, bool same_samples) {
    const long long b = replicates;
    const int m = s.NumStages;
    // The summary reads sex groups 1 and 2 even when the data file has one sex line.
    const int groups = std::max(s.SexCount, 2);
    // Stage slots follow the store's m: durations 1..m, P(j) and U(j) 1..m+3, z(j) 1..m+1 as
    // age-stage columns.
    s.BootDurMean.allocate(b, {1, m});
    s.BootCumMean.allocate(b, {1, m});
    s.BootStageConsMean.allocate(b, {1, m + 3});
    s.BootEnteredConsMean.allocate(b, {1, m + 3});
    s.BootConsMeanSex.allocate(b, {1, groups}, {1, m});
    s.BootStageNetCons.allocate(b, {1, m + 1});
    s.BootPreadultNetCons.allocate(b);
    s.BootAdultNetCons.allocate(b);
    s.BootC0.allocate(b);
    s.BootDailyMean.allocate(b, {1, m + 3});
    s.BootPreadultConsAdults.allocate(b);
    s.BootNAdults.allocate(b);
    // Only row B is kept, with at least one member column, so n = 0 still sizes {1,1}.
    s.BootSampleIndiv.allocate_rows({b, b}, {1, std::max(members, 1)});
    if (same_samples) {
        s.BootPsi.allocate(b);
        s.BootOmega.allocate(b);
        s.BootQp.allocate(b);
    } else {
        // Released tables count 0 bytes in replicate_table_bytes.
        s.BootPsi.release();
        s.BootOmega.release();
        s.BootQp.release();
    }
}

std::size_t replicate_table_bytes(const lifetabl& s) {
    return s.BootDurMean.bytes() + s.BootCumMean.bytes() + s.BootStageConsMean.bytes() +
           s.BootEnteredConsMean.bytes() + s.BootConsMeanSex.bytes() + s.BootStageNetCons.bytes() +
           s.BootPreadultNetCons.bytes() + s.BootAdultNetCons.bytes() + s.BootC0.bytes() +
           s.BootDailyMean.bytes() + s.BootPreadultConsAdults.bytes() + s.BootNAdults.bytes() +
           s.BootSampleIndiv.bytes() + s.BootPsi.bytes() + s.BootOmega.bytes() + s.BootQp.bytes() +
           s.LifeTableBootSample.bytes() + s.BootR0LT.bytes() + s.BootLambdaLT.bytes();
}

ReplicateInputs replicate_inputs(const lifetabl& s) {
    ReplicateInputs in;
    in.NumStages = s.NumStages;
    in.SexCount = s.SexCount;
    in.TimeUnit = s.TimeUnit;
    in.SexName = s.SexName;
    in.Lx = s.Lx;
    return in;
}

ReplicateRows replicate_rows(lifetabl& s) {
    // The store inherits all three row groups, so each reference points into the store itself.
    return {s, s, s};
}
