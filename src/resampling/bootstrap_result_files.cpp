/*
 * Builds and writes the bootstrap's result files from the replicate tables in the store. Each of
 * C0, Psi, Omega and Qp is a Quantity record holding its file tails for both layouts, title
 * suffix, count lines, label, and member pointers to its observed estimate and per-replicate
 * table, so one header builder and one file builder serve all four. result_batch lists ResultFile
 * descriptions in a fixed order: value files, stage means, daily means, then stage net
 * consumption. Their format callbacks hold references into the store, so the store must outlive
 * their writing. The same batch built with Slots::Every yields every name a run could write, while
 * a run itself uses Slots::WithData.
 */
#include "resampling/bootstrap_result_files.h"

#include <algorithm>

#include "consumption/statistics_export_files.h"
#include "lifetable/sex_line.h"
#include "resampling/bootstrap_stage_files.h"
#include "textout/number_text.h"
#include "textout/writers.h"

namespace {

// Column files carry the treatment in their title, row files the project.
enum class Layout { Column, Row };

// A quantity with one value per replicate: C0, Psi, Omega or Qp.
struct Quantity {
    const char* column_tail;
    const char* row_tail;
    const char* title_suffix;
    // Column and row files may announce the replicate count with different lines; only Qp uses
    // CountB in both layouts.
    std::string_view column_count_line;
    std::string_view row_count_line;
    const char* label;
    // These are read through s.*, so one Quantity serves any store.
    double lifetabl::*estimate;
    const RunTable<double, cap::Replicate> lifetabl::*values;
};

// C0 and Qp take their estimates from the Original* fields, while Psi and Omega take theirs from
// the store's Psi and Omega fields.
const Quantity kC0{"_4_Boot_C0.txt",      "_4_Boot_C0-Row.txt", "-C0",
                   announce::CountB,      announce::CountBare,  "C0",
                   &lifetabl::OriginalC0, &lifetabl::BootC0};
const Quantity kPsi{"_5_Boot_Psi_Stable Predation.txt",
                    "_5_Boot_Psi-Row.txt",
                    "-Psi",
                    announce::CountB,
                    announce::CountBare,
                    "Psi",
                    &lifetabl::Psi,
                    &lifetabl::BootPsi};
// Omega's column file announces its count with CountM, whereas the other quantities' column files
// use CountB.
const Quantity kOmega{"_6_Boot_Omega_Finite predation.txt",
                      "_6_Boot_Omega-Row.txt",
                      "-Omega",
                      announce::CountM,
                      announce::CountBare,
                      "Omega",
                      &lifetabl::Omega,
                      &lifetabl::BootOmega};
const Quantity kQp{"_7_Boot_Qp.txt",      "_7_Boot_Qp-Row.txt", "-Qp",
                   announce::CountB,      announce::CountB,     "Qp",
                   &lifetabl::OriginalQp, &lifetabl::BootQp};

ResultHeader quantity_header(const lifetabl& s, const Quantity& q, Layout layout) {
    ResultHeader h;
    // With treatment "T1", the C0 column title is "T1-C0"; row files carry the project instead.
    h.title = layout == Layout::Column ? Value(s.Treatment + q.title_suffix) : s.Project;
    h.size_line = announce::SampleSize;
    h.n = s.NumIndividuals;
    h.count_line = layout == Layout::Column ? q.column_count_line : q.row_count_line;
    h.replicates = s.BootCount;
    h.label = q.label;
    // Quantity files use the cohort size for both n and the estimate's n, whereas the daily mean
    // files use each slot's own count.
    h.estimate_n = s.NumIndividuals;
    h.estimate = s.*q.estimate;
    return h;
}

ResultFile quantity_file(const lifetabl& s, const Quantity& q, Layout layout) {
    const auto& table = s.*q.values;
    // The lambda keeps a reference to the table, so the values are read when the file is
    // formatted, not when it is described.
    return replicate_value_file(
        layout == Layout::Column ? q.column_tail : q.row_tail, NameCells::OutFile,
        quantity_header(s, q, layout),
        layout == Layout::Column ? ValueLayout::RecordColumn : ValueLayout::ReportRows,
        [&table](int b) { return table(b); });
}

// "_7a_": the Qp header, then the serial number with every value.
ResultFile qp_serial_file(const lifetabl& s) {
    ResultFile f;
    f.tail = "_7a_Boot_Qp with serial no.txt";
    // The header is copied into the callback now, while the Qp table is captured by reference and
    // read at formatting time.
    f.format = [header = quantity_header(s, kQp, Layout::Column), &qp = s.BootQp](std::string& out, int) {
        append_result_header(out, header);
        RecordText(out).text("Serial no.").text("Qp(i)").end();
        // This reserves about 30 bytes per line. The max with 0 keeps a negative BootCount from
        // turning into a huge size.
        out.reserve(out.size() + static_cast<std::size_t>(std::max(header.replicates, 0)) * 30);
        for (int b = 1; b <= header.replicates; ++b) RecordText(out).num(b).num(qp(b)).end();
    };
    return f;
}

// The daily mean files: slots 1..m+3 with consumption in the observed cohort.
std::vector<ResultFile> daily_mean_files(const lifetabl& s, Layout layout, Slots slots = Slots::WithData) {
    const int m = s.NumStages;
    const bool column = layout == Layout::Column;
    const std::string prefix = "_24_Boot_Stage daily pred-";
    const std::string end = column ? ".txt" : "-Row.txt";
    std::vector<ResultFile> batch;
    for (int j = 1; j <= m + 3; ++j) {
        // Under Slots::WithData a slot is skipped only when its observed total consumption is
        // exactly 0. Slots::Every keeps the slot so that its name still appears in the name lists.
        if (s.StageTotalConsumption(j) == 0 && slots == Slots::WithData) continue;
        std::string tail, title_suffix, label;
        int n = 0;
        // With m = 5, slots 1..4 are the pre-adult stages, 5 the female adults, 6 the male adults,
        // 7 all adults and 8 all pre-adults, so at most eight files.
        if (j < m) {
            tail = prefix + slot_text(j) + " " + file_name_part(s.StageName(1, j)) + end;
            title_suffix = "-" + s.StageName(1, j);
            label = s.StageName(1, j);
            // Column files take the *Copy counts and row files the live counts.
            n = column ? s.EnteredConsNCopy(j) : s.EnteredConsN(j);
        } else if (j == m) {
            tail = prefix + "female" + end;
            title_suffix = "-Female";
            label = female_adult_name(s);
            n = column ? s.NumFemalesCopy : s.NumFemales;
        } else if (j == m + 1) {
            tail = prefix + "male" + end;
            title_suffix = "-Male";
            label = "Male";
            n = column ? s.NumMalesCopy : s.NumMales;
        } else if (j == m + 2) {
            tail = prefix + "all adults" + end;
            title_suffix = "-all adults";
            label = "Adult";
            n = column ? s.NumAdultsCopy : s.NumAdults;
        } else {
            tail = prefix + "all preadults" + end;
            title_suffix = "-all preadults";
            label = "Preadult";
            n = column ? s.EnteredConsNCopy(m + 3) : s.EnteredConsN(m + 3);
        }
        ResultHeader h;
        h.title = column ? Value(s.Treatment + title_suffix) : s.Project;
        h.size_line = announce::SampleSize;
        h.n = s.NumIndividuals;
        h.count_line = announce::CountBare;
        h.replicates = s.BootCount;
        h.label = label;
        h.estimate_n = n;
        h.estimate = s.DailyMeanConsumption(j);
        const auto& daily = s.BootDailyMean;
        batch.push_back(replicate_value_file(tail, NameCells::OutFile, std::move(h),
                                             column ? ValueLayout::ReportColumn : ValueLayout::ReportRows,
                                             [&daily, j](int b) { return daily(j, b); }));
    }
    return batch;
}

// C0, and with an SASD file read Psi, Omega and both Qp files.
std::vector<ResultFile> value_files(const lifetabl& s, bool sasd) {
    // C0 comes first and the other value files follow it, so the value files form the head of the
    // batch, which WriteBootstrapResultFiles relies on when it counts them.
    std::vector<ResultFile> batch{quantity_file(s, kC0, Layout::Column)};
    if (sasd) {
        batch.push_back(quantity_file(s, kPsi, Layout::Column));
        batch.push_back(quantity_file(s, kOmega, Layout::Column));
        batch.push_back(quantity_file(s, kQp, Layout::Column));
        batch.push_back(qp_serial_file(s));
    }
    return batch;
}

std::vector<ResultFile> daily_mean_column_files(const lifetabl& s, Slots slots = Slots::WithData) {
    return daily_mean_files(s, Layout::Column, slots);
}

// The batch of a run with an SASD file (`sasd`) or without, its stage files
// for `slots`.
std::vector<ResultFile> result_batch(const lifetabl& s, bool sasd, Slots slots) {
    std::vector<ResultFile> batch = value_files(s, sasd);
    // The three stage builders run in this order with the same slots and are appended after the
    // value files.
    for (auto* part : {&stage_mean_column_files, &daily_mean_column_files, &stage_net_consumption_files})
        for (ResultFile& f : part(s, slots)) batch.push_back(std::move(f));
    return batch;
}

void write_one_quantity(lifetabl& s, const Quantity& q, Layout layout) {
    write_result_files(s, {quantity_file(s, q, layout)}, 1);
}

}  // namespace

