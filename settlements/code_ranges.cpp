#include "settlements/code_ranges.h"

#include "platform/text/text.h"

namespace settlements {

namespace text = platform::text;

void Zakresy_Kodu(platform::db::Transaction& tr, const std::string& tabela, const std::string& prefiks,
                  const std::string& kod, const std::function<void(const std::string& poczatek)>& na_zakres)
{
    if (kod.empty()) {
        na_zakres(prefiks);
        return;
    }
    // One lower bound only, so that the engine walks the index from it; the prefix is compared
    // here. ">" steps over an account without "/" (blank-padded comparison: exactly that account).
    const std::string od_wlacznie = "select first 1 KONTO from " + tabela + " where KONTO >= ? order by KONTO";
    const std::string od_wylacznie = "select first 1 KONTO from " + tabela + " where KONTO > ? order by KONTO";
    std::string od = prefiks;
    bool wlacznie = true;
    for (;;) {
        std::string konto;
        {
            auto c = tr.query(wlacznie ? od_wlacznie : od_wylacznie, {text::cut(od, 25)});
            if (!c.next() || c[0].is_null())
                return;
            konto = text::trim_right(c[0].text());
        }
        if (konto.compare(0, prefiks.size(), prefiks) != 0)
            return;
        const auto ukosnik = konto.find('/');
        if (ukosnik == std::string::npos) {
            od = konto;
            wlacznie = false;
            continue;
        }
        const std::string czesc = konto.substr(0, ukosnik);
        na_zakres(text::cut(czesc + "/" + kod, 25));
        // "0" follows "/" directly, so every account that starts with "S/" sorts below "S0".
        od = czesc + "0";
        wlacznie = true;
    }
}

}  // namespace settlements
