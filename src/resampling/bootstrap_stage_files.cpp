#include "resampling/bootstrap_stage_files.h"

#include <string>

#include "consumption/statistics_export_files.h"
#include "lifetable/sex_line.h"

namespace {

// Column files have the treatment in their title and the values in record
// style; row files the project and the values five to a line.
enum class Layout { Column, Row };

// What a family puts into one slot's file besides its values.
struct Slot {
    std::string tail;
    std::string title;  // the column layout's line 1
    int n = 0;          // line 3
    std::string label;  // the estimate line: label, its n, the observed value
    int estimate_n = 0;
    double estimate = 0;
};

// A slot whose n is also the estimate's n; names and titles come later.
Slot counted(int n, double estimate) {
    Slot slot;
    slot.n = slot.estimate_n = n;
    slot.estimate = estimate;
    return slot;
}

class Families {
   public:
    Families(const lifetabl& s, Layout layout, Slots slots = Slots::WithData)
        : s_(s), layout_(layout), slots_(slots) {}

    // The file of one slot, its values from value_of(b), b = 1..B.
    template <class ValueOf>
    void add(Slot slot, ValueOf value_of) {
        const bool column = layout_ == Layout::Column;
        ResultHeader h;
        h.title = column ? Value(std::move(slot.title)) : s_.Project;
        h.size_line = announce::StageSampleSize;
        h.n = slot.n;
        h.count_line = announce::StageCount;
        h.replicates = s_.BootCount;
        h.label = std::move(slot.label);
        h.estimate_n = slot.estimate_n;
        h.estimate = slot.estimate;
        batch_.push_back(replicate_value_file(std::move(slot.tail), NameCells::OutFile2, std::move(h),
                                              column ? ValueLayout::RecordColumn : ValueLayout::ReportRows,
                                              value_of));
    }

    std::vector<ResultFile> take() { return std::move(batch_); }

    const lifetabl& s() const { return s_; }
    bool column() const { return layout_ == Layout::Column; }
    // Whether a slot gets its file: one with data, or every slot.
    bool wanted(bool with_data) const { return with_data || slots_ == Slots::Every; }
    const std::string& treatment() const { return s_.Treatment; }
    // Sex line 1's label of stage j, as it appears in the files.
    const std::string& name(int j) const { return s_.StageName(1, j); }
    // The same label as a part of a file name.
    std::string name_part(int j) const { return file_name_part(s_.StageName(1, j)); }

