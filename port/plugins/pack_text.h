// A text that came from a pack (its manifest's id, name, version, author and description, its
// paths, a rule module's export, import, hook and function names) as every line, log and report
// prints it: rule code and pack makers choose these bytes, and a raw newline or escape sequence
// would forge lines or drive the player's terminal. One rule, shared by the module, the host and
// the launcher, so a text reads the same in every place it is printed.
#pragma once
#include <stdint.h>

// Printable ASCII stays as it is (a backslash too, so a shown text shown again is unchanged).
// Valid UTF-8 stays whole (accents, other scripts, emoji), except the characters a terminal acts
// on or that reorder or break the text around them: the C1 controls U+0080-U+009F, the line and
// paragraph separators U+2028 and U+2029, and the bidirectional controls U+061C, U+200E, U+200F,
// U+202A-U+202E and U+2066-U+2069, each written as \u{...} with its code point in lower-case hex
// and no leading zeros (\u{9b}, \u{202e}). Every other byte, the controls below 0x20, DEL and
// those of invalid UTF-8 (a C1 control as a bare byte, a stray continuation byte, an overlong
// form, a surrogate, beyond U+10FFFF, a cut sequence), is written as \xNN. The shown form is
// plain to read, not to decode: a text that holds a backslash and "x1b" or "u{202e}" itself
// reads as the escape would. The text is cut, never inside a character or an escape, to fit
// `size` bytes with its terminator. Returns the bytes written before the terminator.
uint32_t port_pack_text(const char* text, char* out, uint32_t size);
// The same for `length` bytes that may hold zero bytes (each written as \x00).
uint32_t port_pack_text_bytes(const uint8_t* bytes, uint32_t length, char* out, uint32_t size);
// The most bytes the shown form of `length` bytes can take, without its terminator.
constexpr uint32_t port_pack_text_max(uint32_t length) { return 4 * length; }
// A pack as every end's words name it: "NAME (ID)", each in its shown form, the id after a name
// that differs (it tells two packs of one name apart); the id alone for no name or the same one.
// The name is cut first, to keep the id whole within `size` bytes with the terminator. Returns
// the bytes written before the terminator. Async-signal-safe.
uint32_t port_pack_name_words(const uint8_t* name, uint32_t name_length, const uint8_t* id, uint32_t id_length,
                              char* out, uint32_t size);
// The UTF-8 character at `p` (`left` bytes there, at least 1) as the rule reads it: its length (1
// to 4) and its code point in `code`; 0 when no valid character starts there, `bad` then the
// bytes of the longest start of one (the maximal subpart, at least 1), which a reader that
// replaces invalid UTF-8 by U+FFFD takes as one.
uint32_t port_utf8_character(const uint8_t* p, uint32_t left, uint32_t* code, uint32_t* bad);

#if !defined(__wasm__)
#include <string>
// The shown form of a string of the host or the launcher, zero bytes among it.
inline std::string port_pack_text(const std::string& text) {
  std::string out(port_pack_text_max(static_cast<uint32_t>(text.size())) + 1, '\0');
  out.resize(port_pack_text_bytes(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()),
                                  out.data(), static_cast<uint32_t>(out.size())));
  return out;
}
inline std::string port_pack_name_words(const std::string& name, const std::string& id) {
  std::string out(port_pack_text_max(static_cast<uint32_t>(name.size() + id.size())) + 4, '\0');
  out.resize(port_pack_name_words(reinterpret_cast<const uint8_t*>(name.data()), static_cast<uint32_t>(name.size()),
                                  reinterpret_cast<const uint8_t*>(id.data()), static_cast<uint32_t>(id.size()),
                                  out.data(), static_cast<uint32_t>(out.size())));
  return out;
}
#endif
