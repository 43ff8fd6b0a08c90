#pragma once

// The company's voucher species. The system's species (100 and up, seeded by the database) may be renamed
// but never deleted; users add their own, numbered from 1, and from 1000 once 99 is taken. A species a
// voucher of any year carries is not deleted.

#include "data/DataSet.h"
#include "forms/FormBase.h"

#include <functional>

class TMyDBGrid;
class TMyEdit;

// The ledger whose species the window keeps: the accounting ledger's, or another (the budget's voucher
// kinds) with its own tables, list and rights. Names of the program's own tables, never user text.
struct SpeciesBook
{
    QString Table = QStringLiteral("Tbl_Acc_DefineDocumentSpecies");
    QString VoucherTable = QStringLiteral("Tbl_Acc_HeadDocumentAccounting");
    QString NextFunction = QStringLiteral("dbo.Fun_Acc_NextDocumentSpecies");
    // The list the window shows and edits, read again by ReadList.
    DataSet *List = nullptr;
    std::function<void()> ReadList;
    int RightNew = 451, RightEdit = 452, RightDelete = 453;
};

class TForm_Acc_DefineDocumentSpecies : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_DefineDocumentSpecies(QWidget *parent = nullptr);
    TForm_Acc_DefineDocumentSpecies(QWidget *parent, SpeciesBook book);
    ~TForm_Acc_DefineDocumentSpecies() override;

    TMyEdit *MyEdit_NameDocumentSpecies;
    TMyEdit *MyEdit_NameDocumentSpeciesLatin;
    TMyDBGrid *MyDBGrid_ListDocumentSpecies;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;

    int vRecNo = 0;

    void AclDeleteExecute() override;
    void AclPrintingExecute() override;

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    void pDone(Verb verb) override;
    QVariantList fSavedKey() const override;
    void pReadList() override;
    void showEvent(QShowEvent *event) override;

private:
    // Whether another species of the company has the same name in column (trailing blanks ignored).
    bool fRepeatName(const QString &column, const QString &name) const;
    QString fReportName() const;
    DataSet &species() const { return *vBook.List; }
    QString vDeletedName;
    SpeciesBook vBook;
};
