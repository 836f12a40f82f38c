#include <gtest/gtest.h>

#include <windows.h>
// After windows.h, which it needs.
#include <sddl.h>

#include <string>

#include "base/win32/winregistry.h"

namespace mob {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A key of its own under the current user for each test, removed again afterwards, so that
// the program's own key and other runs are never touched.
class WinRegistryTest : public ::testing::Test {
  protected:
    WinRegistryTest() {
        Sub = "Software\\MobreyTest\\" + std::to_string(GetCurrentProcessId()) + "_" +
              std::to_string(GetTickCount()) + "_" + std::to_string(++serial_);
        Key = "\\" + Sub + "\\Options";
    }
    ~WinRegistryTest() override {
        std::wstring sub(Sub.begin(), Sub.end());
        RegDeleteTreeW(HKEY_CURRENT_USER, sub.c_str());
        RegDeleteKeyW(HKEY_CURRENT_USER, sub.c_str());
        // Fails while other runs still have their keys there, which is as it should be.
        RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\MobreyTest");
    }

    // Puts a value there with the raw API, as another program or an older version might.
    void RawSet(const wchar_t* name, DWORD type, const void* data, DWORD size) {
        std::string path = Key.substr(1);
        std::wstring wpath(path.begin(), path.end());
        HKEY k = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, wpath.c_str(), 0, nullptr, 0, KEY_WRITE,
                                  nullptr, &k, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(RegSetValueExW(k, name, 0, type, static_cast<const BYTE*>(data), size),
                  ERROR_SUCCESS);
        RegCloseKey(k);
    }

    std::string Sub;
    std::string Key;
    win::TWinRegistry Reg;

  private:
    static inline int serial_ = 0;
};

TEST_F(WinRegistryTest, DwordAndBinaryValuesComeBackWithTheirTypesAndBytes) {
    EXPECT_FALSE(Reg.KeyExists(Key));
    EXPECT_FALSE(Reg.Read(Key, "left").has_value()) << "no key is no value";

    const TRegValue dword{RegType::Dword, {0xD8, 0xFF, 0xFF, 0xFF}};
    const Bytes block = {5, 0, 3, 0, 13, 0, 0xAA, 0xBB, 1, 2, 3, 4, 5, 6, 7, 8, 1, 0, 0, 0xEE};
    ASSERT_TRUE(Reg.Write(Key, "left", dword)) << "the key and the keys above it are created";
    ASSERT_TRUE(Reg.Write(Key, "WndPos", TRegValue{RegType::Binary, block}));
    ASSERT_TRUE(Reg.Write(Key, "Empty", TRegValue{RegType::Binary, {}}));
    EXPECT_TRUE(Reg.KeyExists(Key));

    auto left = Reg.Read(Key, "left");
    ASSERT_TRUE(left.has_value());
    EXPECT_EQ(left->Type, RegType::Dword);
    EXPECT_EQ(left->Data, dword.Data);
    auto wndPos = Reg.Read(Key, "WndPos");
    ASSERT_TRUE(wndPos.has_value());
    EXPECT_EQ(wndPos->Type, RegType::Binary);
    EXPECT_EQ(wndPos->Data, block);
    auto empty = Reg.Read(Key, "Empty");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->Type, RegType::Binary);
    EXPECT_TRUE(empty->Data.empty());
    EXPECT_FALSE(Reg.Read(Key, "top").has_value());

    // Overwriting a value keeps one value of that name, of the new type.
    ASSERT_TRUE(Reg.Write(Key, "left", TRegValue{RegType::Binary, {9}}));
    EXPECT_EQ(Reg.Read(Key, "left")->Type, RegType::Binary);

    // The raw API sees exactly what was written.
    std::string path = Key.substr(1);
    std::wstring wpath(path.begin(), path.end());
    BYTE raw[32] = {};
    DWORD type = 0, size = sizeof raw;
    ASSERT_EQ(
        RegGetValueW(HKEY_CURRENT_USER, wpath.c_str(), L"WndPos", RRF_RT_ANY, &type, raw, &size),
        ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(Bytes(raw, raw + size), block);
}

TEST_F(WinRegistryTest, ValuesOfOtherTypesReadAsOther) {
    const wchar_t text[] = L"10";
    const std::uint64_t qword = 10;
    const DWORD big = 10;
    RawSet(L"MaxCount", REG_EXPAND_SZ, text, sizeof text);
    RawSet(L"DivChr", REG_QWORD, &qword, sizeof qword);
    RawSet(L"ViewInTitle", REG_DWORD_BIG_ENDIAN, &big, sizeof big);
    for (const char* name : {"MaxCount", "DivChr", "ViewInTitle"}) {
        auto v = Reg.Read(Key, name);
        ASSERT_TRUE(v.has_value()) << name;
        EXPECT_EQ(v->Type, RegType::Other) << name;
    }
    // A DWORD stored with a size of its own is passed on as it is, for the caller to judge.
    const BYTE two[2] = {1, 0};
    RawSet(L"height", REG_DWORD, two, sizeof two);
    auto h = Reg.Read(Key, "height");
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->Type, RegType::Dword);
    EXPECT_EQ(h->Data.size(), 2u);
}

