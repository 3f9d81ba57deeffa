/*
 * Plays the host application for a plug-in: it hands out tables of C function pointers and keeps
 * the toolbars, buttons, documents and atoms behind them. The entries have no host parameter, so
 * they reach the current Host through biezacy, which the constructor sets and the destructor puts
 * back. Load_Module opens a library, and Load_Entry takes the plug-in through entry, setup,
 * handshake and three start-up procedures in that order; afterwards Run_Button drives it. Toolbar,
 * button and document handles are object addresses, looked up in the host's own lists before use.
 */
#include "plugin/host/host.h"

#include "core/message_service.h"
#include "plugin/host/host_file.h"

#include <QWidget>

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>

namespace eqhost {

namespace {

// Each Host remembers the one before it in previous_, so hosts that overlap must be destroyed in
// the reverse order of their construction.
Host* biezacy = nullptr;

Host& host()
{
    return *biezacy;  // the tables are handed out only while a host is current
}

// Null from the plug-in becomes the empty text, because building a std::string from a null pointer
// is undefined.
std::string tekst(const char* t)
{
    return t ? std::string(t) : std::string();
}

// ---- The tables' entries -------------------------------------------------------------------------

EqAtom atom_from_name(const char* name)
{
    return host().Atom(tekst(name));
}

// Text goes back through a receiver call, so no buffer changes hands; the bytes belong to a local
// copy and must be copied before the receiver returns. An unknown atom answers false without a
// call, and a null receiver merely asks whether the atom exists.
EqBool name_of_atom(EqAtom atom, EqTextReceiver receiver, void* client)
{
    const auto n = host().Atom_Name(atom);
    if (!n)
        return false;
    if (receiver)
        receiver(client, n->data(), n->size());
    return true;
}

const void* find_table(EqAtom name, EqVersion version)
{
    return host().Find_Table(name, version);
}

EqVersion table_version(const void* table)
{
    return host().Reported_Version(table);
}

EqBool table_valid(const void* table)
{
    return host().Valid_Table(table);
}

EqDocument active_document()
{
    Fixture_Document* d = host().Active_Document();
    host().Note("active_document -> " + (d ? d->File_Name() : std::string("none")));
    // With no document open the handle is null, which a caller can test as "no document".
    return reinterpret_cast<EqDocument>(d);
}

void alert_note(const char* text)
{
    host().Note("alert_note " + tekst(text));
    core::Pokaz_Ostrzezenie(tekst(text), "equandel-host");
}

EqBool save_dialog(EqWindow owner, const char* initial_file_name, const char* filter, const char* extension,
                   const char* title, EqTextReceiver receiver, void* client)
{
    host().Note("save_dialog owner=" + host().Owner_Text(owner) + " name=" + tekst(initial_file_name) +
                " filter=" + tekst(filter) + " extension=" + tekst(extension) + " title=" + tekst(title));
    // The plug-in gives the filter's description and its one file type; the chooser wants both in
    // one text ("Dokumenty xml (*.xml)").
    std::vector<std::string> filtry;
    if (filter && *filter) {
        std::string f = filter;
        // A filter that already has a parenthesis is taken as complete, and one without an
        // extension has nothing to add; both pass unchanged.
        if (f.find('(') == std::string::npos && extension && *extension)
            f += " (*." + tekst(extension) + ")";
        filtry.push_back(f);
    }
    const auto sciezka = core::Wybierz_Plik_Do_Zapisu(tekst(title), tekst(initial_file_name), filtry, tekst(extension),
                                                       reinterpret_cast<QWidget*>(owner));
    host().Note("save_dialog -> " + (sciezka ? *sciezka : std::string("cancelled")));
    // Cancelling is told by the false answer, and the receiver is not called.
    if (!sciezka)
        return false;
    if (receiver)
        receiver(client, sciezka->data(), sciezka->size());
    return true;
}

void host_version(uint16_t* major, uint16_t* minor)
{
    const Host_Configuration& c = host().Configuration();
    host().Note("host_version -> " + std::to_string(c.version_major) + "." + std::to_string(c.version_minor));
    if (major)
        *major = c.version_major;
    if (minor)
        *minor = c.version_minor;
}

EqToolbar find_toolbar(EqAtom name)
{
    // Toolbars are kept by text, not by atom; an unknown atom is searched as the empty name.
    const std::string n = host().Atom_Name(name).value_or("");
    Host_Toolbar* t = host().Find_Toolbar(n);
    host().Note("find_toolbar " + n + (t ? " -> found" : " -> none"));
    return reinterpret_cast<EqToolbar>(t);
}

EqToolbar new_toolbar(EqAtom name, const char* title)
{
    return host().New_Toolbar(host().Atom_Name(name).value_or(""), tekst(title));
}

void dock_toolbar(EqToolbar toolbar, int32_t window, const EqDockPosition* position)
{
    // An unknown handle is still recorded, with an empty toolbar name, and a null position leaves
    // the fields of d at their defaults.
    Host_Toolbar* t = host().Toolbar(toolbar);
    Dock_Registration d;
    d.toolbar = t ? t->name : std::string();
    d.window = window;
    if (position) {
        d.in_document = position->in_document != 0;
        d.dock_position = position->dock_position;
        if (position->floating_window)
            d.floating_window = position->floating_window;
        d.stack = position->stack;
        d.offset_x = position->offset_x;
        d.offset_y = position->offset_y;
        d.shown = position->shown != 0;
    }
    host().Note("dock_toolbar " + d.toolbar + (window == EQ_DOCK_EXTERNAL_WINDOW ? " external" : " own"));
    // Docking is only recorded: this host has one window.
    host().Add_Dock(std::move(d));
}

EqButton new_button(EqAtom name, const unsigned char* image, size_t image_length, EqBool long_only, EqBool separator)
{
    return host().New_Button(host().Atom_Name(name).value_or(""), image, image_length, long_only != 0, separator != 0);
}

void set_button_label(EqButton button, const char* label, int32_t priority)
{
    // The setters for buttons ignore an unknown handle and leave no note of it.
    if (Host_Button* b = host().Button(button)) {
        b->label = tekst(label);
        b->label_priority = priority;
        host().Note("set_button_label " + b->name + " " + b->label + " " + std::to_string(priority));
    }
}

void set_execute_proc(EqButton button, EqExecuteProc proc, void* client)
{
    if (Host_Button* b = host().Button(button)) {
        b->execute = proc;
        // The client pointer is stored as given and passed back at each run, so whatever it points
        // to must live as long as the button can be pressed.
        b->execute_client = client;
        host().Note("set_execute_proc " + b->name);
    }
}

void set_enabled_proc(EqButton button, EqEnabledProc proc, void* client)
{
    if (Host_Button* b = host().Button(button)) {
        b->enabled = proc;
        b->enabled_client = client;
        // The client is noted as a number, which keeps a small integer passed in the pointer
        // readable.
        host().Note("set_enabled_proc " + b->name + " " + std::to_string(reinterpret_cast<std::intptr_t>(client)));
    }
}

void set_shown_in(EqButton button, uint32_t flags)
{
    if (Host_Button* b = host().Button(button)) {
        b->shown_in = flags;
        host().Note("set_shown_in " + b->name + " " + std::to_string(flags));
    }
}

void append_button(EqToolbar toolbar, EqButton button)
{
    Host_Toolbar* t = host().Toolbar(toolbar);
    Host_Button* b = host().Button(button);
    if (!t || !b)
        return;
    // The toolbar only borrows the button, which buttons_ owns; appending it twice lists it twice.
    t->buttons.push_back(b);
    host().Note("append_button " + t->name + " " + b->name);
    emit host().Toolbars_Changed();
}

void begin_modal()
{
    host().Begin_Modal();
}

void end_modal()
{
    host().End_Modal();
}

int32_t message_box(EqWindow owner, const char* caption, const char* text, int32_t icon, int32_t buttons)
{
    // Noted before the box opens, so notes made while it is open come after this one.
    host().Note("message_box owner=" + host().Owner_Text(owner) + " caption=" + tekst(caption) + " icon=" +
                std::to_string(icon) + " buttons=" + std::to_string(buttons) + " text=" + tekst(text));
    // An icon value outside the four cases shows no icon, and a button set other than the two
    // tested below shows OK alone.
    core::Ikona_Okna ikona = core::Ikona_Okna::Brak;
    switch (icon) {
    case EQ_ICON_ERROR: ikona = core::Ikona_Okna::Blad; break;
    case EQ_ICON_WARNING: ikona = core::Ikona_Okna::Ostrzezenie; break;
    case EQ_ICON_INFORMATION: ikona = core::Ikona_Okna::Informacja; break;
    case EQ_ICON_QUESTION: ikona = core::Ikona_Okna::Pytanie; break;
    default: break;
    }
    const core::Przyciski_Okna przyciski = buttons == EQ_BUTTONS_RETRY_CANCEL ? core::Przyciski_Okna::Ponow_Anuluj
                                           : buttons == EQ_BUTTONS_YES_NO     ? core::Przyciski_Okna::Tak_Nie
                                                                              : core::Przyciski_Okna::Ok;
    switch (core::Pokaz_Okno(tekst(caption), tekst(text), ikona, przyciski, reinterpret_cast<QWidget*>(owner))) {
    case core::Odpowiedz_Okna::Ok: return EQ_ANSWER_OK;
    case core::Odpowiedz_Okna::Ponow: return EQ_ANSWER_RETRY;
    case core::Odpowiedz_Okna::Anuluj: return EQ_ANSWER_CANCEL;
    case core::Odpowiedz_Okna::Tak: return EQ_ANSWER_YES;
    case core::Odpowiedz_Okna::Nie: return EQ_ANSWER_NO;
    }
    // Reached only by a value outside the enumeration.
    return EQ_ANSWER_OK;
}

struct Odbior {
    EqTextReceiver receiver;
    void* client;
};

EqBool run_script(EqDocument document, const char* script, EqTextReceiver receiver, void* client)
{
    Fixture_Document* d = host().Document(document);
    // The document must still be in the host's list, so the handle of a closed one fails here.
    // Both notes are written here because Host::Run_Script, which notes its own runs, is not
    // reached.
    if (!d || !script) {
        host().Note("script " + tekst(script));
        host().Note("script -> failed");
        return false;
    }
    const Script_Result r = host().Run_Script(*d, script);
    // The receiver is called only when the script left an answer: true without a call means that
    // it ran and set nothing.
    if (r.answer && receiver)
        receiver(client, r.answer->data(), r.answer->size());
    return r.success;
}

EqBool protected_mode()
{
    const bool p = host().Configuration().protected_mode;
    host().Note(std::string("protected_mode -> ") + (p ? "true" : "false"));
    return p;
}

int32_t launch_broker(const char* program)
{
    host().Note("launch_broker " + tekst(program) + " -> -1");
    // No program is started; the caller is told -1 each time.
    return -1;
}

// The entries are filled in by position, so their order must follow the members of the table
// types. The objects are static, so a pointer handed out stays valid after the Host that gave it
// is gone.
const EqCoreTable core_table{&atom_from_name, &name_of_atom, &find_table};
const EqAcroSupportTable support_table{&table_version, &table_valid, &File_Open_Write, &File_Write, &File_Close};
const EqAcroViewTable view_table{&active_document, &alert_note,       &save_dialog,      &host_version,
                                 &find_toolbar,    &new_toolbar,      &dock_toolbar,     &new_button,
                                 &set_button_label, &set_execute_proc, &set_enabled_proc, &set_shown_in,
                                 &append_button,   &begin_modal,      &end_modal};
const EqWinTable win_table{&message_box};
const EqFormsTable forms_table{&run_script};
const EqSandboxTable sandbox_table{&protected_mode, &launch_broker};
// These tables are filled with their name alone. Each has its own address, by which nazwa_tabeli
// tells them apart.
const EqImportedOnlyTable imported_only[] = {{"Cos"},       {"PDModel"}, {"PDFEditWrite"},
                                             {"PDFEditRead"}, {"PDSysFont"}, {"PagePDEContent"},
                                             {"ASExtra"},   {"PDSWrite"}, {"PDSRead"}};

// The table object of a name, or null for a name the host does not know.
const void* tabela(const std::string& nazwa)
{
    if (nazwa == "Core")
        return &core_table;
    if (nazwa == "AcroSupport")
        return &support_table;
    if (nazwa == "AcroView")
        return &view_table;
    if (nazwa == "Win")
        return &win_table;
    if (nazwa == "Forms")
        return &forms_table;
    if (nazwa == "SandboxHFT")
        return &sandbox_table;
    for (const EqImportedOnlyTable& t : imported_only)
        if (nazwa == t.name)
            return &t;
    return nullptr;
}

// The reverse of tabela, by address. A table added there must be added here too, or the host would
// hand it out and then call it not valid and without a version.
std::string nazwa_tabeli(const void* t)
{
    if (t == &core_table)
        return "Core";
    if (t == &support_table)
        return "AcroSupport";
    if (t == &view_table)
        return "AcroView";
    if (t == &win_table)
        return "Win";
    if (t == &forms_table)
        return "Forms";
    if (t == &sandbox_table)
        return "SandboxHFT";
    for (const EqImportedOnlyTable& i : imported_only)
        if (t == &i)
            return i.name;
    return {};
}

}  // namespace

std::string Version_Text(EqVersion v)
{
    // The value for no version is tested first, so that it is not split into a major and a minor
    // number.
    if (v == EQ_NO_VERSION)
        return "none";
    return std::to_string(EQ_VERSION_MAJOR(v)) + "." + std::to_string(EQ_VERSION_MINOR(v));
}

// The names match those tabela knows; a name present on one side only is never found. Find_Table
// treats each version as the highest it grants, so Forms held at 1.2 meets a request for 1.2.
std::map<std::string, Registry_Entry> Host_Configuration::Default_Registry()
{
    return {{"AcroSupport", {EQ_VERSION(8, 0)}}, {"Core", {EQ_VERSION(6, 0)}},      {"AcroView", {EQ_VERSION(6, 0)}},
            {"Win", {EQ_VERSION(5, 0)}},         {"Forms", {EQ_VERSION(1, 2)}},     {"SandboxHFT", {EQ_VERSION(2, 0)}},
            {"Cos", {EQ_VERSION(6, 0)}},         {"PDModel", {EQ_VERSION(6, 0)}},   {"PDFEditWrite", {EQ_VERSION(6, 0)}},
            {"PDFEditRead", {EQ_VERSION(6, 0)}}, {"PDSysFont", {EQ_VERSION(4, 0)}}, {"PagePDEContent", {EQ_VERSION(6, 0)}},
            {"ASExtra", {EQ_VERSION(6, 0)}},     {"PDSWrite", {EQ_VERSION(6, 0)}},  {"PDSRead", {EQ_VERSION(6, 0)}}};
}

// previous_ takes the old pointer in the initialiser list, before the body overwrites it. The
// configured toolbars are made here so that a plug-in can already find them while it loads.
Host::Host(Host_Configuration configuration) : configuration_(std::move(configuration)), previous_(biezacy)
{
    biezacy = this;
    for (const auto& [nazwa, tytul] : configuration_.toolbars) {
        auto t = std::make_unique<Host_Toolbar>();
        t->name = nazwa;
        t->title = tytul;
        toolbars_.push_back(std::move(t));
    }
}

Host::~Host()
{
    // Unloading comes first, while this host is still current: the plug-in's unload procedure may
    // call table entries, and those go through biezacy.
    Unload();
    biezacy = previous_;
}

Host* Host::Current()
{
    return biezacy;
}

// The common end of a refused load: it notes the step, sets the status and returns false, so the
// caller can return its result directly.
bool Host::odmowa(const std::string& krok)
{
    Note(krok + " -> false");
    status_ = Not_Loaded_Status;
    emit Status_Changed();
    return false;
}

bool Host::Load_Module(const std::string& path)
{
    // RTLD_LOCAL: the module's symbols stay its own. The handle is never closed (the module's Qt
    // classes must outlive every window it made), so it lives until the process ends.
    void* modul = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!modul) {
        // dlerror may answer null, and adding a null pointer to a string is undefined.
        const char* e = ::dlerror();
        Note("dlopen " + path + " -> " + (e ? e : "failed"));
        status_ = Not_Loaded_Status;
        emit Status_Changed();
        return false;
    }
    auto* wejscie = reinterpret_cast<EqPlugInMain>(::dlsym(modul, EQ_PLUGIN_MAIN_NAME));
    if (!wejscie)
        return odmowa("dlsym PlugInMain");
    return Load_Entry(wejscie);
}

