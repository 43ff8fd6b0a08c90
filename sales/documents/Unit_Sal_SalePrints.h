#pragma once

// The sale document window's prints and its hand-off to the sales voucher window. A print is the list's
// rows (Sal.SP_PrintDocuments) with the seller and the document's own value-added tax
// (Sal.Fun_PrintDocumentFigures) and the total in words, over the template the form names or the default
// one, through the shared print routine. The statements are in the twin (Unit_Sal_SalePrintsData).

#include "documents/Unit_Sal_SalePrintsData.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>

class QWidget;

namespace SalePrints {

// Prints (mode 1), previews (2) or designs (3) the chosen documents over templateName.
void pPrint(QWidget *window, int mode, const QString &templateName, const QString &logText,
            const QList<int> &documents, int process, int form, bool merged);

// The sales voucher issue for one document, as the voucher module registers it: (window, RecNo, sale, kind
// index, date), true when an issue was attempted.
inline constexpr char AccountingHook[] = "TForm_Sal_Accounting.pPostDocument";
// Opens the sales voucher issue window for one document of a process (sale or return invoices by the
// process's type; kindIndex 2 for its currency rows); reload runs when the window says it issued a voucher.
// False with a message when the window is not part of this program.
bool fAccounting(QWidget *window, int recNo, int process, int kindIndex, const QString &documentDate,
                 const std::function<void()> &reload);

} // namespace SalePrints