TEST_F(WinRegistryTest, TextsAreStoredAsTheSystemsStringsAndReadBackAsTheProgramsUtf8) {
    const std::string path = "\"C:\\Program Files\\メモ帳\\Mobrey.exe\"";
    ASSERT_TRUE(Reg.Write(Key, "Run", TextValue(path)));
    ASSERT_TRUE(Reg.Write(Key, "List", TextListValue({"KeePass.exe", "メモ帳.exe"})));
    ASSERT_TRUE(Reg.Write(Key, "None", TextListValue({})));
    EXPECT_EQ(TextOf(*Reg.Read(Key, "Run")), path);
    EXPECT_EQ(TextListOf(*Reg.Read(Key, "List")),
              (std::vector<std::string>{"KeePass.exe", "メモ帳.exe"}));
    EXPECT_EQ(TextListOf(*Reg.Read(Key, "None")), std::vector<std::string>{});

    // What another program reads: UTF-16 with the terminators the types ask for.
    auto raw = [&](const wchar_t* name, DWORD& type) {
        const std::string sub = Key.substr(1);
        const std::wstring wsub(sub.begin(), sub.end());
        BYTE data[256] = {};
        DWORD size = sizeof data;
        EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, wsub.c_str(), name, RRF_RT_ANY | RRF_NOEXPAND,
                               &type, data, &size),
                  ERROR_SUCCESS);
        return std::wstring(reinterpret_cast<const wchar_t*>(data), size / sizeof(wchar_t));
    };
    DWORD type = 0;
    EXPECT_EQ(raw(L"Run", type),
              std::wstring(L"\"C:\\Program Files\\\u30e1\u30e2\u5e33\\Mobrey.exe\"") + L'\0');
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(raw(L"List", type), std::wstring(L"KeePass.exe\0\u30e1\u30e2\u5e33.exe\0\0", 21));
    EXPECT_EQ(type, static_cast<DWORD>(REG_MULTI_SZ));

    // Written by another program without the last terminators, or with an odd byte.
    RawSet(L"Cut", REG_MULTI_SZ, L"a.exe\0b.exe", 11 * sizeof(wchar_t));
    EXPECT_EQ(TextListOf(*Reg.Read(Key, "Cut")), (std::vector<std::string>{"a.exe", "b.exe"}));
    RawSet(L"Odd", REG_SZ, "a\0b", 3);
    EXPECT_EQ(TextOf(*Reg.Read(Key, "Odd")), "a");
}

TEST_F(WinRegistryTest, AnErasedValueIsGoneAndErasingWhatIsNotThereSucceeds) {
    EXPECT_TRUE(Reg.Erase(Key, "Run")) << "no key";
    ASSERT_TRUE(Reg.Write(Key, "Run", TextValue("x")));
    ASSERT_TRUE(Reg.Write(Key, "Other", TextValue("y")));
    EXPECT_TRUE(Reg.Erase(Key, "Run"));
    EXPECT_FALSE(Reg.Read(Key, "Run").has_value());
    EXPECT_TRUE(Reg.Erase(Key, "Run")) << "no value";
    EXPECT_EQ(TextOf(*Reg.Read(Key, "Other")), "y");
}

TEST_F(WinRegistryTest, AValueItCannotStoreIsRefused) {
    EXPECT_FALSE(Reg.Write(Key, "x", TRegValue{RegType::Other, {1}}));
    EXPECT_FALSE(Reg.Write(Key, "x", TRegValue{RegType::Dword, {1, 2}}));
    EXPECT_FALSE(Reg.Read(Key, "x").has_value());
}

// A key the user may read but not change, as an administrator's policy leaves it: the
// options still load, and only the save is refused.
TEST_F(WinRegistryTest, AKeyThatMayOnlyBeReadStillLoads) {
    const DWORD width = 300;
    RawSet(L"width", REG_DWORD, &width, sizeof width);
    const std::string path = Key.substr(1);
    const std::wstring wpath(path.begin(), path.end());
    // Everyone may read; nobody may write. The owner may still change the rules, so the key
    // is given back its write right before it goes.
    auto setRules = [&](const wchar_t* sddl) {
        PSECURITY_DESCRIPTOR sd = nullptr;
        ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &sd,
                                                                         nullptr));
        HKEY k = nullptr;
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, wpath.c_str(), 0, WRITE_DAC, &k), ERROR_SUCCESS);
        EXPECT_EQ(RegSetKeySecurity(k, DACL_SECURITY_INFORMATION, sd), ERROR_SUCCESS);
        RegCloseKey(k);
        LocalFree(sd);
    };
    setRules(L"D:P(A;;KR;;;WD)");
    HKEY probe = nullptr;
    const LONG writable =
        RegOpenKeyExW(HKEY_CURRENT_USER, wpath.c_str(), 0, KEY_READ | KEY_WRITE, &probe);
    if (probe) RegCloseKey(probe);
    EXPECT_EQ(writable, ERROR_ACCESS_DENIED) << "the key is not read-only for this user";

    EXPECT_TRUE(Reg.KeyExists(Key));
    auto v = Reg.Read(Key, "width");
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->Type, RegType::Dword);
    EXPECT_EQ(v->Data, (Bytes{0x2C, 0x01, 0, 0}));
    EXPECT_FALSE(Reg.Write(Key, "width", TRegValue{RegType::Dword, {1, 0, 0, 0}}));
    EXPECT_EQ(Reg.Read(Key, "width")->Data, (Bytes{0x2C, 0x01, 0, 0})) << "the value as it was";
    setRules(L"D:P(A;;KA;;;WD)");
}

} // namespace
} // namespace mob
