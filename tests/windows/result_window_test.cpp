// The tabbed result window on the mixed fixture: headers, "-" outside a
// stage's ages, decimals per tab, the tab it opens on, and the basic run's
// tables kept through later changes of the store.
#include "windows/result_window.h"

#include <gtest/gtest.h>

#include "support/basic_run_fixture.h"

namespace {

class ResultWindow : public BasicRunFixture {
   protected:
    void open() {
        control("Command27").enabled = true;
        app.click("Form1", "Command27");
    }
    platform::GridModel& grid(int k) { return form("ResultFm").grids.at(result_grid(k)); }
    std::vector<std::string> row(int k, int r) { return grid(k).text.at(static_cast<std::size_t>(r)); }
};

using Row = std::vector<std::string>;

TEST_F(ResultWindow, OpensOnMeanConsumptionWithTenTabs) {
    open();
    const platform::TabsModel& tabs = form("ResultFm").tabs.at("SSTab1");
    EXPECT_EQ(tabs.captions,
              (Row{"Matrix S", "Matrix G", "Matrix D", "Matrix C", "Consumption", "Stage mean",
                   "l(x): survival rate", "c(x): age-specific ", "k(x)=c(x)*l(x)", "Mean consumption"}));
    EXPECT_EQ(tabs.current, 9);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(form("ResultFm").at(result_grid(k)).tab, k);
        EXPECT_TRUE(grid(k).centred) << k;
    }
    EXPECT_EQ(form("ResultFm").at("Label1").caption, "For more information, please check the output file.");
}

TEST_F(ResultWindow, GridSizesAndHeaders) {
    open();
    const struct {
        int tab, rows, columns;
        Row header;
        Row first_labels;  // column 0 of rows 1..4
    } cases[] = {
        {0, 13, 6, {"Age", "Egg", "Larv", "Pupa", "Fema", "Male"}, {"0", "1", "2", "3"}},
        {3, 13, 6, {"Age", "Egg", "Larv", "Pupa", "Fema", "Male"}, {"0", "1", "2", "3"}},
        // The male line's adult name heads an empty last column.
        {4, 5, 6, {"Age", "Egg", "Larv", "Pupa", "Fema", "Male"}, {"N", "Mean", "SD", "SE"}},
        {5, 5, 5, {"Age", "Egg", "Larv", "Pupa", "Adult"}, {"N", "Mean", "SD", "SE"}},
        {6, 13, 2, {"Age", "l(x)"}, {"0", "1", "2", "3"}},
        {7, 13, 2, {"Age", "c(x)"}, {"0", "1", "2", "3"}},
        {8, 13, 2, {"Age", "k(x)"}, {"0", "1", "2", "3"}},
        {9, 4, 2, {"", "Total consumption"}, {"Mean", "SD", "SE"}},
    };
    for (const auto& c : cases) {
        platform::GridModel& g = grid(c.tab);
        EXPECT_EQ(g.rows, c.rows) << c.tab;
        EXPECT_EQ(g.columns, c.columns) << c.tab;
        EXPECT_EQ(row(c.tab, 0), c.header) << c.tab;
        for (std::size_t r = 0; r < c.first_labels.size(); ++r)
            EXPECT_EQ(g.at(static_cast<int>(r) + 1, 0), c.first_labels[r]) << c.tab << " row " << r + 1;
    }
    EXPECT_EQ(grid(0).at(12, 0), "11");  // the age index, whatever the time unit
    EXPECT_EQ(row(4, 1).back(), "");
}

TEST_F(ResultWindow, ValuesRoundedPerTabAndDashOutsideAStage) {
    open();
    // Stage ages: Egg 0..2, Larv 2..5, Pupa 4..7, Fema 7..11, Male 6..8.
    EXPECT_EQ(row(0, 1), (Row{"0", "1", "-", "-", "-", "-"}));
    EXPECT_EQ(row(0, 3), (Row{"2", "0.125", "0.75", "-", "-", "-"}));
    EXPECT_EQ(row(1, 2), (Row{"1", "0.1429", "-", "-", "-", "-"}));
    EXPECT_EQ(row(1, 3), (Row{"2", "0", "1", "-", "-", "-"}));  // 0 inside the stage's ages
    EXPECT_EQ(row(2, 6), (Row{"5", "-", "1", "0", "-", "-"}));
    EXPECT_EQ(row(3, 4), (Row{"3", "-", "3.29", "-", "-", "-"}));
    EXPECT_EQ(row(3, 9), (Row{"8", "-", "-", "-", "4.33", "1.5"}));
    // Stage consumption and duration: N, mean, S.D. and S.E. with 2 decimals.
    EXPECT_EQ(row(4, 1), (Row{"N", "7", "6", "5", "5", ""}));
    EXPECT_EQ(row(4, 2), (Row{"Mean", "0.14", "9", "0", "9.2", ""}));
    EXPECT_EQ(row(4, 3), (Row{"SD", "0.38", "2.76", "0", "3.35", ""}));
    EXPECT_EQ(row(4, 4), (Row{"SE", "0.14", "1.13", "0", "1.5", ""}));
    EXPECT_EQ(row(5, 2), (Row{"Mean", "2.14", "2.67", "2.2", "3.2"}));
    EXPECT_EQ(row(5, 4), (Row{"SE", "0.14", "0.21", "0.2", "0.58"}));
    // l(x), k(x) shown as c(x), and their product, with 4 decimals.
    EXPECT_EQ(row(6, 2), (Row{"1", "0.875"}));
    EXPECT_EQ(row(7, 3), (Row{"2", "2.5714"}));
    EXPECT_EQ(row(8, 3), (Row{"2", "2.25"}));
    // Lifetime consumption with every digit.
    EXPECT_EQ(row(9, 1), (Row{"Mean", "12.75"}));
    EXPECT_EQ(row(9, 2), (Row{"SD", "9.4226171675238"}));
    EXPECT_EQ(row(9, 3), (Row{"SE", "3.33139824784043"}));
}

TEST_F(ResultWindow, NoStandardErrorForAStageNobodyCompleted) {
    s.BasicResults.StageConsN(3) = 0;
    s.BasicResults.DurN(3) = 0;
    open();
    EXPECT_EQ(grid(4).at(4, 3), "-");
    EXPECT_EQ(grid(5).at(4, 3), "-");
    EXPECT_EQ(grid(5).at(1, 3), "0");
}

TEST_F(ResultWindow, ShowsTheBasicRunAfterTheStoreChanged) {
    // What a bootstrap leaves: the last replicate's tables.
    s.MaxAge = 3;
    s.Sxj(1, 1) = 0.5;
    s.DurSD(4) = 99;
    s.StageAgeRange(2, 1) = 0;
    open();
    EXPECT_EQ(grid(0).rows, 13);
    EXPECT_EQ(grid(0).at(2, 1), "0.875");
    EXPECT_EQ(grid(0).at(1, 2), "-");
    EXPECT_EQ(grid(5).at(3, 4), "1.3");
}

TEST_F(ResultWindow, BeforeAnyResultsWereKeptTheStoreIsShown) {
    s.BasicResultsKept = "";
    s.Sxj(1, 1) = 0.5;
    open();
    EXPECT_EQ(grid(0).at(2, 1), "0.5");
}

}  // namespace