bool Host::Load_Entry(EqPlugInMain entry)
{
    // Set again only at the very end, so Unload does not call into a plug-in that was refused on
    // the way.
    loaded_ = false;
    const EqStartData start{reinterpret_cast<EqWindow>(main_window_), reinterpret_cast<EqModule>(this)};
    EqPluginAnswer odpowiedz{};
    Note("PlugInMain " + Version_Text(configuration_.handshake_offered));
    // The host offers a version and the plug-in answers with the one to use; setup and handshake
    // are then called with that answer, not with the offer.
    if (!entry(configuration_.handshake_offered, &start, &odpowiedz))
        return odmowa("PlugInMain");
    Note("PlugInMain -> " + Version_Text(odpowiedz.handshake_version));

    EqSetupData ustawienia{configuration_.setup_version, reinterpret_cast<EqExtension>(this), &core_table, nullptr};
    // A setup that answers true but leaves no handshake callback is refused as well, because the
    // next step calls it.
    if (!odpowiedz.setup || !odpowiedz.setup(odpowiedz.handshake_version, &ustawienia) || !ustawienia.handshake_callback)
        return odmowa("setup");
    Note("setup -> true");

    // Zeroed, so a procedure the plug-in does not fill in is null and can be tested below.
    EqHandshakeData uscisk{};
    if (!ustawienia.handshake_callback(odpowiedz.handshake_version, &uscisk))
        return odmowa("handshake");
    extension_name_ = Atom_Name(uscisk.extension_name).value_or("");
    Note("handshake -> " + extension_name_);

    // The order counts: tables are exported, then imported, and initialisation runs last. The
    // first one missing or answering false ends the load, and those after it do not run.
    const std::pair<const char*, EqProc> procedury[] = {{"export_tables", uscisk.export_tables},
                                                        {"import_replace_and_register", uscisk.import_replace_and_register},
                                                        {"initialise", uscisk.initialise}};
    for (const auto& [nazwa, proc] : procedury) {
        Note(std::string("proc ") + nazwa);
        if (!proc || !proc())
            return odmowa(std::string("proc ") + nazwa);
    }
    // Copied out because uscisk ends with this call. Unlike the three procedures above it may be
    // null, which Unload allows for.
    unload_ = uscisk.unload;
    loaded_ = true;
    unloaded_ = false;
    status_ = Loaded_Status;
    emit Toolbars_Changed();
    return true;
}

