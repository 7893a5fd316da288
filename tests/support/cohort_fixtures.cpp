/*
 * Hand-sized cohorts built field by field, each with three sex lines that share the pre-adult
 * stage names and differ in the adult name, plus a special group of two stages. Each record lists
 * its durations and then one value block per stage read. A block shorter than its duration, or an
 * empty one, ends that stage's values early, and an "N" record stops at its single negative
 * duration.
 */
#include "support/cohort_fixtures.h"

namespace cohort_fixture {

Cohort two_record_example() {
    Cohort c;
    c.stages = 3;
    c.sex_names = {"F", "M", "N"};
    c.stage_names = {{"Egg", "Larva", "Female"}, {"Egg", "Larva", "Male"}, {"Egg", "Larva", "Adult"}};
    c.special_first = "Egg";
    c.special_last = "Larva";
    // The F record lives 2 + 3 + 4 = 9 time units and eats 20 in all; the N record dies after 2 +
    // 3 = 5, and its larval block {3} covers only the first of its three larval days.
    c.individuals = {
        {"F", {2, 3, 4}, {{0, 0}, {5, 6, 4}, {2, 3, 1, 0}}},
        {"N", {2, -3}, {{0, 0}, {3}}},
    };
    return c;
}

Cohort mixed_fixture() {
    Cohort c;
    c.project = "Mixed cohort";
    c.user = "test bench";
    c.treatment = "2026-01-15";
    c.stages = 4;
    c.sex_names = {"F", "M", "N"};
    c.stage_names = {{"Egg", "Larva", "Pupa", "Female"},
                     {"Egg", "Larva", "Pupa", "Male"},
                     {"Egg", "Larva", "Pupa", "Adult"}};
    c.special_first = "Larva";
    c.special_last = "Pupa";
    // Three F, two M and three N records. Record 1's empty pupal block leaves both of its pupal
    // days at 0, record 6 lives 1 time unit and eats nothing, and record 7 lives longest, 2 + 2 +
    // 3 + 5 = 12 time units.
    c.individuals = {
        {"F", {2, 3, 2, 4}, {{0, 0}, {2, 4, 6}, {}, {5, 5, 3, 1}}},
        {"M", {2, 2, 2, 3}, {{0, 0}, {3, 5}, {0, 0}, {4, 2}}},
        {"F", {3, 3, 2, 2}, {{0, 0, 1}, {2, 2, 2}, {0, 0}, {6, 4}}},
        {"N", {2, -2}, {{0, 0}, {1}}},
        {"M", {2, 3, 2, 2}, {{0, 0}, {4, 4, 4}, {0, 0}, {3, 3}}},
        {"N", {-1}, {{}}},
        {"F", {2, 2, 3, 5}, {{0, 0}, {5, 5}, {0, 0, 0}, {2, 2, 2, 2, 2}}},
        {"N", {2, 3, -1}, {{0, 0}, {2, 3, 1}, {0}}},
    };
    return c;
}

Cohort half_unit_fixture() {
    Cohort c;
    c.project = "Half-day cohort";
    c.user = "test bench";
    c.treatment = "25 C";
    c.stages = 5;
    c.sex_names = {"M", "F", "N"};
    c.stage_names = {{"Egg", "Larva1", "Larva2", "Pupa", "Male"},
                     {"Egg", "Larva1", "Larva2", "Pupa", "Female"},
                     {"Egg", "Larva1", "Larva2", "Pupa", "Adult"}};
    c.special_first = "Larva1";
    c.special_last = "Pupa";
    // Durations and life spans are counted in these half units: record 4 lives 3 + 2 + 3 + 2 + 5 =
    // 15 of them.
    c.time_unit = 0.5;
    // Record 4's adult block holds 4 values for 5 time units, and record 2 eats 0 on its last
    // adult day.
    c.individuals = {
        {"F", {2, 2, 2, 2, 4}, {{0, 0}, {1.5, 2}, {2.5, 3}, {0, 0}, {1.25, 2, .5, 1}}},
        {"M", {2, 3, 2, 2, 3}, {{0, 0}, {1, 1.5, 2}, {3, 2.5}, {0, 0}, {.5, 1, 0}}},
        {"N", {2, 2, -1}, {{0, 0}, {.5, 1}, {.5}}},
        {"F", {3, 2, 3, 2, 5}, {{0, 0, 0}, {2, 2}, {2, 3, 3.5}, {0, 0}, {1, 1, .75, .5}}},
        {"N", {2, -2}, {{0, 0}, {.25}}},
        {"M", {2, 2, 2, 3, 2}, {{0, 0}, {1.5, 1.5}, {2, 2}, {0, 0, 0}, {.5, .25}}},
    };
    return c;
}

Cohort decimal_fixture() {
    Cohort c;
    c.project = "Decimal cohort";
    c.user = "test bench";
    c.treatment = "2026-03-02";
    c.stages = 4;
    c.sex_names = {"F", "M", "N"};
    c.stage_names = {{"Egg", "Larva", "Pupa", "Female"},
                     {"Egg", "Larva", "Pupa", "Male"},
                     {"Egg", "Larva", "Pupa", "Adult"}};
    c.special_first = "Larva";
    c.special_last = "Pupa";
    // Five F, four M and three N records; like record 6 of mixed_fixture, record 7 here dies on
    // its first day with no values.
    c.individuals = {
        {"F", {2, 3, 2, 4}, {{0, .1}, {2.7, 3.3, 1.9}, {0, .3}, {4.1, 3.7, 2.9, 1.3}}},
        {"M", {3, 2, 2, 3}, {{0, 0, .2}, {1.7, 2.3}, {0, 0}, {2.2, 1.1, .7}}},
        {"F", {2, 4, 2, 3}, {{.1, 0}, {2.1, 2.9, 3.7, 1.3}, {.3, 0}, {5.3, 4.9, 3.1}}},
        {"N", {2, -2}, {{0, 0}, {.9}}},
        {"M", {2, 3, 3, 2}, {{0, .3}, {2.6, 3.1, 2.2}, {0, 0, .1}, {1.9, 2.7}}},
        {"F", {3, 3, 2, 5}, {{0, 0, 0}, {3.3, 2.7, 2.1}, {0, 0}, {3.9, 4.3, 2.3, 1.7, .9}}},
        {"N", {-1}, {{}}},
        {"M", {2, 3, 2, 4}, {{.1, .2}, {1.3, 2.9, 3.1}, {0, 0}, {1.1, 1.3, .7, .3}}},
        {"N", {2, 3, -1}, {{0, 0}, {2.3, 1.7, 2.9}, {.1}}},
        {"F", {2, 2, 3, 2}, {{0, 0}, {3.1, 2.3}, {0, .1, 0}, {2.9, 3.3}}},
        {"M", {3, 3, 2, 3}, {{0, .1, 0}, {2.7, 1.9, 2.3}, {0, 0}, {1.7, .3, 1.1}}},
        {"F", {2, 3, 2, 4}, {{0, 0}, {1.9, 3.7, 2.1}, {.2, 0}, {3.3, 2.9, 4.7, 2.1}}},
    };
    return c;
}

}  // namespace cohort_fixture
