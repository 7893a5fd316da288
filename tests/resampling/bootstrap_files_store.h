#pragma once
// A store as a finished bootstrap leaves it for the result files, filled by
// hand: m = 3 (Egg, Larv, adults), the sex lines F, N, M in that order (so
// the male line is line 3), B = 3 replicates of n = 4 members, values with
// halves, quarters and negative zero. The observed cohort has no male adult
// consumption (the male daily-mean slot is empty) and nothing eaten as an egg.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "store/lifetabl.h"
#include "store/replicate_tables.h"
#include "support/temp_dir.h"

// An empty store whose files go to a folder of their own, named "c" and a tail.
struct BootstrapFilesFolder {
    TempDir dir;
    std::unique_ptr<lifetabl> store = make_store();
    lifetabl& s = *store;

    BootstrapFilesFolder() { s.BaseName = dir.file("c"); }

    // The text of the file BaseName & tail.
    std::string file(const std::string& tail) const { return read_bytes(s.BaseName + tail); }

    // The tails of every file in the folder.
    std::set<std::string> written() const {
        std::set<std::string> tails;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            tails.insert(e.path().filename().string().substr(1));  // after "c"
        return tails;
    }
};

struct BootstrapFilesStore : BootstrapFilesFolder {
    BootstrapFilesStore() {
        s.Project = "Proj A";
        s.UserName = "Ann";
        s.Treatment = "T1";
        s.NumStages = 3;
        s.SexCount = 3;
        s.SexName(1) = "F", s.SexName(2) = "N", s.SexName(3) = "M";
        const char* row1[] = {"", "Egg", "Larv", "Fema", "Male"};
        for (int j = 1; j <= 4; ++j) s.StageName(1, j) = row1[j];
        s.StageName(2, 1) = "Egg", s.StageName(2, 2) = "Larva";
        s.StageName(3, 1) = "Egg", s.StageName(3, 2) = "Larva", s.StageName(3, 3) = "Males";
        s.NumIndividuals = 4;
        s.BootSampleSize = 4;
        s.SASDRead = "Yes";
        size_replicate_tables(s, 3, 4, true);
        s.BootCount = 3;

        s.OriginalC0 = 10.5, s.Psi = 1.25, s.Omega = 2.5, s.OriginalQp = .75;
        fill(s.BootC0, {12.5, -0.0, .25});
        fill(s.BootPsi, {1, 1.5, -2});
        fill(s.BootOmega, {3, .125, 4});
        fill(s.BootQp, {.5, 1, 1.5});

        // Daily means, slots 1..6: Egg, Larv, female, male, all adults, all pre-adult.
        const double total[] = {0, 0, 30, 20, 0, 20, 30};
        const double observed[] = {0, 0, 2.5, 1.25, 0, 1.25, 1.5};
        const std::vector<double> daily[] = {{},        {9, 9, 9},          {2.5, -.5, 3}, {1, 1.5, 0},
                                             {7, 7, 7}, {1.25, 1.75, -0.0}, {1.5, 2, 2.25}};
        for (int j = 1; j <= 6; ++j) {
            s.StageTotalConsumption(j) = total[j];
            s.DailyMeanConsumption(j) = observed[j];
            for (int b = 1; b <= 3; ++b) s.BootDailyMean(j, b) = daily[j][b - 1];
        }
        s.NumFemalesCopy = 3, s.NumMalesCopy = 1, s.NumAdultsCopy = 4;
        s.NumFemales = 2, s.NumMales = 1, s.NumAdults = 3;  // the last replicate's

        // Stage statistics, per-statistics slots (4 female, 5 male adults, 6 pre-adult).
        const int dur_n[] = {0, 5, 4, 4};
        const double dur_mean[] = {0, 2.5, 3, 10}, cum_mean[] = {0, 0, 5.5, 15.5};
        for (int j = 1; j <= 3; ++j) {
            s.DurNCopy(j) = dur_n[j];
            s.DurMean(j) = dur_mean[j];
            s.CumMean(j) = cum_mean[j];
            for (int b = 1; b <= 3; ++b) {
                s.BootDurMean(b, j) = dur_mean[j] + b * .5 - 1;
                s.BootCumMean(b, j) = cum_mean[j] - b;
            }
        }
        const int p_n[] = {0, 5, 4, 4, 3, 0, 4}, u_n[] = {0, 5, 5, 4, 3, 0, 5};
        const double p_mean[] = {0, 0, 6.5, 8, 9, 0, 7}, u_mean[] = {0, 0, 5.5, 8, 9, 0, 6};
        for (int j = 1; j <= 6; ++j) {
            s.StageConsNCopy(j) = p_n[j], s.StageConsMean(j) = p_mean[j];
            s.EnteredConsNCopy(j) = u_n[j], s.EnteredConsMeanCopy(j) = u_mean[j];
            s.EnteredConsN(j) = u_n[j] - 1;  // the last replicate's
            for (int b = 1; b <= 3; ++b) {
                s.BootStageConsMean(b, j) = p_mean[j] + b - 2;
                s.BootEnteredConsMean(b, j) = u_mean[j] - b * .25;
            }
        }
        s.BootStageConsMean(3, 6) = -0.0;
        s.PreadultPj = 6.75, s.NumSurvivedToAdult = 3;
        // By sex line g = F, N, M.
        const int sex_n[4][4] = {{}, {0, 3, 3, 3}, {0, 1, 1, 0}, {0, 1, 1, 1}};
        const double sex_mean[4][4] = {{}, {0, 0, 7, 9}, {0, 0, 2, 0}, {0, 0, 6, 7}};
        for (int g = 1; g <= 3; ++g)
            for (int j = 1; j <= 3; ++j) {
                s.ConsNSexCopy(g, j) = sex_n[g][j];
                s.ConsMeanSex(g, j) = sex_mean[g][j];
                for (int b = 1; b <= 3; ++b) s.BootConsMeanSex(b, g, j) = sex_mean[g][j] + g * .5 * b;
            }

        // Net consumption, age-stage slots (3 female, 4 male adults).
        s.StageEntrantsAll(1) = 5, s.StageEntrantsAll(2) = 5, s.StageEntrantsAll(3) = 4;
        s.StageEntrants(1, 3) = 3, s.StageEntrants(2, 3) = 1;
        s.NumIndividualsCopy = 5;
        const double z[] = {0, .5, 4, 3.5, 2};
        for (int j = 1; j <= 4; ++j) {
            s.ZjOriginal(j) = z[j];
            for (int b = 1; b <= 3; ++b) s.BootStageNetCons(b, j) = z[j] * b;
        }
        s.AdultNetCons = 5.5, s.PreadultNetCons = 4.5;
        fill(s.BootAdultNetCons, {5, 6, 5.5});
        fill(s.BootPreadultNetCons, {4, -0.0, 4.25});
    }

    template <class Table>
    static void fill(Table& t, const std::vector<double>& v) {
        for (std::size_t b = 1; b <= v.size(); ++b) t(static_cast<long long>(b)) = v[b - 1];
    }
};

// Lines joined, each ended by CR LF.
inline std::string crlf_lines(std::initializer_list<std::string> lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}
