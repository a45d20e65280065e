// The SFML 2 and SFML 3 forms of the calls in app/sfml_compat.h.
#include "app/sfml_compat.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Event.hpp>

namespace {
#if SFML_VERSION_MAJOR >= 3
// At the end: X11's macros would rename SFML's names above it.
void SetDesktopIcon(sf::WindowHandle window, unsigned width, unsigned height, const std::uint8_t* pixels);
#endif

// What the game asks of its context.
sf::ContextSettings GameContext() {
    // Both window-creating functions take their settings from here, so a decorated and an
    // undecorated window ask for the same context.
    sf::ContextSettings settings;
    // These values are requests: SFML settles for the closest context the driver offers, so what
    // was really granted has to be read back through WindowContext.
    settings.depthBits = 32;
    settings.stencilBits = 0;
#if SFML_VERSION_MAJOR >= 3
    settings.antiAliasingLevel = 0;
#else
    settings.antialiasingLevel = 0;
#endif
    settings.majorVersion = 1;
    settings.minorVersion = 1;
    return settings;
}
}  // namespace

// Guards table lookups: sf::Keyboard::Unknown is -1 and fails the lower bound, and KeyCount itself
// fails the upper one, so the largest index returned is KeyCount - 1.
int KeyIndex(sf::Keyboard::Key key) {
    int index = static_cast<int>(key);
    return index >= 0 && index < static_cast<int>(sf::Keyboard::KeyCount) ? index : -1;
}

#if SFML_VERSION_MAJOR >= 3

// SFML 3 keeps the size as an unsigned vector; the cast gives callers the same signed int as the
// SFML 2 branch.
int ModeWidth(const sf::VideoMode& mode) {
    return static_cast<int>(mode.size.x);
}

int ModeHeight(const sf::VideoMode& mode) {
    return static_cast<int>(mode.size.y);
}

// SFML 3.1 reports the same depths as SFML 2 (the X screen's, 32 for a 24-bit screen's own).
int ModeBitsPerPixel(const sf::VideoMode& mode) {
    return static_cast<int>(mode.bitsPerPixel);
}

sf::VideoMode MakeVideoMode(unsigned width, unsigned height, unsigned bitsPerPixel) {
    return sf::VideoMode({width, height}, bitsPerPixel);
}

void CreateGameWindow(sf::RenderWindow& window, const sf::VideoMode& mode, const char* title,
                      bool fullscreen) {
    // SFML 3 takes full screen as a window state, no longer as a style flag, so the two cases need
    // different create overloads.
    if (fullscreen) {
        window.create(mode, title, sf::State::Fullscreen, GameContext());
    } else {
        // Style::Resize is left out, so the player cannot drag the window to another size.
        window.create(mode, title, sf::Style::Titlebar | sf::Style::Close, sf::State::Windowed,
                      GameContext());
    }
}

void CreateUndecoratedWindow(sf::RenderWindow& window, const sf::VideoMode& mode, const char* title) {
    window.create(mode, title, sf::Style::None, sf::State::Windowed, GameContext());
}

ContextReport WindowContext(const sf::RenderWindow& window) {
    // Reads the settings of the context actually created, so the window must be open before the
    // values mean anything.
    const sf::ContextSettings& got = window.getSettings();
    ContextReport r;
    r.depthBits = static_cast<int>(got.depthBits);
    r.stencilBits = static_cast<int>(got.stencilBits);
    r.antialiasingLevel = static_cast<int>(got.antiAliasingLevel);
    r.majorVersion = static_cast<int>(got.majorVersion);
    r.minorVersion = static_cast<int>(got.minorVersion);
    return r;
}

// SFML 3 leaves out the icon property desktop panels read (_NET_WM_ICON) where no window manager
// says it supports it, a bare X server among them; SFML 2 always set it, and so does the game.
void SetWindowIconFrom(sf::RenderWindow& window, const sf::Image& icon) {
    window.setIcon(icon.getSize(), icon.getPixelsPtr());
    // Comes after SFML's own call and replaces the property, so where SFML did set it, this
    // version is the one that stays.
    SetDesktopIcon(window.getNativeHandle(), icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());
}

