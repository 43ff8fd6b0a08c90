#pragma once

// A person's personnel-file values that lead to decrees, as they stand at a base date
// (dbo.Fun_Fee_FiatModification with every such item): opened from the personnel window. The date is today
// at opening and is read again once the box holds a whole date; a failed read is shown, not taken for an
// empty file.

#include "forms/FormBase.h"

#include <functional>

class DataSet;
class TMyDBGrid;
class TMyEdit;

// The grid of a person's file changes (code, base date, item, value), as the decree list shows them too.
TMyDBGrid *fModificationsGrid(DataSet *modifications, QWidget *parent);

// A view of one person at a base date: the exit button, the date box and the grid below; the date box is
// returned, and every change of it calls refresh.
TMyEdit *fBaseDateView(TFormBase *form, TMyDBGrid *grid, const std::function<void()> &refresh);
// Whether the date box holds a whole date (one being typed reads nothing).
bool fWholeDate(const TMyEdit *edit);

class TForm_Fee_DocChanges : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Fee_DocChanges(QWidget *parent = nullptr);

    // Shows the person's values at today's date, modally.
    static void ShowForm(QWidget *parent, const QString &personelCode);

    TMyEdit *MyEdit_BaseDate;
    DataSet *ADO_FiatModification;
    TMyDBGrid *MyDBGrid_Modifications;
    QString vPersonelCode;

    void pRefreshChanges(const QString &personelCode);
};
