// Helper for the end-to-end scripts: reads screenshots and captured sound, sends a window-close
// request the way a window manager does, and shows a second window to type into.
//   size <png>                              -> "W H"
//   pixel <png> <x> <y>                     -> "R G B A"
//   match <shot> <asset> <ox> <oy> <scale>  -> mean absolute channel difference of the asset
//                                              against the shot region it should occupy
//   changed <a> <b> <x0> <y0> <x1> <y1>     -> number of pixels that differ in the rectangle
//   bright <png> <x0> <y0> <x1> <y1>       -> number of near-white pixels in the rectangle
//   translucent <png>                       -> number of pixels that are not fully opaque
//   close <window-id>                       -> sends WM_DELETE_WINDOW
//   wave <wav>                              -> "<seconds> <rms of the last 2 s> <rms overall>"
//   window <title>                          -> maps a small window with this title and keeps it
//                                              until killed or the display goes away
//   silent-server <socket>                  -> a sound server that takes connections on this
//                                              Unix socket and never answers, until killed
#include <X11/Xlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <SFML/Graphics/Image.hpp>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {
bool Load(sf::Image& image, const char* path) {
    if (image.loadFromFile(path)) return true;
    fprintf(stderr, "cannot read %s\n", path);
    return false;
}

// One pixel, read from the image's bytes (SFML 2 and SFML 3 take its position differently).
sf::Color Px(const sf::Image& image, unsigned x, unsigned y) {
    const std::uint8_t* p = image.getPixelsPtr() + (static_cast<size_t>(y) * image.getSize().x + x) * 4;
    return sf::Color(p[0], p[1], p[2], p[3]);
}

int Size(const char* path) {
    sf::Image image;
    if (!Load(image, path)) return 1;
    printf("%u %u\n", image.getSize().x, image.getSize().y);
    return 0;
}

int Pixel(const char* path, int x, int y) {
    sf::Image image;
    if (!Load(image, path)) return 1;
    sf::Color c = Px(image, x, y);
    printf("%d %d %d %d\n", c.r, c.g, c.b, c.a);
    return 0;
}

int Match(const char* shotPath, const char* assetPath, int ox, int oy, float scale) {
    sf::Image shot, asset;
    if (!Load(shot, shotPath) || !Load(asset, assetPath)) return 1;
    double total = 0;
    long samples = 0;
    for (unsigned y = 0; y < asset.getSize().y; y += 2) {
        for (unsigned x = 0; x < asset.getSize().x; x += 2) {
            unsigned sx = static_cast<unsigned>(ox + (x + 0.5f) * scale);
            unsigned sy = static_cast<unsigned>(oy + (y + 0.5f) * scale);
            if (sx >= shot.getSize().x || sy >= shot.getSize().y) continue;
            sf::Color a = Px(asset, x, y), s = Px(shot, sx, sy);
            total += std::abs(a.r - s.r) + std::abs(a.g - s.g) + std::abs(a.b - s.b);
            samples += 3;
        }
    }
    printf("%.2f\n", samples > 0 ? total / samples : 255.0);
    return 0;
}

int Changed(const char* aPath, const char* bPath, int x0, int y0, int x1, int y1) {
    sf::Image a, b;
    if (!Load(a, aPath) || !Load(b, bPath)) return 1;
    long count = 0;
    for (int y = y0; y < y1; y++) {
        for (int x = x0; x < x1; x++) {
            if (Px(a, x, y) != Px(b, x, y)) count++;
        }
    }
    printf("%ld\n", count);
    return 0;
}

int Bright(const char* path, int x0, int y0, int x1, int y1) {
    sf::Image image;
    if (!Load(image, path)) return 1;
    long count = 0;
    for (int y = y0; y < y1; y++) {
        for (int x = x0; x < x1; x++) {
            sf::Color c = Px(image, x, y);
            if (c.r > 200 && c.g > 200 && c.b > 200) count++;
        }
    }
    printf("%ld\n", count);
    return 0;
}

int Translucent(const char* path) {
    sf::Image image;
    if (!Load(image, path)) return 1;
    long count = 0;
    for (unsigned y = 0; y < image.getSize().y; y++) {
        for (unsigned x = 0; x < image.getSize().x; x++) count += Px(image, x, y).a < 255 ? 1 : 0;
    }
    printf("%ld\n", count);
    return 0;
}

int Close(const char* windowId) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 1;
    Window window = static_cast<Window>(strtoul(windowId, nullptr, 0));
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return 0;
}

