#include "app/dispatcher.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "cohort/data_error.h"
#include "platform/program_end.h"
#include "support/app_fixture.h"
#include "support/temp_dir.h"
#include "textout/writers.h"

namespace {

class RecordingDialogs : public platform::Dialogs {
   public:
    int message(const std::string& text, int buttons, const std::string& title) override {
        shown.push_back(title + "|" + text);
        return platform::safe_answer(buttons);
    }
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::string open_file(const std::string&, const std::string&) override { return ""; }
    std::vector<std::string> shown;
};

struct DispatcherTest : ::testing::Test {
    std::unique_ptr<lifetabl> s = make_store();
    RecordingDialogs dialogs;
    Dispatcher d{*s, dialogs};
    TempDir dir;
    std::string report_path = dir.file("r.txt");
    // What a command does before it opens a file: its names checked and
    // made its plan.
    void plan(std::vector<std::string> written) {
        s->files.set_plan(std::make_shared<const std::vector<std::string>>(std::move(written)));
    }
    // A report written whole on its close, half written when the event
    // ends: the earlier report stands under its name until then.
    void write_half_a_report() {
        write_bytes(report_path, "earlier\r\n");
        plan({report_path});
        s->files.open_output(3, report_path);
        report(s->files, 3).text("half").end();
    }
    // A record written in place, as the flow record is.
    void write_a_record() {
        plan({report_path});
        s->files.open_output(3, report_path, OutputMode::InPlace);
        report(s->files, 3).text("kept").end();
    }
    bool leftover() const { return std::filesystem::exists(temporary_name(report_path)); }
};

TEST_F(DispatcherTest, DataErrorShowsItsBoxClosesFilesAndEnds) {
    d.run("Form1.cmdOpenDataFile click", [&] {
        write_half_a_report();
        throw DataError("Error in data file", "Check data of individual no. 3");
    });
    EXPECT_TRUE(d.ended());
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{"Error in data file|Check data of individual no. 3"});
    EXPECT_FALSE(s->files.is_open(3));
    EXPECT_EQ(read_bytes(report_path), "earlier\r\n");
    EXPECT_FALSE(leftover());
}

// Any other error: the box leads with what the user did and what failed, in
// the window's words; the procedures it stopped in go to the flow record
// only. What was half written is dropped, the earlier file kept.
TEST_F(DispatcherTest, AFailureIsSaidInTheWindowsWordsAndTracedInTheFlowRecord) {
    const std::string data = dir.file("cohort.txt");
    const std::string full = "\n\nEvery open file has been closed; the program ends.";
    const struct {
        const char* name;
        std::function<void()> fault;
        std::string box, traced;
    } cases[] = {
        {"a file too large, met in a step",
         [&] {
             try {
                 throw FileError(report_path, "File too large", FileError::Step::Write);
             } catch (const FileError&) {
                 std::throw_with_nested(std::runtime_error("Basic Run stopped in life12"));
             }
         },
         "Basic Run could not write the file\n" + report_path + "\n(File too large).",
         "Form1.cmdBasicRun click failed: Basic Run stopped in life12: cannot write to " + report_path +
             ": File too large"},
        {"a path with a colon and a hyphen, on a line of its own",
         [&] { throw FileError(dir.file("a: b-c.txt"), "File too large", FileError::Step::Write); },
         "Basic Run could not write the file\n" + dir.file("a: b-c.txt") + "\n(File too large).",
         "Form1.cmdBasicRun click failed: cannot write to " + dir.file("a: b-c.txt") + ": File too large"},
        {"a full disk", [&] { throw FileError(report_path, std::strerror(ENOSPC), FileError::Step::Write); },
         "Basic Run could not write the file\n" + report_path + "\n(the disk is full).",
         "Form1.cmdBasicRun click failed: cannot write to " + report_path + ": " + std::strerror(ENOSPC)},
        {"a data file gone", [&] { throw FileError(data, "No such file or directory"); },
         "Basic Run could not open the file\n" + data + "\n(No such file or directory).",
         "Form1.cmdBasicRun click failed: cannot open " + data + ": No such file or directory"},
        {"a fault of the program", [] { throw std::out_of_range("index 356 beyond 355"); },
         "Basic Run stopped: index 356 beyond 355.", "Form1.cmdBasicRun click failed: index 356 beyond 355"},
    };
    for (const auto& c : cases) {
        auto store = make_store();
        RecordingDialogs boxes;
        Dispatcher dispatcher{*store, boxes};
        const std::string flow = dir.file("flow.txt");
        store->files.open_output(files::Flow, flow, OutputMode::InPlace);
        store->FlowRecord = "Yes";
        dispatcher.run(
            "Form1.cmdBasicRun click",
            [&] {
                write_bytes(report_path, "earlier\r\n");
                store->files.set_plan(std::make_shared<const std::vector<std::string>>(1, report_path));
                store->files.open_output(files::Report, report_path);
                report(store->files, files::Report).text("half").end();
                c.fault();
            },
            "Basic Run");
        EXPECT_TRUE(dispatcher.ended()) << c.name;
        EXPECT_EQ(boxes.shown, std::vector<std::string>{"Program error|" + c.box + full}) << c.name;
        EXPECT_EQ(read_bytes(flow), c.traced + "\r\n") << c.name;
        EXPECT_EQ(read_bytes(report_path), "earlier\r\n") << c.name;
        EXPECT_FALSE(leftover()) << c.name;
    }
}

