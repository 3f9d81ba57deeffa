#pragma once
// "Tworzenie Archiwum ZIP + Suma Kontrolna": the archive of the headquarters delivery with its
// checksum and semaphore, made once when the window is first shown (core/headquarters_export.h).
#include <QDialog>

#include <filesystem>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace core {

struct Stan_Wspolny;

class TForm92 : public QDialog {
    Q_OBJECT
public:
    TForm92(Stan_Wspolny& stan, std::filesystem::path folder_programu, QWidget* parent = nullptr);

    // The procedure; true when the three files and setup.ini were made. Runs only once.
    bool Utworz();
    bool Wykonane() const { return wykonane_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    Stan_Wspolny& stan_;
    std::filesystem::path folder_;
    bool wykonane_ = false;
    bool uruchomione_ = false;
    QLineEdit* Suma = nullptr;
    QLabel* Wynik[6] = {};
};

}  // namespace core
