/*
 * Tests the key mapping. KeyFromSdlScancode turns an SDL scancode and the NumLock state into a
 * KeyCode made of a virtual key, a scan number and a third flag, or into nothing for keys that
 * have no code. UnshiftedCharacter gives the character an unshifted virtual key types, or 0 when
 * it types none. Number-pad keys change meaning with NumLock, while the other keys do not.
 */
#include "platform/keymap.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace quillon::platform {
namespace {

// The keys whose codes the input code tests by number.
TEST(KeyMap, KeysTheToolkitReadsByNumber) {
    // One mapping case: the SDL scancode, whether NumLock is on, and the KeyCode expected.
    struct Case {
        SDL_Scancode sdl;
        bool numLock;
        KeyCode expected;
    };
    // The Home and Delete cases, with NumLock on, keep their flag set; NumLock changes only
    // number-pad keys. KP_PERIOD with NumLock on gives VK_DECIMAL, and with it off gives VK_DELETE
    // with the flag set, sharing scan 83 with the Delete key. KP_DIVIDE shares scan 53 with the
    // slash key but sets the flag.
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, false, {VK_ESCAPE, 1, false}},
        {SDL_SCANCODE_TAB, false, {VK_TAB, 15, false}},
        {SDL_SCANCODE_LSHIFT, false, {VK_SHIFT, 42, false}},
        {SDL_SCANCODE_RSHIFT, false, {VK_SHIFT, 54, false}},
        {SDL_SCANCODE_F1, false, {VK_F1, 59, false}},
        {SDL_SCANCODE_F10, false, {VK_F1 + 9, 68, false}},
        {SDL_SCANCODE_F12, false, {VK_F12, 88, false}},
        {SDL_SCANCODE_SCROLLLOCK, false, {VK_SCROLL, 70, false}},
        {SDL_SCANCODE_CAPSLOCK, false, {VK_CAPITAL, 58, false}},
        {SDL_SCANCODE_A, false, {'A', 30, false}},
        {SDL_SCANCODE_Z, false, {'Z', 44, false}},
        {SDL_SCANCODE_1, false, {'1', 2, false}},
        {SDL_SCANCODE_0, false, {'0', 11, false}},
        {SDL_SCANCODE_SLASH, false, {VK_OEM_2, 53, false}},
        {SDL_SCANCODE_APOSTROPHE, false, {VK_OEM_7, 40, false}},
        {SDL_SCANCODE_HOME, true, {VK_HOME, 71, true}},
        {SDL_SCANCODE_DELETE, true, {VK_DELETE, 83, true}},
        {SDL_SCANCODE_KP_1, true, {VK_NUMPAD0 + 1, 79, false}},
        {SDL_SCANCODE_KP_0, true, {VK_NUMPAD0, 82, false}},
        {SDL_SCANCODE_KP_PERIOD, true, {VK_DECIMAL, 83, false}},
        {SDL_SCANCODE_KP_PERIOD, false, {VK_DELETE, 83, true}},
        {SDL_SCANCODE_KP_5, false, {12, 76, false}},
        {SDL_SCANCODE_KP_MULTIPLY, false, {VK_MULTIPLY, 55, false}},
        {SDL_SCANCODE_KP_DIVIDE, false, {VK_DIVIDE, 53, true}},
    };
    for (const Case& c : cases) {
        const auto key = KeyFromSdlScancode(c.sdl, c.numLock);
        ASSERT_TRUE(key) << SDL_GetScancodeName(c.sdl);
        // On a mismatch the message prints the actual virtual key and scan number, so the wrong
        // field can be seen at once.
        EXPECT_EQ(*key, c.expected) << SDL_GetScancodeName(c.sdl) << " vk " << key->vk << " scan " << key->scan;
    }
    EXPECT_FALSE(KeyFromSdlScancode(SDL_SCANCODE_APPLICATION, true)) << "keys without a code are dropped";
}

TEST(KeyMap, CharactersOfUnshiftedKeys) {
    // Letters come out lower-case and digits come out as themselves.
    EXPECT_EQ(UnshiftedCharacter('Q'), 'q');
    EXPECT_EQ(UnshiftedCharacter('7'), '7');
    // Return and Escape give their control characters 13 and 27. Function and arrow keys type
    // nothing and give 0.
    EXPECT_EQ(UnshiftedCharacter(VK_RETURN), 13);
    EXPECT_EQ(UnshiftedCharacter(VK_ESCAPE), 27);
    EXPECT_EQ(UnshiftedCharacter(VK_F1), 0);
    EXPECT_EQ(UnshiftedCharacter(VK_UP), 0);
}

}  // namespace
}  // namespace quillon::platform
