// The programs whose copies are never recorded: their names as the user types them, the
// decision for a copy by its owner's program, and the list kept in the registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/settings.h"
#include "base/registry.h"
#include "clip/programnames.h"
#include "support/program.h"

namespace mob {
namespace {

using Names = std::vector<Utf8Text>;
using Bytes = std::vector<std::uint8_t>;

TEST(ProgramNames, CompareWithoutRegardToCaseAsFileNamesDo) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // Case is ignored for Latin, accented, full-width, Greek and Cyrillic letters. The signs × and
    // ÷ lie 32 apart just as É and é do, so a plain offset over that range would wrongly make them
    // equal. A trailing space counts as part of the name.
    const Case cases[] = {
        {"KeePass.exe", "keepass.EXE", true},
        {"ＫｅｅＰａｓｓ.exe", "ｋｅｅｐａｓｓ.exe", true}, // full-width letters
        {"ÉDITEUR.exe", "éditeur.exe", true},
        {"ΑΒΓ.exe", "αβγ.exe", true},
        {"ПРОГРАММА.exe", "программа.exe", true},
        {"ЁЖ.exe", "ёж.exe", true},
        {"×.exe", "÷.exe", false}, // signs, not letters
        {"メモ帳.exe", "メモ帳.exe", true},
        {"keepass.exe", "keepass2.exe", false},
        {"keepass.exe", "keepass.exe ", false},
        {"\xff\xfe.exe", "\xff\xfe.exe", true}, // no UTF-8, compared as bytes
        {"\xc3", "\xc3", true},                 // a cut sequence
    };
    for (const Case& c : cases)
        EXPECT_EQ(SameProgramName(Utf8Text(c.a), Utf8Text(c.b)), c.same) << c.a << " " << c.b;
    // What follows the last slash of either kind is the name; a path that ends in one has none.
    EXPECT_EQ(ProgramFileName("C:\\Program Files\\KeePass\\KeePass.exe"), "KeePass.exe");
    EXPECT_EQ(ProgramFileName("/usr/bin/x.exe"), "x.exe");
    EXPECT_EQ(ProgramFileName("x.exe"), "x.exe");
    EXPECT_EQ(ProgramFileName("C:\\dir\\"), "");
}

class ExclusionTest : public test::ProgramTest {
  protected:
    // A program of that file name copies the text.
    void CopiedBy(const char* program, const AnsiText& text) {
        // The owner has to be set first, because the program deals with the copy while
        // OtherProgramCopies runs.
        Board.Owner = Utf8Text(program);
        OtherProgramCopies(text);
    }
    std::vector<std::string> Rows() const { return ClipBox.Items(); }
};

TEST_F(ExclusionTest, ACopyOfAListedProgramIsPassedOverAndTheSameTextFromAnotherIsRecorded) {
    StartProgram();
    Options.ExcludedPrograms = {"KeePass.exe", "bw.exe"};
    CopiedBy("KEEPASS.EXE", "secret");
    // One character beyond the limit. Without the exclusion this would bring up a message, so the
    // empty list of boxes below shows that the owner is judged first.
    CopiedBy("keepass.exe", AnsiText(ClipText->Limit + 1, 'x')); // beyond the limit: not told
    // An owner that cannot be named matches no listed program, so its copy is recorded.
    CopiedBy("", "unknown owner");
    // The same text that was passed over above: the decision rests on the owner alone and nothing
    // is remembered about the text.
    CopiedBy("notepad.exe", "secret");
    CopiedBy("bw.exe", "other secret");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"secret", "unknown owner"}));
    EXPECT_TRUE(App.Boxes.empty());
    EXPECT_EQ(Board.Writes, 0) << "the clipboard keeps what was copied";
}

TEST_F(ExclusionTest, TheOwnerIsAskedOnlyWhileSomeProgramIsListed) {
    StartProgram();
    CopiedBy("KeePass.exe", "a");
    // With no program listed the owner makes no difference, so a is recorded without a look.
    EXPECT_EQ(Board.OwnerLooks, 0);
    Options.ExcludedPrograms = {"KeePass.exe"};
    CopiedBy("KeePass.exe", "b");
    EXPECT_EQ(Board.OwnerLooks, 1);
    // Held by its owner: looked at again later, and still passed over then.
    Board.HeldByOther = true;
    // The clipboard cannot be opened now, so the read stays pending instead of being given up.
    CopiedBy("KeePass.exe", "c");
    Board.HeldByOther = false;
    // Sends by hand the message that asks for another look. The bound ends the loop even if the
    // read never finishes, and the check after it then fails instead of the test hanging.
    for (int i = 0; i < TClipVw::QuickLooks + 1 && ClipVw->ReadPending(); ++i) {
        LResult r = 0;
        DispatchSharedMessage(Host, Host.Members->Handle, msg::LookAgain, ClipVw->TimerId(), 0, r);
    }
    EXPECT_FALSE(ClipVw->ReadPending());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a"}));
}

