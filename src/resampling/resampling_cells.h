#pragma once
// Replicate tables and results of the bootstrap, jackknife and SASD runs.

struct ResamplingCells {};
