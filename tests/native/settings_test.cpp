/*
 * Checks how window placement and history options travel between memory and a fake registry. A
 * test typically plants raw values in Reg, calls LoadPosition or LoadClipOption, compares the
 * fields, then saves and compares the stored bytes. Loads write onto the current state instead of
 * replacing it, so a value that is absent or of the wrong kind leaves the field as it was, and the
 * tests set known start values first. Bad values surface as one exception after the rest has been
 * read, while refused writes come back in the outcome a save returns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "support/placefixture.h"

namespace mob {
namespace {

using test::FakeRegistry;
using Bytes = std::vector<std::uint8_t>;

// GoogleTest builds a new fixture object for each TEST_F, so changes a test makes to List do not
// reach the next one.
class SettingsTest : public test::PlaceTest {
  protected:
    SettingsTest() {
        // The history's start values.
        List.MaxCount = 10;
        List.DivChr = 0;
        List.ViewInTitle = false;
    }

    // The message of the registry error the call raises, or "" when it raises none.
    static std::string ErrorOf(const std::function<void()>& call) {
        // Only ERegistryError is turned into text. Another exception type passes through and fails
        // the test, so an empty result means the call finished normally.
        try {
            call();
        } catch (const ERegistryError& e) {
            return e.what();
        }
        return "";
    }

    // Uses at() so that a missing key or value throws instead of being added by the lookup. The
    // result refers into Reg and must not be kept across a change to the keys.
    const TRegValue& Stored(const char* key, const std::string& name) {
        return Reg.Keys.at(key).at(name);
    }

    THistoryOptions List;
};

// The 20-byte record as stored, with numbers low byte first: 0x0D, 0x00 is 13 and 0xFE, 0xFF,
// 0xFF, 0xFF is -2. The unused bytes are non-zero so that a save that cleared them would be
// noticed.
const Bytes SampleWndPos = {0x07, 0x00,             // Pos
                            0x03, 0x00,             // Scale
                            0x0D, 0x00,             // Correct
                            0xAA, 0xBB,             // unused
                            0xFE, 0xFF, 0xFF, 0xFF, // PosX -2
                            0x78, 0x56, 0x34, 0x12, // PosY
                            0x01,                   // ForeGround
                            0xCC, 0xDD, 0xEE};      // unused

TEST_F(SettingsTest, FirstRunKeepsTheStartValuesAndSavingCreatesBothKeysWithEveryValue) {
    // Both loads run against an empty registry and are called without ErrorOf, so an exception for
    // a missing key or value would fail the test here.
    LoadClipOption(Reg, List);
    LoadPosition();
    EXPECT_EQ(FormWnd.Bounds(), (TBounds{150, 150, 131, 205}));
    EXPECT_EQ(WndPos.Pos, 0);
    EXPECT_EQ(List.MaxCount, 10);
    EXPECT_EQ(List.DivChr, 0);
    EXPECT_FALSE(List.ViewInTitle);
    EXPECT_TRUE(Reg.Writes.empty()) << "loading never creates a key";

    EXPECT_TRUE(SavePosition().Ok());
    EXPECT_TRUE(SaveClipOption(Reg, List).Ok());
    using Names = std::vector<std::pair<std::string, std::string>>;
    // Compares the whole write log, so the order of the values counts as well as their names.
    // Adding or reordering a saved value means changing this list.
    EXPECT_EQ(Reg.Writes, (Names{{PositionKey, "left"},
                                 {PositionKey, "top"},
                                 {PositionKey, "width"},
                                 {PositionKey, "height"},
                                 {PositionKey, "WndPos"},
                                 {ClipOptionKey, "MaxCount"},
                                 {ClipOptionKey, "DivChr"},
                                 {ClipOptionKey, "ViewInTitle"}}));
    ASSERT_EQ(Reg.Keys.at(PositionKey).size(), 5u);
    ASSERT_EQ(Reg.Keys.at(ClipOptionKey).size(), 3u);
    EXPECT_EQ(Stored(PositionKey, "left").Data, FakeRegistry::Dword(150).Data);
    EXPECT_EQ(Stored(PositionKey, "top").Data, FakeRegistry::Dword(150).Data);
    EXPECT_EQ(Stored(PositionKey, "width").Data, FakeRegistry::Dword(131).Data);
    EXPECT_EQ(Stored(PositionKey, "height").Data, FakeRegistry::Dword(205).Data);
    for (const char* name : {"left", "top", "width", "height"})
        EXPECT_EQ(Stored(PositionKey, name).Type, RegType::Dword) << name;
    EXPECT_EQ(Stored(PositionKey, "WndPos").Type, RegType::Binary);
    // No stored block was loaded, so the record is still at its start value and goes out as 20
    // zero bytes, unused ones included.
    EXPECT_EQ(Stored(PositionKey, "WndPos").Data, Bytes(20, 0));
    EXPECT_EQ(Stored(ClipOptionKey, "MaxCount").Data, FakeRegistry::Dword(10).Data);
    EXPECT_EQ(Stored(ClipOptionKey, "DivChr").Data, FakeRegistry::Dword(0).Data);
    EXPECT_EQ(Stored(ClipOptionKey, "ViewInTitle").Data, FakeRegistry::Dword(0).Data);
    for (const char* name : {"MaxCount", "DivChr", "ViewInTitle"})
        EXPECT_EQ(Stored(ClipOptionKey, name).Type, RegType::Dword) << name;
}

TEST_F(SettingsTest, AKeyWithOnlyTheWidthChangesOnlyTheWidth) {
    Reg.SetDword(PositionKey, "width", 300);
    LoadPosition();
    // The bounds are left, top, width, height. Only the third differs from the start values, since
    // the absent ones are not reset or reported.
    EXPECT_EQ(FormWnd.Bounds(), (TBounds{150, 150, 300, 205}));
    EXPECT_TRUE(SavePosition().Ok());
    EXPECT_EQ(Stored(PositionKey, "WndPos").Data, Bytes(20, 0)) << "the record stays all zero";
}

TEST_F(SettingsTest, TheStoredBlockIsDecodedFieldByFieldAndWrittenBackByteForByte) {
    Reg.SetBinary(PositionKey, "WndPos", SampleWndPos);
    LoadPosition();
    EXPECT_EQ(WndPos.Pos, 7);
    EXPECT_EQ(WndPos.Scale, 3);
    EXPECT_EQ(WndPos.Correct, 13);
    EXPECT_EQ(WndPos.PosX, -2);
    EXPECT_EQ(WndPos.PosY, 0x12345678);
    EXPECT_EQ(WndPos.ForeGround, 1);

    // Empties the registry so that the block compared below can only come from the save, not from
    // the one planted above.
    Reg.Keys.clear();
    EXPECT_TRUE(SavePosition().Ok());
    EXPECT_EQ(Stored(PositionKey, "WndPos").Data, SampleWndPos)
        << "the unused bytes go back as they came";
}

TEST_F(SettingsTest, AShorterBlockOverwritesOnlyTheBytesItHolds) {
    struct Case {
        Bytes stored;
        std::uint16_t pos, scale, correct;
        std::int32_t posX;
    };
    // The stored bytes overlay the front of the record, even in the middle of a field. Pos 0x0102
    // lies in memory as 02 01, so a single 5 gives 05 01, which is 0x0105. In the last row the
    // ninth byte replaces the low byte of PosX, turning -1 into 0xFFFFFF10, or -240.
    const Case cases[] = {
        {{}, 0x0102, 0x0304, 0x0506, -1},
        {{5}, 0x0105, 0x0304, 0x0506, -1},
        {{5, 0}, 5, 0x0304, 0x0506, -1},
        {{5, 0, 2}, 5, 0x0302, 0x0506, -1},
        {{5, 0, 1, 0, 8, 0, 0, 0, 0x10}, 5, 1, 8, static_cast<std::int32_t>(0xFFFFFF10)},
    };
    for (const Case& c : cases) {
        // The record must be refilled for each case, because bytes beyond the stored block keep
        // their old content and would otherwise carry over from the case before.
        WndPos = TWndPos{};
        WndPos.Pos = 0x0102;
        WndPos.Scale = 0x0304;
        WndPos.Correct = 0x0506;
        WndPos.PosX = -1;
        WndPos.PosY = 77;
        WndPos.ForeGround = 1;
        Reg.SetBinary(PositionKey, "WndPos", c.stored);
        LoadPosition();
        SCOPED_TRACE(c.stored.size());
        EXPECT_EQ(WndPos.Pos, c.pos);
        EXPECT_EQ(WndPos.Scale, c.scale);
        EXPECT_EQ(WndPos.Correct, c.correct);
        EXPECT_EQ(WndPos.PosX, c.posX);
        EXPECT_EQ(WndPos.PosY, 77);
        EXPECT_EQ(WndPos.ForeGround, 1);
    }

    // From the start record, two bytes holding 5 give the top left corner and nothing else.
    WndPos = TWndPos{};
    Reg.SetBinary(PositionKey, "WndPos", {5, 0});
    LoadPosition();
    EXPECT_TRUE(SavePosition().Ok());
    Bytes expected(20, 0);
    expected[0] = 5;
    EXPECT_EQ(Stored(PositionKey, "WndPos").Data, expected);
}

TEST_F(SettingsTest, HistoryOptionsAreTakenWithoutRangeTestsAndViewInTitleIsAnyNonZero) {
    struct Case {
        std::uint32_t maxCount, divChr, viewInTitle;
        bool title;
    };
    // Large numbers keep their bits through the signed fields: 0xFFFFFFFF loads as -1 and is saved
    // as 0xFFFFFFFF again. ViewInTitle does not keep its number: 7 loads as true and is saved as
    // 1.
    const Case cases[] = {{0, 9, 7, true},
                          {0xFFFFFFFF, 3, 1, true},
                          {0x80000000, 0xFFFF0002, 0x80000000, true},
                          {25, 1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewInTitle);
        Reg.SetDword(ClipOptionKey, "MaxCount", c.maxCount);
        Reg.SetDword(ClipOptionKey, "DivChr", c.divChr);
        Reg.SetDword(ClipOptionKey, "ViewInTitle", c.viewInTitle);
        // Starts from the opposite of the expected flag, so a load that left it alone would fail.
        List.ViewInTitle = !c.title;
        LoadClipOption(Reg, List);
        EXPECT_EQ(List.MaxCount, static_cast<std::int32_t>(c.maxCount));
        EXPECT_EQ(List.DivChr, static_cast<std::int32_t>(c.divChr));
        EXPECT_EQ(List.ViewInTitle, c.title);

        EXPECT_TRUE(SaveClipOption(Reg, List).Ok());
        EXPECT_EQ(Stored(ClipOptionKey, "MaxCount").Data, FakeRegistry::Dword(c.maxCount).Data);
        EXPECT_EQ(Stored(ClipOptionKey, "DivChr").Data, FakeRegistry::Dword(c.divChr).Data);
        EXPECT_EQ(Stored(ClipOptionKey, "ViewInTitle").Data,
                  FakeRegistry::Dword(c.title ? 1 : 0).Data);
    }
}

TEST_F(SettingsTest, SavedOptionsComeBackAfterARestart) {
    FormWnd.SetLeft(-40);
    FormWnd.SetTop(900);
    FormWnd.SetWidth(260);
    FormWnd.SetHeight(480);
    WndPos.Pos = 6;
    WndPos.Scale = 2;
    WndPos.Correct = 1 | 4 | 8;
    WndPos.PosX = -12;
    WndPos.PosY = 30;
    WndPos.ForeGround = 1;
    List.MaxCount = 50;
    List.DivChr = 3;
    List.ViewInTitle = true;
    EXPECT_TRUE(SavePosition().Ok());
    EXPECT_TRUE(SaveClipOption(Reg, List).Ok());
    // -40 in two's complement is 0xFFFFFFD8, stored low byte first.
    EXPECT_EQ(Stored(PositionKey, "left").Data, (Bytes{0xD8, 0xFF, 0xFF, 0xFF}));
    // Correct 1 | 4 | 8 is 13 at offset 4, and PosX -12 is F4 FF FF FF at offset 8. Offsets 6 to 7
    // and 17 to 19 belong to no field and stay zero.
    EXPECT_EQ(Stored(PositionKey, "WndPos").Data,
              (Bytes{6, 0, 2, 0, 13, 0, 0, 0, 0xF4, 0xFF, 0xFF, 0xFF, 30, 0, 0, 0, 1, 0, 0, 0}));

    const TWndPos saved = WndPos;
    // Stands in for the restart: window, record and options return to start values, so the matches
    // below must come from the registry.
    FormWnd.SetLeft(150);
    FormWnd.SetTop(150);
    FormWnd.SetWidth(131);
    FormWnd.SetHeight(205);
    WndPos = TWndPos{};
    THistoryOptions fresh;
    fresh.MaxCount = 10;
    LoadPosition();
    LoadClipOption(Reg, fresh);
    EXPECT_EQ(FormWnd.Bounds(), (TBounds{-40, 900, 260, 480}));
    EXPECT_EQ(WndPos.Pos, saved.Pos);
    EXPECT_EQ(WndPos.Scale, saved.Scale);
    EXPECT_EQ(WndPos.Correct, saved.Correct);
    EXPECT_EQ(WndPos.PosX, saved.PosX);
    EXPECT_EQ(WndPos.PosY, saved.PosY);
    EXPECT_EQ(WndPos.ForeGround, saved.ForeGround);
    EXPECT_EQ(fresh.MaxCount, 50);
    EXPECT_EQ(fresh.DivChr, 3);
    EXPECT_TRUE(fresh.ViewInTitle);
}

// A value of the wrong kind counts as missing; every other value of the key is still read,
// so that the next save cannot write defaults over what the user had stored.
TEST_F(SettingsTest, AValueOfTheWrongTypeIsSkippedAndThePositionReadGoesOn) {
    // Two ways to be wrong: text has another type, while shortDword has the right type but two
    // bytes instead of four.
    const TRegValue text{RegType::Other, {'1', '0', 0}};
    const TRegValue shortDword{RegType::Dword, {1, 0}};
    struct Case {
        std::string name;
        TRegValue bad;
        TBounds bounds;
    };
    // In the first four rows the bad value's slot holds its start value and the others hold the
    // stored 11, 22, 33, 44. A Binary value of four bytes is still refused as a number, so the
    // type counts as well as the size. A block of 21 bytes is refused for being longer than the
    // record, though shorter ones are accepted.
    const Case cases[] = {
        {"left", text, {150, 22, 33, 44}},
        {"top", TRegValue{RegType::Binary, {1, 0, 0, 0}}, {11, 150, 33, 44}},
        {"width", shortDword, {11, 22, 131, 44}},
        {"height", TRegValue{RegType::Dword, {1, 0, 0, 0, 0}}, {11, 22, 33, 205}},
        {"WndPos", FakeRegistry::Dword(5), {11, 22, 33, 44}},
        {"WndPos", TRegValue{RegType::Binary, Bytes(21, 5)}, {11, 22, 33, 44}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormWnd.SetLeft(150);
        FormWnd.SetTop(150);
        FormWnd.SetWidth(131);
        FormWnd.SetHeight(205);
        WndPos = TWndPos{};
        Reg.Keys.clear();
        Reg.SetDword(PositionKey, "left", 11);
        Reg.SetDword(PositionKey, "top", 22);
        Reg.SetDword(PositionKey, "width", 33);
        Reg.SetDword(PositionKey, "height", 44);
        Reg.SetBinary(PositionKey, "WndPos", {8, 0});
        // Must follow the good values, since it replaces one of them.
        Reg.SetValue(PositionKey, c.name, c.bad);

        EXPECT_EQ(ErrorOf([this] { LoadPosition(); }), "'" + c.name + "' のﾃﾞｰﾀ型が不正です");
        EXPECT_EQ(FormWnd.Bounds(), c.bounds);
        // The block is read even when an earlier value was bad, giving 8 from {8, 0}. A bad block
        // leaves the 0 set by the reset above.
        EXPECT_EQ(WndPos.Pos, c.name == "WndPos" ? 0 : 8);
    }
}

TEST_F(SettingsTest, EveryBadValueOfAKeyIsNamedInOneReport) {
    Reg.SetValue(PositionKey, "left", TRegValue{RegType::Other, {}});
    Reg.SetDword(PositionKey, "top", 22);
    Reg.SetValue(PositionKey, "WndPos", FakeRegistry::Dword(1));
    // The names are joined by a line break in reading order. Width and height are absent here and
    // are not reported, because a missing value is no error.
    EXPECT_EQ(ErrorOf([this] { LoadPosition(); }),
              "'left' のﾃﾞｰﾀ型が不正です\n'WndPos' のﾃﾞｰﾀ型が不正です");
    EXPECT_EQ(FormWnd.Bounds().Top, 22);
}

TEST_F(SettingsTest, AValueOfTheWrongTypeIsSkippedAndTheHistoryOptionReadGoesOn) {
    Reg.SetValue(ClipOptionKey, "MaxCount", TRegValue{RegType::Binary, {50, 0, 0, 0}});
    Reg.SetDword(ClipOptionKey, "DivChr", 2);
    Reg.SetDword(ClipOptionKey, "ViewInTitle", 1);
    EXPECT_EQ(ErrorOf([&] { LoadClipOption(Reg, List); }), "'MaxCount' のﾃﾞｰﾀ型が不正です");
    EXPECT_EQ(List.MaxCount, 10);
    EXPECT_EQ(List.DivChr, 2);
    EXPECT_TRUE(List.ViewInTitle);

    // The second round keeps List from the first, so DivChr is 2 beforehand. That tells a kept
    // value from a return to the start value 0.
    Reg.SetDword(ClipOptionKey, "MaxCount", 50);
    Reg.SetValue(ClipOptionKey, "DivChr", TRegValue{RegType::Other, {}});
    Reg.SetDword(ClipOptionKey, "ViewInTitle", 0);
    EXPECT_EQ(ErrorOf([&] { LoadClipOption(Reg, List); }), "'DivChr' のﾃﾞｰﾀ型が不正です");
    EXPECT_EQ(List.MaxCount, 50);
    EXPECT_EQ(List.DivChr, 2) << "the bad value leaves what was there";
    EXPECT_FALSE(List.ViewInTitle);
}

// The saves return the key as not saved, naming each refused value, once every other value
// is stored.
std::string ReasonOf(const TSaveOutcome& outcome, const char* key) {
    // Refused values of one key share a single failure entry. With another count the returned text
    // matches no expected reason, so the caller's comparison fails and shows the number.
    if (outcome.Failures().size() != 1)
        return "<" + std::to_string(outcome.Failures().size()) + " failures>";
    EXPECT_EQ(outcome.Failures()[0].Name, std::string("HKEY_CURRENT_USER") + key);
    return outcome.Failures()[0].Reason.Bytes();
}

TEST_F(SettingsTest, ARefusedWriteIsNamedAndTheOtherValuesAreStillStored) {
    Reg.Refused = {"width"};
    EXPECT_EQ(ReasonOf(SavePosition(), PositionKey), "'width' の設定に失敗しました");
    // WndPos is written after width, so finding it last in the log shows that the save went on
    // past the refusal.
    EXPECT_EQ(Reg.Writes.back().second, "WndPos");
    EXPECT_EQ(Reg.Keys.at(PositionKey).size(), 4u) << "all but width are stored";

    Reg.Refused = {"DivChr"};
    EXPECT_EQ(ReasonOf(SaveClipOption(Reg, List), ClipOptionKey), "'DivChr' の設定に失敗しました");
    EXPECT_EQ(Reg.Writes.back().second, "ViewInTitle");

    // A key that cannot even be created fails on its first value.
    Reg = FakeRegistry{};
    // Set on a new registry, because keys stored by the saves above would break the final check
    // that nothing was created.
    Reg.ReadOnly = true;
    // The save still tries the remaining values after the first refusal, so all five names appear
    // in writing order.
    EXPECT_EQ(ReasonOf(SavePosition(), PositionKey),
              "'left' の設定に失敗しました\n'top' の設定に失敗しました\n"
              "'width' の設定に失敗しました\n'height' の設定に失敗しました\n"
              "'WndPos' の設定に失敗しました");
    EXPECT_EQ(ReasonOf(SaveClipOption(Reg, List), ClipOptionKey),
              "'MaxCount' の設定に失敗しました\n'DivChr' の設定に失敗しました\n"
              "'ViewInTitle' の設定に失敗しました");
    EXPECT_TRUE(Reg.Keys.empty());
}

} // namespace
} // namespace mob
