// The console dialogue shared by the programs: prompts and number entry, result
// lines, the closing pause and the display of amounts.
//
//   start_dialogue();                         // before the first prompt
//   JOUR = ask_integer("jours = ");
//   KM = ask_real("km = ");
//   write_line("prix = ", format_amount_pattern(PRIX));
//   wait_for_enter();
//
// Each prompt, text or line is one output operation, handed to the system whole
// when it ends; lines end with CR LF. Whatever goes wrong (an entry that is not
// a number, a failed read or write, a floating-point fault) ends the run in the
// failure stop: a report on standard error and exit status 217.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/amount_variant.hpp"

namespace console {

class OutputWriter;

// Puts the floating-point environment in place, then reads the user's decimal
// separator. Writes nothing.
void start_dialogue();

// An amount to be shown with two decimals and the user's separator. The text is
// made when it is written, so a label written before it in the same line is
// already pending if making it faults.
class AmountText {
 public:
  AmountText(double value, AmountVariant variant) : value_(value), variant_(variant) {}
  void append_to(OutputWriter& out) const;

 private:
  double value_;
  AmountVariant variant_;
};

// The pattern "0.00": 1.255 -> "1.25", -0.001 -> "-0.00", 1e17 -> "1E17";
// a NaN faults with the invalid operation.
inline AmountText format_amount_pattern(double value) {
  return {value, AmountVariant::pattern};
}
// The format "%.2f": 1.255 -> "1.26", -0.001 -> "0.00", 1e300 -> "1.0E+300", NaN -> "Nan".
inline AmountText format_amount_fixed(double value) {
  return {value, AmountVariant::fixed};
}

// One piece of an output operation: a text, or an amount made as it is written.
class TextPiece {
 public:
  TextPiece(const char* text) : text_(text) {}         // NOLINT: pieces are written as plain texts
  TextPiece(std::string_view text) : text_(text) {}    // NOLINT
  TextPiece(const std::string& text) : text_(text) {}  // NOLINT
  TextPiece(const AmountText& amount) : amount_(&amount) {}  // NOLINT
  void append_to(OutputWriter& out) const;

 private:
  std::string_view text_;
  const AmountText* amount_ = nullptr;
};

// A failure during one of the operations below is reported at the point in
// the program just after its call: each takes its own return address as that
// point, so each is kept out of line (noinline), and write_line, which only
// gathers its pieces, is always folded into its caller (always_inline), so
// that the return address of write_line_pieces lies in the program's main.

// Writes the prompt without line end, then reads one integer (low 32 bits of
// the 64-bit value typed) or one real from its own line.
[[gnu::noinline]] std::int32_t ask_integer(std::string_view prompt);
[[gnu::noinline]] double ask_real(std::string_view prompt);

[[gnu::noinline]] void write_text(std::string_view text);
[[gnu::noinline]] void write_line_pieces(std::initializer_list<TextPiece> pieces);

// Writes the texts followed by CR LF as one output operation.
template <class... Pieces>
[[gnu::always_inline]] inline void write_line(const Pieces&... pieces) {
  write_line_pieces({TextPiece(pieces)...});
}

// The closing pause: discards input up to and including the next line end.
[[gnu::noinline]] void wait_for_enter();

}  // namespace console