TEST_F(DispatcherTest, DeliberateEndShowsNothing) {
    d.run("Form1 close box", [&] {
        write_half_a_report();
        throw platform::ProgramEnd{"closed"};
    });
    EXPECT_TRUE(d.ended());
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(s->files.is_open(3));
    int ran = 0;
    d.run("later click", [&] { ++ran; });
    d.tick([&] { ++ran; });
    EXPECT_EQ(ran, 0);
}

// An event opens for writing only what its command checked: before a check
// nothing, after it the names checked, and the plan ends with the event.
TEST_F(DispatcherTest, AnEventOpensOnlyTheNamesItsCommandChecked) {
    const std::string other = dir.file("other.txt");
    const std::string refused = " is opened for writing, but is not among the names its command checked.";
    const struct {
        const char* name;
        std::vector<std::string> checked;  // none: no check made
        std::string opened;
        std::string box;  // "" when the file is written
    } cases[] = {
        {"no check", {}, report_path, "The program stopped: " + report_path + refused},
        {"a name checked", {report_path}, report_path, ""},
        {"a name not checked", {report_path}, other, "The program stopped: " + other + refused},
    };
    for (const auto& c : cases) {
        auto store = make_store();
        RecordingDialogs boxes;
        Dispatcher dispatcher{*store, boxes};
        dispatcher.run("Form1.Command9 click", [&] {
            if (!c.checked.empty())
                store->files.set_plan(std::make_shared<const std::vector<std::string>>(c.checked));
            store->files.open_output(files::Report, c.opened);
            report(store->files, files::Report).text("written").end();
            store->files.close_output(files::Report);
        });
        EXPECT_EQ(dispatcher.ended(), !c.box.empty()) << c.name;
        if (c.box.empty()) {
            EXPECT_TRUE(boxes.shown.empty()) << c.name;
            EXPECT_EQ(read_bytes(c.opened), "written\r\n") << c.name;
            std::filesystem::remove(c.opened);
        } else {
            EXPECT_EQ(boxes.shown,
                      std::vector<std::string>{"Program error|" + c.box +
                                               "\n\nEvery open file has been closed; the program ends."})
                << c.name;
            EXPECT_FALSE(std::filesystem::exists(c.opened)) << c.name;
        }
        EXPECT_EQ(store->files.plan(), nullptr) << c.name;
    }
}

// A file written in place (the flow record) is handed to the system when the
// event returns, and stays open.
TEST_F(DispatcherTest, ARecordWrittenInPlaceIsOnDiskWhenTheEventReturns) {
    d.run("Form1.cmdOpenDataFile click", [&] { write_a_record(); });
    EXPECT_FALSE(d.ended());
    EXPECT_TRUE(s->files.is_open_for_output(3));
    EXPECT_EQ(read_bytes(report_path), "kept\r\n");
    d.tick([&] { report(s->files, 3).text("tick").end(); });
    EXPECT_EQ(read_bytes(report_path), "kept\r\ntick\r\n");
}

