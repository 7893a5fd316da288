/*
 * Writes two-column export files of per-individual consumption, one file per write_file call, each
 * named BaseName plus a tail. The stage writer first picks the stages in which any individual
 * consumed something. For each of the four StageFamily entries it then derives the label part of
 * each file name, numbering labels through family_label_parts where two stages' names would
 * collide, and writes one file per stage. The pre-adult files follow. The lifelong writer does the
 * same with LifetimeConsumption. The tail listers build names from the same suffix functions and
 * by-code tables. Every write reuses OutFile2 and the Figure file slot, so files are written one
 * after another.
 */
#include "consumption/statistics_export_files.h"

#include <map>
#include <string_view>
#include <vector>

#include "lifetable/net_consumption.h"
#include "textout/file_naming.h"
#include "textout/number_text.h"
#include "textout/writers.h"

namespace {

// One export file: the individuals whose value it lists, under two titles.
template <class Listed, class ValueOf>
void write_file(lifetabl& s, const std::string& suffix, const char* number_title,
                const std::string& value_title, Listed listed, ValueOf value) {
    // OutFile2 holds the current name. Open and close bracket each file, so the next call
    // overwrites OutFile2 and reuses the Figure slot.
    s.OutFile2 = s.BaseName + suffix;
    s.files.open_output(files::Figure, s.OutFile2);
    record(s.files, files::Figure).text(plain_form(s.Project)).end();
    record(s.files, files::Figure).text(number_title).text(value_title).end();
    for (int i = 1; i <= s.NumIndividuals; ++i) {
        s.LoopI = i;
        // Individuals that are not listed leave no line, so a file's row order does not follow
        // individual numbers one to one.
        if (listed(i)) record(s.files, files::Figure).num(i).num(value(i)).end();
    }
    s.files.close(files::Figure);
}

// A family of stage files: the name from the stage number and its label part
// ("Adult" for the adult stage), the value title, the individuals listed.
struct StageFamily {
    std::string (*suffix)(int m, int k, const std::string& label);
    std::string (*title)(int m, int k, const std::string& label);
    // Decides, per individual and stage, which rows a file gets.
    bool (*listed)(const lifetabl& s, int i, int k);
};

// The four families, in order, list: individuals whose Duration in stage k is positive (survived
// it); those whose Duration is nonzero (reached it, including a negative value, a death there);
// those with sex code "F"; and those with "M".
const StageFamily kStageFamilies[] = {
    {[](int, int, const std::string& label) {
         return "_Za_" + label + "_All sexes_consump_survived this stage.txt";
     },
     [](int m, int k, const std::string& label) {
         return k < m ? "Consump. rate of stage " + label + " (all sexes)"
                      : std::string("Consump. rate of adult (all sexes)");
     },
     [](const lifetabl& s, int i, int k) { return s.Duration(i, k) > 0; }},
    {[](int m, int k, const std::string& label) {
         // The reached family names the adult stage's file with a "_Z1_" tail, unlike its
         // pre-adult files.
         return k < m ? "_Zx_" + label + "_All sexes_consump_reached this stage.txt"
                      : "_Z1_" + label + "_All sexes_consump.txt";
     },
     [](int m, int k, const std::string& label) {
         return k < m ? "Consump. rate of stage " + label + " (all sexes)"
                      : std::string("Consump. rate of adult (all sexes)");
     },
     [](const lifetabl& s, int i, int k) { return s.Duration(i, k) != 0; }},
    {[](int, int k, const std::string& label) {
         // Female and male names carry plain_form(k) as well as the label part.
         return "_Z1_1_" + plain_form(k) + "-" + label + "_Female_consump.txt";
     },
     [](int m, int k, const std::string& label) {
         return k < m ? "Consumption rate of stage " + label + " (female)"
                      : std::string("Female adult consumption");
     },
     [](const lifetabl& s, int i, int) { return s.SexCode(i) == "F"; }},
    {[](int, int k, const std::string& label) {
         return "_Z1_2_" + plain_form(k) + "-" + label + "_Male_consump.txt";
     },
     [](int m, int k, const std::string& label) {
         return k < m ? "Consumption rate of stage " + label + " (male)"
                      : std::string("Mle adult consumption");
     },
     [](const lifetabl& s, int i, int) { return s.SexCode(i) == "M"; }},
};

// The files of all individuals and by sex code, written where that code
// occurs.
constexpr const char* kPreadultAllTail = "_Z0_preadult consump_all ind.txt";
constexpr const char* kPreadultAdultsTail = "_Z0_preadult consump_individuals survived to adult.txt";
constexpr const char* kLifelongAllTail = "_Lifelong consumption_All sexes.txt";
struct ByCode {
    const char* code;
    const char* suffix;
    const char* number_title;
    const char* title;
};
constexpr ByCode kPreadultByCode[] = {
    {"F", "_Z0_preadult female consumption.txt", "Ind. no.", "Preadult female consumption rate"},
    {"M", "_Z0_preadult male consumption.txt", "Ind. no.", "Preadult male consumption rate"},
    {"N", "_Z0_preadult N-type consumption.txt", "Ind. no.", "Preadult N-type consumption rate"},
};
constexpr ByCode kLifelongByCode[] = {
    {"F", "_Lifelong consumption_female.txt", "Ind. no", "Female lifelong consumption rate"},
    {"M", "_Lifelong consumption_male.txt", "Ind. no.", "Male lifelong consumption rate"},
    {"N", "_Lifelong consumption_N-type.txt", "Ind. no", "N-type lifelong consumption rate"},
};

// Returns true as soon as one individual's consumption in stage k is positive. A stage where every
// value is zero or below gets no files.
bool anybody_consumed(const lifetabl& s, int k) {
    for (int i = 1; i <= s.NumIndividuals; ++i)
        if (s.StageConsumption(i, k) > 0) return true;
    return false;
}

// Stage k's part of a file name: its label (cut by life04) or "Adult".
std::string label_part(const std::string& label, int k, int m) {
    return k < m ? file_name_part(label) : std::string("Adult");
}

// A label part with "_" and the stage number after it.
std::string numbered_part(const std::string& part, int k) {
    return part + "_" + plain_form(k);
}

// The label parts of one family's files for `stages`: each stage's part,
// numbered where another stage of the family would give a name of the same
// key (file_name_key), which a file system that does not tell letter case
// apart takes for one file. A numbered name that meets the name of a stage
// left as it was ("Lv" of stage 2 and a stage labelled "Lv_2") has that stage
// numbered too, until no two names share a key: numbered names never meet,
// as they end in different numbers after their last "_".
std::vector<std::string> family_label_parts(const StageFamily& family, int m, const std::vector<int>& stages,
                                            const std::vector<std::string>& parts) {
    // named starts as the plain parts. numbered only switches from false to true, so each pass
    // either numbers a new stage or ends the loop, giving at most stages.size() + 1 passes.
    std::vector<std::string> named = parts;
    std::vector<bool> numbered(stages.size(), false);
    for (bool again = true; again;) {
        again = false;
        std::map<std::string, int> uses;
        const auto key = [&](std::size_t n) { return file_name_key(family.suffix(m, stages[n], named[n])); };
        // Counts are rebuilt from the current names on every pass, because numbering one stage can
        // create a clash with another stage's plain name.
        for (std::size_t n = 0; n < stages.size(); ++n) ++uses[key(n)];
        for (std::size_t n = 0; n < stages.size(); ++n)
            if (!numbered[n] && uses[key(n)] > 1) numbered[n] = again = true;
        for (std::size_t n = 0; n < stages.size(); ++n)
            if (numbered[n]) named[n] = numbered_part(parts[n], stages[n]);
    }
    return named;
}

void write_stage_family(lifetabl& s, const StageFamily& family, const std::vector<int>& stages) {
    const int m = s.NumStages;
    std::vector<std::string> parts;
    // Parts are cut from the raw StageName, while the file title keeps the uncut label.
    for (int k : stages) parts.push_back(label_part(s.StageName(1, k), k, m));
    parts = family_label_parts(family, m, stages, parts);
    for (std::size_t n = 0; n < stages.size(); ++n) {
        const int k = stages[n];
        s.LoopK = k;
        const std::string label = k < m ? s.StageName(1, k) : "Adult";
        write_file(
            s, family.suffix(m, k, parts[n]), "Ind. no.", family.title(m, k, label),
            [&](int i) { return family.listed(s, i, k); }, [&](int i) { return s.StageConsumption(i, k); });
    }
}

// Gates the by-code files: a code with no individuals gets no file.
bool code_occurs(const lifetabl& s, const char* code) {
    for (int i = 1; i <= s.NumIndividuals; ++i)
        if (s.SexCode(i) == code) return true;
    return false;
}

}  // namespace

