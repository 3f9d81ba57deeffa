#pragma once
// A workbook template (.xlsx) filled with numbers: cells of its active sheet found by their text
// and set to numbers, then a copy written with the formulas set to be computed anew on opening.
// The template itself is never written.
//
//   - The active sheet is the `sheet` at `activeTab` of `workbookView` in xl/workbook.xml (0
//     when absent), its part found through xl/_rels/workbook.xml.rels.
//   - A cell's text is its shared string (rich-text runs joined) or its inline string; a formula
//     cell never matches. Cells are searched in row order, top to bottom, left to right.
//   - A cell set to a number keeps its style `s`, loses `t`, and holds `<v>` with the exact
//     decimal text given. The shared-string table stays as it is.
//   - On saving, `calcPr` of the workbook gets fullCalcOnLoad="1" (created in its place when
//     missing) and every formula cell of every sheet loses its cached `<v>`, so the spreadsheet
//     programs compute totals over the filled cells anew.
#include "platform/template/template_error.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform::templ {

class Spreadsheet_Template {
public:
    // Template_Error naming the file and the reason (not a zip, a missing part, malformed XML).
    explicit Spreadsheet_Template(const std::filesystem::path& file);
    ~Spreadsheet_Template();
    Spreadsheet_Template(const Spreadsheet_Template&) = delete;
    Spreadsheet_Template& operator=(const Spreadsheet_Template&) = delete;

    // The reference ("B2") of the first cell of the active sheet whose whole text equals `text`
    // (ASCII case ignored), or "".
    std::string find_cell(std::string_view text) const;
    // Sets that cell to the number `decimal` ("1250.5", "-80"); false when no cell holds `text`.
    bool set_number(std::string_view text, const std::string& decimal);
    // Writes the filled copy (Template_Error on failure; nothing is left at `target` then).
    void save(const std::filesystem::path& target) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::templ