void Host::Unload()
{
    // The unload procedure runs at most once per load. The flag is set before the call, so a
    // second Unload from within the plug-in returns at once.
    if (!loaded_ || unloaded_)
        return;
    unloaded_ = true;
    Note("proc unload");
    if (unload_)
        unload_();
}

bool Host::Open_Document(const std::string& path, std::string* error)
{
    auto d = Fixture_Document::Read(path, error);
    if (!d)
        return false;
    Add_Document(std::move(d));
    return true;
}

void Host::Add_Document(std::unique_ptr<Fixture_Document> document)
{
    documents_.push_back(std::move(document));
    emit Document_Changed();
}

void Host::Close_Document()
{
    if (documents_.empty())
        return;
    documents_.pop_back();
    emit Document_Changed();
}

// The document added last is the active one: after A and B are opened it is B, and closing B makes
// A active again. The pointer is borrowed and ends with Close_Document.
Fixture_Document* Host::Active_Document() const
{
    return documents_.empty() ? nullptr : documents_.back().get();
}

Host_Toolbar* Host::Find_Toolbar(const std::string& name) const
{
    for (const auto& t : toolbars_)
        if (t->name == name)
            return t.get();
    return nullptr;
}

bool Host::Button_Enabled(Host_Button& button)
{
    // A button without an enabled procedure counts as enabled.
    if (!button.enabled)
        return true;
    return button.enabled(button.enabled_client) != 0;
}

