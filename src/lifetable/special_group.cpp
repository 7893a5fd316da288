#include "lifetable/special_group.h"

#include "lifetable/descriptive.h"
#include "lifetable/sex_line.h"
#include "store/flow_record.h"

using namespace descriptive;

namespace {

// The group's stages on sex line 1: a name that matches no stage leaves its
// position as it was; the two names may come in either order.
void find_special_group(lifetabl& s) {
    for (int k = 1; k <= 2; ++k)
        for (int j = 1; j <= s.NumStages; ++j)
            if (s.StageName(1, j) == s.SpecialGroup(k)) s.SpecialGroupPos(k) = j;
    // The span is always ordered. Names matched at stages 3 and 2 give first 2 and last 3.
    const double a = s.SpecialGroupPos(1), b = s.SpecialGroupPos(2);
    s.SpecialFirst = a <= b ? a : b;
    s.SpecialLast = a <= b ? b : a;
}

int first_stage(const lifetabl& s) {
    return static_cast<int>(s.SpecialFirst);
}
int last_stage(const lifetabl& s) {
    return static_cast<int>(s.SpecialLast);
}

// Development time through the group, or false when individual i did not
// complete every stage of it.
bool group_time(const lifetabl& s, int i, double& time) {
    time = 0;
    for (int j = first_stage(s); j <= last_stage(s); ++j) {
        // A duration of 0 or a death (negative) anywhere in the group drops the individual from
        // the time tallies only.
        if (s.Duration(i, j) <= 0) return false;
        time += s.TimeUnit * s.Duration(i, j);
    }
    return true;
}

double group_consumption(const lifetabl& s, int i) {
    double sum = 0;
    for (int j = first_stage(s); j <= last_stage(s); ++j) sum += s.StageConsumption(i, j);
    return sum;
}

double lifetime_consumption(const lifetabl& s, int i) {
    double sum = 0;
    for (int j = 1; j <= s.NumStages; ++j) sum += s.StageConsumption(i, j);
    return sum;
}

}  // namespace

void life02(lifetabl& s, platform::FormState& window) {
    Trace(s, "life02");
    Life02Gosub80(s);
    Life02Gosub410(s);
    Life02Gosub660(s, window);
    Life02Gosub80Consumption(s);
}

void Life02Gosub80(lifetabl& s) {
    find_special_group(s);
    SexLineMasks masks{};
    // An individual is tallied on every line whose bit it carries, so one whose code heads two
    // lines counts on both.
    sex_line_masks(s, s, masks);
    Tally all;
    std::array<Tally, cap::SexLine + 1> by_line{};
    for (int i = 1; i <= s.NumIndividuals; ++i) {
        double t = 0;
        if (!group_time(s, i, t)) continue;
        all.add(t);
        for (int g = 1; g <= s.SexCount; ++g)
            if (on_line(masks, i, g)) by_line[g].add(t);
    }
    s.SpecialDurSum = all.sum();
    s.SpecialDurSumSq = all.sumsq();
    const Summary r = all.summary();
    s.SpecialDurN = r.n;
    s.SpecialDurMean = r.mean;
    s.SpecialDurSD = r.sd;
    for (int g = 1; g <= s.SexCount; ++g) {
        const Summary rg = by_line[g].summary();
        s.SpecialDurNSex(g) = rg.n;
        s.SpecialDurMeanSex(g) = rg.mean;
        s.SpecialDurSDSex(g) = rg.sd;
    }
}

void Life02Gosub410(lifetabl& s) {
    for (int g = 1; g <= s.SexCount; ++g) {
        Tally t;
        for (int i = 1; i <= s.NumIndividuals; ++i)
            if (s.SexCode(i) == s.SexName(g)) t.add(group_consumption(s, i));
        s.SpecialConsSumSex(g) = t.sum();
        s.SpecialConsSumSqSex(g) = t.sumsq();
        const Summary r = t.summary();
        s.SpecialConsNSex(g) = r.n;
        s.SpecialConsMeanSex(g) = r.mean;
        s.SpecialConsSDSex(g) = r.sd;
    }
}

void Life02Gosub660(lifetabl& s, platform::FormState& window) {
    for (int g = 1; g <= s.SexCount; ++g) {
        Tally t;
        for (int i = 1; i <= s.NumIndividuals; ++i)
            if (s.SexCode(i) == s.SexName(g)) t.add(lifetime_consumption(s, i));
        s.TotalConsSumSex(g) = t.sum();
        s.TotalConsSumSqSex(g) = t.sumsq();
        const Summary r = t.summary();
        s.TotalConsNSex(g) = r.n;
        s.TotalConsMeanSex(g) = r.mean;
        s.TotalConsSDSex(g) = r.sd;
    }
    if (s.NumIndividuals != s.TotalConsNSex(1) + s.TotalConsNSex(2) + s.TotalConsNSex(3))
        window.print("Error!!!!");

    // The cohort's statistics go over every individual directly, so an
    // individual that no sex line names still counts once.
    Tally all;
    for (int i = 1; i <= s.NumIndividuals; ++i) all.add(lifetime_consumption(s, i));
    const Summary r = all.summary();
    s.TotalConsMean = r.mean;
    s.TotalConsSD = r.sd;
    s.TotalConsSE = r.se;
}

void Life02Gosub80Consumption(lifetabl& s) {
    find_special_group(s);
    Tally t;
    for (int i = 1; i <= s.NumIndividuals; ++i) t.add(group_consumption(s, i));
    s.SpecialConsSum = t.sum();
    s.SpecialConsSumSq = t.sumsq();
    const Summary r = t.summary();
    // Every individual goes into the tally, so the count equals NumIndividuals.
    s.SpecialConsN = s.NumIndividuals;
    s.SpecialConsMean = r.mean;
    s.SpecialConsSD = r.sd;
}
