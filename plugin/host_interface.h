#ifndef EQUANDEL_HOST_INTERFACE_H
#define EQUANDEL_HOST_INTERFACE_H
/* The interface between the e-declaration plug-in (libequandel.so) and the program that loads it
 * (equandel-host). It is the only header the two share, so it is plain C.
 *
 * Conventions
 * - The host offers its services as tables: one structure of function pointers per table, found
 *   in the host's registry by name atom and version. A version is 32 bits, major in the upper 16
 *   and minor in the lower 16 (6.0 is 0x60000); EQ_NO_VERSION means "no version".
 * - Every text crossing the interface is UTF-8, in both directions.
 * - A text the host hands back (a script's answer, a chosen path, an atom's name) arrives whole
 *   through a receiver the caller passes (function and client data), never in a buffer the caller
 *   sizes: an answer may be a whole declaration.
 * - Windows, documents, toolbars, buttons and open files are opaque handles. A window handle is the
 *   host's QWidget pointer (both sides run in one Qt process), so the plug-in can own its dialogs
 *   by it.
 * - A callback is a function pointer with its client data. The host calls the plug-in only on its
 *   user-interface thread.
 */
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef uint32_t EqVersion;
#define EQ_VERSION(major, minor) ((EqVersion)((((uint32_t)(major)) << 16) | ((uint32_t)(minor) & 0xFFFFu)))
#define EQ_VERSION_MAJOR(v) ((uint32_t)(v) >> 16)
#define EQ_VERSION_MINOR(v) ((uint32_t)(v) & 0xFFFFu)
#define EQ_NO_VERSION ((EqVersion)0xFFFFFFFFu)

typedef int32_t EqBool; /* 0 false, anything else true */
typedef uint32_t EqAtom; /* 0 is no atom */

typedef struct EqWindowTag* EqWindow;
typedef struct EqModuleTag* EqModule;
typedef struct EqDocumentTag* EqDocument;
typedef struct EqToolbarTag* EqToolbar;
typedef struct EqButtonTag* EqButton;
typedef struct EqFileTag* EqFile;
typedef struct EqExtensionTag* EqExtension;

/* Receives a text the host hands back: `text` holds `length` bytes of UTF-8 and is valid only
 * during the call. */
typedef void (*EqTextReceiver)(void* client, const char* text, size_t length);

/* ---- Handshake -------------------------------------------------------------------------------- */

/* What the host hands PlugInMain: its main window first, the module's handle second. */
typedef struct EqStartData {
    EqWindow host_main_window;
    EqModule module;
} EqStartData;

typedef EqBool (*EqProc)(void);

typedef struct EqHandshakeData {
    EqAtom extension_name;
    EqProc export_tables;
    EqProc import_replace_and_register;
    EqProc initialise;
    EqProc unload;
} EqHandshakeData;

typedef EqBool (*EqHandshakeProc)(EqVersion handshake_version, EqHandshakeData* data);

struct EqCoreTable;
typedef struct EqSetupData {
    EqVersion version;
    EqExtension extension;
    const struct EqCoreTable* core;
    EqHandshakeProc handshake_callback; /* the plug-in's set-up procedure fills it */
} EqSetupData;

typedef EqBool (*EqSetupProc)(EqVersion handshake_version, EqSetupData* data);

/* The plug-in's answer to PlugInMain. */
typedef struct EqPluginAnswer {
    EqVersion handshake_version;
    EqSetupProc setup;
} EqPluginAnswer;

/* The module's one exported symbol, "PlugInMain". */
typedef EqBool (*EqPlugInMain)(EqVersion offered_version, const EqStartData* start, EqPluginAnswer* answer);
#define EQ_PLUGIN_MAIN_NAME "PlugInMain"

/* ---- Tables ---------------------------------------------------------------------------------- */

#define EQ_CORE_VERSION EQ_VERSION(6, 0)
typedef struct EqCoreTable {
    EqAtom (*atom_from_name)(const char* name);
    /* The atom's name through the receiver; false for an unknown atom. */
    EqBool (*name_of_atom)(EqAtom atom, EqTextReceiver receiver, void* client);
    /* The table `name` at `version` or later, or null. */
    const void* (*find_table)(EqAtom name, EqVersion version);
} EqCoreTable;

#define EQ_ACRO_SUPPORT_VERSION EQ_VERSION(8, 0)
typedef struct EqAcroSupportTable {
    /* The version a table reports of itself, or EQ_NO_VERSION. */
    EqVersion (*table_version)(const void* table);
    EqBool (*table_valid)(const void* table);
    /* Creates the file, or empties an existing one; null when it cannot be opened. */
    EqFile (*file_open_write)(const char* path);
    /* The bytes written (fewer than asked when the file system refuses the rest, -1 on error). */
    int64_t (*file_write)(EqFile file, const void* bytes, size_t count);
    EqBool (*file_close)(EqFile file);
} EqAcroSupportTable;

