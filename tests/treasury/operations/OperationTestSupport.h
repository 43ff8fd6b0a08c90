#pragma once

// What the tests of the cash and bank windows share: a save in a transaction of its own, the messages
// shown, the kept balances against their recompute, and typing into a cell of the line-grid window.

#include "FormMessages.h"
#include "UserRoles.h"
#include "cheques/Unit_Exr_Instrument.h"
#include "core/Unit_Exr_Functions.h"
#include "data/Unit_Transactions.h"
#include "forms/ScriptedResponder.h"

namespace OperationTest {
// The refusal ("line n: message" for a line), or empty; the saved document's key in recNo.
inline QString fSave(const QVariantMap &header, const QList<QVariantMap> &lines, int *recNo = nullptr)
{
    try {
        TransactionScope transaction;
        const ExrDocumentNumbers numbers = fExrSaveDocument(header, lines);
        transaction.commit();
        if (recNo) *recNo = numbers.RecNo;
    } catch (const ExrLineRefused &e) {
        return QStringLiteral("line %1: %2").arg(e.Line).arg(e.text);
    } catch (const SqlError &e) {
        return e.text;
    }
    return {};
}

// How many kept figures differ from their recompute.
inline QString fDrift()
{
    return UserRoles::fValue(
        QStringLiteral("SELECT count(*) FROM Exr.Fun_RecomputeBalances(1) WHERE Kept <> Computed"));
}

inline QString fShownDetails()
{
    QStringList texts;
    for (const ShownDialog &d : ScriptedResponder::shown())
        texts << d.text + u' ' + d.detail;
    return texts.join(u'|');
}

inline int fColumn(const TForm_Exr_Instrument &form, const QString &field)
{
    for (int i = 0; i < form.vKind.columns.size(); ++i)
        if (form.vKind.columns[i].field == field) return i;
    return -1;
}

inline bool fEditable(const TForm_Exr_Instrument &form, const char *field)
{
    return form.fEditableColumns().contains(fColumn(form, QLatin1String(field)));
}

// Typed into the current row's cell, then left.
inline void pType(TForm_Exr_Instrument &form, const QString &field, const QVariant &value)
{
    form.ADO_Exportation.edit();
    form.ADO_Exportation.setValue(field, value);
    form.ADO_Exportation.post();
    form.pManageData(fColumn(form, field));
}
} // namespace OperationTest
