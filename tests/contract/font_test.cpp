// Contract of the committed bitmap font: the descriptor's line structure as the game's reader
// needs it, the metrics read through that reader, every glyph inside the page with ink, and
// the widths of the texts whose layout depends on the font.
#include "assets/font.h"

#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/contract/contract_support.h"
#include "tests/support/fixture_files.h"

namespace {
std::vector<int> RequiredCodes() {
    std::vector<int> codes;
    for (int c = 32; c <= 126; c++) codes.push_back(c);
    for (int c = 160; c <= 255; c++) codes.push_back(c);
    return codes;
}

// The descriptor split at CR LF; fails the test on a bare CR or LF.
std::vector<std::string> DescriptorLines() {
    std::string text = ReadFileText(SourcePath("resources/font00.fnt"));
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "last line has no CR LF";
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "bare line end in: " << line;
        lines.push_back(line);
        start = end + 2;
    }
    return lines;
}

class LoadedFont : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<unsigned char> bytes = ReadFileBytes(SourcePath("resources/font00.fnt"));
        ASSERT_FALSE(bytes.empty());
        ReadFontDescriptor(bytes.data(), bytes.size(), &store);
        saved = fontStore;
        fontStore = &store;
    }
    void TearDown() override { fontStore = saved; }
    FontStore store;
    FontStore* saved = nullptr;
};

TEST(FontDescriptor, LinesComeInTheToolsOrderWithCrLf) {
    std::vector<std::string> lines = DescriptorLines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0].rfind("info ", 0), 0u);
    EXPECT_EQ(lines[1].rfind("common ", 0), 0u);
    EXPECT_EQ(lines[2].rfind("page id=0 ", 0), 0u);
    EXPECT_NE(lines[2].find("file=\"font00_0.png\""), std::string::npos);
    std::smatch count;
    ASSERT_TRUE(std::regex_match(lines[3], count, std::regex("chars count=(\\d+) ")));
    EXPECT_EQ(std::stoul(count[1]), lines.size() - 4);
    EXPECT_NE(lines[1].find(" pages=1 "), std::string::npos);
    for (size_t i = 4; i < lines.size(); i++) EXPECT_EQ(lines[i].rfind("char id=", 0), 0u) << lines[i];
}

// The reader takes a value up to the next space, so no value may end its line.
TEST(FontDescriptor, EveryValueIsFollowedByASpace) {
    std::vector<std::string> lines = DescriptorLines();
    std::regex pair("[A-Za-z]+=(\"[^\"]*\"|[^ ]*)");
    for (size_t i = 1; i < lines.size(); i++) {
        for (std::sregex_iterator m(lines[i].begin(), lines[i].end(), pair), end; m != end; ++m) {
            size_t after = m->position() + m->length();
            ASSERT_LT(after, lines[i].size()) << "value at line end: " << lines[i];
            EXPECT_EQ(lines[i][after], ' ') << lines[i];
        }
    }
}

TEST(FontDescriptor, HasOneCharLinePerCode) {
    std::vector<std::string> lines = DescriptorLines();
    std::set<int> ids;
    for (size_t i = 4; i < lines.size(); i++) {
        int id = std::stoi(lines[i].substr(8));
        EXPECT_TRUE(ids.insert(id).second) << "code " << id << " twice";
    }
    for (int code : RequiredCodes()) EXPECT_TRUE(ids.count(code)) << "no glyph for code " << code;
}

TEST_F(LoadedFont, CommonLineGivesTheLayoutMetrics) {
    EXPECT_EQ(store.lineHeight, 16);
    EXPECT_EQ(store.base, 13);
    EXPECT_EQ(store.scaleW, 256);
    EXPECT_EQ(store.scaleH, 256);
}

TEST_F(LoadedFont, EveryGlyphAdvancesAndSitsInkedInsideThePage) {
    sf::Image page;
    ASSERT_TRUE(LoadResourcePicture("font00_0.png", &page));
    for (int code : RequiredCodes()) {
        const Glyph& g = store.glyphs[code];
        EXPECT_GT(g.xadvance, 0) << "code " << code;
        EXPECT_GE(g.yoffset, -2) << "code " << code;  // accented capitals may rise a pixel
        EXPECT_LE(g.yoffset + g.height, store.lineHeight + 3) << "code " << code;
        ASSERT_TRUE(g.x >= 0 && g.y >= 0 && g.x + g.width <= 256 && g.y + g.height <= 256) << "code " << code;
        if (g.width > 0 && g.height > 0) {
            EXPECT_TRUE(PaintedBounds(page, g.x, g.y, g.width, g.height, 64).found) << "code " << code;
        }
    }
    EXPECT_GT(store.glyphs['A'].width, 0);
}

struct WidthCase {
    const char* text;
    int atLeast, atMost;
};

void PrintTo(const WidthCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class TextWidths : public LoadedFont, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(TextWidths, FitTheScreenLayouts) {
    const WidthCase& c = GetParam();
    int width = TextWidth(c.text);
    EXPECT_GE(width, c.atLeast) << '"' << c.text << '"';
    EXPECT_LE(width, c.atMost) << '"' << c.text << '"';
}

// The label must end left of the meter frame at x 145 (drawn from x 5), and the score after
// its 18 spaces must start right of the frame's end at x 251. The version text must stay in
// the light corner of the menu pages, and the game-over line near its designed width.
INSTANTIATE_TEST_SUITE_P(Layout, TextWidths,
                         ::testing::Values(WidthCase{"Drunk-o-meter:", 1, 139},
                                           WidthCase{"Drunk-o-meter:                  ", 247, 400},
                                           WidthCase{" ", 7, 7}, WidthCase{"v1.1", 20, 36},
                                           WidthCase{"Game Over Sober Dude!", 190, 214}));
}  // namespace