sf::WindowHandle WindowNativeHandle(const sf::RenderWindow& window) {
    return window.getNativeHandle();
}

bool ActivateWindow(sf::RenderWindow& window) {
    return window.setActive(true);
}

// Takes one event off the queue and reduces it to a kind. event->key is written for KeyReleased
// alone; after another kind it still holds what the caller had there, so check the kind first.
bool NextWindowEvent(sf::RenderWindow& window, WindowEvent* event) {
    std::optional<sf::Event> next = window.pollEvent();
    if (!next) return false;
    // Reset on each call because PollEvents passes the same WindowEvent again and again; without
    // it a mouse move after a close would still read as Closed.
    event->kind = WindowEventKind::Other;
    if (next->is<sf::Event::Closed>()) {
        event->kind = WindowEventKind::Closed;
    } else if (const auto* released = next->getIf<sf::Event::KeyReleased>()) {
        event->kind = WindowEventKind::KeyReleased;
        event->key = released->code;
    }
    return true;
}

// Copies width * height * 4 bytes of RGBA out of pixels, so the caller may free its buffer
// afterwards. resize returns nothing, hence the constant true.
bool ImageFromPixels(sf::Image* image, unsigned width, unsigned height, const std::uint8_t* pixels) {
    image->resize({width, height}, pixels);
    return true;
}

// Goes through a texture: the window's frame is copied into it on the graphics side, then read
// back into the image. On false the image is untouched.
bool ImageFromWindow(const sf::RenderWindow& window, sf::Image* image) {
    sf::Texture texture;
    // The texture must be at least as large as the window before update copies the frame into it;
    // creation fails where the driver cannot provide that size.
    if (!texture.resize(window.getSize())) return false;
    texture.update(window);
    *image = texture.copyToImage();
    return true;
}

bool SaveImage(const sf::Image& image, const char* path) {
    return image.saveToFile(path);
}

void ImageFilled(sf::Image* image, unsigned width, unsigned height, sf::Color color) {
    image->resize({width, height}, color);
}

// SFML does not check the position, so x must be below the image's width and y below its height;
// the same holds for SetPixelAt.
sf::Color PixelAt(const sf::Image& image, unsigned x, unsigned y) {
    return image.getPixel({x, y});
}

void SetPixelAt(sf::Image* image, unsigned x, unsigned y, sf::Color color) {
    image->setPixel({x, y}, color);
}

#else

int ModeWidth(const sf::VideoMode& mode) {
    return static_cast<int>(mode.width);
}

int ModeHeight(const sf::VideoMode& mode) {
    return static_cast<int>(mode.height);
}

int ModeBitsPerPixel(const sf::VideoMode& mode) {
    return static_cast<int>(mode.bitsPerPixel);
}

sf::VideoMode MakeVideoMode(unsigned width, unsigned height, unsigned bitsPerPixel) {
    return sf::VideoMode(width, height, bitsPerPixel);
}

void CreateGameWindow(sf::RenderWindow& window, const sf::VideoMode& mode, const char* title,
                      bool fullscreen) {
    // In SFML 2 full screen is a style bit, so one mask covers both cases and a single create call
    // is enough.
    sf::Uint32 style = fullscreen ? sf::Style::Fullscreen : (sf::Style::Titlebar | sf::Style::Close);
    window.create(mode, title, style, GameContext());
}

void CreateUndecoratedWindow(sf::RenderWindow& window, const sf::VideoMode& mode, const char* title) {
    window.create(mode, title, sf::Style::None, GameContext());
}

ContextReport WindowContext(const sf::RenderWindow& window) {
    sf::ContextSettings got = window.getSettings();
    ContextReport r;
    r.depthBits = static_cast<int>(got.depthBits);
    r.stencilBits = static_cast<int>(got.stencilBits);
    r.antialiasingLevel = static_cast<int>(got.antialiasingLevel);
    r.majorVersion = static_cast<int>(got.majorVersion);
    r.minorVersion = static_cast<int>(got.minorVersion);
    return r;
}

