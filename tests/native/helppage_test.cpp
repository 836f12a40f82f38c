// The help page read against the program: every command and hotkey in its tables with the
// name the property dialog shows, its default key and each place in the menus that runs it;
// the files and the registry key it names; and a page that needs nothing beyond itself.
// The page is read from the sources, so this runs in the native build only.
#ifdef MOBREY_HELP_PAGE

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/commands.h"
#include "keys/defaulthotkeys.h"
#include "keys/defaultkeys.h"
#include "keys/keycodes.h"
#include "res/menus.h"

namespace mob {
namespace {

std::string ReadPage() {
    std::ifstream in(MOBREY_HELP_PAGE, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// What a reader sees of a piece of the page: tags dropped, the page's entities decoded.
std::string Visible(std::string_view html) {
    std::string text;
    for (std::size_t i = 0; i < html.size(); ++i) {
        if (html[i] == '<') {
            const std::size_t end = html.find('>', i);
            if (end == std::string_view::npos) break;
            i = end;
            continue;
        }
        text += html[i];
    }
    for (auto [entity, ch] : std::initializer_list<std::pair<std::string, std::string>>{
             {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
        for (std::size_t at; (at = text.find(entity)) != std::string::npos;)
            text.replace(at, entity.size(), ch);
    return text;
}

// Each table row of the page whose first cell is a number, by that number: its cells' texts.
std::map<std::string, std::vector<std::string>> NumberedRows(const std::string& page) {
    std::map<std::string, std::vector<std::string>> rows;
    for (std::size_t at = page.find("<tr"); at != std::string::npos; at = page.find("<tr", at)) {
        const std::size_t end = page.find("</tr>", at);
        const std::string_view row(page.data() + at, end - at);
        std::vector<std::string> cells;
        for (std::size_t c = row.find("<td"); c != std::string_view::npos; c = row.find("<td", c)) {
            const std::size_t open = row.find('>', c) + 1;
            const std::size_t close = row.find("</td>", open);
            cells.push_back(Visible(row.substr(open, close - open)));
            c = close;
        }
        if (!cells.empty() && !cells[0].empty() &&
            cells[0].find_first_not_of("0123456789") == std::string::npos)
            rows[cells[0]] = cells;
        at = end;
    }
    return rows;
}

// The places in the menus that run each command, as the page writes them: the menu's name,
// then each caption down to the item, with the access key shown as the menu shows it.
std::multimap<std::int32_t, std::string> MenuPlaces() {
    std::multimap<std::int32_t, std::string> places;
    auto walk = [&](auto& self, const std::vector<TMenuItem>& items,
                    const std::string& path) -> void {
        for (const TMenuItem& item : items) {
            std::string caption = item.Caption.Bytes();
            std::erase(caption, '&');
            const std::string here = path + " › " + caption;
            if (!item.Items.empty())
                self(self, item.Items, here);
            else if (item.Command != 0)
                places.emplace(item.Command, here);
        }
    };
    walk(walk, res::PopListBoxMenu().Items, "リストのメニュー");
    walk(walk, res::PopLButtonMenu().Items, "トレイのメニュー");
    walk(walk, res::PopMemoMenu().Items, "メモのメニュー");
    return places;
}

class HelpPageTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(Page.empty()) << "no page at " << MOBREY_HELP_PAGE; }
    std::string Page = ReadPage();
};

TEST_F(HelpPageTest, ListsEveryCommandWithItsNameDefaultKeyAndMenuPlaces) {
    const auto rows = NumberedRows(Page);
    const auto places = MenuPlaces();
    const std::size_t keyCell = 3, placeCell = 4;

    for (const TCommand& command : CommandTable()) {
        const std::int32_t number = command.Number;
        SCOPED_TRACE("command " + std::to_string(number));
        const auto row = rows.find(std::to_string(number));
        ASSERT_NE(row, rows.end()) << "no row";
        const std::vector<std::string>& cells = row->second;
        ASSERT_GT(cells.size(), keyCell);
        EXPECT_EQ(cells[1], CommandName(number).Bytes());

        std::vector<std::string> keys;
        for (auto table : {DefaultKeyBindings(), DefaultHotkeys()})
            for (const TKeyRecord& r : table)
                if (r.Command == number) keys.push_back(KeyText(r.Code, r.Shift).Bytes());
        for (const std::string& key : keys)
            EXPECT_NE(cells[keyCell].find(key), std::string::npos)
                << key << " missing from: " << cells[keyCell];
        if (keys.empty()) {
            EXPECT_EQ(cells[keyCell].rfind("—", 0), 0u) << "a key for none: " << cells[keyCell];
        }

        if (command.Kind == TCommandKind::Hotkey) continue; // the hotkeys are in no menu
        ASSERT_GT(cells.size(), placeCell);
        const auto [first, last] = places.equal_range(number);
        for (auto p = first; p != last; ++p)
            EXPECT_NE(cells[placeCell].find(p->second), std::string::npos)
                << p->second << " missing from: " << cells[placeCell];
        if (first == last) {
            EXPECT_EQ(cells[placeCell].rfind("—", 0), 0u)
                << "a menu place for none: " << cells[placeCell];
        }
    }
}

TEST_F(HelpPageTest, NamesTheFilesAndTheRegistryKey) {
    const std::string text = Visible(Page);
    for (const char* name :
         {"Text.200", "ResvText.200", "UsrKey.200", "DefKey.200", "UsrHtKey.200", "DefHtKey.200",
          "UsrCmd.200", "<名前>.unreadable", "HKEY_CURRENT_USER\\Software\\Brellick\\MOBREY\\2.0",
          "Position", "ClipOption", "TextLimitMB", "Mobrey2.hlp", "Mobrey.html"})
        EXPECT_NE(text.find(name), std::string::npos) << name;
}

TEST_F(HelpPageTest, IsOneJapaneseUtf8FileWithoutScriptsOrOutsideResources) {
    EXPECT_NE(Page.find("<html lang=\"ja\">"), std::string::npos);
    EXPECT_NE(Page.find("<meta charset=\"utf-8\">"), std::string::npos);
    for (const char* outside : {"<script", "src=", "url(", "@import", "<link", "<iframe"})
        EXPECT_EQ(Page.find(outside), std::string::npos) << outside;
    // Every link leads to a place on the page itself.
    for (std::size_t at = Page.find("href=\""); at != std::string::npos;
         at = Page.find("href=\"", at + 1)) {
        const std::size_t start = at + 6;
        const std::string target = Page.substr(start, Page.find('"', start) - start);
        ASSERT_EQ(target.rfind('#', 0), 0u) << target;
        EXPECT_NE(Page.find("id=\"" + target.substr(1) + "\""), std::string::npos) << target;
    }
}

} // namespace
} // namespace mob

#endif