TEST_F(ExclusionTest, TheListIsReadAtStartAndStoredAsAMultiStringOnceItHoldsANameOrWasStored) {
    // The bytes hold a.exe, an empty string and B with only one closing zero; reading skips the
    // empty one and still takes B.
    Reg.SetValue(ClipOptionKey, ExcludedProgramsValueName,
                 TRegValue{RegType::MultiString, Bytes{'a', '.', 'e', 'x', 'e', 0, 0, 'B', 0}});
    StartProgram();
    EXPECT_EQ(Options.ExcludedPrograms, (Names{"a.exe", "B"}));
    CopiedBy("A.EXE", "x");
    EXPECT_EQ(ClipList->Count, 0);
    // The value exists in the registry, so an emptied list must overwrite it; otherwise a.exe
    // would be back at the next start.
    Options.ExcludedPrograms.clear();
    EndProgram();
    EXPECT_EQ(TextListOf(Reg.Keys.at(ClipOptionKey).at(ExcludedProgramsValueName)),
              std::vector<std::string>{})
        << "emptied by the user: stored empty";

    // Now the value is gone and the list is still empty, so ending the program has nothing to
    // store.
    Reg.Keys.clear();
    StartProgram();
    EndProgram();
    EXPECT_FALSE(Reg.Keys.at(ClipOptionKey).count(ExcludedProgramsValueName))
        << "never set: the key stays as it always was";

    StartProgram();
    Options.ExcludedPrograms = {"メモ帳.exe", "KeePass.exe"};
    EndProgram();
    // A second start reads back what the end before it stored, including a name outside ASCII.
    StartProgram();
    EXPECT_EQ(Options.ExcludedPrograms, (Names{"メモ帳.exe", "KeePass.exe"}));
}

TEST_F(ExclusionTest, AListOfAnotherTypeIsNamedAndTheOtherOptionsStillLoad) {
    // A plain string where a multi-string is expected: the name in it is not taken over, and the
    // one message names the value.
    Reg.SetValue(ClipOptionKey, ExcludedProgramsValueName, TextValue("keepass.exe"));
    // Another value under the same key, to show that reading goes on past the bad one.
    Reg.SetDword(ClipOptionKey, "MaxCount", 33);
    StartProgram();
    EXPECT_TRUE(Options.ExcludedPrograms.empty());
    EXPECT_EQ(Options.MaxCount, 33);
    ASSERT_EQ(App.Boxes.size(), 1u);
    EXPECT_NE(App.Boxes[0].text.find("'ExcludedPrograms' のﾃﾞｰﾀ型が不正です"), Utf8Text::npos);
}

TEST(RegistryTexts, AStringAndAMultiStringReadBackWhateverTheirZeroBytes) {
    EXPECT_EQ(TextOf(TextValue("\"C:\\a b\\Mobrey.exe\"")), "\"C:\\a b\\Mobrey.exe\"");
    // A string ends at its first zero, so b is dropped.
    EXPECT_EQ(TextOf(TRegValue{RegType::String, Bytes{'a', 0, 'b'}}), "a");
    EXPECT_EQ(TextOf(TRegValue{RegType::String, {}}), "");
    // Another type gives no result at all, which differs from the empty text above.
    EXPECT_FALSE(TextOf(TRegValue{RegType::Binary, Bytes{'a'}}));
    EXPECT_FALSE(TextOf(TextListValue({"a"})));

    using Texts = std::vector<std::string>;
    const Texts texts = {"a.exe", "メモ帳.exe"};
    EXPECT_EQ(TextListOf(TextListValue(texts)), texts);
    // An empty list is a valid result, not a missing one.
    EXPECT_EQ(TextListOf(TextListValue({})), Texts{});
    // The leading zero and the run of three yield no empty names, and b counts although no zero
    // closes it.
    EXPECT_EQ(TextListOf(TRegValue{RegType::MultiString, Bytes{0, 'a', 0, 0, 0, 'b'}}),
              (Texts{"a", "b"}))
        << "stray zeros and a cut end";
    EXPECT_FALSE(TextListOf(TextValue("a")));
}

} // namespace
} // namespace mob