void Host::Run_Button(Host_Button& button)
{
    // The modal test comes first, so the plug-in's enabled procedure is not called while a modal
    // dialog is open. Whether the button is enabled is asked afresh at each press, as it may have
    // changed since it was drawn.
    if (Modal() || !Button_Enabled(button) || !button.execute)
        return;
    Note("execute " + button.name);
    button.execute(button.execute_client);
    // Sent after every executed command, whether or not the document changed.
    emit Document_Changed();
}

Script_Result Host::Run_Script(Fixture_Document& document, const std::string& script)
{
    Note("script " + script);
    // The namespace is needed: inside this class the bare name finds this member, not the free
    // function.
    const Script_Result r = eqhost::Run_Script(document, script, {configuration_.clock});
    if (!r.success)
        Note("script -> failed");
    else if (!r.answer)
        Note("script -> no answer");
    else
        Note("script -> answer " + *r.answer);
    return r;
}

// The same name always gets the same atom. The name is stored before the size is taken, so the
// first atom is 1 and 0 stays free for "no atom"; Atom_Name subtracts the 1 again, turning atom 1
// into index 0.
EqAtom Host::Atom(const std::string& name)
{
    if (auto i = atoms_.find(name); i != atoms_.end())
        return i->second;
    atom_names_.push_back(name);
    const auto a = EqAtom(atom_names_.size());
    atoms_.emplace(name, a);
    return a;
}