void SetWindowIconFrom(sf::RenderWindow& window, const sf::Image& icon) {
    window.setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());
}

sf::WindowHandle WindowNativeHandle(const sf::RenderWindow& window) {
    return window.getSystemHandle();
}

bool ActivateWindow(sf::RenderWindow& window) {
    return window.setActive(true);
}

bool NextWindowEvent(sf::RenderWindow& window, WindowEvent* event) {
    // sf::Event is a union here: next.key may be read only once the type says it is a key event,
    // as the branch below does.
    sf::Event next;
    if (!window.pollEvent(next)) return false;
    event->kind = WindowEventKind::Other;
    if (next.type == sf::Event::Closed) {
        event->kind = WindowEventKind::Closed;
    } else if (next.type == sf::Event::KeyReleased) {
        event->kind = WindowEventKind::KeyReleased;
        event->key = next.key.code;
    }
    return true;
}

bool ImageFromPixels(sf::Image* image, unsigned width, unsigned height, const std::uint8_t* pixels) {
    image->create(width, height, pixels);
    return true;
}

bool ImageFromWindow(const sf::RenderWindow& window, sf::Image* image) {
    // Read once, so both dimensions of the texture come from the same size.
    sf::Vector2u size = window.getSize();
    sf::Texture texture;
    if (!texture.create(size.x, size.y)) return false;
    texture.update(window);
    *image = texture.copyToImage();
    return true;
}

bool SaveImage(const sf::Image& image, const char* path) {
    return image.saveToFile(path);
}

void ImageFilled(sf::Image* image, unsigned width, unsigned height, sf::Color color) {
    image->create(width, height, color);
}

sf::Color PixelAt(const sf::Image& image, unsigned x, unsigned y) {
    return image.getPixel(x, y);
}

void SetPixelAt(sf::Image* image, unsigned x, unsigned y, sf::Color color) {
    image->setPixel(x, y, color);
}

#endif

#if SFML_VERSION_MAJOR >= 3 && defined(__linux__)
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

namespace {
// The property holds the width, the height, then one ARGB pixel per long, rows top down.
void SetDesktopIcon(sf::WindowHandle window, unsigned width, unsigned height, const std::uint8_t* pixels) {
    // Opens a separate connection to the default display. Window ids belong to the X server and
    // not to a connection, so SFML's window can be addressed from here.
    Display* display = XOpenDisplay(nullptr);
    // Without a connection the property is simply not written; the icon set through SFML is
    // unaffected.
    if (display == nullptr) return;
    std::vector<unsigned long> data;
    // Two leading sizes plus the pixels: a 32 by 32 icon takes 1026 entries. The cast makes the
    // product a size_t, so it is not computed in unsigned int.
    data.reserve(2 + static_cast<size_t>(width) * height);
    data.push_back(width);
    data.push_back(height);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; i++) {
        const std::uint8_t* p = pixels + i * 4;
        // Reorders the bytes from RGBA to ARGB: red 0x10, green 0x20, blue 0x30 with alpha 0xFF
        // becomes 0xFF102030.
        data.push_back((static_cast<unsigned long>(p[3]) << 24) | (static_cast<unsigned long>(p[0]) << 16) |
                       (static_cast<unsigned long>(p[1]) << 8) | p[2]);
    }
    // False has the server create the atom if no client has used the name yet, so the result is
    // usable without a window manager.
    Atom property = XInternAtom(display, "_NET_WM_ICON", False);
    // For format 32 Xlib reads an array of C longs, even where a long has 64 bits, which is why
    // data holds unsigned long and not a 32-bit type. The last argument counts elements, not
    // bytes.
    XChangeProperty(display, window, property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    XFlush(display);
    // The property is stored with the window on the server, so it outlives this connection.
    XCloseDisplay(display);
}
}  // namespace
#elif SFML_VERSION_MAJOR >= 3
namespace {
// Does nothing on other systems, which lets SetWindowIconFrom call it without asking for the
// platform.
void SetDesktopIcon(sf::WindowHandle, unsigned, unsigned, const std::uint8_t*) {}
}  // namespace
#endif
