#pragma once
// TForm69 "Konta do pozycji Zestawienia Statystycznego": the rules of one statement position in the
// shared position rule editor, the kind of amount titled "Sal/Obr/BO". The navigator's post marks
// the rules changed, so they are written again on the way out.
#ifndef Q_MOC_RUN
#include "ledger/statistics.h"
#endif
#include "ledger/position_rules_editor.h"

#include <cstdint>

namespace ledger {

class TForm69 : public Edytor_Regul_Pozycji {
    Q_OBJECT
public:
    TForm69(Kontekst_Ksiegi& kontekst, int nr, std::int64_t lp, QWidget* rodzic = nullptr);

protected:
    void Czytaj_Reguly(platform::db::Transaction& tr) override;
    std::vector<platform::memtable::Value> Nowa_Regula() const override;
    void Zapisz_Reguly() override;

private:
    int nr_;
    std::int64_t lp_;
};

}  // namespace ledger
