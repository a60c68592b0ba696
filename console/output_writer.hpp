// Standard output one operation at a time: the text of a prompt, a label or a
// result line collects here and is handed to the system whole when the
// operation ends. No other buffering, so nothing is held back.
#pragma once

#include <string>
#include <string_view>

#include "console/byte_io.hpp"

namespace console {

class OutputWriter {
 public:
  explicit OutputWriter(ByteSink& sink);

  void append(std::string_view text);

  // Ends the operation. False when the system did not take all of it; what it
  // did not take stays pending.
  bool finish();

  // Text of the operation under way (or of the one that failed).
  std::string_view pending() const { return pending_; }

 private:
  ByteSink& sink_;
  std::string pending_;
};

}  // namespace console
