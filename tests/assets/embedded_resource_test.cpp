// The resource lookup (fixture tables and the game's own table) and the agreement between the
// resource script and the asset table.
#include "assets/embedded_resource.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "assets/asset_table.h"
#include "tests/assets/asset_fixtures.h"
#include "tests/support/fixture_files.h"

namespace {
// Checks that a resource is found by id and type together, first in small fixture tables and then
// in the game's embedded table. A second part parses the resource script into a map from id to
// type and compares it with a map built from the asset table's constants, so that a resource
// listed on one side only makes the test fail. Types are compared there as text, which TypeText
// produces from either kind of ResourceType.
struct LookupCase {
    const char* name;
    int id;
    ResourceType type;
    const char* expect;  // text found, or null for a failed lookup
};

// Cases print as their name in test output.
void PrintTo(const LookupCase& c, std::ostream* out) {
    *out << c.name;
}

class ResourceLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(ResourceLookup, FindsByIdAndType) {
    FixtureResources fixtures;
    // Id 5 is added twice with different types, so a lookup that went by id alone could return the
    // wrong entry.
    fixtures.Add(5, kPngType, "picture")
        .Add(5, kRawType, "raw five")
        .Add(6, {nullptr, 24}, "manifest")
        .Add(7, kRawType, Bytes())
        .Add(8, {"10", 0}, "named ten");
    fixtures.Install();
    const LookupCase& c = GetParam();
    const unsigned char* data = nullptr;
    unsigned long size = 0;
    bool found = LockEmbeddedResource(c.id, c.type, &data, &size);
    if (c.expect == nullptr) {
        EXPECT_FALSE(found);
    } else {
        ASSERT_TRUE(found);
        // The string is built from the returned size, so a length that is off by even one byte
        // fails the comparison.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), size), c.expect);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceLookup,
    ::testing::Values(LookupCase{"string_type", 5, {"PNG", 0}, "picture"},
                      // String types compare like the Windows resource functions: any letter case.
                      LookupCase{"string_type_any_case", 5, {"png", 0}, "picture"},
                      LookupCase{"numeric_type", 5, {nullptr, 10}, "raw five"},
                      LookupCase{"other_numeric_type", 6, {nullptr, 24}, "manifest"},
                      LookupCase{"wrong_string_type", 5, {"WAVE", 0}, nullptr},
                      LookupCase{"wrong_numeric_type", 6, {nullptr, 10}, nullptr},
                      LookupCase{"missing_id", 9, {nullptr, 10}, nullptr},
                      LookupCase{"empty_counts_as_missing", 7, {nullptr, 10}, nullptr},
                      // The number 10 and the string "10" are different types.
                      LookupCase{"number_is_not_string", 8, {nullptr, 10}, nullptr},
                      LookupCase{"string_is_not_number", 5, {"10", 0}, nullptr},
                      LookupCase{"named_ten", 8, {"10", 0}, "named ten"},
                      LookupCase{"prefix_is_not_a_match", 5, {"PN", 0}, nullptr}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return info.param.name; });

TEST(ResourceLookup, NullTableSelectsTheGameTableAgain) {
    const unsigned char* data = nullptr;
    // One pair of output variables serves both lookups; the values are read only after the second
    // has succeeded.
    unsigned long size = 0;
    {
        FixtureResources fixtures;
        fixtures.Add(1, kRawType, "only this");
        fixtures.Install();
        // The sound's id is not in the fixture table, so this fails while the fixture is
        // installed: an installed table replaces the game's and does not add to it. The end of the
        // block then runs the destructor that switches back.
        EXPECT_FALSE(LockEmbeddedResource(kSoundAsset.resourceId, kSoundAsset.resourceType, &data, &size));
    }
    ASSERT_TRUE(LockEmbeddedResource(kSoundAsset.resourceId, kSoundAsset.resourceType, &data, &size));
    Bytes onDisk = ReadFileBytes(SourcePath("resources/music.wav"));
    ASSERT_EQ(size, onDisk.size());
    EXPECT_EQ(Bytes(data, data + size), onDisk);
}

// The resource script, read the way the build reads it: id -> type as written.
std::map<int, std::string> ScriptResources() {
    std::map<int, std::string> resources;
    std::istringstream lines(ReadFileText(SourcePath("resources/vantrosk.rc")));
    // Matches an id, a type word and a quoted file name at the start of a line. The backslash
    // before the last quote is needed because a bare parenthesis and quote there would end the raw
    // string literal early.
    std::regex row(R"(^[ \t]*([0-9]+)[ \t]+([A-Za-z0-9_]+)[ \t]+"([^"]+)\")");
    std::string line;
    std::smatch m;
    while (std::getline(lines, line)) {
        // Lines of another shape, such as blank ones, are passed over.
        if (!std::regex_search(line, m, row)) continue;
        int id = std::stoi(m[1]);
        EXPECT_EQ(resources.count(id), 0u) << "id " << id << " listed twice";
        resources[id] = m[2];
    }
    return resources;
}

// A null name marks a numeric type, which becomes its decimal text: {nullptr, 10} gives "10". The
// script side holds types as written, so both maps can be compared as strings.
std::string TypeText(const ResourceType& type) {
    return type.name != nullptr ? type.name : std::to_string(type.number);
}

TEST(ResourceScript, ListsExactlyTheAssetTable) {
    std::map<int, std::string> used;  // what the asset table asks for
    used[kSoundAsset.resourceId] = TypeText(kSoundAsset.resourceType);
    used[kFontAsset.descriptorId] = TypeText(kFontAsset.descriptorType);
    used[kFontAsset.pageId] = TypeText(kFontAsset.pageType);
    used[kIconAsset.pictureId] = TypeText(kIconAsset.pictureType);
    for (const TextureAsset& row : kTextureAssets) {
        used[row.pictureId] = TypeText(row.pictureType);
        // An atlasId of 0 means that the texture has no atlas, so it must not be entered as a
        // resource.
        if (row.atlasId != 0) used[row.atlasId] = TypeText(row.atlasType);
    }
    std::map<int, std::string> script = ScriptResources();
    // The manifest is in the script but not in the asset table, so it is checked here and erased
    // before the maps are compared. Asserting the count first also matters because script[1] would
    // insert an empty entry if there were none.
    ASSERT_EQ(script.count(1), 1u) << "the manifest line";
    EXPECT_EQ(script[1], "24");
    script.erase(1);
    // Map equality works both ways: an id on either side alone, or a differing type, fails.
    EXPECT_EQ(script, used);
    // Every resource the table asks for is really in the game's embedded table.
    for (const auto& [id, type] : used) {
        const unsigned char* data = nullptr;
        unsigned long size = 0;
        // Turns the text back into a lookup type. "10" has to become the number, as the string
        // "10" is a different type to the lookup; other texts are used as names. The name pointer
        // borrows the map's string, which outlives the call.
        ResourceType lookup = type == "10" ? ResourceType{nullptr, 10} : ResourceType{type.c_str(), 0};
        EXPECT_TRUE(LockEmbeddedResource(id, lookup, &data, &size)) << "resource " << id << " " << type;
    }
}
}  // namespace
