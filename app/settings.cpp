#include "app/settings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/registry.h"

namespace mob {

namespace {

// The stored form of the placement record: fixed offsets, little-endian, whatever the
// compiler does with the struct's padding.
constexpr std::size_t WndPosSize = 20;
using TWndPosBytes = std::array<std::uint8_t, WndPosSize>;

void Put16(TWndPosBytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(TWndPosBytes& b, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint16_t Get16(const TWndPosBytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t Get32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

TWndPosBytes BytesOf(const TWndPos& r) {
    TWndPosBytes b{};
    Put16(b, 0, r.Pos);
    Put16(b, 2, r.Scale);
    Put16(b, 4, r.Correct);
    Put16(b, 6, r.Unused1);
    Put32(b, 8, static_cast<std::uint32_t>(r.PosX));
    Put32(b, 12, static_cast<std::uint32_t>(r.PosY));
    b[16] = r.ForeGround;
    for (std::size_t i = 0; i < 3; ++i)
        b[17 + i] = r.Unused2[i];
    return b;
}

TWndPos RecordOf(const TWndPosBytes& b) {
    TWndPos r;
    r.Pos = Get16(b, 0);
    r.Scale = Get16(b, 2);
    r.Correct = Get16(b, 4);
    r.Unused1 = Get16(b, 6);
    r.PosX = static_cast<std::int32_t>(Get32(&b[8]));
    r.PosY = static_cast<std::int32_t>(Get32(&b[12]));
    r.ForeGround = b[16];
    for (std::size_t i = 0; i < 3; ++i)
        r.Unused2[i] = b[17 + i];
    return r;
}

// One key's values, read or written one after the other. A value that cannot be used or
// stored does not stop the others: a bad value read at start-up would otherwise leave the
// later ones at their defaults, and the next save would write those over what the user
// had. Every failure is collected and raised once, after the last value.
class TKeyAccess {
  public:
    TKeyAccess(IRegistry& registry, const char* key) : registry_(registry), key_(key) {}

    // A DWORD of any other size is as unusable as a value of another type.
    std::optional<std::int32_t> ReadInt(const std::string& name) {
        std::optional<TRegValue> v = registry_.Read(key_, name);
        if (!v) return std::nullopt;
        if (v->Type != RegType::Dword || v->Data.size() != 4) return Fail(name, BadType);
        return static_cast<std::int32_t>(Get32(v->Data.data()));
    }

    std::optional<std::vector<std::uint8_t>> ReadBinary(const std::string& name,
                                                        std::size_t maxSize) {
        std::optional<TRegValue> v = registry_.Read(key_, name);
        if (!v) return std::nullopt;
        if (v->Type != RegType::Binary || v->Data.size() > maxSize) {
            Fail(name, BadType);
            return std::nullopt;
        }
        return std::move(v->Data);
    }

    std::optional<std::vector<Utf8Text>> ReadTextList(const std::string& name) {
        std::optional<TRegValue> v = registry_.Read(key_, name);
        if (!v) return std::nullopt;
        std::optional<std::vector<std::string>> texts = TextListOf(*v);
        if (!texts) return Fail(name, BadType);
        std::vector<Utf8Text> list;
        for (std::string& text : *texts)
            list.push_back(Utf8Text(std::move(text)));
        return list;
    }

    bool Stored(const std::string& name) { return registry_.Read(key_, name).has_value(); }

    void Write(const std::string& name, const TRegValue& value) {
        if (!registry_.Write(key_, name, value)) Fail(name, WriteFailed);
    }

    void WriteInt(const std::string& name, std::int32_t value) {
        TRegValue v{RegType::Dword, std::vector<std::uint8_t>(4)};
        const auto u = static_cast<std::uint32_t>(value);
        for (std::size_t i = 0; i < 4; ++i)
            v.Data[i] = static_cast<std::uint8_t>(u >> (8 * i));
        Write(name, v);
    }

    // Raises the failures met, one line each.
    void Finish() const {
        if (!errors_.empty()) throw ERegistryError(errors_);
    }

    // The key as not saved when a value was refused.
    TSaveOutcome Outcome() const {
        TSaveOutcome outcome;
        if (!errors_.empty()) outcome.Fail(RegistryKeyName(key_), Utf8Text(errors_));
        return outcome;
    }

  private:
    static constexpr const char* BadType = "' のﾃﾞｰﾀ型が不正です";
    static constexpr const char* WriteFailed = "' の設定に失敗しました";

    std::nullopt_t Fail(const std::string& name, const char* what) {
        if (!errors_.empty()) errors_ += "\n";
        errors_ += "'" + name + what;
        return std::nullopt;
    }

    IRegistry& registry_;
    const char* key_;
    std::string errors_;
};

} // namespace

void LoadPosition(IRegistry& registry, TForm& form, TWndPos& wndPos) {
    if (!registry.KeyExists(PositionKey)) return;
    TKeyAccess key(registry, PositionKey);
    // Each value takes effect as soon as it is read; a bad one counts as missing.
    if (auto v = key.ReadInt("left")) form.SetLeft(*v);
    if (auto v = key.ReadInt("top")) form.SetTop(*v);
    if (auto v = key.ReadInt("width")) form.SetWidth(*v);
    if (auto v = key.ReadInt("height")) form.SetHeight(*v);
    if (auto data = key.ReadBinary("WndPos", WndPosSize)) {
        // A shorter block overwrites only the start of the record.
        TWndPosBytes b = BytesOf(wndPos);
        for (std::size_t i = 0; i < data->size(); ++i)
            b[i] = (*data)[i];
        wndPos = RecordOf(b);
    }
    key.Finish();
}

std::string RegistryKeyName(const char* key) {
    return std::string("HKEY_CURRENT_USER") + key;
}

TSaveOutcome SavePosition(IRegistry& registry, TForm& listWindow, const TWndPos& wndPos) {
    const TBounds bounds = listWindow.Bounds();
    TKeyAccess key(registry, PositionKey);
    key.WriteInt("left", bounds.Left);
    key.WriteInt("top", bounds.Top);
    key.WriteInt("width", bounds.Width);
    key.WriteInt("height", bounds.Height);
    const TWndPosBytes b = BytesOf(wndPos);
    key.Write("WndPos", TRegValue{RegType::Binary, {b.begin(), b.end()}});
    return key.Outcome();
}

void LoadClipOption(IRegistry& registry, THistoryOptions& options) {
    if (!registry.KeyExists(ClipOptionKey)) return;
    TKeyAccess key(registry, ClipOptionKey);
    // No range test: whoever uses a value copes with what is stored.
    if (auto v = key.ReadInt("MaxCount")) options.MaxCount = *v;
    if (auto v = key.ReadInt("DivChr")) options.DivChr = *v;
    if (auto v = key.ReadInt("ViewInTitle")) options.ViewInTitle = *v != 0;
    if (auto v = key.ReadInt(TextLimitValueName)) options.TextLimit = TextLimitOf(*v);
    if (auto v = key.ReadTextList(ExcludedProgramsValueName)) options.ExcludedPrograms = *v;
    key.Finish();
}

TSaveOutcome SaveClipOption(IRegistry& registry, const THistoryOptions& options) {
    TKeyAccess key(registry, ClipOptionKey);
    key.WriteInt("MaxCount", options.MaxCount);
    key.WriteInt("DivChr", options.DivChr);
    key.WriteInt("ViewInTitle", options.ViewInTitle ? 1 : 0);
    // The program's own values appear once the user has set them: a key that never had them
    // stays as it always was, and one that has them gets what the user set now.
    if (options.TextLimit != DefaultTextLimit || key.Stored(TextLimitValueName))
        key.WriteInt(TextLimitValueName, static_cast<std::int32_t>(options.TextLimit / MiB));
    if (!options.ExcludedPrograms.empty() || key.Stored(ExcludedProgramsValueName)) {
        std::vector<std::string> names;
        for (const Utf8Text& name : options.ExcludedPrograms)
            names.push_back(name.Bytes());
        key.Write(ExcludedProgramsValueName, TextListValue(names));
    }
    return key.Outcome();
}

} // namespace mob
