/*
 * Strings the user sees. The dialog and tabs pass them through tr(), so translations are keyed on
 * these exact texts. The error texts reach the start-up prompt untranslated through startMessage.
 */
#pragma once
// The diagnostic program's own texts, as the user sees them.

namespace j4::diag {

inline constexpr const char* TEXT_TITLE = "J4 Diagnostic";
// In Qt the ampersand marks the next letter as the button's keyboard shortcut and is not
// displayed.
inline constexpr const char* TEXT_ABOUT_ITEM = "&About J4 Diagnostic...";
inline constexpr const char* TEXT_ABOUT_CAPTION = "About J4 Diagnostic";
inline constexpr const char* TEXT_ABOUT_VERSION = "J4 Diagnostic v1.0 a0";
inline constexpr const char* TEXT_NO_HARDWARE = "No J4 hardware detected.";
inline constexpr const char* TEXT_FATAL_ERROR = "Fatal Error";
inline constexpr const char* TEXT_WRONG_VERSION = "Incorrect J4 driver version detected.";
inline constexpr const char* TEXT_IN_USE = "J4 hardware is already in use.";
inline constexpr const char* TEXT_EXIT = "Exit";

inline constexpr const char* TAB_OUTPUT = "DMX Output";
inline constexpr const char* TAB_INPUT = "DMX Input";
inline constexpr const char* TAB_SMPTE = "SMPTE";

}  // namespace j4::diag
