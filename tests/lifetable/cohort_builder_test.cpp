// The test cohorts must land in the store as the reader leaves them, or every
// test built on them checks the wrong thing.
#include "support/cohort_builder.h"

#include <gtest/gtest.h>

#include "support/cohort_fixtures.h"
#include "support/cohort_generator.h"

using namespace cohort_fixture;

// Individual 1 has durations 2, 3 and 4. Its daily values fill ages 0 to 8, and its stage sums are
// 5+6+4 = 15 and 2+3+1+0 = 6.
TEST(CohortBuilder, TwoRecordExampleFillsTheReadersCells) {
    auto s = make_store();
    fill_store(*s, two_record_example());
    const double female[] = {0, 0, 5, 6, 4, 2, 3, 1, 0};
    for (int x = 0; x <= 8; ++x) EXPECT_EQ(s->DailyConsumption(1, x), female[x]) << x;
    EXPECT_EQ(s->DailyConsumption(1, 9), 0);  // the slot before the marker is left alone
    EXPECT_EQ(s->DailyConsumption(1, 10), -1);
    // Individual 2 dies after 2+3 = 5 units. The -3 in Duration(2,2) keeps the death sign, and the
    // stage it never entered stays at 0.
    const double dead[] = {0, 0, 3, 0, 0};
    for (int x = 0; x <= 4; ++x) EXPECT_EQ(s->DailyConsumption(2, x), dead[x]) << x;
    EXPECT_EQ(s->DailyConsumption(2, 6), -1);
    EXPECT_EQ(s->StageConsumption(1, 1), 0);
    EXPECT_EQ(s->StageConsumption(1, 2), 15);
    EXPECT_EQ(s->StageConsumption(1, 3), 6);
    EXPECT_EQ(s->StageConsumption(2, 2), 3);
    EXPECT_EQ(s->LifeSpan(1), 9);
    EXPECT_EQ(s->LifeSpan(2), 5);
    EXPECT_EQ(s->MaxLifeIndex, 8);
    EXPECT_EQ(s->MaxAgeWithData, 9);
    EXPECT_EQ(s->Duration(2, 2), -3);
    EXPECT_EQ(s->Duration(2, 3), 0);
    EXPECT_EQ(s->Txj(2, 2), 8);
    EXPECT_EQ(s->Txj(5, 3), 2);
    EXPECT_EQ(s->ConsumeOriginal(2, 2, 2), -1);
    EXPECT_EQ(s->NumIndividuals, 2);
    EXPECT_EQ(s->JackN, 2);
    EXPECT_EQ(s->StageName(3, 3), "Adult");
    EXPECT_EQ(s->SpecialGroup(2), "Larva");
}

TEST(CohortBuilder, MaleAdultValuesGoToColumnMPlusOne) {
    auto s = make_store();
    fill_store(*s, mixed_fixture());
    // Txj keeps the adult sexes apart in columns 4 and 5. The male individual 2's stage
    // consumption still sits in column 4, and column 5 stays 0.
    EXPECT_EQ(s->Txj(7, 4), 7);  // females 1 and 7
    EXPECT_EQ(s->Txj(7, 5), 5);  // males 2 and 5
    EXPECT_EQ(s->StageConsumption(2, 4), 6);
    EXPECT_EQ(s->StageConsumption(2, 5), 0);
}

TEST(CohortBuilder, DataFileTextMatchesTheWritersLayout) {
    const std::string expected =
        "Project A\r\nuser\r\ntreatment 1\r\n2\r\n3,3\r\nF,Egg,Larva,Female\r\nM,Egg,Larva,Male\r\n"
        "N,Egg,Larva,Adult\r\nEgg,Larva\r\n1,F,2,3,4\r\n0,0,-1\r\n5,6,4,-1\r\n2,3,1,0,-1\r\n"
        "2,N,2,-3\r\n0,0,-1\r\n3,-1\r\n";
    EXPECT_EQ(data_file_text(two_record_example()), expected);
}

TEST(CohortGenerator, SameSeedSameCohortAndEveryRecordValid) {
    const GeneratorOptions o = largest_cohort_options();
    const Cohort a = generate_cohort(7, o);
    // The same seed must give the same text, while a different seed must change it.
    EXPECT_EQ(data_file_text(a), data_file_text(generate_cohort(7, o)));
    EXPECT_NE(data_file_text(a), data_file_text(generate_cohort(8, o)));
    for (const Individual& ind : a.individuals) {
        EXPECT_LE(life_span(ind), 604);
        // Only an individual of sex N may have fewer durations than stages. Its last duration
        // alone is negative, no duration is 0, and a stage holds at most |duration| values.
        const bool dies = ind.sex == "N";
        EXPECT_EQ(static_cast<int>(ind.durations.size()) < o.stages, dies);
        for (std::size_t j = 0; j < ind.durations.size(); ++j) {
            const bool last = j + 1 == ind.durations.size();
            EXPECT_EQ(ind.durations[j] < 0, dies && last);
            EXPECT_NE(ind.durations[j], 0);
            EXPECT_LE(ind.values[j].size(), std::abs(ind.durations[j]));
        }
    }
}