std::optional<std::string> Host::Atom_Name(EqAtom atom) const
{
    if (atom == 0 || atom > atom_names_.size())
        return std::nullopt;
    return atom_names_[atom - 1];
}

const void* Host::Find_Table(EqAtom name, EqVersion version)
{
    const std::string n = Atom_Name(name).value_or("");
    const auto i = configuration_.registry.find(n);
    // Both must hold: the registry has the name at the asked version or a higher one, and tabela
    // has an object for it.
    const void* t = (i != configuration_.registry.end() && i->second.held >= version) ? tabela(n) : nullptr;
    Note("find_table " + n + " " + Version_Text(version) + (t ? " -> found" : " -> none"));
    return t;
}

EqVersion Host::Reported_Version(const void* table) const
{
    const auto i = configuration_.registry.find(nazwa_tabeli(table));
    // A table can be found and still report no version when its entry has reports_none set.
    if (i == configuration_.registry.end() || i->second.reports_none)
        return EQ_NO_VERSION;
    return i->second.held;
}

bool Host::Valid_Table(const void* table) const
{
    // Only the addresses of the host's own tables have a name, so any other pointer is refused
    // without being read.
    return !nazwa_tabeli(table).empty();
}

EqToolbar Host::New_Toolbar(const std::string& name, const std::string& title)
{
    auto t = std::make_unique<Host_Toolbar>();
    t->name = name;
    t->title = title;
    Note("new_toolbar " + name + " " + title);
    toolbars_.push_back(std::move(t));
    emit Toolbars_Changed();
    // The handle is the address of the object, not of its slot, so it stays good when the vector
    // grows.
    return reinterpret_cast<EqToolbar>(toolbars_.back().get());
}

