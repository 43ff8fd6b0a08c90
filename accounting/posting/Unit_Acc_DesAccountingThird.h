#pragma once

// The description template editor of a module whose lines take a third template beside the debit and
// credit ones (the warehouse's tax and toll lines, the sales factors' lines): its choice beside the other
// two, its text below them, and the copy and paste that carry it with the others. The module gives the
// third's caption, its operations, fields, read and save.

#include "definitions/Unit_Main_DesAccounting.h"

class QPlainTextEdit;
class QRadioButton;
class QSqlQuery;

class TForm_Acc_DesAccountingThird : public TForm_Main_DesAccounting
{
    Q_OBJECT

public:
    TForm_Acc_DesAccountingThird(const QString &caption, QWidget *parent = nullptr);

    QRadioButton *RadioButton_Belong;
    QPlainTextEdit *Memo_Belong;
    QJsonArray vBelong;

protected:
    QJsonArray &fTarget() override;
    void pShowTemplates() override;
    // The three templates from the query's first row (ENDebtor, ENCreditor, ENBelong as text), the third
    // emptied when there is none.
    void pTakeTemplates(QSqlQuery &query);

private:
    QJsonArray vCopyBelong;
};