   private:
    const lifetabl& s_;
    Layout layout_;
    Slots slots_;
    std::vector<ResultFile> batch_;
};

// U: mean stage duration.
void duration_family(Families& f) {
    const lifetabl& s = f.s();
    const int m = s.NumStages;
    const std::string end = f.column() ? "_column.txt" : "_row.txt";
    for (int j = 1; j <= m; ++j) {
        if (!f.wanted(s.DurNCopy(j) != 0)) continue;
        const std::string head = "_boot-U_" + slot_text(j) + "_";
        Slot slot = counted(s.DurNCopy(j), s.DurMean(j));
        if (j < m) {
            slot.tail = head + f.name_part(j) + " duration" + end;
            slot.title = f.treatment() + "-" + f.name(j);
            slot.label = f.name(j);
        } else {
            slot.tail = head + "Adult duration" + end;
            slot.title = f.treatment() + "-adult";
            slot.label = "Adult";
        }
        f.add(std::move(slot), [&t = s.BootDurMean, j](int b) { return t(b, j); });
    }
}

// The title and label part of the P(j) and U(j) slots.
struct StatisticsSlot {
    std::string name_part, title_part, label;
};

StatisticsSlot statistics_slot(const Families& f, int j) {
    const int m = f.s().NumStages;
    if (j < m) return {f.name_part(j), f.name(j), f.name(j)};
    if (j == m) return {"Adult", "Adult", "Adult"};
    if (j == m + 1) return {"Female adult", "Female adult", "Female adult"};
    if (j == m + 2) return {"Male adult", "Male adult", "Male adult"};
    return {"Preadult", "Preadult", "Predult"};
}

// X1 (column) or P(j) (row): consumption of the individuals that completed
// the stage. The row layout has no female and male adult slots.
void completed_family(Families& f) {
    const lifetabl& s = f.s();
    const int m = s.NumStages;
    for (int j = 1; j <= m + 3; ++j) {
        if (!f.column() && (j == m + 1 || j == m + 2)) continue;
        if (!f.wanted(s.StageConsNCopy(j) != 0 && s.StageConsMean(j) != 0)) continue;
        const StatisticsSlot part = statistics_slot(f, j);
        Slot slot = counted(s.StageConsNCopy(j), s.StageConsMean(j));
        slot.label = part.label;
        slot.tail = f.column() ? "_boot-X1_Stage consumption per survived insect Pj_" + slot_text(j) + "_" +
                                     part.name_part + ".txt"
                               : "_boot-X_Stage consumption per Survived insect Pj_" + slot_text(j) + "_" +
                                     part.name_part + "_row.txt";
        slot.title = f.treatment() + "-" + part.title_part;
        if (j == m + 3) {
            slot.estimate_n = s.NumSurvivedToAdult;
            slot.estimate = s.PreadultPj;
        }
        f.add(std::move(slot), [&t = s.BootStageConsMean, j](int b) { return t(b, j); });
    }
}

// X: consumption of the individuals that entered the stage (column only).
void entered_family(Families& f) {
    const lifetabl& s = f.s();
    const int m = s.NumStages;
    for (int j = 1; j <= m + 3; ++j) {
        if (!f.wanted(s.EnteredConsNCopy(j) != 0 && s.EnteredConsMeanCopy(j) != 0)) continue;
        const StatisticsSlot part = statistics_slot(f, j);
        f.add(Slot{.tail = "_boot-X_Stage consumption per Enterred insect Uj_" + slot_text(j) + "_" +
                           part.name_part + "_column.txt",
                   .title = f.treatment() + "-" + part.title_part,
                   .n = s.EnteredConsNCopy(j),
                   .label = part.label,
                   .estimate_n = s.EnteredConsNCopy(j),
                   .estimate = s.EnteredConsMeanCopy(j)},
              [&t = s.BootEnteredConsMean, j](int b) { return t(b, j); });
    }
}

// Y: P(j) of every sex line g, named by its sex code.
void sex_line_family(Families& f) {
    const lifetabl& s = f.s();
    const int m = s.NumStages;
    const std::string end = f.column() ? "_column.txt" : "_row.txt";
    for (int g = 1; g <= s.SexCount; ++g) {
        const std::string& sex = s.SexName(g);
        for (int j = 1; j <= m; ++j) {
            if (!f.wanted(s.ConsNSexCopy(g, j) != 0 && s.ConsMeanSex(g, j) != 0)) continue;
            const std::string head =
                "_boot-Y_Stage consumption_Sex_" + file_name_part(sex) + "_" + slot_text(j);
            Slot slot = counted(s.ConsNSexCopy(g, j), s.ConsMeanSex(g, j));
            if (j < m) {
                slot.tail = head + "_" + f.name_part(j) + end;
                slot.title = f.treatment() + "-" + sex + "-" + f.name(j);
                slot.label = f.name(j);
            } else {
                slot.tail = head + "_Adult" + end;
                slot.title = f.treatment() + "-" + sex + "-Adult";
                slot.label = "Adult";
            }
            f.add(std::move(slot), [&t = s.BootConsMeanSex, g, j](int b) { return t(b, g, j); });
        }
    }
}

// V: development time from the first stage through stage j; never for the
// first stage itself.
void development_family(Families& f) {
    const lifetabl& s = f.s();
    const int m = s.NumStages;
    const bool column = f.column();
    for (int j = 2; j <= m; ++j) {
        if (!f.wanted(s.DurNCopy(j) != 0 && s.CumMean(j) != 0)) continue;
        const std::string head = "_boot-V_" + slot_text(j) + "_" + f.name_part(1) + "-to-";
        Slot slot = counted(s.DurNCopy(j), s.CumMean(j));
        if (j < m - 1) {
            slot.tail = head + f.name_part(j) + (column ? " duration_column.txt" : " duration_row.txt");
            slot.title = f.treatment() + "-" + f.name(1) + "-" + f.name(j);
            slot.label = f.name(1) + "-" + f.name(j);
        } else if (j == m - 1) {
            slot.tail = head + f.name_part(j) +
                        (column ? " (preadult) duration_column.txt" : " duration_(PreAdult time)_row.txt");
            slot.title = f.treatment() + "-preadult";
            slot.label = "PreAdult";
        } else {
            slot.tail = head + (column ? "Adult duration (total longevity)_column.txt" : "Adult_row.txt");
            slot.title = f.treatment() + "-total longevity";
            slot.label = "Total longevity";
        }
        f.add(std::move(slot), [&t = s.BootCumMean, j](int b) { return t(b, j); });
    }
}

// W: stage net consumption z(j) in the age-stage slots (m the female, m+1
// the male adults), then all adults and all pre-adult stages.
void net_consumption_family(Families& f) {
    const lifetabl& s = f.s();
    const int m = s.NumStages;
    const std::string head = "_boot-W_Stage net consumption-";
    const auto& net = s.BootStageNetCons;
    for (int j = 1; j <= m - 1; ++j) {
        if (!f.wanted(s.StageEntrantsAll(j) != 0)) continue;
        f.add(Slot{.tail = head + slot_text(j) + "-" + f.name_part(j) + "_column.txt",
                   .title = f.treatment() + f.name(j),
                   .n = j == 1 ? s.NumIndividuals : s.StageEntrantsAll(j),
                   .label = f.name(j),
                   .estimate_n = s.StageEntrantsAll(j),
                   .estimate = s.ZjOriginal(j)},
              [&net, j](int b) { return net(b, j); });
    }
    // StageEntrants counts by sex code: 1 "F", 2 "M". The female adults'
    // label is the adult stage name of the "F" sex line.
    if (const int females = s.StageEntrants(1, m); f.wanted(females != 0))
        f.add(Slot{.tail = head + slot_text(m) + "-Female adult_column.txt",
                   .title = f.treatment() + " female",
                   .n = females,
                   .label = female_adult_name(s),
                   .estimate_n = females,
                   .estimate = s.ZjOriginal(m)},
              [&net, m](int b) { return net(b, m); });
    if (const int males = s.StageEntrants(2, m); f.wanted(males != 0)) {
        // The male adults' label is the adult stage name of the "M" sex line.
        const int g = sex_line_of(s, "M");
        f.add(Slot{.tail = head + slot_text(m + 1) + "-Male adult_column.txt",
                   .title = f.treatment() + " male",
                   .n = males,
                   .label = g != 0 ? s.StageName(g, m) : s.StageName(1, m + 1),
                   .estimate_n = males,
                   .estimate = s.ZjOriginal(m + 1)},
              [&net, m](int b) { return net(b, m + 1); });
    }
    if (const int adults = s.StageEntrantsAll(m); f.wanted(adults != 0))
        f.add(Slot{.tail = head + slot_text(m + 2) + "-All adults_column.txt",
                   .title = f.treatment() + " all adults",
                   .n = adults,
                   .label = "All adult",
                   .estimate_n = adults,
                   .estimate = s.AdultNetCons},
              [&t = s.BootAdultNetCons](int b) { return t(b); });
    if (const int all = s.NumIndividualsCopy; f.wanted(all != 0))
        f.add(Slot{.tail = head + slot_text(m + 3) + "-Preadult_column.txt",
                   .title = f.treatment() + " preadult",
                   .n = all,
                   .label = "Preadult",
                   .estimate_n = all,
                   .estimate = s.PreadultNetCons},
              [&t = s.BootPreadultNetCons](int b) { return t(b); });
}

}  // namespace

std::vector<ResultFile> stage_mean_column_files(const lifetabl& s, Slots slots) {
    Families f(s, Layout::Column, slots);
    duration_family(f);
    completed_family(f);
    entered_family(f);
    sex_line_family(f);
    development_family(f);
    return f.take();
}

std::vector<ResultFile> stage_net_consumption_files(const lifetabl& s, Slots slots) {
    Families f(s, Layout::Column, slots);
    net_consumption_family(f);
    return f.take();
}

void WriteBootstageMeaninColumn(lifetabl& s) {
    write_result_files(s, stage_mean_column_files(s), 1);
}

void WriteBootStageNetConsumption(lifetabl& s) {
    write_result_files(s, stage_net_consumption_files(s), 1);
}

void WriteBootstageMeaninRow(lifetabl& s) {
    s.StageConsNCopy(s.NumStages + 3) = s.NumIndividuals;
    Families f(s, Layout::Row);
    duration_family(f);
    completed_family(f);
    sex_line_family(f);
    development_family(f);
    write_result_files(s, f.take(), 1);
}
