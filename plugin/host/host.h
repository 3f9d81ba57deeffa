#pragma once
// The host of the e-declaration plug-in: it loads libequandel.so, offers it the tables of
// plugin/host_interface.h, keeps the toolbars and buttons the plug-in makes, the open fixture
// documents and the scripts run in them, and records everything the plug-in asks of it in order.
//
// The tables are C function pointers without context, so one host is current at a time (the last
// one made; the previous comes back when it ends).
#include "plugin/host/fixture_document.h"
#include "plugin/host/script_engine.h"
#include "plugin/host_interface.h"

#include <QDateTime>
#include <QObject>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace eqhost {

// A table in the registry: the version the host holds it at, and whether it reports none of its own.
struct Registry_Entry {
    EqVersion held = 0;
    bool reports_none = false;
};

// The program's defaults; every test sets what it needs.
struct Host_Configuration {
    EqVersion handshake_offered = EQ_VERSION(2, 0);
    EqVersion setup_version = EQ_VERSION(2, 0);
    uint16_t version_major = 9;
    uint16_t version_minor = 0;
    // Every table by name; "Forms" and "SandboxHFT" removed mean no Forms plug-in, no sandbox.
    std::map<std::string, Registry_Entry> registry = Default_Registry();
    bool protected_mode = false;
    // Toolbars (name, title) the host has before the plug-in loads.
    std::vector<std::pair<std::string, std::string>> toolbars;
    // The scripts' clock (new Date()); unset: the system's.
    std::optional<QDateTime> clock;

    static std::map<std::string, Registry_Entry> Default_Registry();
};

struct Host_Button {
    std::string name;
    std::vector<unsigned char> image;
    bool long_only = false;
    bool separator = false;
    std::string label;
    int32_t label_priority = 0;
    EqExecuteProc execute = nullptr;
    void* execute_client = nullptr;
    EqEnabledProc enabled = nullptr;
    void* enabled_client = nullptr;
    uint32_t shown_in = 0;
};

struct Host_Toolbar {
    std::string name;
    std::string title;
    std::vector<Host_Button*> buttons;
};

struct Dock_Registration {
    std::string toolbar;
    int32_t window = 0;
    bool in_document = false;
    int32_t dock_position = 0;
    std::optional<std::string> floating_window;
    int32_t stack = 0;
    int32_t offset_x = 0;
    int32_t offset_y = 0;
    bool shown = false;
};

inline constexpr const char* Not_Loaded_Status = "Wtyczka nie została załadowana";
inline constexpr const char* Loaded_Status = "Wtyczka załadowana";

class Host : public QObject {
    Q_OBJECT
public:
    explicit Host(Host_Configuration configuration = {});
    ~Host() override;
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    static Host* Current();
    Host_Configuration& Configuration() { return configuration_; }

    // Loading: the module by its path (dlopen, then PlugInMain), or an entry already in the process.
    // False when a step refused; the status line then says Not_Loaded_Status. The module stays
    // mapped until the process ends.
    bool Load_Module(const std::string& path);
    bool Load_Entry(EqPlugInMain entry);
    bool Loaded() const { return loaded_; }
    // The plug-in's unload procedure, once (the host quits).
    void Unload();
    const std::string& Status() const { return status_; }
    // The extension name atom's text the handshake gave.
    const std::string& Extension_Name() const { return extension_name_; }

    // The main window the plug-in is given as owner of its windows (none in tests without one).
    void Set_Main_Window(QWidget* window) { main_window_ = window; }
    QWidget* Main_Window() const { return main_window_; }

    // Documents: the active one is the current one, or none when nothing is open.
    bool Open_Document(const std::string& path, std::string* error);
    void Add_Document(std::unique_ptr<Fixture_Document> document);
    void Close_Document();
    Fixture_Document* Active_Document() const;

    // Toolbars and buttons as the plug-in made them.
    const std::vector<std::unique_ptr<Host_Toolbar>>& Toolbars() const { return toolbars_; }
    Host_Toolbar* Find_Toolbar(const std::string& name) const;
    const std::vector<Dock_Registration>& Docks() const { return docks_; }
    // The button's enabled procedure (none: enabled).
    bool Button_Enabled(Host_Button& button);
    // Runs the button's procedure when its enabled procedure allows it.
    void Run_Button(Host_Button& button);
    bool Modal() const { return modal_depth_ > 0; }

    // A script run in a document, as the Forms table runs it (recorded).
    Script_Result Run_Script(Fixture_Document& document, const std::string& script);

    // What the plug-in asked, in order, one line each.
    const std::vector<std::string>& Record() const { return record_; }
    void Clear_Record() { record_.clear(); }
    void Note(std::string line) { record_.push_back(std::move(line)); }

    // Services behind the tables (public for the tables' C functions).
    EqAtom Atom(const std::string& name);
    std::optional<std::string> Atom_Name(EqAtom atom) const;
    const void* Find_Table(EqAtom name, EqVersion version);
    EqVersion Reported_Version(const void* table) const;
    bool Valid_Table(const void* table) const;
    EqToolbar New_Toolbar(const std::string& name, const std::string& title);
    EqButton New_Button(const std::string& name, const unsigned char* image, size_t length, bool long_only,
                        bool separator);
    Host_Button* Button(EqButton handle) const;
    Host_Toolbar* Toolbar(EqToolbar handle) const;
    Fixture_Document* Document(EqDocument handle) const;
    void Add_Dock(Dock_Registration dock) { docks_.push_back(std::move(dock)); }
    void Begin_Modal();
    void End_Modal();
    std::string Owner_Text(EqWindow owner) const;

signals:
    void Toolbars_Changed();
    void Document_Changed();
    void Modal_Changed(bool modal);
    void Status_Changed();

private:
    bool odmowa(const std::string& krok);

    Host_Configuration configuration_;
    Host* previous_ = nullptr;
    bool loaded_ = false;
    bool unloaded_ = false;
    EqProc unload_ = nullptr;
    std::string status_;
    std::string extension_name_;
    QWidget* main_window_ = nullptr;
    std::map<std::string, EqAtom> atoms_;
    std::vector<std::string> atom_names_;
    std::vector<std::unique_ptr<Host_Toolbar>> toolbars_;
    std::vector<std::unique_ptr<Host_Button>> buttons_;
    std::vector<Dock_Registration> docks_;
    std::vector<std::unique_ptr<Fixture_Document>> documents_;
    int modal_depth_ = 0;
    std::vector<std::string> record_;
};

// The version as the record writes it: "6.0", or "none".
std::string Version_Text(EqVersion v);

}  // namespace eqhost
