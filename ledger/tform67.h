#pragma once
// TForm67 "Konta do pozycji Bilansu": the rules of one balance-sheet position (FJ_BILA2) in the
// shared position rule editor, the kind of amount titled "Sal/Obr".
#ifndef Q_MOC_RUN
#include "ledger/balance_sheet.h"
#endif
#include "ledger/position_rules_editor.h"

namespace ledger {

class TForm67 : public Edytor_Regul_Pozycji {
    Q_OBJECT
public:
    TForm67(Kontekst_Ksiegi& kontekst, const Kod_Pozycji& kod, QWidget* rodzic = nullptr);

protected:
    void Czytaj_Reguly(platform::db::Transaction& tr) override;
    std::vector<platform::memtable::Value> Nowa_Regula() const override;
    void Zapisz_Reguly() override;

private:
    Kod_Pozycji kod_;
};

}  // namespace ledger
