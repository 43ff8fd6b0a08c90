#pragma once

// The data layer of the treasury's voucher description templates (TForm_Exr_DesAccounting): a row's
// debtor and creditor templates, written as shown and as the server reads them. Every call throws SqlError.

#include <QString>
#include <QStringList>

// The row's debtor and creditor templates as the server reads them; empty when the row has none.
QStringList fExrDesTemplates(int items);
void pExrSaveDesTemplates(int items, const QString &shownDebtor, const QString &debtor,
                          const QString &shownCreditor, const QString &creditor);
// Every row (1-56) without templates given the description; rows written keep theirs.
void pExrDefaultDesTemplates();
