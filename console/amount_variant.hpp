// The two ways of showing an amount with two decimals, which the programs
// choose between: the pattern "0.00" and the format "%.2f" (amount_text.hpp
// gives how their texts differ).
#pragma once

namespace console {

enum class AmountVariant { pattern, fixed };

}  // namespace console
