// The two kinds of narrow text the program handles, kept apart by the compiler: clipboard
// bytes in the system's code page, and the program's own UTF-8 texts for the user.
#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace mob {

// Clipboard texts, list entries and file contents: bytes in the system's ANSI code page
// (Shift-JIS on a Japanese system), CR LF included, never converted.
using AnsiText = std::string;

// The program's own captions, menu items, names and messages: UTF-8, turned into UTF-16 at
// the Win32 edge. A quoted literal is one (the sources are UTF-8); any other string becomes
// one only by an explicit construction that says its bytes are UTF-8, so clipboard bytes
// never pass for a text of the program's own.
class Utf8Text {
  public:
    using size_type = std::string::size_type;
    static constexpr size_type npos = std::string::npos;

    Utf8Text() = default;
    template <std::size_t N> Utf8Text(const char (&literal)[N]) : s_(literal) {}
    explicit Utf8Text(const char* utf8) : s_(utf8) {}
    explicit Utf8Text(std::string utf8) : s_(std::move(utf8)) {}
    explicit Utf8Text(std::string_view utf8) : s_(utf8) {}
    Utf8Text(size_type count, char c) : s_(count, c) {}

    // The UTF-8 bytes, for the seams that convert them and for the files that store them.
    const std::string& Bytes() const& { return s_; }
    std::string Bytes() && { return std::move(s_); }

    bool empty() const { return s_.empty(); }
    size_type size() const { return s_.size(); }
    const char* c_str() const { return s_.c_str(); }
    const char* data() const { return s_.data(); }
    char front() const { return s_.front(); }
    char back() const { return s_.back(); }
    void push_back(char c) { s_.push_back(c); }
    void clear() { s_.clear(); }
    void reserve(size_type n) { s_.reserve(n); }
    char operator[](size_type i) const { return s_[i]; }
    size_type find(const Utf8Text& what, size_type from = 0) const { return s_.find(what.s_, from); }
    size_type find(const char* what, size_type from = 0) const { return s_.find(what, from); }
    size_type find(char c, size_type from = 0) const { return s_.find(c, from); }
    size_type rfind(char c, size_type from = npos) const { return s_.rfind(c, from); }
    size_type find_last_of(std::string_view any, size_type from = npos) const {
        return s_.find_last_of(any, from);
    }
    Utf8Text substr(size_type from, size_type count = npos) const {
        return Utf8Text(s_.substr(from, count));
    }

    Utf8Text& operator+=(const Utf8Text& more) {
        s_ += more.s_;
        return *this;
    }
    Utf8Text& operator+=(char c) {
        s_ += c;
        return *this;
    }
    Utf8Text& append(const Utf8Text& more) { return *this += more; }
    friend Utf8Text operator+(Utf8Text a, const Utf8Text& b) { return a += b; }

    friend bool operator==(const Utf8Text&, const Utf8Text&) = default;
    friend bool operator==(const Utf8Text& a, const char* literal) { return a.s_ == literal; }
    friend std::strong_ordering operator<=>(const Utf8Text&, const Utf8Text&) = default;

    // For failure messages and logs; no header of streams is needed here.
    template <class Stream> friend Stream& operator<<(Stream& os, const Utf8Text& text) {
        os << text.s_;
        return os;
    }

  private:
    std::string s_;
};

// A number in decimal digits, for a text that shows it.
template <std::integral T> Utf8Text NumberText(T n) { return Utf8Text(std::to_string(n)); }

} // namespace mob
