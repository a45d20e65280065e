// Fuzz target: picture bytes through the game's own picture path, the check before decoding
// and SFML's decoder behind it, as the texture store and the font page load them.
#include <SFML/Graphics/Image.hpp>
#include <cstddef>
#include <cstdint>

#include "app/sfml_compat.h"
#include "assets/embedded_resource.h"
#include "assets/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ResourceType png = {"PNG", 0};
    EmbeddedResource entry = {1, png, data, static_cast<unsigned long>(size)};
    ResourceTable table = {&entry, 1};
    SetResourceTable(&table);
    sf::Image image;
    if (DecodePicture(1, png, &image)) {
        // A decoded picture has the size its header promised and pixels for all of it.
        volatile unsigned corner = PixelAt(image, image.getSize().x - 1, image.getSize().y - 1).toInteger();
        (void)corner;
    }
    SetResourceTable(nullptr);
    return 0;
}
