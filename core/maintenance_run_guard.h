#pragma once
// While a long run of a maintenance window lasts (the reindexing, the data map), its controls
// are disabled and its Esc and close are ignored; the controls come back at the end, whatever
// way the run ends. Odswiez() lets the window repaint a progress report.
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace core {

class Straz_Przebiegu {
public:
    Straz_Przebiegu(bool& trwa, const std::vector<QWidget*>& kontrolki) : trwa_(trwa)
    {
        trwa_ = true;
        for (QWidget* k : kontrolki)
            if (k && k->isEnabled()) {
                k->setEnabled(false);
                wylaczone_.emplace_back(k);
            }
    }
    ~Straz_Przebiegu()
    {
        for (auto& k : wylaczone_)
            if (k)
                k->setEnabled(true);
        trwa_ = false;
    }
    Straz_Przebiegu(const Straz_Przebiegu&) = delete;
    Straz_Przebiegu& operator=(const Straz_Przebiegu&) = delete;

    static void Odswiez() { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

private:
    bool& trwa_;
    std::vector<QPointer<QWidget>> wylaczone_;
};

}  // namespace core
