#pragma once
// The log viewer "Logi Programu Księgowego MOXU", opened from the technical menu: Log.txt of the
// program folder, coloured and filtered by the five check boxes (the logic is Pokaz_Logi, in
// log_viewer.h). "&Start" loads the file in batches, so a large log never freezes the window;
// "&Wyjście" or Esc closes it.
#include "core/log_viewer.h"

#include <QDialog>

#include <filesystem>
#include <memory>

class QCheckBox;
class QPushButton;
class QTextEdit;

namespace core {

class TForm98 : public QDialog {
    Q_OBJECT
public:
    // folder: where the log is looked for (the program folder unless a test gives another).
    explicit TForm98(QWidget* parent = nullptr);
    TForm98(std::filesystem::path folder, QWidget* parent);
    ~TForm98() override;

    // "&Start": clears the text and starts loading the log; a missing file shows its message.
    void Pokaz_Logi();
    bool Wczytuje() const { return static_cast<bool>(czytnik_); }

    // Lines in one batch (loading returns to the event loop between batches).
    static constexpr std::size_t Linii_W_Partii = 500;

signals:
    // Loading has ended (the whole file shown, or the file missing).
    void Logi_Wczytane();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void Wczytaj_Partie(unsigned przebieg);
    Filtry_Logu Filtry() const;

    std::filesystem::path folder_;
    std::unique_ptr<core::Pokaz_Logi> czytnik_;
    unsigned przebieg_ = 0;       // each start numbers its run; a batch of an older run stops
    std::size_t pokazane_ = 0;    // lines shown by the current run
    QTextEdit* RichEdit1;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox4;
    QCheckBox* CheckBox5;
    QPushButton* BitBtn1;
    QPushButton* BitBtn12;
};

}  // namespace core
