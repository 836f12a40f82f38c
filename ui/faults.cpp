#include "ui/faults.h"

namespace mob {

void ReportFault(IFaultReporter* reporter, TFault fault, const char* what) noexcept {
    if (!reporter) return;
    try {
        reporter->ReportFault(fault, what);
    } catch (...) {
        // Not even the words to say it: the handling still ends here and the program goes on.
    }
}

} // namespace mob
