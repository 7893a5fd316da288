#pragma once
// The frequency chart of the main window, `MSChart2`: the frequency classes
// of the resampled net consumption rates, after a bootstrap or a jackknife.
#include "ui/app_context.h"

// RunMode "b": the classes of the bootstrap's replicate C0 values with the
// run's extremes, mean and S.E. in the title; "j": the classes of the
// jackknife's pseudo-values in blue bars, the class width in the title; any
// other RunMode leaves the chart as it is. Each form hands the chart 23
// categories, labelled by class centre, with the class counts as its one
// series; type, axes and every other setting stay as the window's design set
// them. cmdJackknife is disabled in every case.
void ShowFreqC0(AppContext& c);