std::string file_name_part(const std::string& label) {
    std::string out = label;
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        // The cast keeps bytes of 128 and above, such as UTF-8 letters, from reading as negative
        // and failing the control-character test. For example, "a/b:c" becomes "a_b_c".
        if (u < 32 || u == 127 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) c = '_';
    }
    return out;
}

void WriteStageConsumptionRawDataInColumnForStatistics(lifetabl& s) {
    std::vector<int> stages;
    // The stage list is built once, so all four families write files for the same stages and
    // resolve name clashes over the same set.
    for (int k = 1; k <= s.NumStages; ++k)
        if (anybody_consumed(s, k)) stages.push_back(k);
    for (const StageFamily& family : kStageFamilies) write_stage_family(s, family, stages);

    const auto preadult = [&](int i) { return s.PreadultConsumption(i); };
    write_file(
        s, kPreadultAllTail, "Ind. no.", "Preadult consumption rate", [](int) { return true; }, preadult);
    write_file(
        s, kPreadultAdultsTail, "Ind. no.", "Preadult consumption rate",
        [&](int i) { return s.SexCode(i) == "F" || s.SexCode(i) == "M"; }, preadult);
    // PreadultConsumption is filled by compute_preadult_consumption, so that function must have
    // run first.
    for (const ByCode& f : kPreadultByCode)
        if (code_occurs(s, f.code))
            write_file(
                s, f.suffix, f.number_title, f.title, [&](int i) { return s.SexCode(i) == f.code; },
                preadult);
}

