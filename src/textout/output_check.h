#pragma once
// What must hold before a command writes or removes anything in the data
// file's folder, so that it can finish what it begins (all or nothing): a
// refusal leaves the folder as it was.
//
// Every name a command writes (and its temporary name, which a file written
// whole on its close has until it is complete: every file but the flow
// record, written in place; the check looks at the temporary name of every
// name alike) must fit the file system's limits (a name of at most
// 255 bytes, a path of at most 4095), must not be, or lead to, one of the
// files the session reads (the data file, an SASD file, file no. 11, a
// bootstrap-sample record), and must not be taken by a folder, a named pipe,
// a socket or a device; the folder must be writable; and where a file stands
// under the name it must be replaceable by this user (in a folder with the
// sticky bit, such as /tmp, only a file's owner may remove it). A link or an
// earlier file under a name is no obstacle: the new file replaces the name,
// and the file a link led to stays as it was.
//
// Names a command only removes (what an earlier run of it wrote) are removed
// where a regular file or a link stands under them, never an input or a
// folder; a file of another user in a sticky folder refuses the run.
#include <sys/types.h>

#include <string>
#include <variant>
#include <vector>

// A file the session reads, which no command may write over or remove.
struct SessionInput {
    std::string role;  // as the box names it: "the data file", "the SASD file", "file no. 11"
    std::string path;
};

// What a command is about to do in one folder. Once checked, the plan is the
// running command's: its file table takes the paths written
// (FileTable::set_plan), the only ones the command may open for writing, so
// that no writer can write a name that was not checked.
struct OutputPlan {
    // The command as the box's sentences name it: "The bootstrap".
    std::string subject;
    // Paths it writes, each whole on its close under its temporary name but
    // the flow record (Open data file's), which is written in place.
    std::vector<std::string> written;
    // Paths it removes where they stand, with their temporary names (also
    // those of the form earlier versions of the program wrote).
    std::vector<std::string> removed = {};
    // What a file under one of the names is, for the box about a file of
    // another user: "of an earlier bootstrap " (with its blank), or "".
    std::string earlier = "";
};

// The sentence of a refusal, for a box of the command (which adds what it
// did not do).
struct OutputRefusal {
    std::string message;
};

// The checks above. The paths that stand now among the removed names and
// the temporary names of the written and removed ones (what the command
// removes before it writes), or the refusal.
std::variant<std::vector<std::string>, OutputRefusal> check_outputs(const OutputPlan& plan,
                                                                    const std::vector<SessionInput>& inputs);

// Whether `user` may remove (or replace) a file owned by `file_owner` from a
// writable folder of `folder_mode` owned by `folder_owner`: in a folder with
// the sticky bit (a shared folder such as /tmp) only the file's owner, the
// folder's owner and the superuser may.
bool may_remove_from(mode_t folder_mode, uid_t folder_owner, uid_t file_owner, uid_t user);

// The folder of a path; "." for a name without one.
std::string folder_of(const std::string& path);
// The bytes of a path's last name.
std::size_t name_bytes(const std::string& path);
