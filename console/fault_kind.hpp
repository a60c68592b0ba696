// The floating-point faults that stop a run, with the class and message each
// is reported under:
//
//   division_by_zero   "EZeroDivide"  "Floating point division by zero"
//   invalid_operation  "EInvalidOp"   "Invalid floating point operation"
//   overflow           "EOverflow"    "Floating point overflow"
#pragma once

#include <string_view>

namespace console {

enum class FaultKind { invalid_operation, division_by_zero, overflow };

struct FaultText {
  std::string_view class_name;
  std::string_view message;
};

constexpr FaultText fault_text(FaultKind kind) {
  switch (kind) {
    case FaultKind::division_by_zero:
      return {"EZeroDivide", "Floating point division by zero"};
    case FaultKind::overflow:
      return {"EOverflow", "Floating point overflow"};
    case FaultKind::invalid_operation:
      break;
  }
  return {"EInvalidOp", "Invalid floating point operation"};
}

}  // namespace console
