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
using TFaultReporter = void (*)(TFault fault, const char* what);
void SetFaultReporter(TFaultReporter reporter);
// Never throws: a report that fails in turn is dropped.
void ReportFault(TFault fault, const char* what) noexcept;

template <class Result, class Handle> Result Contained(Result fallback, Handle&& handle) noexcept {
    try {
        return handle();
    } catch (const std::bad_alloc&) {
        ReportFault(TFault::NoMemory, nullptr);
    } catch (const std::exception& e) {
        ReportFault(TFault::Error, e.what());
    } catch (...) {
        ReportFault(TFault::Error, nullptr);
    }
    return fallback;
}

} // namespace mob