std::vector<ResultFile> bootstrap_result_batch(const lifetabl& s) {
    // Only the exact text "Yes" counts as an SASD file read.
    return result_batch(s, s.SASDRead == "Yes", Slots::WithData);
}

std::vector<std::string> bootstrap_result_file_tails(const lifetabl& s, bool sasd) {
    std::vector<std::string> tails;
    // Slots::Every includes slots without data. The frequency file is added separately because it
    // is not part of the batch.
    for (const ResultFile& f : result_batch(s, sasd, Slots::Every)) tails.push_back(f.tail);
    tails.emplace_back(FrequencyFileTail);
    return tails;
}

void WriteBootstrapResultFiles(lifetabl& s, int threads, const std::function<void()>& after_value_files) {
    const BatchWritten written = write_result_batch(s, bootstrap_result_batch(s), threads);
    // The value files lead the batch, so once at least their number of files are written, all of
    // them are. With an SASD file that means five files: C0, Psi, Omega and both Qp files.
    if (after_value_files && written.written >= value_files(s, s.SASDRead == "Yes").size())
        after_value_files();
    // The fault is rethrown only after the callback, so the callback still runs when a later file
    // failed.
    if (written.fault) std::rethrow_exception(written.fault);
}

void WriteBootstrapNetConsumptionInColumn(lifetabl& s) {
    write_one_quantity(s, kC0, Layout::Column);
}

