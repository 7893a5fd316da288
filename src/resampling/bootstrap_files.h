#pragma once
// Every file a bootstrap can write beside its data file, in either mode, by
// what follows BaseName: one exact name, or a family (a head, anything, a
// tail) where stage names, sex codes or curve labels enter the name.
//
// A bootstrap removes every one of them, once every question is answered and
// every check has passed and before it writes anything: a folder then never
// holds files of two runs side by side (an earlier run's Psi file beside a
// later run's C0 file, say), also when the run is killed, since each file
// reaches its name only when it is complete (OutputMode::WholeOnClose). The
// temporary files a killed run left go too. A new file a bootstrap writes
// belongs in this list; a test compares it with the files of the golden
// bootstrap sessions.
#include <string>
#include <vector>

#include "store/lifetabl.h"

struct BootstrapFileName {
    const char* head;  // what follows BaseName
    const char* tail;  // how a family's names end; nullptr for one exact name
};

const std::vector<BootstrapFileName>& bootstrap_file_names();

// Whether `name`, a file name in the data file's folder, is one a bootstrap
// of the data file whose base name (without its folder) is `stem` writes, or
// the temporary file of one.
bool is_bootstrap_file(const std::string& stem, const std::string& name);

// Removes every bootstrap file of the data file of BaseName, and the
// temporary files of them, from its folder. Never the data file, the SASD
// file or file no. 11 read in this session (they may carry such a name), nor
// a folder. Throws FileError naming a file that cannot be removed: the run
// must not start over files it cannot replace.
void remove_bootstrap_files(const lifetabl& s);
