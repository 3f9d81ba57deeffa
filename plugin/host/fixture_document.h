#pragma once
// A fixture declaration: the host's stand-in for a PDF document carrying a declaration form. One
// UTF-8 XML file:
//   <dokument plik="PIT-37.pdf">
//     <formularz korzen="Deklaracja1">
//       <pole sciezka="Strona1.Naglowek.Schema">1-0E</pole>
//       <pole sciezka="Strona1.Podmiot1.OsobaFizyczna.NIP" wymagane="T">1234563218</pole>
//     </formularz>
//     <xfa:datasets xmlns:xfa="..."><xfa:data>...</xfa:data></xfa:datasets>
//   </dokument>
// A document without `formularz` has no form model; a field without text is null; subforms are
// the leading parts of the fields' paths.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eqhost {

struct Form_Field {
    std::string path;                  // below the root subform, dotted
    std::optional<std::string> value;  // null when the field holds nothing
    bool required = false;
};

class Fixture_Document {
public:
    // The document in `xml`; null with the reason in `error` when it is not a fixture declaration.
    static std::unique_ptr<Fixture_Document> Parse(std::string_view xml, std::string* error);
    static std::unique_ptr<Fixture_Document> Read(const std::string& path, std::string* error);

    const std::string& File_Name() const { return file_name_; }
    bool Has_Form() const { return has_form_; }
    const std::string& Root() const { return root_; }
    std::vector<Form_Field>& Fields() { return fields_; }
    const std::vector<Form_Field>& Fields() const { return fields_; }

    Form_Field* Field(std::string_view path);
    // Whether `path` names a subform: the root (empty path) or a leading part of a field's path.
    bool Is_Subform(std::string_view path) const;

    // The first element under xfa:data as a document of its own, every namespace in scope at it
    // declared on it; empty when the document carries no data.
    const std::string& Data_Document() const { return data_document_; }

private:
    std::string file_name_;
    bool has_form_ = false;
    std::string root_;
    std::vector<Form_Field> fields_;
    std::string data_document_;
};

}  // namespace eqhost