void WriteStageConsumption(lifetabl& s) {
    const auto lifetime = [&](int i) { return s.LifetimeConsumption(i); };
    write_file(
        s, kLifelongAllTail, "Ind. no", "Lifelong consumption rate", [](int) { return true; }, lifetime);
    for (const ByCode& f : kLifelongByCode)
        if (code_occurs(s, f.code))
            write_file(
                s, f.suffix, f.number_title, f.title, [&](int i) { return s.SexCode(i) == f.code; },
                lifetime);
}

std::vector<std::string> fixed_statistics_export_file_tails() {
    // Nine tails: the three fixed ones plus the three suffixes of each by-code table.
    std::vector<std::string> tails = {kPreadultAllTail, kPreadultAdultsTail, kLifelongAllTail};
    for (const ByCode& f : kPreadultByCode) tails.emplace_back(f.suffix);
    for (const ByCode& f : kLifelongByCode) tails.emplace_back(f.suffix);
    return tails;
}

std::vector<std::string> statistics_export_file_tails(const lifetabl& s) {
    const int m = s.NumStages;
    std::vector<std::string> tails;
    // Lists both the plain and the numbered name for every family and every stage 1..m, whether or
    // not the stage is written. With m = 3 that is 4 * 3 * 2 = 24 tails before the nine fixed
    // ones.
    for (const StageFamily& family : kStageFamilies)
        for (int k = 1; k <= m; ++k) {
            // Applies the writer's own label_part step to the label from life_table_stage_label.
            const std::string part = label_part(life_table_stage_label(s.StageName(1, k), k, m), k, m);
            tails.push_back(family.suffix(m, k, part));
            tails.push_back(family.suffix(m, k, numbered_part(part, k)));
        }
    for (std::string& tail : fixed_statistics_export_file_tails()) tails.push_back(std::move(tail));
    return tails;
}
