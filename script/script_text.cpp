// SPDX-License-Identifier: MIT
// Script texts by name (a loose text/NAME.txt first, then the built-in text), the line buffer
// and the choice of the starting page.
#include "script/script_text.h"

#include "game/Unit1.h"
#include "platform/app.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "script/page_select.h"

namespace script {

std::string scriptBytes(const std::string& name) {
    const std::string path = "text/" + name + ".txt";
    if (plat::fileExists(path)) {
        std::vector<unsigned char> data = plat::readFile(path, plat::limits::kScript);
        return std::string(data.begin(), data.end());
    }
    if (const plat::ResourceEntry* r = plat::findResource("TEXT", name))
        return std::string(reinterpret_cast<const char*>(r->data), r->size);
    const std::string shown = plat::sjisToUtf8(name);
    throw plat::ResourceNotFound("Script " + shown + " not found (no file text/" + shown +
                                 ".txt and no built-in text " + shown + ")");
}

std::string scriptError(const std::string& name, int lineNo, const std::string& lineText,
                        const std::string& what) {
    std::string msg = "Script " + plat::sjisToUtf8(name);
    if (lineNo > 0)
        msg += ", line " + std::to_string(lineNo) + " \"" + plat::sjisToUtf8(lineText) + "\"";
    return msg + ": " + what;
}

void loadScript(TForm1& form) {
    // A failed load leaves the previous text in the buffer.
    std::string bytes;
    try {
        bytes = scriptBytes(form.mesname);
    } catch (const plat::ResourceNotFound&) {
        throw;  // already names the script
    } catch (const std::exception& e) {
        throw plat::Error(scriptError(form.mesname, 0, "", e.what()));
    }
    form.Memo1->setText(bytes);
    form.mesloaded = true;
    int failedLine = 0;
    try {
        form.mesline = selectPage(form.Memo1->lines(), PageState{form.storyno, &form.flags},
                                  form.mesline, &failedLine);
    } catch (const std::exception& e) {
        throw plat::Error(
            scriptError(form.mesname, failedLine, form.Memo1->line(failedLine - 1), e.what()));
    }
}

}  // namespace script

void TForm1::messagestart() {
    clearmove();
    // In title and story mode the cursor stays where the narration stopped.
    if (!storymode) mesmodeon();
    try {
        script::loadScript(*this);
    } catch (const std::exception& e) {
        plat::app().reportError(e.what());
        // A conversation that cannot start gives the player back the place rather than an
        // empty message window with nothing to click through.
        if (mode == "mes") plat::app().guarded([this] { mesmodeoff(); });
        return;
    }
    clickmes();
}

void TForm1::readstory(std::string& line) {
    // Before any text is loaded the conversation ends at once.
    if (!mesloaded) {
        line = "end";
        return;
    }
    line = Memo1->line(mesline - 1);
}
