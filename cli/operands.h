// SPDX-License-Identifier: MIT
// The operands of a synopsis ("FILE OUT.wav", "[DIR]", "NAME..."), word by word.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace cli {

struct OperandWord {
    std::string name;  // without brackets or dots
    bool optional = false;
    bool repeated = false;
};

std::vector<OperandWord> operandWords(const std::string& operands);

struct OperandCount {
    std::size_t min = 0;
    std::optional<std::size_t> max;  // none: any number
};
OperandCount countOperands(const std::string& operands);

}  // namespace cli
