#pragma once
// What one individual adds to a bootstrap replicate, worked out once.
//
// A replicate is n members drawn from the observed cohort; every sum of its
// steps adds, member by member, values that depend on the member's record
// alone: its duration and consumption of each stage, its development time,
// its stays in the age-stage table and its recorded days of T(x,j). The
// bootstrap works these out once per run for every observed individual
// (ObservedTerms), so that a replicate adds them up over its members instead
// of copying the members' records and deriving them again. The values are
// the very ones the steps would derive, with the same operations, so every
// sum keeps its bits.
#include <array>
#include <cstdint>
#include <vector>

#include "store/tables.h"

struct IndividualTerms {
    // The record as read: durations D(j) (positive completed, negative the
    // death stage, 0 never entered) and stage consumption C(j), j = 1..m.
    std::array<double, cap::Stage + 1> recorded_duration{};
    std::array<double, cap::Stage + 1> consumed{};
    // The sex code's bits (SexLineMasks: sex lines, "F", "M").
    std::uint8_t sex = 0;

    // Stage statistics, by stage slot. What the individual adds to the sum
    // of a slot it does not count in is 0, which leaves a sum that starts
    // from 0 as it is, so a replicate adds every member to every slot and
    // takes no branch; its count adds `*_count`, 1 or 0.
    // - duration: TimeUnit D(j) where the stage was completed (D(j) > 0),
    //   slots 1..m; its count is survived_count(j);
    // - development: TimeUnit (D(1) + ... + D(j)) where stages 1..j were all
    //   completed, slots 2..m;
    // - survived (P(j)) and entered (U(j)): C(j) where the stage was
    //   completed, or entered (D(j) != 0), slots 1..m; C(m) in slot m+1 for
    //   an "F", in m+2 for an "M"; in m+3 the consumption in the pre-adult
    //   stages 1..m-1 it entered, through its death stage, added in stage
    //   order.
    using Slots = std::array<double, cap::Stage + 1>;
    using Counts = std::array<std::int16_t, cap::Stage + 1>;
    Slots duration{}, development{}, survived{}, entered{};
    Counts development_count{}, survived_count{}, entered_count{};
    // Sum of |D(j)| through the death stage.
    double life_span = 0;

    // The age-stage table: each stage the individual lives through is a stay
    // in one age-stage column (m + 1 for a male adult) from its first age to
    // its last, given as cells x (cap::Stage + 1) + j of the tables laid out
    // by age: the first, the last, the one after it (the first age after the
    // stay) and, for a completed pre-adult stage, the cell of d(x,j) its move
    // counts in at the last age (column 0 when it does not move on). A
    // countable record has m stays, those after its death stage one day at
    // age 0 in column 0, which no table reads. `countable` is false for a
    // record the counting form cannot take (a duration of 0 or not whole, a
    // death in the adult stage); `end_age` is the age after its last stay.
    struct Stay {
        std::uint16_t first_cell = 0, last_cell = 0, end_cell = 0, move_cell = 0;
    };
    bool countable = false;
    int stays = 0;
    std::array<Stay, cap::Stage + 1> stay{};
    int end_age = 0;

    // Its recorded days of T(x,j): entries first_day .. first_day + days - 1
    // of ObservedTerms::day_cell and day_value.
    std::uint32_t first_day = 0, days = 0;
};

struct ObservedTerms {
    int individuals = 0;              // N: individuals 1..N
    int stages = 0;                   // m
    std::vector<IndividualTerms> of;  // [i], i = 0..N (0 unused)
    // The T(x,j) rows a replicate fills: ages 0..last_age, columns 1..m+1.
    int last_age = -1;
    // Every recorded day of every individual whose value is not 0, in
    // individual order: its cell x (cap::Stage + 1) + j of T(x,j) and its
    // value. A replicate adds its members' days in member order, so each cell
    // sums its values as adding every member's whole record would (a value of
    // 0 leaves a sum that starts from 0 as it is).
    std::vector<std::uint32_t> day_cell;
    std::vector<double> day_value;
};
