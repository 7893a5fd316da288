/*
 * Each button reads its SASD file and, only when that read succeeds, records which file was read
 * and that one was.
 */
#include "app/finite_predation_rate_command.h"

#include "resampling/finite_predation_rate.h"

void Command6_Click(AppContext& c) {
    if (!ReadDataFileForSASD2(c.s, c.p.dialogs, c.form("Form1"))) return;
    c.s.SASDFile10A = "No";
    c.s.SASDRead = "Yes";
}

void Command17_Click(AppContext& c) {
    if (!ReadDataFileForSASD(c.s, c.p.dialogs, c.form("Form1"))) return;
    c.s.SASDFile10A = "Yes";
    c.s.SASDRead = "Yes";
}
