// SPDX-License-Identifier: MIT
// Reading and setting the form's state by name, for the headless driver and the checker.
#pragma once
#include <string>
#include <vector>

class TForm1;

namespace game {

// Sets an integer, boolean or string field ("mesline", "mode", ...) or, with name "flag N",
// a flag. Returns false with `error` set when the name or value is not accepted.
bool setField(TForm1& form, const std::string& name, const std::string& value, std::string& error);

// Calls an argument-less method of the form by name; false when there is none.
bool callMethod(TForm1& form, const std::string& name);

// One line of JSON with the game state, the errors given and every control; `more`, when given,
// holds further members ("name":value,...) put in after the game's.
std::string stateJson(const TForm1& form, const std::vector<std::string>& errors,
                      const std::string& more = "");

// A UTF-8 string as a JSON string, quotes included.
std::string jsonString(const std::string& utf8);

}  // namespace game
