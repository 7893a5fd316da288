#pragma once
// Small cohorts whose every result can be checked by hand.
#include "support/cohort_builder.h"

namespace cohort_fixture {

// Two records, m = 3 (Egg, Larva, adult): a female with stages 2, 3, 4 that
// ate 0,0 | 5,6,4 | 2,3,1,0, and an "N" that died in the larval stage after 3
// time units, eating 3 on its first larval day (the block ends early).
Cohort two_record_example();

// Eight records, m = 4 (Egg, Larva, Pupa, adult), sex lines F, M, N, special
// group Larva..Pupa:
//   1 F  2  3  2  4   0,0 | 2,4,6 | (none) | 5,5,3,1
//   2 M  2  2  2  3   0,0 | 3,5 | 0,0 | 4,2          (last adult day 0)
//   3 F  3  3  2  2   0,0,1 | 2,2,2 | 0,0 | 6,4
//   4 N  2 -2         0,0 | 1                        (died as a larva)
//   5 M  2  3  2  2   0,0 | 4,4,4 | 0,0 | 3,3
//   6 N -1            (none)                         (died on its first day)
//   7 F  2  2  3  5   0,0 | 5,5 | 0,0,0 | 2,2,2,2,2
//   8 N  2  3 -1      0,0 | 2,3,1 | 0                (died as a pupa)
// Total consumption 102, so C0 = 102/8 = 12.75.
Cohort mixed_fixture();

// Six records in time unit 0.5, m = 5 (Egg, Larva1, Larva2, Pupa, adult) with
// the sex lines listed M, F, N, special group Larva1..Pupa, halves and
// quarters among the values, and nothing eaten as an egg or a pupa. Both
// larval labels cut to four characters read "Larv".
//   1 F  2 2 2 2 4   0,0 | 1.5,2 | 2.5,3 | 0,0 | 1.25,2,.5,1
//   2 M  2 3 2 2 3   0,0 | 1,1.5,2 | 3,2.5 | 0,0 | .5,1,0
//   3 N  2 2 -1      0,0 | .5,1 | .5                  (died as Larva2)
//   4 F  3 2 3 2 5   0,0,0 | 2,2 | 2,3,3.5 | 0,0 | 1,1,.75,.5  (early -1)
//   5 N  2 -2        0,0 | .25                        (died as Larva1, early -1)
//   6 M  2 2 2 3 2   0,0 | 1.5,1.5 | 2,2 | 0,0,0 | .5,.25
// Longest life 15 time units (individual 4).
Cohort half_unit_fixture();

// Twelve records, m = 4 (Egg, Larva, Pupa, adult), sex lines F, M, N, with
// values such as 0.1, 0.3 and 2.7 that no binary fraction holds exactly: the
// sums of a bootstrap over them change with their order, so a golden session
// on this cohort shows a change in the order of any sum.
Cohort decimal_fixture();

}  // namespace cohort_fixture
