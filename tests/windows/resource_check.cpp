// Windows resource check: the game's own lookup and asset table, linked with the compiled resource
// script, run as a Windows program (under Wine here). Started in resources/, it compares every
// resource with the file the script names, and checks the icon and the version information.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "assets/asset_table.h"
#include "assets/embedded_resource.h"

namespace {
typedef std::vector<unsigned char> Bytes;

// Check alone changes these two. The failures decide the exit code; the number of checks is only
// printed.
int checks = 0;
int failures = 0;

// A failure is recorded and the run goes on, so one run reports all of them. Returning void lets
// callers write "return Check(false, ...)" to leave early.
void Check(bool ok, const std::string& what) {
    checks++;
    if (ok) return;
    failures++;
    fprintf(stderr, "FAIL: %s\n", what.c_str());
}

// Binary mode keeps the byte count exact; text mode on Windows would turn CR LF into LF. A file
// that cannot be opened gives an empty vector, just like an empty file, so callers have to test
// for that.
Bytes ReadFile(const std::string& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct ScriptLine {
    std::string type;  // as written: "PNG", "10", "ICON"...
    std::string file;
};

// The lines of the resource script that name a file: "id type "file"", keyed by the id as written.
std::map<std::string, ScriptLine> ReadScript(const char* path) {
    std::map<std::string, ScriptLine> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        char id[64], type[64], file[256];
        // All three parts must match, so a line without a quoted name is skipped. The widths leave
        // room for the terminating zero: 63 characters in 64 bytes, 255 in 256.
        if (sscanf(line.c_str(), " %63s %63s \"%255[^\"]\"", id, type, file) != 3) continue;
        // Commented-out entries and preprocessor lines can fit the pattern too; their first word
        // gives them away.
        if (id[0] == '/' || id[0] == '#') continue;
        // A repeated id replaces the earlier line.
        lines[id] = ScriptLine{type, file};
    }
    return lines;
}

// A null name means the type is a number, written in decimal to match the script's spelling:
// {nullptr, 10} becomes "10". A script line that says RCDATA instead would fail the type check.
std::string TypeText(const ResourceType& type) {
    return type.name != nullptr ? type.name : std::to_string(type.number);
}

std::string Name(int id, const ResourceType& type) {
    return "resource " + std::to_string(id) + " " + TypeText(type);
}

// Found through the game's lookup, with the size and bytes of the file the script names for it.
void CheckResource(const std::map<std::string, ScriptLine>& script, int id, const ResourceType& type) {
    std::string name = Name(id, type);
    auto line = script.find(std::to_string(id));
    if (line == script.end()) return Check(false, name + ": no line in the resource script");
    // Case is ignored, as the lookup itself is expected to do (see kLookups). A wrong type does
    // not end the function, so the bytes are still compared.
    Check(_stricmp(line->second.type.c_str(), TypeText(type).c_str()) == 0,
          name + ": the script gives type " + line->second.type);
    const unsigned char* data = nullptr;
    unsigned long size = 0;
    if (!LockEmbeddedResource(id, type, &data, &size)) return Check(false, name + ": not found");
    Bytes onDisk = ReadFile(line->second.file);
    // Without this check a missing file and an empty resource would agree on size 0 and pass.
    Check(!onDisk.empty(), name + ": cannot read " + line->second.file);
    Check(size == onDisk.size(),
          name + ": " + std::to_string(size) + " bytes, the file has " + std::to_string(onDisk.size()));
    // The size is tested first so that memcmp never reads past the end of a shorter file.
    Check(size == onDisk.size() && memcmp(data, onDisk.data(), size) == 0,
          name + ": bytes differ from the file");
}

// A lookup that must succeed or be refused.
struct LookupCase {
    const char* what;
    int id;
    ResourceType type;
    bool found;
};

// The cases with a wrong type need ids that do exist under another type; otherwise they would be
// refused for the missing id and show nothing about types. If the script's ids or types change,
// this table has to follow.
const LookupCase kLookups[] = {
    {"wrong string type", 102, {"WAVE", 0}, false},
    {"string type asked as raw data", 102, {nullptr, 10}, false},
    {"raw data asked as a string type", 101, {"PNG", 0}, false},
    {"raw data asked as the manifest type", 101, {nullptr, 24}, false},
    {"manifest asked as raw data", 1, {nullptr, 10}, false},
    {"the string \"10\" is not raw data", 101, {"10", 0}, false},
    {"missing id", 999, {"PNG", 0}, false},
    {"missing id 0", 0, {nullptr, 10}, false},
    {"id just below the set", 100, {"PNG", 0}, false},
    {"lower-case type", 102, {"png", 0}, true},
    {"mixed-case type", 113, {"wAvE", 0}, true},
    {"mixed-case type of the font page", 111, {"Png", 0}, true},
};

void CheckLookups() {
    for (const LookupCase& c : kLookups) {
        const unsigned char* data = nullptr;
        unsigned long size = 0;
        bool found = LockEmbeddedResource(c.id, c.type, &data, &size);
        // The message tells what happened, not what was expected: "found" in a failure means the
        // lookup should have been refused.
        Check(found == c.found,
              std::string(c.what) + " (" + Name(c.id, c.type) + "): " + (found ? "found" : "refused"));
    }
}

#pragma pack(push, 2)
// Packed to 2 bytes an entry takes 14 bytes, as in the resource. With default alignment it would
// be padded to 16, and each entry after the first would be read from the wrong place.
struct IconGroupEntry {  // one image of an RT_GROUP_ICON resource
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD iconId;
};
#pragma pack(pop)

// The icon group holds the images of the .ico file, byte for byte, at 16, 32, 48 and 256 px.
void CheckIcon(const std::map<std::string, ScriptLine>& script) {
    std::string name, file;
    for (const auto& line : script) {
        if (_stricmp(line.second.type.c_str(), "ICON") == 0) name = line.first, file = line.second.file;
    }
    if (name.empty()) return Check(false, "no ICON line in the resource script");
    Bytes ico = ReadFile(file);
    // The id goes in as text, so the script must give the icon a name: the string "1" would not
    // find the integer id 1.
    HRSRC group = FindResourceA(nullptr, name.c_str(), MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
    if (group == nullptr || ico.size() < 6)
        return Check(false, "icon group " + name + " or " + file + " missing");
    const BYTE* dir = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, group)));
    // Both the group and the .ico file start with three 16-bit words, the image count being the
    // third, at byte 4. The size test above makes sure the file has those 6 bytes.
    WORD count = *reinterpret_cast<const WORD*>(dir + 4);
    Check(count == 4 && count == *reinterpret_cast<const WORD*>(&ico[4]),
          "icon: " + std::to_string(count) + " images");
    const int sizes[] = {16, 32, 48, 256};
    // The bound of 4 keeps the index inside sizes when the group holds more images. The order
    // counts as well: image 0 must be the 16 px one.
    for (WORD i = 0; i < count && i < 4; i++) {
        const IconGroupEntry* entry =
            reinterpret_cast<const IconGroupEntry*>(dir + 6 + i * sizeof(IconGroupEntry));
        // The width is a single byte, so 256 does not fit and is stored as 0.
        int width = entry->width == 0 ? 256 : entry->width;
        Check(width == sizes[i], "icon image " + std::to_string(i) + ": " + std::to_string(width) + " px");
        // The .ico directory entry: 12 bytes as in the group, then the image's offset in the file.
        const BYTE* fileEntry = &ico[6 + i * 16];
        // File entries are 16 bytes after a 6-byte header: entry 1 starts at byte 22 and its
        // offset field is at 34.
        DWORD offset = *reinterpret_cast<const DWORD*>(fileEntry + 12);
        // The group holds only a directory; the pixels of each image are a resource of their own,
        // found by the id in the entry.
        HRSRC image =
            FindResourceA(nullptr, MAKEINTRESOURCEA(entry->iconId), MAKEINTRESOURCEA(3));  // RT_ICON
        if (image == nullptr || offset + entry->bytes > ico.size()) {
            Check(false, "icon image " + std::to_string(i) + " missing");
            continue;
        }
        const void* bytes = LockResource(LoadResource(nullptr, image));
        Check(
            SizeofResource(nullptr, image) == entry->bytes && memcmp(bytes, &ico[offset], entry->bytes) == 0,
            "icon image " + std::to_string(i) + ": bytes differ from " + file);
    }
}

