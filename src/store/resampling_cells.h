#pragma once
// Replicate tables and results of the bootstrap, jackknife and SASD runs.
#include "store/tables.h"

struct ResamplingCells {
    // P(x), the age-specific cumulative conversion rate: R(x)/C(x), set by the
    // SASD readers where C(x) is not 0 and kept elsewhere; the P(x) chart shows it.
    Vec<double, cap::Age> Px;
    // Rx, the cumulative R0 by age, and l(x) m(x), set by the SASD readers for
    // ages 0..MaxAge; the Cx-Rx-Px figure file writes them.
    Vec<double, cap::Age> Rx, LxMx;

    // C0 of the resampling runs: the bootstrap mean and S.E. (the S.D. of the
    // replicate values) and the jackknife estimate and S.E.
    double BootMeanC0 = 0, BootSEC0 = 0;
    double JackMeanC0 = 0, JackSEC0 = 0;
};
