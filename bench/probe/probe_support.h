// What the probes share: the clock, the summary of their figures, and the texts of a long
// history.
#pragma once

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace mob::probe {

// Milliseconds from the performance counter, finer than the tick count.
inline double NowMs() {
    static const double perMs = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) / perMs;
}

// -1 for no figures at all.
inline double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// About `bytes` of text in lines of 70 characters, as copied from a document, after its head
// (a number first, so that every entry differs).
inline std::string LongEntry(const std::string& head, size_t bytes) {
    static const std::string words = "the quick brown fox jumps over the lazy dog; ";
    std::string e = head;
    size_t column = e.size();
    while (e.size() < bytes - 2) {
        if (column >= 70) {
            e += "\r\n";
            column = 0;
        }
        e += words[e.size() % words.size()];
        ++column;
    }
    return e;
}

} // namespace mob::probe
