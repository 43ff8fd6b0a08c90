#pragma once

// The account search of a booklet ("فرم جستجوي معين تفضيلي", TForm_Fin_SearchMoeinFormal): the value boxes
// whose account formula lines name a Moein (and, when given, a detail account), with their pages; a row
// opens its page in the designer. The codes go to the server as bound values.

#include "data/DataSet.h"

#include <QDialog>

class QAction;
class TMyDBGrid;
class TMyEdit;

// The detail-account kinds a Moein's "Formal" text allows ("{1}{4}{2}" gives "1,2"; kinds 4, 5 and 8 are
// never listed, and none leaves kind 0).
QString fFormalKinds(const QString &formal);

class TForm_Fin_SearchMoeinFormal : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fin_SearchMoeinFormal(QWidget *parent = nullptr, int reportId = 0);

    DataSet ADO_Search;
    TMyEdit *MyEdit_Moein, *MyEdit_Formal;
    TMyDBGrid *MyDBGrid_Search;
    QAction *Action_Search, *Action_Open, *Action_Exit;

    void Action_SearchExecute();

private:
    void pPick(bool formal);
    int vReport_ID = 0;
};
