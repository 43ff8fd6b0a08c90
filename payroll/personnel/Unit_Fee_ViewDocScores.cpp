#include "personnel/Unit_Fee_ViewDocScores.h"
#include "personnel/Unit_Fee_DocChanges.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "decrees/Unit_Fee_FiatAmounts.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "items/Unit_Fee_BehoofSettingsData.h"
#include "items/Unit_Fee_Formula.h"
#include "personnel/Unit_Fee_DocChangesData.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Money.h"

#include <QSet>
#include <algorithm>

namespace {
// A formula's operands: the person's values, and 0 for any other operand, as the salary evaluator reads an
// item it finds no value for.
class ScoreOperands : public formula::Resolver
{
public:
    QHash<QString, Exact> values;
    std::optional<Exact> value(const QString &name) const override
    {
        return values.value(name, Exact(Money()));
    }
};

// The person's operand values at the date: the decree in force, then the personnel file's numbers over it.
ScoreOperands fOperands(const QString &person, const QString &date)
{
    ScoreOperands operands;
    for (const auto &[name, text] : fFeeScoreOperandValues(person, date))
        if (const std::optional<Decimal> v = Decimal::fromText(text)) operands.values.insert(name, Exact(*v));
    return operands;
}

// The table scores as operands of the formulas, where neither the decree nor the file gives the item a
// value: a decree item's score times the year coefficient when the coefficient affects it, any other
// item's score when its settings have a formula. The items a missing coefficient leaves without a value
// are returned (told once).
QSet<QString> fAddScoreOperands(ScoreOperands &operands, const DataSet &scores, const QString &date)
{
    QSet<QString> missing;
    for (int row = 0; row < scores.rowCount(); ++row) {
        const QString name =
            QStringLiteral("@P") + scores.valueAt(row, QStringLiteral("BehoofCode")).toString();
        const std::optional<Decimal> score =
            Decimal::fromText(scores.valueAt(row, QStringLiteral("Score")).toString());
        if (!score || !operands.values.value(name, Exact(Money())).isZero()) continue;
        if (static_cast<FeeBehoof::BehoofTypeIndex>(
                scores.valueAt(row, QStringLiteral("BehoofTypeIndex")).toInt()) !=
            FeeBehoof::BehoofTypeIndex::Decree) {
            if (scores.valueAt(row, QStringLiteral("HasFormula")).toBool())
                operands.values.insert(name, Exact(*score));
            continue;
        }
        if (!scores.valueAt(row, QStringLiteral("HasCoef")).toBool()) {
            operands.values.insert(name, Exact(*score));
            continue;
        }
        const std::optional<Decimal> coef =
            Decimal::fromText(scores.valueAt(row, QStringLiteral("YearCoef")).toString());
        if (coef && !scores.valueAt(row, QStringLiteral("YearCoef")).isNull()) {
            operands.values.insert(name, Exact(fCoefAmount(Exact(*score), Exact(*coef))));
        } else {
            if (missing.isEmpty()) pYearCoefMissing(date.left(4));
            missing.insert(name);
        }
    }
    return missing;
}
} // namespace

TForm_Fee_ViewDocScores::TForm_Fee_ViewDocScores(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Fee_ViewDocScores"));
    setWindowTitle(QStringLiteral("نمايش امتيازات پرسنل"));
    ADO_BehoofScores = new DataSet(this);
    // The computed scores stay on screen; the view writes nothing.
    ADO_BehoofScores->setCachedUpdates(true);
    MyDBGrid_BehoofList = fListGrid(ADO_BehoofScores,
                                    {{QStringLiteral("BehoofCode"), QStringLiteral("کد عامل")},
                                     {QStringLiteral("FarsiBehoof"), QStringLiteral("عنوان عامل")},
                                     {QStringLiteral("Score"), QStringLiteral("امتياز")}},
                                    this);
    MyDBGrid_BehoofList->setObjectName(QStringLiteral("MyDBGrid_BehoofList"));
    MyEdit_BaseDate = fBaseDateView(this, MyDBGrid_BehoofList, [this] { pRefreshScores(vPersonelCode); });
    resize(640, 480);
}

void TForm_Fee_ViewDocScores::ShowForm(QWidget *parent, const QString &personelCode)
{
    const FeeScoreReadiness ready = fFeeScoreReadiness(personelCode);
    // Without the process in the settings no person has a type: say where it is chosen, not blame the person.
    const auto unset = [](const QString &process) {
        pMsgError(process + QStringLiteral(" در «تنظيمات سيستم» > «مديريت سيستم» > «حقوق و دستمزد» انتخاب"
                                           " نشده است"));
    };
    if (ready.read && !ready.employeeProcess) return unset(QStringLiteral("فرآيند استخدام پرسنل"));
    if (ready.read && !ready.insuranceProcess) return unset(QStringLiteral("فرآيند بيمه پرسنل"));
    if (!ready.read || !ready.hasEmployee) {
        pMsgError(QStringLiteral("برای این پرسنل نوع استخدام مشخص نشده است"));
        return;
    }
    if (!ready.hasInsurance) {
        pMsgError(QStringLiteral("برای این پرسنل نوع بیمه مشخص نشده است"));
        return;
    }
    TForm_Fee_ViewDocScores form(parent);
    form.vPersonelCode = personelCode;
    form.MyEdit_BaseDate->setText(Session.TodaySolar);
    form.pRefreshScores(personelCode);
    fShowFormModal(form);
}

void TForm_Fee_ViewDocScores::pRefreshScores(const QString &personelCode)
{
    const QString date = MyEdit_BaseDate->text().trimmed();
    pSetFeePersonScores(*ADO_BehoofScores, personelCode, date);
    ADO_BehoofScores->close();
    // A date being typed reads nothing: the list waits for a whole date. A failed read is shown, never
    // taken for a person without scores.
    if (!fWholeDate(MyEdit_BaseDate)) return;
    try {
        ADO_BehoofScores->open();
        std::optional<ScoreOperands> operands;
        QSet<QString> missing;
        for (int row = 0; row < ADO_BehoofScores->recordCount(); ++row) {
            ADO_BehoofScores->setRecNo(row + 1);
            const QStringList tokens =
                fFormulaTokens(ADO_BehoofScores->value(QStringLiteral("FormulList")).toString());
            // An item without a formula, or one that names itself, has no score (nothing else is lost).
            const int behoof = ADO_BehoofScores->value(QStringLiteral("BehoofCode")).toInt();
            if (tokens.isEmpty() || FeeFormula::fNamesItself(behoof, tokens)) continue;
            if (!operands) {
                operands = fOperands(personelCode, date);
                missing = fAddScoreOperands(*operands, *ADO_BehoofScores, date);
            }
            // A formula over an item whose coefficient is missing is not computed.
            if (std::any_of(tokens.cbegin(), tokens.cend(),
                            [&](const QString &t) { return missing.contains(t); }))
                continue;
            const std::optional<Exact> score = FeeFormula::fItemValue(
                tokens, fFormulaTokens(ADO_BehoofScores->value(QStringLiteral("FormulCeil")).toString()),
                *operands);
            if (!score) continue;
            ADO_BehoofScores->edit();
            ADO_BehoofScores->setValue(QStringLiteral("Score"), score->toText(2));
            ADO_BehoofScores->post();
        }
        if (!ADO_BehoofScores->isEmpty()) ADO_BehoofScores->first();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}
