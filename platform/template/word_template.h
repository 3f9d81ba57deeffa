#pragma once
// A word-processor template (.docx) filled with texts: in every paragraph of word/document.xml a
// text is found across the `w:t` of the paragraph's runs (word processors often split a
// placeholder over several runs) and each occurrence replaced by a new run placed where the match
// begins. The new run carries that run's properties with `w:color w:val="auto"` and holds the
// new text; the matched characters are removed from the runs they occupied. `xml:space="preserve"`
// is set where a text begins or ends with a blank. Nothing else in the part changes, every other
// part is copied unchanged, and the template itself is never written.
#include "platform/template/template_error.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform::templ {

class Word_Template {
public:
    // Template_Error naming the file and the reason (not a zip, a missing part, malformed XML).
    explicit Word_Template(const std::filesystem::path& file);
    ~Word_Template();
    Word_Template(const Word_Template&) = delete;
    Word_Template& operator=(const Word_Template&) = delete;

    // Replaces every occurrence of `text` (matched exactly); returns how many.
    int replace(std::string_view text, const std::string& replacement);
    // Writes the filled copy (Template_Error on failure; nothing is left at `target` then).
    void save(const std::filesystem::path& target) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::templ
