// One message's handling, contained: a failure in it (no memory for a copy, an error of
// the program's own) ends that handling only, never the program. Every window procedure
// and the message loop run their work through Contained; an exception that reached the
// system's code between them would end the process.
#pragma once

#include <exception>
#include <new>

namespace mob {

enum class TFault { NoMemory, Error };
// Tells the user of a contained failure; what is the exception's own text, or null.
class IFaultReporter {
  public:
    virtual ~IFaultReporter() = default;
    virtual void ReportFault(TFault fault, const char* what) = 0;
};
// Never throws: a report that fails in turn is dropped, and so is one without a reporter.
void ReportFault(IFaultReporter* reporter, TFault fault, const char* what) noexcept;

template <class Result, class Handle>
Result Contained(IFaultReporter* reporter, Result fallback, Handle&& handle) noexcept {
    try {
        return handle();
    } catch (const std::bad_alloc&) {
        ReportFault(reporter, TFault::NoMemory, nullptr);
    } catch (const std::exception& e) {
        ReportFault(reporter, TFault::Error, e.what());
    } catch (...) {
        ReportFault(reporter, TFault::Error, nullptr);
    }
    return fallback;
}

} // namespace mob