// A file that cannot be written (a stream on /dev/full) is named in the box of
// a failure, however the event ends; nothing is taken for a success.
TEST_F(DispatcherTest, AFileThatCannotBeWrittenIsNamedHoweverTheEventEnds) {
    const std::string lost =
        "Quit could not write the file\n" + dir.file("full.txt") + "\n(the disk is full).";
    const std::string closed = "\n\nEvery open file has been closed; the program ends.";
    struct Case {
        const char* name;
        std::function<void()> end;  // after the short text was written
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {"the handler returns", [] {}, {"Program error|" + lost + closed}},
        {"the program ends",
         [] { throw platform::ProgramEnd{"closed"}; },
         {"Program error|" + lost + closed}},
        {"a data error",
         [] { throw DataError("Error in data file", "Check data of individual no. 3"); },
         {"Error in data file|Check data of individual no. 3", "Program error|" + lost + closed}},
        {"another failure",
         [] { throw std::out_of_range("index 356 beyond 355"); },
         {"Program error|Quit stopped: index 356 beyond 355.\n" + lost + closed}},
    };
    for (const Case& c : cases) {
        auto store = make_store();
        RecordingDialogs boxes;
        Dispatcher dispatcher{*store, boxes};
        dispatcher.run(
            "Form1.Command1 click",
            [&] {
                store->files.set_plan(
                    std::make_shared<const std::vector<std::string>>(1, dir.file("full.txt")));
                store->files.adopt_output(6, std::fopen("/dev/full", "wb"), dir.file("full.txt"));
                report(store->files, 6).text("C0").end();
                c.end();
            },
            "Quit");
        EXPECT_TRUE(dispatcher.ended()) << c.name;
        EXPECT_EQ(boxes.shown, c.boxes) << c.name;
        EXPECT_FALSE(store->files.is_open(6)) << c.name;
    }
}

TEST_F(DispatcherTest, TicksWaitForTheRunningCommand) {
    std::vector<std::string> order;
    d.run("command", [&] {
        order.push_back("command starts");
        d.tick([&] { order.push_back("tick"); });  // as from a modal box's event loop
        order.push_back("command ends");
    });
    EXPECT_EQ(order, (std::vector<std::string>{"command starts", "command ends", "tick"}));
    EXPECT_FALSE(d.busy());
}

// Something thrown that is no error of the program's (the scripted runner
// ends a script with a fault of its own) passes through, and the program is
// not left busy: the next tick runs at once.
TEST_F(DispatcherTest, AForeignThrowLeavesTheProgramNotBusy) {
    struct Foreign {};
    EXPECT_THROW(d.run("command", [] { throw Foreign{}; }), Foreign);
    EXPECT_FALSE(d.busy());
    bool ticked = false;
    d.tick([&] { ticked = true; });
    EXPECT_TRUE(ticked);
}

}  // namespace

// A command that repaints its window while it runs takes no input meanwhile:
// a click (on an enabled button), typing and a close box do nothing.
TEST(LongCommand, InputWhileItRunsReachesNothing) {
    AppSession a;
    std::vector<std::string> seen;
    a.app.bind("Form1", "Command12", EventKind::Click, [&](AppContext& c) {
        seen.push_back("command");
        c.p.machine.repaint(c.form("Form1"));
    });
    a.app.bind("Form1", "Command11", EventKind::Click, [&](AppContext&) { seen.push_back("print"); });
    a.machine.during_repaint = [&] {
        a.app.click("Form1", "Command11");
        a.app.click("Form1", "Command1");  // Quit
        a.app.close_box("Form1");
        a.app.set_text("frmTest4", "Text1", "typed");
    };
    a.app.click("Form1", "Command12");
    EXPECT_EQ(seen, std::vector<std::string>{"command"});
    EXPECT_EQ(a.machine.repainted, std::vector<std::string>{"Form1"});
    EXPECT_FALSE(a.app.ended());
    EXPECT_TRUE(a.app.forms().get("Form1").visible);
    EXPECT_FALSE(a.app.forms().get("copyrigh").visible);
    // Once it has returned, the same click works.
    a.machine.during_repaint = nullptr;
    a.app.click("Form1", "Command11");
    EXPECT_EQ(seen, (std::vector<std::string>{"command", "print"}));
}
