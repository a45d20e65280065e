// The few window, event, keyboard, video-mode and picture calls whose form differs between
// SFML 2 (2.5, 2.6) and SFML 3, behind one set of plain functions chosen by SFML_VERSION_MAJOR.
// The rest of the game calls these and never asks which SFML it was built with.
#pragma once

#include <SFML/Config.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/VideoMode.hpp>
#include <SFML/Window/WindowHandle.hpp>
#include <cstddef>
#include <cstdint>

#if SFML_VERSION_MAJOR >= 3
// SFML 3 dropped SFML 2's integer names and made the key codes a scoped enum. The names the game
// and its tests use are given back here, so that they read the same on every SFML.
namespace sf {
using Int16 = std::int16_t;
using Uint8 = std::uint8_t;
using Uint32 = std::uint32_t;
using Uint64 = std::uint64_t;
}  // namespace sf
namespace sf::Keyboard {
inline constexpr Key Up = Key::Up;
inline constexpr Key Down = Key::Down;
inline constexpr Key Left = Key::Left;
inline constexpr Key Right = Key::Right;
inline constexpr Key Space = Key::Space;
inline constexpr Key Escape = Key::Escape;
inline constexpr Key Return = Key::Enter;
inline constexpr Key C = Key::C;
inline constexpr Key H = Key::H;
inline constexpr Key S = Key::S;
inline constexpr Key F12 = Key::F12;
}  // namespace sf::Keyboard
#endif

namespace sf {
class RenderWindow;
}

// A key code as an index into a table of every key; -1 for a code outside it.
int KeyIndex(sf::Keyboard::Key key);

// A video mode's size and depth, as SFML 2 reports them.
int ModeWidth(const sf::VideoMode& mode);
int ModeHeight(const sf::VideoMode& mode);
int ModeBitsPerPixel(const sf::VideoMode& mode);
sf::VideoMode MakeVideoMode(unsigned width, unsigned height, unsigned bitsPerPixel);

// The context settings the game asks for and the ones it got, in SFML 2's terms.
struct ContextReport {
    int depthBits = 0;
    int stencilBits = 0;
    int antialiasingLevel = 0;
    int majorVersion = 0;
    int minorVersion = 0;
};

// Opens the game's window: full screen or a window with a title bar and a close button, with
// the OpenGL 1.1 context the game draws with (32 depth bits asked, no stencil, no antialiasing).
void CreateGameWindow(sf::RenderWindow& window, const sf::VideoMode& mode, const char* title,
                      bool fullscreen);
// The same context in a window without decorations (for off-screen sizes in the tests).
void CreateUndecoratedWindow(sf::RenderWindow& window, const sf::VideoMode& mode, const char* title);
ContextReport WindowContext(const sf::RenderWindow& window);
void SetWindowIconFrom(sf::RenderWindow& window, const sf::Image& icon);
sf::WindowHandle WindowNativeHandle(const sf::RenderWindow& window);
bool ActivateWindow(sf::RenderWindow& window);

// One event from the window's queue, reduced to what the game reacts to.
enum class WindowEventKind { Closed, KeyReleased, Other };
struct WindowEvent {
    WindowEventKind kind = WindowEventKind::Other;
    sf::Keyboard::Key key = sf::Keyboard::Key::Unknown;  // for KeyReleased
};
// False when the queue is empty.
bool NextWindowEvent(sf::RenderWindow& window, WindowEvent* event);

// Pictures: made from RGBA pixels, read back from the window's frame, written to a file.
bool ImageFromPixels(sf::Image* image, unsigned width, unsigned height, const std::uint8_t* pixels);
bool ImageFromWindow(const sf::RenderWindow& window, sf::Image* image);
bool SaveImage(const sf::Image& image, const char* path);
// A picture of one colour, and one pixel of a picture read or set by its position.
void ImageFilled(sf::Image* image, unsigned width, unsigned height, sf::Color color);
sf::Color PixelAt(const sf::Image& image, unsigned x, unsigned y);
void SetPixelAt(sf::Image* image, unsigned x, unsigned y, sf::Color color);
