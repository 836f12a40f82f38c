/*
 * Carries the options between memory and the registry. The Position key pairs with the main form's
 * bounds and the global WndPos, so MainForm must exist before either position function runs; the
 * ClipOption key pairs with the list the caller hands in. Numbers travel as four-byte DWORDs, and
 * the placement record as one 20-byte block that BytesOf lays out and RecordOf reads back. A value
 * that is missing leaves what is in memory as it was, while one of the wrong type or a refused
 * write throws ERegistryError.
 */
#include "place/settings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/mainform.h"
#include "place/registry.h"

namespace mob {

namespace {

// The stored form of the placement record: fixed offsets, little-endian, whatever the
// compiler does with the struct's padding.
constexpr std::size_t WndPosSize = 20;
using TWndPosBytes = std::array<std::uint8_t, WndPosSize>;

// Low byte first: 0x0102 is stored as 02 01. The caller must leave room for the second byte, as
// nothing tests the index.
void Put16(TWndPosBytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(TWndPosBytes& b, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint16_t Get16(const TWndPosBytes& b, std::size_t at) {
    // The bytes are promoted to int before the shift, so the high one keeps its bits.
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t Get32(const std::uint8_t* p) {
    // Each byte is widened to unsigned before its shift; as an int, a top byte of 0x80 or more
    // would be moved into the sign bit.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The offsets are the stored format: four 16-bit fields at 0 to 6, two 32-bit ones at 8 and 12,
// then four single bytes. Any change here must be made in RecordOf too, and makes blocks already
// stored read differently.
TWndPosBytes BytesOf(const TWndPos& r) {
    TWndPosBytes b{};
    Put16(b, 0, r.Pos);
    Put16(b, 2, r.Scale);
    Put16(b, 4, r.Correct);
    Put16(b, 6, r.Unused1);
    Put32(b, 8, static_cast<std::uint32_t>(r.PosX));
    Put32(b, 12, static_cast<std::uint32_t>(r.PosY));
    b[16] = r.ForeGround;
    // The unused bytes are carried along, so whatever a stored block holds there survives a load
    // and a save.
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
    // The casts through unsigned keep the bit pattern: -5 is stored as FB FF FF FF and comes back
    // as -5.
    r.PosX = static_cast<std::int32_t>(Get32(&b[8]));
    r.PosY = static_cast<std::int32_t>(Get32(&b[12]));
    r.ForeGround = b[16];
    for (std::size_t i = 0; i < 3; ++i)
        r.Unused2[i] = b[17 + i];
    return r;
}

[[noreturn]] void BadType(const std::string& name) {
    throw ERegistryError("'" + name + "' のﾃﾞｰﾀ型が不正です");
}

// A DWORD of any other size is as unusable as a value of another type.
std::optional<std::int32_t> ReadInt(const char* key, const std::string& name) {
    std::optional<TRegValue> v = Registry().Read(key, name);
    // No value is not an error: the empty result tells the caller to keep its current setting.
    if (!v) return std::nullopt;
    // The size must be tested before Get32, which reads four bytes without asking how many there
    // are.
    if (v->Type != RegType::Dword || v->Data.size() != 4) BadType(name);
    return static_cast<std::int32_t>(Get32(v->Data.data()));
}

void Write(const char* key, const std::string& name, const TRegValue& value) {
    if (!Registry().Write(key, name, value))
        throw ERegistryError("'" + name + "' の設定に失敗しました");
}

void WriteInt(const char* key, const std::string& name, std::int32_t value) {
    TRegValue v{RegType::Dword, std::vector<std::uint8_t>(4)};
    const auto u = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        v.Data[i] = static_cast<std::uint8_t>(u >> (8 * i));
    Write(key, name, v);
}

} // namespace

void LoadPosition() {
    // Without the key, as before the first save, the form and the record keep their starting
    // values.
    if (!Registry().KeyExists(PositionKey)) return;
    TForm& form = MainForm->Form;
    // Each value takes effect as soon as it is read, so a bad value further on leaves the
    // ones before it in place.
    if (auto v = ReadInt(PositionKey, "left")) form.SetLeft(*v);
    if (auto v = ReadInt(PositionKey, "top")) form.SetTop(*v);
    if (auto v = ReadInt(PositionKey, "width")) form.SetWidth(*v);
    if (auto v = ReadInt(PositionKey, "height")) form.SetHeight(*v);
    if (auto v = Registry().Read(PositionKey, "WndPos")) {
        if (v->Type != RegType::Binary || v->Data.size() > WndPosSize) BadType("WndPos");
        // A shorter block overwrites only the start of the record.
        TWndPosBytes b = BytesOf(WndPos);
        // The copy has no bound of its own and relies on the size test above. A block of 8 bytes,
        // for example, replaces Pos, Scale, Correct and Unused1 and leaves PosX, PosY and
        // ForeGround as they were.
        for (std::size_t i = 0; i < v->Data.size(); ++i)
            b[i] = v->Data[i];
        WndPos = RecordOf(b);
    }
}

void SavePosition() {
    // Taken once, so that the four numbers belong to the same moment.
    const TBounds bounds = MainForm->Form.Bounds();
    WriteInt(PositionKey, "left", bounds.Left);
    WriteInt(PositionKey, "top", bounds.Top);
    WriteInt(PositionKey, "width", bounds.Width);
    WriteInt(PositionKey, "height", bounds.Height);
    const TWndPosBytes b = BytesOf(WndPos);
    Write(PositionKey, "WndPos", TRegValue{RegType::Binary, {b.begin(), b.end()}});
}

void LoadClipOption(TClipList& list) {
    if (!Registry().KeyExists(ClipOptionKey)) return;
    // No range test: whoever uses a value copes with what is stored.
    if (auto v = ReadInt(ClipOptionKey, "MaxCount")) list.MaxCount = *v;
    if (auto v = ReadInt(ClipOptionKey, "DivChr")) list.DivChr = *v;
    // Any number but 0 reads as true; saving writes it back as 1.
    if (auto v = ReadInt(ClipOptionKey, "ViewInTitle")) list.ViewInTitle = *v != 0;
}

void SaveClipOption(const TClipList& list) {
    WriteInt(ClipOptionKey, "MaxCount", list.MaxCount);
    WriteInt(ClipOptionKey, "DivChr", list.DivChr);
    WriteInt(ClipOptionKey, "ViewInTitle", list.ViewInTitle ? 1 : 0);
}

} // namespace mob
