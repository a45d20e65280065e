// Shared helpers of the asset contract tests.
#include "tests/contract/contract_support.h"

#include <algorithm>
#include <vector>

#include "app/sfml_compat.h"
#include "tests/support/fixture_files.h"

bool LoadResourcePicture(const std::string& name, sf::Image* image) {
    std::vector<unsigned char> bytes = ReadFileBytes(SourcePath("resources/" + name));
    // An empty read returns false before the decoder is called.
    return !bytes.empty() && image->loadFromMemory(bytes.data(), bytes.size());
}

InkBounds PaintedBounds(const sf::Image& image, int x, int y, int w, int h, int minAlpha) {
    InkBounds b;
    for (int py = y; py < y + h; py++) {
        for (int px = x; px < x + w; px++) {
            if (PixelAt(image, px, py).a < minAlpha) continue;
            if (!b.found) {
                // The first painted pixel sets all four edges. Starting from the default zeros
                // instead would pin left and top to 0 wherever the rectangle lies.
                b = {true, px, py, px, py};
                continue;
            }
            b.left = std::min(b.left, px);
            b.right = std::max(b.right, px);
            b.top = std::min(b.top, py);
            b.bottom = std::max(b.bottom, py);
        }
    }
    return b;
}

Brightness MeasureBrightness(const sf::Image& image, int x, int y, int w, int h) {
    // The minimum starts at the highest possible luminance so that any pixel can lower it; the
    // struct's default of 0 would never change.
    Brightness result{0, 255};
    for (int py = y; py < y + h; py++) {
        for (int px = x; px < x + w; px++) {
            sf::Color c = PixelAt(image, px, py);
            // The weights add up to 1, which keeps the result within 0..255. Alpha plays no part,
            // so transparent pixels count by their stored colour.
            double luma = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
            result.mean += luma;
            result.minimum = std::min(result.minimum, luma);
        }
    }
    result.mean /= static_cast<double>(w) * h;
    return result;
}