void WriteBootstrapStablePredationRateInColumn(lifetabl& s) {
    write_one_quantity(s, kPsi, Layout::Column);
}

void WriteBootstrapFinitePredationRateInColumn(lifetabl& s) {
    write_one_quantity(s, kOmega, Layout::Column);
}

void WriteBootstrapQpInColumn(lifetabl& s) {
    // Both Qp files are written in one call, as the batch writes them.
    write_result_files(s, {quantity_file(s, kQp, Layout::Column), qp_serial_file(s)}, 1);
}

void WriteBootDailyMeanConsumeInColumn(lifetabl& s) {
    write_result_files(s, daily_mean_column_files(s), 1);
}

void WriteBootstrapNetConsumptionInRow(lifetabl& s) {
    write_one_quantity(s, kC0, Layout::Row);
}

void WriteBootstrapStablePredationRateInRow(lifetabl& s) {
    write_one_quantity(s, kPsi, Layout::Row);
}

void WriteBootstrapFinitePredationRateInRow(lifetabl& s) {
    write_one_quantity(s, kOmega, Layout::Row);
}

void WriteBootstrapQpInRow(lifetabl& s) {
    write_one_quantity(s, kQp, Layout::Row);
}

void WriteBootDailyMeanConsumeInRow(lifetabl& s) {
    write_result_files(s, daily_mean_files(s, Layout::Row), 1);
}

void WriteBootstrapFrequency(lifetabl& s) {
    // Whatever another writer left open on this number is closed first, checked.
    s.files.close(files::Figure);
    // The tail and the full name stay in the store after the file is written.
    s.OutFileTail = FrequencyFileTail;
    s.OutFile2 = s.BaseName + s.OutFileTail;
    s.files.open_output(files::Figure, s.OutFile2, OutputMode::WholeOnClose);
    const auto rec = [&s] { return record(s.files, files::Figure); };
    // listed = 21 gives 22 classes, numbered 0..21.
    const int listed = 21;  // classes 0..21; the chart shows one more, always empty
    rec().value(s.Project).end();
    rec().text("User: " + s.UserName).end();
    rec().text("Treatment: " + s.Treatment).end();
    rec().text("Bootstrap number =" + plain_form(s.BootCount)).end();
    rec().text("Bootstrap sample size =" + plain_form(s.BootSampleSize)).end();
    // The effective count printed here is BootCount, the same as the bootstrap number.
    rec().text("Total number of effective bootstrap =" + plain_form(s.BootCount)).end();
    rec().text("Net predation rate (C0)").end();
    rec().text("Max of boot-C0 =").num(s.BootMaxC0).text(".  Min of boot-C0 =").num(s.BootMinC0).end();
    int sum = 0;
    // The sum is taken over the listed classes only, and the next lines print it beside BootCount,
    // so the two can be compared in the file.
    for (int c = 0; c <= listed; ++c) sum += s.BootClassCount(c);
    rec().text("Sum of frequency of C0 =").num(sum).end();
    rec().num(s.BootCount).end();
    rec().text("Class begin").text("Class center").text("Frequency").end();
    for (int c = 0; c <= listed; ++c)
        rec().num(s.BootClassLower(c)).num(s.BootClassMid(c)).num(s.BootClassCount(c)).end();
    s.files.close_output(files::Figure);
}
