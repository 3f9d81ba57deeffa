#pragma once
// TForm31 "Wykaz Dokumentów": the documents of the open journal in the working month with the
// sum of each one's debit lines and the total; prints the list and picks a document for the
// registration. The list is built by Wykaz_Dokumentow (document_list.h).
#include "registration/document_chooser.h"
#include "registration/document_list.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace registration {

class TForm31 : public Okno_Wyboru_Dokumentu {
    Q_OBJECT
public:
    TForm31(Kontekst_Rejestracji& kontekst, Wybor_Dokumentu wybor, QWidget* rodzic = nullptr);

    Wykaz_Dokumentow& Wykaz() { return wykaz_; }
    // "&Drukuj".
    void Drukuj();

protected:
    void Aktywacja() override;

private:
    Kontekst_Rejestracji& k_;
    Wykaz_Dokumentow wykaz_;
    QLabel *Label1, *Label2;
    QLineEdit* Edit1;
    QRadioButton *RadioButton1, *RadioButton2;
    QPushButton *BitBtn1, *BitBtn2;
};

}  // namespace registration