int PlainWindow(const char* title) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 1;
    int screen = DefaultScreen(display);
    Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 200, 100, 0,
                                        BlackPixel(display, screen), WhitePixel(display, screen));
    XStoreName(display, window, title);
    // Keys typed into it are taken and dropped, like a terminal that is not watched.
    XSelectInput(display, window, KeyPressMask | KeyReleaseMask);
    XMapWindow(display, window);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

// Reads the sample data of an 8- or 16-bit PCM WAV written by OpenAL Soft's wave output.
int Wave(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12) return 1;
    int channels = 0, rate = 0, bits = 0;
    size_t dataAt = 0, dataSize = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        unsigned size = bytes[at + 4] | bytes[at + 5] << 8 | bytes[at + 6] << 16 |
                        static_cast<unsigned>(bytes[at + 7]) << 24;
        if (memcmp(&bytes[at], "fmt ", 4) == 0 && at + 24 <= bytes.size()) {
            channels = bytes[at + 10] | bytes[at + 11] << 8;
            rate = bytes[at + 12] | bytes[at + 13] << 8 | bytes[at + 14] << 16;
            bits = bytes[at + 22] | bytes[at + 23] << 8;
        } else if (memcmp(&bytes[at], "data", 4) == 0) {
            dataAt = at + 8;
            // A capture cut short by the process ending may leave the size unset.
            dataSize = (size == 0 || dataAt + size > bytes.size()) ? bytes.size() - dataAt : size;
            break;
        }
        at += 8 + size + (size & 1);
    }
    if (channels <= 0 || rate <= 0 || (bits != 8 && bits != 16 && bits != 32) || dataAt == 0) return 1;
    size_t frameBytes = static_cast<size_t>(channels) * bits / 8;
    size_t frames = dataSize / frameBytes;
    auto sample = [&](size_t frame) {
        const unsigned char* p = &bytes[dataAt + frame * frameBytes];
        if (bits == 8) return (p[0] - 128) / 128.0;
        if (bits == 16) return static_cast<short>(p[0] | p[1] << 8) / 32768.0;
        float f;
        memcpy(&f, p, 4);
        return static_cast<double>(f);
    };
    auto rms = [&](size_t from, size_t to) {
        double sum = 0;
        for (size_t i = from; i < to; i++) sum += sample(i) * sample(i);
        return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
    };
    size_t tail = static_cast<size_t>(rate) * 2;
    printf("%.2f %.4f %.4f\n", static_cast<double>(frames) / rate,
           rms(frames > tail ? frames - tail : 0, frames), rms(0, frames));
    return 0;
}
// Takes every connection and keeps it open without a word, like a stuck sound server.
int SilentServer(const char* path) {
    int server = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    snprintf(address.sun_path, sizeof address.sun_path, "%s", path);
    unlink(path);
    if (server < 0 || bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(server, 16) != 0) {
        fprintf(stderr, "cannot listen on %s\n", path);
        return 1;
    }
    std::vector<int> clients;
    for (;;) {
        int client = accept(server, nullptr, nullptr);
        if (client >= 0) clients.push_back(client);
    }
}
}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && strcmp(argv[1], "size") == 0) return Size(argv[2]);
    if (argc >= 5 && strcmp(argv[1], "pixel") == 0) return Pixel(argv[2], atoi(argv[3]), atoi(argv[4]));
    if (argc >= 7 && strcmp(argv[1], "match") == 0)
        return Match(argv[2], argv[3], atoi(argv[4]), atoi(argv[5]), static_cast<float>(atof(argv[6])));
    if (argc >= 8 && strcmp(argv[1], "changed") == 0)
        return Changed(argv[2], argv[3], atoi(argv[4]), atoi(argv[5]), atoi(argv[6]), atoi(argv[7]));
    if (argc >= 7 && strcmp(argv[1], "bright") == 0)
        return Bright(argv[2], atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), atoi(argv[6]));
    if (argc >= 3 && strcmp(argv[1], "translucent") == 0) return Translucent(argv[2]);
    if (argc >= 3 && strcmp(argv[1], "close") == 0) return Close(argv[2]);
    if (argc >= 3 && strcmp(argv[1], "wave") == 0) return Wave(argv[2]);
    if (argc >= 3 && strcmp(argv[1], "window") == 0) return PlainWindow(argv[2]);
    if (argc >= 3 && strcmp(argv[1], "silent-server") == 0) return SilentServer(argv[2]);
    fprintf(
        stderr,
        "usage: e2e_tool size|pixel|match|changed|bright|translucent|close|wave|window|silent-server ...\n");
    return 2;
}
