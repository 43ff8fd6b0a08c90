#include "tax/Unit_Fee_TaxCommon.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "decrees/Unit_Fee_FiatRounding.h"
#include "forms/FormBase.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Fee_Main.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QSqlQuery>

Exact fExactText(const QString &text)
{
    return Exact(fDecreeAmount(QString(text).remove(QChar(0x066C))).value_or(Money()));
}

Exact fBracketTax(const QString &bound, const QString &previousBound, const QString &rate)
{
    return fRoundHalfEven((fExactText(bound) - fExactText(previousBound)) * fExactText(rate) /
                          Exact(*Money::fromText(u"100")));
}

TaxEmployeeType fTaxEmployeeType(QWidget *owner)
{
    if (auto *form = qobject_cast<TFormBase *>(owner);
        form && form->dataSet() && !form->dataSet()->isEmpty()) {
        const DataSet *list = form->dataSet();
        if (list->fieldIndex(QStringLiteral("EmployeeCode")) >= 0)
            return {list->value(QStringLiteral("EmployeeCode")).toInt(),
                    list->value(QStringLiteral("EmployeeName")).toString()};
    }
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT EmployeeCode, EmployeeName FROM Tbl_Fee_DefineEmployeeType"
                                  " WHERE Company = ? ORDER BY EmployeeCode LIMIT 1"),
                   {Session.CompanyCode});
    return q.next() ? TaxEmployeeType{q.value(0).toInt(), q.value(1).toString()} : TaxEmployeeType{};
}

QList<QAction *> fTaxPrintActions(QWidget *window, const QString &templateName, DataSet *rows,
                                  std::function<bool(bool design)> prepare, QAction *printing,
                                  std::function<QVariantMap()> context)
{
    QList<QAction *> actions;
    for (const auto &[name, caption, kind] : {std::tuple{"AclPrinting", "چاپ", ListPrint::Print},
                                              std::tuple{"AclPrintPreview", "نمايش", ListPrint::Preview},
                                              std::tuple{"AclPrintSetup", "طراحي", ListPrint::Design}}) {
        QAction *action =
            kind == ListPrint::Print && printing ? printing : new QAction(QString::fromUtf8(caption), window);
        action->setObjectName(QLatin1String(name));
        window->addAction(action);
        QObject::connect(action, &QAction::triggered, window, [=, kind = kind] {
            if (!prepare(kind == ListPrint::Design)) return;
            const FeePrintRequest request(context ? context() : QVariantMap());
            pPrintList(window, kind, templateName, *rows);
        });
        if (!actions.isEmpty()) {
            action->setEnabled(actions.first()->isEnabled());
            QObject::connect(actions.first(), &QAction::enabledChanged, action, &QAction::setEnabled);
        }
        actions << action;
    }
    actions.value(1)->setShortcut(Qt::CTRL | Qt::Key_P);
    return actions;
}

bool fOpenTaxPrint(const std::function<void()> &open)
{
    try {
        open();
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return false;
    }
    return true;
}

bool fTaxPrintHasRows(const DataSet &rows)
{
    if (!rows.isEmpty()) return true;
    pMsgError(QStringLiteral("اطلاعاتی برای چاپ وجود ندارد ."));
    return false;
}

QString fTaxMonthTitle(int year, int month)
{
    return fSolarMonthName(month) + QStringLiteral(" ماه / ") + QString::number(year);
}
