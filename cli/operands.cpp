// SPDX-License-Identifier: MIT
// The operands of a synopsis, word by word.
#include "cli/operands.h"

#include <algorithm>

namespace cli {

std::vector<OperandWord> operandWords(const std::string& operands) {
    std::vector<OperandWord> words;
    // Split on blanks by hand: a string stream would set up the C++ locale for every program
    // that reads its command line, some 0.7 MB of the library paged in (velmora-midi render's
    // peak memory).
    for (std::size_t at = operands.find_first_not_of(' '); at != std::string::npos;
         at = operands.find_first_not_of(' ', at)) {
        const std::size_t end = std::min(operands.find(' ', at), operands.size());
        std::string w = operands.substr(at, end - at);
        at = end;
        OperandWord o;
        if (w.size() > 3 && w.compare(w.size() - 3, 3, "...") == 0) {
            o.repeated = true;
            w.resize(w.size() - 3);
        }
        if (w.size() > 2 && w.front() == '[' && w.back() == ']') {
            o.optional = true;
            w = w.substr(1, w.size() - 2);
        }
        o.name = w;
        words.push_back(o);
    }
    return words;
}

OperandCount countOperands(const std::string& operands) {
    OperandCount c;
    std::size_t max = 0;
    bool unlimited = false;
    for (const OperandWord& w : operandWords(operands)) {
        if (!w.optional) ++c.min;
        ++max;
        unlimited = unlimited || w.repeated;
    }
    if (!unlimited) c.max = max;
    return c;
}

}  // namespace cli
