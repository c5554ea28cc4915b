// Fuzz target: the save file reader. Whatever the bytes, it reads a save or says what is
// wrong; a save it reads, written again, reads back the same.
#include <string_view>

#include "fuzz/target.h"
#include "gui/save_file.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    gui::SaveData save;
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!gui::parseSave(text, save, error)) {
        fuzzing::require(error.empty() ? "a refusal without a reason" : "");
        return 0;
    }
    const std::string again = gui::formatSave(save);
    gui::SaveData back;
    if (!gui::parseSave(again, back, error))
        fuzzing::require("a save written again is refused: " + error);
    fuzzing::require(gui::formatSave(back) == again ? ""
                                                    : "a save written again reads back otherwise");
    return 0;
}
