// The one dialogue of the process: its input reader, its output writer, the
// decimal separator, and the failure stop of each of its operations. Each
// operation notes its call site first: a failure found during it (an invalid
// entry, a failed read or write) is reported there; a floating-point fault,
// which the platform layer catches, at the faulting instruction.
//
// The reports that the manual pages and READMEs show name two lines of this
// file (AmountText::append_to's call of the amount display, write_line_pieces'
// loop over its pieces), and their checks compare them: whatever moves those
// lines changes those pages too.
#include "console/amount_text.hpp"
#include "console/console_dialogue.hpp"
#include "console/entry.hpp"
#include "console/failure.hpp"
#include "console/failure_stop.hpp"
#include "console/input_reader.hpp"
#include "console/output_writer.hpp"
#include "console/platform.hpp"

namespace console {
namespace {

class StandardInput final : public ByteSource {
 public:
  ReadResult read(char* buffer, std::size_t size) override {
    return platform::read_input(buffer, size);
  }
};

class StandardOutput final : public ByteSink {
 public:
  std::size_t write(const char* data, std::size_t size) override {
    return platform::write_output(data, size);
  }
};

// Everything the dialogue keeps from one operation to the next.
struct Dialogue {
  StandardInput source;
  char input_buffer[1 << 18];
  InputReader input{source, input_buffer};
  StandardOutput sink;
  OutputWriter output{sink};
  // The user's decimal separator (at most 8 bytes): "." until it is read.
  char separator_text[8] = {'.'};
  std::size_t separator_length = 1;
  // Return address, in the program, of the operation under way: where a
  // failure during it is reported.
  void* call_site = nullptr;

  std::string_view separator() const { return {separator_text, separator_length}; }
};
Dialogue dialogue;

// Ends the run with the report of `failure` at `address`, then what the
// operation under way had produced.
[[noreturn]] void stop(Failure failure, std::uintptr_t address, AddressKind address_kind) {
  stop_with_failure(failure, address, address_kind, dialogue.output.pending());
}

// A floating-point fault, at the faulting instruction.
[[noreturn]] void stop_on_fault(FailureKind kind, std::uintptr_t address) {
  stop({kind}, address, AddressKind::faulting_instruction);
}

// An invalid entry, or a failed read or write, at the current call site.
[[noreturn]] void stop_at_call_site(Failure failure) {
  stop(failure, reinterpret_cast<std::uintptr_t>(dialogue.call_site), AddressKind::return_address);
}

void end_operation() {
  if (!dialogue.output.finish()) stop_at_call_site({FailureKind::disk_full});
}

// One output operation of a single text.
void write_operation(std::string_view text) {
  dialogue.output.append(text);
  end_operation();
}

// The entry's value, unless it failed: then the run stops.
template <class T>
T checked(Entry<T> entry) {
  if (entry.failure) stop_at_call_site(entry.failure);
  return entry.value;
}

}  // namespace

void start_dialogue() {
  platform::start(stop_on_fault);
  dialogue.separator_length = platform::decimal_separator(dialogue.separator_text);
}

void AmountText::append_to(OutputWriter& out) const {
  out.append((variant_ == AmountVariant::pattern ? amount_pattern_text(value_, dialogue.separator())
                                                 : amount_fixed_text(value_, dialogue.separator()))
                 .view());
}

void TextPiece::append_to(OutputWriter& out) const {
  if (amount_ != nullptr) {
    amount_->append_to(out);
  } else {
    out.append(text_);
  }
}

std::int32_t ask_integer(std::string_view prompt) {
  dialogue.call_site = __builtin_return_address(0);
  write_operation(prompt);
  return checked(read_integer_entry(dialogue.input));
}

double ask_real(std::string_view prompt) {
  dialogue.call_site = __builtin_return_address(0);
  write_operation(prompt);
  return checked(read_real_entry(dialogue.input));
}

void write_text(std::string_view text) {
  dialogue.call_site = __builtin_return_address(0);
  write_operation(text);
}

void write_line_pieces(std::initializer_list<TextPiece> pieces) {
  dialogue.call_site = __builtin_return_address(0);
  OutputWriter& out = dialogue.output;
  for (const TextPiece& piece : pieces) piece.append_to(out);
  out.append("\r\n");
  end_operation();
}

void wait_for_enter() {
  dialogue.call_site = __builtin_return_address(0);
  const Failure failure = dialogue.input.discard_line();
  if (failure) stop_at_call_site(failure);
}

}  // namespace console