/* Where a toolbar is docked. */
enum { EQ_DOCK_OWN_WINDOW = 0, EQ_DOCK_EXTERNAL_WINDOW = 1 };
enum { EQ_DOCK_DEFAULT = 0 };
typedef struct EqDockPosition {
    EqBool in_document;
    int32_t dock_position; /* EQ_DOCK_DEFAULT */
    const char* floating_window; /* null: none */
    int32_t stack;
    int32_t offset_x;
    int32_t offset_y;
    EqBool shown;
} EqDockPosition;

/* Where a button is shown (flags). */
enum { EQ_SHOWN_IN_OWN_WINDOW = 1, EQ_SHOWN_IN_EXTERNAL_WINDOW = 2 };

typedef void (*EqExecuteProc)(void* client);
typedef EqBool (*EqEnabledProc)(void* client);

#define EQ_ACRO_VIEW_VERSION EQ_VERSION(6, 0)
typedef struct EqAcroViewTable {
    EqDocument (*active_document)(void); /* null: none */
    void (*alert_note)(const char* text);
    /* A save dialog; the chosen path through the receiver, false when cancelled. `filter` is the
     * dialog's filter text ("Pliki XML (*.xml)"), `extension` the default one without a dot. */
    EqBool (*save_dialog)(EqWindow owner, const char* initial_file_name, const char* filter,
                          const char* extension, const char* title, EqTextReceiver receiver, void* client);
    void (*host_version)(uint16_t* major, uint16_t* minor);
    EqToolbar (*find_toolbar)(EqAtom name); /* null: no such toolbar */
    EqToolbar (*new_toolbar)(EqAtom name, const char* title);
    void (*dock_toolbar)(EqToolbar toolbar, int32_t window, const EqDockPosition* position);
    EqButton (*new_button)(EqAtom name, const unsigned char* image, size_t image_length, EqBool long_only,
                           EqBool separator);
    void (*set_button_label)(EqButton button, const char* label, int32_t priority);
    void (*set_execute_proc)(EqButton button, EqExecuteProc proc, void* client);
    void (*set_enabled_proc)(EqButton button, EqEnabledProc proc, void* client);
    void (*set_shown_in)(EqButton button, uint32_t flags);
    void (*append_button)(EqToolbar toolbar, EqButton button);
    void (*begin_modal)(void);
    void (*end_modal)(void);
} EqAcroViewTable;

enum { EQ_ICON_NONE = 0, EQ_ICON_ERROR = 1, EQ_ICON_WARNING = 2, EQ_ICON_INFORMATION = 3, EQ_ICON_QUESTION = 4 };
enum { EQ_BUTTONS_OK = 0, EQ_BUTTONS_RETRY_CANCEL = 1, EQ_BUTTONS_YES_NO = 2 };
enum { EQ_ANSWER_OK = 1, EQ_ANSWER_CANCEL = 2, EQ_ANSWER_RETRY = 4, EQ_ANSWER_YES = 6, EQ_ANSWER_NO = 7 };

#define EQ_WIN_VERSION EQ_VERSION(5, 0)
typedef struct EqWinTable {
    /* A message box over `owner` (or none); the button pressed (EQ_ANSWER_*). */
    int32_t (*message_box)(EqWindow owner, const char* caption, const char* text, int32_t icon, int32_t buttons);
} EqWinTable;

#define EQ_FORMS_VERSION EQ_VERSION(1, 2)
typedef struct EqFormsTable {
    /* Runs a script in the document; true on success. When the script leaves an answer
     * (event.value) it goes to the receiver, if one is given. */
    EqBool (*run_script)(EqDocument document, const char* script, EqTextReceiver receiver, void* client);
} EqFormsTable;

#define EQ_SANDBOX_VERSION EQ_VERSION(2, 0)
typedef struct EqSandboxTable {
    EqBool (*protected_mode)(void);
    /* Starts the broker program; its channel, or -1. */
    int32_t (*launch_broker)(const char* program);
} EqSandboxTable;

/* The tables that are imported only (Cos, PDModel, PDFEditWrite, PDFEditRead, PDSysFont,
 * PagePDEContent, ASExtra, PDSWrite, PDSRead) have no entries here. */
typedef struct EqImportedOnlyTable {
    const char* name;
} EqImportedOnlyTable;

#ifdef __cplusplus
}
#endif

#endif
