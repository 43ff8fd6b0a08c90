#pragma once

// The data layer of the sale forms' voucher texts (TForm_Sal_DesAccounting): Sal.SP_SaveDesAccounting writes a
// form's templates under right 3136 and the record version sal.desaccounting. Every call throws SqlError unless
// it says otherwise.

#include "data/Unit_Sql.h"

#include <QString>
#include <QVariant>

// The company's sale form of the kind: its RecNo, title and whether it is an export form; false when none.
struct SalTemplateForm
{
    int recNo = 0;
    QString name;
    bool external = false;
};
bool fSalTemplateForm(int kind, SalTemplateForm *form);
// The version (sal.desaccounting) of the form's templates.
QVariant fSalTemplatesVersion(int form);
// The form's debit, credit and factors' templates as text, the query on its row for the shared template
// window (TForm_Acc_DesAccountingThird::pTakeTemplates).
QSqlQuery fSalFormTemplates(int form);
// The templates as JSON texts.
void pSalSaveFormTemplates(int form, const QString &debtor, const QString &creditor, const QString &belong,
                           const QVariant &version);
