#pragma once

// The resources (sources of funds), uses and shares the forecasts name: the company's list above the fields
// of the current row, codes of at most four digits unique in the company (held by the table too), and a
// share's type, count, nominal price, its nominal value shown (not kept) and its budget Moein.

#include "Unit_Clr_ListForm.h"

static constexpr int RightNewResource = 7161;
static constexpr int RightEditResource = 7162;
static constexpr int RightDeleteResource = 7163;
static constexpr int RightNewUse = 7164;
static constexpr int RightEditUse = 7165;
static constexpr int RightDeleteUse = 7166;
static constexpr int RightNewShare = 7167;
static constexpr int RightEditShare = 7168;
static constexpr int RightDeleteShare = 7169;

class QLabel;
class TMyEdit;

// Resources ("تعریف منابع", rights 7161-7163) and uses ("تعریف مصارف", 7164-7166).
class TForm_Bud_DefineFunds : public TForm_Clr_List
{
    Q_OBJECT

public:
    TMyEdit *MyEdit_Code, *MyEdit_Name;

protected:
    TForm_Bud_DefineFunds(const ClrListSpec &spec, QWidget *parent);
    bool fErrorInsert() override;
};

class TForm_Bud_DefineResource : public TForm_Bud_DefineFunds
{
    Q_OBJECT
public:
    explicit TForm_Bud_DefineResource(QWidget *parent = nullptr);
};

class TForm_Bud_DefineCosts : public TForm_Bud_DefineFunds
{
    Q_OBJECT
public:
    explicit TForm_Bud_DefineCosts(QWidget *parent = nullptr);
};

// Shares ("تعریف سهام", rights 7167-7169).
class TForm_Bud_DefineShareStock : public TForm_Clr_List
{
    Q_OBJECT

public:
    explicit TForm_Bud_DefineShareStock(QWidget *parent = nullptr);
    TMyEdit *MyEdit_StockTypeName, *MyEdit_Name, *MyEdit_MainValue, *MyEdit_Fee;
    QLabel *Label_Moein, *Label_NominalValue;
    QAction *AclSelectMoein;
    // The nominal value of the fields: price × count.
    void pShowNominalValue();
    void pSetMoein(int moein);

protected:
    bool fErrorInsert() override;
    void AclFetchExecute() override;
    void pSave() override;
    QVariantList fSavedKey() const override;

private:
    int vSaved = 0;
};
