#include "tax/Unit_Fee_TaxCommon.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "decrees/Unit_Fee_FiatRounding.h"
#include "forms/FormBase.h"
#include "forms/Unit_Application.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QDialog>
#include <QSqlQuery>
#include <QVBoxLayout>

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

void pShowTaxRows(QWidget *owner, const QString &title, const QString &sql, const QVariantList &values,
                  const QList<QPair<QString, QString>> &columns)
{
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("Form_Fee_TaxRows"));
    dialog.setWindowTitle(title);
    dialog.setLayoutDirection(Qt::RightToLeft);
    DataSet rows(&dialog);
    rows.setSql(sql, values);
    rows.open();
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(fListGrid(&rows, columns, &dialog));
    dialog.resize(1000, 520);
    fShowFormModal(dialog);
}
