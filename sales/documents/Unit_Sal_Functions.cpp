#include "documents/Unit_Sal_Functions.h"

#include "controls/MyEdit.h"
#include "controls/Unit_Numbering.h"

#include <algorithm>

bool fIsSaleIndex(int kind)
{
    return kind >= 3000 && kind <= 3499;
}

qint64 fNextSaleSerialNo(const TMyEdit *serialEdit, int process, int form)
{
    return std::max(fSalNextSerialOfForm(process, form), qint64(serialEdit ? serialEdit->MinValue() : 0));
}

void pNumberingRangeOfSaleForm(int form, bool &automatic, TMyEdit *numberEdit)
{
    pDocumentNumberSetupInt(fSalFormKind(form), automatic, numberEdit);
}

bool fErrorNumberRange(const TMyEdit *numberEdit, bool show)
{
    return fOutOfRange(numberEdit, show, QStringLiteral("شماره سند"));
}

int fNextEditableColumn(const QList<bool> &editable, int current, int excluded)
{
    for (int c = std::max(current + 1, 0); c < editable.size(); ++c)
        if (editable[c] && c != excluded) return c;
    return -1;
}
