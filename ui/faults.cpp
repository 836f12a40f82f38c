#include "ui/faults.h"

namespace mob {

namespace {
TFaultReporter g_reporter = nullptr;
}

void SetFaultReporter(TFaultReporter reporter) {
    g_reporter = reporter;
}

void ReportFault(TFault fault, const char* what) noexcept {
    if (!g_reporter) return;
    try {
        g_reporter(fault, what);
    } catch (...) {
        // Not even the words to say it: the handling still ends here and the program goes on.
    }
}

} // namespace mob
