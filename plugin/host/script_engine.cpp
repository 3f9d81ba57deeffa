/*
 * Runs one script against a fixture document in a JavaScript engine made for that run alone, so
 * script globals do not carry over, while field values do because they are written into the
 * document. A bridge object gives the engine access to the document, and a JavaScript prologue
 * wraps it into the globals the script sees. After the prologue has run, the script is evaluated
 * and its answer is read from event.value. A failure in either stage returns before success is
 * set.
 */
#include "plugin/host/script_engine.h"

#include "core/message_service.h"
#include "plugin/host/xsl_transform.h"
#include "platform/os/desktop_open.h"

#include <QJSEngine>
#include <QJSValue>
#include <QObject>
#include <QStringList>

namespace eqhost {

namespace {

QString q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// What the script objects ask of the document; the script side is built over it in `wstep`.
class Most : public QObject {
    Q_OBJECT
public:
    explicit Most(Fixture_Document& d) : dokument_(d) {}

    Q_INVOKABLE QString rootName() const { return q(dokument_.Root()); }
    // The prologue turns this into the length of xfa.data.nodes, 1 or 0.
    Q_INVOKABLE bool hasData() const { return !dokument_.Data_Document().empty(); }

    // The path below the root of a node named "xfa.form.<root>[.<path>]", or null.
    Q_INVOKABLE QJSValue resolve(const QString& nazwa) const
    {
        const QString poczatek = QStringLiteral("xfa.form.") + rootName();
        if (!dokument_.Has_Form() || !nazwa.startsWith(poczatek))
            return QJSValue(QJSValue::NullValue);
        // With the root "D", "xfa.form.D.A.B" leaves ".A.B" and gives "A.B", while "xfa.form.DX"
        // leaves "X", which has no leading dot and so belongs to another name. The root's own name
        // gives the empty path, which the document still has to accept below.
        QString reszta = nazwa.mid(poczatek.size());
        if (!reszta.isEmpty()) {
            if (!reszta.startsWith(QLatin1Char('.')))
                return QJSValue(QJSValue::NullValue);
            reszta = reszta.mid(1);
        }
        const std::string sciezka = reszta.toStdString();
        if (dokument_.Field(sciezka) || dokument_.Is_Subform(sciezka))
            return QJSValue(reszta);
        return QJSValue(QJSValue::NullValue);
    }

    Q_INVOKABLE QJSValue rawValue(const QString& sciezka) const
    {
        const Form_Field* f = dokument_.Field(sciezka.toStdString());
        // An unknown path and a field without a value look the same to the script: null.
        if (!f || !f->value)
            return QJSValue(QJSValue::NullValue);
        return QJSValue(q(*f->value));
    }

    Q_INVOKABLE void setRawValue(const QString& sciezka, const QJSValue& wartosc)
    {
        Form_Field* f = dokument_.Field(sciezka.toStdString());
        if (!f)
            return;
        // Null and undefined bring back the state execValidate counts as empty. Other values are
        // kept as their text, so the number 12 becomes "12".
        if (wartosc.isNull() || wartosc.isUndefined())
            f->value.reset();
        else
            f->value = wartosc.toString().toStdString();
    }

    // False when a required field at or below the node is empty; each such field shows the form's
    // own message.
    Q_INVOKABLE bool execValidate(const QString& sciezka) const
    {
        const std::string s = sciezka.toStdString();
        bool dobrze = true;
        for (const Form_Field& f : dokument_.Fields()) {
            // For "A.B" this takes "A.B" and "A.B.C" but not "A.BC", as the character after the
            // prefix must be a dot. The empty path, the root, takes every field.
            const bool ponizej = s.empty() || f.path == s ||
                                 (f.path.size() > s.size() && f.path.compare(0, s.size(), s) == 0 &&
                                  f.path[s.size()] == '.');
            if (ponizej && f.required && !f.value) {
                core::Pokaz_Informacje(Required_Field_Message(f.path), "equandel-host");
                // The loop goes on after a failure, so one call reports all the missing fields.
                dobrze = false;
            }
        }
        return dobrze;
    }

    Q_INVOKABLE QJSValue applyXSL(const QString& arkusz) const
    {
        const auto wynik = Apply_Stylesheet(dokument_.Data_Document(), arkusz.toStdString());
        if (!wynik)
            return QJSValue(QJSValue::NullValue);
        return QJSValue(q(*wynik));
    }

