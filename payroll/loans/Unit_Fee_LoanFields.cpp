#include "loans/Unit_Fee_LoanFields.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "text/Unit_SolarDate.h"

#include <QComboBox>

namespace FeeLoans {
TMyEdit *fDigitEdit(QWidget *parent, const char *name, int length, bool separated)
{
    auto *edit = new TMyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetEditMode(edDigit);
    edit->setMaxLength(length);
    edit->SetUseSaparator(separated);
    edit->SetSaparator(u',');
    return edit;
}

qint64 fWhole(const QLineEdit *edit)
{
    return edit->text().remove(u',').trimmed().toLongLong();
}

QComboBox *fMonthBox(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    for (int m = 1; m <= 12; ++m)
        box->addItem(fSolarMonthName(m), m);
    return box;
}
void pSeparate(TMyDBGrid *grid, const QStringList &fields)
{
    for (int i = 0; i < grid->Columns().Count(); ++i)
        if (fields.contains(grid->Columns().Items(i)->FieldName(), Qt::CaseInsensitive))
            grid->Columns().Items(i)->SetUseSaparator(true);
}

} // namespace FeeLoans
