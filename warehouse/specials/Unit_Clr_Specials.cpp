#include "specials/Unit_Clr_Specials.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "formula/Formula.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>

QString fSpecialFormulaText(const QString &stored)
{
    QString text = stored;
    return text.remove(QStringLiteral("\r\n")).remove(u'\n');
}

QString fSpecialFormulaStored(const QStringList &tokens)
{
    QString stored;
    for (const QString &token : tokens)
        stored += token + QStringLiteral("\r\n");
    return stored;
}

QString fSpecialOperand(int recNo)
{
    return QStringLiteral("@SP") + QString::number(recNo);
}

QStringList fSpecialFormulaCycle(int recNo, const QString &formulaText)
{
    QHash<QString, QStringList> used;
    QHash<QString, QString> titles;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RecNo, SpecialName, SpecialFormul FROM Clr.Tbl_NewDefineSpecial "
                                  "WHERE Company = ?"),
                   {Session.CompanyCode});
    while (q.next()) {
        const QString operand = fSpecialOperand(q.value(0).toInt());
        titles.insert(operand, q.value(1).toString());
        const QString text =
            q.value(0).toInt() == recNo ? formulaText : fSpecialFormulaText(q.value(2).toString());
        if (const auto parsed = formula::Formula::parse(text)) used.insert(operand, parsed->names());
    }
    if (!used.contains(fSpecialOperand(recNo))) {
        if (const auto parsed = formula::Formula::parse(formulaText))
            used.insert(fSpecialOperand(recNo), parsed->names());
    }
    QStringList cycle = formula::findCycle(used);
    for (QString &name : cycle)
        name = titles.value(name, name);
    return cycle;
}