// Looks only in the 040904B0 string block. A key that is missing there gives "", which fails the
// comparisons in CheckVersion.
std::string VersionString(const Bytes& info, const char* key) {
    char* value = nullptr;
    UINT length = 0;
    std::string path = std::string("\\StringFileInfo\\040904B0\\") + key;
    if (!VerQueryValueA(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) ||
        length == 0) {
        return "";
    }
    return value;
}

// The version information that the file's properties show.
void CheckVersion() {
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    DWORD handle = 0;
    // The size is 0 when the program has no version information, which leaves the vector empty for
    // the test below.
    Bytes info(GetFileVersionInfoSizeA(exe, &handle));
    if (info.empty() || !GetFileVersionInfoA(exe, 0, static_cast<DWORD>(info.size()), info.data())) {
        return Check(false, "no version information");
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The numbers are major.minor.patch.0, the project's version (passed in by the build).
    const DWORD high = MAKELONG(VANTROSK_VERSION_MINOR, VANTROSK_VERSION_MAJOR);
    // MAKELONG takes the low word first: version 1.2.3 gives high 0x00010002 and low 0x00030000.
    const DWORD low = MAKELONG(0, VANTROSK_VERSION_PATCH);
    // The query comes first in the chain because it sets the pointer that the other terms read.
    Check(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length) &&
              fixed->dwFileVersionMS == high && fixed->dwFileVersionLS == low &&
              fixed->dwProductVersionMS == high && fixed->dwProductVersionLS == low,
          "file and product version " VANTROSK_VERSION ".0");
    Check(VersionString(info, "ProductName") == "Vantrosk", "product name");
    Check(VersionString(info, "CompanyName") == "Kelvatune", "company name");
    Check(VersionString(info, "ProductVersion") == VANTROSK_VERSION, "product version text");
    Check(VersionString(info, "FileVersion") == VANTROSK_VERSION ".0", "file version text");
    Check(!VersionString(info, "FileDescription").empty(), "description");
    Check(VersionString(info, "LegalCopyright").find("Kelvatune") != std::string::npos, "copyright line");
}
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    std::map<std::string, ScriptLine> script = ReadScript("vantrosk.rc");
    // The run continues with an empty map, so each resource then also fails for want of a script
    // line.
    Check(!script.empty(), "cannot read vantrosk.rc in the current folder");
    int resources = 0;
    for (const TextureAsset& row : kTextureAssets) {
        CheckResource(script, row.pictureId, row.pictureType);
        resources++;
        // An atlas id of 0 marks a picture without an atlas; such a row counts as one resource,
        // the others as two.
        if (row.atlasId == 0) continue;
        CheckResource(script, row.atlasId, row.atlasType);
        resources++;
    }
    CheckResource(script, kFontAsset.descriptorId, kFontAsset.descriptorType);
    CheckResource(script, kFontAsset.pageId, kFontAsset.pageType);
    CheckResource(script, kSoundAsset.resourceId, kSoundAsset.resourceType);
    CheckResource(script, kIconAsset.pictureId, kIconAsset.pictureType);
    CheckResource(script, 1, ResourceType{nullptr, 24});  // the application manifest
    // Stands for the five calls above, which are outside the loop; keep the number in step with
    // them.
    resources += 5;
    CheckLookups();
    CheckIcon(script);
    CheckVersion();
    printf("Windows resources: %d resources compared, %d checks, %d failed\n", resources, checks, failures);
    // The exit code lets whatever started the program see the result without reading the output.
    return failures == 0 ? 0 : 1;
}
