#pragma once

// Rule groups (industries) of depreciation: a digit code padded to the company's length and a title,
// each unique in the company (the code as a number, the title without its spaces). A group with rules
// keeps what it is; the server holds the same rule. The default groups come once, while the list is empty.

#include "Unit_Clr_ListForm.h"

class TMyEdit;

class TForm_Ass_DefineEdict : public TForm_Clr_List
{
    Q_OBJECT

public:
    explicit TForm_Ass_DefineEdict(QWidget *parent = nullptr);

    TMyEdit *MyEdit_CodeEdict;
    TMyEdit *MyEdit_NameEdict;
    QAction *AclDefaultValue;

    void AclDefaultValueExecute();

protected:
    void AclEditExecute() override;
    void AclSearchExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
};
