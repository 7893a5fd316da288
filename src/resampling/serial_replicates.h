#pragma once
// The serial replicate path, kept only as the tests' reference: no command
// calls it. It runs one replicate b = BootNo after the other on the store's
// own workspace, each step on the whole store, as the steps were first
// written; the bootstrap engine (bootstrap_engine.h) runs the very same steps
// on threads of its own, each on its own workspace and writing row b of the
// replicate tables only. The tests compare the two row for row and bit for
// bit. Every step writes its flow-record line on the first replicate only
// (CalStageDailyConsumpBoot writes none), as the engine traces replicate 1.
#include <cstdint>

#include "store/lifetabl.h"

// Replicate BootNo into the store's cohort tables: random mode draws the
// members from `run_seed`, same-samples mode takes sample b of
// LifeTableBootSample; BootSampleIndiv(b, .) gets them when the run keeps that
// row. Both keep the members' records and daily values in the store.
void Bootstrap(lifetabl& s, std::uint64_t run_seed);
void BootstrapSameAsLifeTable(lifetabl& s);

// The replicate steps on the store's own workspace, in the bootstrap's
// order, the members' sex-code bits derived from SexCode first.
void Life01Boot(lifetabl& s);
void life03Boot(lifetabl& s);
void CalStageDailyConsumpBoot(lifetabl& s);
void Life04Boot(lifetabl& s);
void Life05Boot(lifetabl& s);

// The stable distribution of replicate BootNo with lambda_b =
// BootLambdaLT(BootNo), on rows the run has sized; CalculateSASD (the second
// form, which no command runs) traces every replicate.
void CalculateSASD2(lifetabl& s);
void CalculateSASD(lifetabl& s);