EqButton Host::New_Button(const std::string& name, const unsigned char* image, size_t length, bool long_only,
                          bool separator)
{
    auto b = std::make_unique<Host_Button>();
    b->name = name;
    // The bytes are copied, so the plug-in's buffer may go after the call. A null image leaves the
    // button's image empty, though the length is noted as given.
    if (image)
        b->image.assign(image, image + length);
    b->long_only = long_only;
    b->separator = separator;
    Note("new_button " + name + " image=" + std::to_string(length) + " long_only=" + (long_only ? "1" : "0") +
         " separator=" + (separator ? "1" : "0"));
    buttons_.push_back(std::move(b));
    return reinterpret_cast<EqButton>(buttons_.back().get());
}

// The handle is compared and never dereferenced, so an unknown one gives null. Toolbar and
// Document look up their handles the same way.
Host_Button* Host::Button(EqButton handle) const
{
    for (const auto& b : buttons_)
        if (reinterpret_cast<EqButton>(b.get()) == handle)
            return b.get();
    return nullptr;
}

Host_Toolbar* Host::Toolbar(EqToolbar handle) const
{
    for (const auto& t : toolbars_)
        if (reinterpret_cast<EqToolbar>(t.get()) == handle)
            return t.get();
    return nullptr;
}

Fixture_Document* Host::Document(EqDocument handle) const
{
    for (const auto& d : documents_)
        if (reinterpret_cast<EqDocument>(d.get()) == handle)
            return d.get();
    return nullptr;
}

void Host::Begin_Modal()
{
    Note("begin_modal");
    // Dialogs can nest, and only the outermost pair is signalled: two begins send true once, and
    // of the two ends only the second sends false.
    if (++modal_depth_ == 1)
        emit Modal_Changed(true);
}

void Host::End_Modal()
{
    Note("end_modal");
    // An end without a begin is noted but does not take the depth below zero.
    if (modal_depth_ > 0 && --modal_depth_ == 0)
        emit Modal_Changed(false);
}

std::string Host::Owner_Text(EqWindow owner) const
{
    if (!owner)
        return "none";
    // Only the address is compared, so an owner that is not the main window is not touched.
    return reinterpret_cast<QWidget*>(owner) == main_window_ ? "main" : "other";
}

}  // namespace eqhost
