/*
 * Registers every secondary window with the app, one call per window or group of windows, each
 * going through its own register function.
 */
#include "windows/secondary_windows.h"

#include "windows/after_run_quiz.h"
#include "windows/exit_windows.h"
#include "windows/help_windows.h"
#include "windows/large_chart_window.h"
#include "windows/result_pages.h"
#include "windows/result_window.h"

void register_secondary_windows(Bindings& app) {
    register_large_chart_window(app);
    register_result_window(app);
    register_result_pages(app);
    register_after_run_quiz(app);
    register_help_windows(app);
    register_exit_windows(app);
}
