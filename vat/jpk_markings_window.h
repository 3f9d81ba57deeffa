#pragma once
// The JPK markings window of a document, opened by the registration's "JPK_&VAT" for the variant
// the unit files: TForm101 (JPK_V7M(1), jpk.ini warfor "4") and TForm103 (JPK_V7M(2), "5"). One
// check box per place of the variant's code table (jpk_marking_codes.h), objectName CheckBox1 ...
// in place order, the delivery codes in the left panel and the others in the right; "O&K"
// (BitBtn1) and "&Wyjście" (BitBtn12).
//
// The window works on a copy of the document's second description and never composes the text
// itself (document_markings.h). When it is first shown it ticks the codes the description holds,
// once per opening, so that a box the user cleared stays clear when another window closes over
// it. "O&K" rewrites the copy, which the opener then takes (Wynik); codes that did not fit are
// named in a warning after "mail.wav". "&Wyjście" and Esc, wherever the focus is, give nothing
// back.
#include "vat/document_markings.h"

#include <QDialog>

#include <optional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace vat {

class Okno_Oznaczen_JPK : public QDialog {
public:
    // dzwieki: the sound switch of the program (Obro not "T").
    Okno_Oznaczen_JPK(int wariant, const QString& tytul, const core::Drugi_Opis& opis, bool dzwieki,
                      QWidget* rodzic = nullptr);

    // The box of a place, from 1.
    QCheckBox* Pole(int miejsce) const;
    int Liczba_Pol() const { return int(pola_.size()); }
    QGroupBox* Lewy_Panel() const { return lewy_; }
    QGroupBox* Prawy_Panel() const { return prawy_; }
    QPushButton* Przycisk_OK() const { return ok_; }
    QPushButton* Przycisk_Wyjscia() const { return wyjscie_; }

    void OK();
    // The rewritten description after "O&K"; none after "&Wyjście" or Esc.
    const std::optional<core::Drugi_Opis>& Wynik() const { return wynik_; }

protected:
    void showEvent(QShowEvent* zdarzenie) override;
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    Oznaczenia_Dokumentu logika_;
    bool dzwieki_;
    std::vector<QCheckBox*> pola_;
    QGroupBox* lewy_ = nullptr;
    QGroupBox* prawy_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* wyjscie_ = nullptr;
    bool zaznaczono_ = false;
    std::optional<core::Drugi_Opis> wynik_;
};

// "Oznaczenia dot. dostawy i świadczonych usług-4"
class TForm101 : public Okno_Oznaczen_JPK {
public:
    TForm101(const core::Drugi_Opis& opis, bool dzwieki, QWidget* rodzic = nullptr);
};

// "Oznaczenia dot. dostawy i świadczonych usług-5"
class TForm103 : public Okno_Oznaczen_JPK {
public:
    TForm103(const core::Drugi_Opis& opis, bool dzwieki, QWidget* rodzic = nullptr);
};

}  // namespace vat
