// Vantrosk asset generator: writes the game's whole asset set into one folder, the same bytes
// on every run. Usage: vantrosk_asset_generator <resources folder>
#include <cstdio>

#include "art.h"
#include "paint.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resources folder>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    WritePlayerSheet(dir);
    WriteSoberSheet(dir);
    WriteEnemySheet(dir);
    WriteAmmoSheet(dir);
    WriteExplosionSheet(dir);
    WriteShadow(dir);
    WriteBackground(dir);
    WriteSplash(dir);
    WriteTitles(dir);
    WriteStory(dir);
    WriteHelp(dir);
    WriteFont(dir);
    WriteMusic(dir);
    WriteIcons(dir);
    ReleaseFonts();
    std::printf("assets written to %s\n", dir.c_str());
    return 0;
}