    Q_INVOKABLE void launchURL(const QString& adres, bool) const
    {
        platform::os::open_address_with_desktop(adres.toStdString());
    }

private:
    // A reference, because scripts change the caller's own document; the bridge lives for a single
    // run.
    Fixture_Document& dokument_;
};

// The objects of the run, built over the bridge: g the global object (the document), b the bridge.
constexpr const char* wstep = R"js(
(function (g, b, fileName, hasForm, clock) {
  g.documentFileName = fileName;
  g.event = {};
  function node(path, name) {
    var n = { execValidate: function () { return b.execValidate(path); } };
    Object.defineProperty(n, 'name', { value: name });
    Object.defineProperty(n, 'rawValue', {
      get: function () { return b.rawValue(path); },
      set: function (v) { b.setRawValue(path, v); }
    });
    return n;
  }
  if (hasForm) {
    var root = b.rootName();
    var data = b.hasData() ? { applyXSL: function (x) { return b.applyXSL(String(x)); } } : null;
    g.xfa = {
      form: { nodes: { length: 1, item: function (i) { return i === 0 ? node('', root) : null; } } },
      data: { nodes: { length: data ? 1 : 0, item: function (i) { return i === 0 ? data : null; } } },
      resolveNode: function (p) {
        var path = b.resolve(String(p));
        if (path === null) return null;
        var parts = path === '' ? [root] : path.split('.');
        return node(path, parts[parts.length - 1]);
      }
    };
  }
  g.app = { launchURL: function (u, w) { b.launchURL(String(u), !!w); } };
  if (clock !== null) {
    var RealDate = Date;
    var Fixed = function () {
      if (!(this instanceof Fixed)) return new RealDate(clock).toString();
      if (arguments.length === 0) return new RealDate(clock);
      return Reflect.construct(RealDate, Array.prototype.slice.call(arguments));
    };
    Fixed.prototype = RealDate.prototype;
    Fixed.now = function () { return clock; };
    Fixed.UTC = RealDate.UTC;
    Fixed.parse = RealDate.parse;
    g.Date = Fixed;
  }
})
)js";

}  // namespace

std::string Required_Field_Message(std::string_view path)
{
    return "Pole " + std::string(path) + " musi zostać wypełnione.";
}

// Values the script set before it threw stay in the document; nothing is rolled back.
Script_Result Run_Script(Fixture_Document& document, std::string_view script, const Script_Settings& settings)
{
    Script_Result wynik;
    QJSEngine silnik;
    Most most(document);
    // The bridge lives on the stack and has no parent, so the engine would otherwise take
    // ownership and its garbage collector could delete it. This has to come before newQObject
    // wraps it.
    QJSEngine::setObjectOwnership(&most, QJSEngine::CppOwnership);
    // Evaluating the prologue only yields a function; the globals appear when it is called below.
    QJSValue przygotuj = silnik.evaluate(QString::fromUtf8(wstep));
    if (przygotuj.isError() || !przygotuj.isCallable())
        return wynik;
    // Null leaves Date alone; a number, even 0, replaces it. Then new Date() and Date.now() give
    // the fixed moment, while new Date(2020, 0, 1) still builds the date asked for.
    const QJSValue zegar = settings.clock ? QJSValue(double(settings.clock->toMSecsSinceEpoch()))
                                          : QJSValue(QJSValue::NullValue);
    // Without a form no xfa global is defined, so a script that uses it throws and the run fails.
    przygotuj.call({silnik.globalObject(), silnik.newQObject(&most), QJSValue(q(document.File_Name())),
                    QJSValue(document.Has_Form()), zegar});
    if (silnik.hasError()) {
        silnik.catchError();
        return wynik;
    }

    // A thrown value that is no Error object shows only in the stack trace of the exception.
    QStringList slad;
    const QJSValue koniec = silnik.evaluate(q(script), QStringLiteral("skrypt"), 1, &slad);
    // The isError test also catches a script that merely ends in an Error object without throwing
    // it.
    if (koniec.isError() || !slad.isEmpty() || silnik.hasError()) {
        silnik.catchError();
        return wynik;
    }
    // Set before the answer is read: a script that leaves event.value alone has succeeded, with no
    // answer.
    wynik.success = true;
    const QJSValue wartosc = silnik.globalObject().property(QStringLiteral("event")).property(QStringLiteral("value"));
    if (wartosc.isUndefined())
        return wynik;
    // Null becomes an empty answer, distinct from none; other values become text, so false gives
    // "false".
    wynik.answer = wartosc.isNull() ? std::string() : wartosc.toString().toStdString();
    return wynik;
}

}  // namespace eqhost

#include "script_engine.moc"
